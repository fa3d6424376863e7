// Vector math and the rotation conventions of the host, in the flavour's Real.

#include <cmath>
#include <limits>
#include "c4d.h"

namespace
{
// Below this projection length the pitch is taken as straight up or down.
const Real kGimbalLimit = sizeof(Real) == sizeof(float) ? Real(1e-5) : Real(1e-9);

Real Finite(Real v)
{
  return std::isfinite(v) ? v : Real(0);
}

// A few units of rounding in a squared length.
const Real kUnitSlack = 8 * std::numeric_limits<Real>::epsilon();

bool UnitButForRounding(const Vector& v)
{
  return std::fabs(v * v - 1) <= kUnitSlack;
}

Real ClampUnit(Real v)
{
  if (v <= -1) return -1;
  if (v >= 1) return 1;
  return v;
}
}

Matrix Invert(const Matrix& m)
{
  Vector r1 = m.v2 % m.v3;
  Vector r2 = m.v3 % m.v1;
  Vector r3 = m.v1 % m.v2;
  Real det = m.v1 * r1;
  if (det == 0 || !std::isfinite(det))
    return Matrix();
  Real inv = Real(1) / det;
  r1 *= inv;
  r2 *= inv;
  r3 *= inv;
  // r1..r3 are the rows of the inverse of the axis block.
  Matrix res(Vector(), Vector(r1.x, r2.x, r3.x), Vector(r1.y, r2.y, r3.y), Vector(r1.z, r2.z, r3.z));
  res.off = -(res.v1 * m.off.x + res.v2 * m.off.y + res.v3 * m.off.z);
  return res;
}

Vector VectorToHPB(const Vector& v)
{
  const Real half_pi = Real(pi / 2);
  Real r = std::sqrt(v.x * v.x + v.z * v.z);
  if (!(r >= Real(0.00001)))
    return Vector(0, v.y > 0 ? half_pi : -half_pi, 0);
  Real s = ClampUnit(v.x / r);
  Real heading = v.z > 0 ? -std::asin(s) : Real(pi) + std::asin(s);
  Real pitch = std::atan(v.y / r);
  return Vector(heading, pitch, 0);
}

// RotY(h) * RotX(p) * RotZ(b), multiplied out.
Matrix HPBToMatrix(const Vector& hpb)
{
  Real ch = std::cos(hpb.x), sh = std::sin(hpb.x);
  Real cp = std::cos(hpb.y), sp = std::sin(hpb.y);
  Real cb = std::cos(hpb.z), sb = std::sin(hpb.z);
  return Matrix(Vector(), Vector(cb * ch + sb * sp * sh, sb * cp, cb * sh - sb * sp * ch),
                Vector(cb * sp * sh - sb * ch, cb * cp, -sb * sh - cb * sp * ch), Vector(-sh * cp, sp, ch * cp));
}

Vector MatrixToHPB(const Matrix& m)
{
  Vector x = m.v1;
  Vector y = m.v2;
  Vector z = m.v3;
  // Axes that are unit but for rounding are read as they are; normalising them would
  // change them by no more than that rounding.
  if (!UnitButForRounding(x) || !UnitButForRounding(y) || !UnitButForRounding(z))
  {
    x = Normalize(x);
    y = Normalize(y);
    z = Normalize(z);
    // One missing axis is implied by the other two.
    if (z == Vector()) z = Normalize(x % y);
    if (x == Vector()) x = Normalize(y % z);
    if (y == Vector()) y = Normalize(z % x);
  }
  // z axis = (-sin h cos p, sin p, cos h cos p); x.y = sin b cos p; y.y = cos b cos p.
  Real pitch = std::asin(ClampUnit(z.y));
  Real heading, bank;
  if (std::sqrt(z.x * z.x + z.z * z.z) > kGimbalLimit)
  {
    heading = std::atan2(-z.x, z.z);
    bank = std::atan2(x.y, y.y);
  }
  else
  {
    // Looking straight up or down heading and bank turn about the same axis: all goes to heading.
    bank = 0;
    heading = std::atan2(x.z, x.x);
  }
  return Vector(Finite(heading), Finite(pitch), Finite(bank));
}
