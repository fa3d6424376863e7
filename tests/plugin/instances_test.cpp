// Instances of the VintorX type as the host makes and unmakes them: through the
// registered allocator and destructor, with the SDK's no-throw storage, and each
// independent of every other.

#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "plugin_host.h"
#include "../../res/description/Ovintor.h"

namespace
{
// Checks how instances of the type are created, released and kept apart, using the host's counters
// and its fault injection. The first two tests call the allocator and destructor of the plug-in
// record directly and compare allocation counts around each call. The third builds two equal
// generators, changes one and then frees it, and compares the other's output as text. The fixture
// compares live object counts before and after each test.
const LONG ID_VINTORX = 1021523;

// The line of the source file that holds the instance's allocation, 0 when none.
LONG AllocationLineInSource()
{
  // Counts lines from 1 and answers the first match, or 0 when the file can't be opened. The
  // pattern includes __LINE__, so the number found is the one the allocation itself reports;
  // splitting that expression over two lines would lose the match.
  std::ifstream in(std::string(VINTORX_TEST_DATA) + "/../../source/VintorX.cpp");
  std::string line;
  for (LONG number = 1; std::getline(in, line); ++number)
    if (line.find("new (std::nothrow, __LINE__") != std::string::npos)
      return number;
  return 0;
}

class Instances : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NE(StartedPlugin(), nullptr);
    rec_ = HostFindPlugin(ID_VINTORX);
    ASSERT_NE(rec_, nullptr);
    HostClearFaults();
    HostResetObservation();
    // Taken after the plug-in has started, so what is alive by then does not count as a leak of
    // the test.
    live_objects_ = HostLiveObjectCount();
    live_curves_  = HostLiveSplineDataCount();
    live_lengths_ = HostLiveLengthDataCount();
  }

  void TearDown() override
  {
    HostClearFaults();
    // A test that an ASSERT ends before its Free calls fails here as well; look at the earlier
    // failure first.
    EXPECT_EQ(HostLiveObjectCount(), live_objects_) << "objects left alive";
    EXPECT_EQ(HostLiveSplineDataCount(), live_curves_) << "curves left alive";
    EXPECT_EQ(HostLiveLengthDataCount(), live_lengths_) << "length helpers left alive";
    EXPECT_TRUE(HostBadFrees().empty()) << "an object was freed twice";
  }

  // A generator with a two-point spline under it.
  static BaseObject* MakeRope(Real length)
  {
    BaseObject* op = BaseObject::Alloc(ID_VINTORX);
    if (!op)
      return NULL;
    SplineObject* spline = HostMakeSpline({ { Vector(0, 0, 0), Vector(length, 0, 0) } }, SPLINETYPE_LINEAR, FALSE,
                                          Matrix());
    if (!spline)
    {
      // The spline is not there to insert, so op still has no other owner and is released here.
      BaseObject::Free(op);
      return NULL;
    }
    spline->SetName(String("Spline"));
    // From here the spline belongs to op's tree, and the tests free op alone.
    spline->InsertUnderLast(op);
    return op;
  }

  // Evaluates after a change to the container, so the generator builds anew.
  static std::string Rebuild(BaseObject* op)
  {
    BaseContainer* bc = op->GetDataInstance();
    // Writes back the value just read, so the parameters stay the same and two texts differ only
    // through some other change.
    bc->SetLong(VINTORX_POINTS, bc->GetLong(VINTORX_POINTS));
    return HostFormatTree(HostEvaluateGenerator(op));
  }

  const HostPluginRecord* rec_          = NULL;
  LONG                    live_objects_ = 0;
  LONG                    live_curves_  = 0;
  LONG                    live_lengths_ = 0;
};
}

TEST_F(Instances, AllocAnswersNullWhenMemoryRunsOut)
{
  const LONG live = HostLiveAllocations();
  HostFailAt(FAULT_OPERATOR_NEW, 1);
  EXPECT_EQ(rec_->alloc(), nullptr);
  // A plain new would not pass the fault point: the count would stay 0 and the call would return
  // an instance.
  EXPECT_EQ(HostFaultOccurrences(FAULT_OPERATOR_NEW), 1) << "the allocator did not use the SDK's storage";
  EXPECT_EQ(HostLiveAllocations(), live);

  HostFailAt(FAULT_OPERATOR_NEW, 1);
  BaseObject* op = BaseObject::Alloc(ID_VINTORX);
  EXPECT_EQ(op, nullptr) << "an object without its instance";
  BaseObject::Free(op);
  EXPECT_EQ(HostLiveAllocations(), live);
}

TEST_F(Instances, StorageComesFromTheSdkTaggedWithTheAllocationsSourceAndGoesBack)
{
  const LONG line = AllocationLineInSource();
  ASSERT_GT(line, 0) << "no allocation found in source/VintorX.cpp";
  const LONG live = HostLiveAllocations();
  NodeData* data  = rec_->alloc();
  ASSERT_NE(data, nullptr);
  // Exactly one block: the instance takes no further SDK storage while it is constructed.
  EXPECT_EQ(HostLiveAllocations(), live + 1);
  EXPECT_EQ(HostLastAllocLine(), line);
  EXPECT_EQ(HostLastAllocFile(), "source/VintorX");

  rec_->destructor(data);
  EXPECT_EQ(HostLiveAllocations(), live) << "the destructor did not give the storage back";
  rec_->destructor(NULL);
  EXPECT_EQ(HostLiveAllocations(), live);
}

TEST_F(Instances, TwoInstancesAreIndependent)
{
  BaseObject* a = MakeRope(100.0);
  BaseObject* b = MakeRope(100.0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->GetNodeData(), b->GetNodeData());

  const std::string b_alone = Rebuild(b);
  // Two empty texts would compare equal below and prove nothing.
  ASSERT_FALSE(b_alone.empty()) << "the generator answered nothing";

  a->GetDataInstance()->SetLong(VINTORX_STRANDS, 2);
  a->GetDataInstance()->SetBool(VINTORX_CLOSED, TRUE);
  const std::string a_changed = Rebuild(a);
  EXPECT_NE(a_changed, b_alone) << "the changed parameters had no effect";
  EXPECT_EQ(Rebuild(b), b_alone) << "evaluating the other instance changed this one";
  EXPECT_EQ(HostGetDEnabling(a, DescID(VINTORX_CAP_START)), FALSE);
  EXPECT_EQ(HostGetDEnabling(b, DescID(VINTORX_CAP_START)), TRUE) << "the other instance's values leaked";

  BaseObject::Free(a);
  // State shared between the instances would be gone or altered by now and show up in this text.
  EXPECT_EQ(Rebuild(b), b_alone) << "destroying the other instance changed this one";
  EXPECT_EQ(HostGetDEnabling(b, DescID(VINTORX_CAP_START)), TRUE);
  BaseObject::Free(b);
}
