// Evaluation of spline objects at natural positions: interpolation types, clamping
// and wrapping, NaN, segments, and unit tangents.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

namespace
{
// Two legs of length 10 at a right angle. A natural position gives every span an equal share of t,
// so open 0.5 is the corner and 0.25 the middle of the first leg.
const Polyline kCorner = {Vector(0, 0, 0), Vector(10, 0, 0), Vector(10, 10, 0)};
// Five points make four spans when open and five when closed. They zigzag in y and z, so a smooth
// curve through them clearly leaves the straight lines between them.
const Polyline kWave = {Vector(0, 0, 0), Vector(10, 8, 0), Vector(20, -3, 4), Vector(30, 5, -2), Vector(40, 0, 0)};

void ExpectNear(const Vector& got, const Vector& want, const std::string& what)
{
  // The limit applies to the length of the difference vector, not to each component, and is
  // absolute: it does not grow with the coordinates.
  Real tol = Real(100) * kFlavourTolerance;
  EXPECT_LE(Distance(got, want), tol) << what << ": got " << Text(got) << ", want " << Text(want);
}

// Owns one spline object for the length of a block, so a test that leaves early through an ASSERT
// still frees it. Declare it in place and do not copy it, because each scope frees its own
// pointer.
struct SplineScope
{
  // Null when MakeSpline could not allocate or resize the object.
  SplineObject* op;
  SplineScope(const std::vector<Polyline>& segments, LONG type, Bool closed) : op(MakeSpline(segments, type, closed)) {}
  ~SplineScope() { FreeObject(op); }
};
}

TEST(SplineEval, LinearOpenClampsAndReadsNaNAsZero)
{
  SplineScope s({kCorner}, SPLINETYPE_LINEAR, FALSE);
  ASSERT_NE(s.op, nullptr);
  struct Case
  {
    Real   t;
    Vector want;
  };
  // Three points give two spans: t = 0.75 is 1.5 spans, halfway up the second leg at (10, 5, 0).
  // Positions outside 0 to 1, infinities included, stop at the nearer end, while NaN gives the
  // first point.
  const Case cases[] = {
    {0, kCorner[0]},           {0.25f, Vector(5, 0, 0)}, {0.5f, kCorner[1]},  {0.75f, Vector(10, 5, 0)},
    {1, kCorner[2]},           {-0.5f, kCorner[0]},      {1.5f, kCorner[2]},  {NAN, kCorner[0]},
    {INFINITY, kCorner[2]},    {-INFINITY, kCorner[0]},
  };
  for (const Case& c : cases)
    ExpectNear(s.op->GetSplinePoint(c.t, 0), c.want, "t = " + std::to_string(c.t));
}

TEST(SplineEval, LinearClosedWrapsOverTheClosingSpan)
{
  SplineScope s({kCorner}, SPLINETYPE_LINEAR, TRUE);
  ASSERT_NE(s.op, nullptr);
  struct Case
  {
    Real   t;
    Vector want;
  };
  // Closing adds a third span from (10, 10, 0) back to the origin, so 5/6 is 2.5 spans, its
  // middle. Outside 0 to 1 the position wraps: -0.25 becomes 0.75, or 2.25 spans, a quarter of the
  // way back at (7.5, 7.5, 0). Likewise t = 1 is the first point again.
  const Case cases[] = {
    {0, kCorner[0]},         {Real(1) / 3, kCorner[1]}, {Real(2) / 3, kCorner[2]}, {Real(5) / 6, Vector(5, 5, 0)},
    {1, kCorner[0]},         {1.25f, Vector(7.5f, 0, 0)}, {-0.25f, Vector(7.5f, 7.5f, 0)}, {NAN, kCorner[0]},
  };
  for (const Case& c : cases)
    ExpectNear(s.op->GetSplinePoint(c.t, 0), c.want, "t = " + std::to_string(c.t));
}

