// Bitmaps decoded from TIFF files: the pixels of real images, and a clear
// failure, with nothing printed, for files that are not or no longer images.

#include <cstdio>
#include "../testmodule/host_test_support.h"

namespace
{
// Gives each test an empty bitmap and a scratch folder of its own, with no injected fault pending.
class BitmapTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    HostReset();
    HostClearFaults();
    bmp_ = BaseBitmap::Alloc();
    // A failure here skips the test body, but TearDown still runs; Free accepts the null pointer
    // it then gets.
    ASSERT_NE(bmp_, nullptr);
  }
  void TearDown() override
  {
    BaseBitmap::Free(bmp_);
    HostClearFaults();
  }

  // Only builds the path. A name that was never written therefore stands for a file that doesn't
  // exist, as missing.tif does.
  Filename File(const char* name) const { return Filename((scratch_.Path() / name).string().c_str()); }

  ScratchFolder scratch_;
  BaseBitmap*   bmp_ = nullptr;
};

// The size is asserted first, so the loops run only over an image of the expected size. A failed
// assert leaves this helper, not the calling test, which goes on with its next case.
void ExpectPixels(const BaseBitmap* bmp, uint32_t w, uint32_t h, bool grey, const char* name)
{
  ASSERT_EQ(bmp->GetBw(), LONG(w)) << name;
  ASSERT_EQ(bmp->GetBh(), LONG(h)) << name;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
    {
      // The files are written from IconPixel too, so the expected colour is computed again here
      // rather than stored.
      uint8_t want[3];
      IconPixel(x, y, want);
      // A grey image answers one value in all three channels, and the pattern's red is the one
      // expected.
      if (grey)
        want[1] = want[2] = want[0];
      UCHAR r = 0, g = 0, b = 0;
      bmp->GetPixel(LONG(x), LONG(y), &r, &g, &b);
      EXPECT_EQ(r, want[0]) << name << " pixel " << x << "," << y;
      EXPECT_EQ(g, want[1]) << name << " pixel " << x << "," << y;
      EXPECT_EQ(b, want[2]) << name << " pixel " << x << "," << y;
    }
}

TEST_F(BitmapTest, DecodesTiffLayoutsWithTheFirstRowOnTop)
{
  struct Case
  {
    const char* name;
    TiffLayout  layout;
    bool        grey;
  };
  const Case cases[] = {
    { "rgb.tif", { PHOTOMETRIC_RGB, COMPRESSION_NONE }, false },
    { "rgb-lzw.tif", { PHOTOMETRIC_RGB, COMPRESSION_LZW }, false },
    { "rgb-deflate.tif", { PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE }, false },
    { "grey.tif", { PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE }, true },
  };
  // One bitmap takes all the layouts in turn, so from the second case on Init also has to replace
  // an earlier image.
  for (const Case& c : cases)
  {
    ASSERT_TRUE(WriteTiff(scratch_.Path() / c.name, ICON_W, ICON_H, IconPixel, c.layout)) << c.name;
    ASSERT_EQ(bmp_->Init(File(c.name)), IMAGERESULT_OK) << c.name << ": " << HostLastResourceError();
    ExpectPixels(bmp_, ICON_W, ICON_H, c.grey, c.name);
  }
}

