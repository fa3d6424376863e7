// Spline objects: segments, resizing, evaluation along natural positions, spline forms.
//
// Interpolation types: 0 linear, 1 cubic through the points (uniform Catmull-Rom),
// 3 uniform cubic B-spline. Akima (2) is evaluated as cubic (1) and Bezier (4), which
// would need tangents the stand-in does not keep, as linear (0); so is any other value.

#include <cmath>
#include <new>
#include <vector>
#include "host_objects.h"

namespace
{
LONG EvaluatedType(LONG type)
{
  switch (type)
  {
    case SPLINETYPE_CUBIC:
    case SPLINETYPE_AKIMA: return SPLINETYPE_CUBIC;
    case SPLINETYPE_BSPLINE: return SPLINETYPE_BSPLINE;
    default: return SPLINETYPE_LINEAR;
  }
}

// Control point k of a segment; open ends are continued by reflection so that both
// curve types start and end at the end points.
Vector Control(const HostSegmentCurve& c, LONG k)
{
  if (k >= 0 && k < c.count)
    return c.pts[k];
  if (c.closed)
  {
    k %= c.count;
    if (k < 0)
      k += c.count;
    return c.pts[k];
  }
  if (k < 0)
    return c.pts[0] * Real(2) - c.pts[c.count > 1 ? 1 : 0];
  return c.pts[c.count - 1] * Real(2) - c.pts[c.count > 1 ? c.count - 2 : 0];
}

const Segment* SegmentArray(const SplineObject* op, LONG* count)
{
  VariableTag* tag = HostNodeAccess::FirstVariableTag(op, Tsegment);
  *count = tag ? tag->GetDataCount() : 0;
  return tag ? static_cast<const Segment*>(tag->GetLowlevelDataAddressR()) : nullptr;
}
}

// ---- curve of one segment -------------------------------------------------

LONG HostSegmentCurve::Spans() const
{
  if (count < 2)
    return 0;
  return closed ? count : count - 1;
}

void HostSegmentCurve::Locate(Real t, LONG* span, Real* f) const
{
  LONG spans = Spans();
  Real x = t * static_cast<Real>(spans);
  // Within [0, spans) truncation is the floor; past the ends the first or last span.
  LONG i;
  if (x >= 0 && x < static_cast<Real>(spans))
    i = static_cast<LONG>(x);
  else
    i = x >= static_cast<Real>(spans) ? spans - 1 : 0;
  *span = i;
  *f = x - static_cast<Real>(i);
}

Vector HostSegmentCurve::SpanPoint(LONG i, Real f) const
{
  if (count == 1)
    return pts[0];
  if (type == SPLINETYPE_LINEAR)
  {
    Vector a = Control(*this, i), b = Control(*this, i + 1);
    return a + (b - a) * f;
  }
  Vector p0 = Control(*this, i - 1), p1 = Control(*this, i), p2 = Control(*this, i + 1), p3 = Control(*this, i + 2);
  Real f2 = f * f, f3 = f2 * f;
  if (type == SPLINETYPE_CUBIC)
    return (p1 * Real(2) + (p2 - p0) * f + (p0 * Real(2) - p1 * Real(5) + p2 * Real(4) - p3) * f2 +
            (p1 * Real(3) - p0 - p2 * Real(3) + p3) * f3) * Real(0.5);
  Real g = 1 - f;
  return (p0 * (g * g * g) + p1 * (3 * f3 - 6 * f2 + 4) + p2 * (-3 * f3 + 3 * f2 + 3 * f + 1) + p3 * f3) *
         (Real(1) / Real(6));
}

Vector HostSegmentCurve::SpanDerivative(LONG i, Real f) const
{
  if (count < 2)
    return Vector();
  if (type == SPLINETYPE_LINEAR)
    return Control(*this, i + 1) - Control(*this, i);
  Vector p0 = Control(*this, i - 1), p1 = Control(*this, i), p2 = Control(*this, i + 1), p3 = Control(*this, i + 2);
  Real f2 = f * f;
  if (type == SPLINETYPE_CUBIC)
    return ((p2 - p0) + (p0 * Real(2) - p1 * Real(5) + p2 * Real(4) - p3) * (2 * f) +
            (p1 * Real(3) - p0 - p2 * Real(3) + p3) * (3 * f2)) * Real(0.5);
  Real g = 1 - f;
  return (p0 * (-3 * g * g) + p1 * (9 * f2 - 12 * f) + p2 * (-9 * f2 + 6 * f + 3) + p3 * (3 * f2)) *
         (Real(1) / Real(6));
}