TEST(SplineEval, CubicPassesThroughEveryPoint)
{
  for (Bool closed : {FALSE, TRUE})
  {
    SplineScope s({kWave}, SPLINETYPE_CUBIC, closed);
    ASSERT_NE(s.op, nullptr);
    // The closed curve has one span more, so point k sits at k/5 instead of k/4. The loop stops
    // before t = 1, which leaves the last point of the open curve unchecked here.
    LONG spans = closed ? LONG(kWave.size()) : LONG(kWave.size()) - 1;
    for (LONG k = 0; k < spans; k++)
      ExpectNear(s.op->GetSplinePoint(Real(k) / Real(spans), 0), kWave[size_t(k)],
                 std::string(closed ? "closed" : "open") + " point " + std::to_string(k));
    // Between the points the curve is not the polyline.
    Vector mid = s.op->GetSplinePoint(Real(0.5) / Real(spans), 0);
    // A linear evaluation would also pass through every point, so this check is what tells the two
    // apart: the middle of the first span must lie more than 0.1 away from the chord's middle (5,
    // 4, 0).
    EXPECT_GT(Distance(mid, (kWave[0] + kWave[1]) * Real(0.5)), Real(0.1)) << (closed ? "closed" : "open");
  }
}

TEST(SplineEval, BSplineStartsAndEndsAtTheEndPointsAndAveragesInside)
{
  SplineScope s({kWave}, SPLINETYPE_BSPLINE, FALSE);
  ASSERT_NE(s.op, nullptr);
  LONG spans = LONG(kWave.size()) - 1;
  // The ends are the exception to the averaging checked below: there the open curve meets its
  // first and last points.
  ExpectNear(s.op->GetSplinePoint(0, 0), kWave.front(), "start");
  ExpectNear(s.op->GetSplinePoint(1, 0), kWave.back(), "end");
  for (LONG k = 1; k < spans; k++)
  {
    // At an inner knot a uniform cubic B-spline weighs the point and its neighbours 1, 4, 1 over
    // 6. For k = 1 that is y = (0 + 4 * 8 - 3) / 6, about 4.83, so the curve passes below the
    // point's own 8.
    Vector want = (kWave[size_t(k - 1)] + kWave[size_t(k)] * Real(4) + kWave[size_t(k + 1)]) * (Real(1) / Real(6));
    ExpectNear(s.op->GetSplinePoint(Real(k) / Real(spans), 0), want, "knot " + std::to_string(k));
  }
}

TEST(SplineEval, TypesWithoutTheirOwnEvaluationFollowTheDocumentedOnes)
{
  struct Case
  {
    LONG        type;
    LONG        as;
    const char* name;
  };
  // Each row pairs a type with the one it must evaluate like. The type 17 row covers a number
  // outside the handled types, which must fall back to straight lines instead of failing.
  const Case cases[] = {{SPLINETYPE_AKIMA, SPLINETYPE_CUBIC, "akima as cubic"},
                        {SPLINETYPE_BEZIER, SPLINETYPE_LINEAR, "bezier as linear"},
                        {17, SPLINETYPE_LINEAR, "unknown type as linear"}};
  for (const Case& c : cases)
  {
    SplineScope s({kWave}, c.type, FALSE), ref({kWave}, c.as, FALSE);
    // These positions fall inside spans (0.4, 1.48 and 3.2 of four). At the points themselves
    // linear and cubic agree, so samples there could not show which one was used.
    for (Real t : {0.1f, 0.37f, 0.8f})
      ExpectNear(s.op->GetSplinePoint(t, 0), ref.op->GetSplinePoint(t, 0), std::string(c.name) + " at " + std::to_string(t));
  }
}

