// Helpers of the host's own tests: scratch folders, plug-in folder fixtures,
// TIFF files written with libtiff, and a fresh copy of the test module.
#ifndef HOST_TEST_SUPPORT_H__
#define HOST_TEST_SUPPORT_H__

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include <gtest/gtest.h>
#include <tiffio.h>
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "testmodule_probe.h"

namespace fs = std::filesystem;

// A folder of its own under the build tree, removed with everything in it.
class ScratchFolder
{
public:
  ScratchFolder()
  {
    static int counter = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "scratch";
    for (char& c : name)
      if (c == '/')
        c = '_';
    path_ = fs::path(VINTORX_BINARY_DIR) / "scratch" / VINTORX_FLAVOUR /
            (name + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder()
  {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  std::string     Str() const { return path_.string(); }

private:
  fs::path path_;
};

inline void WriteFile(const fs::path& path, const std::string& content)
{
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::string ReadFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a TIFF of w x h pixels with libtiff; pixel(x, y) gives its RGB.
struct TiffLayout
{
  uint16_t photometric = PHOTOMETRIC_RGB;  // or PHOTOMETRIC_MINISBLACK (grey from r)
  uint16_t compression = COMPRESSION_NONE;
};

template <typename Pixel>
bool WriteTiff(const fs::path& path, uint32_t w, uint32_t h, Pixel pixel, TiffLayout layout = TiffLayout())
{
  fs::create_directories(path.parent_path());
  TIFF* tif = TIFFOpen(path.string().c_str(), "w");
  if (!tif)
    return false;
  const uint16_t samples = layout.photometric == PHOTOMETRIC_RGB ? 3 : 1;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.photometric);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  bool ok = true;
  std::vector<uint8_t> row(size_t(w) * samples);
  for (uint32_t y = 0; y < h && ok; ++y)
  {
    for (uint32_t x = 0; x < w; ++x)
    {
      uint8_t rgb[3];
      pixel(x, y, rgb);
      for (uint16_t s = 0; s < samples; ++s)
        row[size_t(x) * samples + s] = rgb[s];
    }
    ok = TIFFWriteScanline(tif, row.data(), y, 0) >= 0;
  }
  TIFFClose(tif);
  return ok;
}

// The colours of the small icon the fixtures use: distinct per pixel.
inline void IconPixel(uint32_t x, uint32_t y, uint8_t* rgb)
{
  rgb[0] = uint8_t(40 * x + 10);
  rgb[1] = uint8_t(60 * y + 20);
  rgb[2] = uint8_t(x * y + 5);
}

const uint32_t ICON_W = 5, ICON_H = 3;

// Copies what the folder from holds into the existing folder to.
inline void CopyFolderInto(const fs::path& from, const fs::path& to)
{
  // Entry by entry: MinGW's fs::copy refuses a folder into one that exists.
  for (const fs::directory_entry& entry : fs::directory_iterator(from))
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
}

// The test plug-in's resources, as the fixture folder holds them.
inline fs::path PluginFixture()
{
  return fs::path(VINTORX_TEST_DATA) / "testplugin";
}

// A plug-in folder with the test plug-in's resources and the icon res/icon.tif.
inline void MakePluginFolder(const fs::path& folder)
{
  CopyFolderInto(PluginFixture(), folder);
  ASSERT_TRUE(WriteTiff(folder / "res" / "icon.tif", ICON_W, ICON_H, IconPixel));
}

// A freshly loaded copy of the test module (its own state, whatever earlier tests
// did), with a probe attached once it is loaded. Unloading resets the host first,
// so that no registration outlives the module's code.
class FreshTestModule
{
public:
  FreshTestModule()
  {
    file_ = scratch_.Path() / fs::path(VINTORX_TEST_MODULE).filename();
    fs::copy_file(VINTORX_TEST_MODULE, file_);
    std::string error;
    module_ = HostLoadModule(file_.string(), &error);
    EXPECT_NE(module_, nullptr) << error;
  }
  ~FreshTestModule()
  {
    HostReset();
    HostUnloadModule(module_);
  }

  HostModule* Get() const { return module_; }

  LONG Send(LONG action, void* p1 = nullptr, void* p2 = nullptr, void* p3 = nullptr)
  {
    return HostSendAction(module_, action, p1, p2, p3);
  }
  LONG Message(LONG id, void* data = nullptr)
  {
    return Send(C4DPL_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)), data);
  }
  LONG Load(const std::string& folder, C4D_Os* table = HostFunctionTable())
  {
    Filename path(folder.c_str());
    return Send(C4DPL_INIT_SYS, table, nullptr, &path);
  }
  // Attaches probe; works before any load.
  void Attach(TestProbe* probe) { ASSERT_EQ(Message(PROBE_MSG_ATTACH, probe), 1); }
  void Snapshot() { ASSERT_EQ(Message(PROBE_MSG_SNAPSHOT), 1); }

private:
  ScratchFolder scratch_;
  fs::path      file_;
  HostModule*   module_ = nullptr;
};

#endif
