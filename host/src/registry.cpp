// The host's registry: object types and the descriptions registered for them.

#include "host_internal.h"
#include "c4d_hostentry.h"

namespace
{
// Both lists are searched from the front by id, so the first match answers, and registration order
// is what HostPlugins shows. The find functions hand out pointers into these vectors: a later add
// may move the records and a reset destroys them, so look a record up again rather than keep its
// address.
struct Registry
{
  std::vector<HostPluginRecord> plugins;
  std::vector<HostDescription>  descriptions;
};

Registry& TheRegistry()
{
  // Built on the first call, so a registration made during another source file's static
  // initialization still finds a constructed registry.
  static Registry registry;
  return registry;
}
}

const HostDescParam* HostDescription::Find(const std::string& symbol) const
{
  for (const HostDescParam& p : params)
    if (p.symbol == symbol)
      return &p;
  return nullptr;
}

const HostDescParam* HostDescription::Find(LONG param_id) const
{
  for (const HostDescParam& p : params)
    if (p.id == param_id)
      return &p;
  return nullptr;
}

const HostPluginRecord* HostFindPlugin(LONG id)
{
  for (const HostPluginRecord& rec : TheRegistry().plugins)
    if (rec.id == id)
      return &rec;
  return nullptr;
}

const std::vector<HostPluginRecord>& HostPlugins()
{
  return TheRegistry().plugins;
}

const HostDescription* HostFindDescription(LONG id)
{
  for (const HostDescription& desc : TheRegistry().descriptions)
    if (desc.id == id)
      return &desc;
  return nullptr;
}

void HostAddPlugin(const HostPluginRecord& rec)
{
  // Ids are not compared here; HostRegisterObjectType does that before it calls. A record added
  // directly under a taken id would stay hidden behind the earlier one in HostFindPlugin.
  TheRegistry().plugins.push_back(rec);
}

// A description registered again under the same id replaces the earlier one.
void HostAddDescription(const HostDescription& desc)
{
  for (HostDescription& old : TheRegistry().descriptions)
  {
    if (old.id == desc.id)
    {
      old = desc;
      return;
    }
  }
  TheRegistry().descriptions.push_back(desc);
}

void HostResetRegistry()
{
  TheRegistry().plugins.clear();
  TheRegistry().descriptions.clear();
}

Bool HostRegisterObjectType(LONG id, const String& name, LONG info, DataAllocator alloc,
                            void (*destructor)(BaseData*), const String& description,
                            const BaseBitmap* icon, LONG disklevel)
{
  // Checked first, so an injected failure leaves the registry untouched.
  if (HostFaultHit(FAULT_REGISTER_PLUGIN))
    return FALSE;
  // A host keeps one type per id; a second claim on an id is refused.
  if (!alloc || !destructor || HostFindPlugin(id))
    return FALSE;

  HostPluginRecord rec;
  rec.id          = id;
  rec.name        = name.GetCString();
  rec.info        = info;
  rec.alloc       = alloc;
  rec.destructor  = destructor;
  rec.description = description.GetCString();
  // Only the icon's presence and size are kept, so the record does not depend on the bitmap's
  // lifetime.
  rec.has_icon    = icon != nullptr;
  rec.icon_width  = icon ? icon->GetBw() : 0;
  rec.icon_height = icon ? icon->GetBh() : 0;
  rec.disklevel   = disklevel;
  HostAddPlugin(rec);
  return TRUE;
}
