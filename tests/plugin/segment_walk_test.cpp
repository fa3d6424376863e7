// The segment walk: which segments are walked, how the path points are shared
// out over them, where the points of a segment lie, and the cases that build no
// strands. With a rope radius of 0 every strand point lies on the input path, so
// a strand path shows exactly where the walk sampled.
#include "rope_fixture.h"

using namespace rope_test;

namespace {

// Segment s lies in the plane z = 1000 s, so a strand's first point names its segment.
Polyline SegmentAlongX(LONG s, Real length)
{
  return { Vector(0, 0, 1000 * s), Vector(length, 0, 1000 * s) };
}

struct WalkedSegment
{
  LONG segment;
  LONG points;
  bool operator==(const WalkedSegment& o) const { return segment == o.segment && points == o.points; }
};

std::ostream& operator<<(std::ostream& out, const WalkedSegment& w)
{
  return out << "{segment " << w.segment << ", " << w.points << " points}";
}

class SegmentWalk : public RopeTest
{
protected:
  void MakeWalk(const std::vector<Polyline>& segments, LONG points)
  {
    ASSERT_NE(MakeGenerator(segments), nullptr);
    Params().SetLong(VINTORX_POINTS, points);
    Params().SetLong(VINTORX_STRANDS, 1);
    Params().SetReal(VINTORX_ROPE_RADIUS, 0.0);
  }

  // The segment and point count of every strand, in the group's order.
  std::vector<WalkedSegment> Walked(BaseObject* group)
  {
    std::vector<WalkedSegment> walked;
    for (const Strand& s : StrandsOf(group))
    {
      std::vector<Vector> pts = PointsOf(s.path);
      LONG segment = pts.empty() ? -1 : static_cast<LONG>(std::lround(pts[0].z / 1000));
      walked.push_back(WalkedSegment{ segment, static_cast<LONG>(pts.size()) });
    }
    return walked;
  }
};

TEST_F(SegmentWalk, SharesFollowSegmentLengths)
{
  struct Case
  {
    Bool                       closed;
    std::vector<WalkedSegment> walked;
  };
  // 100 x 50 / 400 = 12.5 -> 13 and 300 x 50 / 400 = 37.5 -> 38; open paths get one more
  const Case cases[] = {
    { FALSE, { { 0, 14 }, { 1, 39 } } },
    { TRUE, { { 0, 13 }, { 1, 38 } } },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 50);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    Params().SetBool(VINTORX_CLOSED, c.closed);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Walked(group), c.walked) << (c.closed ? "closed" : "open");
    BaseObject::Free(generator_);
  }
}

TEST_F(SegmentWalk, SelectionTakesOneSegmentOrAll)
{
  struct Case
  {
    Bool                       all;
    LONG                       segment;
    std::vector<WalkedSegment> walked;
  };
  // lengths 10, 20, 40 and 7 points: all walked gives shares 1, 2, 4; one walked gets all 7
  const std::vector<WalkedSegment> every = { { 0, 2 }, { 1, 3 }, { 2, 5 } };
  const Case cases[] = {
    { TRUE, 0, every },
    { TRUE, 2, every },
    { TRUE, 5, every },
    { FALSE, 0, { { 0, 8 } } },
    { FALSE, 1, { { 1, 8 } } },
    { FALSE, 2, { { 2, 8 } } },
    { FALSE, 3, every },
    { FALSE, 9, every },
    { FALSE, -1, every },
    { FALSE, -7, every },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 10), SegmentAlongX(1, 20), SegmentAlongX(2, 40) }, 7);
    Params().SetBool(VINTORX_ALL_SEGMENTS, c.all);
    Params().SetLong(VINTORX_SEGMENT, c.segment);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Walked(group), c.walked) << "all " << c.all << ", segment " << c.segment;
    BaseObject::Free(generator_);
  }
}

