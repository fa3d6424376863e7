// Scene files that are wrong in one field: the host program exits 2 with a message
// that names the file and the field, writes no dump, and leaves nothing alive.

#include <gtest/gtest.h>
#include "host_run.h"

namespace {

// One row of the table. The text is written to a file as it stands, and the field is looked for as
// a plain substring of everything the host wrote to its error output.
struct BadScene
{
  // Serves only to label failure messages, so it is the way to tell which row failed.
  const char* name;
  std::string text;
  const char* field;  // must appear in the message
};

// A bare member without outer braces, so the helpers can join it to others with a comma. It holds
// a well-formed line of two points, which leaves the field under test as the only thing wrong.
const std::string kLine = R"("spline": {"segments": [[[0, 0, 0], [100, 0, 0]]]})";

// The argument is raw JSON, so callers write the quotes of keys and words themselves: "A": 3
// becomes {"parameters": {"A": 3}, "spline": {...}}.
std::string WithParameters(const std::string& params)
{
  return "{\"parameters\": {" + params + "}, " + kLine + "}";
}

// Stands in place of kLine instead of adding to it, so each caller supplies its own segments
// unless their absence is what the row tests.
std::string WithSpline(const std::string& spline)
{
  return "{\"spline\": {" + spline + "}}";
}

// Builds n segments of one point each. For n = 2 the list reads [[0,0,0]],[[0,0,0]]; the table
// asks for 10001 to make the count itself the error.
std::string ManySegments(int n)
{
  std::string segs;
  for (int i = 0; i < n; ++i)
    segs += std::string(i ? "," : "") + "[[0,0,0]]";
  return WithSpline("\"segments\": [" + segs + "]");
}

// Brackets are balanced, so depth 3 gives [[[]]], which is well-formed JSON. The row with depth
// 100000 must therefore fail with the same "(top level)" message as the plain [] row, not with a
// crash or a syntax complaint.
std::string DeepArray(int depth)
{
  return std::string(depth, '[') + std::string(depth, ']');
}

// Expected fields are written as paths: dots step into objects and zero-based brackets into
// arrays. So spline.segments[0][1][0] is the first number of the second point of the first
// segment, the "a" in the non-numeric point row.
const std::vector<BadScene>& Cases()
{
  // A new row should break one thing only, or the message may name another field. Some rows depend
  // on values: 3000000000 exceeds the largest signed 32-bit integer, 2147483647, and
  // VINTORX_POINTS and 10001 address the same parameter, so giving both is a duplicate reported
  // under the second key.
  static const std::vector<BadScene> cases = {
    {"not JSON", "{\"spline\": ", "not valid JSON"},
    {"trailing garbage", "{" + kLine + "} x", "not valid JSON"},
    {"top level is an array", "[]", "(top level)"},
    {"deeply nested arrays", DeepArray(100000), "(top level)"},
    {"unknown top-level key", "{\"splines\": {}}", "splines"},
    {"spline and child", "{" + kLine + ", \"child\": null}", "child"},
    {"neither spline nor child", "{\"parameters\": {}}", "spline"},
    {"parameters not an object", "{\"parameters\": [1], " + kLine + "}", "parameters"},
    {"unknown symbol", WithParameters("\"VINTORX_KNOTS\": 3"), "parameters.VINTORX_KNOTS"},
    {"unknown id", WithParameters("\"99999\": 3"), "parameters.99999"},
    {"integer as string", WithParameters("\"VINTORX_POINTS\": \"50\""), "parameters.VINTORX_POINTS"},
    {"integer as real", WithParameters("\"VINTORX_STRANDS\": 2.5"), "parameters.VINTORX_STRANDS"},
    {"integer beyond 32 bits", WithParameters("\"VINTORX_POINTS\": 3000000000"), "parameters.VINTORX_POINTS"},
    {"integer by id as boolean", WithParameters("\"10001\": true"), "parameters.10001"},
    {"boolean as integer", WithParameters("\"VINTORX_CLOSED\": 1"), "parameters.VINTORX_CLOSED"},
    {"real as word", WithParameters("\"VINTORX_TWIST\": \"lots\""), "parameters.VINTORX_TWIST"},
    {"real as null", WithParameters("\"VINTORX_TWIST\": null"), "parameters.VINTORX_TWIST"},
    {"curve among parameters", WithParameters("\"VINTORX_RADIUS_CURVE\": 1"), "parameters.VINTORX_RADIUS_CURVE"},
    {"one parameter by symbol and id", WithParameters("\"VINTORX_POINTS\": 5, \"10001\": 6"), "parameters.10001"},
    {"key given twice", WithParameters("\"VINTORX_POINTS\": 5, \"VINTORX_POINTS\": 6"), "VINTORX_POINTS"},
    {"huge point count", WithParameters("\"VINTORX_POINTS\": 2000000000"), "parameters.VINTORX_POINTS"},
    {"huge strand count", WithParameters("\"VINTORX_STRANDS\": 2000000"), "parameters.VINTORX_STRANDS"},
    {"curve knot of one number", "{\"radius_curve\": [[0]], " + kLine + "}", "radius_curve[0]"},
    {"curve knot not numeric", "{\"radius_curve\": [[0, 1], [\"x\", 1]], " + kLine + "}", "radius_curve[1][0]"},
    {"curve not an array", "{\"radius_curve\": 1, " + kLine + "}", "radius_curve"},
    {"spline not an object", "{\"spline\": []}", "spline"},
    {"unknown spline key", WithSpline("\"segments\": [], \"colour\": 1"), "spline.colour"},
    {"segments missing", WithSpline("\"name\": \"S\""), "spline.segments"},
    {"segments not an array", WithSpline("\"segments\": {}"), "spline.segments"},
    {"empty segment", WithSpline("\"segments\": [[[0, 0, 0]], []]"), "spline.segments[1]"},
    {"non-numeric point", WithSpline("\"segments\": [[[0, 0, 0], [\"a\", 0, 0]]]"), "spline.segments[0][1][0]"},
    {"point of four numbers", WithSpline("\"segments\": [[[0, 0, 0, 0]]]"), "spline.segments[0][0]"},
    {"point is a number", WithSpline("\"segments\": [[7]]"), "spline.segments[0][0]"},
    {"coordinate too large", WithSpline("\"segments\": [[[1e300, 0, 0]]]"), "spline.segments[0][0][0]"},
    {"too many segments", ManySegments(10001), "spline.segments"},
    {"interpolation type unknown", WithSpline("\"type\": 9, \"segments\": []"), "spline.type"},
    {"closed as string", WithSpline("\"closed\": \"yes\", \"segments\": []"), "spline.closed"},
    {"name as number", WithSpline("\"name\": 5, \"segments\": []"), "spline.name"},
    {"matrix not an object", WithSpline("\"matrix\": [1, 0, 0], \"segments\": []"), "spline.matrix"},
    {"matrix axis of two numbers", WithSpline("\"matrix\": {\"v1\": [1, 0]}, \"segments\": []"), "spline.matrix.v1"},
    {"matrix offset not numeric", WithSpline("\"matrix\": {\"off\": [0, \"up\", 0]}, \"segments\": []"),
     "spline.matrix.off[1]"},
    {"matrix unknown key", WithSpline("\"matrix\": {\"scale\": [1, 1, 1]}, \"segments\": []"), "spline.matrix.scale"},
    {"child without type", "{\"child\": {\"name\": \"N\"}}", "child.type"},
    {"child type as string", "{\"child\": {\"type\": \"null\"}}", "child.type"},
    {"child type unknown to the host", "{\"child\": {\"type\": 4242}}", "child.type"},
  };
  return cases;
}

}  // namespace

