// Scenes the generator can't build a rope from: it answers NULL, the host program
// exits 1 with a line saying so, the dump's result is null, and nothing is left alive.

#include <gtest/gtest.h>
#include "host_run.h"

namespace {

struct NullCase
{
  const char* scene;
  const char* why;
};

const NullCase kCases[] = {
  {"childless.json", "the generator has no child"},
  {"non_spline_child.json", "the child is a null object, not a spline"},
  {"one_point.json", "the spline has a single point"},
  {"no_points.json", "the spline has no points"},
  {"no_radius_curve.json", "the radius curve was removed"},
};

}  // namespace

TEST(NullAnswer, GeneratorAnswersNullAndTheHostExitsOne)
{
  for (const NullCase& c : kCases)
  {
    const HostRun run = RunScene(ScenePath(c.scene), {"--obj", "{dir}/rope.obj"});
    EXPECT_EQ(run.status, 1) << c.scene << " (" << c.why << "): " << run.err;
    EXPECT_NE(run.err.find("the generator answered NULL"), std::string::npos) << c.scene << ": " << run.err;
    EXPECT_EQ(run.err.find("left alive"), std::string::npos) << c.scene << ": " << run.err;
    const nlohmann::json dump = run.Dump();
    ASSERT_TRUE(dump.is_object()) << c.scene;
    EXPECT_TRUE(dump["result"].is_null()) << c.scene;
    EXPECT_EQ(dump["evaluations"][0]["answer"], "null") << c.scene;
    EXPECT_EQ(run.ReadFile("rope.obj").find("\nv "), std::string::npos) << c.scene << ": the OBJ has points";
  }
}
