// Points and segments of point and spline objects: counts from their tags, resizing
// that keeps what it can and refuses what it must.

#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

// An Ospline made through the general allocator starts without point or segment tags. The counts
// must then be 0 and the addresses null, and adding a Tpoint tag alone must change the point
// count.
TEST(PointStorage, CountsComeFromTheTagsAndAreZeroWithout)
{
  BaseObject* op = BaseObject::Alloc(Ospline);
  ASSERT_NE(op, nullptr);
  SplineObject* spline = static_cast<SplineObject*>(op);
  EXPECT_EQ(spline->GetPointCount(), 0);
  EXPECT_EQ(spline->GetSegmentCount(), 0);
  EXPECT_EQ(WritablePoints(spline), nullptr);
  EXPECT_EQ(spline->GetSegmentR(), nullptr);
  VariableTag* tag = op->MakeVariableTag(Tpoint, 5);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(spline->GetPointCount(), 5);
  // The spline must hand out the tag's own memory, not a copy, or writes through it would be lost.
  EXPECT_EQ(WritablePoints(spline), tag->GetLowlevelDataAddressW());
  BaseObject::Free(op);
}

TEST(PointStorage, ResizeKeepsTheFirstPointsAndZeroesNewOnes)
{
  SplineObject* op = MakeSpline({{Vector(1, 1, 1), Vector(2, 2, 2), Vector(3, 3, 3)}}, SPLINETYPE_LINEAR, FALSE);
  ASSERT_NE(op, nullptr);
  ASSERT_TRUE(op->ResizeObject(5));
  ASSERT_EQ(op->GetPointCount(), 5);
  const Vector want[] = {Vector(1, 1, 1), Vector(2, 2, 2), Vector(3, 3, 3), Vector(), Vector()};
  for (LONG i = 0; i < 5; i++)
    EXPECT_EQ(WritablePoints(op)[i], want[i]) << "point " << i;
  // Point 2 held (3, 3, 3) before the object shrank to 2 points. Growing back to 4 must show zero
  // there and not the old value.
  ASSERT_TRUE(op->ResizeObject(2));
  ASSERT_TRUE(op->ResizeObject(4));
  EXPECT_EQ(WritablePoints(op)[1], Vector(2, 2, 2));
  EXPECT_EQ(WritablePoints(op)[2], Vector()) << "a point dropped and grown again is new";
  ASSERT_TRUE(op->ResizeObject(0));
  EXPECT_EQ(op->GetPointCount(), 0);
  FreeObject(op);
}

TEST(PointStorage, RefusedResizeAnswersFalseAndKeepsThePoints)
{
  struct Case
  {
    const char* name;
    LONG        pcnt;
    Bool        inject;
  };
  // The first two counts are refused for their value. The third, 10, is an ordinary count that
  // fails only because of the injected fault.
  const Case cases[] = {{"negative count", -1, FALSE},
                        {"more points than the host holds", 0x7fffffff, FALSE},
                        {"injected failure", 10, TRUE}};
  for (const Case& c : cases)
  {
    SplineObject* op = MakeSpline({{Vector(1, 2, 3), Vector(4, 5, 6)}}, SPLINETYPE_LINEAR, FALSE);
    ASSERT_NE(op, nullptr);
    // The fault has to cover both resize calls below, with and without segments, and it stays set
    // until HostClearFaults.
    if (c.inject)
      HostFailAt(FAULT_RESIZE, 1, FAULT_ANY_TYPE, TRUE);
    EXPECT_FALSE(op->ResizeObject(c.pcnt)) << c.name;
    EXPECT_FALSE(op->ResizeObject(c.pcnt, 1)) << c.name << ", with segments";
    HostClearFaults();
    ASSERT_EQ(op->GetPointCount(), 2) << c.name;
    EXPECT_EQ(WritablePoints(op)[1], Vector(4, 5, 6)) << c.name;
    // The second refused call asked for one segment. A count of 0 shows that it did not change the
    // segments either.
    EXPECT_EQ(op->GetSegmentCount(), 0) << c.name;
    FreeObject(op);
  }
}

TEST(PointStorage, SplineResizeSetsPointsAndSegmentsTogether)
{
  SplineObject* op = SplineObject::Alloc(0, SPLINETYPE_CUBIC);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetInterpolationType(), SPLINETYPE_CUBIC);
  ASSERT_TRUE(op->ResizeObject(6, 2));
  EXPECT_EQ(op->GetPointCount(), 6);
  ASSERT_EQ(op->GetSegmentCount(), 2);
  EXPECT_EQ(op->GetSegmentR()[1].cnt, 0) << "new segments are empty";
  // The point count is valid here, so the negative segment count alone must refuse the call and
  // leave the two segments in place.
  EXPECT_FALSE(op->ResizeObject(6, -2));
  EXPECT_EQ(op->GetSegmentCount(), 2);
  ASSERT_TRUE(op->ResizeObject(6, 0));
  EXPECT_EQ(op->GetSegmentCount(), 0);
  // A negative point count must give no object at all, so there is nothing to free.
  EXPECT_EQ(SplineObject::Alloc(-1, SPLINETYPE_LINEAR), nullptr);
  FreeObject(op);
}
