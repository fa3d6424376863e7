// Cases that need a module and a host that nothing has touched yet. Each runs in a
// forked process, where HostReset gives the one host state a clean start, on a
// private copy of the plug-in folder: the copy is a library of its own to the
// loader, so the module's state (load count, resource, saved crash handler) starts
// fresh too. The child's failures print as they happen and fail the test through
// its exit status; a child that outlives ChildTimeLimit is killed and fails it too.
// Windows has no fork: there the child is a new run of this test program that runs
// only the current test and, in it, only the case at hand.
#ifndef FRESH_PLUGIN_H__
#define FRESH_PLUGIN_H__

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "child_start.h"
#if defined(_WIN32)
#include <cstring>
#include <process.h>
#else
#include <unistd.h>
#endif
#include <gtest/gtest.h>
#include "c4d_host.h"
#include "c4d_host_testing.h"

enum FreshIcon
{
  ICON_KEPT,
  ICON_REMOVED,  // res/vintor.tif is not there
  ICON_GARBLED   // res/vintor.tif holds bytes that are no image
};

struct FreshPlugin
{
  std::string folder;  // the copy's plug-in folder
  HostModule* module;  // loaded; no action sent yet
};

#ifdef C4D_R12
const LONG kMinimumApiVersion = 12000;
#else
const LONG kMinimumApiVersion = 11500;
#endif

// Action 1 as a host sends it: the table and the folder (none when folder is NULL).
inline LONG SendLoad(HostModule* m, C4D_Os* table, const char* folder)
{
  Filename path(folder ? folder : "");
  return HostSendAction(m, C4DPL_INIT_SYS, table, NULL, folder ? &path : NULL);
}

inline LONG SendMessage(HostModule* m, LONG id, void* data = NULL)
{
  return HostSendAction(m, C4DPL_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)), data, NULL);
}

// A new folder of its own under the system's temporary folder; empty when none can be made.
inline std::string MakeFreshFolder()
{
  namespace fs = std::filesystem;
#if defined(_WIN32)
  static int made = 0;
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    const fs::path folder = fs::temp_directory_path() /
                            ("vintorx-fresh-" + std::to_string(_getpid()) + "-" + std::to_string(++made));
    std::error_code error;
    if (fs::create_directory(folder, error))
      return folder.string();
  }
  return std::string();
#else
  std::string pattern = (fs::temp_directory_path() / "vintorx-fresh-XXXXXX").string();
  return mkdtemp(&pattern[0]) ? pattern : std::string();
#endif
}

inline std::string CopyPluginFolder(FreshIcon icon)
{
  namespace fs = std::filesystem;
  std::string pattern = MakeFreshFolder();
  if (pattern.empty())
    return std::string();
  const fs::path source(VINTORX_PLUGIN_FOLDER), target(pattern);
  const fs::path module = fs::path(HostModuleFileIn(VINTORX_PLUGIN_FOLDER)).filename();
  std::error_code error;
  fs::copy_file(source / module, target / module, error);
  if (!error)
    fs::copy(source / "res", target / "res", fs::copy_options::recursive, error);
  if (!error && icon == ICON_REMOVED)
    fs::remove(target / "res" / "vintor.tif", error);
  if (!error && icon == ICON_GARBLED)
    std::ofstream(target / "res" / "vintor.tif", std::ios::binary | std::ios::trunc) << "this is no image";
  if (error)
  {
    fs::remove_all(target);
    return std::string();
  }
  return pattern;
}

// The child's part: a clean host, the copy loaded, the case, and the end of the process.
[[noreturn]] inline void RunFreshCase(const std::string& folder, const std::function<void(FreshPlugin&)>& body)
{
  HostReset();
  HostClearFaults();
  HostResetObservation();
  std::string error;
  FreshPlugin plugin{ folder, HostLoadModule(HostModuleFileIn(folder), &error) };
  if (plugin.module)
    body(plugin);
  else
    ADD_FAILURE() << error;
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

// The parent's part once the child is done: its end as a test result.
template <typename Code>
void ExpectFreshCaseEnded(ChildEnd end, Code code, std::chrono::milliseconds limit)
{
  switch (end)
  {
    case CHILD_EXITED:
      EXPECT_EQ(code, Code(0)) << "the fresh-plug-in case failed; its failures are printed above";
      break;
    case CHILD_CRASHED:
#if defined(_WIN32)
      ADD_FAILURE() << "the fresh-plug-in case ended by exception 0x" << std::hex << code;
#else
      ADD_FAILURE() << "the fresh-plug-in case was killed by signal " << code;
#endif
      break;
    case CHILD_KILLED:
      ADD_FAILURE() << "the fresh-plug-in case did not end within " << limit.count() / 1000
                    << " s: it hangs, and was killed";
      break;
    case CHILD_LOST:
      ADD_FAILURE() << "the fresh-plug-in case's end cannot be had (errno " << code << ")";
      break;
  }
}

#if defined(_WIN32)
// Which call of RunWithFreshPlugin this is within the running test, from 1.
inline int NextFreshCall()
{
  static std::string test;
  static int calls = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
  if (name != test)
  {
    test  = name;
    calls = 0;
  }
  return ++calls;
}

inline void RunWithFreshPlugin(FreshIcon icon, const std::function<void(FreshPlugin&)>& body)
{
  const int call = NextFreshCall();
  if (const char* wanted = std::getenv("VINTORX_FRESH_CALL"))
  {
    // The child: only the wanted call runs, on the parent's copy, and ends the process.
    if (std::atoi(wanted) == call)
      RunFreshCase(std::getenv("VINTORX_FRESH_FOLDER"), body);
    return;
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  ASSERT_NE(info, nullptr);
  const std::string folder = CopyPluginFolder(icon);
  ASSERT_FALSE(folder.empty()) << "cannot copy the plug-in folder " << VINTORX_PLUGIN_FOLDER;
  const std::string program = std::string("\"") + _pgmptr + "\"";
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::fflush(stdout);
  std::fflush(stderr);
  _putenv(("VINTORX_FRESH_CALL=" + std::to_string(call)).c_str());
  _putenv(("VINTORX_FRESH_FOLDER=" + folder).c_str());
  int            error = 0;
  const intptr_t child = StartChildAndWait(
    [&] { return _spawnl(_P_NOWAIT, _pgmptr, program.c_str(), filter.c_str(), static_cast<char*>(nullptr)); }, &error);
  _putenv("VINTORX_FRESH_CALL=");
  _putenv("VINTORX_FRESH_FOLDER=");
  const std::chrono::milliseconds limit = ChildTimeLimit();
  unsigned long                   code  = 0;
  const ChildEnd                  end   = child == -1 ? CHILD_LOST : WaitForChild(child, limit, &code);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ASSERT_NE(child, -1) << "cannot start " << _pgmptr << ": " << std::strerror(error);
  ExpectFreshCaseEnded(end, code, limit);
}
#else
inline void RunWithFreshPlugin(FreshIcon icon, const std::function<void(FreshPlugin&)>& body)
{
  const std::string folder = CopyPluginFolder(icon);
  ASSERT_FALSE(folder.empty()) << "cannot copy the plug-in folder " << VINTORX_PLUGIN_FOLDER;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1) << "cannot fork";
  if (pid == 0)
    RunFreshCase(folder, body);
  const std::chrono::milliseconds limit = ChildTimeLimit();
  int                             code  = 0;
  const ChildEnd                  end   = WaitForChild(pid, limit, &code);
  std::filesystem::remove_all(folder);
  ExpectFreshCaseEnded(end, code, limit);
}
#endif

#endif
