// The built plug-in module of this test program's flavour, loaded and started
// once through c4d_main as the host does.
#ifndef PLUGIN_HOST_H__
#define PLUGIN_HOST_H__

#include <string>
#include <gtest/gtest.h>
#include "c4d_host.h"

inline HostModule* StartedPlugin()
{
  static HostModule* module = [] {
    std::string error;
    HostModule* m = HostLoadModule(HostModuleFileIn(VINTORX_PLUGIN_FOLDER), &error);
    if (!m)
    {
      ADD_FAILURE() << "cannot load the plug-in module: " << error;
      return static_cast<HostModule*>(nullptr);
    }
    if (HostStartModule(m, VINTORX_PLUGIN_FOLDER) != TRUE)
      ADD_FAILURE() << "the plug-in did not start";
    return m;
  }();
  return module;
}

#endif