TEST_F(SegmentWalk, SplineWithNoOrOneSegmentIsWalkedAsSegmentZero)
{
  const Polyline line = { Vector(0, 0, 0), Vector(60, 0, 0), Vector(60, 60, 0) };
  for (bool segmentTag : { false, true })
    for (Bool all : { FALSE, TRUE })
      for (LONG segment : { 0, 1, 4 })
      {
        SplineObject* spline = NULL;
        if (segmentTag)
          spline = HostMakeSpline({ line }, SPLINETYPE_LINEAR, FALSE, Matrix());
        else
        {
          spline = SplineObject::Alloc(static_cast<LONG>(line.size()), SPLINETYPE_LINEAR);
          ASSERT_NE(spline, nullptr);
          LONG    count  = 0;
          Vector* points = const_cast<Vector*>(HostObjectPoints(spline, &count));
          ASSERT_EQ(count, static_cast<LONG>(line.size()));
          std::copy(line.begin(), line.end(), points);
        }
        ASSERT_EQ(spline->GetSegmentCount(), segmentTag ? 1 : 0);
        ASSERT_NE(MakeGenerator(spline), nullptr);
        Params().SetLong(VINTORX_POINTS, 4);
        Params().SetLong(VINTORX_STRANDS, 1);
        Params().SetReal(VINTORX_ROPE_RADIUS, 0.0);
        Params().SetBool(VINTORX_ALL_SEGMENTS, all);
        Params().SetLong(VINTORX_SEGMENT, segment);
        std::string name = std::string(segmentTag ? "one segment" : "no segment tag") + ", all " +
                           std::to_string(all) + ", segment " + std::to_string(segment);

        BaseObject* group = Evaluate();
        ASSERT_NE(group, nullptr) << name;
        std::vector<Strand> strands = StrandsOf(group);
        ASSERT_EQ(strands.size(), 1u) << name;
        std::vector<Vector> pts = PointsOf(strands[0].path);
        ASSERT_EQ(pts.size(), 5u) << name;
        for (size_t i = 0; i < pts.size(); ++i)
        {
          Vector want = PolylineAt(line, static_cast<Real>(i) / 4);
          EXPECT_LT(Length(pts[i] - want), Tolerance(120)) << name << ", point " << i << " " << Show(pts[i]);
        }
        BaseObject::Free(generator_);
      }
}

TEST_F(SegmentWalk, PointsAreSpreadByArcLengthUpToThePathEnd)
{
  // uneven spans: natural positions would bunch the points into the first span
  const Polyline line = { Vector(0, 0, 0), Vector(10, 0, 0), Vector(100, 0, 0) };
  for (Real pathEnd : { 1.0, 0.5, 0.2 })
  {
    MakeWalk({ line }, 4);
    Params().SetReal(VINTORX_PATH_END, pathEnd);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr);
    std::vector<Strand> strands = StrandsOf(group);
    ASSERT_EQ(strands.size(), 1u);
    std::vector<Vector> pts = PointsOf(strands[0].path);
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < pts.size(); ++i)
    {
      Real wantX = 100 * pathEnd * static_cast<Real>(i) / 4;
      EXPECT_LT(Length(pts[i] - Vector(wantX, 0, 0)), Tolerance(100)) << "path end " << pathEnd << ", point " << i << " " << Show(pts[i]);
    }
    BaseObject::Free(generator_);
  }
}

TEST_F(SegmentWalk, ShareIsProductThenQuotientAtTheFlavoursWidth)
{
  struct Case
  {
    LReal length;
    LONG  points;
    LONG  shareR12;
    LONG  shareR115;
  };
  // length x points / length lands just above the integer in one width and not the other
  const Case cases[] = {
    { 0.1, 3, 4, 3 },
    { 1.7, 3, 3, 4 },
    { 0.3, 7, 8, 7 },
    { 0.7, 7, 7, 8 },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, static_cast<Real>(c.length)) }, c.points);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr);
    LONG share = IsR115() ? c.shareR115 : c.shareR12;
    EXPECT_EQ(Walked(group), std::vector<WalkedSegment>({ { 0, share + 1 } }))
      << "length " << c.length << ", " << c.points << " points";
    BaseObject::Free(generator_);
  }
}

