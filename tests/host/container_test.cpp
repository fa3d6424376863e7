// Parameter containers: typed reads with defaults, stored copies, custom data,
// the order of entries, the dirty count and the record of every write.

#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "flavour_api.h"

namespace
{
// Custom data that counts its copies and destructions.
struct Counted : CustomDataType
{
  // The counters are shared by all Counted objects and keep growing from test to test, so a test
  // that reads them sets both to zero first.
  static int clones;
  static int destroyed;
  int value;
  explicit Counted(int v) : value(v) {}
  ~Counted() override { destroyed++; }
  // Only Clone raises the clone count; the constructor does not. One object built by hand and then
  // copied n times therefore ends with n clones and n + 1 destructions, the sum the tests check
  // once their scope has closed.
  CustomDataType* Clone() const override
  {
    clones++;
    return new Counted(value);
  }
};
int Counted::clones = 0;
int Counted::destroyed = 0;

// Has to differ from CUSTOMDATATYPE_SPLINE: the tests store data under one of the two ids, ask for
// the other and expect null.
const LONG kOtherCustomType = 4242;

// Scope guard for tests that read HostWrites. The list is emptied before recording starts, so
// indexes count from the test's own first write, and the destructor also runs when a failed ASSERT
// leaves the test early, so recording does not stay on for the next one.
struct Recording
{
  Recording()
  {
    HostClearWrites();
    HostRecordWrites(TRUE);
  }
  ~Recording()
  {
    HostRecordWrites(FALSE);
    HostClearWrites();
  }
};
}

TEST(Container, TypedReadsConvertNumbersAndFallBackToTheDefault)
{
  struct Case
  {
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything. Each that stores a
    // value uses id 1, the id the loop reads.
    void (*store)(BaseContainer&);
    LONG long_value;
    Real real_value;
    Bool bool_value;
  };
  // Each stored value is read as all three types. Reals lose their fraction towards zero when read
  // as an integer: 2.75 gives 2 and -1.5 gives -1, not -2. A stored 0 or FALSE must come back as
  // such and not as the default, while a string or a vector counts as no number and yields the
  // default.
  const Case cases[] = {
    {"integer 7", [](BaseContainer& bc) { bc.SetLong(1, 7); }, 7, 7, TRUE},
    {"integer 0", [](BaseContainer& bc) { bc.SetLong(1, 0); }, 0, 0, FALSE},
    {"boolean stored from 5", [](BaseContainer& bc) { bc.SetBool(1, 5); }, 1, 1, TRUE},
    {"boolean FALSE", [](BaseContainer& bc) { bc.SetBool(1, FALSE); }, 0, 0, FALSE},
    {"real 2.75", [](BaseContainer& bc) { bc.SetReal(1, 2.75f); }, 2, 2.75f, TRUE},
    {"real -1.5", [](BaseContainer& bc) { bc.SetReal(1, -1.5f); }, -1, -1.5f, TRUE},
    {"nothing stored", [](BaseContainer&) {}, 42, 4.5f, TRUE},
    {"a string", [](BaseContainer& bc) { bc.SetString(1, String("x")); }, 42, 4.5f, TRUE},
    {"a vector", [](BaseContainer& bc) { bc.SetVector(1, Vector(1, 2, 3)); }, 42, 4.5f, TRUE},
  };
  for (const Case& c : cases)
  {
    BaseContainer bc;
    c.store(bc);
    // The defaults 42, 4.5 and TRUE differ from what a stored zero reads as, which tells "holds
    // zero" apart from "holds nothing usable".
    EXPECT_EQ(bc.GetLong(1, 42), c.long_value) << c.name;
    EXPECT_EQ(bc.GetReal(1, 4.5f), c.real_value) << c.name;
    EXPECT_EQ(bc.GetBool(1, TRUE), c.bool_value) << c.name;
  }
  // Without a default argument, a missing number reads as zero and a missing boolean as FALSE.
  BaseContainer empty;
  EXPECT_EQ(empty.GetLong(9), 0);
  EXPECT_EQ(empty.GetReal(9), 0);
  EXPECT_EQ(empty.GetBool(9), FALSE);
  EXPECT_EQ(empty.GetString(9, String("preset")), String("preset"));
  EXPECT_EQ(empty.GetVector(9, Vector(1, 2, 3)), Vector(1, 2, 3));
}

