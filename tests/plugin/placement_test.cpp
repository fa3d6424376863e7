// Strand point placement, checked against geometry worked out here: each strand
// point lies at rope radius x curve value from its path point, across the path
// direction (tangent or chord), turned about it by i x twist from the strand's
// layout corner.
#include "rope_fixture.h"

using namespace rope_test;

namespace {

struct Placement
{
  const char* name;
  LONG        orientation;
  LONG        strands;
  Real        twist;
  Real        ropeRadius;
  Bool        closed;
};

const LReal kTwoPi = 2 * 3.14159265358979323846;

// Where strand corner `corner` of `corners` lands for a path point p whose path
// direction is the unit vector z, with bank b and curve value y. A layout turned by
// heading and pitch has its x axis level, across z; its y axis completes the frame.
Vector ExpectedPoint(const Vector& p, const Vector& z, LONG corner, LONG corners, Real radius, Real y, Real b)
{
  LReal  level = std::sqrt(static_cast<LReal>(z.x) * z.x + static_cast<LReal>(z.z) * z.z);
  Vector x0(static_cast<Real>(z.z / level), 0, static_cast<Real>(-z.x / level));
  Vector y0 = z % x0;
  LReal  a  = kTwoPi * corner / corners - static_cast<LReal>(b);
  return p + x0 * static_cast<Real>(radius * y * std::sin(a)) + y0 * static_cast<Real>(radius * y * std::cos(a));
}

Vector Unit(const Vector& v) { return v * (static_cast<Real>(1) / Length(v)); }

class StrandPlacement : public RopeTest
{
protected:
  void MakePlacement(const std::vector<Polyline>& segments, const Placement& c, LONG points, Real pathEnd = 1)
  {
    ASSERT_NE(MakeGenerator(segments), nullptr);
    Params().SetLong(VINTORX_POINTS, points);
    Params().SetReal(VINTORX_PATH_END, pathEnd);
    Params().SetLong(VINTORX_STRANDS, c.strands);
    Params().SetReal(VINTORX_ROPE_RADIUS, c.ropeRadius);
    Params().SetReal(VINTORX_TWIST, c.twist);
    Params().SetBool(VINTORX_CLOSED, c.closed);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    Params().SetLong(VINTORX_ORIENTATION, c.orientation);
  }

