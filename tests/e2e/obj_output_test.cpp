// The OBJ file: one polyline per strand path, its points in global space (the
// rope group placed by the child's matrix), a closed path returning to its start.

#include <array>
#include <cmath>
#include <sstream>
#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

namespace {

// Vertices are numbered through the whole file, so every entry of lines indexes the one vertices
// vector. The tests pair objects[s] with lines[s] by position.
struct ObjFile
{
  std::vector<std::string>              objects;
  std::vector<std::array<double, 3>>    vertices;
  std::vector<std::vector<long>>        lines;  // 1-based vertex indices
};

// Sorts each line by its first word. A blank line leaves tag empty and, like any tag other than o,
// v or l, adds nothing.
ObjFile ReadObj(const std::string& text)
{
  ObjFile obj;
  std::istringstream in(text);
  std::string        line;
  while (std::getline(in, line))
  {
    std::istringstream words(line);
    std::string        tag;
    words >> tag;
    if (tag == "o")
    {
      std::string name;
      words >> name;
      obj.objects.push_back(name);
    }
    else if (tag == "v")
    {
      std::array<double, 3> v{};
      words >> v[0] >> v[1] >> v[2];
      obj.vertices.push_back(v);
    }
    else if (tag == "l")
    {
      obj.lines.emplace_back();
      for (long i; words >> i;)
        obj.lines.back().push_back(i);
    }
  }
  return obj;
}

// The group's matrix applied to a local point (sweeps and paths carry no matrix of their own).
std::array<double, 3> Global(const json& mg, const json& p)
{
  // With off (10, 20, 30), v1 (0, 1, 0), v2 (-1, 0, 0) and v3 (0, 0, 1), the point (1, 2, 3) lands
  // on (8, 21, 33).
  std::array<double, 3> g{};
  for (int k = 0; k < 3; ++k)
    g[k] = Real(mg["off"][k]) + Real(p[0]) * Real(mg["v1"][k]) + Real(p[1]) * Real(mg["v2"][k]) +
           Real(p[2]) * Real(mg["v3"][k]);
  return g;
}

}  // namespace

// The expected positions come from the dump of the same run, so the two outputs are held against
// each other.
TEST(ObjOutput, EachStrandPathIsAPolylineInGlobalSpace)
{
  const HostRun run = RunScene(ScenePath("placed_rope.json"), {"--obj", "{dir}/rope.obj"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json    dump  = run.Dump();
  const ObjFile obj   = ReadObj(run.ReadFile("rope.obj"));
  const std::vector<json> paths = ObjectsNamed(dump["result"], "Vint-Path");
  ASSERT_EQ(obj.objects.size(), paths.size());
  ASSERT_EQ(obj.lines.size(), paths.size());

  // Points used by the polylines before this one. With five points per path, polyline 1 must hold
  // the indices 6 to 10.
  size_t next = 0;
  for (size_t s = 0; s < paths.size(); ++s)
  {
    EXPECT_EQ(obj.objects[s], "Vint-Path");
    const json& pts = paths[s]["points"];
    ASSERT_EQ(obj.lines[s].size(), pts.size()) << "polyline " << s;
    for (size_t i = 0; i < pts.size(); ++i)
    {
      const long index = obj.lines[s][i];
      EXPECT_EQ(index, static_cast<long>(next + i + 1)) << "polyline " << s << " point " << i;
      // An index past the last vertex has to end the test here, because the loop below subscripts
      // vertices with it.
      ASSERT_LE(static_cast<size_t>(index), obj.vertices.size());
      const std::array<double, 3> want = Global(dump["result"]["mg"], pts[i]);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(obj.vertices[index - 1][k], want[k], Tolerance(100)) << "polyline " << s << " point " << i;
    }
    next += pts.size();
  }
  // No vertex may be left over that no polyline uses.
  EXPECT_EQ(obj.vertices.size(), next);
}

TEST(ObjOutput, ClosedStrandPathsReturnToTheirFirstPoint)
{
  const HostRun run = RunScene(ScenePath("two_segments_closed.json"), {"--obj", "{dir}/rope.obj"});
  ASSERT_EQ(run.status, 0) << run.err;
  const ObjFile obj = ReadObj(run.ReadFile("rope.obj"));
  // Two segments with three strands each, the strands of segment 0 first.
  ASSERT_EQ(obj.lines.size(), 6u);
  for (size_t s = 0; s < obj.lines.size(); ++s)
  {
    const std::vector<long>& l = obj.lines[s];
    ASSERT_GE(l.size(), 3u) << "polyline " << s;
    EXPECT_EQ(l.front(), l.back()) << "polyline " << s;
    // A closed path repeats the index of its first point at the end, so 13 and 38 points give 14
    // and 39 indices.
    EXPECT_EQ(l.size(), (s < 3 ? 13u : 38u) + 1) << "polyline " << s;
  }
}
