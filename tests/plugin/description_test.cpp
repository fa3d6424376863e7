// The object's description resource as the host parsed it at registration: every
// parameter id with its value type and a label, and the named values of the cycles.

#include <set>
#include <string>
#include <gtest/gtest.h>
#include "c4d_host.h"
#include "plugin_host.h"

namespace
{
// Both the description and the plug-in record are looked up by this one number, written out here
// so that a changed registration id makes the tests fail.
const LONG ID_VINTORX = 1021523;

// One expected parameter. The ids are plain numbers instead of the resource's own symbols, so
// renumbering a parameter shows up as a failure, not as a silent change on both sides.
struct Declared
{
  const char*   symbol;
  LONG          id;
  HostParamType type;
};

// The object's whole parameter set.
const Declared kDeclared[] = {
  { "VINTORX_POINTS", 10001, HOSTPARAM_LONG },
  { "VINTORX_STRANDS", 10002, HOSTPARAM_LONG },
  { "VINTORX_STRAND_RADIUS", 10003, HOSTPARAM_REAL },
  { "VINTORX_ROPE_RADIUS", 10004, HOSTPARAM_REAL },
  { "VINTORX_CLOSED", 10021, HOSTPARAM_BOOL },
  { "VINTORX_SEGMENT", 10012, HOSTPARAM_LONG },
  { "VINTORX_ALL_SEGMENTS", 10013, HOSTPARAM_BOOL },
  { "VINTORX_PATH_END", 10025, HOSTPARAM_REAL },
  { "VINTORX_TWIST", 10024, HOSTPARAM_REAL },
  { "VINTORX_RADIUS_CURVE", 10026, HOSTPARAM_SPLINE },
  { "VINTORX_PATH_TYPE", 10032, HOSTPARAM_LONG },
  { "VINTORX_PATH_SUBDIVISION_MODE", 10033, HOSTPARAM_LONG },
  { "VINTORX_PATH_SUBDIVISION", 10034, HOSTPARAM_LONG },
  { "VINTORX_PATH_ANGLE", 10035, HOSTPARAM_REAL },
  { "VINTORX_PROFILE_ANGLE", 10037, HOSTPARAM_REAL },
  { "VINTORX_ORIENTATION", 10016, HOSTPARAM_LONG },
  { "VINTORX_SWEEP_1000", 1000, HOSTPARAM_LONG },
  { "VINTORX_SWEEP_1003", 1004, HOSTPARAM_REAL },
  { "VINTORX_SWEEP_1004", 1005, HOSTPARAM_REAL },
  { "VINTORX_SWEEP_1013", 1002, HOSTPARAM_REAL },
  { "VINTORX_SWEEP_1002", 1003, HOSTPARAM_REAL },
  { "VINTORX_SWEEP_1005", 1006, HOSTPARAM_BOOL },
  { "VINTORX_SWEEP_1008", 1009, HOSTPARAM_BOOL },
  { "VINTORX_SWEEP_1009", 1010, HOSTPARAM_BOOL },
  { "VINTORX_SWEEP_1011", 1012, HOSTPARAM_BOOL },
  { "VINTORX_CAP_START", 2000, HOSTPARAM_LONG },
  { "VINTORX_CAP_2003", 2003, HOSTPARAM_LONG },
  { "VINTORX_CAP_2005", 2005, HOSTPARAM_REAL },
  { "VINTORX_CAP_END", 2001, HOSTPARAM_LONG },
  { "VINTORX_CAP_2004", 2004, HOSTPARAM_LONG },
  { "VINTORX_CAP_2006", 2006, HOSTPARAM_REAL },
  { "VINTORX_CAP_2002", 2002, HOSTPARAM_LONG },
  { "VINTORX_CAP_2012", 2012, HOSTPARAM_REAL },
  { "VINTORX_CAP_2007", 2007, HOSTPARAM_BOOL },
  { "VINTORX_CAP_2008", 2008, HOSTPARAM_BOOL },
  { "VINTORX_CAP_2009", 2009, HOSTPARAM_BOOL },
  { "VINTORX_CAP_TYPE", 2013, HOSTPARAM_LONG },
  { "VINTORX_CAP_2010", 2010, HOSTPARAM_BOOL },
  { "VINTORX_CAP_2011", 2011, HOSTPARAM_REAL },
};

// The description exists only once the plug-in has registered, so the module is started first.
// Each test begins here and can therefore run alone or in any order. NULL means that the start
// failed or that nothing is registered under the id.
const HostDescription* ParsedDescription()
{
  if (!StartedPlugin())
    return NULL;
  return HostFindDescription(ID_VINTORX);
}
}

