// The hierarchy clone with its dirty check, and the cache the host keeps for a
// generator. The rope generator of the built plug-in serves as the generator.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "rope_generator.h"
#include "spline_fixture.h"

namespace
{
const LONG kRopePoints = 10001;  // a parameter of the rope generator
// The tests below count on these three points: they loop over three, grow the spline to four and
// shrink it back to three.
const Polyline kPath = {Vector(0, 0, 0), Vector(100, 0, 0), Vector(100, 100, 0)};

// Compares addresses and never reads through op, so it can be asked about an object that has
// already been freed.
Bool IsAlive(BaseObject* op)
{
  std::vector<BaseObject*> live = HostLiveObjects();
  return std::find(live.begin(), live.end(), op) != live.end();
}

// Counts op, the siblings after it and everything below them; null counts 0. A generator with one
// childless input gives 2.
LONG CountTree(BaseObject* op)
{
  LONG n = 0;
  for (; op; op = op->GetNext())
    n += 1 + CountTree(op->GetDown());
  return n;
}

// The input hangs under the generator, so freeing the generator frees both. A test that detaches
// or replaces the input has to put one back and keep child_ pointing at it.
class CloneCache : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(RopeTypeRegistered());
    generator_ = BaseObject::Alloc(kRopeType);
    ASSERT_NE(generator_, nullptr) << "the rope generator type is not registered";
    // The parameter case further down writes 9, which is a change only because it differs from
    // this 8.
    generator_->GetDataInstance()->SetLong(kRopePoints, 8);
    child_ = MakeSpline({kPath}, SPLINETYPE_LINEAR, FALSE);
    ASSERT_NE(child_, nullptr);
    child_->SetName(String("Path"));
    child_->InsertUnderLast(generator_);
  }
  void TearDown() override
  {
    // Free clears the pointer it is given, so a test that has freed the generator itself leaves a
    // null here.
    BaseObject::Free(generator_);
    HostClearFaults();
  }

  BaseObject*   generator_ = nullptr;
  SplineObject* child_ = nullptr;
};
}

TEST_F(CloneCache, CloneIsADeepCopyOfTheInputAloneAndTheCallers)
{
  BaseObject* below = BaseObject::Alloc(Onull);
  BaseObject* sibling = BaseObject::Alloc(Onull);
  ASSERT_NE(below, nullptr);
  ASSERT_NE(sibling, nullptr);
  below->SetName(String("Below"));
  below->InsertUnderLast(child_);
  sibling->InsertUnderLast(generator_);
  SetRelativePosition(child_, Vector(1, 2, 3));
  child_->GetDataInstance()->SetLong(777, 5);

  // Taken once both extra objects are in place, so the difference after the call is the clone's
  // alone.
  LONG live = HostLiveObjectCount();
  Bool dirty = FALSE;
  // The generator has not been evaluated yet and holds no cache, so this call has to build a clone
  // and set dirty.
  BaseObject* clone = generator_->GetAndCheckHierarchyClone(nullptr, child_, static_cast<HIERARCHYCLONEFLAGS>(1), &dirty,
                                                            nullptr, FALSE);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(dirty);
  EXPECT_NE(clone, child_);
  EXPECT_EQ(HostLiveObjectCount(), live + 2) << "the input and the object below it";
  EXPECT_EQ(clone->GetUp(), nullptr);
  EXPECT_EQ(clone->GetNext(), nullptr) << "the sibling after the input is not cloned";
  EXPECT_EQ(clone->GetType(), Ospline);
  EXPECT_TRUE(clone->GetName() == String("Path"));
  EXPECT_EQ(clone->GetMl().off, Vector(1, 2, 3));
  EXPECT_EQ(clone->GetDataInstance()->GetLong(777), 5);
  SplineObject* path = static_cast<SplineObject*>(clone);
  ASSERT_EQ(path->GetPointCount(), 3);
  // Equal points in a separate array: with a shared one, a write to the clone would alter the
  // input.
  EXPECT_NE(WritablePoints(path), WritablePoints(child_));
  for (LONG i = 0; i < 3; i++)
    EXPECT_EQ(WritablePoints(path)[i], kPath[size_t(i)]) << "point " << i;
  ASSERT_NE(clone->GetDown(), nullptr);
  EXPECT_TRUE(clone->GetDown()->GetName() == String("Below"));
  // The clone has no parent that would free it, so the caller must. The count then returns to its
  // value before the call.
  BaseObject::Free(clone);
  EXPECT_EQ(HostLiveObjectCount(), live);
  EXPECT_TRUE(HostBadFrees().empty());
}