TEST(SplineEval, TangentIsTheUnitDirectionOfTheCurve)
{
  for (LONG type : {SPLINETYPE_LINEAR, SPLINETYPE_CUBIC, SPLINETYPE_BSPLINE})
    for (Bool closed : {FALSE, TRUE})
    {
      SplineScope s({kWave}, type, closed);
      // None of these lies within h of a point, whether the curve has four spans or five. At a
      // corner of the linear curve the two samples would sit on different legs and their chord
      // would match neither direction.
      for (Real t : {0.05f, 0.3f, 0.55f, 0.9f})
      {
        std::string what = "type " + std::to_string(type) + (closed ? " closed" : " open") + " t " + std::to_string(t);
        Vector tan = s.op->GetSplineTangent(t, 0);
        EXPECT_NEAR(Len(tan), 1, kFlavourTolerance * 10) << what;
        Real h = 1e-3f;
        Vector diff = Normalize(s.op->GetSplinePoint(t + h, 0) - s.op->GetSplinePoint(t - h, 0));
        // The product of two vectors is their dot product, here the cosine of the angle between
        // two unit vectors. More than 0.999 allows about 2.6 degrees and also rejects a tangent
        // that points backwards, which would give -1.
        EXPECT_GT(tan * diff, Real(0.999)) << what << ": tangent " << Text(tan) << ", chord " << Text(diff);
      }
    }
}

TEST(SplineEval, NoTangentWhereTheCurveDoesNotMove)
{
  struct Case
  {
    const char* name;
    Polyline    pts;
  };
  // In each case the curve has no direction, and the answer must be exactly the zero vector, not
  // the NaN that dividing by a zero length would give. The empty list still has to produce an
  // object.
  const Case cases[] = {{"single point", {Vector(3, 4, 5)}},
                        {"two equal points", {Vector(1, 1, 1), Vector(1, 1, 1)}},
                        {"no points", {}}};
  for (const Case& c : cases)
  {
    SplineScope s({c.pts}, SPLINETYPE_LINEAR, FALSE);
    ASSERT_NE(s.op, nullptr) << c.name;
    EXPECT_EQ(s.op->GetSplineTangent(0.5f, 0), Vector()) << c.name;
  }
  // Closed and cubic is the hardest setting for one point, since all neighbours are that same
  // point. The comparison is exact: no rounding may creep in.
  SplineScope single({{Vector(3, 4, 5)}}, SPLINETYPE_CUBIC, TRUE);
  EXPECT_EQ(single.op->GetSplinePoint(0.7f, 0), Vector(3, 4, 5)) << "a one-point segment is that point";
}

TEST(SplineEval, EachSegmentIsACurveOfItsOwnPoints)
{
  const Polyline first = {Vector(0, 0, 0), Vector(10, 0, 0)};
  const Polyline second = {Vector(0, 50, 0), Vector(0, 50, 20), Vector(0, 50, 40)};
  // Two polylines make MakeSpline write a segment tag, and t then runs from 0 to 1 within the
  // chosen segment. In segment 1, 0.75 is 1.5 of its two spans, halfway between z = 20 and z = 40.
  SplineScope s({first, second}, SPLINETYPE_LINEAR, FALSE);
  ASSERT_NE(s.op, nullptr);
  ASSERT_EQ(s.op->GetSegmentCount(), 2);
  ExpectNear(s.op->GetSplinePoint(0.5f, 0), Vector(5, 0, 0), "segment 0");
  ExpectNear(s.op->GetSplinePoint(0.75f, 1), Vector(0, 50, 30), "segment 1");
  ExpectNear(s.op->GetSplineTangent(0.5f, 1), Vector(0, 0, 1), "segment 1 tangent");
}

