// The plug-in's entry hooks: start, message and end, which the SDK's c4d_main
// calls, and the crash handler chained in front of the host's.

#include "c4d.h"

Bool RegisterVintorX();

// The handler the host's hook held before the start; it may be NULL.
void (*old_handler)(CHAR*) = NULL;

void SDKCrashHandler(CHAR* crashinfo)
{
  if (old_handler)
    (*old_handler)(crashinfo);
}

Bool PluginStart()
{
  // Saved before the hook changes, so a crash inside the swap still finds it.
  old_handler = t_C4DOS->CrashHandler;
  t_C4DOS->CrashHandler = SDKCrashHandler;

  GePrint(String("=============================="));
  GePrint(String("Vintor X 1.1"));
  if (!RegisterVintorX())
    return FALSE;
  GePrint(String("by Tamblewicks - loaded"));
  GePrint(String("=============================="));
  return TRUE;
}

Bool PluginMessage(LONG id, void* /*data*/)
{
  switch (id)
  {
    case C4DPL_INIT_SYS_MSG:
      // The display name that registration reads comes from this resource.
      if (!resource.Init())
        return FALSE;
      return TRUE;
  }
  return TRUE;
}

void PluginEnd()
{
}
