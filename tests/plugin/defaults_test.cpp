// A new object's parameter container: every default with its type, in the order
// Init writes them, the default radius curve, and Init without a curve.
#include "rope_fixture.h"

using namespace rope_test;

namespace {

// One expected entry of the container. The rows serve two checks: ExpectDefaults looks each one up
// by id, while the write-order test compares row i with write i, so rows must not be rearranged
// for tidiness.
struct Default
{
  LONG        id;
  const char* name;
  LONG        type;   // DA_LONG, DA_REAL, DA_BOOL or DA_CUSTOMDATATYPE
  // Holds integers and flags as well; the comparison casts it back to the type of the row.
  LReal       value;  // the curve row holds 0
};

// pi/12 and pi/3 written out, so the check does not share the plug-in's arithmetic
const LReal kPi12 = 0.2617993877991494;
const LReal kPi3  = 1.0471975511965976;

// In the order Init writes them.
const Default kDefaults[] = {
  { 10001, "VINTORX_POINTS", DA_LONG, 50 },
  { 10002, "VINTORX_STRANDS", DA_LONG, 3 },
  { 10003, "VINTORX_STRAND_RADIUS", DA_REAL, 10.0 },
  { 10004, "VINTORX_ROPE_RADIUS", DA_REAL, 10.0 },
  { 10021, "VINTORX_CLOSED", DA_BOOL, 0 },
  { 10012, "VINTORX_SEGMENT", DA_LONG, 0 },
  { 10013, "VINTORX_ALL_SEGMENTS", DA_BOOL, 0 },
  { 10025, "VINTORX_PATH_END", DA_REAL, 1.0 },
  { 10024, "VINTORX_TWIST", DA_REAL, 1.0 },
  { 10026, "VINTORX_RADIUS_CURVE", DA_CUSTOMDATATYPE, 0 },
  { 10032, "VINTORX_PATH_TYPE", DA_LONG, 3 },
  { 10033, "VINTORX_PATH_SUBDIVISION_MODE", DA_LONG, 3 },
  { 10034, "VINTORX_PATH_SUBDIVISION", DA_LONG, 4 },
  { 10035, "VINTORX_PATH_ANGLE", DA_REAL, kPi12 },
  { 10037, "VINTORX_PROFILE_ANGLE", DA_REAL, kPi12 },
  { 1000, "VINTORX_SWEEP_1000", DA_LONG, 5 },
  { 1004, "VINTORX_SWEEP_1003", DA_REAL, 1.0 },
  { 1005, "VINTORX_SWEEP_1004", DA_REAL, 0.0 },
  { 1002, "VINTORX_SWEEP_1013", DA_REAL, 0.0 },
  { 1003, "VINTORX_SWEEP_1002", DA_REAL, 1.0 },
  { 1006, "VINTORX_SWEEP_1005", DA_BOOL, 0 },
  { 1009, "VINTORX_SWEEP_1008", DA_BOOL, 1 },
  { 1010, "VINTORX_SWEEP_1009", DA_BOOL, 1 },
  { 1012, "VINTORX_SWEEP_1011", DA_BOOL, 0 },
  { 2000, "VINTORX_CAP_START", DA_LONG, 1 },
  { 2003, "VINTORX_CAP_2003", DA_LONG, 1 },
  { 2005, "VINTORX_CAP_2005", DA_REAL, 5.0 },
  { 2001, "VINTORX_CAP_END", DA_LONG, 1 },
  { 2004, "VINTORX_CAP_2004", DA_LONG, 1 },
  { 2006, "VINTORX_CAP_2006", DA_REAL, 5.0 },
  { 2002, "VINTORX_CAP_2002", DA_LONG, 1 },
  { 2012, "VINTORX_CAP_2012", DA_REAL, kPi3 },
  { 2007, "VINTORX_CAP_2007", DA_BOOL, 1 },
  { 2008, "VINTORX_CAP_2008", DA_BOOL, 0 },
  { 2009, "VINTORX_CAP_2009", DA_BOOL, 1 },
  { 2013, "VINTORX_CAP_TYPE", DA_LONG, 2 },
  { 2010, "VINTORX_CAP_2010", DA_BOOL, 0 },
  { 2011, "VINTORX_CAP_2011", DA_REAL, 10.0 },
};
// Follows the table, so a new row raises both the expected number of entries and the expected
// number of writes.
const size_t kDefaultCount = sizeof(kDefaults) / sizeof(kDefaults[0]);

class Defaults : public RopeTest
{
protected:
  // The ASSERT inside leaves only this helper, so the calling test carries on after a missing
  // default.
  void ExpectDefaults(const BaseContainer& bc)
  {
    for (const Default& d : kDefaults)
    {
      // Asks for the stored entry itself, because a typed getter would hide a missing one behind
      // its fallback.
      const GeData* stored = bc.GetDataPointer(d.id);
      ASSERT_NE(stored, nullptr) << d.name << " has no default";
      EXPECT_EQ(stored->GetType(), d.type) << d.name << " is stored with the wrong type";
      // The fallbacks -99 and 7 match no default in the table, so an entry that cannot be read
      // never passes by chance. The curve is only checked for presence here; its shape has a test
      // of its own.
      switch (d.type)
      {
        case DA_LONG: EXPECT_EQ(bc.GetLong(d.id, -99), static_cast<LONG>(d.value)) << d.name; break;
        case DA_BOOL: EXPECT_EQ(bc.GetBool(d.id, 7), static_cast<Bool>(d.value)) << d.name; break;
        case DA_REAL: EXPECT_EQ(bc.GetReal(d.id, -99.0), static_cast<Real>(d.value)) << d.name; break;
        default: EXPECT_NE(bc.GetCustomDataType(d.id, CUSTOMDATATYPE_SPLINE), nullptr) << d.name; break;
      }
    }
  }