TEST(SplineEval, MissingSegmentsAnswerZeroAndStayInsideTheArrays)
{
  const Polyline first = {Vector(1, 2, 3), Vector(4, 5, 6)};
  const Polyline second = {Vector(7, 8, 9), Vector(10, 11, 12)};
  SplineScope two({first, second}, SPLINETYPE_CUBIC, FALSE);
  // A single polyline gets no segment tag, so this object reports zero segments and yet answers
  // for segment 0.
  SplineScope one({kCorner}, SPLINETYPE_CUBIC, FALSE);
  ASSERT_NE(two.op, nullptr);
  ASSERT_NE(one.op, nullptr);
  struct Case
  {
    const char*   name;
    SplineObject* op;
    LONG          segment;
  };
  // The third row matters because a spline without a tag still has a valid segment 0; index 1 must
  // not be taken for it.
  const Case cases[] = {{"index past the segments", two.op, 2},
                        {"negative index", two.op, -1},
                        {"index 1 of a spline without a segment tag", one.op, 1}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.op->GetSplinePoint(0.5f, c.segment), Vector()) << c.name;
    EXPECT_EQ(c.op->GetSplineTangent(0.5f, c.segment), Vector()) << c.name;
  }
  EXPECT_EQ(one.op->GetSegmentCount(), 0);
  ExpectNear(one.op->GetSplinePoint(1, 0), kCorner[2], "without a segment tag segment 0 holds every point");

  // Segment counts that promise more points than the spline has are cut to the points held.
  Segment* segs = two.op->GetSegmentW();
  // Segment 1 starts after the points of the segments before it, so emptying segment 0 moves its
  // start to point 0. Its count of 1000 then has to shrink to the four points the object holds.
  segs[0].cnt = 0;
  segs[1].cnt = 1000;
  EXPECT_EQ(two.op->GetSplinePoint(0.5f, 0), Vector()) << "empty segment";
  // The reference holds the same four points as one segment, which is what the cut segment 1 must
  // evaluate to.
  SplineScope all({{first[0], first[1], second[0], second[1]}}, SPLINETYPE_CUBIC, FALSE);
  ExpectNear(two.op->GetSplinePoint(0.4f, 1), all.op->GetSplinePoint(0.4f, 0), "overlong segment");
}

TEST(SplineEval, AnOtherPointArrayCanStandInForTheSplines)
{
  SplineScope s({kCorner}, SPLINETYPE_LINEAR, FALSE);
  // One entry for each point of the spline, since the spline's own counts still decide how far the
  // array is read. The z of 100 shows which array an answer came from, and the second call shows
  // that the substitute is not kept.
  const Vector moved[] = {Vector(0, 0, 100), Vector(10, 0, 100), Vector(10, 10, 100)};
  ExpectNear(s.op->GetSplinePoint(0.25f, 0, moved), Vector(5, 0, 100), "given points");
  ExpectNear(s.op->GetSplinePoint(0.25f, 0), Vector(5, 0, 0), "own points");
}

namespace
{
// Three segments of 2, 3 and 2 points; each segment's first point names it.
const std::vector<Polyline> kThree = {{Vector(0, 0, 0), Vector(1, 0, 0)},
                                      {Vector(0, 10, 0), Vector(1, 10, 0), Vector(2, 10, 0)},
                                      {Vector(0, 20, 0), Vector(1, 20, 0)}};

// The same seven points cut 3, 2, 2.
const Vector kRecut[3] = {Vector(0, 0, 0), Vector(1, 10, 0), Vector(0, 20, 0)};

// Reaches the array without GetSegmentW, so a look-up that only notices that call would go stale.
// Null if the object has no segment tag.
Segment* SegmentsThroughTag(SplineObject* op)
{
  VariableTag* tag = static_cast<VariableTag*>(op->GetTag(Tsegment));
  return tag ? static_cast<Segment*>(tag->GetLowlevelDataAddressW()) : nullptr;
}

// The same array, reached by walking the object's tags rather than asking for it.
Segment* SegmentsThroughTagWalk(SplineObject* op)
{
  for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext())
    if (t->GetType() == Tsegment)
      return static_cast<Segment*>(static_cast<VariableTag*>(t)->GetLowlevelDataAddressW());
  return nullptr;
}

// The total stays 7 while the segments' first points move from 0, 2, 5 to 0, 3, 5. Only segment 1
// therefore changes its answer, from (0, 10, 0) to (1, 10, 0), and that is what reveals a stale
// look-up.
void Recut(Segment* segs)
{
  segs[0].cnt = 3;
  segs[1].cnt = 2;
  segs[2].cnt = 2;
}
}

