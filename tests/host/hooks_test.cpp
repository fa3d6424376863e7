// The test hooks themselves: each injected failure fires where it should and only
// there, and frees that must not happen, leaks and counts are reported.

#include <functional>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

namespace
{
struct FaultScope
{
  FaultScope() { HostClearFaults(); }
  ~FaultScope() { HostClearFaults(); }
};

Bool AllocFails(LONG type)
{
  BaseObject* op = BaseObject::Alloc(type);
  Bool failed = op == nullptr;
  BaseObject::Free(op);
  return failed;
}
}

TEST(Hooks, EachServiceFailsWhenItsPointIsArmed)
{
  struct Case
  {
    HostFaultPoint point;
    LONG filter;
    // Runs the service once; TRUE when it failed. Leaves nothing behind.
    std::function<Bool()> run;
  };
  const Case cases[] = {
    {FAULT_OBJECT_ALLOC, FAULT_ANY_TYPE, [] { return AllocFails(Onull); }},
    {FAULT_OBJECT_ALLOC, Ospline, [] {
       SplineObject* op = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
       Bool failed = op == nullptr;
       FreeObject(op);
       return failed;
     }},
    {FAULT_LENGTH_ALLOC, FAULT_ANY_TYPE, [] {
       SplineLengthData* d = SplineLengthData::Alloc();
       Bool failed = d == nullptr;
       SplineLengthData::Free(d);
       return failed;
     }},
    {FAULT_LENGTH_INIT, FAULT_ANY_TYPE, [] {
       SplineObject* op = MakeSpline({{Vector(0, 0, 0), Vector(10, 0, 0)}}, SPLINETYPE_LINEAR, FALSE);
       SplineLengthData* d = SplineLengthData::Alloc();
       Bool failed = !d->Init(op, 0) && d->GetLength() == 0;
       SplineLengthData::Free(d);
       FreeObject(op);
       return failed;
     }},
    {FAULT_SPLINEDATA_ALLOC, FAULT_ANY_TYPE, [] {
       SplineData* d = SplineData::Alloc();
       Bool failed = d == nullptr;
       SplineData::Free(d);
       return failed;
     }},
    {FAULT_MAKETAG, Tphong, [] {
       BaseObject* op = BaseObject::Alloc(Osweep);
       Bool failed = op->MakeTag(Tphong) == nullptr && op->GetFirstTag() == nullptr;
       BaseObject::Free(op);
       return failed;
     }},
    {FAULT_RESIZE, FAULT_ANY_TYPE, [] {
       SplineObject* op = SplineObject::Alloc(2, SPLINETYPE_LINEAR);  // made without a resize
       WritablePoints(op)[1] = Vector(4, 5, 6);
       Bool failed = !op->ResizeObject(5) && op->GetPointCount() == 2 && WritablePoints(op)[1] == Vector(4, 5, 6);
       FreeObject(op);
       return failed;
     }},
    {FAULT_CONTAINER, Osweep, [] {
       BaseObject* op = BaseObject::Alloc(Osweep);
       Bool failed = op->GetDataInstance() == nullptr;
       BaseObject::Free(op);
       return failed;
     }},
    {FAULT_CLONE, FAULT_ANY_TYPE, [] {
       BaseObject* gen = BaseObject::Alloc(Onull);
       BaseObject* child = BaseObject::Alloc(Onull);
       child->InsertUnder(gen);
       Bool dirty = FALSE;
       BaseObject* clone = gen->GetAndCheckHierarchyClone(nullptr, child, static_cast<HIERARCHYCLONEFLAGS>(1),
                                                          &dirty, nullptr, FALSE);
       Bool failed = clone == nullptr;
       BaseObject::Free(clone);
       BaseObject::Free(gen);
       return failed;
     }},
    {FAULT_REALSPLINE_OTHER, Ospline, [] {
       SplineObject* op = MakeSpline({{Vector(1, 2, 3), Vector(4, 5, 6)}}, SPLINETYPE_LINEAR, FALSE);
       SplineObject* form = op->GetRealSpline();
       Bool failed = form != op;
       FreeObject(op);
       return failed;
     }},
  };
  for (const Case& c : cases)
  {
    std::string what = std::string(HostFaultName(c.point)) + " filter " + std::to_string(c.filter);
    FaultScope faults;
    LONG live = HostLiveObjectCount();
    EXPECT_FALSE(c.run()) << what << " fails while not armed";
    HostFailAt(c.point, 2, c.filter);
    EXPECT_FALSE(c.run()) << what << ", first occurrence";
    EXPECT_TRUE(c.run()) << what << ", second occurrence";
    EXPECT_FALSE(c.run()) << what << ", third occurrence";
    EXPECT_EQ(HostFaultOccurrences(c.point), 3) << what;
    EXPECT_EQ(HostLiveObjectCount(), live) << what << " left objects behind";
  }
  EXPECT_TRUE(HostBadFrees().empty());
}

TEST(Hooks, FilterCountsOnlyItsTypeAndEveryFailsFromTheNthOn)
{
  FaultScope faults;
  HostFailAt(FAULT_OBJECT_ALLOC, 2, Osweep, TRUE);
  const struct
  {
    LONG type;
    Bool fails;
  } steps[] = {{Onull, FALSE}, {Osweep, FALSE}, {Onull, FALSE}, {Osweep, TRUE}, {Osweep, TRUE}, {Onull, FALSE}};
  int n = 0;
  for (const auto& s : steps)
    EXPECT_EQ(AllocFails(s.type), s.fails) << "step " << n++ << ", type " << s.type;
  EXPECT_EQ(HostFaultOccurrences(FAULT_OBJECT_ALLOC), 3) << "only the sweeps count";
  HostClearFaults();
  EXPECT_FALSE(AllocFails(Osweep)) << "cleared";
  EXPECT_EQ(HostFaultOccurrences(FAULT_OBJECT_ALLOC), 1) << "counting restarts at the clear";
}

