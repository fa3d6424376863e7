// The built plug-in's rope generator, for the host tests that need a registered
// object type with a real GetVirtualObjects.
#ifndef ROPE_GENERATOR_H__
#define ROPE_GENERATOR_H__

#include "plugin_host.h"

const LONG kRopeType = 1021523;

// TRUE once the rope generator type is registered. Other tests of the same program
// may reset the host, so the started module is asked to register again when needed.
inline Bool RopeTypeRegistered()
{
  HostModule* m = StartedPlugin();
  if (!m)
    return FALSE;
  if (!HostFindPlugin(kRopeType))
    HostStartModule(m, VINTORX_PLUGIN_FOLDER);
  return HostFindPlugin(kRopeType) != nullptr;
}

#endif
