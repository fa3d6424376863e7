// Bitmaps: images decoded from TIFF files with libtiff.

#include <cstdarg>
#include <cstdio>
#include <vector>
#include <tiffio.h>
#include "host_internal.h"
#include "resource_text.h"

// Holds a decoded image for BaseBitmap, which owns one through d_ from construction to
// destruction. Init decodes a TIFF file into a separate instance and moves it into place only on
// success; GetBw, GetBh and GetPixel then read it. Failures are returned as IMAGERESULT codes,
// with the text passed to HostSetResourceError. Alloc and Free keep the count of live bitmaps, so
// objects must be made and released through them for it to stay right.
struct HostBitmapData
{
  LONG                 width  = 0;
  LONG                 height = 0;
  std::vector<uint32_t> pixels;  // ABGR as libtiff packs them, top row first
};

namespace
{
// Far beyond any icon; a header claiming more is treated as damaged.
const uint64_t MAX_PIXELS = 64u * 1024u * 1024u;

LONG live_bitmaps = 0;

std::string tiff_message;

// libtiff reports through these instead of writing to stderr.
void KeepTiffMessage(const char* module, const char* fmt, va_list ap)
{
  char text[512];
  vsnprintf(text, sizeof(text), fmt, ap);
  tiff_message = std::string(module ? module : "libtiff") + ": " + text;
}

void IgnoreTiffWarning(const char*, const char*, va_list) {}

// The handlers are process-wide in libtiff, so setting them once is enough.
void QuietTiff()
{
  static bool quiet = false;
  if (quiet)
    return;
  TIFFSetErrorHandler(KeepTiffMessage);
  TIFFSetWarningHandler(IgnoreTiffWarning);
  quiet = true;
}

bool FileExists(const std::string& path)
{
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return false;
  std::fclose(f);
  return true;
}

LONG Refuse(const std::string& path, LONG result, const std::string& why)
{
  HostSetResourceError(path + ": " + why);
  return result;
}

// Writes *out only after a complete decode.
LONG DecodeTiff(const std::string& path, HostBitmapData* out)
{
  QuietTiff();
  // Cleared so that a refusal can't quote a message left from an earlier file.
  tiff_message.clear();
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif)
    return Refuse(path, IMAGERESULT_WRONGTYPE, "not a TIFF image (" + tiff_message + ")");

  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  // A missing size tag leaves its 0 and is refused here. The product is taken in 64 bits because
  // 65536 x 65536 would wrap to 0 in 32. The limit also ensures that both sides fit a LONG.
  if (w == 0 || h == 0 || uint64_t(w) * h > MAX_PIXELS)
  {
    TIFFClose(tif);
    return Refuse(path, IMAGERESULT_WRONGTYPE, "image size " + std::to_string(w) + "x" + std::to_string(h) +
                                                   " is out of range");
  }

  std::vector<uint32_t> pixels(size_t(w) * h);
  int ok = TIFFReadRGBAImageOriented(tif, w, h, pixels.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(tif);
  if (!ok)
    return Refuse(path, IMAGERESULT_WRONGTYPE, "damaged TIFF image (" + tiff_message + ")");

  out->width  = LONG(w);
  out->height = LONG(h);
  out->pixels.swap(pixels);
  return IMAGERESULT_OK;
}
}

BaseBitmap::BaseBitmap() : d_(new (std::nothrow) HostBitmapData) {}

BaseBitmap::~BaseBitmap()
{
  delete d_;
}

BaseBitmap* BaseBitmap::Alloc()
{
  if (HostFaultHit(FAULT_BITMAP_ALLOC))
    return nullptr;
  BaseBitmap* bmp = new (std::nothrow) BaseBitmap;
  // The constructor can't report that its data was not allocated, so a null d_ is caught here,
  // before the bitmap is counted.
  if (bmp && !bmp->d_)
  {
    delete bmp;
    return nullptr;
  }
  if (bmp)
    ++live_bitmaps;
  return bmp;
}

// Takes the pointer by reference and clears it, so a second call with the same variable does
// nothing.
void BaseBitmap::Free(BaseBitmap*& bmp)
{
  if (!bmp)
    return;
  delete bmp;
  bmp = nullptr;
  --live_bitmaps;
}

// A failed load leaves the bitmap as it was.
LONG BaseBitmap::Init(const Filename& name)
{
  const std::string path = name.GetString().GetCString();
  if (!FileExists(path))
    return Refuse(path, IMAGERESULT_NOTEXISTING, "no such file");
  HostBitmapData decoded;
  LONG result = DecodeTiff(path, &decoded);
  if (result != IMAGERESULT_OK)
    return result;
  *d_ = std::move(decoded);
  HostSetResourceError("");
  return IMAGERESULT_OK;
}

LONG BaseBitmap::GetBw() const
{
  return d_->width;
}

LONG BaseBitmap::GetBh() const
{
  return d_->height;
}

void BaseBitmap::GetPixel(LONG x, LONG y, UCHAR* r, UCHAR* g, UCHAR* b) const
{
  uint32_t abgr = 0;
  // Outside the image, or before a successful Init, the pixel stays 0 and all components read 0.
  // Rows are stored one after another: at width 4, x 1 and y 2 give index 9.
  if (x >= 0 && y >= 0 && x < d_->width && y < d_->height)
    abgr = d_->pixels[size_t(y) * d_->width + x];
  if (r) *r = UCHAR(TIFFGetR(abgr));
  if (g) *g = UCHAR(TIFFGetG(abgr));
  if (b) *b = UCHAR(TIFFGetB(abgr));
}

LONG HostLiveBitmapCount()
{
  return live_bitmaps;
}
