// Per point, as the generator prescribes it: map the uniform position to a natural
// one by arc length (a binary search), sample point and tangent (or the next point
// for the chord, its frame's three axes and the rotation read back from them), turn
// the layout by heading, pitch and the point's bank, scale it by the radius curve and
// transform the strand's layout corner.

#include "rope_floor.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the chord's read-back banks end, so that they are computed as a host computes them.
volatile Real g_read_banks = 0;

struct Rotation
{
  Vector x, y, z;
};

void FloorMeasure(FloorPath& path)
{
  path.cum.assign(path.points.size(), Real(0));
  for (size_t j = 1; j < path.points.size(); ++j)
  {
    const Vector d = path.points[j] - path.points[j - 1];
    path.cum[j]    = path.cum[j - 1] + std::sqrt(d * d);
  }
}

// Uniform position (share of the length) to natural position (share of the spans).
Real Natural(const FloorPath& path, Real u)
{
  const LONG spans = static_cast<LONG>(path.points.size()) - 1;
  u                = std::min(std::max(u, Real(0)), Real(1));
  const Real target = u * path.cum.back();
  LONG j = static_cast<LONG>(std::upper_bound(path.cum.begin(), path.cum.end(), target) - path.cum.begin()) - 1;
  j      = std::min(std::max(j, LONG(0)), spans - 1);
  const Real len  = path.cum[j + 1] - path.cum[j];
  const Real frac = len > 0 ? (target - path.cum[j]) / len : Real(0);
  return (Real(j) + frac) / Real(spans);
}

LONG Span(const FloorPath& path, Real t, Real* frac)
{
  const LONG spans = static_cast<LONG>(path.points.size()) - 1;
  const Real s     = std::min(std::max(t, Real(0)), Real(1)) * Real(spans);
  const LONG j     = std::min(static_cast<LONG>(s), spans - 1);
  *frac            = s - Real(j);
  return j;
}

Vector PointAt(const FloorPath& path, Real t)
{
  Real       f;
  const LONG j = Span(path, t, &f);
  return path.points[j] + (path.points[j + 1] - path.points[j]) * f;
}

Vector TangentAt(const FloorPath& path, Real t)
{
  Real       f;
  const LONG j = Span(path, t, &f);
  const Vector d = path.points[j + 1] - path.points[j];
  const Real   l = std::sqrt(d * d);
  return l > 0 ? d * (Real(1) / l) : Vector();
}

Vector Normal(const Vector& v)
{
  const Real l = std::sqrt(v * v);
  return l > 0 ? v * (Real(1) / l) : Vector();
}

Vector HeadingPitch(const Vector& t)
{
  const Real r = std::sqrt(t.x * t.x + t.z * t.z);
  if (!(r >= Real(0.00001)))
    return Vector(0, t.y > 0 ? Real(pi / 2) : Real(-pi / 2), 0);
  const Real s = std::min(std::max(t.x / r, Real(-1)), Real(1));
  return Vector(t.z > 0 ? -std::asin(s) : Real(pi) + std::asin(s), std::atan(t.y / r), 0);
}

// The chord frame's rotation as a host reads it back from the frame's unit axes:
// heading and pitch from the z axis and the bank from the x and y axes, or, when the
// frame looks straight up or down, the heading from the x axis and no bank.
Vector FrameRotation(const Vector& x, const Vector& y, const Vector& z)
{
  const Real limit = sizeof(Real) == sizeof(float) ? Real(1e-5) : Real(1e-9);
  const Real pitch = std::asin(std::min(std::max(z.y, Real(-1)), Real(1)));
  if (std::sqrt(z.x * z.x + z.z * z.z) > limit)
    return Vector(std::atan2(-z.x, z.z), pitch, std::atan2(x.y, y.y));
  return Vector(std::atan2(x.z, x.x), pitch, 0);
}

// RotY(h) * RotX(p) * RotZ(b), axes written out.
Rotation Rotate(Real h, Real p, Real b)
{
  const Real ch = std::cos(h), sh = std::sin(h), cp = std::cos(p), sp = std::sin(p), cb = std::cos(b),
             sb = std::sin(b);
  return {Vector(cb * ch + sb * sp * sh, sb * cp, cb * sh - sb * sp * ch),
          Vector(-sb * ch + cb * sp * sh, cb * cp, -sb * sh - cb * sp * ch), Vector(-cp * sh, sp, cp * ch)};
}

Vector Place(const Vector& at, const Rotation& r, Real scale, const Vector& corner)
{
  return at + (r.x * corner.x + r.y * corner.y + r.z * corner.z) * scale;
}

Vector Corner(const FloorRope& rope, LONG j)
{
  const LONG sides = rope.strands == 1 ? 2 : rope.strands;
  const LONG k     = rope.strands == 1 ? 0 : j;
  const Real a     = Real(2 * pi) * Real(k) / Real(sides);
  return Vector(rope.radius * std::sin(a), rope.radius * std::cos(a), 0);
}

Real CurveAt(const FloorRope& rope, Real u)
{
  const Real x = std::min(std::max(u, Real(0)), Real(1));
  return rope.curve0 + (rope.curve1 - rope.curve0) * x;
}

}  // namespace

void FloorPath::Measure()
{
  FloorMeasure(*this);
}

void FloorTangent(const FloorPath& path, const FloorRope& rope, Vector* out)
{
  for (LONG j = 0; j < rope.strands; ++j)
  {
    const Vector corner = Corner(rope, j);
    for (LONG i = 0; i < rope.count; ++i)
    {
      const Real   u  = Real(i) * rope.step;
      const Vector p0 = PointAt(path, Natural(path, u));
      const Vector hp = HeadingPitch(TangentAt(path, Natural(path, u)));
      *out++          = Place(p0, Rotate(hp.x, hp.y, Real(i) * rope.twist), CurveAt(rope, u), corner);
    }
  }
}

void FloorChord(const FloorPath& path, const FloorRope& rope, Vector* out)
{
  Real banks = 0;
  for (LONG j = 0; j < rope.strands; ++j)
  {
    const Vector corner = Corner(rope, j);
    for (LONG i = 0; i < rope.count; ++i)
    {
      const Real   u  = Real(i) * rope.step;
      const Vector p1 = PointAt(path, Natural(path, Real(i + 1) * rope.step));
      const Vector p0 = PointAt(path, Natural(path, u));
      const Vector d  = p1 - p0;
      const Vector x  = Normal(d % p0);
      const Vector z  = Normal(d);
      const Vector y  = Normal(d % x);
      const Vector r  = FrameRotation(x, y, z);
      banks += r.z;  // read back as a host does, then replaced by the point's own
      *out++ = Place(p0, Rotate(r.x, r.y, Real(i) * rope.twist), CurveAt(rope, u), corner);
    }
  }
  g_read_banks = banks;
}
