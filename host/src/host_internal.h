// What the host's modules share inside the host library. Each module owns its
// part of the one host state; HostReset calls each module's reset.
#ifndef HOST_INTERNAL_H__
#define HOST_INTERNAL_H__

#include <string>
#include "c4d_host.h"
#include "c4d_host_testing.h"

// resets, one per module
void HostResetObjects();
void HostResetRegistry();
void HostResetResources();
void HostResetConsole();
void HostResetHooks();
void HostResetModules();

// registry (registry.cpp)
void HostAddPlugin(const HostPluginRecord& rec);
void HostAddDescription(const HostDescription& desc);

// observation (testing_hooks.cpp), called by the services
void HostObserveObjectAlloc(BaseObject* op);
// FALSE when op is not a live object: the free is reported and must not happen.
Bool HostObserveObjectFree(BaseObject* op);
void HostObserveWrite(const BaseContainer* bc, LONG id, LONG type, const char* how);
void HostObserveCall(const std::string& line);
void HostObserveTableAlloc(void* p, LONG line, const CHAR* file);
void HostObserveTableFree(void* p);

#endif
