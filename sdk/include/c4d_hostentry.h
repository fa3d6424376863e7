// The host services behind the SDK glue that every plug-in module links. Plug-ins
// never include this: they call the SDK's own functions, which call these.
#ifndef C4D_HOSTENTRY_H__
#define C4D_HOSTENTRY_H__

#include "c4d.h"

// Parses the description resource name of the plug-in folder and keeps it under id.
// FALSE (nothing kept) when the host refuses it or a file is missing or malformed.
Bool HostRegisterDescription(LONG id, const String& name, const Filename& folder);

// Registers an object type. icon may be NULL; the host copies what it needs of it
// during the call. FALSE (nothing kept) when the host refuses the type.
Bool HostRegisterObjectType(LONG id, const String& name, LONG info, DataAllocator alloc,
                            void (*destructor)(BaseData*), const String& description,
                            const BaseBitmap* icon, LONG disklevel);

#endif
