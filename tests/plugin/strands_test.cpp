// Strand construction: the three objects of every strand, their names and order,
// the sweep settings copied from the generator, the profile and path parameters,
// and the size of each strand path.
#include <algorithm>
#include "rope_fixture.h"

using namespace rope_test;

namespace {

// Segment 0 along x at z = 0 (length 100), segment 1 at z = 1000 (length 300).
const std::vector<Polyline> kTwoSegments = {
  { Vector(0, 0, 0), Vector(100, 0, 0) },
  { Vector(0, 0, 1000), Vector(300, 0, 1000) },
};

struct Copy
{
  LONG own;
  LONG sweep;
  LONG type;
};

// The generator's sweep and cap settings and where each lands on a strand sweep,
// in the order they are copied.
const Copy kCopies[] = {
  { 1000, 1000, DA_LONG }, { 1004, 1003, DA_REAL }, { 1005, 1004, DA_REAL }, { 1003, 1002, DA_REAL },
  { 1002, 1013, DA_REAL }, { 1006, 1005, DA_BOOL }, { 1009, 1008, DA_BOOL }, { 1010, 1009, DA_BOOL },
  { 1012, 1011, DA_BOOL }, { 2000, 2000, DA_LONG }, { 2003, 2003, DA_LONG }, { 2005, 2005, DA_REAL },
  { 2001, 2001, DA_LONG }, { 2004, 2004, DA_LONG }, { 2006, 2006, DA_REAL }, { 2002, 2002, DA_LONG },
  { 2012, 2012, DA_REAL }, { 2007, 2007, DA_BOOL }, { 2008, 2008, DA_BOOL }, { 2009, 2009, DA_BOOL },
  { 2013, 2013, DA_LONG }, { 2010, 2010, DA_BOOL }, { 2011, 2011, DA_REAL },
};
const size_t kCopyCount = sizeof(kCopies) / sizeof(kCopies[0]);

struct Write
{
  LONG        id;
  std::string how;
  LONG        type;
  bool operator==(const Write& o) const { return id == o.id && how == o.how && type == o.type; }
};

std::ostream& operator<<(std::ostream& out, const Write& w)
{
  return out << "{" << w.id << " " << w.how << " type " << w.type << "}";
}

std::vector<Write> WritesInto(const BaseContainer* bc)
{
  std::vector<Write> writes;
  for (const HostContainerWrite& w : HostWrites())
    if (w.container == bc)
      writes.push_back(Write{ w.id, w.how, w.type });
  return writes;
}

class Strands : public RopeTest
{
protected:
  void BuildRope(LONG strands = 3)
  {
    ASSERT_NE(MakeGenerator(kTwoSegments), nullptr);
    Params().SetLong(VINTORX_POINTS, 4);
    Params().SetLong(VINTORX_STRANDS, strands);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
  }

