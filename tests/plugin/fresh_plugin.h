// Cases that need a module and a host that nothing has touched yet. Each runs in a
// forked process, where HostReset gives the one host state a clean start, on a
// private copy of the plug-in folder: the copy is a library of its own to the
// loader, so the module's state (load count, resource, saved crash handler) starts
// fresh too. The child's failures print as they happen and fail the test through
// its exit status.
#ifndef FRESH_PLUGIN_H__
#define FRESH_PLUGIN_H__

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

inline std::string CopyPluginFolder(FreshIcon icon)
{
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "vintorx-fresh-XXXXXX").string();
  if (!mkdtemp(&pattern[0]))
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

inline void RunWithFreshPlugin(FreshIcon icon, const std::function<void(FreshPlugin&)>& body)
{
  const std::string folder = CopyPluginFolder(icon);
  ASSERT_FALSE(folder.empty()) << "cannot copy the plug-in folder " << VINTORX_PLUGIN_FOLDER;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1) << "cannot fork";
  if (pid == 0)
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
  int status = 0;
  waitpid(pid, &status, 0);
  std::filesystem::remove_all(folder);
  if (WIFSIGNALED(status))
    ADD_FAILURE() << "the fresh-plug-in case was killed by signal " << WTERMSIG(status);
  else
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the fresh-plug-in case failed; its failures are printed above";
}

#endif
