// The host program's command line: bad arguments exit 2 with a message naming the
// argument, before any plug-in is loaded.

#include <gtest/gtest.h>
#include "host_run.h"

namespace {

struct BadArguments
{
  std::vector<std::string> args;
  const char*              named;  // must appear in the message
};

const std::vector<BadArguments>& Cases()
{
  static const std::vector<BadArguments> cases = {
    {{"--frobnicate"}, "--frobnicate"},
    {{"--scene"}, "--scene needs a value"},
    {{"--evaluate", "0"}, "--evaluate"},
    {{"--evaluate", "two"}, "--evaluate"},
    {{"--evaluate", "1001"}, "--evaluate"},
    {{"--evaluate", "3x"}, "--evaluate"},
    {{"--dump", "{dir}/a.json", "--dump", "{dir}/b.json"}, "--dump given twice"},
    {{"--plugin", "/nonexistent/VintorX"}, "--plugin /nonexistent/VintorX"},
    {{"--dump", "/nonexistent/folder/dump.json"}, "/nonexistent/folder/dump.json"},
  };
  return cases;
}

}  // namespace

TEST(CommandLine, BadArgumentsExitTwoNamingTheArgument)
{
  for (const BadArguments& c : Cases())
  {
    const HostRun run = RunHost(c.args);
    std::string   line;
    for (const std::string& a : c.args)
      line += a + " ";
    EXPECT_EQ(run.status, 2) << line << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << line << ": " << run.err;
  }
}

TEST(CommandLine, UnknownFlavourIsRefusedByTheLauncher)
{
#if defined(_WIN32)
  GTEST_SKIP() << "the launcher is a shell script; Windows runs the flavour's program itself";
#endif
  // RunHost names this program's flavour first; a later --flavour must be refused too.
  const HostRun run = RunHost({"--flavour", "r13"});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("r13"), std::string::npos) << run.err;
}

TEST(CommandLine, HelpPrintsTheUsageAndExitsZero)
{
  const HostRun run = RunHost({"--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("usage: vintorx-host"), std::string::npos) << run.out;
}
