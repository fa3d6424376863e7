// Arc length of one spline segment and the map from length share to natural position.
//
// Linear segments are measured span by span, exactly. Curved ones are cut into pieces
// per span, each measured by 5-point Gauss-Legendre quadrature of the speed; a length
// share is found by binary search over the pieces and refined by Newton steps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>
#include "host_objects.h"

struct SplineLengthTable
{
  std::vector<Vector> pts;   // the segment's points, so the table outlives edits of the spline
  HostSegmentCurve    curve;
  LONG                pieces = 1;  // per span: 1 or kCurvePieces, a power of two
  LONG                piece_shift = 0;     // log2 of pieces
  LReal               piece_width = 1;     // 1 / pieces, exact
  LReal               spans = 0;           // of the curve
  std::vector<LReal>  cum;         // length at each piece boundary, from 0
  bool                prepared = false;  // holds the table of an existing segment
};

namespace
{
const LONG kCurvePieces = 16;
const LONG kCurvePieceShift = 4;
static_assert(kCurvePieces == 1 << kCurvePieceShift, "pieces are a power of two, so their widths are exact");
const int  kNewtonSteps = 3;

const LReal kGaussX[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
const LReal kGaussW[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                          0.2369268850561891};

LReal Speed(const HostSegmentCurve& c, LONG span, LReal f)
{
  return Len(c.SpanDerivative(span, static_cast<Real>(f)));
}

// Length of a linear span: the distance between its ends (a closed segment's last span
// ends at the first point).
LReal LinearSpanLength(const HostSegmentCurve& c, LONG span)
{
  Vector d = c.pts[span + 1 < c.count ? span + 1 : 0] - c.pts[span];
  return std::sqrt(d * d);
}

// Arc length of a curved span between a and b (within the span).
LReal ArcLength(const HostSegmentCurve& c, LONG span, LReal a, LReal b)
{
  LReal mid = (a + b) / 2, half = (b - a) / 2, sum = 0;
  for (int k = 0; k < 5; k++)
    sum += kGaussW[k] * Speed(c, span, mid + half * kGaussX[k]);
  return sum * half;
}

LReal Total(const SplineLengthTable* t)
{
  return t && !t->cum.empty() ? t->cum.back() : 0;
}

// The table was made from this very curve: the same points, closing and type. Making it
// again would give the same lengths, so a segment measured twice is measured once.
bool Holds(const SplineLengthTable* t, const HostSegmentCurve& c)
{
  return t->prepared && t->curve.count == c.count && (t->curve.closed != FALSE) == (c.closed != FALSE) &&
         t->curve.type == c.type && (c.count == 0 || std::memcmp(t->pts.data(), c.pts, sizeof(Vector) * c.count) == 0);
}

// Prepares t for the segment; FALSE (t empty) when the segment does not exist.
Bool Prepare(SplineLengthTable* t, const SplineObject* op, LONG segment, const Vector* padr)
{
  HostSegmentCurve src;
  const bool exists = op && HostSegmentOf(op, segment, padr, &src);
  if (exists && Holds(t, src))
    return TRUE;
  t->pts.clear();
  t->cum.clear();
  t->curve = HostSegmentCurve();
  t->spans = 0;
  t->prepared = false;
  if (!exists)
    return FALSE;
  t->pts.assign(src.pts, src.pts + src.count);
  t->curve = src;
  t->curve.pts = t->pts.data();
  LONG spans = t->curve.Spans();
  const bool linear = t->curve.type == SPLINETYPE_LINEAR;  // one piece per span, measured exactly
  t->pieces = linear ? 1 : kCurvePieces;
  t->piece_shift = linear ? 0 : kCurvePieceShift;
  t->piece_width = LReal(1) / t->pieces;
  t->spans = static_cast<LReal>(spans);
  t->cum.reserve(static_cast<size_t>(spans) * static_cast<size_t>(t->pieces) + 1);
  t->cum.push_back(0);
  LReal sum = 0;
  for (LONG s = 0; s < spans; s++)
  {
    for (LONG p = 0; p < t->pieces; p++)
    {
      LReal a = static_cast<LReal>(p) / t->pieces, b = static_cast<LReal>(p + 1) / t->pieces;
      LReal piece = linear ? LinearSpanLength(t->curve, s) : ArcLength(t->curve, s, a, b);
      sum += std::isfinite(piece) ? piece : 0;
      t->cum.push_back(sum);
    }
  }
  t->prepared = true;
  return TRUE;
}

Real Natural(const SplineLengthTable* t, Real u)
{
  LReal total = Total(t);
  if (!(total > 0))
    return 0;
  if (!(u == u) || u < 0)
    u = 0;
  if (u > 1)
    u = 1;
  LReal target = static_cast<LReal>(u) * total;
  // The first boundary at or past the target ends the piece that holds it.
  size_t j = static_cast<size_t>(std::lower_bound(t->cum.begin(), t->cum.end(), target) - t->cum.begin());
  if (j == 0)
    return 0;
  if (j >= t->cum.size())
    j = t->cum.size() - 1;
  size_t piece = j - 1;
  // Shift and mask in place of division: the same span and piece start, without the
  // integer divisions that would cost more than the rest of the look-up.
  LONG span = static_cast<LONG>(piece >> t->piece_shift);
  LReal a = static_cast<LReal>(piece & static_cast<size_t>(t->pieces - 1)) * t->piece_width;
  LReal b = a + t->piece_width;
  LReal start = t->cum[piece], len = t->cum[piece + 1] - start;
  LReal f = len > 0 ? a + (b - a) * (target - start) / len : a;
  if (t->curve.type != SPLINETYPE_LINEAR)
  {
    for (int k = 0; k < kNewtonSteps; k++)
    {
      LReal speed = Speed(t->curve, span, f);
      if (!(speed > 0))
        break;
      f -= (ArcLength(t->curve, span, a, f) - (target - start)) / speed;
      f = std::min(std::max(f, a), b);
    }
  }
  Real natural = static_cast<Real>((static_cast<LReal>(span) + f) / t->spans);
  return std::min(std::max(natural, Real(0)), Real(1));
}
}

// ---- the length helper ----------------------------------------------------

SplineLengthData::SplineLengthData() : table_(nullptr)
{
  HostObserveLengthDataAlive(this);
}

SplineLengthData::~SplineLengthData()
{
  HostObserveLengthDataGone(this);
  delete table_;
}

SplineLengthData* SplineLengthData::Alloc()
{
  if (HostFaultHit(FAULT_LENGTH_ALLOC, 0))
    return nullptr;
  return HostNodeAccess::NewLengthData();
}

SplineLengthData* HostNodeAccess::NewLengthData()
{
  return new (std::nothrow) SplineLengthData;
}

void SplineLengthData::Free(SplineLengthData*& data)
{
  SplineLengthData* target = data;
  data = nullptr;
  if (target && HostObserveLengthDataFree(target))
    delete target;
}

Bool SplineLengthData::Init(SplineObject* op, LONG segment, const Vector* padr)
{
  if (!table_)
    table_ = new (std::nothrow) SplineLengthTable;
  if (!table_)
    return FALSE;
  if (HostFaultHit(FAULT_LENGTH_INIT, op ? op->GetType() : 0))
  {
    Prepare(table_, nullptr, 0, nullptr);
    return FALSE;
  }
  return Prepare(table_, op, segment, padr);
}

Real SplineLengthData::GetLength()
{
  return static_cast<Real>(Total(table_));
}

Real SplineLengthData::UniformToNatural(Real u)
{
  return table_ ? Natural(table_, u) : Real(0);
}

// ---- the spline's own length data (R11.5) ---------------------------------

#ifdef C4D_R115
Bool SplineObject::InitLength(LONG segment, const Vector* padr)
{
  if (!length_)
    length_ = HostNodeAccess::NewLengthData();
  const Bool ok = length_ && length_->Init(this, segment, padr);
  HostObserveInitLength(length_, segment, ok);
  return ok;
}

Real SplineObject::GetLength()
{
  return length_ ? length_->GetLength() : Real(0);
}

Real SplineObject::UniformToNatural(Real t)
{
  return length_ ? length_->UniformToNatural(t) : Real(0);
}

void SplineObject::FreeLength()
{
  HostObserveFreeLength(length_);
  SplineLengthData::Free(length_);
}
#endif
