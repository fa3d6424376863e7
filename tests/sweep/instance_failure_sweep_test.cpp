// Every way the host can fail while it makes a VintorX object (the instance's
// no-throw allocation, the default curve of Init, the object and its container),
// at every occurrence: no object comes out half made, an object whose Init
// failed evaluates to NULL, and nothing is left once it is freed.

#include <iostream>
#include <sstream>
#include "sweep_scene.h"

namespace {

struct InstanceCase
{
  const char*    name;
  HostFaultPoint point;
  LONG           filter;
};

const InstanceCase kCases[] = {
  { "no-throw operator new",    FAULT_OPERATOR_NEW,     FAULT_ANY_TYPE },
  { "default curve allocation", FAULT_SPLINEDATA_ALLOC, FAULT_ANY_TYPE },
  { "object allocation",        FAULT_OBJECT_ALLOC,     ID_VINTORX },
  { "generator container",      FAULT_CONTAINER,        ID_VINTORX },
};

// What a failure while making the object leaves: no object, or one without its
// defaults and without a radius curve.
void ExpectNoUsableObject(BaseObject* gen, const std::string& where)
{
  if (!gen)
    return;
  BaseContainer* bc = gen->GetDataInstance();
  ASSERT_NE(bc, nullptr) << where;
  EXPECT_EQ(bc->GetCustomDataType(VINTORX_RADIUS_CURVE, CUSTOMDATATYPE_SPLINE), nullptr)
    << where << ": an object whose Init failed holds a curve";
  EXPECT_EQ(bc->GetLong(VINTORX_POINTS), 0) << where << ": an object whose Init failed holds defaults";

  SplineObject* spline = HostMakeSpline(SweepSegments(), SPLINETYPE_LINEAR, FALSE, Matrix());
  ASSERT_NE(spline, nullptr) << where;
  spline->InsertUnderLast(gen);
  EXPECT_EQ(HostEvaluateGenerator(gen), nullptr) << where << ": without a radius curve the answer is NULL";
}

bool SweepOccurrence(const InstanceCase& c, LONG nth)
{
  std::ostringstream where;
  where << VINTORX_FLAVOUR << " " << c.name << ", occurrence " << nth;
  const LONG liveBefore   = HostLiveObjectCount();
  const LONG tableBefore  = HostLiveAllocations();
  const LONG curvesBefore = HostLiveSplineDataCount();

  HostClearFaults();
  HostFailAt(c.point, nth, c.filter);
  BaseObject* gen     = BaseObject::Alloc(ID_VINTORX);
  const bool  reached = HostFaultOccurrences(c.point) >= nth;
  HostClearFaults();

  if (!reached)
  {
    EXPECT_NE(gen, nullptr) << where.str() << ": nothing failed, yet no object";
    if (gen)
    {
      EXPECT_NE(gen->GetDataInstance()->GetCustomDataType(VINTORX_RADIUS_CURVE, CUSTOMDATATYPE_SPLINE), nullptr)
        << where.str() << ": nothing failed, yet no curve";
    }
  }
  else
    ExpectNoUsableObject(gen, where.str());

  BaseObject::Free(gen);
  EXPECT_EQ(HostLiveObjectCount(), liveBefore) << where.str() << ": objects alive after the object was freed";
  EXPECT_EQ(HostLiveAllocations(), tableBefore) << where.str() << ": the instance's storage was not released";
  EXPECT_EQ(HostLiveSplineDataCount(), curvesBefore) << where.str() << ": curves alive after the object was freed";
  EXPECT_TRUE(HostBadFrees().empty()) << where.str();
  return reached;
}

}  // namespace

TEST(InstanceFailureSweep, EveryOccurrenceLeavesNoHalfMadeObject)
{
  ASSERT_NE(StartedPlugin(), nullptr);
  HostResetObservation();

  const LONG kMostOccurrences = 100;
  SweepEveryOccurrence(
    "instance", kCases, kMostOccurrences, [](const InstanceCase& c, LONG nth) { return SweepOccurrence(c, nth); },
    [](const InstanceCase&) { return true; });
}
