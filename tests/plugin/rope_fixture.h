// A generator object made through the started plug-in, with an input spline under
// it, evaluated as the host does; and what the tests read back from its answer.
#ifndef ROPE_FIXTURE_H__
#define ROPE_FIXTURE_H__

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "plugin_host.h"
#include "../../res/description/Ovintor.h"

namespace rope_test {

const LONG kVintorXId = 1021523;

typedef std::vector<Vector> Polyline;

// For coordinates of about `scale`, a few hundred ulps of the flavour's real type.
inline Real Tolerance(Real scale = 1.0)
{
  return static_cast<Real>(256) * std::numeric_limits<Real>::epsilon() * scale;
}

inline bool IsR115() { return std::string(VINTORX_FLAVOUR) == "r115"; }

inline std::string Show(const Vector& v)
{
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline Real Length(const Vector& v) { return std::sqrt(v * v); }

// The object's points, copied; empty when it holds none.
inline std::vector<Vector> PointsOf(BaseObject* op)
{
  LONG          count  = 0;
  const Vector* points = op ? HostObjectPoints(op, &count) : NULL;
  return points ? std::vector<Vector>(points, points + count) : std::vector<Vector>();
}

inline std::vector<BaseObject*> ChildrenOf(BaseObject* op)
{
  std::vector<BaseObject*> children;
  for (BaseObject* c = op ? op->GetDown() : NULL; c; c = c->GetNext())
    children.push_back(c);
  return children;
}

inline std::string NameOf(BaseObject* op) { return op->GetName().GetCString(); }

// One strand of the answer: the sweep with its profile and path.
struct Strand
{
  BaseObject*   sweep;
  BaseObject*   profile;
  SplineObject* path;
};

// The group's children as strands; a child without the two sub-objects fails the test.
inline std::vector<Strand> StrandsOf(BaseObject* group)
{
  std::vector<Strand> strands;
  for (BaseObject* sweep : ChildrenOf(group))
  {
    std::vector<BaseObject*> parts = ChildrenOf(sweep);
    EXPECT_EQ(parts.size(), 2u) << "strand sweep " << strands.size() << " has " << parts.size() << " children";
    if (parts.size() != 2)
      return strands;
    strands.push_back(Strand{ sweep, parts[0], static_cast<SplineObject*>(parts[1]) });
  }
  return strands;
}

// A polyline's point at length share u, measured independently of the host.
inline Vector PolylineAt(const Polyline& line, Real u)
{
  Real total = 0.0;
  for (size_t i = 1; i < line.size(); ++i)
    total += Length(line[i] - line[i - 1]);
  Real wanted = std::fmin(std::fmax(u, static_cast<Real>(0.0)), static_cast<Real>(1.0)) * total;
  for (size_t i = 1; i < line.size(); ++i)
  {
    Real span = Length(line[i] - line[i - 1]);
    if (wanted <= span && span > 0.0)
      return line[i - 1] + (line[i] - line[i - 1]) * (wanted / span);
    wanted -= span;
  }
  return line.back();
}

class RopeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NE(StartedPlugin(), nullptr);
    HostClearFaults();
    HostRecordWrites(FALSE);
    HostClearWrites();
    HostResetObservation();
    liveBefore_    = HostLiveObjectCount();
    curvesBefore_  = HostLiveSplineDataCount();
    lengthsBefore_ = HostLiveLengthDataCount();
  }

  void TearDown() override
  {
    HostClearFaults();
    HostRecordWrites(FALSE);
    BaseObject::Free(generator_);
    EXPECT_EQ(HostLiveObjectCount(), liveBefore_) << "left alive:\n" << Lines(HostLeakReport());
    // the generator's container held the only curve and the evaluations' helpers are gone
    EXPECT_EQ(HostLiveSplineDataCount(), curvesBefore_) << "curves (SplineData) left alive";
    EXPECT_EQ(HostLiveLengthDataCount(), lengthsBefore_) << "length helpers (SplineLengthData) left alive";
    EXPECT_TRUE(HostBadFrees().empty()) << Lines(HostBadFrees());
    EXPECT_TRUE(HostLengthPairingFaults().empty()) << Lines(HostLengthPairingFaults());
    EXPECT_EQ(HostPreparedLengthCount(), 0) << "a spline's length data is prepared and was never released";
  }

  static std::string Lines(const std::vector<std::string>& lines)
  {
    std::string text;
    for (const std::string& l : lines)
      text += l + "\n";
    return text;
  }

  // The generator as the host makes it (registered allocator, Init), with input under it.
  BaseObject* MakeGenerator(BaseObject* input)
  {
    generator_ = BaseObject::Alloc(kVintorXId);
    EXPECT_NE(generator_, nullptr) << "the plug-in's object type cannot be made";
    if (generator_ && input)
      input->InsertUnderLast(generator_);
    else if (input)
      BaseObject::Free(input);
    return generator_;
  }

  BaseObject* MakeGenerator(const std::vector<Polyline>& segments, LONG type = SPLINETYPE_LINEAR,
                            const Matrix& ml = Matrix())
  {
    SplineObject* spline = HostMakeSpline(segments, type, FALSE, ml);
    EXPECT_NE(spline, nullptr);
    if (spline)
      spline->SetName(String("Spline"));
    return MakeGenerator(spline);
  }

  BaseContainer& Params() { return *generator_->GetDataInstance(); }
  BaseObject*    Input() { return generator_->GetDown(); }

  // A linear radius curve through the knots, replacing the default one.
  void SetRadiusCurve(const std::vector<std::pair<Real, Real>>& knots)
  {
    SplineData* curve = SplineData::Alloc();
    ASSERT_NE(curve, nullptr);
    curve->MakeLinearSpline(-1);
    for (const auto& k : knots)
      curve->InsertKnot(k.first, k.second, 0);
    GeData d;
    d.SetCustomDataType(CUSTOMDATATYPE_SPLINE, *curve);
    Params().SetData(VINTORX_RADIUS_CURVE, d);
    SplineData::Free(curve);
  }

  BaseObject* Evaluate() { return HostEvaluateGenerator(generator_); }

  BaseObject* generator_     = NULL;
  LONG        liveBefore_    = 0;
  LONG        curvesBefore_  = 0;
  LONG        lengthsBefore_ = 0;
};

}  // namespace rope_test

#endif