TEST(Container, RealsKeepTheFlavoursWidth)
{
  BaseContainer bc;
  const LReal angle = pi / 12;
  bc.SetReal(1, static_cast<Real>(angle));
  EXPECT_EQ(bc.GetReal(1), static_cast<Real>(angle));
  // Real is either as wide as LReal or narrower. The comparison is exact, so the narrow case needs
  // the literal with the f suffix: the double literal would not equal the rounded value.
  if (sizeof(Real) == sizeof(LReal))
    EXPECT_EQ(static_cast<LReal>(bc.GetReal(1)), 0.2617993877991494);
  else
    EXPECT_EQ(bc.GetReal(1), 0.2617993877991494f);
}

TEST(Container, EntriesKeepTheOrderOfTheirFirstWrite)
{
  BaseContainer bc;
  bc.SetLong(30, 1);
  bc.SetReal(10, 2);
  bc.SetBool(20, TRUE);
  bc.SetLong(10, 5);  // overwriting keeps the place
  const LONG order[] = {30, 10, 20};
  ASSERT_EQ(bc.GetEntryCount(), 3);
  for (LONG i = 0; i < 3; i++)
    EXPECT_EQ(bc.GetIndexId(i), order[i]) << "index " << i;
  // Index 1 is id 10, first written as a real and then as an integer: the place stays but the type
  // is the later one's.
  EXPECT_EQ(bc.GetIndexData(1)->GetType(), DA_LONG) << "the overwrite's type";
  EXPECT_EQ(bc.GetIndexId(3), -1);
  EXPECT_EQ(bc.GetIndexId(-1), -1);
  EXPECT_EQ(bc.GetIndexData(3), nullptr);

  // Removing an id that is no longer there reports FALSE. The entries behind the gap move up, so
  // id 10 goes from index 1 to 0 and id 20 from 2 to 1.
  EXPECT_TRUE(bc.RemoveData(30));
  EXPECT_FALSE(bc.RemoveData(30));
  EXPECT_EQ(bc.GetIndexId(0), 10);
  EXPECT_EQ(bc.GetIndexId(1), 20);
  EXPECT_EQ(bc.GetDataPointer(30), nullptr);
  bc.FlushAll();
  EXPECT_EQ(bc.GetEntryCount(), 0);
}

TEST(Container, SetDataStoresACopyOfCustomData)
{
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, 1);
  curve->InsertKnot(1, 1);
  BaseContainer bc;
  {
    // The GeData lives only in this block, so the later reads can't lean on it.
    GeData d;
    ASSERT_TRUE(d.SetCustomDataType(CUSTOMDATATYPE_SPLINE, *curve));
    bc.SetData(10026, d);
  }
  // Changes the source after the store. A shared curve would now show three knots and y 3 at 0.5;
  // a real copy still has two knots, both at y 1, and so reads 1 in the middle.
  curve->InsertKnot(0.5f, 3);
  SplineData::Free(curve);
  // Free takes the pointer by reference and sets it to null.
  EXPECT_EQ(curve, nullptr);

  // The downcast rests on the type id passed in: a mismatching id gives null, as checked below,
  // and not a pointer of the wrong class.
  SplineData* stored = static_cast<SplineData*>(bc.GetCustomDataType(10026, CUSTOMDATATYPE_SPLINE));
  ASSERT_NE(stored, nullptr) << "the stored curve must outlive the one it was made from";
  EXPECT_EQ(stored->GetKnotCount(), 2);
  EXPECT_EQ(stored->GetPoint(0.5f).y, 1);
  EXPECT_EQ(bc.GetCustomDataType(10026, kOtherCustomType), nullptr) << "another custom type";
  EXPECT_EQ(bc.GetCustomDataType(10027, CUSTOMDATATYPE_SPLINE), nullptr) << "an id not held";
  bc.SetLong(10028, 3);
  EXPECT_EQ(bc.GetCustomDataType(10028, CUSTOMDATATYPE_SPLINE), nullptr) << "a value that is no custom data";
}