// A copy made by the host holds arrays nobody else has written: what its look-ups
// keep must still follow every way its segments can change after it was sampled.
TEST(SplineEval, SegmentLookUpsFollowEveryChangeOfTheSegments)
{
  struct Case
  {
    const char*                                     name;
    // Only its presence counts: when set, the runner fetches the writable array before the first
    // samples and hands it to change as the kept pointer. The function itself is not called.
    std::function<void(SplineObject*)>              before;  // ahead of the first samples
    std::function<void(SplineObject*, Segment*)>    change;  // after them
    Vector                                          first[4];  // segment 3: none unless made
  };
  // The two resize rows keep all seven points and alter only the segment count. A removed segment
  // must answer zero, and so must an added one whose count nobody has written.
  const Case cases[] = {
    {"counts written through GetSegmentW", nullptr, [](SplineObject* op, Segment*) { Recut(op->GetSegmentW()); },
     {kRecut[0], kRecut[1], kRecut[2]}},
    {"counts written through an array kept from before", [](SplineObject*) {},
     [](SplineObject*, Segment* kept) { Recut(kept); }, {kRecut[0], kRecut[1], kRecut[2]}},
    {"counts written through the tag's address", nullptr,
     [](SplineObject* op, Segment*) { Recut(SegmentsThroughTag(op)); }, {kRecut[0], kRecut[1], kRecut[2]}},
    {"counts written through the address of a tag found by walking the tags", nullptr,
     [](SplineObject* op, Segment*) { Recut(SegmentsThroughTagWalk(op)); }, {kRecut[0], kRecut[1], kRecut[2]}},
    {"a new segment tag written after a sample",
     nullptr,
     [](SplineObject* op, Segment*) {
       op->KillTag(Tsegment);
       VariableTag* tag = op->MakeVariableTag(Tsegment, 3);
       // Sampling between making the tag and writing its counts gives a look-up the chance to
       // remember the unwritten state. The write that follows must still be seen.
       op->GetSplinePoint(0, 1);
       Recut(static_cast<Segment*>(tag->GetLowlevelDataAddressW()));
     },
     {kRecut[0], kRecut[1], kRecut[2]}},
    {"fewer segments", nullptr, [](SplineObject* op, Segment*) { op->ResizeObject(7, 2); },
     {kThree[0][0], kThree[1][0], Vector()}},
    {"more segments", nullptr, [](SplineObject* op, Segment*) { op->ResizeObject(7, 4); },
     {kThree[0][0], kThree[1][0], kThree[2][0], Vector()}},
    {"another spline sampled in between", nullptr,
     [](SplineObject*, Segment*) {
       // Its segments start at points 0, 1 and 2, unlike the tested copy's 0, 2 and 5, so anything
       // remembered across objects would give wrong points.
       SplineScope other({{Vector(5, 5, 5)}, {Vector(6, 6, 6)}, {Vector(7, 7, 7), Vector(8, 8, 8)}}, SPLINETYPE_LINEAR,
                         FALSE);
       BaseObject* copy = other.op->GetClone();
       for (LONG s = 0; s < 3; s++)
         static_cast<SplineObject*>(copy)->GetSplinePoint(0, s);
       BaseObject::Free(copy);
     },
     {kThree[0][0], kThree[1][0], kThree[2][0]}},
  };
  // Each case changes a fresh clone, so the original keeps its 2, 3, 2 cut and no case depends on
  // another.
  SplineScope original(kThree, SPLINETYPE_LINEAR, FALSE);
  for (const Case& c : cases)
  {
    BaseObject*   copy = original.op->GetClone();
    SplineObject* op   = static_cast<SplineObject*>(copy);
    ASSERT_NE(op, nullptr) << c.name;
    Segment* kept = c.before ? op->GetSegmentW() : nullptr;
    // This pass checks the copy and also lets the look-ups fill. Without it the change would come
    // before anything was remembered, and the second pass would prove nothing.
    for (LONG s = 0; s < 4; s++)
      ExpectNear(op->GetSplinePoint(0, s), s < 3 ? kThree[static_cast<size_t>(s)][0] : Vector(),
                 std::string(c.name) + ", as copied");
    c.change(op, kept);
    for (LONG s = 0; s < 4; s++)
      ExpectNear(op->GetSplinePoint(0, s), c.first[s], std::string(c.name) + ", segment " + std::to_string(s));
    BaseObject::Free(copy);
  }
}