  BaseObject* EvaluateRecorded()
  {
    HostClearWrites();
    HostRecordWrites(TRUE);
    BaseObject* group = Evaluate();
    HostRecordWrites(FALSE);
    return group;
  }
};

TEST_F(Strands, EveryStrandIsASweepWithATagAProfileAndAPath)
{
  BuildRope();
  BaseObject* group = Evaluate();
  ASSERT_NE(group, nullptr);
  std::vector<BaseObject*> sweeps = ChildrenOf(group);
  ASSERT_EQ(sweeps.size(), 6u);
  for (size_t n = 0; n < sweeps.size(); ++n)
  {
    BaseObject* sweep = sweeps[n];
    EXPECT_EQ(sweep->GetType(), Osweep) << "strand " << n;
    EXPECT_EQ(NameOf(sweep), "Vint") << "strand " << n;
    ASSERT_NE(sweep->GetFirstTag(), nullptr) << "strand " << n;
    EXPECT_EQ(sweep->GetFirstTag()->GetType(), Tphong) << "strand " << n;
    EXPECT_EQ(sweep->GetFirstTag()->GetNext(), nullptr) << "strand " << n << " has more than one tag";
    std::vector<BaseObject*> parts = ChildrenOf(sweep);
    ASSERT_EQ(parts.size(), 2u) << "strand " << n;
    EXPECT_EQ(parts[0]->GetType(), Osplinecircle) << "strand " << n;
    EXPECT_EQ(NameOf(parts[0]), "Vint-Radius") << "strand " << n;
    EXPECT_EQ(parts[1]->GetType(), Ospline) << "strand " << n;
    EXPECT_EQ(NameOf(parts[1]), "Vint-Path") << "strand " << n;
    EXPECT_TRUE(ChildrenOf(parts[0]).empty() && ChildrenOf(parts[1]).empty()) << "strand " << n;

    // the lower segment's three strands come first
    std::vector<Vector> pts = PointsOf(parts[1]);
    ASSERT_FALSE(pts.empty()) << "strand " << n;
    EXPECT_NEAR(pts[0].z, n < 3 ? 0 : 1000, 20) << "strand " << n;
  }
}

TEST_F(Strands, SweepSettingsAreCopiedWithTheirTypesInTableOrder)
{
  BuildRope(2);
  // a distinct value per setting, so a crossed mapping shows
  for (size_t i = 0; i < kCopyCount; ++i)
  {
    const Copy& c = kCopies[i];
    switch (c.type)
    {
      case DA_LONG: Params().SetLong(c.own, c.own + 7); break;
      case DA_REAL: Params().SetReal(c.own, static_cast<Real>(c.own) + 0.25); break;
      default: Params().SetBool(c.own, i % 2 == 0); break;
    }
  }
  BaseObject* group = EvaluateRecorded();
  ASSERT_NE(group, nullptr);
  std::vector<Strand> strands = StrandsOf(group);
  ASSERT_EQ(strands.size(), 4u);
  for (const Strand& s : strands)
  {
    BaseContainer* bc = s.sweep->GetDataInstance();
    ASSERT_NE(bc, nullptr);
    std::vector<Write> want;
    for (size_t i = 0; i < kCopyCount; ++i)
    {
      const Copy&   c      = kCopies[i];
      const GeData* stored = bc->GetDataPointer(c.sweep);
      ASSERT_NE(stored, nullptr) << "sweep parameter " << c.sweep;
      EXPECT_EQ(stored->GetType(), c.type) << "sweep parameter " << c.sweep;
      switch (c.type)
      {
        case DA_LONG: EXPECT_EQ(bc->GetLong(c.sweep), c.own + 7) << "sweep parameter " << c.sweep; break;
        case DA_REAL: EXPECT_EQ(bc->GetReal(c.sweep), static_cast<Real>(c.own) + 0.25) << "sweep parameter " << c.sweep; break;
        default: EXPECT_EQ(bc->GetBool(c.sweep), i % 2 == 0 ? TRUE : FALSE) << "sweep parameter " << c.sweep; break;
      }
      want.push_back(Write{ c.sweep, c.type == DA_LONG ? "SetLong" : c.type == DA_REAL ? "SetReal" : "SetBool", c.type });
    }
    EXPECT_EQ(WritesInto(bc), want);
  }
}

TEST_F(Strands, CopiedValuesTakeTheTypeOfTheirSetting)
{
  struct Case
  {
    const char* name;
    void (*store)(BaseContainer&);
    LONG sweepId;
    LONG type;
    LReal value;
  };
  const Case cases[] = {
    { "missing 2011", [](BaseContainer& bc) { bc.RemoveData(VINTORX_CAP_2011); }, 2011, DA_REAL, 0.0 },
    { "missing 1000", [](BaseContainer& bc) { bc.RemoveData(VINTORX_SWEEP_1000); }, 1000, DA_LONG, 0 },
    { "missing 1009", [](BaseContainer& bc) { bc.RemoveData(VINTORX_SWEEP_1008); }, 1008, DA_BOOL, 0 },
    { "2010 held as an integer", [](BaseContainer& bc) { bc.SetLong(VINTORX_CAP_2010, 5); }, 2010, DA_BOOL, 1 },
    { "2013 held as a boolean", [](BaseContainer& bc) { bc.SetBool(VINTORX_CAP_TYPE, TRUE); }, 2013, DA_LONG, 1 },
    { "own 1002 to 1013", [](BaseContainer& bc) { bc.SetReal(VINTORX_SWEEP_1013, 0.25); }, 1013, DA_REAL, 0.25 },
    { "own 1003 to 1002", [](BaseContainer& bc) { bc.SetReal(VINTORX_SWEEP_1002, 0.75); }, 1002, DA_REAL, 0.75 },
  };
  for (const Case& c : cases)
  {
    BuildRope(1);
    c.store(Params());
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr) << c.name;
    for (const Strand& s : StrandsOf(group))
    {
      const GeData* stored = s.sweep->GetDataInstance()->GetDataPointer(c.sweepId);
      ASSERT_NE(stored, nullptr) << c.name;
      EXPECT_EQ(stored->GetType(), c.type) << c.name;
      EXPECT_EQ(stored->GetReal(), static_cast<Real>(c.value)) << c.name;
    }
    BaseObject::Free(generator_);
  }
}

