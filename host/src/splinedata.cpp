// The spline curve custom data: knots sorted by x, joined by straight lines.

#include <new>
#include <vector>
#include "host_objects.h"

struct SplineKnots
{
  std::vector<CustomSplineKnot> knots;
};

namespace
{
// More knots than a curve here needs; a larger request is refused.
const LONG kMaxKnots = 1 << 20;
}

SplineData::SplineData() : knots_(nullptr)
{
  HostObserveSplineDataAlive(this);
}

SplineData::~SplineData()
{
  HostObserveSplineDataGone(this);
  delete knots_;
}

SplineData* SplineData::Alloc()
{
  if (HostFaultHit(FAULT_SPLINEDATA_ALLOC, 0))
    return nullptr;
  SplineData* data = new (std::nothrow) SplineData;
  if (!data)
    return nullptr;
  data->knots_ = new (std::nothrow) SplineKnots;
  if (!data->knots_)
  {
    delete data;
    return nullptr;
  }
  return data;
}

void SplineData::Free(SplineData*& data)
{
  SplineData* target = data;
  data = nullptr;
  if (target && HostObserveSplineDataFree(target))
    delete target;
}

Bool SplineData::MakeLinearSpline(LONG cnt)
{
  if (cnt > kMaxKnots)
    return FALSE;
  knots_->knots.clear();
  for (LONG i = 0; cnt >= 2 && i < cnt; i++)
  {
    Real v = static_cast<Real>(i) / static_cast<Real>(cnt - 1);
    knots_->knots.push_back(CustomSplineKnot{Vector(v, v, 0), 0});
  }
  return TRUE;
}

LONG SplineData::InsertKnot(Real x, Real y, LONG flags)
{
  if (!(x == x) || static_cast<LONG>(knots_->knots.size()) >= kMaxKnots)
    return -1;
  auto& knots = knots_->knots;
  size_t at = 0;
  while (at < knots.size() && knots[at].vPos.x <= x)
    at++;
  knots.insert(knots.begin() + static_cast<std::ptrdiff_t>(at), CustomSplineKnot{Vector(x, y, 0), flags});
  return static_cast<LONG>(at);
}

Bool SplineData::DeleteKnot(LONG index)
{
  if (index < 0 || index >= GetKnotCount())
    return FALSE;
  knots_->knots.erase(knots_->knots.begin() + index);
  return TRUE;
}

LONG SplineData::GetKnotCount() const
{
  return static_cast<LONG>(knots_->knots.size());
}

CustomSplineKnot* SplineData::GetKnot(LONG index)
{
  if (index < 0 || index >= GetKnotCount())
    return nullptr;
  return &knots_->knots[static_cast<size_t>(index)];
}

Vector SplineData::GetPoint(Real x) const
{
  if (!(x == x))
    x = 0;
  const auto& knots = knots_->knots;
  if (knots.empty())
    return Vector(x, 0, 0);
  if (x <= knots.front().vPos.x)
    return Vector(x, knots.front().vPos.y, 0);
  if (x >= knots.back().vPos.x)
    return Vector(x, knots.back().vPos.y, 0);
  size_t hi = 1;
  while (knots[hi].vPos.x < x)
    hi++;
  const Vector& a = knots[hi - 1].vPos;
  const Vector& b = knots[hi].vPos;
  Real span = b.x - a.x;
  Real y = span > 0 ? a.y + (b.y - a.y) * (x - a.x) / span : b.y;
  return Vector(x, y, 0);
}

CustomDataType* SplineData::Clone() const
{
  SplineData* copy = new (std::nothrow) SplineData;
  if (!copy)
    return nullptr;
  copy->knots_ = new (std::nothrow) SplineKnots(*knots_);
  if (!copy->knots_)
  {
    delete copy;
    return nullptr;
  }
  return copy;
}
