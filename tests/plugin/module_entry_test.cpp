// The module's entry as the host drives it through c4d_main: the dispatch answers,
// the start banner, the chained crash handler and the resource that message 1 loads.

#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "fresh_plugin.h"

namespace
{
// Sends the module its load, message, start and end actions in various orders and checks the
// answers together with the console, the registered type and the host's crash hook. Each case runs
// through RunWithFreshPlugin in a process of its own, so load count, resource state and saved
// handler begin anew and nothing carries over to the next row. The usual order is load, message 1,
// start, end. An ASSERT inside a case leaves just the lambda; the child's exit status then carries
// the failure to the parent.
const LONG ID_VINTORX = 1021523;

const std::string kRule(30, '=');
const std::vector<std::string> kBanner      = { kRule, "Vintor X 1.1", "by Tamblewicks - loaded", kRule };
const std::vector<std::string> kBannerFirst = { kRule, "Vintor X 1.1" };

// The handler a host had in its hook before the plug-in started.
std::vector<CHAR*> earlier_calls;
// The hook is a plain function pointer and can't carry state, so the calls are collected in a
// global. The pointer itself is kept, not the text: the tests compare addresses, and their arrays
// must outlive the comparison.
void EarlierHandler(CHAR* info)
{
  earlier_calls.push_back(info);
}

// A table like the host's, reporting another API version.
C4D_Os TableWithVersion(LONG version)
{
  // Works on a copy, so the host's own table keeps its real version for the calls that pass it.
  C4D_Os table = *HostFunctionTable();
  table.version = version;
  return table;
}

LONG StartWithMessage(FreshPlugin& p)
{
  // These two are EXPECT because ASSERT can't be used in a function that returns a value. The
  // start is sent even when one of them fails, and its answer is returned: 1 when it succeeds, 0
  // when the registration is refused.
  EXPECT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
  EXPECT_EQ(SendMessage(p.module, C4DPL_INIT_SYS_MSG), 1);
  return HostSendAction(p.module, C4DPL_INIT, NULL, NULL, NULL);
}
}

TEST(ModuleEntry, FirstLoadIsRefusedBelowTheMinimumVersionOrWithoutAFolder)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    // A refused load keeps nothing, so every row is a first load until one is accepted.
    struct Row
    {
      const char* name;
      LONG        version;
      Bool        with_table;
      Bool        with_folder;
      LONG        answer;
    };
    // The order of the rows matters. The first four are refused and leave the count at 0; the
    // fifth is accepted, and with that load open the sixth passes with version 0 and no folder.
    // With a minimum of 12000, version 11999 is refused and 12000 accepted.
    const Row rows[] = {
      { "no function table", kMinimumApiVersion, FALSE, TRUE, -3 },
      { "version 0", 0, TRUE, TRUE, -3 },
      { "version one below the minimum", kMinimumApiVersion - 1, TRUE, TRUE, -3 },
      { "no plug-in folder", kMinimumApiVersion, TRUE, FALSE, -3 },
      { "the minimum version with a folder", kMinimumApiVersion, TRUE, TRUE, 1 },
      { "a later load only counts, whatever it brings", 0, TRUE, FALSE, 1 },
    };
    for (const Row& row : rows)
    {
      C4D_Os table = TableWithVersion(row.version);
      LONG answer = SendLoad(p.module, row.with_table ? &table : NULL, row.with_folder ? p.folder.c_str() : NULL);
      EXPECT_EQ(answer, row.answer) << row.name;
    }
  });
}

TEST(ModuleEntry, EveryLoadNeedsAnEndBeforeTheModuleIsUnloadedInside)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    // A load with this version serves as a probe for the count, since HostEndModule answers 1
    // either way: 1 means a load was still open, -3 that none was. The count goes 1, 2, 1, 2, 1, 0
    // before the last load is refused.
    C4D_Os low = TableWithVersion(kMinimumApiVersion - 1);
    ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
    ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
    EXPECT_EQ(HostEndModule(p.module), 1);
    // One load is still open: a further load only counts, even with a low version.
    EXPECT_EQ(SendLoad(p.module, &low, p.folder.c_str()), 1);
    EXPECT_EQ(HostEndModule(p.module), 1);
    EXPECT_EQ(HostEndModule(p.module), 1);
    // The count reached 0: the next load is a first load again and checks the version.
    EXPECT_EQ(SendLoad(p.module, &low, p.folder.c_str()), -3);
    EXPECT_EQ(HostEndModule(p.module), 1) << "an end without a load";
  });
}

