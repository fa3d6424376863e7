// Reading a plug-in folder's resources: the string table and the description,
// and the clear failure every malformed or missing file gives.

#include <cstring>
#include <iterator>
#include <map>
#include "../testmodule/host_test_support.h"
#include "c4d_hostentry.h"

namespace
{
const LONG PROBE_ID = 1099002;

// A change to one file of the fixture folder, and what the failure must say.
struct Damage
{
  const char* name;
  const char* file;    // below res/
  const char* find;    // replaced once; NULL removes the file
  // Not used when find is null, because the file is then removed.
  const char* replace;
  // A part of the message is enough. The rest of the error text may vary.
  const char* reason;
};

// Works on a scratch copy of the fixture folder, so a test can spoil a file without touching the
// original. SetUp keeps the text of five files in memory. Apply writes them all back and then
// makes one change, the test reads the folder, and ExpectReason checks the message that was left.
class ResourceFolderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    HostReset();
    HostClearFaults();
    CopyFolderInto(PluginFixture(), folder_.Path());
    // Each file named in a Damage table must be in this list. Restore brings back only these, and
    // Apply takes the text to change from here.
    for (const char* file : { "c4d_symbols.h", "strings_us/c4d_strings.str", "description/Oprobe.h",
                              "description/Oprobe.res", "strings_us/description/Oprobe.str" })
      originals_[file] = ReadFile(Res(file));
  }
  void TearDown() override { HostClearFaults(); }

  fs::path Res(const std::string& file) const { return folder_.Path() / "res" / file; }
  Filename Folder() const { return Filename(folder_.Str().c_str()); }

  // Writes back all five files, which also brings back one that an earlier case removed.
  void Restore()
  {
    for (const auto& original : originals_)
      WriteFile(Res(original.first), original.second);
  }

  // Applies the damage to a fresh copy of the fixture; false when the fixture
  // does not hold the text to replace.
  bool Apply(const Damage& d)
  {
    // Without this the damage of earlier cases would add up, and a failure could come from the
    // wrong one.
    Restore();
    // The result is false when there was no file to remove, so the caller's ASSERT_TRUE catches a
    // case that did nothing.
    if (!d.find)
      return fs::remove(Res(d.file));
    // This is a copy, so the replacement below leaves the stored original whole for the next case.
    std::string text = originals_[d.file];
    size_t      at   = text.find(d.find);
    // Stops a case whose search text no longer matches the fixture. Otherwise it would test an
    // undamaged folder.
    if (at == std::string::npos)
      return false;
    // Only the first match is replaced. A short search text such as "enum" or "};" therefore
    // changes the first place it occurs in the file.
    WriteFile(Res(d.file), text.replace(at, std::strlen(d.find), d.replace));
    return true;
  }

  // The failure names the file and the reason.
  void ExpectReason(const Damage& d) const
  {
    const std::string& error = HostLastResourceError();
    // The message is expected to hold the bare file name and a colon. For
    // strings_us/description/Oprobe.str that is "Oprobe.str:", without the folders.
    const std::string  file  = fs::path(d.file).filename().string();
    EXPECT_NE(error.find(file + ":"), std::string::npos) << d.name << ": " << error;
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": " << error;
  }

  ScratchFolder                      folder_;
  std::map<std::string, std::string> originals_;
};

// ---- string table -------------------------------------------------------------

TEST_F(ResourceFolderTest, StringTableAnswersItsStringsByTheHeadersIds)
{
  GeResource res;
  ASSERT_TRUE(res.Init(Folder())) << HostLastResourceError();
  struct Case
  {
    LONG        id;
    const char* text;
  };
  // The second id is not written out in the header but follows from the one before: 20000 + 1 =
  // 20001. The id 0x5000 is 20480 and shows that hexadecimal values are read.
  const Case cases[] = {
    { 20000, "Probe object" },
    { 20001, "Caf\xC3\xA9 \"probe\"" },  // implicit id; escapes decoded to UTF-8
    { 0x5000, "Hex id" },
    { 20002, "StrNotFound" },            // a symbol without a string
    { 12345, "StrNotFound" },
  };
  for (const Case& c : cases)
    EXPECT_STREQ(res.LoadString(c.id).GetCString(), c.text) << "id " << c.id;
  // Asking for an id without a string is not a resource error, so the lookups above must leave the
  // error text empty.
  EXPECT_EQ(HostLastResourceError(), "");
}

