// Where strand points lie. On a straight segment along x, 100 off the origin, each
// strand point sits across the path from its path point, at the rope radius times
// the radius curve's value, and turns by the twist from one point to the next;
// this holds for tangent and for chord placement.

#include <cmath>
#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

namespace {

const double kLength = 300, kRadius = 20, kTwist = 0.3, kPi = 3.14159265358979323846;

struct GeometryCase
{
  const char* scene;
  size_t      points;  // per strand path
  int         share;   // points shared to the segment
};

// tangent: open path; chord: closed, so every point has a next point inside the segment
const GeometryCase kCases[] = {
  {"straight_tangent.json", 11, 10},
  {"straight_chord.json", 10, 10},
};

struct Offset
{
  double along, y, z;  // from the path point (x, 100, 0)
};

Offset OffsetOf(const json& p, double u)
{
  return {Real(p[0]) - u * kLength, Real(p[1]) - 100, Real(p[2])};
}

// The radius curve of the scenes rises linearly from 0.5 at u = 0 to 1 at u = 1.
double CurveAt(double u)
{
  return 0.5 + 0.5 * u;
}

std::vector<json> StrandPaths(const GeometryCase& c)
{
  const HostRun run = RunScene(ScenePath(c.scene));
  EXPECT_EQ(run.status, 0) << c.scene << ": " << run.err;
  return ObjectsNamed(run.Dump()["result"], "Vint-Path");
}

double Wrap(double a)
{
  while (a <= -kPi)
    a += 2 * kPi;
  while (a > kPi)
    a -= 2 * kPi;
  return a;
}

}  // namespace

TEST(RopeGeometry, StrandPointsLieAcrossThePathAtTheCurvedRadius)
{
  for (const GeometryCase& c : kCases)
  {
    const std::vector<json> paths = StrandPaths(c);
    ASSERT_EQ(paths.size(), 3u) << c.scene;
    for (size_t s = 0; s < paths.size(); ++s)
    {
      const json& pts = paths[s]["points"];
      ASSERT_EQ(pts.size(), c.points) << c.scene << " strand " << s;
      for (size_t i = 0; i < pts.size(); ++i)
      {
        const double u = static_cast<double>(i) / c.share;
        const Offset o = OffsetOf(pts[i], u);
        EXPECT_NEAR(o.along, 0.0, Tolerance(kLength)) << c.scene << " strand " << s << " point " << i;
        EXPECT_NEAR(std::hypot(o.y, o.z), kRadius * CurveAt(u), Tolerance(kLength))
            << c.scene << " strand " << s << " point " << i;
      }
    }
  }
}

TEST(RopeGeometry, EachPointTurnsByTheTwistAboutThePath)
{
  for (const GeometryCase& c : kCases)
  {
    const std::vector<json> paths = StrandPaths(c);
    ASSERT_EQ(paths.size(), 3u) << c.scene;
    for (size_t s = 0; s < paths.size(); ++s)
    {
      const json& pts = paths[s]["points"];
      for (size_t i = 1; i < pts.size(); ++i)
      {
        const Offset a = OffsetOf(pts[i - 1], static_cast<double>(i - 1) / c.share);
        const Offset b = OffsetOf(pts[i], static_cast<double>(i) / c.share);
        // signed angle about +x, the direction of the path
        const double turn = std::atan2(a.y * b.z - a.z * b.y, a.y * b.y + a.z * b.z);
        EXPECT_NEAR(Wrap(turn - kTwist), 0.0, 1e-4) << c.scene << " strand " << s << " points " << i - 1 << ", " << i;
      }
    }
  }
}

TEST(RopeGeometry, StrandsSitAtEvenlySpacedCornersOfTheLayout)
{
  for (const GeometryCase& c : kCases)
  {
    const std::vector<json> paths = StrandPaths(c);
    ASSERT_EQ(paths.size(), 3u) << c.scene;
    for (size_t i = 0; i < c.points; ++i)
      for (size_t s = 1; s < paths.size(); ++s)
      {
        const double u = static_cast<double>(i) / c.share;
        const Offset a = OffsetOf(paths[s - 1]["points"][i], u);
        const Offset b = OffsetOf(paths[s]["points"][i], u);
        const double apart = std::atan2(a.y * b.z - a.z * b.y, a.y * b.y + a.z * b.z);
        EXPECT_NEAR(std::fabs(apart), 2 * kPi / 3, 1e-4) << c.scene << " strands " << s - 1 << ", " << s << " point " << i;
      }
  }
}

TEST(RopeGeometry, OnACurvedSplineStrandsCircleThePathPointAtTheRopeRadius)
{
  // The default scene: an S-curve, three strands, rope radius 10, a flat radius curve.
  // The three corners average to the path point, so each strand point lies 10 from
  // the mean of the three.
  const HostRun run = RunHost({"--dump", "{dir}/dump.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<json> paths = ObjectsNamed(run.Dump()["result"], "Vint-Path");
  ASSERT_EQ(paths.size(), 3u);
  for (size_t i = 0; i < paths[0]["points"].size(); ++i)
  {
    double mean[3] = {0, 0, 0};
    for (const json& path : paths)
      for (int k = 0; k < 3; ++k)
        mean[k] += Real(path["points"][i][k]) / 3;
    for (size_t s = 0; s < paths.size(); ++s)
    {
      const json& p = paths[s]["points"][i];
      const double d = std::sqrt(std::pow(Real(p[0]) - mean[0], 2) + std::pow(Real(p[1]) - mean[1], 2) +
                                 std::pow(Real(p[2]) - mean[2], 2));
      EXPECT_NEAR(d, 10.0, Tolerance(400)) << "strand " << s << " point " << i;
    }
  }
}