TEST_F(SegmentWalk, UnusableSharesBuildNoStrandsForTheirSegment)
{
  struct Case
  {
    const char*                name;
    std::vector<Polyline>      segments;
    LONG                       points;
    std::vector<WalkedSegment> walked;
  };
  const Polyline zeroLength = { Vector(5, 5, 0), Vector(5, 5, 0) };
  const Case cases[] = {
    { "no points", { SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 0, {} },
    { "negative points", { SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, -5, {} },
    { "zero-length segment among longer", { zeroLength, SegmentAlongX(1, 100) }, 10, { { 1, 11 } } },
    { "every segment of zero length", { zeroLength, zeroLength }, 10, {} },
  };
  for (const Case& c : cases)
  {
    MakeWalk(c.segments, c.points);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    BaseObject* group = Evaluate();
    ASSERT_NE(group, nullptr) << c.name;
    EXPECT_EQ(Walked(group), c.walked) << c.name;
    EXPECT_EQ(NameOf(group), "Spline-Group") << c.name;
    BaseObject::Free(generator_);
  }
}

// A point count whose share would overflow a LONG path point count is past the
// memory budget; one the host cannot make room for fails the evaluation at the
// resize. Both answer NULL with everything freed.
TEST_F(SegmentWalk, OversizedSharesNeverReachAnOverflowingCount)
{
  struct Case
  {
    const char* name;
    LONG        points;
    bool        answered;
  };
  const Case cases[] = {
    { "largest point count", 2147483647, false },
    { "more points than the host holds", (1 << 25) + 1, false },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 100) }, c.points);
    LONG        liveBefore = HostLiveObjectCount();
    BaseObject* group      = Evaluate();
    EXPECT_EQ(group != nullptr, c.answered) << c.name;
    if (group)
      EXPECT_TRUE(ChildrenOf(group).empty()) << c.name;
    else
      EXPECT_EQ(HostLiveObjectCount(), liveBefore) << c.name;
    BaseObject::Free(generator_);
  }
}

TEST_F(SegmentWalk, TagFailureEndsOnlyTheCurrentSegment)
{
  struct Case
  {
    LONG              failingTag;  // counted over the whole evaluation
    std::vector<LONG> segments;    // segment of each strand built
  };
  const Case cases[] = {
    { 1, { 1, 1, 1 } },
    { 2, { 0, 1, 1, 1 } },
    { 3, { 0, 0, 1, 1, 1 } },
    { 4, { 0, 0, 0 } },
    { 6, { 0, 0, 0, 1, 1 } },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 10);
    Params().SetLong(VINTORX_STRANDS, 3);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    HostClearFaults();
    HostFailAt(FAULT_MAKETAG, c.failingTag, Tphong);
    BaseObject* group = Evaluate();
    HostClearFaults();
    ASSERT_NE(group, nullptr) << "tag " << c.failingTag;
    std::vector<LONG> segments;
    for (const WalkedSegment& w : Walked(group))
      segments.push_back(w.segment);
    EXPECT_EQ(segments, c.segments) << "tag " << c.failingTag;
    BaseObject::Free(generator_);
  }
}

// Preparing a segment's length fails the R11.5 evaluation; R12 does not look at it.
TEST_F(SegmentWalk, LengthPreparationFailureFailsOnlyR115)
{
  struct Case
  {
    LONG strands;
    LONG failingInit;  // 1, 2: measuring pass; 3, 4: the walk
  };
  const Case cases[] = { { 3, 1 }, { 3, 2 }, { 3, 3 }, { 3, 4 }, { 0, 1 }, { 0, 4 } };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 10);
    Params().SetLong(VINTORX_STRANDS, c.strands);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    LONG liveBefore = HostLiveObjectCount();
    HostClearFaults();
    HostFailAt(FAULT_LENGTH_INIT, c.failingInit);
    BaseObject* group = Evaluate();
    EXPECT_EQ(HostFaultOccurrences(FAULT_LENGTH_INIT), IsR115() ? c.failingInit : 4)
      << c.strands << " strands, init " << c.failingInit;
    HostClearFaults();
    if (IsR115())
    {
      EXPECT_EQ(group, nullptr) << c.strands << " strands, init " << c.failingInit;
      EXPECT_EQ(HostLiveObjectCount(), liveBefore);
    }
    else
      EXPECT_NE(group, nullptr) << c.strands << " strands, init " << c.failingInit;
    BaseObject::Free(generator_);
  }
}