TEST(Container, CopiesAreIndependentDownToTheirCustomData)
{
  Counted::clones = Counted::destroyed = 0;
  {
    BaseContainer a;
    a.SetLong(1, 1);
    GeData d;
    // The temporary Counted(7) dies at the end of this statement, so d must hold a clone. It is
    // the one object not counted in clones.
    ASSERT_TRUE(d.SetCustomDataType(kOtherCustomType, Counted(7)));
    a.SetData(2, d);
    BaseContainer b(a);
    BaseContainer c;
    c = a;
    // Each copy is changed in its own way, one overwritten and one stripped of the id, so that any
    // sharing would show in a.
    b.SetLong(1, 2);
    c.RemoveData(1);
    EXPECT_EQ(a.GetLong(1), 1);
    EXPECT_EQ(b.GetLong(1), 2);
    EXPECT_EQ(c.GetDataPointer(1), nullptr);
    CustomDataType* in_a = a.GetCustomDataType(2, kOtherCustomType);
    CustomDataType* in_b = b.GetCustomDataType(2, kOtherCustomType);
    ASSERT_NE(in_a, nullptr);
    ASSERT_NE(in_b, nullptr);
    EXPECT_NE(in_a, in_b) << "a copied container must hold its own custom data";
    EXPECT_EQ(static_cast<Counted*>(in_b)->value, 7);
  }
  EXPECT_EQ(Counted::destroyed, Counted::clones + 1) << "every copy, and the original, destroyed once";
}

TEST(Container, DirtyCountGrowsWithEveryChangeAndOnlyThen)
{
  BaseContainer bc, other;
  other.SetLong(5, 5);
  struct Step
  {
    const char* name;
    void (*change)(BaseContainer&, const BaseContainer&);
  };
  // The steps run in this order on one container and build on each other: RemoveData needs the
  // entry SetData made, and FlushAll clears what the assignment brought. Writing the same value
  // again still counts as a change.
  const Step steps[] = {
    {"SetLong", [](BaseContainer& bc, const BaseContainer&) { bc.SetLong(1, 1); }},
    {"SetLong of the same value", [](BaseContainer& bc, const BaseContainer&) { bc.SetLong(1, 1); }},
    {"SetReal", [](BaseContainer& bc, const BaseContainer&) { bc.SetReal(2, 1); }},
    {"SetBool", [](BaseContainer& bc, const BaseContainer&) { bc.SetBool(3, TRUE); }},
    {"SetData", [](BaseContainer& bc, const BaseContainer&) { bc.SetData(4, GeData(LONG(3))); }},
    {"RemoveData", [](BaseContainer& bc, const BaseContainer&) { bc.RemoveData(4); }},
    {"assignment", [](BaseContainer& bc, const BaseContainer& o) { bc = o; }},
    {"FlushAll", [](BaseContainer& bc, const BaseContainer&) { bc.FlushAll(); }},
  };
  ULONG last = bc.GetDirty();
  for (const Step& s : steps)
  {
    s.change(bc, other);
    // Only growth is required, not a step of one. For the assignment the count must pass the one
    // bc had before, whatever count the source carries.
    EXPECT_GT(bc.GetDirty(), last) << s.name;
    last = bc.GetDirty();
    bc.GetLong(1);
    bc.GetDataPointer(2);
    EXPECT_EQ(bc.GetDirty(), last) << "reads after " << s.name;
  }
}