TEST_F(CloneCache, BadArgumentsAndAnInjectedFailureAnswerNull)
{
  Bool dirty = 7;
  HIERARCHYCLONEFLAGS flags = static_cast<HIERARCHYCLONEFLAGS>(1);
  EXPECT_EQ(generator_->GetAndCheckHierarchyClone(nullptr, nullptr, flags, &dirty, nullptr, FALSE), nullptr);
  EXPECT_EQ(generator_->GetAndCheckHierarchyClone(nullptr, child_, flags, nullptr, nullptr, FALSE), nullptr);
  LONG live = HostLiveObjectCount();
  HostFailAt(FAULT_CLONE, 1);
  EXPECT_EQ(generator_->GetAndCheckHierarchyClone(nullptr, child_, flags, &dirty, nullptr, FALSE), nullptr);
  // A clone that fails must leave no partly built object behind.
  EXPECT_EQ(HostLiveObjectCount(), live);
  EXPECT_EQ(HostFaultOccurrences(FAULT_CLONE), 1);
}

TEST_F(CloneCache, CallIsLoggedWithItsArguments)
{
  HostClearWrites();
  HostRecordWrites(TRUE);
  ASSERT_NE(HostEvaluateGenerator(generator_), nullptr);
  HostRecordWrites(FALSE);
  std::vector<std::string> clone_calls;
  // rfind from position 0 can match only at the start of the line, which makes it a prefix test.
  for (const std::string& line : HostCallLog())
    if (line.rfind("GetAndCheckHierarchyClone", 0) == 0)
      clone_calls.push_back(line);
  HostClearWrites();
  ASSERT_EQ(clone_calls.size(), 1u);
  // The input is logged by its type number and the pointers only as set or NULL, so the line
  // doesn't change from run to run.
  EXPECT_EQ(clone_calls[0],
            "GetAndCheckHierarchyClone gen=1021523 hh=set op=5101 flags=1 dirty=set trans=NULL allchildren=0");
}