#ifdef C4D_R115
// The input path holds one segment's length data at a time: every preparation that
// succeeds is released before the next one, in the measuring pass, in the walk (also
// for a segment without strands or whose strands end early) and in the failure exit.
TEST_F(SegmentWalk, R115EachPreparedSegmentIsReleasedBeforeTheNext)
{
  const std::string I0 = "InitLength segment=0 answer=1", I1 = "InitLength segment=1 answer=1", F = "FreeLength";
  const std::vector<std::string> bothPasses = { I0, F, I1, F, I0, F, I1, F };
  struct Case
  {
    const char*              name;
    LONG                     strands;
    HostFaultPoint           point;
    LONG                     nth;  // 0: nothing fails
    LONG                     filter;
    bool                     answered;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
    { "nothing fails", 3, FAULT_OBJECT_ALLOC, 0, FAULT_ANY_TYPE, true, bothPasses },
    { "no strands", 0, FAULT_OBJECT_ALLOC, 0, FAULT_ANY_TYPE, true, bothPasses },
    { "a tag ends the first segment's strands", 3, FAULT_MAKETAG, 2, Tphong, true, bothPasses },
    { "a sweep of the second segment fails", 3, FAULT_OBJECT_ALLOC, 5, Osweep, false, bothPasses },
    { "the first strand path's resize fails", 3, FAULT_RESIZE, 1, Ospline, false, { I0, F, I1, F, I0, F } },
    { "the measuring pass cannot prepare segment 1", 3, FAULT_LENGTH_INIT, 2, FAULT_ANY_TYPE, false,
      { I0, F, "InitLength segment=1 answer=0" } },
    { "the walk cannot prepare segment 1", 3, FAULT_LENGTH_INIT, 4, FAULT_ANY_TYPE, false,
      { I0, F, I1, F, I0, F, "InitLength segment=1 answer=0" } },
  };
  for (const Case& c : cases)
  {
    MakeWalk({ SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 10);
    Params().SetLong(VINTORX_STRANDS, c.strands);
    Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    HostClearFaults();
    HostFailAt(c.point, c.nth, c.filter);
    HostClearWrites();
    HostRecordWrites(TRUE);
    BaseObject* group = Evaluate();
    HostRecordWrites(FALSE);
    HostClearFaults();
    EXPECT_EQ(group != nullptr, c.answered) << c.name;
    std::vector<std::string> calls;
    for (const std::string& line : HostCallLog())
      if (line.rfind("InitLength", 0) == 0 || line.rfind("FreeLength", 0) == 0)
        calls.push_back(line);
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_TRUE(HostLengthPairingFaults().empty()) << c.name << ":\n" << Lines(HostLengthPairingFaults());
    EXPECT_EQ(HostPreparedLengthCount(), 0) << c.name << ": a segment is still prepared";
    BaseObject::Free(generator_);
  }
}
#endif

TEST_F(SegmentWalk, NonFiniteParametersBuildWithoutFault)
{
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  struct Case
  {
    LONG id;
    Real value;
  };
  const Case cases[] = {
    { VINTORX_PATH_END, nan }, { VINTORX_PATH_END, inf }, { VINTORX_PATH_END, -inf },
    { VINTORX_TWIST, nan }, { VINTORX_TWIST, inf }, { VINTORX_ROPE_RADIUS, nan },
    { VINTORX_ROPE_RADIUS, inf }, { VINTORX_STRAND_RADIUS, nan }, { VINTORX_PATH_ANGLE, inf },
    { VINTORX_PROFILE_ANGLE, nan }, { VINTORX_CAP_2011, nan },
  };
  for (const Case& c : cases)
    for (LONG orientation : { VINTORX_ORIENTATION_TANGENT, VINTORX_ORIENTATION_CHORD })
    {
      MakeWalk({ SegmentAlongX(0, 100), SegmentAlongX(1, 300) }, 10);
      Params().SetLong(VINTORX_STRANDS, 3);
      Params().SetBool(VINTORX_ALL_SEGMENTS, TRUE);
      Params().SetLong(VINTORX_ORIENTATION, orientation);
      Params().SetReal(c.id, c.value);
      BaseObject* group = Evaluate();
      ASSERT_NE(group, nullptr) << "id " << c.id << " = " << c.value;
      // 100 x 10 / 400 -> 3 and 300 x 10 / 400 -> 8, whatever the reals
      std::vector<Strand> strands = StrandsOf(group);
      ASSERT_EQ(strands.size(), 6u) << "id " << c.id << " = " << c.value;
      EXPECT_EQ(PointsOf(strands[0].path).size(), 4u) << "id " << c.id << " = " << c.value;
      EXPECT_EQ(PointsOf(strands[5].path).size(), 9u) << "id " << c.id << " = " << c.value;
      BaseObject::Free(generator_);
    }
}

}  // namespace
