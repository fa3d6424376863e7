// What the test module and its tests share: the messages the module answers
// beyond the host's own, and the records it fills. A test hands a record over
// with a message; the module writes into it from then on.
#ifndef TESTMODULE_PROBE_H__
#define TESTMODULE_PROBE_H__

#include "c4d.h"

enum
{
  PROBE_MSG_ATTACH   = 910001,  // data: TestProbe*, filled from now on
  PROBE_MSG_REFUSE   = 910002,  // answered FALSE
  PROBE_MSG_REGISTER = 910003,  // data: TestRegistration*, registers an object type as it says
  PROBE_MSG_SNAPSHOT = 910004   // refreshes the attached probe's view of the module
};

const int PROBE_TEXT = 512;

struct TestProbe
{
  // what the module is told
  Bool fail_start = FALSE;
  LONG string_id  = 0;  // the string the view reads with GeLoadString

  // hook calls
  LONG  starts   = 0;
  LONG  ends     = 0;
  LONG  messages = 0;  // every PluginMessage call, the attaching one included
  LONG  last_message      = -1;
  void* last_message_data = nullptr;

  // the module's view, refreshed at every hook call and snapshot
  const C4D_Os* table = nullptr;    // t_C4DOS
  char plugin_path[PROBE_TEXT] = {};  // GeGetPluginPath()
  char string[PROBE_TEXT]      = {};  // GeLoadString(string_id)
  char string_at_end[PROBE_TEXT] = {};  // the same, as PluginEnd saw it

  // instances of the registered type
  LONG constructed = 0;
  LONG destructed  = 0;
  LONG alloc_line  = 0;
  char alloc_file[PROBE_TEXT] = {};
};

struct TestRegistration
{
  LONG        id          = 0;
  const char* name        = "";
  LONG        info        = 0;
  const char* description = "";
  const char* icon        = nullptr;  // a file of res/; NULL: no icon at all
  LONG        disklevel   = 0;
  Bool        answer      = FALSE;
};

#endif