TEST_F(CloneCache, UnchangedInputAnswersTheCacheAndAllocatesNothing)
{
  BaseObject* first = HostEvaluateGenerator(generator_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(generator_->GetCache(), first);
  // Allocations and frees are counted separately because a live count alone would miss an object
  // that is built and freed again within one evaluation.
  LONG allocated = HostAllocatedObjectCount(), freed = HostFreedObjectCount(), storage = HostLiveAllocations();
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(HostEvaluateGenerator(generator_), first) << "evaluation " << i + 2;
  EXPECT_EQ(HostAllocatedObjectCount(), allocated);
  EXPECT_EQ(HostFreedObjectCount(), freed);
  EXPECT_EQ(HostLiveAllocations(), storage);

  // Starts as TRUE, so the check below holds only if the call itself clears it.
  Bool dirty = TRUE;
  // On unchanged input the answer is the cached object itself and not a copy, so unlike a fresh
  // clone it must not be freed here.
  EXPECT_EQ(generator_->GetAndCheckHierarchyClone(nullptr, child_, static_cast<HIERARCHYCLONEFLAGS>(1), &dirty,
                                                  nullptr, FALSE),
            first);
  EXPECT_FALSE(dirty) << "the cache is answered with the flag cleared";
  EXPECT_EQ(HostAllocatedObjectCount(), allocated);
}

TEST_F(CloneCache, EveryChangeOfInputOrParametersBuildsAgainAndFreesTheOldCache)
{
  struct Case
  {
    const char* name;
    // The input is passed by reference because the last case frees it and sets child_ to its
    // replacement.
    std::function<void(BaseObject* gen, SplineObject*& child)> change;
  };
  // The cases run in this order on one generator and their changes add up: the point count case
  // leaves four points and the segments case goes back to three.
  const Case cases[] = {
    {"a parameter of the generator", [](BaseObject* gen, SplineObject*&) { gen->GetDataInstance()->SetLong(kRopePoints, 9); }},
    {"a point written through the array", [](BaseObject*, SplineObject*& c) { WritablePoints(c)[1].y += 5; }},
    {"the point count", [](BaseObject*, SplineObject*& c) { c->ResizeObject(4); }},
    {"the segments", [](BaseObject*, SplineObject*& c) {
       c->ResizeObject(3, 1);
       // The single segment has to span all three points set by the resize above.
       c->GetSegmentW()[0] = Segment{3, FALSE};
     }},
    {"the input's matrix", [](BaseObject*, SplineObject*& c) { SetRelativePosition(c, Vector(0, 0, 7)); }},
    {"the input's name", [](BaseObject*, SplineObject*& c) { c->SetName(String("Other")); }},
    {"the input's container", [](BaseObject*, SplineObject*& c) { c->GetDataInstance()->SetLong(54321, 1); }},
    {"an equal input in its place", [](BaseObject* gen, SplineObject*& c) {
       // The copy is taken before the original is freed. It has the same content, so only its
       // being another object tells the two apart.
       SplineObject* copy = static_cast<SplineObject*>(c->GetClone());
       BaseObject* old = c;
       BaseObject::Free(old);
       copy->InsertUnder(gen);
       c = copy;
     }},
  };
  for (const Case& c : cases)
  {
    BaseObject* first = HostEvaluateGenerator(generator_);
    ASSERT_NE(first, nullptr) << c.name;
    // Counted while the first cache still exists; the next evaluation frees it.
    LONG in_first = CountTree(first);
    c.change(generator_, child_);
    // Read after the change, since the last case frees the old input and that must not count as
    // part of the freed cache.
    LONG freed = HostFreedObjectCount();
    BaseObject* second = HostEvaluateGenerator(generator_);
    ASSERT_NE(second, nullptr) << c.name;
    EXPECT_NE(second, first) << c.name << " was not seen";
    EXPECT_FALSE(IsAlive(first)) << c.name << ": the replaced cache must be freed";
    // At least, not exactly: a rebuild may also free helper objects of its own.
    EXPECT_GE(HostFreedObjectCount() - freed, in_first) << c.name;
    EXPECT_EQ(generator_->GetCache(), second) << c.name;
    EXPECT_EQ(HostEvaluateGenerator(generator_), second) << c.name << ": the new answer is the cache from now on";
  }
  EXPECT_TRUE(HostBadFrees().empty());
}

// The input's points are fingerprinted word by word: a change of any one component,
// wherever it lies in the array, is seen.
TEST_F(CloneCache, AChangeOfAnyOnePointComponentIsSeen)
{
  // Three points of three components give nine words, and the loops change each of them once.
  LONG count = child_->GetPointCount();
  ASSERT_GE(count, 3) << "enough words for every lane and the tail";
  for (LONG i = 0; i < count; i++)
    for (int axis = 0; axis < 3; axis++)
    {
      // Evaluated anew in each round, so the cache already reflects the previous change and only
      // the next one can make it stale.
      BaseObject* first = HostEvaluateGenerator(generator_);
      ASSERT_NE(first, nullptr);
      Vector& p = WritablePoints(child_)[i];
      (axis == 0 ? p.x : axis == 1 ? p.y : p.z) += Real(0.5);
      EXPECT_NE(HostEvaluateGenerator(generator_), first) << "point " << i << ", component " << axis;
    }
}

TEST_F(CloneCache, NullAnswerFreesTheCacheAndKeepsNone)
{
  BaseObject* first = HostEvaluateGenerator(generator_);
  ASSERT_NE(first, nullptr);
  BaseObject* child = child_;
  // Remove detaches the input without freeing it. Until InsertUnder below nothing else would free
  // it, and only EXPECT checks stand between, so a failed one can't leave the test early.
  child->Remove();
  EXPECT_EQ(HostEvaluateGenerator(generator_), nullptr) << "a generator without input answers nothing";
  EXPECT_EQ(generator_->GetCache(), nullptr);
  EXPECT_FALSE(IsAlive(first));
  child->InsertUnder(generator_);
  BaseObject* again = HostEvaluateGenerator(generator_);
  EXPECT_NE(again, nullptr) << "with its input back it builds again";
}

TEST_F(CloneCache, FreeingTheGeneratorFreesItsCache)
{
  ASSERT_NE(HostEvaluateGenerator(generator_), nullptr);
  LONG live = HostLiveObjectCount();
  // All three counts are taken before the free. The cache is not linked into the generator's tree,
  // so it is counted by itself and subtracted as well.
  LONG below = CountTree(generator_);  // the generator, its input (and nothing else in the tree)
  LONG cached = CountTree(generator_->GetCache());
  BaseObject::Free(generator_);
  EXPECT_EQ(HostLiveObjectCount(), live - below - cached);
  EXPECT_TRUE(HostBadFrees().empty());
}
