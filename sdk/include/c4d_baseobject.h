// Scene objects: placement, tags, spline forms, hierarchy cloning; point and
// spline objects; the arc-length service.
#ifndef C4D_BASEOBJECT_H__
#define C4D_BASEOBJECT_H__

#include "c4d_baselist.h"

class SplineObject;
class SplineLengthData;
class BaseData;

// Host parameters of the built-in objects.
enum
{
  SPLINEOBJECT_TYPE          = 1000,  // 0 linear, 1 cubic, 2 akima, 3 b-spline, 4 bezier
  SPLINEOBJECT_INTERPOLATION = 1001,
  SPLINEOBJECT_CLOSED        = 1002,
  SPLINEOBJECT_SUB           = 1003,
  SPLINEOBJECT_ANGLE         = 1004,
  PRIM_CIRCLE_RADIUS         = 2012,
  PRIM_NSIDE_RADIUS          = 2130,
  PRIM_NSIDE_SIDES           = 2131
};

enum
{
  SPLINETYPE_LINEAR  = 0,
  SPLINETYPE_CUBIC   = 1,
  SPLINETYPE_AKIMA   = 2,
  SPLINETYPE_BSPLINE = 3,
  SPLINETYPE_BEZIER  = 4
};

// What the host hands a generator while it evaluates it. Opaque to plug-ins.
class HierarchyHelp;
class AliasTrans;

class BaseObject : public BaseList2D
{
public:
  // A new object of the type (built-in or registered plug-in type), or NULL.
  static BaseObject* Alloc(LONG type);
  // Takes the object out of its parent and frees it with everything below; clears op.
  static void Free(BaseObject*& op);

  BaseObject* GetNext() const { return static_cast<BaseObject*>(next_); }
  BaseObject* GetPred() const { return static_cast<BaseObject*>(pred_); }
  BaseObject* GetUp() const { return static_cast<BaseObject*>(up_); }
  BaseObject* GetDown() const { return static_cast<BaseObject*>(down_); }

  // Placement: local matrix and relative position, rotation (h, p, b) and scale are
  // one state; global = parent's global * local.
  Matrix GetMg() const;
  Matrix GetMl() const;
  void   SetMl(const Matrix& m);
#ifdef C4D_R12
  void   SetMg(const Matrix& m);
  void   SetRelPos(const Vector& v);
  void   SetRelRot(const Vector& v);
  void   SetRelScale(const Vector& v);
  Vector GetRelPos() const;
  Vector GetRelRot() const;
  Vector GetRelScale() const;
#else
  void   SetMg(const Matrix& m, Bool message);
  void   SetPos(const Vector& v);
  void   SetRot(const Vector& v);
  void   SetScale(const Vector& v);
  Vector GetPos() const;
  Vector GetRot() const;
  Vector GetScale() const;
#endif

  // Tags: a new tag attached after pred (first when NULL), or NULL.
  BaseTag*     MakeTag(LONG type, BaseTag* pred = NULL);
  VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = NULL);
  BaseTag*     GetFirstTag() const { return tags_; }
  BaseTag*     GetTag(LONG type, LONG nr = 0) const;
  void         KillTag(LONG type, LONG nr = 0);

  // The object's spline form (itself for a spline object, the generated spline for a
  // spline primitive), or NULL. Never the caller's.
  SplineObject* GetRealSpline();

  // Generator support. Answers NULL; or, with *dirty left FALSE, this generator's
  // cache (the host's); or a new clone of op that the caller owns, with *dirty TRUE.
  BaseObject* GetAndCheckHierarchyClone(HierarchyHelp* hh, BaseObject* op, HIERARCHYCLONEFLAGS flags,
                                        Bool* dirty, AliasTrans* trans, Bool allchildren);
  // The generator's last answer that the host keeps, or NULL.
  BaseObject* GetCache(HierarchyHelp* = NULL) const { return cache_; }

  // A deep copy (tags, container, children) that the caller owns, or NULL.
  BaseObject* GetClone(LONG flags = 0, AliasTrans* trans = NULL) const;

protected:
  explicit BaseObject(LONG type);
  ~BaseObject() override;
  void Changed() override;

  // host state
  Vector        pos_, rot_, scale_;
  Matrix        ml_;
  BaseTag*      tags_         = nullptr;
  BaseObject*   cache_        = nullptr;
  SplineObject* real_spline_  = nullptr;
  ULONG         real_stamp_   = 0;
  ULONG         dirty_        = 0;
  ULONG         cache_self_   = 0;
  ULONG         cache_input_  = 0;
  const void*   cache_child_  = nullptr;
  unsigned long long cache_content_ = 0;           // the input child's points, segments and container
  void          (*data_destructor_)(BaseData*) = nullptr;  // destroys data_ of a plug-in object
