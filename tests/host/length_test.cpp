// Arc length of spline segments and the map from length share to natural position,
// through the length helper and, in R11.5, through the spline's own length data.

#include <cmath>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

namespace
{
// Spans of length 3, 4 and 5.
const Polyline kSteps = {Vector(0, 0, 0), Vector(3, 0, 0), Vector(3, 4, 0), Vector(3, 4, 5)};
const Polyline kWave = {Vector(0, 0, 0), Vector(10, 8, 0), Vector(20, -3, 4), Vector(30, 5, -2), Vector(40, 0, 0)};

struct LengthScope
{
  SplineLengthData* data = SplineLengthData::Alloc();
  ~LengthScope() { SplineLengthData::Free(data); }
};

// The point at arc length s along a polyline (open or closed).
Vector PolylineAt(const Polyline& pts, Bool closed, LReal s)
{
  size_t spans = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < spans; i++)
  {
    Vector a = pts[i], b = pts[(i + 1) % pts.size()];
    LReal len = Len(b - a);
    if (s <= len || i + 1 == spans)
      return a + (b - a) * Real(s / len);
    s -= len;
  }
  return pts.front();
}

// Arc length along a curve up to natural position t, by many small chords.
LReal ArcTo(SplineObject* op, LONG segment, Real t)
{
  const int n = 20000;
  LReal sum = 0;
  Vector prev = op->GetSplinePoint(0, segment);
  for (int i = 1; i <= n; i++)
  {
    Vector p = op->GetSplinePoint(t * Real(i) / Real(n), segment);
    sum += Len(p - prev);
    prev = p;
  }
  return sum;
}
}

TEST(Length, LinearSegmentLengthIsExact)
{
  struct Case
  {
    const char* name;
    Bool        closed;
    LReal       length;
  };
  const Case cases[] = {{"open", FALSE, 12}, {"closed", TRUE, 12 + std::sqrt(LReal(50))}};
  for (const Case& c : cases)
  {
    SplineObject* op = MakeSpline({kSteps}, SPLINETYPE_LINEAR, c.closed);
    LengthScope helper;
    ASSERT_NE(helper.data, nullptr);
    EXPECT_TRUE(helper.data->Init(op, 0));
    EXPECT_NEAR(helper.data->GetLength(), c.length, c.length * kFlavourTolerance) << c.name;
    FreeObject(op);
  }
}

TEST(Length, LinearShareLandsAtThatShareOfTheLength)
{
  for (Bool closed : {FALSE, TRUE})
  {
    SplineObject* op = MakeSpline({kSteps}, SPLINETYPE_LINEAR, closed);
    LengthScope helper;
    ASSERT_TRUE(helper.data->Init(op, 0));
    LReal length = helper.data->GetLength();
    for (Real u : {0.0f, 0.1f, 0.25f, 0.5f, 7.0f / 12.0f, 0.9f, 1.0f})
    {
      Vector got = op->GetSplinePoint(helper.data->UniformToNatural(u), 0);
      Vector want = PolylineAt(kSteps, closed, u * length);
      EXPECT_LE(Distance(got, want), Real(10) * kFlavourTolerance * Real(length))
        << (closed ? "closed" : "open") << ", u " << u << ": " << Text(got) << " want " << Text(want);
    }
    FreeObject(op);
  }
}

