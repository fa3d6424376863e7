// The generator's frame: entry checks, the unchanged path, the set-up's writes,
// the finish (name, working objects, matrix) and the one failure exit.
#include <algorithm>
#include "rope_fixture.h"

using namespace rope_test;

namespace {

// Two segments along x at different heights: lengths 100 and 300.
const std::vector<Polyline> kTwoSegments = {
  { Vector(0, 0, 0), Vector(100, 0, 0) },
  { Vector(0, 50, 0), Vector(300, 50, 0) },
};

// Adds a standard scene and a direct way into the generator to the base fixture. MakeGenerator
// overwrites generator_, and TearDown frees just the object held there at the end, so a test that
// builds a scene in a loop must free generator_ at the end of each round.
class RopeFrame : public RopeTest
{
protected:
  // With both segments in use, the group holds two sweeps per strand asked for: the default of 3
  // gives 6.
  void MakeRope(LONG strands = 3)
  {
    ASSERT_NE(MakeGenerator(kTwoSegments), nullptr);
    Params().SetLong(VINTORX_POINTS, 8);
    Params().SetLong(VINTORX_STRANDS, strands);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
  }

  // Counts over everything the host holds alive, so the scene's own objects are included. The type
  // must be one the scene does not contain if the count is to speak for the evaluation alone.
  LONG LiveOfType(LONG type)
  {
    std::vector<BaseObject*> live = HostLiveObjects();
    return static_cast<LONG>(std::count_if(live.begin(), live.end(), [type](BaseObject* op) { return op->GetType() == type; }));
  }