// The SDK runs PluginStart only while a load is open: a start before the first load
// or after the last end answers 0 and leaves the console and the crash hook alone.
TEST(ModuleEntry, AStartWithoutAnOpenLoadAnswersFalseAndRunsNoStart)
{
  struct Row
  {
    const char* name;
    Bool        started_and_ended;
  };
  const Row rows[] = { { "before the first load", FALSE }, { "after the last end", TRUE } };
  // On Windows the child runs this loop again and finds its case by the number of the call, so the
  // rows must come in the same order and number in parent and child.
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.name);
    RunWithFreshPlugin(ICON_KEPT, [&row](FreshPlugin& p) {
      HostFunctionTable()->CrashHandler = EarlierHandler;
      if (row.started_and_ended)
      {
        ASSERT_EQ(StartWithMessage(p), 1);
        ASSERT_EQ(HostEndModule(p.module), 1);
      }
      // Taken after the optional start and end, because that start has already printed the banner
      // and put the plug-in's handler into the hook. What must stay unchanged is the state just
      // before the extra start.
      const std::vector<std::string> console = HostConsole();
      void (*hook)(CHAR*) = HostFunctionTable()->CrashHandler;
      EXPECT_EQ(HostSendAction(p.module, C4DPL_INIT, NULL, NULL, NULL), 0) << row.name;
      EXPECT_EQ(HostConsole(), console) << row.name << ": the start printed";
      EXPECT_EQ(HostFunctionTable()->CrashHandler, hook) << row.name << ": the start changed the hook";
    });
  }
}

TEST(ModuleEntry, OtherActionsAnswerTheFlavourVersionOrUnknown)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
#ifdef C4D_R12
    const LONG version_answer = 5;
#else
    const LONG version_answer = 3;
#endif
    struct Row
    {
      LONG action;
      LONG answer;
    };
    // Action 4 is the one row whose answer depends on the build; the rest, negative and large
    // numbers included, get -1.
    const Row rows[] = { { 4, version_answer }, { 0, -1 }, { 5, -1 }, { 7, -1 }, { -1, -1 }, { 1000, -1 } };
    for (const Row& row : rows)
      EXPECT_EQ(HostSendAction(p.module, row.action, NULL, NULL, NULL), row.answer) << "action " << row.action;
    EXPECT_TRUE(HostConsole().empty()) << "no action but the start prints";
    EXPECT_EQ(HostFindPlugin(ID_VINTORX), nullptr) << "no action but the start registers";
  });
}

TEST(ModuleEntry, MessagesOtherThanOneAnswerTrueAndLoadNothing)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
    // Its address is merely something that isn't NULL; the answer has to be the same with and
    // without it.
    int some_data = 7;
    const LONG ids[] = { 0, 2, -1, 6, 100000 };
    for (LONG id : ids)
    {
      EXPECT_EQ(SendMessage(p.module, id), 1) << "message " << id << " without data";
      EXPECT_EQ(SendMessage(p.module, id, &some_data), 1) << "message " << id << " with data";
    }
    // The answer 1 alone would not tell whether a load was tried, as message 1 gives 1 for a load
    // that worked.
    EXPECT_EQ(HostFaultOccurrences(FAULT_RESOURCE_LOAD), 0) << "a resource load was tried";
  });
}

TEST(ModuleEntry, MessageOneLoadsTheResourceOnceAndRepeatsItsOutcome)
{
  struct Row
  {
    const char* name;
    Bool        loadable;
    LONG        answer;
  };
  const Row rows[] = { { "loadable resource", TRUE, 1 }, { "resource that can't be loaded", FALSE, -1 } };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.name);
    RunWithFreshPlugin(ICON_KEPT, [&row](FreshPlugin& p) {
      ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
      // Armed before the first message, so the first attempt fails. The second message must then
      // repeat -1 from the remembered outcome; a new attempt would raise the count below to 2.
      if (!row.loadable)
        HostFailAt(FAULT_RESOURCE_LOAD, 1);
      EXPECT_EQ(SendMessage(p.module, C4DPL_INIT_SYS_MSG), row.answer) << row.name << ": first message 1";
      EXPECT_EQ(SendMessage(p.module, C4DPL_INIT_SYS_MSG), row.answer) << row.name << ": second message 1";
      EXPECT_EQ(HostFaultOccurrences(FAULT_RESOURCE_LOAD), 1) << row.name << ": loads tried";
    });
  }
}

