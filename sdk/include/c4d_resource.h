// The plug-in's resource (string table) and bitmaps.
#ifndef C4D_RESOURCE_H__
#define C4D_RESOURCE_H__

#include "c4d_string.h"

struct HostResourceData;

class GeResource
{
public:
  GeResource() {}
  ~GeResource();

  // Loads the plug-in's string table from GeGetPluginPath()/res once; later calls
  // answer the first outcome without loading again.
  Bool Init();
  // Loads from the given plug-in folder.
  Bool Init(const Filename& folder);
  void Free();

  // The string, or a fixed host string when the id or the resource is missing.
  const String& LoadString(LONG id);

private:
  HostResourceData* data_ = nullptr;
  Bool tried_ = FALSE;
  Bool ok_    = FALSE;
};

// The plug-in's own resource, kept by the SDK in each module.
extern GeResource resource;
const String& GeLoadString(LONG id);
void          FreeResource();

enum { IMAGERESULT_OK = 1, IMAGERESULT_NOTEXISTING = -1, IMAGERESULT_WRONGTYPE = -2, IMAGERESULT_OUTOFMEMORY = -3 };

struct HostBitmapData;

class BaseBitmap
{
public:
  static BaseBitmap* Alloc();
  static void        Free(BaseBitmap*& bmp);

  // Decodes an image file; IMAGERESULT_OK when it could.
  LONG Init(const Filename& name);
  LONG GetBw() const;
  LONG GetBh() const;
  // RGB of a pixel, each 0..255.
  void GetPixel(LONG x, LONG y, UCHAR* r, UCHAR* g, UCHAR* b) const;

private:
  BaseBitmap();
  ~BaseBitmap();
  HostBitmapData* d_;
};

// A bitmap loaded from the plug-in's res folder; NULL when it can't be.
class AutoBitmap
{
public:
  AutoBitmap(const String& name);
  ~AutoBitmap();
  operator BaseBitmap*() const { return bmp_; }

private:
  AutoBitmap(const AutoBitmap&) = delete;
  AutoBitmap& operator=(const AutoBitmap&) = delete;
  BaseBitmap* bmp_;
};

#endif