TEST_F(BitmapTest, FilesThatAreNoImageFailWithoutPrintingAndKeepTheBitmap)
{
  ASSERT_TRUE(WriteTiff(scratch_.Path() / "good.tif", ICON_W, ICON_H, IconPixel));
  const std::string good = ReadFile(scratch_.Path() / "good.tif");
  WriteFile(scratch_.Path() / "empty.tif", "");
  WriteFile(scratch_.Path() / "text.tif", "just some words, no image");
  // The length is given because the text holds zero bytes: 8 of signature, 4 of chunk length and 4
  // of chunk name make 16. Without it the string would end at the first zero.
  WriteFile(scratch_.Path() / "png.tif", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  // Eight bytes are just the classic TIFF header, whose offset to the first directory then points
  // past the end of the file.
  WriteFile(scratch_.Path() / "header-only.tif", good.substr(0, 8));
  WriteFile(scratch_.Path() / "truncated.tif", good.substr(0, good.size() / 2));
  {
    // A header that claims a huge image and holds no pixels.
    TIFF* tif = TIFFOpen((scratch_.Path() / "huge.tif").string().c_str(), "w");
    ASSERT_NE(tif, nullptr);
    // 200000 x 200000 pixels of 3 bytes would decode to 120,000,000,000 bytes, far more than a
    // 32-bit size can hold.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 200000u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 200000u);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFWriteDirectory(tif);
    TIFFClose(tif);
  }

  struct Case
  {
    const char* name;
    LONG        result;
  };
  // Only a file that doesn't exist has a result of its own; whatever exists but can't be decoded
  // is a wrong type.
  const Case cases[] = {
    { "missing.tif", IMAGERESULT_NOTEXISTING }, { "empty.tif", IMAGERESULT_WRONGTYPE },
    { "text.tif", IMAGERESULT_WRONGTYPE },      { "png.tif", IMAGERESULT_WRONGTYPE },
    { "header-only.tif", IMAGERESULT_WRONGTYPE }, { "truncated.tif", IMAGERESULT_WRONGTYPE },
    { "huge.tif", IMAGERESULT_WRONGTYPE },
  };
  // Loaded once before the loop, so the pixel check after each failed Init shows that the old
  // image survived it.
  ASSERT_EQ(bmp_->Init(File("good.tif")), IMAGERESULT_OK);
  for (const Case& c : cases)
  {
    ::testing::internal::CaptureStderr();
    LONG result = bmp_->Init(File(c.name));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    // Each case has a different file name, so a message left from an earlier case can't pass.
    EXPECT_NE(HostLastResourceError().find(c.name), std::string::npos) << c.name << ": " << HostLastResourceError();
    ExpectPixels(bmp_, ICON_W, ICON_H, false, c.name);
  }
}

TEST_F(BitmapTest, PixelsOutsideTheImageReadBlack)
{
  ASSERT_TRUE(WriteTiff(scratch_.Path() / "good.tif", ICON_W, ICON_H, IconPixel));
  ASSERT_EQ(bmp_->Init(File("good.tif")), IMAGERESULT_OK);
  // One step past each edge: valid columns run from 0 to ICON_W - 1 and valid rows from 0 to
  // ICON_H - 1.
  const LONG outside[][2] = { { -1, 0 }, { 0, -1 }, { LONG(ICON_W), 0 }, { 0, LONG(ICON_H) } };
  for (const auto& p : outside)
  {
    // Starting from 1 shows that GetPixel writes the black: untouched values would add up to 3.
    UCHAR r = 1, g = 1, b = 1;
    bmp_->GetPixel(p[0], p[1], &r, &g, &b);
    EXPECT_EQ(r + g + b, 0) << p[0] << "," << p[1];
  }
}

TEST(BitmapAlloc, AllocFailsOnDemandAndFreeClearsThePointer)
{
  HostReset();
  const LONG live = HostLiveBitmapCount();
  // The 1 picks the next allocation only. The second Alloc succeeds without the fault being
  // cleared first.
  HostFailAt(FAULT_BITMAP_ALLOC, 1);
  EXPECT_EQ(BaseBitmap::Alloc(), nullptr);
  EXPECT_EQ(HostLiveBitmapCount(), live);

  BaseBitmap* bmp = BaseBitmap::Alloc();
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(HostLiveBitmapCount(), live + 1);
  EXPECT_EQ(bmp->GetBw(), 0);
  BaseBitmap::Free(bmp);
  EXPECT_EQ(bmp, nullptr);
  EXPECT_EQ(HostLiveBitmapCount(), live);
  // The pointer is null by now; freeing it again must not lower the count a second time.
  BaseBitmap::Free(bmp);
  EXPECT_EQ(HostLiveBitmapCount(), live);
  HostClearFaults();
}
}
