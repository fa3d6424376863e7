// The spline curve custom data: knots kept sorted by x, joined by straight lines,
// read clamped to the first and last knot.

#include <cmath>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"

namespace
{
// Owns one curve per test and frees it even when an ASSERT returns early.
struct CurveScope
{
  SplineData* curve = SplineData::Alloc();
  ~CurveScope() { SplineData::Free(curve); }
};
}

TEST(CurveData, LinearSplineIsTheDiagonalOrNoKnotsAtAll)
{
  CurveScope s;
  ASSERT_NE(s.curve, nullptr);
  // A stray knot that MakeLinearSpline has to throw away: the three knots expected are 0, 0.5 and
  // 1 on the diagonal.
  s.curve->InsertKnot(0.3f, 9);
  ASSERT_TRUE(s.curve->MakeLinearSpline(3));
  ASSERT_EQ(s.curve->GetKnotCount(), 3);
  for (LONG i = 0; i < 3; i++)
  {
    Real want = Real(i) / 2;
    EXPECT_EQ(s.curve->GetKnot(i)->vPos.x, want) << "knot " << i;
    EXPECT_EQ(s.curve->GetKnot(i)->vPos.y, want) << "knot " << i;
  }
  // A negative count empties the curve. GetPoint then still gives back x, with y 0.
  s.curve->MakeLinearSpline(-1);
  EXPECT_EQ(s.curve->GetKnotCount(), 0);
  EXPECT_EQ(s.curve->GetPoint(0.4f), Vector(0.4f, 0, 0)) << "without knots";
}

TEST(CurveData, KnotsStaySortedByX)
{
  CurveScope s;
  s.curve->MakeLinearSpline(-1);
  // InsertKnot returns the index the knot lands on. The knot at 1 starts at index 0 and is pushed
  // to 1 and then 2 by the smaller ones.
  EXPECT_EQ(s.curve->InsertKnot(1, 5), 0);
  EXPECT_EQ(s.curve->InsertKnot(0, 1), 0);
  EXPECT_EQ(s.curve->InsertKnot(0.5f, 2, 7), 1);
  EXPECT_EQ(s.curve->InsertKnot(NAN, 2), -1) << "a knot without a place";
  ASSERT_EQ(s.curve->GetKnotCount(), 3);
  EXPECT_EQ(s.curve->GetKnot(1)->lFlagsSettings, 7);
  EXPECT_EQ(s.curve->GetKnot(3), nullptr);
  EXPECT_EQ(s.curve->GetKnot(-1), nullptr);
  EXPECT_TRUE(s.curve->DeleteKnot(1));
  EXPECT_FALSE(s.curve->DeleteKnot(2));
  EXPECT_EQ(s.curve->GetKnot(1)->vPos.y, 5);
}

TEST(CurveData, PointsAreLinearBetweenKnotsAndClampedOutside)
{
  CurveScope s;
  s.curve->MakeLinearSpline(-1);
  s.curve->InsertKnot(0, 0.5f);
  s.curve->InsertKnot(1, 1);
  s.curve->InsertKnot(0.5f, 2);
  struct Case
  {
    Real x;
    Real y;
  };
  // At 0.25, halfway between y 0.5 and 2, the result is 1.25. NaN reads as the first knot.
  const Case cases[] = {{0, 0.5f}, {0.25f, 1.25f}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1},
                        {-3, 0.5f}, {4, 1},        {NAN, 0.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(s.curve->GetPoint(c.x).y, c.y, 1e-6) << "x " << c.x;
}

TEST(CurveData, CloneIsIndependent)
{
  CurveScope s;
  s.curve->MakeLinearSpline(2);
  SplineData* copy = static_cast<SplineData*>(s.curve->Clone());
  ASSERT_NE(copy, nullptr);
  s.curve->InsertKnot(0.5f, 4);
  EXPECT_EQ(copy->GetKnotCount(), 2);
  EXPECT_EQ(copy->GetPoint(0.5f).y, 0.5f);
  SplineData::Free(copy);
  EXPECT_EQ(copy, nullptr);
  // Freeing a null pointer has to be harmless.
  SplineData* none = nullptr;
  SplineData::Free(none);
}