TEST(Hooks, ContainerFaultAnswersNullForTheChosenTypeOnly)
{
  FaultScope faults;
  BaseObject* sweep = BaseObject::Alloc(Osweep);
  BaseObject* null = BaseObject::Alloc(Onull);
  HostFailAt(FAULT_CONTAINER, 1, Osweep, TRUE);
  EXPECT_EQ(sweep->GetDataInstance(), nullptr);
  EXPECT_NE(null->GetDataInstance(), nullptr);
  BaseObject::Free(sweep);
  BaseObject::Free(null);
}

TEST(Hooks, SpareSplineIsTheHostsShiftedCopyOfTheForm)
{
  FaultScope faults;
  SplineObject* op = MakeSpline({{Vector(1, 2, 3), Vector(4, 5, 6)}}, SPLINETYPE_LINEAR, FALSE);
  HostFailAt(FAULT_REALSPLINE_OTHER, 1, Ospline);
  LONG live = HostLiveObjectCount();
  size_t bad = HostBadFrees().size();
  SplineObject* spare = op->GetRealSpline();
  ASSERT_NE(spare, nullptr);
  ASSERT_NE(spare, op);
  EXPECT_EQ(HostLiveObjectCount(), live) << "the spare is not the caller's";
  ASSERT_EQ(spare->GetPointCount(), 2);
  EXPECT_EQ(WritablePoints(spare)[0], Vector(1, 2, 3) + HostSpareShift());
  EXPECT_EQ(WritablePoints(spare)[1], Vector(4, 5, 6) + HostSpareShift());
  BaseObject* wrong = spare;
  BaseObject::Free(wrong);
  EXPECT_EQ(HostBadFrees().size(), bad + 1) << "freeing the spare must be reported";
  EXPECT_EQ(spare->GetPointCount(), 2) << "and must not happen";
  FreeObject(op);
}

TEST(Hooks, DoubleFreeIsReportedAndLeavesTheCountsRight)
{
  HostResetObservation();
  BaseObject* op = BaseObject::Alloc(Onull);
  ASSERT_NE(op, nullptr);
  BaseObject* copy = op;
  LONG live = HostLiveObjectCount();
  BaseObject::Free(op);
  EXPECT_EQ(op, nullptr) << "Free clears the caller's pointer";
  EXPECT_EQ(HostLiveObjectCount(), live - 1);
  EXPECT_TRUE(HostBadFrees().empty());
  BaseObject::Free(copy);
  ASSERT_EQ(HostBadFrees().size(), 1u) << "the second free must be reported";
  EXPECT_EQ(HostLiveObjectCount(), live - 1);
  EXPECT_EQ(HostAllocatedObjectCount(), 1);
  EXPECT_EQ(HostFreedObjectCount(), 1);
  HostResetObservation();
  EXPECT_TRUE(HostBadFrees().empty());
  EXPECT_EQ(HostAllocatedObjectCount(), 0);
}

TEST(Hooks, LeakReportNamesEveryLiveObjectInAllocationOrder)
{
  LONG live = HostLiveObjectCount();
  BaseObject* a = BaseObject::Alloc(Onull);
  BaseObject* b = BaseObject::Alloc(Osweep);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->SetName(String("Kept"));
  b->SetName(String("Also kept"));
  std::vector<std::string> report = HostLeakReport();
  ASSERT_EQ(report.size(), size_t(live + 2));
  EXPECT_EQ(report[report.size() - 2], "5140 Kept");
  EXPECT_EQ(report.back(), "5118 Also kept");
  std::vector<BaseObject*> objects = HostLiveObjects();
  EXPECT_EQ(objects.back(), b);
  BaseObject::Free(a);
  BaseObject::Free(b);
  EXPECT_EQ(HostLeakReport().size(), size_t(live));
}

TEST(Hooks, FreeingAParentCountsEveryObjectBelowIt)
{
  HostResetObservation();
  BaseObject* root = BaseObject::Alloc(Onull);
  for (int i = 0; i < 3; i++)
  {
    BaseObject* child = BaseObject::Alloc(Osweep);
    child->InsertUnderLast(root);
    BaseObject::Alloc(Osplinecircle)->InsertUnderLast(child);
  }
  EXPECT_EQ(HostAllocatedObjectCount(), 7);
  BaseObject::Free(root);
  EXPECT_EQ(HostFreedObjectCount(), 7);
  EXPECT_TRUE(HostBadFrees().empty());
}

TEST(Hooks, TagsAreFreedOnceAndASecondFreeIsReported)
{
  HostResetObservation();
  BaseObject* op = BaseObject::Alloc(Osweep);
  BaseTag* tag = op->MakeTag(Tphong);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(op->GetTag(Tphong), tag);
  EXPECT_EQ(tag->GetObject(), op);
  BaseTag* copy = tag;
  BaseTag::Free(tag);
  EXPECT_EQ(op->GetFirstTag(), nullptr) << "a freed tag leaves its object";
  BaseTag::Free(copy);
  EXPECT_EQ(HostBadFrees().size(), 1u);
  BaseObject::Free(op);
  HostResetObservation();
}
