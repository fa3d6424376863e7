// Path points shared out over the walked segments by length: segments of lengths
// 100 and 300 with 50 points get 13 and 38, an open path one point more, and each
// segment's points are spread evenly along its own length.

#include <cmath>
#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

namespace {

struct ShareCase
{
  const char*         scene;
  std::vector<size_t> path_points;  // per strand sweep, in order
  std::vector<double> lengths;      // walked segment of each strand sweep
  std::vector<int>    shares;
};

const ShareCase kCases[] = {
  {"two_segments.json", {14, 14, 14, 39, 39, 39}, {100, 100, 100, 300, 300, 300}, {13, 13, 13, 38, 38, 38}},
  {"two_segments_closed.json", {13, 13, 13, 38, 38, 38}, {100, 100, 100, 300, 300, 300}, {13, 13, 13, 38, 38, 38}},
  // segment 1 alone: the whole 50 points, one strand
  {"two_segments_second.json", {51}, {300}, {50}},
};

double Distance(const json& a, const json& b)
{
  const double dx = Real(a[0]) - Real(b[0]), dy = Real(a[1]) - Real(b[1]), dz = Real(a[2]) - Real(b[2]);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

TEST(PointShares, SegmentsGetPointsInProportionToTheirLength)
{
  for (const ShareCase& c : kCases)
  {
    const HostRun run = RunScene(ScenePath(c.scene));
    ASSERT_EQ(run.status, 0) << c.scene << ": " << run.err;
    const std::vector<json> paths = ObjectsNamed(run.Dump()["result"], "Vint-Path");
    ASSERT_EQ(paths.size(), c.path_points.size()) << c.scene;
    for (size_t s = 0; s < paths.size(); ++s)
      EXPECT_EQ(paths[s]["points"].size(), c.path_points[s]) << c.scene << " strand path " << s;
  }
}

TEST(PointShares, PointsAreSpreadEvenlyByArcLength)
{
  // No twist: a strand's offset from the straight segment is the same at every point,
  // so neighbouring points lie one segment length / share apart.
  for (const ShareCase& c : kCases)
  {
    const HostRun run = RunScene(ScenePath(c.scene));
    ASSERT_EQ(run.status, 0) << c.scene << ": " << run.err;
    const std::vector<json> paths = ObjectsNamed(run.Dump()["result"], "Vint-Path");
    ASSERT_EQ(paths.size(), c.lengths.size()) << c.scene;
    for (size_t s = 0; s < paths.size(); ++s)
    {
      const json&  pts  = paths[s]["points"];
      const double step = c.lengths[s] / c.shares[s];
      for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_NEAR(Distance(pts[i - 1], pts[i]), step, Tolerance(c.lengths[s]))
            << c.scene << " strand path " << s << " points " << i - 1 << ", " << i;
    }
  }
}