  // Lets a test call Init again directly on an existing object. MakeGenerator must have succeeded
  // first.
  NodeData* Instance() { return generator_->GetNodeData(); }
};

TEST_F(Defaults, NewObjectReadsEveryDefaultWithItsType)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  ExpectDefaults(Params());
  // Together with the look-ups above, an equal count proves that nothing beyond the table was
  // stored.
  EXPECT_EQ(Params().GetEntryCount(), static_cast<LONG>(kDefaultCount));
}

TEST_F(Defaults, InitWritesInTableOrderWithTheTypedSetters)
{
  // Recording has to be on before the object is made, since Init runs as part of making it.
  HostRecordWrites(TRUE);
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  HostRecordWrites(FALSE);

  std::vector<HostContainerWrite> mine;
  // The recorder also sees writes to other containers, so only those to this object's container
  // are kept, in their order.
  for (const HostContainerWrite& w : HostWrites())
    if (w.container == generator_->GetDataInstance())
      mine.push_back(w);
  // Stops the test on a mismatch, because the loop below indexes the writes by table row.
  ASSERT_EQ(mine.size(), kDefaultCount);
  for (size_t i = 0; i < kDefaultCount; ++i)
  {
    const Default& d = kDefaults[i];
    EXPECT_EQ(mine[i].id, d.id) << "write " << i << " should be " << d.name;
    const char* how = d.type == DA_LONG ? "SetLong" : d.type == DA_REAL ? "SetReal" : d.type == DA_BOOL ? "SetBool" : "SetData";
    EXPECT_EQ(mine[i].how, how) << d.name;
  }
}

TEST_F(Defaults, OrientationHasNoDefaultAndReadsTangent)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  // Orientation is left out on purpose of the table: the entry must be absent, and the fallback 0
  // then reads as the tangent value.
  EXPECT_EQ(Params().GetDataPointer(VINTORX_ORIENTATION), nullptr);
  EXPECT_EQ(Params().GetLong(VINTORX_ORIENTATION, 0), static_cast<LONG>(VINTORX_ORIENTATION_TANGENT));
}

TEST_F(Defaults, RadiusCurveIsFlatAtOneAfterInitFreedItsOwn)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  SplineData* curve = static_cast<SplineData*>(Params().GetCustomDataType(VINTORX_RADIUS_CURVE, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetKnotCount(), 2);
  // Sampling both ends and two places between shows a level line at 1, which the knot count alone
  // would not.
  for (Real x : { 0.0, 0.25, 0.5, 1.0 })
    EXPECT_NEAR(curve->GetPoint(x).y, 1.0, Tolerance()) << "curve at " << x;
}

TEST_F(Defaults, InitWithoutACurveAnswersFalseAndWritesNothing)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  // Empties what the first Init stored, so that anything found afterwards must come from the
  // second call.
  Params().FlushAll();
  HostClearFaults();
  // Makes the first curve allocation fail. The curve is only the tenth entry written, so an empty
  // write log shows that Init allocates it before writing anything and cannot leave a half-filled
  // container.
  HostFailAt(FAULT_SPLINEDATA_ALLOC, 1);
  HostRecordWrites(TRUE);
  EXPECT_FALSE(Instance()->Init(generator_));
  HostRecordWrites(FALSE);
  EXPECT_EQ(HostFaultOccurrences(FAULT_SPLINEDATA_ALLOC), 1);
  EXPECT_TRUE(HostWrites().empty());
  EXPECT_EQ(Params().GetEntryCount(), 0);
}

TEST_F(Defaults, InitOverwritesItsIdsAndKeepsTheOthers)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  Params().SetLong(VINTORX_POINTS, 7);
  Params().SetReal(VINTORX_TWIST, -3.0);
  // Neither orientation nor the made-up id 424242 is written by Init, so both must survive. Points
  // and twist are in the table and must return to 50 and 1.0, which shows that Init overwrites
  // without clearing.
  Params().SetLong(VINTORX_ORIENTATION, VINTORX_ORIENTATION_CHORD);
  Params().SetLong(424242, 5);
  EXPECT_TRUE(Instance()->Init(generator_));
  ExpectDefaults(Params());
  EXPECT_EQ(Params().GetLong(VINTORX_ORIENTATION, 0), static_cast<LONG>(VINTORX_ORIENTATION_CHORD));
  EXPECT_EQ(Params().GetLong(424242, 0), 5);
}

TEST_F(Defaults, NodeWithoutAContainerAnswersFalse)
{
  ASSERT_NE(MakeGenerator(NULL), nullptr);
  HostClearFaults();
  // Set only after the object exists, so that the fault meets the direct call to Init and not the
  // making of the object.
  HostFailAt(FAULT_CONTAINER, 1, kVintorXId, TRUE);
  EXPECT_FALSE(Instance()->Init(generator_));
  // No curve was asked for, so Init checks the container first and has nothing to release when it
  // gives up.
  EXPECT_EQ(HostFaultOccurrences(FAULT_SPLINEDATA_ALLOC), 0);
}

}  // namespace