// Runs the host once per row. The checks are EXPECT and not ASSERT, so one failing row does not
// hide the results of the rows after it.
TEST(BadScene, EveryBadFieldExitsTwoNamingFileAndField)
{
  for (const BadScene& c : Cases())
  {
    // The scene gets a folder of its own, apart from the one RunScene makes for the output.
    const std::string scene = WriteTempScene(c.text);
    const HostRun     run   = RunScene(scene);
    EXPECT_EQ(run.status, 2) << c.name << ": " << run.err;
    // The colon ties the check to a message that starts its complaint with the full path, not one
    // that merely mentions it.
    EXPECT_NE(run.err.find(scene + ": "), std::string::npos) << c.name << ": the message names no file: " << run.err;
    EXPECT_NE(run.err.find(c.field), std::string::npos) << c.name << ": the message names no " << c.field << ": "
                                                        << run.err;
    // ReadFile answers an empty string for a file that does not exist, so this holds when no dump
    // was made.
    EXPECT_TRUE(run.ReadFile("dump.json").empty()) << c.name << ": a dump was written";
    EXPECT_EQ(run.err.find("left alive"), std::string::npos) << c.name << ": " << run.err;
  }
}

TEST(BadScene, MissingFileExitsTwoNamingIt)
{
  // ScenePath only joins strings and does not look at the disk, so it can name a file that is
  // absent.
  const std::string scene = ScenePath("no_such_scene.json");
  const HostRun     run   = RunScene(scene);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(scene + ": no such scene file"), std::string::npos) << run.err;
}

TEST(BadScene, NonFiniteWordsAreAcceptedForReals)
{
  // "nan" and "inf" are reals a scene may store; the generator decides what they make.
  const std::string scene = WriteTempScene(WithParameters("\"VINTORX_TWIST\": \"nan\", \"10003\": \"inf\""));
  const HostRun     run   = RunScene(scene);
  // Stops here on failure, because the lines below index into a dump that a failed run does not
  // leave.
  ASSERT_EQ(run.status, 0) << run.err;
  // Copied by value, since the dump is a temporary that ends with this statement. The first child
  // of the result is the first strand's sweep.
  const nlohmann::json sweep = run.Dump()["result"]["children"][0];
  // The sweep's first child is the profile, whose host parameter 2012 receives the scene's 10003.
  // JSON has no number for infinity, so the dump carries it as a word.
  EXPECT_EQ(sweep["children"][0]["container"]["2012"]["value"], "inf");
}
