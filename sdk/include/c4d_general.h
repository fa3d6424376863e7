// Module entry, the host's function table and general services.
#ifndef C4D_GENERAL_H__
#define C4D_GENERAL_H__

#include "c4d_string.h"

// The function table the host passes with action 1.
struct C4D_Os
{
  LONG  version;                                        // host API version
  void  (*CrashHandler)(CHAR* info);                    // the host's crash-handler hook, may be NULL
  void* (*Alloc)(size_t size, LONG line, const CHAR* file);  // NULL when memory runs out
  void  (*Free)(void* p);
};

extern C4D_Os* t_C4DOS;

// Actions of c4d_main.
enum
{
  C4DPL_INIT_SYS  = 1,
  C4DPL_INIT      = 2,
  C4DPL_END       = 3,
  C4DPL_INIT_VERSION = 4,
  C4DPL_MESSAGE   = 6
};

// Message ids of PluginMessage.
enum { C4DPL_INIT_SYS_MSG = 1 };

C4D_MAIN_EXPORT LONG c4d_main(LONG action, void* p1, void* p2, void* p3);

// The plug-in's hooks, which c4d_main calls.
Bool PluginStart();
void PluginEnd();
Bool PluginMessage(LONG id, void* data);

void     GePrint(const String& str);
Filename GeGetPluginPath();

#endif