TEST(DescriptionResource, IsRegisteredUnderTheTypeAsOvintor)
{
  const HostDescription* desc = ParsedDescription();
  ASSERT_NE(desc, nullptr) << "no description registered under " << ID_VINTORX;
  EXPECT_EQ(desc->name, "Ovintor");
  const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX);
  ASSERT_NE(rec, nullptr);
  // The plug-in record refers to its description by name, so the two must agree for the object to
  // find its parameters.
  EXPECT_EQ(rec->description, desc->name);
}

TEST(DescriptionResource, DeclaresEveryParameterWithItsIdTypeAndLabel)
{
  const HostDescription* desc = ParsedDescription();
  ASSERT_NE(desc, nullptr);
  // Guards the table itself against a lost row. It has one row more than the table of defaults,
  // because orientation is declared but gets no default.
  ASSERT_EQ(sizeof(kDeclared) / sizeof(kDeclared[0]), 39u);
  std::set<LONG> ids;
  for (const Declared& d : kDeclared)
  {
    ids.insert(d.id);
    const HostDescParam* p = desc->Find(d.symbol);
    // Has to stop the test, since the pointer is used right below.
    ASSERT_NE(p, nullptr) << d.symbol << " is not declared";
    EXPECT_EQ(p->id, d.id) << d.symbol;
    EXPECT_EQ(p->type, d.type) << d.symbol;
    EXPECT_FALSE(p->label.empty()) << d.symbol << " has no label";
  }
  // The reverse direction: the loop above finds missing parameters, this one finds extra ones.
  for (const HostDescParam& p : desc->params)
    EXPECT_TRUE(ids.count(p.id)) << p.symbol << " (" << p.id << ") is not one of the object's parameters";
  // The set holds each id once, so a parameter declared twice would give 40 entries against 39
  // ids. The two loops above would not notice it, as both copies carry a known id.
  EXPECT_EQ(desc->params.size(), ids.size()) << "a parameter is declared more than once";
}

TEST(DescriptionResource, OrientationOffersTangentAndChord)
{
  const HostDescription* desc = ParsedDescription();
  ASSERT_NE(desc, nullptr);
  const HostDescParam* p = desc->Find(10016);
  ASSERT_NE(p, nullptr);
  // Checked before the entries are indexed; a third choice would fail here too.
  ASSERT_EQ(p->cycle.size(), 2u);
  // The numbers matter as much as the labels: an object with no stored orientation reads 0 and
  // must show as tangent.
  EXPECT_EQ(p->cycle[0].first, 0) << "tangent";
  EXPECT_EQ(p->cycle[1].first, 1) << "chord";
  EXPECT_FALSE(p->cycle[0].second.empty());
  EXPECT_FALSE(p->cycle[1].second.empty());
  EXPECT_NE(p->cycle[0].second, p->cycle[1].second);
}

TEST(DescriptionResource, EveryNamedValueHasItsOwnLabel)
{
  const HostDescription* desc = ParsedDescription();
  ASSERT_NE(desc, nullptr);
  // Parameters without named values have an empty cycle and pass through without a check.
  for (const HostDescParam& p : desc->params)
  {
    // Starts afresh for each parameter, so two parameters may share a label while one parameter
    // may not repeat it.
    std::set<std::string> labels;
    for (const auto& value : p.cycle)
    {
      EXPECT_FALSE(value.second.empty()) << p.symbol << " value " << value.first << " has no label";
      // The second member of the insert result is false when the label was already there, which
      // marks a repeat that a user could not tell apart in the menu.
      EXPECT_TRUE(labels.insert(value.second).second) << p.symbol << " shows \"" << value.second << "\" twice";
    }
  }
}