TEST_F(ResourceFolderTest, FreedOrUnloadedResourceAnswersTheFixedString)
{
  GeResource res;
  // Init has not been called yet, and the lookup must still give the fixed string.
  EXPECT_STREQ(res.LoadString(20000).GetCString(), "StrNotFound");
  ASSERT_TRUE(res.Init(Folder()));
  res.Free();
  EXPECT_STREQ(res.LoadString(20000).GetCString(), "StrNotFound");
  // The same object can be loaded again after Free, and its strings come back.
  ASSERT_TRUE(res.Init(Folder()));
  EXPECT_STREQ(res.LoadString(20000).GetCString(), "Probe object");
}

TEST_F(ResourceFolderTest, MalformedStringTableFailsClearly)
{
  // Each case spoils one thing in a folder that otherwise reads. The first two remove a file, and
  // the others alter its text so that the reader has to stop at that spot with the given reason.
  const Damage cases[] = {
    { "no symbol header", "c4d_symbols.h", nullptr, nullptr, "cannot open the file" },
    { "no string table", "strings_us/c4d_strings.str", nullptr, nullptr, "cannot open the file" },
    { "enum not closed", "c4d_symbols.h", "};", "", "expected" },
    { "undefined symbol", "strings_us/c4d_strings.str", "IDS_PROBE_HEX \"", "IDS_PROBE_HEXX \"",
      "symbol IDS_PROBE_HEXX is not defined" },
    { "missing semicolon", "strings_us/c4d_strings.str", "\"Probe object\";", "\"Probe object\"", "expected ';'" },
    { "two strings for a symbol", "strings_us/c4d_strings.str", "IDS_PROBE_HEX \"Hex id\";",
      "IDS_PROBE_HEX \"Hex id\"; IDS_PROBE_HEX \"again\";", "has two strings" },
    { "string not closed", "strings_us/c4d_strings.str", "\"Hex id\";", "\"Hex id;", "not closed" },
    { "not a string table", "strings_us/c4d_strings.str", "STRINGTABLE", "STRINGS", "expected STRINGTABLE" },
    { "text after the table", "strings_us/c4d_strings.str", "\"Hex id\";\n}", "\"Hex id\";\n}\n}",
      "after the string table" },
  };
  for (const Damage& d : cases)
  {
    ASSERT_TRUE(Apply(d)) << d.name;
    // A new object for each case, so a string found below could not come from an earlier load.
    GeResource res;
    EXPECT_FALSE(res.Init(Folder())) << d.name;
    ExpectReason(d);
    // A failed load must leave no strings behind, not even those read before the fault. In the
    // last case the table itself is complete and only the extra brace after it is wrong, yet id
    // 20000 must not be found.
    EXPECT_STREQ(res.LoadString(20000).GetCString(), "StrNotFound") << d.name;
  }
}

TEST_F(ResourceFolderTest, ResourceTheHostCannotLoadFails)
{
  // Only the first load fails. The folder itself is intact, so the second Init at the end of the
  // test succeeds.
  HostFailAt(FAULT_RESOURCE_LOAD, 1);
  GeResource res;
  EXPECT_FALSE(res.Init(Folder()));
  EXPECT_STREQ(res.LoadString(20000).GetCString(), "StrNotFound");
  EXPECT_FALSE(HostLastResourceError().empty());
  EXPECT_TRUE(res.Init(Folder()));
}

// ---- descriptions -------------------------------------------------------------

TEST_F(ResourceFolderTest, DescriptionListsItsParametersInOrderWithIdsTypesAndLabels)
{
  ASSERT_TRUE(HostRegisterDescription(PROBE_ID, String("Oprobe"), Folder())) << HostLastResourceError();
  const HostDescription* desc = HostFindDescription(PROBE_ID);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->name, "Oprobe");

  struct Expected
  {
    const char*   symbol;
    LONG          id;
    HostParamType type;
    const char*   label;
  };
  // The order is part of the check, because the loop below compares by index. PROBE_CURVE has no
  // label in the string file, which gives an empty label and not a failure.
  const Expected expected[] = {
    { "PROBE_COUNT", 3001, HOSTPARAM_LONG, "Count" },
    { "PROBE_SIZE", 3002, HOSTPARAM_REAL, "Size" },
    { "PROBE_ON", 3010, HOSTPARAM_BOOL, "On" },
    { "PROBE_CURVE", 3011, HOSTPARAM_SPLINE, "" },  // no label in the string file
    { "PROBE_MODE", 3020, HOSTPARAM_LONG, "Mode" },
  };
  // This has to stop the test when it fails, since the loop indexes params up to the expected
  // size.
  ASSERT_EQ(desc->params.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
  {
    const HostDescParam& p = desc->params[i];
    EXPECT_EQ(p.symbol, expected[i].symbol) << "parameter " << i;
    EXPECT_EQ(p.id, expected[i].id) << expected[i].symbol;
    EXPECT_EQ(p.type, expected[i].type) << expected[i].symbol;
    EXPECT_EQ(p.label, expected[i].label) << expected[i].symbol;
    // Looking up by symbol and by id must both lead to the same element of params, so addresses
    // are compared and not contents.
    EXPECT_EQ(desc->Find(expected[i].symbol), &p) << expected[i].symbol;
    EXPECT_EQ(desc->Find(expected[i].id), &p) << expected[i].symbol;
  }
  const std::vector<std::pair<LONG, std::string>> cycle = { { 0, "First" }, { 1, "Second" } };
  // Index 4 is PROBE_MODE, the one parameter in the table with a cycle. The values come from the
  // symbol header and the texts from the string file.
  EXPECT_EQ(desc->params[4].cycle, cycle);
  EXPECT_TRUE(desc->params[0].cycle.empty());
  EXPECT_EQ(desc->Find("PROBE_GROUP"), nullptr) << "a group is no parameter";
  EXPECT_EQ(desc->Find(9999), nullptr);
}

