// The host state as a whole: each host module keeps its own part, and a reset
// returns every part to how a freshly started host has it.

#include "host_internal.h"

void HostReset()
{
  HostResetRegistry();
  HostResetResources();
  HostResetConsole();
  HostResetModules();
  HostResetHooks();
  HostResetObjects();
}