TEST_F(Strands, ProfileAndPathGetTheirParametersInOrder)
{
  struct Case
  {
    Bool closed;
    LONG pathType;
    LONG mode;
  };
  const Case cases[] = { { FALSE, 3, 3 }, { TRUE, 1, 2 }, { FALSE, 0, 0 } };
  for (const Case& c : cases)
  {
    std::string name = "closed " + std::to_string(c.closed) + ", type " + std::to_string(c.pathType);
    BuildRope(2);
    Params().SetReal(VINTORX_STRAND_RADIUS, 3.5);
    Params().SetReal(VINTORX_PROFILE_ANGLE, 0.125);
    Params().SetReal(VINTORX_PATH_ANGLE, 0.375);
    Params().SetBool(VINTORX_CLOSED, c.closed);
    Params().SetLong(VINTORX_PATH_TYPE, c.pathType);
    Params().SetLong(VINTORX_PATH_SUBDIVISION_MODE, c.mode);
    Params().SetLong(VINTORX_PATH_SUBDIVISION, 9);
    BaseObject* group = EvaluateRecorded();
    ASSERT_NE(group, nullptr) << name;
    std::vector<Strand> strands = StrandsOf(group);
    ASSERT_EQ(strands.size(), 4u) << name;
    for (const Strand& s : strands)
    {
      BaseContainer* profile = s.profile->GetDataInstance();
      BaseContainer* path    = s.path->GetDataInstance();
      const std::vector<Write> profileWrites = { { 2012, "SetReal", DA_REAL }, { 1001, "SetParameter", DA_LONG },
                                                 { 1004, "SetReal", DA_REAL } };
      const std::vector<Write> pathWrites = { { 1000, "SetLong", DA_LONG }, { 1001, "SetParameter", DA_LONG },
                                              { 1003, "SetLong", DA_LONG }, { 1002, "SetData", DA_LONG },
                                              { 1004, "SetReal", DA_REAL } };
      EXPECT_EQ(WritesInto(profile), profileWrites) << name;
      EXPECT_EQ(WritesInto(path), pathWrites) << name;

      EXPECT_EQ(profile->GetReal(2012), static_cast<Real>(3.5)) << name;
      EXPECT_EQ(profile->GetLong(1001, -1), 4) << name;
      EXPECT_EQ(profile->GetReal(1004), static_cast<Real>(0.125)) << name;
      EXPECT_EQ(path->GetLong(1000, -1), c.pathType) << name;
      EXPECT_EQ(path->GetLong(1001, -1), c.mode) << name;
      EXPECT_EQ(path->GetLong(1003, -1), 9) << name;
      EXPECT_EQ(path->GetLong(1002, -1), c.closed) << name;
      EXPECT_EQ(path->GetReal(1004), static_cast<Real>(0.375)) << name;
    }
    // both host parameters 1001 go through the object with flags 8
    std::string profileCall = "SetParameter node=5181 id=1001 data=long 4 flags=8";
    std::string pathCall    = "SetParameter node=5101 id=1001 data=long " + std::to_string(c.mode) + " flags=8";
    const std::vector<std::string>& log = HostCallLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), profileCall), 4) << name;
    EXPECT_EQ(std::count(log.begin(), log.end(), pathCall), 4) << name;
    BaseObject::Free(generator_);
  }
}

TEST_F(Strands, PathsAreSizedToThePathPointCountAndOtherOrientationsWriteNothing)
{
  struct Case
  {
    LONG orientation;
    Bool closed;
    LONG firstCount;   // 100 x 4 / 400 = 1
    LONG secondCount;  // 300 x 4 / 400 = 3
  };
  const Case cases[] = { { 2, FALSE, 2, 4 }, { -1, TRUE, 1, 3 }, { 99, FALSE, 2, 4 } };
  for (const Case& c : cases)
  {
    BuildRope(3);
    Params().SetLong(VINTORX_ORIENTATION, c.orientation);
    Params().SetBool(VINTORX_CLOSED, c.closed);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr) << "orientation " << c.orientation;
    std::vector<Strand> strands = StrandsOf(group);
    ASSERT_EQ(strands.size(), 6u) << "orientation " << c.orientation;
    for (size_t n = 0; n < strands.size(); ++n)
    {
      std::vector<Vector> pts = PointsOf(strands[n].path);
      EXPECT_EQ(pts.size(), static_cast<size_t>(n < 3 ? c.firstCount : c.secondCount)) << "orientation " << c.orientation;
      for (const Vector& p : pts)
        EXPECT_TRUE(p == Vector(0, 0, 0)) << "orientation " << c.orientation << " wrote " << Show(p);
    }
    BaseObject::Free(generator_);
  }
}

TEST_F(Strands, FailingResizeFailsTheEvaluation)
{
  BuildRope(3);
  LONG liveBefore = HostLiveObjectCount();
  HostResetObservation();
  HostClearFaults();
  HostFailAt(FAULT_RESIZE, 2, Ospline);
  EXPECT_EQ(Evaluate(), nullptr);
  EXPECT_EQ(HostFaultOccurrences(FAULT_RESIZE), 2);
  HostClearFaults();
  EXPECT_EQ(HostLiveObjectCount(), liveBefore) << Lines(HostLeakReport());
  EXPECT_EQ(HostFreedObjectCount(), HostAllocatedObjectCount());
}

TEST_F(Strands, MissingPathContainerOfTheSecondStrandFreesEverythingOnce)
{
  BuildRope(3);
  LONG liveBefore = HostLiveObjectCount();
  HostResetObservation();
  HostClearFaults();
  HostFailAt(FAULT_CONTAINER, 2, Ospline);
  EXPECT_EQ(Evaluate(), nullptr);
  HostClearFaults();
  EXPECT_EQ(HostLiveObjectCount(), liveBefore) << Lines(HostLeakReport());
  // clone, group, layout, locator, strand 1 (3 objects), strand 2's sweep, profile and path
  EXPECT_EQ(HostAllocatedObjectCount(), 10);
  EXPECT_EQ(HostFreedObjectCount(), 10);
}

}  // namespace