  // Answers the generator's direct call, bypassing the host's evaluation.
  BaseObject* CallGenerator(BaseObject* op, HierarchyHelp* hh)
  {
    // Going through the node data lets a test pass null arguments, which Evaluate offers no way to
    // do.
    return static_cast<ObjectData*>(generator_->GetNodeData())->GetVirtualObjects(op, hh);
  }
};

TEST_F(RopeFrame, MissingArgumentsAnswerNull)
{
  MakeRope();
  // Reset after the scene is made, so that the zero below speaks for the two calls alone and shows
  // that the arguments are checked before anything is allocated.
  HostResetObservation();
  EXPECT_EQ(CallGenerator(NULL, NULL), nullptr);
  EXPECT_EQ(CallGenerator(generator_, NULL), nullptr);
  EXPECT_EQ(HostAllocatedObjectCount(), 0);
}

TEST_F(RopeFrame, InputThatIsNotASplineAllocatesNothing)
{
  struct Case
  {
    const char* name;
    LONG        childType;  // 0: no child
  };
  const Case cases[] = { { "no child", 0 }, { "null object child", Onull }, { "sweep child", Osweep } };
  for (const Case& c : cases)
  {
    // The conditional has the type BaseObject* even when it gives NULL, which selects the overload
    // that takes a finished input instead of the one that takes segments.
    ASSERT_NE(MakeGenerator(c.childType ? BaseObject::Alloc(c.childType) : NULL), nullptr) << c.name;
    HostResetObservation();
    EXPECT_EQ(Evaluate(), nullptr) << c.name;
    // Zero means that not even the clone was made: the child is turned down before the set-up
    // begins, unlike the inputs in InputThatDoesNotServeAnswersNull, which cost four objects.
    EXPECT_EQ(HostAllocatedObjectCount(), 0) << c.name;
    EXPECT_EQ(HostFreedObjectCount(), 0) << c.name;
    BaseObject::Free(generator_);
  }
}

TEST_F(RopeFrame, SplinePrimitiveChildIsSampledThroughItsSplineForm)
{
  // a square: corners at 50 on the axes, starting on +y and turning towards +x
  BaseObject* square = BaseObject::Alloc(Osplinenside);
  ASSERT_NE(square, nullptr);
  square->GetDataInstance()->SetLong(PRIM_NSIDE_SIDES, 4);
  square->GetDataInstance()->SetReal(PRIM_NSIDE_RADIUS, 50);
  ASSERT_NE(MakeGenerator(square), nullptr);
  Params().SetLong(VINTORX_POINTS, 8);
  Params().SetLong(VINTORX_STRANDS, 1);
  // A rope radius of 0 puts the strand on the path itself, so its points can be compared with the
  // square directly.
  Params().SetReal(VINTORX_ROPE_RADIUS, 0.0);
  Params().SetBool(VINTORX_CLOSED, TRUE);
  BaseObject* group = Evaluate();
  ASSERT_NE(group, nullptr);
  std::vector<Strand> strands = StrandsOf(group);
  ASSERT_EQ(strands.size(), 1u);
  // The first corner is repeated at the end because PolylineAt measures an open line and would
  // otherwise miss the closing side. Each side is a quarter of the length, so point 1 at share 1/8
  // is the middle of the first side, (25, 25, 0), and point 2 is the corner (50, 0, 0).
  const Polyline perimeter = { Vector(0, 50, 0), Vector(50, 0, 0), Vector(0, -50, 0), Vector(-50, 0, 0), Vector(0, 50, 0) };
  std::vector<Vector> pts = PointsOf(strands[0].path);
  ASSERT_EQ(pts.size(), 8u);
  for (size_t i = 0; i < pts.size(); ++i)
  {
    // A closed strand does not repeat its first point, so 8 points divide the perimeter into 8
    // steps, not 7.
    Vector want = PolylineAt(perimeter, static_cast<Real>(i) / 8);
    EXPECT_LT(Length(pts[i] - want), Tolerance(100)) << "point " << i << ": " << Show(pts[i]) << " wanted " << Show(want);
  }
}

TEST_F(RopeFrame, UnchangedInputAnswersTheHostsCacheAndAllocatesNothing)
{
  MakeRope();
  BaseObject* first = Evaluate();
  ASSERT_NE(first, nullptr);
  // From here the counters cover the second evaluation alone.
  HostResetObservation();
  EXPECT_EQ(Evaluate(), first);
  EXPECT_EQ(HostAllocatedObjectCount(), 0);
  EXPECT_EQ(HostFreedObjectCount(), 0);
  // The cached group must still hold its strands: 2 segments x 3 strands.
  EXPECT_EQ(ChildrenOf(first).size(), 6u);
}

TEST_F(RopeFrame, CloneCallAsksForTheInputChildAlone)
{
  MakeRope();
  HostClearWrites();
  HostRecordWrites(TRUE);
  ASSERT_NE(Evaluate(), nullptr);
  // Nothing has changed since the first evaluation, yet the clone call is expected again with the
  // same arguments, so the log must hold the line twice.
  ASSERT_NE(Evaluate(), nullptr);
  HostRecordWrites(FALSE);
  const std::string call = "GetAndCheckHierarchyClone gen=1021523 hh=set op=5101 flags=1 dirty=set trans=NULL allchildren=0";
  std::vector<std::string> clones;
  for (const std::string& line : HostCallLog())
    if (line.rfind("GetAndCheckHierarchyClone", 0) == 0)
      clones.push_back(line);
  EXPECT_EQ(clones, std::vector<std::string>({ call, call }));
}

TEST_F(RopeFrame, ChangedParameterBuildsAgain)
{
  MakeRope();
  ASSERT_NE(Evaluate(), nullptr);
  // Writing the parameter after the first evaluation is the only change made, so the new
  // allocations below come from it. The rebuilt group has 2 segments x 2 strands = 4 sweeps.
  Params().SetLong(VINTORX_STRANDS, 2);
  HostResetObservation();
  BaseObject* second = Evaluate();
  ASSERT_NE(second, nullptr);
  EXPECT_GT(HostAllocatedObjectCount(), 0);
  EXPECT_EQ(ChildrenOf(second).size(), 4u);
}

TEST_F(RopeFrame, GroupIsNamedAfterTheInputWithGroupAppended)
{
  const char* names[][2] = { { "Spline", "Spline-Group" }, { "", "-Group" }, { "a b", "a b-Group" } };
  for (auto& n : names)
  {
    MakeRope();
    // The name has to be set before the evaluation, which reads it from the input's clone. An
    // empty name is no special case and leaves the suffix alone.
    Input()->SetName(String(n[0]));
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr) << n[0];
    EXPECT_EQ(NameOf(group), n[1]);
    EXPECT_EQ(group->GetType(), Onull);
    BaseObject::Free(generator_);
  }
}

