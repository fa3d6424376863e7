// Host strings, file names, description ids and plain values.

#include <cstring>
#include <gtest/gtest.h>
#include "c4d.h"

// Appending must leave its operands alone, and comparison must cover the whole text: a string that
// is one letter short is not equal.
TEST(Values, StringsAppendCompareAndCopy)
{
  String group = String("Spline") + String("-Group");
  EXPECT_STREQ(group.GetCString(), "Spline-Group");
  EXPECT_EQ(group.GetLength(), 12);
  EXPECT_TRUE(group == String("Spline-Group"));
  EXPECT_TRUE(group != String("Spline-Grou"));
  EXPECT_STREQ((String() + String("-Group")).GetCString(), "-Group") << "empty name";
  // The cast picks the character pointer constructor; a null pointer must read as empty text.
  EXPECT_STREQ(String(static_cast<const CHAR*>(nullptr)).GetCString(), "") << "no text";
  EXPECT_TRUE(String() == String(""));

  String a("abc");
  String b(a);
  // Appending to the copy would show up in the first string if the two shared one buffer.
  b += String("d");
  EXPECT_STREQ(a.GetCString(), "abc") << "a copy is independent";
  const String& same = a;  // through a reference: clang warns about a written-out a = a
  a = same;
  EXPECT_STREQ(a.GetCString(), "abc") << "self-assignment";
}

TEST(Values, FileNamesJoinWithOneSeparator)
{
  struct Case
  {
    const char* head;
    const char* tail;
    const char* joined;
  };
#ifdef _WIN32
  const char* const joined = "/plug/VintorX\\res";  // the platform's separator
#else
  const char* const joined = "/plug/VintorX/res";
#endif
  // A separator is added only between two non-empty parts and only when the head does not already
  // end in one. Existing slashes stay as written, so on Windows just the added one is a backslash.
  const Case cases[] = {{"/plug/VintorX", "res", joined},
                        {"/plug/VintorX/", "res", "/plug/VintorX/res"},
                        {"", "res", "res"},
                        {"/plug", "", "/plug"}};
  for (const Case& c : cases)
    EXPECT_STREQ((Filename(c.head) + Filename(c.tail)).GetString().GetCString(), c.joined) << c.head << " + " << c.tail;
  EXPECT_FALSE(Filename().Content());
  EXPECT_TRUE(Filename("x").Content());
}

TEST(Values, DescIdLevelsAndTheEmptyLevelPastTheDepth)
{
  DescID one(1001);
  EXPECT_EQ(one.GetDepth(), 1);
  EXPECT_EQ(one[0].id, 1001);
  // Levels outside the depth, negative indices included, read as id 0, so a caller can look one
  // level further without checking the depth first.
  EXPECT_EQ(one[1].id, 0);
  EXPECT_EQ(one[-1].id, 0);
  DescID two(DescLevel(5, DA_LONG), DescLevel(6));
  DescID copy(two);
  EXPECT_EQ(copy.GetDepth(), 2);
  EXPECT_EQ(copy[0].dtype, DA_LONG);
  EXPECT_EQ(copy[1].id, 6);
  // Starting from two levels, five of the ten pushes reach the limit of seven and the rest must
  // leave the depth unchanged.
  for (int i = 0; i < 10; i++)
    copy.PushId(DescLevel(100 + i));
  EXPECT_EQ(copy.GetDepth(), 7) << "depth stops at the host's limit";
}

TEST(Values, GeDataReadsAsEachType)
{
  struct Case
  {
    const char* name;
    GeData      d;
    LONG        type;
    LONG        as_long;
    Real        as_real;
  };
  // Reading a real as an integer cuts towards zero, so -2.5 gives -2, and a value too large stops
  // at the biggest 32-bit integer instead of overflowing. Types that are not numbers read as 0.
  const Case cases[] = {{"integer", GeData(LONG(15)), DA_LONG, 15, 15},
                        {"real", GeData(Real(-2.5)), DA_REAL, -2, Real(-2.5)},
                        {"huge real", GeData(Real(1e30)), DA_REAL, 2147483647, Real(1e30)},
                        {"vector", GeData(Vector(1, 2, 3)), DA_VECTOR, 0, 0},
                        {"string", GeData(String("s")), DA_STRING, 0, 0},
                        {"empty", GeData(), DA_NIL, 0, 0}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.d.GetType(), c.type) << c.name;
    EXPECT_EQ(c.d.GetLong(), c.as_long) << c.name;
    EXPECT_EQ(c.d.GetReal(), c.as_real) << c.name;
    GeData copy(c.d);
    EXPECT_EQ(copy.GetType(), c.type) << c.name << " copy";
  }
  GeData b;
  // Any non-zero value is stored as 1, not as given.
  b.SetBool(7);
  EXPECT_EQ(b.GetType(), DA_BOOL);
  EXPECT_EQ(b.GetLong(), 1);
  GeData s(String("text"));
  GeData t;
  t = s;
  // Overwriting the source with an integer must leave the copy's text intact, and the source then
  // reads as an empty string.
  s.SetLong(1);
  EXPECT_STREQ(t.GetString().GetCString(), "text") << "a copied string is the copy's own";
  EXPECT_STREQ(s.GetString().GetCString(), "") << "no string held";
}
