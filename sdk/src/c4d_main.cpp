// The module entry every plug-in links: the host's actions, the function table
// the host hands over, the plug-in folder and the plug-in's own resource.

#include <cstdint>
#include "c4d.h"

C4D_Os*    t_C4DOS = NULL;
GeResource resource;

namespace
{
#ifdef C4D_R12
const LONG MINIMUM_API_VERSION = 12000;
const LONG VERSION_ANSWER      = 5;
#else
const LONG MINIMUM_API_VERSION = 11500;
const LONG VERSION_ANSWER      = 3;
#endif

enum
{
  ANSWER_OK       = 1,
  ANSWER_UNKNOWN  = -1,
  ANSWER_REFUSED  = -3
};

LONG     load_count = 0;
Filename plugin_folder;

// Keeps the host's table; answers the host's API version (0 without a table).
LONG InitOS(void* table)
{
  t_C4DOS = static_cast<C4D_Os*>(table);
  return t_C4DOS ? t_C4DOS->version : 0;
}

LONG LoadModule(void* table, void* folder)
{
  if (load_count > 0)
  {
    ++load_count;
    return ANSWER_OK;
  }
  // A refused load keeps nothing, so the host may offer the module again.
  if (InitOS(table) < MINIMUM_API_VERSION || !folder)
  {
    t_C4DOS = NULL;
    return ANSWER_REFUSED;
  }
  plugin_folder = *static_cast<const Filename*>(folder);
  load_count    = 1;
  return ANSWER_OK;
}

LONG StartModule()
{
  // The hooks may use the host's table from their first step.
  if (load_count == 0)
    return FALSE;
  return PluginStart() ? TRUE : FALSE;
}

LONG EndModule()
{
  if (load_count == 0)
    return ANSWER_OK;
  if (--load_count == 0)
  {
    PluginEnd();
    FreeResource();
    plugin_folder = Filename();
  }
  return ANSWER_OK;
}

LONG ForwardMessage(void* id, void* data)
{
  return PluginMessage(static_cast<LONG>(reinterpret_cast<intptr_t>(id)), data) ? ANSWER_OK : ANSWER_UNKNOWN;
}
}

C4D_MAIN_EXPORT LONG c4d_main(LONG action, void* p1, void* p2, void* p3)
{
  switch (action)
  {
    case C4DPL_INIT_SYS:     return LoadModule(p1, p3);
    case C4DPL_INIT:         return StartModule();
    case C4DPL_END:          return EndModule();
    case C4DPL_INIT_VERSION: return VERSION_ANSWER;
    case C4DPL_MESSAGE:      return ForwardMessage(p1, p2);
    default:                 return ANSWER_UNKNOWN;
  }
}

Filename GeGetPluginPath()
{
  return plugin_folder;
}

// The host reads the resource from a folder it is given; which folder is the
// module's own knowledge, so the load-once entry lives here.
Bool GeResource::Init()
{
  if (tried_)
    return ok_;
  return Init(GeGetPluginPath());
}

const String& GeLoadString(LONG id)
{
  return resource.LoadString(id);
}

void FreeResource()
{
  resource.Free();
}