  // Compares every strand of every segment with the worked-out points. The path
  // direction at point i is the span direction (tangent) or the chord to point i + 1;
  // an open path's last chord point has no chord and is checked for its distance only.
  void ExpectPlacement(BaseObject* group, const std::vector<Polyline>& segments, const Placement& c,
                       LONG pointsPerSegment, Real (*curve)(Real), Real pathEnd = 1)
  {
    ASSERT_NE(group, nullptr) << c.name;
    std::vector<Strand> strands = StrandsOf(group);
    ASSERT_EQ(strands.size(), segments.size() * c.strands) << c.name;
    const LONG corners = c.strands == 1 ? 2 : c.strands;
    const LONG count   = c.closed ? pointsPerSegment : pointsPerSegment + 1;
    const Real step    = pathEnd / static_cast<Real>(pointsPerSegment);
    for (size_t n = 0; n < strands.size(); ++n)
    {
      const Polyline&     line   = segments[n / c.strands];
      const LONG          j      = static_cast<LONG>(n % c.strands);
      std::vector<Vector> pts    = PointsOf(strands[n].path);
      ASSERT_EQ(pts.size(), static_cast<size_t>(count)) << c.name << ", strand " << n;
      for (LONG i = 0; i < count; ++i)
      {
        std::string where = std::string(c.name) + ", strand " + std::to_string(n) + ", point " + std::to_string(i);
        Real   u = static_cast<Real>(i) * step;
        Vector p = PolylineAt(line, u);
        Real   y = curve(u);
        Vector z;
        if (c.orientation == VINTORX_ORIENTATION_TANGENT)
          z = Unit(PolylineAt(line, u + step / 4) - PolylineAt(line, u - step / 4));
        else
          z = PolylineAt(line, static_cast<Real>(i + 1) * step) - p;
        if (Length(z) == 0)
        {
          EXPECT_NEAR(Length(pts[i] - p), c.ropeRadius * y, Tolerance(200)) << where;
          continue;
        }
        z = Unit(z);
        Vector want = ExpectedPoint(p, z, j, corners, c.ropeRadius, y, static_cast<Real>(i) * c.twist);
        EXPECT_LT(Length(pts[i] - want), Tolerance(200)) << where << ": " << Show(pts[i]) << " wanted " << Show(want);
        EXPECT_NEAR(Length(pts[i] - p), c.ropeRadius * y, Tolerance(200)) << where;
        EXPECT_NEAR((pts[i] - p) * z, 0, Tolerance(200)) << where << ": not across the path";
      }
    }
  }
};

Real FlatCurve(Real) { return 1; }
Real RisingCurve(Real u) { return static_cast<Real>(0.5) + static_cast<Real>(0.5) * u; }

const Placement kStraight[] = {
  { "tangent, 3 strands", VINTORX_ORIENTATION_TANGENT, 3, 0.3f, 10, FALSE },
  { "tangent, 1 strand", VINTORX_ORIENTATION_TANGENT, 1, 0.5f, 4, FALSE },
  { "tangent, no twist", VINTORX_ORIENTATION_TANGENT, 4, 0, 10, TRUE },
  { "chord, 3 strands", VINTORX_ORIENTATION_CHORD, 3, 0.3f, 10, FALSE },
  { "chord, 2 strands, closed", VINTORX_ORIENTATION_CHORD, 2, -0.7f, 6, TRUE },
  { "chord, 1 strand, closed", VINTORX_ORIENTATION_CHORD, 1, 0.5f, 8, TRUE },
  // a rope radius with a fraction: an integer reading of it would move every point
  { "tangent, 5 strands, radius 2.5", VINTORX_ORIENTATION_TANGENT, 5, 0.2f, 2.5f, FALSE },
  { "chord, 2 strands, radius 7.75", VINTORX_ORIENTATION_CHORD, 2, 0.4f, 7.75f, FALSE },
};

TEST_F(StrandPlacement, StraightPathTurnsEachCornerByTheTwist)
{
  // a straight path off the origin, with uneven spans
  const std::vector<Polyline> line = { { Vector(0, 100, 0), Vector(10, 100, 0), Vector(100, 100, 0) } };
  for (const Placement& c : kStraight)
  {
    MakePlacement(line, c, 10);
    ExpectPlacement(Evaluate(), line, c, 10, FlatCurve);
    BaseObject::Free(generator_);
  }
}

TEST_F(StrandPlacement, CornerIndexStartsAgainInEverySegment)
{
  const std::vector<Polyline> lines = {
    { Vector(0, 100, 0), Vector(100, 100, 0) },
    { Vector(0, 200, 50), Vector(0, 200, 150) },
  };
  for (const Placement& c : kStraight)
  {
    MakePlacement(lines, c, 6);
    // each segment gets 3 of the 6 points
    ExpectPlacement(Evaluate(), lines, c, 3, FlatCurve);
    BaseObject::Free(generator_);
  }
}

TEST_F(StrandPlacement, RadiusCurveIsSampledAtTheUniformPosition)
{
  // the second span is nine times the first: natural and uniform positions differ
  const std::vector<Polyline> line = { { Vector(0, 100, 0), Vector(10, 100, 0), Vector(100, 100, 0) } };
  for (const Placement& c : kStraight)
  {
    MakePlacement(line, c, 8);
    SetRadiusCurve({ { 0.0, 0.5 }, { 1.0, 1.0 } });
    ExpectPlacement(Evaluate(), line, c, 8, RisingCurve);
    BaseObject::Free(generator_);
  }
}

TEST_F(StrandPlacement, BentPathFollowsTangentAndChordFrames)
{
  struct Bent
  {
    const char*           name;
    std::vector<Polyline> path;
    LONG                  points;
    Real                  pathEnd;
  };
  // Every tangent sample stays off the corner. With spans of 50 and 100 the uniform
  // positions from 1/3 (the corner) to 1/2 lie in the second span, the same values
  // taken as natural positions in the first; the chord's next point lies one step on,
  // a step that the path end shortens.
  const Polyline equal  = { Vector(0, 100, 0), Vector(60, 180, 0), Vector(60, 240, 80) };
  const Polyline uneven = { Vector(0, 100, 0), Vector(30, 140, 0), Vector(30, 200, 80) };
  const Bent bents[] = {
    { "two spans of 100", { equal }, 7, 1 },
    { "spans of 50 and 100", { uneven }, 7, 1 },
    { "spans of 50 and 100, path end 0.6", { uneven }, 6, 0.6f },
  };
  for (const Bent& b : bents)
    for (const Placement& c : kStraight)
    {
      SCOPED_TRACE(b.name);
      MakePlacement(b.path, c, b.points, b.pathEnd);
      ExpectPlacement(Evaluate(), b.path, c, b.points, FlatCurve, b.pathEnd);
      BaseObject::Free(generator_);
    }
}

TEST_F(StrandPlacement, PointsAreTakenFromTheLayoutsRealSpline)
{
  // the host answers a stand-in whose points are moved by the spare shift, in the
  // layout's own space: every strand point moves with it along the path direction
  const std::vector<Polyline> line = { { Vector(0, 100, 0), Vector(100, 100, 0) } };
  const Placement& c = kStraight[0];
  MakePlacement(line, c, 5);
  HostClearFaults();
  HostFailAt(FAULT_REALSPLINE_OTHER, 1, Osplinenside, TRUE);
  BaseObject* group = Evaluate();
  HostClearFaults();
  ASSERT_NE(group, nullptr);
  std::vector<Strand> strands = StrandsOf(group);
  ASSERT_EQ(strands.size(), 3u);
  const Vector shift = HostSpareShift();
  ASSERT_TRUE(shift.x == 0 && shift.y == 0) << "the layout's shift must lie along its z axis";
  for (size_t j = 0; j < strands.size(); ++j)
  {
    std::vector<Vector> pts = PointsOf(strands[j].path);
    ASSERT_EQ(pts.size(), 6u);
    for (LONG i = 0; i < 6; ++i)
    {
      Vector p    = PolylineAt(line[0], static_cast<Real>(i) / 5);
      Vector want = ExpectedPoint(p, Vector(1, 0, 0), static_cast<LONG>(j), 3, c.ropeRadius, 1, static_cast<Real>(i) * c.twist) +
                    Vector(shift.z, 0, 0);
      EXPECT_LT(Length(pts[i] - want), Tolerance(2000)) << "strand " << j << ", point " << i << ": " << Show(pts[i]);
    }
  }
}

TEST_F(StrandPlacement, ChordThroughTheOriginStaysAtTheRopeRadius)
{
  // the path runs through the origin: every chord is parallel to the point's position
  const std::vector<Polyline> line = { { Vector(-50, 0, 0), Vector(50, 0, 0) } };
  Placement c = { "chord through the origin", VINTORX_ORIENTATION_CHORD, 3, 0.4f, 10, TRUE };
  MakePlacement(line, c, 4);
  BaseObject* group = Evaluate();
  ASSERT_NE(group, nullptr);
  for (const Strand& s : StrandsOf(group))
  {
    std::vector<Vector> pts = PointsOf(s.path);
    ASSERT_EQ(pts.size(), 4u);
    for (LONG i = 0; i < 4; ++i)
    {
      Vector p = PolylineAt(line[0], static_cast<Real>(i) / 4);
      EXPECT_TRUE(std::isfinite(pts[i].x) && std::isfinite(pts[i].y) && std::isfinite(pts[i].z)) << Show(pts[i]);
      EXPECT_NEAR(Length(pts[i] - p), 10, Tolerance(100)) << "point " << i << ": " << Show(pts[i]);
    }
  }
}

}  // namespace
