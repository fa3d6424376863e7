// The spline curve custom data type (CUSTOMDATATYPE_SPLINE).
#ifndef C4D_SPLINEDATA_H__
#define C4D_SPLINEDATA_H__

#include "c4d_gedata.h"

struct CustomSplineKnot
{
  Vector vPos;
  LONG   lFlagsSettings;
};

struct SplineKnots;

class SplineData : public CustomDataType
{
public:
  static SplineData* Alloc();
  static void        Free(SplineData*& data);  // accepts NULL

  // Replaces the knots by a straight line from (0, 0) to (1, 1) with cnt knots;
  // below 2 the curve is left without knots. Knots are then joined linearly.
  Bool MakeLinearSpline(LONG cnt);
  // Inserts a knot, keeping the knots sorted by x; answers its index or -1.
  LONG InsertKnot(Real x, Real y, LONG flags = 0);
  Bool DeleteKnot(LONG index);
  LONG GetKnotCount() const;
  CustomSplineKnot* GetKnot(LONG index);
  // The curve's point at x, clamped to the first and last knot; (x, 0, 0) without knots.
  Vector GetPoint(Real x) const;

  CustomDataType* Clone() const override;

private:
  SplineData();
  ~SplineData() override;
  SplineKnots* knots_;
};

#endif
