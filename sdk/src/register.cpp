// Registration wrappers and the plug-in's bitmaps: what the SDK does before it
// hands a type or a description to the host.

#include "c4d.h"
#include "c4d_hostentry.h"

namespace
{
// A bitmap of the plug-in folder's res/, or NULL; a failed load frees its bitmap.
BaseBitmap* LoadResourceBitmap(const String& name)
{
  const Filename folder = GeGetPluginPath();
  if (!folder.Content() || name.GetLength() == 0)
    return NULL;
  BaseBitmap* bmp = BaseBitmap::Alloc();
  if (!bmp)
    return NULL;
  if (bmp->Init(folder + Filename("res") + Filename(name)) != IMAGERESULT_OK)
    BaseBitmap::Free(bmp);
  return bmp;
}

Bool RegisterDescriptionFirst(LONG id, const String& description)
{
  return description.GetLength() == 0 || RegisterDescription(id, description);
}
}

Bool RegisterDescription(LONG id, const String& name, LocalResource*)
{
  if (name.GetLength() == 0)
    return FALSE;
  return HostRegisterDescription(id, name, GeGetPluginPath());
}

#ifdef C4D_R12
Bool RegisterObjectPlugin(LONG id, const String& str, LONG info, DataAllocator g, const String& description,
                          BaseBitmap* icon, LONG disklevel)
{
  if (!RegisterDescriptionFirst(id, description))
    return FALSE;
  return HostRegisterObjectType(id, str, info, g, BaseData::Destructor, description, icon, disklevel);
}
#else
Bool RegisterObjectPlugin(LONG id, const String& str, LONG info, DataAllocator g, const String& description,
                          String icon, LONG disklevel)
{
  // The icon is loaded before anything is registered, so a missing one leaves nothing behind.
  BaseBitmap* bmp = NULL;
  if (icon.GetLength() > 0)
  {
    bmp = LoadResourceBitmap(icon);
    if (!bmp)
      return FALSE;
  }
  Bool ok = RegisterDescriptionFirst(id, description) &&
            HostRegisterObjectType(id, str, info, g, BaseData::Destructor, description, bmp, disklevel);
  BaseBitmap::Free(bmp);
  return ok;
}
#endif

AutoBitmap::AutoBitmap(const String& name) : bmp_(LoadResourceBitmap(name)) {}

AutoBitmap::~AutoBitmap()
{
  BaseBitmap::Free(bmp_);
}
