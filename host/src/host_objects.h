// What the object, spline and evaluation services share inside the host library.
#ifndef HOST_OBJECTS_H__
#define HOST_OBJECTS_H__

#include "host_internal.h"

// While one lives, container writes are reported under its label (e.g. "SetParameter")
// instead of the setter's own name.
class HostWriteLabel
{
public:
  explicit HostWriteLabel(const char* how);
  ~HostWriteLabel();

private:
  const char* previous_;
};

// While one lives, container writes are not reported: the host filling its own objects.
class HostQuietWrites
{
public:
  HostQuietWrites();
  ~HostQuietWrites();

private:
  const char* previous_;
};

// What the host hands a generator while it evaluates it: the state the dirty check
// noted at the clone call, taken over when the generator's answer becomes the cache.
class HierarchyHelp
{
public:
  explicit HierarchyHelp(BaseObject* generator) : generator_(generator) {}

  BaseObject*        generator_;
  Bool               cloned_      = FALSE;
  ULONG              own_dirty_   = 0;
  ULONG              input_dirty_ = 0;
  const void*        input_       = nullptr;
  unsigned long long content_     = 0;
};

// The host's access to the state it keeps inside the SDK's node classes.
struct HostNodeAccess
{
  // Nodes made by the host; NULL when memory runs out. Not tracked as allocations.
  static BaseObject*   NewObject(LONG type);
  static SplineObject* NewSpline();
  static BaseTag*      NewTag(LONG type);
  static VariableTag*  NewVariableTag(LONG type, LONG count);
  static void          AttachData(BaseObject* op, NodeData* data, void (*destructor)(BaseData*));
  // Frees an object the host made for itself (real splines, spares) with its tags.
  static void          DeleteOwned(BaseObject* op);
  static void          DeleteTag(BaseTag* tag);

  static BaseContainer& Container(BaseList2D* node) { return node->bc_; }
  static const BaseContainer& Container(const BaseList2D* node) { return node->bc_; }
  static void           SetNameQuiet(BaseList2D* node, const String& name) { node->name_ = name; }
  static void           Changed(GeListNode* node) { node->Changed(); }
  static ULONG          Dirty(const BaseObject* op) { return op->dirty_; }
  // The inverse of op's global matrix, kept while that matrix stays the same.
  static const Matrix&  ParentInverse(const BaseObject* op) { return op->ParentInverse(); }
  static bool           GlobalIsIdentity(const BaseObject* op) { return op->GlobalIsIdentity(); }

  // Changes whenever a tag is attached to or detached from any object.
  static unsigned long long TagsVersion();
  // op's point and segment tags (NULL when missing), closed state and evaluated
  // interpolation, read anew only after a tag or container change.
  static const HostSplineShape& SplineShape(const SplineObject* op);
  // The first tag of the type, or NULL.
  static VariableTag*   FirstVariableTag(const BaseObject* op, LONG type);
  // A tag whose array was handed out for writing (GetLowlevelDataAddressW): the host
  // keeps nothing it derives from the elements, as it cannot tell when they change.
  // Forgotten with the tag. DataW is the host's own write, which needs no such care.
  static void           ExposeData(const BaseTag* tag);
  static void*          DataW(VariableTag* tag) { return tag->data_ptr_; }
  static bool           DataExposed(const VariableTag* tag);
  static void           ForgetExposed(const VariableTag* tag);
  // Sets the element count of a variable tag, keeping the first elements and zeroing
  // new ones; FALSE (nothing changed) when memory runs out or count is negative.
  static Bool           ResizeTag(VariableTag* tag, LONG count);
  // Makes room for count elements without changing the count; FALSE when it can't.
  static Bool           ReserveTag(VariableTag* tag, LONG count);
  // A tag of the type on op, made when missing; NULL when it can't be.
  static VariableTag*   EnsureVariableTag(BaseObject* op, LONG type);
  // Attaches a tag to op after pred (first when pred is NULL or not op's).
  static void           AttachTag(BaseObject* op, BaseTag* tag, BaseTag* pred);
  static void           DetachTag(BaseTag* tag);

  // Copies name, container, placement, tags and (deep) children; NULL on failure.
  static BaseObject*    CloneTree(const BaseObject* op, Bool track);
  // A fingerprint of what a generator's dirty check must see of its input child.
  static unsigned long long ContentHash(const BaseObject* op);

  // The generator's record of its cache.
  static BaseObject*&   Cache(BaseObject* op) { return op->cache_; }
  static void           NoteCacheState(BaseObject* op, const HierarchyHelp& hh);
  static void           ForgetCacheState(BaseObject* op);
  static Bool           CacheStateMatches(const BaseObject* gen, const BaseObject* input);

  // Arc-length data the host makes for itself (a spline's own), without the fault hook.
  static SplineLengthData* NewLengthData();

  // The real spline a spline primitive keeps.
  static SplineObject*& RealSpline(BaseObject* op) { return op->real_spline_; }
  static ULONG&         RealStamp(BaseObject* op) { return op->real_stamp_; }
};

// Tags alive, so a second free is reported instead of done (testing_hooks.cpp).
void HostTrackTag(BaseTag* tag);
Bool HostUntrackTag(BaseTag* tag);

// Allocation stamp and change stamp of objects: one clock, so a new object never
// matches a stamp that an older one left behind.
ULONG HostNextStamp();

// One segment of a spline as a curve over its spans (n - 1 open, n closed).
struct HostSegmentCurve
{
  const Vector* pts    = nullptr;
  LONG          count  = 0;
  Bool          closed = FALSE;
  LONG          type   = SPLINETYPE_LINEAR;  // linear, cubic or b-spline after mapping

  LONG   Spans() const;
  Vector SpanPoint(LONG span, Real f) const;
  Vector SpanDerivative(LONG span, Real f) const;  // d/df within the span
  // Span and position in it of the natural position t (already clamped or wrapped).
  void   Locate(Real t, LONG* span, Real* f) const;
};

// Segment `segment` of op (padr: points to use instead of op's); FALSE when the
// segment does not exist. An existing segment may have no points.
Bool HostSegmentOf(const SplineObject* op, LONG segment, const Vector* padr, HostSegmentCurve* out);
// t as the segment reads it: NaN as 0, open clamps to [0, 1], closed wraps.
Real HostNaturalPosition(Real t, Bool closed);

// Spline primitives: builds op's real spline when it is missing or stale; NULL for
// types without one.
SplineObject* HostPrimitiveSpline(BaseObject* op);
// A host-owned spline standing in for op's spline form (kept until HostResetObjects).
SplineObject* HostSpareSpline(BaseObject* op, SplineObject* form);

#endif