TEST(ModuleEntry, ASuccessfulStartPrintsTheWholeBanner)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    EXPECT_EQ(StartWithMessage(p), 1);
    // Compares the whole console, so an extra or repeated line fails as well as a missing one.
    EXPECT_EQ(HostConsole(), kBanner);
    EXPECT_NE(HostFindPlugin(ID_VINTORX), nullptr);
  });
}

TEST(ModuleEntry, ARefusedRegistrationPrintsTwoLinesAndLeavesTheHandlerChained)
{
  struct Row
  {
    const char*    name;
    HostFaultPoint fault;
  };
  const Row rows[] = { { "the host refuses the type", FAULT_REGISTER_PLUGIN },
                       { "the description is refused", FAULT_REGISTER_DESCRIPTION } };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.name);
    RunWithFreshPlugin(ICON_KEPT, [&row](FreshPlugin& p) {
      HostFunctionTable()->CrashHandler = EarlierHandler;
      // Armed before the load; the load and message 1 are still expected to answer 1, and the
      // start is where the refusal shows.
      HostFailAt(row.fault, 1);
      EXPECT_EQ(StartWithMessage(p), 0) << row.name;
      // The first two lines come out although the registration fails; the "loaded" line and the
      // closing rule need it to succeed.
      EXPECT_EQ(HostConsole(), kBannerFirst) << row.name;
      EXPECT_EQ(HostFindPlugin(ID_VINTORX), nullptr) << row.name;

      void (*hook)(CHAR*) = HostFunctionTable()->CrashHandler;
      EXPECT_NE(hook, nullptr) << row.name << ": the hook was emptied";
      EXPECT_NE(hook, &EarlierHandler) << row.name << ": the earlier handler was put back";
      CHAR info[] = "refused start";
      // Drops whatever was recorded during the start, so the comparison shows exactly one call
      // with this very pointer.
      earlier_calls.clear();
      HostRaiseCrash(info);
      EXPECT_EQ(earlier_calls, std::vector<CHAR*>{ info }) << row.name << ": the earlier handler was not kept";
    });
  }
}

TEST(ModuleEntry, TheCrashHandlerHandsEachCallToTheEarlierHandler)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    HostFunctionTable()->CrashHandler = EarlierHandler;
    earlier_calls.clear();
    ASSERT_EQ(StartWithMessage(p), 1);
    // Chaining has to store the earlier handler without calling it.
    EXPECT_TRUE(earlier_calls.empty()) << "the start called the earlier handler";

    void (*hook)(CHAR*) = HostFunctionTable()->CrashHandler;
    EXPECT_NE(hook, nullptr);
    EXPECT_NE(hook, &EarlierHandler) << "the plug-in's handler is not in the hook";

    CHAR first[] = "first crash", second[] = "second crash";
    HostRaiseCrash(first);
    HostRaiseCrash(second);
    EXPECT_EQ(earlier_calls, (std::vector<CHAR*>{ first, second }));

    // The end leaves the hook and the saved handler as the start set them.
    const std::vector<std::string> console = HostConsole();
    // This closes the one open load, so the crash raised afterwards checks that the chain still
    // works with the count at 0.
    EXPECT_EQ(HostEndModule(p.module), 1);
    EXPECT_EQ(HostFunctionTable()->CrashHandler, hook) << "the end changed the hook";
    EXPECT_EQ(HostConsole(), console) << "the end printed";
    CHAR after_end[] = "after the end";
    HostRaiseCrash(after_end);
    EXPECT_EQ(earlier_calls, (std::vector<CHAR*>{ first, second, after_end }));
  });
}

TEST(ModuleEntry, TheCrashHandlerReturnsWhenTheHookWasEmpty)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    HostFunctionTable()->CrashHandler = NULL;
    ASSERT_EQ(StartWithMessage(p), 1);
    // Raising a crash through an empty hook would show nothing about the plug-in's handler, so the
    // case stops here if none was installed.
    ASSERT_NE(HostFunctionTable()->CrashHandler, nullptr) << "the start did not chain a handler";
    CHAR info[] = "crash with nothing before";
    HostRaiseCrash(info);  // a crash here kills the child, which fails the test
  });
}