Real HostNaturalPosition(Real t, Bool closed)
{
  if (!(t == t))
    return 0;
  if (!closed)
    return t < 0 ? Real(0) : (t > 1 ? Real(1) : t);
  Real w = t - std::floor(t);
  if (!std::isfinite(w) || w >= 1)
    w = 0;
  return w;
}

const HostSplineShape& HostNodeAccess::SplineShape(const SplineObject* op)
{
  HostSplineShape& shape = op->shape_;
  unsigned long long tags = TagsVersion();
  ULONG dirty = op->bc_.GetDirty();
  if (!shape.known || shape.tags_version != tags || shape.dirty != dirty)
  {
    shape.points = FirstVariableTag(op, Tpoint);
    shape.segments = FirstVariableTag(op, Tsegment);
    shape.closed = op->IsClosed();
    shape.type = EvaluatedType(op->GetInterpolationType());
    shape.tags_version = tags;
    shape.dirty = dirty;
    shape.known = true;
  }
  return shape;
}

namespace
{
// Where the segments of the spline looked up last begin, so that sampling a segment
// point by point does not add up the segments before it each time. Kept while the
// spline's stamp (moved by every resize and every tag made on it) and its segment tag,
// array and count stay the same; a segment array whose address was handed out for
// writing (GetLowlevelDataAddressW, also behind GetSegmentW) is added up at every look-up.
struct SegmentStarts
{
  const SplineObject*    op    = nullptr;
  ULONG                  dirty = 0;
  const VariableTag*     tag   = nullptr;
  const Segment*         segs  = nullptr;
  LONG                   count = 0;
  std::vector<long long> starts;  // points before each segment
};

SegmentStarts g_starts;

long long AddedUp(const Segment* segs, LONG segment)
{
  long long start = 0;
  for (LONG s = 0; s < segment; s++)
    start += segs[s].cnt > 0 ? segs[s].cnt : 0;
  return start;
}

long long StartOf(const SplineObject* op, const VariableTag* stag, const Segment* segs, LONG scnt, LONG segment)
{
  if (HostNodeAccess::DataExposed(stag))
    return AddedUp(segs, segment);
  SegmentStarts& c = g_starts;
  const ULONG dirty = HostNodeAccess::Dirty(op);
  if (c.op != op || c.dirty != dirty || c.tag != stag || c.segs != segs || c.count != scnt)
  {
    c.op = nullptr;
    try
    {
      c.starts.resize(static_cast<size_t>(scnt));
    }
    catch (const std::bad_alloc&)
    {
      return AddedUp(segs, segment);
    }
    long long start = 0;
    for (LONG s = 0; s < scnt; s++)
    {
      c.starts[static_cast<size_t>(s)] = start;
      start += segs[s].cnt > 0 ? segs[s].cnt : 0;
    }
    c.op = op;
    c.dirty = dirty;
    c.tag = stag;
    c.segs = segs;
    c.count = scnt;
  }
  return c.starts[static_cast<size_t>(segment)];
}
}

Bool HostSegmentOf(const SplineObject* op, LONG segment, const Vector* padr, HostSegmentCurve* out)
{
  const HostSplineShape& shape = HostNodeAccess::SplineShape(op);
  const VariableTag* ptag = shape.points;
  const VariableTag* stag = shape.segments;
  LONG pcnt = ptag ? ptag->GetDataCount() : 0, scnt = stag ? stag->GetDataCount() : 0;
  const Vector* pts = ptag ? static_cast<const Vector*>(ptag->GetLowlevelDataAddressR()) : nullptr;
  LONG start = 0, cnt = pcnt;
  if (scnt == 0)
  {
    if (segment != 0)
      return FALSE;
  }
  else
  {
    if (segment < 0 || segment >= scnt)
      return FALSE;
    const Segment* segs = static_cast<const Segment*>(stag->GetLowlevelDataAddressR());
    const long long first = StartOf(op, stag, segs, scnt, segment);
    // Segment counts that run past the points are cut to the points there are.
    const long long avail = first < pcnt ? pcnt - first : 0;
    start = static_cast<LONG>(first < pcnt ? first : pcnt);
    cnt = segs[segment].cnt > 0 ? segs[segment].cnt : 0;
    if (cnt > avail)
      cnt = static_cast<LONG>(avail);
  }
  out->pts = (padr ? padr : pts) + (cnt > 0 ? start : 0);
  out->count = cnt;
  out->closed = shape.closed;
  out->type = shape.type;
  return TRUE;
}

