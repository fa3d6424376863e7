// Running the host program with no scene: the plug-in's banner, the embedded S-curve
// built with the object's defaults, the printed tree and an OBJ of the rope.

#include <sstream>
#include <gtest/gtest.h>
#include "host_run.h"

namespace {

// A final newline adds no empty entry: "a\nb\n" gives two lines. Empty lines in between are kept.
std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream       in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace

TEST(DefaultScene, PrintsTheBannerThenTheTreeOfTheRope)
{
  const HostRun run = RunHost({});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  const std::vector<std::string> banner = {"==============================", "Vintor X 1.1", "by Tamblewicks - loaded",
                                           "=============================="};
  ASSERT_GE(lines.size(), banner.size());
  // The size check above must stay fatal, or this loop could read past the end.
  for (size_t i = 0; i < banner.size(); ++i)
    EXPECT_EQ(lines[i], banner[i]) << "line " << i;

  // default parameters: 3 strands, 50 points on one open segment
  std::vector<std::string> tree = {"Spline-Group (null 5140)"};
  // An open segment gets one point more than its share, hence 51 points for the default 50.
  for (int s = 0; s < 3; ++s)
  {
    tree.push_back("  Vint (sweep 5118)");
    tree.push_back("    Vint-Radius (circle 5181)");
    tree.push_back("    Vint-Path (spline 5101, 51 points)");
  }
  ASSERT_GE(lines.size(), tree.size());
  // Only the last 1 + 3 x 3 = 10 lines are compared, so output between the banner and the tree
  // does not matter. The size check keeps the start iterator in range.
  const std::vector<std::string> tail(lines.end() - static_cast<long>(tree.size()), lines.end());
  EXPECT_EQ(tail, tree) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(DefaultScene, LeavesAnObjOfThreeStrands)
{
  const HostRun run = RunHost({"--obj", "{dir}/rope.obj"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string obj = run.ReadFile("rope.obj");
  size_t objects = 0, vertices = 0;
  for (const std::string& line : Lines(obj))
  {
    // rfind with position 0 matches only at the start of the line, and the comparison adds 0 or 1.
    // The space in "v " keeps out other records such as "vn".
    objects += line.rfind("o Vint-Path", 0) == 0;
    vertices += line.rfind("v ", 0) == 0;
  }
  EXPECT_EQ(objects, 3u);
  EXPECT_EQ(vertices, 3u * 51);
}

TEST(DefaultScene, DumpCarriesFlavourConsoleAndTheObjectsDefaults)
{
  const HostRun run = RunHost({"--dump", "{dir}/dump.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json dump = run.Dump();
  EXPECT_EQ(dump["flavour"], VINTORX_FLAVOUR);
  // Guards the index below; the banner alone accounts for four console lines.
  ASSERT_GE(dump["console"].size(), 4u);
  EXPECT_EQ(dump["console"][1], "Vintor X 1.1");
  // rope radius 10 on the layout, strand radius 10 on every profile
  const std::vector<nlohmann::json> profiles = ObjectsNamed(dump["result"], "Vint-Radius");
  // Without this count, an empty list would let the loop pass unchecked.
  ASSERT_EQ(profiles.size(), 3u);
  // Compared exactly, since 10 has no rounding error even in single precision.
  for (const nlohmann::json& p : profiles)
    EXPECT_EQ(Real(p["container"]["2012"]["value"]), 10.0);
}