TEST_F(RopeFrame, GroupTakesTheInputsLocalMatrix)
{
  // A quarter turn about z with a scale of 2 and an offset of three different values, so that a
  // swapped axis, a lost sign or a dropped scale shows up in one of the four comparisons.
  Matrix ml(Vector(5, -7, 11), Vector(0, 2, 0), Vector(-2, 0, 0), Vector(0, 0, 2));
  ASSERT_NE(MakeGenerator(kTwoSegments, SPLINETYPE_LINEAR, ml), nullptr);
  BaseObject* group = Evaluate();
  ASSERT_NE(group, nullptr);
  Matrix mg = group->GetMg();
  const Vector got[]  = { mg.off, mg.v1, mg.v2, mg.v3 };
  const Vector want[] = { ml.off, ml.v1, ml.v2, ml.v3 };
  const char*  what[] = { "offset", "x axis", "y axis", "z axis" };
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(Length(got[i] - want[i]), Tolerance(16)) << what[i] << " " << Show(got[i]) << " wanted " << Show(want[i]);
}

TEST_F(RopeFrame, FinishLeavesOnlyTheStrandSweeps)
{
  MakeRope();
  // Taken after the scene is made, so the generator and its input are already in the count and the
  // sum at the end adds the answer's objects alone.
  LONG        liveBefore = HostLiveObjectCount();
  BaseObject* group      = Evaluate();
  ASSERT_NE(group, nullptr);
  std::vector<BaseObject*> children = ChildrenOf(group);
  ASSERT_EQ(children.size(), 6u);
  for (BaseObject* c : children)
    EXPECT_EQ(c->GetType(), Osweep);
  EXPECT_EQ(LiveOfType(Osplinenside), 0) << "the layout spline is left alive";
  // The chord locator is a null object like the group, so a second one here would be a locator
  // that the finish did not free.
  EXPECT_EQ(LiveOfType(Onull), 1) << "only the group may be a live null object";
  // group + 6 x (sweep, profile, path)
  EXPECT_EQ(HostLiveObjectCount(), liveBefore + 1 + 6 * 3);
}

TEST_F(RopeFrame, NoStrandsStillAnswersANamedPlacedGroup)
{
  // A count of zero or below is not a failure: the evaluation skips the strands but still names
  // and places the group.
  for (LONG strands : { 0, -2 })
  {
    Matrix ml(Vector(1, 2, 3), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1));
    ASSERT_NE(MakeGenerator(kTwoSegments, SPLINETYPE_LINEAR, ml), nullptr);
    Params().SetLong(VINTORX_STRANDS, strands);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr) << strands << " strands";
    EXPECT_TRUE(ChildrenOf(group).empty()) << strands << " strands";
    EXPECT_EQ(NameOf(group), "Spline-Group");
    EXPECT_LT(Length(group->GetMg().off - ml.off), Tolerance(4)) << strands << " strands";
    BaseObject::Free(generator_);
  }
}

TEST_F(RopeFrame, LayoutSettingsAreWrittenInOrder)
{
  struct Case
  {
    LONG                    strands;
    std::vector<LONG>       ids;
  };
  // The single strand is the one case with a second write to 2131, while zero and negative counts
  // give the same sequence as 3. The test compares ids and setter names, not the values written.
  const Case cases[] = {
    { 3, { 2131, 2130, 1001 } },
    { 1, { 2131, 2131, 2130, 1001 } },
    { 0, { 2131, 2130, 1001 } },
    { -4, { 2131, 2130, 1001 } },
  };
  for (const Case& c : cases)
  {
    MakeRope(c.strands);
    // Cleared after MakeRope, whose own parameter writes would otherwise come first and be taken
    // for the layout's.
    HostClearWrites();
    HostRecordWrites(TRUE);
    ASSERT_NE(Evaluate(), nullptr) << c.strands << " strands";
    HostRecordWrites(FALSE);

    // the layout's container is the first one the evaluation writes to
    ASSERT_FALSE(HostWrites().empty());
    // The finish has freed the layout spline by now, so this pointer serves as an identity to
    // compare with and must not be read through.
    const BaseContainer*     layout = HostWrites().front().container;
    std::vector<LONG>        ids;
    std::vector<std::string> hows;
    for (const HostContainerWrite& w : HostWrites())
      if (w.container == layout)
      {
        ids.push_back(w.id);
        hows.push_back(w.how);
      }
    EXPECT_EQ(ids, c.ids) << c.strands << " strands";
    std::vector<std::string> wantHows(c.ids.size(), "SetLong");
    // The real value is the write before the last in each row: index 1 of three and index 2 of
    // four both fall on 2130. Every row has at least three ids, so the subtraction cannot wrap.
    wantHows[wantHows.size() - 2] = "SetReal";
    EXPECT_EQ(hows, wantHows) << c.strands << " strands";
    BaseObject::Free(generator_);
  }
}

