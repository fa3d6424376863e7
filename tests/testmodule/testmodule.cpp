// A plug-in module for the host's own tests: its hooks count their calls into
// the probe a test attaches, fail when told, and register a small object type
// on request.

#include <algorithm>
#include <cstring>
#include "c4d.h"
#include "testmodule_probe.h"

namespace
{
// Shared by the hooks and the object type. It stays NULL until a test attaches a record, so its
// users check it first; only the pointer is kept, so the record must outlive the last hook call.
TestProbe* probe = NULL;

void CopyText(char* to, const CHAR* from)
{
  // A long text is cut to the buffer; the copy is always terminated.
  const char*       text = from ? from : "";
  // With PROBE_TEXT at 512, a text of 600 characters gives size 511, which leaves index 511 for
  // the terminator.
  const std::size_t size = std::min<std::size_t>(std::strlen(text), PROBE_TEXT - 1);
  std::memcpy(to, text, size);
  to[size] = '\0';
}

void TakeView()
{
  if (!probe)
    return;
  probe->table = t_C4DOS;
  CopyText(probe->plugin_path, GeGetPluginPath().GetString().GetCString());
  CopyText(probe->string, GeLoadString(probe->string_id).GetCString());
}

class ProbeObject : public ObjectData
{
public:
  ProbeObject()
  {
    if (probe)
      ++probe->constructed;
  }
  ~ProbeObject()
  {
    if (probe)
      ++probe->destructed;
  }

  static NodeData* Alloc()
  {
    // Both statements share one source line so that __LINE__ gives the same number to the
    // allocation and to alloc_line.
    const LONG line = __LINE__; NodeData* data = new (std::nothrow, line, __FILE__) ProbeObject;
    if (probe)
    {
      probe->alloc_line = line;
      CopyText(probe->alloc_file, __FILE__);
    }
    return data;
  }
};

#ifdef C4D_R12
Bool Register(const TestRegistration& r)
{
  if (!r.icon)
    return RegisterObjectPlugin(r.id, String(r.name), r.info, ProbeObject::Alloc, String(r.description), NULL,
                                r.disklevel);
  AutoBitmap icon{String(r.icon)};
  return RegisterObjectPlugin(r.id, String(r.name), r.info, ProbeObject::Alloc, String(r.description), icon,
                              r.disklevel);
}
#else
Bool Register(const TestRegistration& r)
{
  return RegisterObjectPlugin(r.id, String(r.name), r.info, ProbeObject::Alloc, String(r.description),
                              String(r.icon ? r.icon : ""), r.disklevel);
}
#endif
}

Bool PluginStart()
{
  if (probe)
    ++probe->starts;
  TakeView();
  // Without a probe the start succeeds, so a test that wants a failure must attach one beforehand.
  return !(probe && probe->fail_start);
}

void PluginEnd()
{
  if (!probe)
    return;
  ++probe->ends;
  // Refreshes the string first, because the next line copies it into string_at_end.
  TakeView();
  CopyText(probe->string_at_end, probe->string);
}

Bool PluginMessage(LONG id, void* data)
{
  // Attaching precedes the counting, so a fresh probe already shows messages == 1 afterwards.
  if (id == PROBE_MSG_ATTACH)
    probe = static_cast<TestProbe*>(data);
  if (probe)
  {
    ++probe->messages;
    probe->last_message      = id;
    probe->last_message_data = data;
  }

  Bool answer = TRUE;
  switch (id)
  {
    case C4DPL_INIT_SYS_MSG: answer = resource.Init(); break;
    case PROBE_MSG_REFUSE:   answer = FALSE; break;
    case PROBE_MSG_REGISTER:
    {
      TestRegistration* r = static_cast<TestRegistration*>(data);
      // A failed registration shows only in the record; the message itself is still answered TRUE.
      r->answer = Register(*r);
      break;
    }
    default: break;
  }
  // Runs after the switch so that the view reflects what the message changed, such as
  // resource.Init(); a snapshot needs no case of its own.
  TakeView();
  return answer;
}