private:
  // Placement kept lazily: ml_ waits for composing after a relative set; a stale rot_ or
  // scale_ is read back from ml_'s axes, which only a compose (after reading them) or a
  // matrix set replace; the global matrix and its inverse keep the versions they came from.
  mutable bool  ml_stale_     = false;
  mutable bool  rot_stale_    = false;
  mutable bool  scale_stale_  = false;
  unsigned long long ml_version_ = 0, ml_axes_version_ = 0;  // any change; a change of the axes
  mutable Matrix mg_, mg_inverse_;
  mutable unsigned long long mg_version_ = 0, mg_ml_version_ = 0, mg_axes_version_ = 0, mg_up_version_ = 0,
                             inverse_version_ = 0;
  mutable const BaseObject* mg_up_ = nullptr;
  mutable bool  mg_identity_  = false;  // mg_ is the identity: a child's global matrix is its local one
  void          RotationFromMatrix() const;
  void          ScaleFromMatrix() const;
  void          PartsFromMatrix() const;
  void          ComposeMatrix() const;
  unsigned long long GlobalVersion() const;
  const Matrix& ParentInverse() const;
  bool          GlobalIsIdentity() const;
  void          LocalChanged(bool axes);
  // relative placement, whatever each flavour names it
  void          PlaceRelPos(const Vector& v);
  void          PlaceRelRot(const Vector& v);
  void          PlaceRelScale(const Vector& v);
  Vector        PlacedRelRot() const;
  Vector        PlacedRelScale() const;
  friend struct HostNodeAccess;
};

class PointObject : public BaseObject
{
public:
  LONG GetPointCount() const;
#ifdef C4D_R12
  Vector*       GetPointW();
  const Vector* GetPointR() const;
#else
  Vector*       GetPoint();
#endif
  // Sets the number of points, keeping the first ones; new points are (0, 0, 0).
  Bool ResizeObject(LONG pcnt);

protected:
  explicit PointObject(LONG type) : BaseObject(type) {}
  friend struct HostNodeAccess;
};

// What a segment look-up of a spline reads of its tags and container (host state).
struct HostSplineShape
{
  unsigned long long tags_version = 0;
  ULONG              dirty        = 0;
  bool               known        = false;
  VariableTag*       points       = nullptr;
  VariableTag*       segments     = nullptr;
  Bool               closed       = FALSE;
  LONG               type         = 0;  // the interpolation the look-up evaluates
};

class SplineObject : public PointObject
{
public:
  static SplineObject* Alloc(LONG pcnt, LONG type);

  LONG           GetSegmentCount() const;
  const Segment* GetSegmentR() const;
  Segment*       GetSegmentW();
  using PointObject::ResizeObject;
  Bool ResizeObject(LONG pcnt, LONG scnt);

  LONG GetInterpolationType() const;  // SPLINEOBJECT_TYPE
  Bool IsClosed() const;              // SPLINEOBJECT_CLOSED

  // Point and unit tangent at the natural position t of a segment, in the spline's
  // own space. Open segments clamp t to [0, 1], closed ones wrap; NaN reads as 0.
  Vector GetSplinePoint(Real t, LONG segment = 0, const Vector* padr = NULL);
  Vector GetSplineTangent(Real t, LONG segment = 0, const Vector* padr = NULL);

#ifdef C4D_R115
  // The spline's own arc-length data, prepared for one segment at a time.
  Bool InitLength(LONG segment = 0, const Vector* padr = NULL);
  Real GetLength();
  Real UniformToNatural(Real t);
  void FreeLength();
#endif

protected:
  explicit SplineObject(LONG type) : PointObject(type) {}
  ~SplineObject() override;
  SplineLengthData* length_ = nullptr;
private:
  // What a segment look-up reads of tags and container, kept while neither changes.
  mutable HostSplineShape shape_;
  friend struct HostNodeAccess;
};

// Arc-length data of one spline segment.
struct SplineLengthTable;

class SplineLengthData
{
public:
  static SplineLengthData* Alloc();
  static void              Free(SplineLengthData*& data);

  // Prepares the segment, replacing what the helper held. FALSE when it can't.
  Bool Init(SplineObject* op, LONG segment = 0, const Vector* padr = NULL);
  Real GetLength();
  // Maps a length share u in [0, 1] (clamped, NaN as 0) to a natural position.
  Real UniformToNatural(Real u);

private:
  SplineLengthData();
  ~SplineLengthData();
  SplineLengthTable* table_;
  friend struct HostNodeAccess;
};

#endif