// Each row: the evaluation answers NULL (or, for a service one flavour does not
// use, the group), and every object it made is freed exactly once.
struct FailureCase
{
  const char*    name;
  HostFaultPoint point;
  // Counted from 1 among the requests that match the filter: the chord locator is occurrence 2 of
  // Onull because the group is the first null object.
  LONG           nth;
  LONG           filter;
  // The refused object itself is not counted. Four objects come before the strands and each
  // finished strand adds three, so the sixth sweep fails at 4 + 5 x 3 = 19 and the sixth profile
  // at 20. The second profile's container fails at 4 + 3 + 2 = 9, as that sweep and profile
  // already exist.
  LONG           allocated;   // objects the evaluation made before it failed
  bool           r115Builds;  // the R11.5 flavour never reaches this service
};

// Scene: two segments, 3 strands each. The objects come in the order clone, group,
// layout spline, chord locator, then sweep, profile and path per strand.
const FailureCase kFailures[] = {
  { "clone", FAULT_CLONE, 1, FAULT_ANY_TYPE, 0, false },
  { "rope group", FAULT_OBJECT_ALLOC, 1, Onull, 1, false },
  { "length helper", FAULT_LENGTH_ALLOC, 1, FAULT_ANY_TYPE, 2, true },
  { "layout spline", FAULT_OBJECT_ALLOC, 1, Osplinenside, 2, false },
  { "layout container", FAULT_CONTAINER, 1, Osplinenside, 3, false },
  { "chord locator", FAULT_OBJECT_ALLOC, 2, Onull, 3, false },
  { "first strand sweep", FAULT_OBJECT_ALLOC, 1, Osweep, 4, false },
  { "first sweep container", FAULT_CONTAINER, 1, Osweep, 5, false },
  { "first strand profile", FAULT_OBJECT_ALLOC, 1, Osplinecircle, 5, false },
  { "second profile container", FAULT_CONTAINER, 2, Osplinecircle, 9, false },
  { "third strand of the second segment", FAULT_OBJECT_ALLOC, 6, Osweep, 19, false },
  { "last profile", FAULT_OBJECT_ALLOC, 6, Osplinecircle, 20, false },
};

// Run once with the host's own spline forms and once with GetRealSpline answering
// host-owned stand-ins, which the plug-in must never free.
TEST_F(RopeFrame, EveryFailureFreesEachObjectOnce)
{
  for (bool standIns : { false, true })
    for (const FailureCase& f : kFailures)
    {
      std::string name = std::string(f.name) + (standIns ? ", stand-in spline forms" : "");
      MakeRope();
      // The dirty count and a copy of the input's points are taken before the evaluation, to show
      // afterwards that a failure leaves the user's objects as they were.
      ULONG               paramsDirty = Params().GetDirty();
      std::vector<Vector> inputPoints = PointsOf(Input());
      LONG                liveBefore  = HostLiveObjectCount();
      HostResetObservation();
      HostClearFaults();
      if (standIns)
        HostFailAt(FAULT_REALSPLINE_OTHER, 1, FAULT_ANY_TYPE, TRUE);
      HostFailAt(f.point, f.nth, f.filter);

      BaseObject* answer  = Evaluate();
      LONG        reached = HostFaultOccurrences(f.point);
      HostClearFaults();
      // The length helper row: this flavour must not ask for the service at all, so the rope is
      // built and its objects stay alive until the generator is freed.
      if (f.r115Builds && IsR115())
      {
        EXPECT_EQ(reached, 0) << name;
        EXPECT_NE(answer, nullptr) << name;
      }
      else
      {
        // Without this check, a NULL that came from some other cause would pass as the failure
        // under test.
        EXPECT_GE(reached, f.nth) << name << ": the failure was never reached";
        EXPECT_EQ(answer, nullptr) << name;
        EXPECT_EQ(HostLiveObjectCount(), liveBefore) << name << " left alive:\n" << Lines(HostLeakReport());
        // The exact number pins the step at which the evaluation stopped, and the equal number of
        // frees shows that the exit released everything made up to there.
        EXPECT_EQ(HostAllocatedObjectCount(), f.allocated) << name;
        EXPECT_EQ(HostFreedObjectCount(), f.allocated) << name;
      }
      EXPECT_TRUE(HostBadFrees().empty()) << name << ":\n" << Lines(HostBadFrees());
      EXPECT_EQ(Params().GetDirty(), paramsDirty) << name << " changed the parameters";
      std::vector<Vector> after = PointsOf(Input());
      // The sizes are compared first because std::equal reads as many elements from the second
      // range as the first one holds. The points must match exactly, without a tolerance.
      EXPECT_TRUE(after.size() == inputPoints.size() &&
                  std::equal(after.begin(), after.end(), inputPoints.begin(),
                             [](const Vector& a, const Vector& b) { return a == b; }))
        << name << " changed the input";
      BaseObject::Free(generator_);
    }
}

