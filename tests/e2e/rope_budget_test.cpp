// The generator's memory budget as the host program checks it before the scene
// exists: the program refuses (exit 2, naming the parameter) exactly the ropes
// past the budget, and lets through every rope up to it, which the generator then
// evaluates. The generator's own check at the same edges is in the sweep tests
// (hostile_values_test.cpp), so the two copies of the estimate agree.

#include <gtest/gtest.h>
#include <string>
#include "host_run.h"
#include "rope_budget.h"

namespace {

using rope_budget::EdgePoints;
using rope_budget::EdgeStrands;

std::string Segments(int count)
{
  std::string segs;
  for (int s = 0; s < count; ++s)
    segs += std::string(s ? ", " : "") + "[[0, " + std::to_string(10 * s) + ", 0], [100, " + std::to_string(10 * s) +
            ", 0]]";
  return "[" + segs + "]";
}

// Every segment walked unless more selects one.
std::string Scene(long long points, long long strands, int segments, const std::string& more = "")
{
  const bool        one  = more.find("VINTORX_ALL_SEGMENTS") != std::string::npos;
  const std::string walk = one ? "" : ", \"VINTORX_ALL_SEGMENTS\": true";
  return "{\"parameters\": {\"VINTORX_POINTS\": " + std::to_string(points) + ", \"VINTORX_STRANDS\": " +
         std::to_string(strands) + walk + more + "}, \"spline\": {\"segments\": " + Segments(segments) + "}}";
}

struct BudgetCase
{
  const char* name;
  std::string scene;
  int         status;  // 0 a rope, 1 the generator answered NULL, 2 refused by the program
  const char* field;   // named in the refusal
};

std::vector<BudgetCase> Cases()
{
  const std::string closed = ", \"VINTORX_CLOSED\": true";
  const std::string second = ", \"VINTORX_ALL_SEGMENTS\": false, \"VINTORX_SEGMENT\": 1";
  return {
    // Without points no segment gets a share: a rope group without strands.
    {"strands at the budget", Scene(0, EdgeStrands(0, 1, false), 1), 0, ""},
    {"one strand past the budget", Scene(0, EdgeStrands(0, 1, false) + 1, 1), 2, "parameters.VINTORX_STRANDS"},
    {"a closed rope's strands at its budget", Scene(0, EdgeStrands(0, 1, true), 1, closed), 0, ""},
    {"as many strands on an open rope", Scene(0, EdgeStrands(0, 1, true), 1), 2, "parameters.VINTORX_STRANDS"},
    {"strands at the budget of 3 walked segments", Scene(0, EdgeStrands(0, 3, false), 3), 0, ""},
    {"one strand past it", Scene(0, EdgeStrands(0, 3, false) + 1, 3), 2, "parameters.VINTORX_STRANDS"},
    {"one segment of 3 selected", Scene(0, EdgeStrands(0, 1, false), 3, second), 0, ""},
    {"all 3 walked with as many strands", Scene(0, EdgeStrands(0, 1, false), 3), 2, "parameters.VINTORX_STRANDS"},
    // Let through, the generator builds until the host cannot hold a path this long.
    {"points at the budget", Scene(EdgePoints(), 1, 1), 1, ""},
    {"one point past the budget", Scene(EdgePoints() + 1, 1, 1), 2, "parameters.VINTORX_POINTS"},
  };
}

}  // namespace

TEST(RopeBudget, TheProgramRefusesExactlyTheRopesPastTheGeneratorsBudget)
{
  for (const BudgetCase& c : Cases())
  {
    const std::string scene = WriteTempScene(c.scene);
    const HostRun     run   = RunScene(scene);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.find("left alive"), std::string::npos) << c.name << ": " << run.err;
    if (c.status == 2)
    {
      EXPECT_NE(run.err.find(scene + ": " + c.field + ": "), std::string::npos) << c.name << ": " << run.err;
      EXPECT_NE(run.err.find("budget of 6144 MiB"), std::string::npos) << c.name << ": " << run.err;
      EXPECT_TRUE(run.ReadFile("dump.json").empty()) << c.name << ": a dump was written";
    }
    if (c.status == 0)
    {
      const nlohmann::json dump = run.Dump();
      ASSERT_TRUE(dump.is_object()) << c.name;
      EXPECT_EQ(dump["evaluations"][0]["answer"], "new") << c.name;
      EXPECT_TRUE(dump["result"]["children"].empty()) << c.name << ": no segment has a share";
    }
  }
}

TEST(RopeBudget, TheDescriptionsMostStrandsBuildOnTwoHundredAndOneSegments)
{
  const std::string scene = WriteTempScene(Scene(50, 100, 201));
  const HostRun     run   = RunHost({"--scene", scene});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string sweep  = "\n  Vint (sweep";
  size_t            sweeps = 0;
  for (size_t at = run.out.find(sweep); at != std::string::npos; at = run.out.find(sweep, at + 1))
    ++sweeps;
  EXPECT_EQ(sweeps, 100u * 201u);
  EXPECT_EQ(run.err.find("left alive"), std::string::npos) << run.err;
}