TEST_F(ResourceFolderTest, MalformedDescriptionFailsClearlyAndKeepsWhatWasRegistered)
{
  // The cases cover the layout, the symbol header and the string file. Duplicates are judged by id
  // and not by name: PROBE_ALIAS is a different symbol but shares 3001 with PROBE_COUNT, so it is
  // refused. A cycle is judged by value in the same way, and a second PROBE_MODE_A repeats the 0.
  const Damage cases[] = {
    { "no layout", "description/Oprobe.res", nullptr, nullptr, "cannot open the file" },
    { "no symbol header", "description/Oprobe.h", nullptr, nullptr, "cannot open the file" },
    { "no labels", "strings_us/description/Oprobe.str", nullptr, nullptr, "cannot open the file" },
    { "unresolved parameter", "description/Oprobe.res", "LONG PROBE_COUNT", "LONG PROBE_COUNTS",
      "symbol PROBE_COUNTS is not defined in Oprobe.h" },
    { "unresolved cycle value", "description/Oprobe.res", "PROBE_MODE_B;", "PROBE_MODE_C;",
      "symbol PROBE_MODE_C is not defined" },
    { "unresolved group", "description/Oprobe.res", "GROUP PROBE_GROUP", "GROUP PROBE_GROUPS",
      "symbol PROBE_GROUPS is not defined" },
    { "a parameter twice", "description/Oprobe.res", "SPLINE PROBE_CURVE { }",
      "SPLINE PROBE_CURVE { } BOOL PROBE_ON { }", "id 3010 of PROBE_ON is declared twice" },
    { "two symbols of one id", "description/Oprobe.res", "SPLINE PROBE_CURVE { }",
      "SPLINE PROBE_CURVE { } LONG PROBE_ALIAS { }", "id 3001 of PROBE_ALIAS is declared twice" },
    { "a cycle value twice", "description/Oprobe.res", "PROBE_MODE_B;", "PROBE_MODE_B; PROBE_MODE_A;",
      "holds the value 0 twice" },
    { "a brace not closed", "description/Oprobe.res", "SPLINE PROBE_CURVE { }", "SPLINE PROBE_CURVE {",
      "a '{' is not closed" },
    { "a brace too many", "description/Oprobe.res", "SPLINE PROBE_CURVE { }", "SPLINE PROBE_CURVE { } }",
      "unexpected text after the container" },
    { "unknown parameter type", "description/Oprobe.res", "REAL PROBE_SIZE", "FLOAT PROBE_SIZE",
      "unknown keyword FLOAT" },
    { "unknown property", "description/Oprobe.res", "MAX 10;", "COLOR 10;", "unknown keyword COLOR" },
    { "unknown unit", "description/Oprobe.res", "UNIT METER", "UNIT FURLONG", "unknown unit 'FURLONG'" },
    { "cycle of a real", "description/Oprobe.res", "REAL PROBE_SIZE {", "REAL PROBE_SIZE { CYCLE { PROBE_MODE_A; }",
      "CYCLE is only for LONG parameters" },
    { "missing semicolon", "description/Oprobe.res", "MIN 1;", "MIN 1", "expected ';'" },
    { "container of another name", "description/Oprobe.res", "CONTAINER Oprobe", "CONTAINER Oother",
      "the container is named Oother" },
    { "unknown base", "description/Oprobe.res", "INCLUDE Obase", "INCLUDE Omystery",
      "unknown base description Omystery" },
    { "stray character", "description/Oprobe.res", "STEP 0.1;", "STEP 0.1; @", "unexpected character '@'" },
    { "comment not closed", "description/Oprobe.h", "enum", "/* enum", "a comment is not closed" },
    { "symbol defined twice", "description/Oprobe.h", "PROBE_GROUP = 3100,", "PROBE_GROUP = 3100, PROBE_ON = 1,",
      "symbol PROBE_ON is defined twice" },
    { "value not an integer", "description/Oprobe.h", "PROBE_GROUP = 3100", "PROBE_GROUP = 31.5",
      "expected an integer value" },
    { "header with other code", "description/Oprobe.h", "enum", "int x; enum", "expected an enum" },
    { "label of an undefined symbol", "strings_us/description/Oprobe.str", "PROBE_ON \"On\";",
      "PROBE_OFF \"On\";", "symbol PROBE_OFF is not defined" },
    { "labels of another table", "strings_us/description/Oprobe.str", "STRINGTABLE Oprobe", "STRINGTABLE Other",
      "named Other" },
  };
  // This second id, 1099003, is registered once while the folder is still undamaged. It shows what
  // a failed registration does to an id that is already held.
  const LONG KEPT_ID = PROBE_ID + 1;
  ASSERT_TRUE(HostRegisterDescription(KEPT_ID, String("Oprobe"), Folder())) << HostLastResourceError();
  for (const Damage& d : cases)
  {
    ASSERT_TRUE(Apply(d)) << d.name;
    EXPECT_FALSE(HostRegisterDescription(PROBE_ID, String("Oprobe"), Folder())) << d.name;
    // This must come before the next registration call, which reports its own failure through the
    // same error text.
    ExpectReason(d);
    // PROBE_ID has never been registered with success in this test, so there must be nothing under
    // it after any case.
    EXPECT_EQ(HostFindDescription(PROBE_ID), nullptr) << d.name;
    // A failed registration under an id already held keeps what it held.
    EXPECT_FALSE(HostRegisterDescription(KEPT_ID, String("Oprobe"), Folder())) << d.name;
    ASSERT_NE(HostFindDescription(KEPT_ID), nullptr) << d.name;
    // All five parameters are still there, so the old description was not emptied or partly
    // replaced by the failed attempt.
    EXPECT_EQ(HostFindDescription(KEPT_ID)->params.size(), 5u) << d.name;
  }
}

