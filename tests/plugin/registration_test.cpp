// The object type the plug-in registers as it starts: its id, display name, flags,
// description, icon and disk level, and what a missing icon does in each flavour.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <process.h>
// The MSVC runtime declares this function with a leading underscore. The icon drawing test calls
// it to name its temporary file.
#define getpid _getpid
#else
#include <unistd.h>
#endif
#include <gtest/gtest.h>
#include "fresh_plugin.h"
#include "plugin_host.h"

namespace
{
const LONG ID_VINTORX   = 1021523;
const LONG IDS_VINTORX  = 10000;
const LONG kIconSize    = 64;
// The test data folder lies two levels below the source root, so going up twice gives the base for
// the tools and res paths used by the icon drawing test.
const std::string kSourceDir = std::string(VINTORX_TEST_DATA) + "/../..";

// String 10000 as the plug-in folder's resource holds it.
std::string ResourceDisplayName(const std::string& folder)
{
  GeResource res;
  // A folder whose resource cannot be read gives an empty name, which the registration test
  // rejects before comparing.
  if (!res.Init(Filename(folder.c_str())))
    return std::string();
  return res.LoadString(IDS_VINTORX).GetCString();
}

// What the host answers for a string when no resource is loaded.
std::string FixedHostString()
{
  // This resource is left without Init on purpose, so its answer is what a name becomes when it is
  // read too early.
  GeResource none;
  return none.LoadString(IDS_VINTORX).GetCString();
}

std::vector<char> FileBytes(const std::string& path)
{
  // Binary mode keeps line-end bytes unchanged on Windows. A file that cannot be opened gives an
  // empty vector, so a caller must rule out emptiness before comparing two files.
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}

TEST(Registration, TheStartedPluginRegistersItsObjectType)
{
  ASSERT_NE(StartedPlugin(), nullptr);
  const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX);
  ASSERT_NE(rec, nullptr) << "the type " << ID_VINTORX << " is not registered";
  const std::string name = ResourceDisplayName(VINTORX_PLUGIN_FOLDER);
  ASSERT_FALSE(name.empty()) << "the resource holds no string " << IDS_VINTORX;
  // If the resource's string equalled the host's fixed answer, the name check below would pass
  // even with no resource loaded.
  ASSERT_NE(name, FixedHostString());
  EXPECT_EQ(rec->name, name);
  EXPECT_EQ(rec->info, 12) << "a generator that takes its children as input";
  EXPECT_EQ(rec->description, "Ovintor");
  EXPECT_EQ(rec->disklevel, 0);
  EXPECT_NE(rec->alloc, nullptr);
  EXPECT_NE(rec->destructor, nullptr);
  EXPECT_TRUE(rec->has_icon);
  EXPECT_EQ(rec->icon_width, kIconSize);
  EXPECT_EQ(rec->icon_height, kIconSize);
}

TEST(Registration, TheDisplayNameIsRightOnlyWhenMessageOneComesBeforeTheStart)
{
  struct Row
  {
    const char* name;
    Bool        message_first;
  };
  const Row rows[] = { { "message 1, then the start", TRUE }, { "the start, then message 1", FALSE } };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.name);
    RunWithFreshPlugin(ICON_KEPT, [&row](FreshPlugin& p) {
      // The expected name depends on the order alone: with message 1 first it is the string from
      // this plug-in's own folder, otherwise the host's answer without a resource.
      const std::string expected = row.message_first ? ResourceDisplayName(p.folder) : FixedHostString();
      ASSERT_EQ(SendLoad(p.module, HostFunctionTable(), p.folder.c_str()), 1);
      if (row.message_first)
      {
        EXPECT_EQ(SendMessage(p.module, C4DPL_INIT_SYS_MSG), 1) << row.name;
      }
      EXPECT_EQ(HostSendAction(p.module, C4DPL_INIT, NULL, NULL, NULL), 1) << row.name;
      if (!row.message_first)
      {
        // The late message is still answered with 1, but the record keeps the name it was given
        // during the start.
        EXPECT_EQ(SendMessage(p.module, C4DPL_INIT_SYS_MSG), 1) << row.name << ": the late message 1";
      }
      const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX);
      ASSERT_NE(rec, nullptr) << row.name;
      EXPECT_EQ(rec->name, expected) << row.name;
    });
  }
}

TEST(Registration, TheIconBitmapIsFreedOnceRegistrationReturns)
{
  RunWithFreshPlugin(ICON_KEPT, [](FreshPlugin& p) {
    ASSERT_EQ(HostStartModule(p.module, p.folder), 1);
    const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX);
    ASSERT_NE(rec, nullptr);
    // Checked before the count, because a start that took no icon at all would also leave no
    // bitmap alive.
    EXPECT_TRUE(rec->has_icon);
    EXPECT_EQ(HostLiveBitmapCount(), 0);
  });
}

