// The generated hierarchy as the dump shows it: the rope group named after the
// child spline, one strand sweep per segment and strand in that order, each with its
// profile and path, and the group placed by the child's local matrix.

#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

namespace {

void ExpectMatrix(const json& m, const double expected[4][3], const char* what)
{
  const char* parts[] = {"off", "v1", "v2", "v3"};
  for (int p = 0; p < 4; ++p)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(Real(m[parts[p]][c]), expected[p][c], Tolerance(100)) << what << " " << parts[p] << "[" << c << "]";
}

}  // namespace

TEST(RopeHierarchy, GroupHoldsOneSweepPerSegmentAndStrandInOrder)
{
  const HostRun run = RunScene(ScenePath("placed_rope.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json dump   = run.Dump();
  const json& group = dump["result"];
  ASSERT_TRUE(group.is_object()) << run.out;

  EXPECT_EQ(group["name"], "Track-Group");
  EXPECT_EQ(group["type"], 5140);
  EXPECT_TRUE(group["points"].empty());

  // two segments x two strands; the layout spline and the chord locator are gone
  const json& sweeps = group["children"];
  ASSERT_EQ(sweeps.size(), 4u);
  for (size_t s = 0; s < sweeps.size(); ++s)
  {
    const json& sweep = sweeps[s];
    EXPECT_EQ(sweep["name"], "Vint") << "sweep " << s;
    EXPECT_EQ(sweep["type"], 5118) << "sweep " << s;
    EXPECT_NE(std::find(sweep["tags"].begin(), sweep["tags"].end(), 5612), sweep["tags"].end())
        << "sweep " << s << " carries no phong tag";
    ASSERT_EQ(sweep["children"].size(), 2u) << "sweep " << s;
    EXPECT_EQ(sweep["children"][0]["name"], "Vint-Radius") << "sweep " << s;
    EXPECT_EQ(sweep["children"][0]["type"], 5181) << "sweep " << s;
    EXPECT_TRUE(sweep["children"][0]["points"].empty()) << "sweep " << s;
    EXPECT_EQ(sweep["children"][1]["name"], "Vint-Path") << "sweep " << s;
    EXPECT_EQ(sweep["children"][1]["type"], 5101) << "sweep " << s;
    EXPECT_TRUE(sweep["children"][1]["children"].empty()) << "sweep " << s;
  }

  // segment 0 (length 80) comes before segment 1 (length 80): equal shares of 4
  for (size_t s = 0; s < sweeps.size(); ++s)
    EXPECT_EQ(sweeps[s]["children"][1]["points"].size(), 5u) << "sweep " << s;
}

TEST(RopeHierarchy, GroupTakesTheChildsLocalMatrix)
{
  const HostRun run = RunScene(ScenePath("placed_rope.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const double ml[4][3] = {{10, 20, 30}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  ExpectMatrix(run.Dump()["result"]["mg"], ml, "group mg");
}

TEST(RopeHierarchy, StrandPathPointsLieInTheChildsOwnSpace)
{
  // The first path point of segment 0 sits one rope radius (10) from the child's
  // own first point (0, 0, 0), whatever the child's matrix.
  const HostRun run = RunScene(ScenePath("placed_rope.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json p = run.Dump()["result"]["children"][0]["children"][1]["points"][0];
  const double d = std::sqrt(Real(p[0]) * Real(p[0]) + Real(p[1]) * Real(p[1]) + Real(p[2]) * Real(p[2]));
  EXPECT_NEAR(d, 10.0, Tolerance(10));
}