// ---- spline objects -------------------------------------------------------

SplineObject* SplineObject::Alloc(LONG pcnt, LONG type)
{
  if (HostFaultHit(FAULT_OBJECT_ALLOC, Ospline) || pcnt < 0)
    return nullptr;
  SplineObject* op = HostNodeAccess::NewSpline();
  if (!op)
    return nullptr;
  VariableTag* tag = HostNodeAccess::EnsureVariableTag(op, Tpoint);
  if (!tag || !HostNodeAccess::ResizeTag(tag, pcnt))
  {
    HostNodeAccess::DeleteOwned(op);
    return nullptr;
  }
  HostNodeAccess::Container(op).SetLong(SPLINEOBJECT_TYPE, type);
  HostObserveObjectAlloc(op);
  return op;
}

SplineObject::~SplineObject()
{
  SplineLengthData::Free(length_);
}

LONG SplineObject::GetSegmentCount() const
{
  LONG count = 0;
  SegmentArray(this, &count);
  return count;
}

const Segment* SplineObject::GetSegmentR() const
{
  LONG count = 0;
  const Segment* segs = SegmentArray(this, &count);
  return count > 0 ? segs : nullptr;
}

Segment* SplineObject::GetSegmentW()
{
  VariableTag* tag = HostNodeAccess::FirstVariableTag(this, Tsegment);
  return tag && tag->GetDataCount() > 0 ? static_cast<Segment*>(tag->GetLowlevelDataAddressW()) : nullptr;
}

Bool SplineObject::ResizeObject(LONG pcnt, LONG scnt)
{
  if (HostFaultHit(FAULT_RESIZE, type_) || pcnt < 0 || scnt < 0)
    return FALSE;
  VariableTag* points = HostNodeAccess::EnsureVariableTag(this, Tpoint);
  VariableTag* segs = HostNodeAccess::EnsureVariableTag(this, Tsegment);
  // Room first, so that either both counts change or neither does.
  if (!points || !segs || !HostNodeAccess::ReserveTag(points, pcnt) || !HostNodeAccess::ReserveTag(segs, scnt))
    return FALSE;
  HostNodeAccess::ResizeTag(points, pcnt);
  HostNodeAccess::ResizeTag(segs, scnt);
  Changed();
  return TRUE;
}

LONG SplineObject::GetInterpolationType() const
{
  return bc_.GetLong(SPLINEOBJECT_TYPE, SPLINETYPE_LINEAR);
}

Bool SplineObject::IsClosed() const
{
  return bc_.GetBool(SPLINEOBJECT_CLOSED, FALSE);
}

Vector SplineObject::GetSplinePoint(Real t, LONG segment, const Vector* padr)
{
  HostSegmentCurve c;
  if (!HostSegmentOf(this, segment, padr, &c) || c.count == 0)
    return Vector();
  if (c.count == 1)
    return c.pts[0];
  LONG span;
  Real f;
  c.Locate(HostNaturalPosition(t, c.closed), &span, &f);
  return c.SpanPoint(span, f);
}

Vector SplineObject::GetSplineTangent(Real t, LONG segment, const Vector* padr)
{
  HostSegmentCurve c;
  if (!HostSegmentOf(this, segment, padr, &c) || c.Spans() == 0)
    return Vector();
  LONG span;
  Real f;
  c.Locate(HostNaturalPosition(t, c.closed), &span, &f);
  return Normalize(c.SpanDerivative(span, f));
}

// ---- spline forms ---------------------------------------------------------

SplineObject* BaseObject::GetRealSpline()
{
  SplineObject* form = type_ == Ospline ? static_cast<SplineObject*>(this) : HostPrimitiveSpline(this);
  if (HostFaultHit(FAULT_REALSPLINE_OTHER, type_))
    return HostSpareSpline(this, form);
  return form;
}