// These inputs pass the entry check, since the child is a spline, and are turned down after the
// set-up. That is why four objects are made and freed here, where a child that is no spline costs
// none.
TEST_F(RopeFrame, InputThatDoesNotServeAnswersNull)
{
  struct Case
  {
    const char*           name;
    std::vector<Polyline> segments;
    bool                  dropCurve;
    bool                  curveIsNotASpline;
  };
  const Case cases[] = {
    { "one point", { { Vector(1, 2, 3) } }, false, false },
    { "no points", {}, false, false },
    { "no radius curve", kTwoSegments, true, false },
    { "radius curve of another type", kTwoSegments, false, true },
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(MakeGenerator(c.segments), nullptr) << c.name;
    // Two ways to have no usable curve: here the entry is gone, while below the id is still
    // present but holds a plain number.
    if (c.dropCurve)
      Params().RemoveData(VINTORX_RADIUS_CURVE);
    if (c.curveIsNotASpline)
      Params().SetLong(VINTORX_RADIUS_CURVE, 1);
    LONG liveBefore = HostLiveObjectCount();
    HostResetObservation();
    EXPECT_EQ(Evaluate(), nullptr) << c.name;
    EXPECT_EQ(HostLiveObjectCount(), liveBefore) << c.name;
    // clone, group, layout spline and chord locator, each freed once
    EXPECT_EQ(HostAllocatedObjectCount(), 4) << c.name;
    EXPECT_EQ(HostFreedObjectCount(), 4) << c.name;
    BaseObject::Free(generator_);
  }
}

TEST_F(RopeFrame, GeneratorWithoutAContainerAnswersNull)
{
  MakeRope();
  LONG liveBefore = HostLiveObjectCount();
  HostClearFaults();
  // Filtering by the generator's own type refuses its container alone. Params() dereferences that
  // container, so it must not be called until the fault is cleared.
  HostFailAt(FAULT_CONTAINER, 1, kVintorXId, TRUE);
  EXPECT_EQ(Evaluate(), nullptr);
  HostClearFaults();
  EXPECT_EQ(HostLiveObjectCount(), liveBefore);
}

TEST_F(RopeFrame, InputPathIsTheClonesRealSplineWhileTheNameIsTheClones)
{
  MakeRope(1);
  Params().SetReal(VINTORX_ROPE_RADIUS, 0.0);
  // the first spline form asked of a spline is the input clone's
  HostClearFaults();
  HostFailAt(FAULT_REALSPLINE_OTHER, 1, Ospline);
  BaseObject* group = Evaluate();
  HostClearFaults();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(NameOf(group), "Spline-Group");
  EXPECT_TRUE(HostBadFrees().empty()) << Lines(HostBadFrees());

  // a rope radius of 0 puts the strand on the path it sampled: the stand-in's
  std::vector<Strand> strands = StrandsOf(group);
  // One strand for each of the two segments, so the index n below selects both the strand and its
  // segment.
  ASSERT_EQ(strands.size(), 2u);
  const Vector shift = HostSpareShift();
  for (size_t n = 0; n < strands.size(); ++n)
  {
    Polyline shifted;
    for (const Vector& p : kTwoSegments[n])
      shifted.push_back(p + shift);
    std::vector<Vector> pts = PointsOf(strands[n].path);
    ASSERT_FALSE(pts.empty());
    for (size_t i = 0; i < pts.size(); ++i)
    {
      // An open strand has a point at both ends, so the last index stands for share 1 and the
      // divisor is the number of points less one.
      Vector want = PolylineAt(shifted, static_cast<Real>(i) / static_cast<Real>(pts.size() - 1));
      EXPECT_LT(Length(pts[i] - want), Tolerance(1000)) << "strand " << n << ", point " << i << ": " << Show(pts[i]);
    }
  }
}

}  // namespace
