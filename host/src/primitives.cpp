// Spline primitives (n-side, circle) and the spline forms the host keeps for them,
// plus the spare splines that tests can make GetRealSpline answer instead.

#include <cmath>
#include <cstring>
#include <unordered_map>
#include "host_objects.h"

namespace
{
// Counts beyond this are refused (no points) rather than attempted.
const LONG kMaxPrimitivePoints = 1 << 20;
const LONG kCirclePoints = 36;
const LONG kDefaultSides = 6;
const Real kDefaultRadius = 200;
const LONG kDefaultSubdivision = 8;

// Spare splines by the object they stand in for; the host frees them at reset and exit.
struct SpareSplines
{
  std::unordered_map<const BaseObject*, SplineObject*> by_object;
  ~SpareSplines() { FreeAll(); }
  void FreeAll()
  {
    for (auto& entry : by_object)
      HostNodeAccess::DeleteOwned(entry.second);
    by_object.clear();
  }
};

SpareSplines& Spares()
{
  static SpareSplines spares;
  return spares;
}

// Corner k of a regular polygon: k = 0 on the +y axis, turning towards +x.
Vector Corner(Real radius, LONG k, LONG n)
{
  Real a = Real(2 * pi) * static_cast<Real>(k) / static_cast<Real>(n);
  return Vector(radius * std::sin(a), radius * std::cos(a), 0);
}

// Fills spline with count points from point(k), one segment, the given type, closed.
template <typename PointFn>
void FillClosed(SplineObject* spline, LONG count, LONG type, PointFn point)
{
  VariableTag* tag = HostNodeAccess::EnsureVariableTag(spline, Tpoint);
  if (!tag || !HostNodeAccess::ResizeTag(tag, count))
  {
    if (tag)
      HostNodeAccess::ResizeTag(tag, 0);
    count = 0;
  }
  Vector* pts = count > 0 ? static_cast<Vector*>(tag->GetLowlevelDataAddressW()) : nullptr;
  for (LONG k = 0; k < count; k++)
    pts[k] = point(k);
  HostQuietWrites quiet;
  BaseContainer& bc = HostNodeAccess::Container(spline);
  bc.SetLong(SPLINEOBJECT_TYPE, type);
  bc.SetLong(SPLINEOBJECT_CLOSED, TRUE);
}

// With interpolation 0 the n-side has its corners only; natural, uniform and
// subdivided interpolation (1, 2, 4) add SPLINEOBJECT_SUB points along each edge;
// adaptive (3) adds none, the edges being straight.
void BuildNSide(BaseObject* op, SplineObject* spline)
{
  const BaseContainer& bc = HostNodeAccess::Container(op);
  LONG sides = bc.GetLong(PRIM_NSIDE_SIDES, kDefaultSides);
  Real radius = bc.GetReal(PRIM_NSIDE_RADIUS, kDefaultRadius);
  LONG interpolation = bc.GetLong(SPLINEOBJECT_INTERPOLATION, 0);
  LONG per_edge = 1;
  if (interpolation == 1 || interpolation == 2 || interpolation == 4)
  {
    LONG sub = bc.GetLong(SPLINEOBJECT_SUB, kDefaultSubdivision);
    per_edge = sub > 0 && sub < kMaxPrimitivePoints ? sub + 1 : 1;
  }
  if (sides < 2 || sides > kMaxPrimitivePoints / per_edge)
    sides = 0;
  FillClosed(spline, sides * per_edge, SPLINETYPE_LINEAR, [&](LONG k) {
    LONG edge = k / per_edge;
    Real f = static_cast<Real>(k % per_edge) / static_cast<Real>(per_edge);
    Vector a = Corner(radius, edge, sides), b = Corner(radius, (edge + 1) % sides, sides);
    return a + (b - a) * f;
  });
}

void BuildCircle(BaseObject* op, SplineObject* spline)
{
  Real radius = HostNodeAccess::Container(op).GetReal(PRIM_CIRCLE_RADIUS, kDefaultRadius);
  FillClosed(spline, kCirclePoints, SPLINETYPE_CUBIC, [&](LONG k) { return Corner(radius, k, kCirclePoints); });
}

void CopyForm(SplineObject* dst, SplineObject* src)
{
  LONG types[2] = {Tpoint, Tsegment};
  for (LONG type : types)
  {
    VariableTag* from = src ? HostNodeAccess::FirstVariableTag(src, type) : nullptr;
    VariableTag* to = HostNodeAccess::EnsureVariableTag(dst, type);
    LONG count = from ? from->GetDataCount() : 0;
    if (!to || !HostNodeAccess::ResizeTag(to, count))
      continue;
    size_t size = type == Tpoint ? sizeof(Vector) : sizeof(Segment);
    if (count > 0)
      std::memcpy(to->GetLowlevelDataAddressW(), from->GetLowlevelDataAddressR(), size * static_cast<size_t>(count));
  }
  HostQuietWrites quiet;
  HostNodeAccess::Container(dst) = src ? HostNodeAccess::Container(src) : BaseContainer();
}
}

SplineObject* HostPrimitiveSpline(BaseObject* op)
{
  LONG type = op->GetType();
  if (type != Osplinenside && type != Osplinecircle)
    return nullptr;
  SplineObject*& spline = HostNodeAccess::RealSpline(op);
  ULONG stamp = HostNodeAccess::Container(op).GetDirty();
  if (spline && HostNodeAccess::RealStamp(op) == stamp)
    return spline;
  if (!spline)
    spline = HostNodeAccess::NewSpline();
  if (!spline)
    return nullptr;
  if (type == Osplinenside)
    BuildNSide(op, spline);
  else
    BuildCircle(op, spline);
  HostNodeAccess::RealStamp(op) = stamp;
  return spline;
}

SplineObject* HostSpareSpline(BaseObject* op, SplineObject* form)
{
  SplineObject*& spare = Spares().by_object[op];
  if (!spare)
    spare = HostNodeAccess::NewSpline();
  if (!spare)
    return nullptr;
  CopyForm(spare, form);
  HostNodeAccess::SetNameQuiet(spare, String("Host Spare"));
  LONG count = spare->GetPointCount();
  Vector* pts = count > 0 ? static_cast<Vector*>(HostNodeAccess::FirstVariableTag(spare, Tpoint)->GetLowlevelDataAddressW())
                          : nullptr;
  Vector shift = HostSpareShift();
  for (LONG i = 0; i < count; i++)
    pts[i] += shift;
  return spare;
}

Vector HostSpareShift()
{
  return Vector(0, 0, 1000);
}

void HostResetObjects()
{
  Spares().FreeAll();
}
