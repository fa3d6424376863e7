// Vectors and matrices of the host's real type, and the rotation helpers.
#ifndef GE_MATH_H__
#define GE_MATH_H__

#include <cmath>
#include "ge_sys.h"

template <typename R>
struct Vec3
{
  R x, y, z;

  Vec3() : x(0), y(0), z(0) {}
  explicit Vec3(R v) : x(v), y(v), z(v) {}
  Vec3(R ax, R ay, R az) : x(ax), y(ay), z(az) {}

  Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  Vec3& operator-=(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  Vec3& operator*=(R s) { x *= s; y *= s; z *= s; return *this; }

  friend Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
  friend Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
  friend Vec3 operator-(const Vec3& a) { return Vec3(-a.x, -a.y, -a.z); }
  friend Vec3 operator*(const Vec3& a, R s) { return Vec3(a.x * s, a.y * s, a.z * s); }
  friend Vec3 operator*(R s, const Vec3& a) { return Vec3(a.x * s, a.y * s, a.z * s); }
  // dot product
  friend R operator*(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // cross product
  friend Vec3 operator%(const Vec3& a, const Vec3& b)
  {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  friend Bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  friend Bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }
};

// A matrix is an offset and three axes: M * p = off + p.x*v1 + p.y*v2 + p.z*v3.
template <typename R>
struct Mat4
{
  Vec3<R> off, v1, v2, v3;

  Mat4() : off(), v1(1, 0, 0), v2(0, 1, 0), v3(0, 0, 1) {}
  Mat4(const Vec3<R>& o, const Vec3<R>& a, const Vec3<R>& b, const Vec3<R>& c) : off(o), v1(a), v2(b), v3(c) {}

  friend Vec3<R> operator*(const Mat4& m, const Vec3<R>& p) { return m.off + m.v1 * p.x + m.v2 * p.y + m.v3 * p.z; }
  friend Mat4 operator*(const Mat4& a, const Mat4& b)
  {
    return Mat4(a * b.off, a.v1 * b.v1.x + a.v2 * b.v1.y + a.v3 * b.v1.z,
                a.v1 * b.v2.x + a.v2 * b.v2.y + a.v3 * b.v2.z, a.v1 * b.v3.x + a.v2 * b.v3.y + a.v3 * b.v3.z);
  }
};

typedef Vec3<Real>  Vector;
typedef Mat4<Real>  Matrix;
typedef Vec3<LReal> LVector;
typedef Mat4<LReal> LMatrix;

// Length and normalisation (a zero vector, or one too long to measure, normalises to zero).
inline Real Len(const Vector& v)
{
  return std::sqrt(v * v);
}

inline Vector Normalize(const Vector& v)
{
  // A unit vector is its own normal: the division below would multiply it by exactly 1.
  if (v * v == Real(1))
    return v;
  Real len = Len(v);
  if (!(len > 0) || !std::isfinite(len))
    return Vector();
  return v * (Real(1) / len);
}

// Inverse of an affine matrix; a singular matrix answers the identity.
Matrix Invert(const Matrix& m);

// Rotation vectors hold heading, pitch and bank in x, y and z (radians).
Vector VectorToHPB(const Vector& v);
Matrix HPBToMatrix(const Vector& hpb);
// Heading, pitch and bank of the matrix's (normalised) axes; finite for any input.
Vector MatrixToHPB(const Matrix& m);

#endif
