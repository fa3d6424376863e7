// Settings that every strand gets: the sweep and cap parameters copied under the
// sweep's own ids with their types, and the profile's and path's host parameters.

#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

namespace {

struct Setting
{
  int         id;     // host parameter of the object
  const char* type;   // as the dump names it
  double      value;  // booleans as 0 / 1
};

void ExpectSettings(const json& op, const std::vector<Setting>& settings, const std::string& what)
{
  const json& bc = op["container"];
  for (const Setting& s : settings)
  {
    const std::string key = std::to_string(s.id);
    ASSERT_TRUE(bc.contains(key)) << what << " lacks host parameter " << s.id;
    EXPECT_EQ(bc[key]["type"], s.type) << what << " parameter " << s.id;
    const json& v = bc[key]["value"];
    const double got = v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : Real(v);
    EXPECT_NEAR(got, s.value, Tolerance(1)) << what << " parameter " << s.id;
  }
}

// The scene's values where it sets them, the object's defaults elsewhere. Below 2000
// the sweep's ids differ from the object's: the object's 1002 lands under 1013 and its
// 1003 under 1002, so a mix-up shows as 0.25 and 0.75 swapped.
const std::vector<Setting> kSweep = {
  {1000, "integer", 9},  {1003, "real", 1.0},     {1004, "real", 0.0},     {1002, "real", 0.75},
  {1013, "real", 0.25},  {1005, "boolean", 1},    {1008, "boolean", 0},    {1009, "boolean", 1},
  {1011, "boolean", 0},  {2000, "integer", 3},    {2003, "integer", 1},    {2005, "real", 2.5},
  {2001, "integer", 1},  {2004, "integer", 1},    {2006, "real", 5.0},     {2002, "integer", 1},
  {2012, "real", 1.0471975511965976},             {2007, "boolean", 1},    {2008, "boolean", 0},
  {2009, "boolean", 1},  {2013, "integer", 1},    {2010, "boolean", 1},    {2011, "real", 7.5},
};

const std::vector<Setting> kProfile = {
  {2012, "real", 3.5}, {1001, "integer", 4}, {1004, "real", 0.125},
};

// closed goes to the path as an integer, not a boolean
const std::vector<Setting> kPath = {
  {1000, "integer", 0}, {1001, "integer", 2}, {1003, "integer", 7}, {1002, "integer", 1}, {1004, "real", 0.375},
};

}  // namespace

TEST(CopiedSettings, EveryStrandCarriesTheSweepProfileAndPathSettings)
{
  const HostRun run = RunScene(ScenePath("copied_settings.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json dump = run.Dump();
  const json& sweeps = dump["result"]["children"];
  ASSERT_EQ(sweeps.size(), 2u);
  for (size_t s = 0; s < sweeps.size(); ++s)
  {
    const std::string which = "strand " + std::to_string(s);
    ExpectSettings(sweeps[s], kSweep, which + " sweep");
    ExpectSettings(sweeps[s]["children"][0], kProfile, which + " profile");
    ExpectSettings(sweeps[s]["children"][1], kPath, which + " path");
    // closed: the segment share (4) and no extra point
    EXPECT_EQ(sweeps[s]["children"][1]["points"].size(), 4u) << which;
  }
}