TEST(Length, ShareIsClampedAndNaNReadsAsZero)
{
  SplineObject* op = MakeSpline({kSteps}, SPLINETYPE_LINEAR, FALSE);
  LengthScope helper;
  ASSERT_TRUE(helper.data->Init(op, 0));
  struct Case
  {
    Real u;
    Real natural;
  };
  const Case cases[] = {{-0.5f, 0}, {NAN, 0}, {1.5f, 1}, {INFINITY, 1}, {-INFINITY, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(helper.data->UniformToNatural(c.u), c.natural) << "u " << c.u;
  FreeObject(op);
}

TEST(Length, CurvedSegmentsAreMeasuredWithinATenThousandth)
{
  for (LONG type : {SPLINETYPE_CUBIC, SPLINETYPE_BSPLINE})
    for (Bool closed : {FALSE, TRUE})
    {
      std::string what = std::string(type == SPLINETYPE_CUBIC ? "cubic" : "b-spline") + (closed ? " closed" : " open");
      SplineObject* op = MakeSpline({kWave}, type, closed);
      LengthScope helper;
      ASSERT_TRUE(helper.data->Init(op, 0)) << what;
      LReal ref = ArcTo(op, 0, 1);
      LReal length = helper.data->GetLength();
      EXPECT_NEAR(length, ref, 1e-4 * ref) << what;
      for (Real u : {0.1f, 0.33f, 0.5f, 0.77f, 0.95f})
      {
        LReal at = ArcTo(op, 0, helper.data->UniformToNatural(u));
        EXPECT_NEAR(at, u * ref, 1e-4 * ref) << what << ", u " << u;
      }
      FreeObject(op);
    }
}

TEST(Length, MeasuresTheSegmentItWasLastPreparedOn)
{
  const Polyline first = {Vector(0, 0, 0), Vector(100, 0, 0)};
  const Polyline second = {Vector(0, 0, 0), Vector(0, 300, 0)};
  SplineObject* op = MakeSpline({first, second}, SPLINETYPE_LINEAR, FALSE);
  LengthScope helper;
  ASSERT_TRUE(helper.data->Init(op, 0));
  EXPECT_NEAR(helper.data->GetLength(), 100, 100 * kFlavourTolerance);
  ASSERT_TRUE(helper.data->Init(op, 1));
  EXPECT_NEAR(helper.data->GetLength(), 300, 300 * kFlavourTolerance);
  EXPECT_NEAR(helper.data->UniformToNatural(0.5f), 0.5f, kFlavourTolerance);
  FreeObject(op);
}

TEST(Length, SegmentsWithoutLengthMapEverythingToZero)
{
  const Polyline same = {Vector(5, 5, 5), Vector(5, 5, 5), Vector(5, 5, 5)};
  SplineObject* flat = MakeSpline({same}, SPLINETYPE_CUBIC, FALSE);
  SplineObject* two = MakeSpline({kSteps, kSteps}, SPLINETYPE_LINEAR, FALSE);
  SplineObject* empty = MakeSpline({{}}, SPLINETYPE_LINEAR, FALSE);
  struct Case
  {
    const char*   name;
    SplineObject* op;
    LONG          segment;
    Bool          prepared;
  };
  const Case cases[] = {{"points on one spot", flat, 0, TRUE},     {"no points", empty, 0, TRUE},
                        {"segment past the end", two, 2, FALSE},  {"negative segment", two, -1, FALSE},
                        {"no spline", nullptr, 0, FALSE}};
  for (const Case& c : cases)
  {
    LengthScope helper;
    // Prepared on a real segment first, so that stale data would show.
    ASSERT_TRUE(helper.data->Init(two, 0));
    EXPECT_EQ(helper.data->Init(c.op, c.segment), c.prepared) << c.name;
    EXPECT_EQ(helper.data->GetLength(), 0) << c.name;
    for (Real u : {0.0f, 0.5f, 1.0f})
      EXPECT_EQ(helper.data->UniformToNatural(u), 0) << c.name << ", u " << u;
  }
  FreeObject(flat);
  FreeObject(two);
  FreeObject(empty);
}

TEST(Length, HelperKeepsItsDataWhenTheSplineChangesAfterwards)
{
  SplineObject* op = MakeSpline({kSteps}, SPLINETYPE_LINEAR, FALSE);
  LengthScope helper;
  ASSERT_TRUE(helper.data->Init(op, 0));
  op->ResizeObject(0);
  EXPECT_NEAR(helper.data->GetLength(), 12, 12 * kFlavourTolerance);
  EXPECT_NEAR(helper.data->UniformToNatural(0.25f), Real(1) / 3, kFlavourTolerance);
  FreeObject(op);
}

TEST(Length, PreparingAgainSeesEveryChangeOfTheSegment)
{
  struct Change
  {
    const char* what;
    void (*apply)(SplineObject* op);
  };
  const Change changes[] = {
      {"nothing", [](SplineObject*) {}},
      {"one point moved a little", [](SplineObject* op) { WritablePoints(op)[2].z += Real(0.5); }},
      {"the last point moved", [](SplineObject* op) { WritablePoints(op)[4].x = 55; }},
      {"closed", [](SplineObject* op) { op->GetDataInstance()->SetLong(SPLINEOBJECT_CLOSED, TRUE); }},
      {"made cubic", [](SplineObject* op) { op->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_CUBIC); }},
      {"a point more", [](SplineObject* op) { op->ResizeObject(6); WritablePoints(op)[5] = Vector(50, 10, 0); }},
      {"a point less", [](SplineObject* op) { op->ResizeObject(4); }},
  };
  for (const Change& c : changes)
  {
    SplineObject* op = MakeSpline({kWave}, SPLINETYPE_LINEAR, FALSE);
    ASSERT_NE(op, nullptr);
    LengthScope reused, fresh;
    ASSERT_TRUE(reused.data->Init(op, 0));
    c.apply(op);
    ASSERT_TRUE(reused.data->Init(op, 0)) << c.what;
    ASSERT_TRUE(fresh.data->Init(op, 0)) << c.what;
    EXPECT_EQ(reused.data->GetLength(), fresh.data->GetLength()) << c.what;
    for (Real u : {0.1f, 0.5f, 0.9f})
      EXPECT_EQ(reused.data->UniformToNatural(u), fresh.data->UniformToNatural(u)) << c.what << ", u " << u;
    FreeObject(op);
  }
}

TEST(Length, PreparingOnOtherPointsMeasuresThem)
{
  SplineObject* op = MakeSpline({kWave}, SPLINETYPE_LINEAR, FALSE);
  ASSERT_NE(op, nullptr);
  const Vector stretched[] = {Vector(0, 0, 0), Vector(20, 0, 0), Vector(40, 0, 0), Vector(60, 0, 0), Vector(80, 0, 0)};
  LengthScope helper;
  ASSERT_TRUE(helper.data->Init(op, 0));
  ASSERT_TRUE(helper.data->Init(op, 0, stretched));
  EXPECT_NEAR(helper.data->GetLength(), 80, 80 * kFlavourTolerance);
  ASSERT_TRUE(helper.data->Init(op, 0));
  EXPECT_GT(helper.data->GetLength(), 40);
  EXPECT_LT(helper.data->GetLength(), 70);
  FreeObject(op);
}

#ifdef C4D_R115
TEST(Length, SplinesOwnLengthDataR115Only)
{
  SplineObject* op = MakeSpline({kSteps, kWave}, SPLINETYPE_CUBIC, FALSE);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetLength(), 0) << "nothing prepared yet";
  EXPECT_EQ(op->UniformToNatural(0.5f), 0) << "nothing prepared yet";
  LengthScope helper;
  for (LONG segment : {0, 1})
  {
    ASSERT_TRUE(op->InitLength(segment));
    ASSERT_TRUE(helper.data->Init(op, segment));
    EXPECT_EQ(op->GetLength(), helper.data->GetLength()) << "segment " << segment;
    for (Real u : {0.2f, 0.6f})
      EXPECT_EQ(op->UniformToNatural(u), helper.data->UniformToNatural(u)) << "segment " << segment << ", u " << u;
    op->FreeLength();
    EXPECT_EQ(op->GetLength(), 0) << "released";
  }
  EXPECT_FALSE(op->InitLength(5)) << "no such segment";
  HostFailAt(FAULT_LENGTH_INIT, 1);
  EXPECT_FALSE(op->InitLength(0));
  HostClearFaults();
  EXPECT_EQ(op->GetLength(), 0);
  FreeObject(op);
}
#endif