TEST(Container, EveryWriteIsRecordedInOrder)
{
  Recording rec;
  BaseContainer bc;
  bc.SetLong(1, 1);
  bc.SetReal(2, 1);
  bc.SetBool(3, TRUE);
  bc.SetData(4, GeData(LONG(15)));
  BaseContainer elsewhere;
  elsewhere.SetLong(9, 9);
  struct Want
  {
    const BaseContainer* bc;
    LONG id;
    LONG type;
    const char* how;
  };
  const Want want[] = {{&bc, 1, DA_LONG, "SetLong"},
                       {&bc, 2, DA_REAL, "SetReal"},
                       {&bc, 3, DA_BOOL, "SetBool"},
                       {&bc, 4, DA_LONG, "SetData"},
                       {&elsewhere, 9, DA_LONG, "SetLong"}};
  const std::vector<HostContainerWrite>& got = HostWrites();
  // Must be an ASSERT, since the loop indexes want by the size of got.
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); i++)
  {
    EXPECT_EQ(got[i].container, want[i].bc) << "write " << i;
    EXPECT_EQ(got[i].id, want[i].id) << "write " << i;
    EXPECT_EQ(got[i].type, want[i].type) << "write " << i;
    EXPECT_EQ(got[i].how, want[i].how) << "write " << i;
  }
  // Turning recording off keeps the writes already listed, hence the unchanged size after one more
  // SetLong.
  HostRecordWrites(FALSE);
  bc.SetLong(5, 5);
  EXPECT_EQ(HostWrites().size(), std::size(want)) << "nothing is recorded while recording is off";
}

TEST(Container, SetParameterWritesUnderTheFirstLevelAndIsLogged)
{
  BaseObject* op = BaseObject::Alloc(Osplinecircle);
  ASSERT_NE(op, nullptr);
  // Starts after Alloc, so the single write expected below is the one SetParameter makes.
  Recording rec;
  EXPECT_TRUE(op->SetParameter(DescID(1001), GeData(LONG(4)), static_cast<DESCFLAGS_SET>(8)));
  BaseContainer* bc = op->GetDataInstance();
  ASSERT_NE(bc, nullptr);
  EXPECT_EQ(bc->GetLong(1001), 4);
  EXPECT_EQ(bc->GetDataPointer(1001)->GetType(), DA_LONG);
  ASSERT_EQ(HostWrites().size(), 1u) << "one write, reported once";
  EXPECT_EQ(HostWrites()[0].container, bc);
  EXPECT_EQ(HostWrites()[0].how, "SetParameter");
  ASSERT_EQ(HostCallLog().size(), 1u);
  EXPECT_EQ(HostCallLog()[0], "SetParameter node=5181 id=1001 data=long 4 flags=8");

  GeData back;
  EXPECT_TRUE(op->GetParameter(DescID(1001), back, static_cast<DESCFLAGS_GET>(0)));
  EXPECT_EQ(back.GetLong(), 4);
  EXPECT_FALSE(op->GetParameter(DescID(1002), back, static_cast<DESCFLAGS_GET>(0))) << "an id not held";
  // back held 4 from the read before; a failed read must clear it to DA_NIL and not leave the old
  // value.
  EXPECT_EQ(back.GetType(), DA_NIL);
  EXPECT_FALSE(op->SetParameter(DescID(), GeData(LONG(1)), static_cast<DESCFLAGS_SET>(0))) << "an empty id";
  BaseObject::Free(op);
}

TEST(Container, GeDataCopiesCustomDataThroughItsClone)
{
  Counted::clones = Counted::destroyed = 0;
  {
    GeData a;
    ASSERT_TRUE(a.SetCustomDataType(kOtherCustomType, Counted(3)));
    EXPECT_EQ(a.GetType(), DA_CUSTOMDATATYPE);
    EXPECT_EQ(a.GetCustomTypeId(), kOtherCustomType);
    GeData b(a);
    GeData c;
    c = b;
    EXPECT_EQ(Counted::clones, 3) << "set, copy and assignment each clone";
    EXPECT_NE(a.GetCustomDataType(kOtherCustomType), b.GetCustomDataType(kOtherCustomType));
    EXPECT_EQ(c.GetCustomDataType(CUSTOMDATATYPE_SPLINE), nullptr);
    // Overwriting custom data with a number destroys the clone c held. With the temporary from the
    // first set that makes two; a and b still own theirs until the block ends, which brings the
    // total to four for three clones.
    c.SetLong(1);
    EXPECT_EQ(Counted::destroyed, 2) << "the temporary and the one c held";
  }
  EXPECT_EQ(Counted::destroyed, Counted::clones + 1);
}
