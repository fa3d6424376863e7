// Small scenes for the host's own tests: splines from point lists, vector text.
#ifndef SPLINE_FIXTURE_H__
#define SPLINE_FIXTURE_H__

#include <sstream>
#include <string>
#include <vector>
#include "c4d.h"
#include "flavour_api.h"

using Polyline = std::vector<Vector>;

inline std::string Text(const Vector& v)
{
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline Real Distance(const Vector& a, const Vector& b)
{
  return Len(a - b);
}

// A spline object with one segment per polyline (no segment tag for a single one).
inline SplineObject* MakeSpline(const std::vector<Polyline>& segments, LONG type, Bool closed)
{
  LONG count = 0;
  for (const Polyline& s : segments)
    count += static_cast<LONG>(s.size());
  SplineObject* op = SplineObject::Alloc(0, type);
  if (!op)
    return nullptr;
  LONG scnt = segments.size() > 1 ? static_cast<LONG>(segments.size()) : 0;
  if (!op->ResizeObject(count, scnt))
  {
    BaseObject* gone = op;
    BaseObject::Free(gone);
    return nullptr;
  }
  Vector* pts = WritablePoints(op);
  Segment* segs = op->GetSegmentW();
  LONG at = 0;
  for (size_t s = 0; s < segments.size(); s++)
  {
    for (const Vector& p : segments[s])
      pts[at++] = p;
    if (segs)
      segs[s] = Segment{static_cast<LONG>(segments[s].size()), closed};
  }
  op->GetDataInstance()->SetLong(SPLINEOBJECT_CLOSED, closed);
  return op;
}

inline void FreeObject(SplineObject*& op)
{
  BaseObject* gone = op;
  BaseObject::Free(gone);
  op = nullptr;
}

#endif