TEST_F(ResourceFolderTest, DescriptionNameOrFolderThatCannotServeFails)
{
  struct Case
  {
    const char* name;
    const char* description;
    Filename    folder;
  };
  // The folder is undamaged in these cases, and the arguments alone must make the call fail. No
  // set wording is expected, only that some error is given.
  const Case cases[] = {
    { "empty name", "", Folder() },
    { "a path for a name", "../res/description/Oprobe", Folder() },
    { "no folder", "Oprobe", Filename() },
  };
  for (const Case& c : cases)
  {
    EXPECT_FALSE(HostRegisterDescription(PROBE_ID, String(c.description), c.folder)) << c.name;
    EXPECT_FALSE(HostLastResourceError().empty()) << c.name;
    EXPECT_EQ(HostFindDescription(PROBE_ID), nullptr) << c.name;
  }
}

TEST_F(ResourceFolderTest, DescriptionTheHostRefusesIsNotKept)
{
  // The files are good and the host refuses the first attempt. The second attempt with the same
  // arguments must succeed, which shows that the refusal left nothing that blocks the id.
  HostFailAt(FAULT_REGISTER_DESCRIPTION, 1);
  EXPECT_FALSE(HostRegisterDescription(PROBE_ID, String("Oprobe"), Folder()));
  EXPECT_EQ(HostFindDescription(PROBE_ID), nullptr);
  EXPECT_TRUE(HostRegisterDescription(PROBE_ID, String("Oprobe"), Folder()));
}

// The plug-in's own folder, as the build ships it, reads without a complaint.
TEST(PluginResources, ThePluginsResourceFolderReads)
{
  // This test has no fixture, so it resets the host itself, here and again at the end, to drop the
  // description it registers.
  HostReset();
  // The plug-in's folder is two levels above the test data, so moving the test data means changing
  // this line.
  const fs::path root = fs::path(VINTORX_TEST_DATA).parent_path().parent_path();
  Filename       folder(root.string().c_str());
  GeResource     res;
  ASSERT_TRUE(res.Init(folder)) << HostLastResourceError();
  // Checks only that the id has some string. The wording may change without breaking the test.
  EXPECT_STRNE(res.LoadString(10000).GetCString(), "StrNotFound");
  ASSERT_TRUE(HostRegisterDescription(1021523, String("Ovintor"), folder)) << HostLastResourceError();
  // Tests that the description has parameters but not how many, so parameters can be added freely.
  EXPECT_FALSE(HostFindDescription(1021523)->params.empty());
  HostReset();
}
}
