// Spline forms of the spline primitives: the n-side's corners, the circle, and
// when the host builds them again.

#include <cmath>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

namespace
{
// Holds the primitive for the length of a test. The destructor frees it, so a failed ASSERT that
// leaves the test early still releases it. op is null when the allocation fails, so it is checked
// before use.
struct PrimitiveScope
{
  BaseObject* op;
  explicit PrimitiveScope(LONG type) : op(BaseObject::Alloc(type)) {}
  ~PrimitiveScope() { BaseObject::Free(op); }
};

// Writes sides, radius and interpolation into the container of the primitive that the scope holds.
// The pointer returned is the scope's own, so the caller must not free it. Null means there was no
// object or no container.
BaseObject* MakeNSide(PrimitiveScope& s, LONG sides, Real radius)
{
  BaseContainer* bc = s.op ? s.op->GetDataInstance() : nullptr;
  if (!bc)
    return nullptr;
  bc->SetLong(PRIM_NSIDE_SIDES, sides);
  bc->SetReal(PRIM_NSIDE_RADIUS, radius);
  bc->SetLong(SPLINEOBJECT_INTERPOLATION, 0);
  return s.op;
}
}

TEST(NSide, WithoutInterpolationItsSplineHasExactlyTheCorners)
{
  struct Case
  {
    LONG sides;
    Real radius;
  };
  // Two sides is the smallest count that still gives a spline. Radius 0 puts every corner on the
  // origin but must not change their number.
  const Case cases[] = {{2, 10}, {3, 10}, {4, 1}, {6, 50}, {7, 10}, {3, 0}};
  for (const Case& c : cases)
  {
    std::string what = std::to_string(c.sides) + " sides, radius " + std::to_string(c.radius);
    PrimitiveScope s(Osplinenside);
    ASSERT_NE(MakeNSide(s, c.sides, c.radius), nullptr) << what;
    SplineObject* real = s.op->GetRealSpline();
    ASSERT_NE(real, nullptr) << what;
    ASSERT_EQ(real->GetPointCount(), c.sides) << what;
    const Vector* pts = WritablePoints(real);
    for (LONG k = 0; k < c.sides; k++)
    {
      // Corner 0 lies on +Y and the next ones turn towards +X. With 4 sides and radius 1 they are
      // (0,1), (1,0), (0,-1) and (-1,0).
      Real a = Real(2 * pi) * Real(k) / Real(c.sides);
      Vector want(c.radius * std::sin(a), c.radius * std::cos(a), 0);
      // The tolerance grows with the radius, and the + 1 keeps it above zero for the case with
      // radius 0.
      EXPECT_LE(Distance(pts[k], want), Real(10) * kFlavourTolerance * (c.radius + 1))
        << what << ", corner " << k << ": " << Text(pts[k]) << " want " << Text(want);
    }
    EXPECT_TRUE(real->IsClosed()) << what;
    EXPECT_EQ(real->GetInterpolationType(), SPLINETYPE_LINEAR) << what;
  }
}

TEST(NSide, FewerThanTwoSidesGiveNoPoints)
{
  for (LONG sides : {1, 0, -3})
  {
    PrimitiveScope s(Osplinenside);
    ASSERT_NE(MakeNSide(s, sides, 10), nullptr);
    SplineObject* real = s.op->GetRealSpline();
    // No spline at all and a spline without points both count as 0, so either answer passes.
    LONG count = real ? real->GetPointCount() : 0;
    EXPECT_EQ(count, 0) << sides << " sides";
  }
}

TEST(NSide, SplineIsBuiltAgainOnlyWhenTheContainerChanged)
{
  PrimitiveScope s(Osplinenside);
  ASSERT_NE(MakeNSide(s, 4, 10), nullptr);
  SplineObject* real = s.op->GetRealSpline();
  ASSERT_NE(real, nullptr);
  // A mark in the spline survives as long as nothing asks for another shape.
  WritablePoints(real)[0] = Vector(-1, -2, -3);
  // The mark has z = -3, while a corner has z = 0, so a rebuilt spline could not hold it by
  // chance.
  ASSERT_EQ(s.op->GetRealSpline(), real);
  EXPECT_EQ(WritablePoints(real)[0], Vector(-1, -2, -3)) << "built again without a change";

  // The container is written directly and no update is sent. The next GetRealSpline has to notice
  // the change by itself.
  s.op->GetDataInstance()->SetReal(PRIM_NSIDE_RADIUS, 20);
  SplineObject* again = s.op->GetRealSpline();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetPointCount(), 4);
  // Corner 0 lies on +Y, so radius 20 must put it at (0, 20, 0).
  EXPECT_LE(Distance(WritablePoints(again)[0], Vector(0, 20, 0)), kFlavourTolerance * 100) << "new radius not taken";

  s.op->GetDataInstance()->SetLong(PRIM_NSIDE_SIDES, 5);
  again = s.op->GetRealSpline();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPointCount(), 5) << "new side count not taken";
}

TEST(NSide, CircleIsAClosedSplineOnItsRadiusInTheXYPlane)
{
  PrimitiveScope s(Osplinecircle);
  ASSERT_NE(s.op, nullptr);
  s.op->GetDataInstance()->SetReal(PRIM_CIRCLE_RADIUS, 25);
  SplineObject* real = s.op->GetRealSpline();
  ASSERT_NE(real, nullptr);
  ASSERT_GE(real->GetPointCount(), 8);
  EXPECT_TRUE(real->IsClosed());
  for (Real t = 0; t < 1; t += Real(0.01))
  {
    Vector p = real->GetSplinePoint(t, 0);
    // The samples fall between the points too. The middle of an edge of a straight-edged octagon
    // would lie about 1.9 inside radius 25, far beyond the 0.05 allowed.
    EXPECT_NEAR(Len(p), 25, 0.05) << "t " << t << ": " << Text(p);
    EXPECT_EQ(p.z, 0) << "t " << t;
  }
}

TEST(NSide, OnlySplinesAndSplinePrimitivesHaveASplineForm)
{
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->GetRealSpline(), spline) << "a spline is its own form";
  FreeObject(spline);
  for (LONG type : {Onull, Osweep})
  {
    PrimitiveScope s(type);
    ASSERT_NE(s.op, nullptr);
    EXPECT_EQ(s.op->GetRealSpline(), nullptr) << "type " << type;
  }
}

TEST(NSide, ItsSplineIsTheHostsAndFreeingItIsRefused)
{
  PrimitiveScope s(Osplinenside);
  ASSERT_NE(MakeNSide(s, 3, 10), nullptr);
  // Both counts are taken before the first GetRealSpline, so building the spline falls inside what
  // is measured.
  LONG live = HostLiveObjectCount();
  size_t bad = HostBadFrees().size();
  BaseObject* real = s.op->GetRealSpline();
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(HostLiveObjectCount(), live) << "the form is not one of the caller's objects";
  BaseObject::Free(real);
  EXPECT_EQ(HostBadFrees().size(), bad + 1) << "freeing the host's spline must be reported";
  // The spline is asked for again instead of using the pointer that was passed to Free.
  SplineObject* still = s.op->GetRealSpline();
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->GetPointCount(), 3) << "the refused free must leave the spline as it was";
}
