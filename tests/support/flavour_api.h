// The few host calls whose names differ between the two API flavours, under one
// name each, so that both flavours run the same tests.
#ifndef FLAVOUR_API_H__
#define FLAVOUR_API_H__

#include "c4d.h"

// How close two reals of the flavour's width are expected to agree after a few operations.
const Real kFlavourTolerance = sizeof(Real) == sizeof(float) ? Real(2e-4) : Real(1e-9);

inline Vector* WritablePoints(PointObject* op)
{
#ifdef C4D_R12
  return op->GetPointW();
#else
  return op->GetPoint();
#endif
}

inline void SetGlobalMatrix(BaseObject* op, const Matrix& m)
{
#ifdef C4D_R12
  op->SetMg(m);
#else
  op->SetMg(m, TRUE);
#endif
}

#ifdef C4D_R12
inline void   SetRelativePosition(BaseObject* op, const Vector& v) { op->SetRelPos(v); }
inline void   SetRelativeRotation(BaseObject* op, const Vector& v) { op->SetRelRot(v); }
inline void   SetRelativeScale(BaseObject* op, const Vector& v) { op->SetRelScale(v); }
inline Vector RelativePosition(const BaseObject* op) { return op->GetRelPos(); }
inline Vector RelativeRotation(const BaseObject* op) { return op->GetRelRot(); }
inline Vector RelativeScale(const BaseObject* op) { return op->GetRelScale(); }
#else
inline void   SetRelativePosition(BaseObject* op, const Vector& v) { op->SetPos(v); }
inline void   SetRelativeRotation(BaseObject* op, const Vector& v) { op->SetRot(v); }
inline void   SetRelativeScale(BaseObject* op, const Vector& v) { op->SetScale(v); }
inline Vector RelativePosition(const BaseObject* op) { return op->GetPos(); }
inline Vector RelativeRotation(const BaseObject* op) { return op->GetRot(); }
inline Vector RelativeScale(const BaseObject* op) { return op->GetScale(); }
#endif

#endif