// R12 hands over a loaded bitmap and registers without one; R11.5 hands over the
// file name, whose load fails the registration and so the start.
TEST(Registration, AnUnavailableIconRegistersWithoutOneInR12AndFailsTheStartInR115)
{
  struct Row
  {
    const char* name;
    FreshIcon   icon;
    // Here the icon file itself is intact and the bitmap allocation is what fails.
    Bool        bitmap_fails;
  };
  const Row rows[] = { { "icon file missing", ICON_REMOVED, FALSE },
                       { "icon file is no image", ICON_GARBLED, FALSE },
                       { "no bitmap can be allocated", ICON_KEPT, TRUE } };
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.name);
    RunWithFreshPlugin(row.icon, [&row](FreshPlugin& p) {
      if (row.bitmap_fails)
        HostFailAt(FAULT_BITMAP_ALLOC, 1, FAULT_ANY_TYPE, TRUE);
      // The answer is kept instead of asserted, since the two flavours expect opposite results
      // from the same start.
      LONG answer = HostStartModule(p.module, p.folder);
      const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX);
#ifdef C4D_R12
      EXPECT_EQ(answer, 1) << row.name;
      ASSERT_NE(rec, nullptr) << row.name;
      EXPECT_FALSE(rec->has_icon) << row.name;
      EXPECT_EQ(HostConsole().size(), 4u) << row.name;
#else
      EXPECT_EQ(answer, 0) << row.name;
      EXPECT_EQ(rec, nullptr) << row.name;
      EXPECT_EQ(HostConsole().size(), 2u) << row.name;
#endif
      // This holds in both flavours, including the rows where a bitmap can be allocated but its
      // file cannot be loaded.
      EXPECT_EQ(HostLiveBitmapCount(), 0) << row.name;
    });
  }
}

TEST(Registration, TheIconIsAShadedImageOfTheRope)
{
  BaseBitmap* bmp = BaseBitmap::Alloc();
  ASSERT_NE(bmp, nullptr);
  const std::string file = std::string(VINTORX_PLUGIN_FOLDER) + "/res/vintor.tif";
  // The checks up to the Free call are EXPECTs, because a failing ASSERT would return from the
  // test and leave the bitmap alive.
  EXPECT_EQ(bmp->Init(Filename(file.c_str())), IMAGERESULT_OK) << file;
  EXPECT_EQ(bmp->GetBw(), kIconSize);
  EXPECT_EQ(bmp->GetBh(), kIconSize);
  std::set<LONG> colours;
  UCHAR corner[3], centre[3];
  bmp->GetPixel(0, 0, &corner[0], &corner[1], &corner[2]);
  bmp->GetPixel(kIconSize / 2, kIconSize / 2, &centre[0], &centre[1], &centre[2]);
  for (LONG y = 0; y < bmp->GetBh(); ++y)
    for (LONG x = 0; x < bmp->GetBw(); ++x)
    {
      UCHAR r, g, b;
      bmp->GetPixel(x, y, &r, &g, &b);
      // Packing the three channels into one number lets the set count distinct colours: (1, 2, 3)
      // becomes 65536 + 512 + 3 = 66051.
      colours.insert((LONG(r) << 16) | (LONG(g) << 8) | b);
    }
  BaseBitmap::Free(bmp);
  EXPECT_NE(std::vector<UCHAR>(corner, corner + 3), std::vector<UCHAR>(centre, centre + 3))
    << "the rope does not cross the icon's centre";
  EXPECT_GT(colours.size(), 100u) << "the strands are not shaded";
}

TEST(Registration, TheIconIsWhatItsGeneratorDraws)
{
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not installed";
  // Named per process: other builds may run this test at the same time.
  const std::string drawn = ::testing::TempDir() + "vintorx-icon-" + std::to_string(getpid()) + ".tif";
  const std::string command = "python3 '" + kSourceDir + "/tools/make_vintor_icon.py' '" + drawn + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<char> committed = FileBytes(kSourceDir + "/res/vintor.tif");
  // A missing file also reads as empty, so without this check two missing files would compare as
  // equal.
  ASSERT_FALSE(committed.empty());
  // Compared inside EXPECT_TRUE so that a mismatch prints the message and not every byte of both
  // files.
  EXPECT_TRUE(FileBytes(drawn) == committed) << "res/vintor.tif is not the generator's output";
  std::remove(drawn.c_str());
}
