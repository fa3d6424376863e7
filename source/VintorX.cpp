// The VintorX object type: a generator that turns its child spline into a rope
// of twisted strands.

#include "c4d.h"
#include "Ovintor.h"
#include "c4d_symbols.h"

enum { ID_VINTORX = 1021523 };

class VintorX : public ObjectData
{
public:
  virtual ~VintorX();
  virtual Bool        Init(GeListNode* node);
#ifdef C4D_R12
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                                   const BaseContainer* itemdesc);
#else
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, LONG flags,
                                   const BaseContainer* itemdesc);
#endif
  virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);

  static NodeData* Alloc();
};

// ---- parameters and defaults ---------------------------------------------

Bool VintorX::Init(GeListNode* node)
{
  BaseContainer* data = node ? static_cast<BaseList2D*>(node)->GetDataInstance() : NULL;
  if (!data)
    return FALSE;  // nowhere to keep the defaults

  SplineData* curve = SplineData::Alloc();
  Bool        ok    = curve != NULL;
  if (ok)
  {
    data->SetLong(VINTORX_POINTS, 50);
    data->SetLong(VINTORX_STRANDS, 3);
    data->SetReal(VINTORX_STRAND_RADIUS, 10.0);
    data->SetReal(VINTORX_ROPE_RADIUS, 10.0);
    data->SetBool(VINTORX_CLOSED, FALSE);
    data->SetLong(VINTORX_SEGMENT, 0);
    data->SetBool(VINTORX_ALL_SEGMENTS, FALSE);
    data->SetReal(VINTORX_PATH_END, 1.0);
    data->SetReal(VINTORX_TWIST, 1.0);

    curve->MakeLinearSpline(-1);
    curve->InsertKnot(0.0, 1.0, 0);
    curve->InsertKnot(1.0, 1.0, 0);
    {
      // the container keeps a copy of its own; ours is freed below
      GeData curveData;
      curveData.SetCustomDataType(CUSTOMDATATYPE_SPLINE, *curve);
      data->SetData(VINTORX_RADIUS_CURVE, curveData);
    }

    data->SetLong(VINTORX_PATH_TYPE, 3);
    data->SetLong(VINTORX_PATH_SUBDIVISION_MODE, 3);
    data->SetLong(VINTORX_PATH_SUBDIVISION, 4);
    data->SetReal(VINTORX_PATH_ANGLE, static_cast<Real>(pi / 12.0));
    data->SetReal(VINTORX_PROFILE_ANGLE, static_cast<Real>(pi / 12.0));

    data->SetLong(VINTORX_SWEEP_1000, 5);
    data->SetReal(VINTORX_SWEEP_1003, 1.0);
    data->SetReal(VINTORX_SWEEP_1004, 0.0);
    data->SetReal(VINTORX_SWEEP_1013, 0.0);
    data->SetReal(VINTORX_SWEEP_1002, 1.0);
    data->SetBool(VINTORX_SWEEP_1005, FALSE);
    data->SetBool(VINTORX_SWEEP_1008, TRUE);
    data->SetBool(VINTORX_SWEEP_1009, TRUE);
    data->SetBool(VINTORX_SWEEP_1011, FALSE);

    data->SetLong(VINTORX_CAP_START, 1);
    data->SetLong(VINTORX_CAP_2003, 1);
    data->SetReal(VINTORX_CAP_2005, 5.0);
    data->SetLong(VINTORX_CAP_END, 1);
    data->SetLong(VINTORX_CAP_2004, 1);
    data->SetReal(VINTORX_CAP_2006, 5.0);
    data->SetLong(VINTORX_CAP_2002, 1);
    data->SetReal(VINTORX_CAP_2012, static_cast<Real>(pi / 3.0));
    data->SetBool(VINTORX_CAP_2007, TRUE);
    data->SetBool(VINTORX_CAP_2008, FALSE);
    data->SetBool(VINTORX_CAP_2009, TRUE);
    data->SetLong(VINTORX_CAP_TYPE, 2);
    data->SetBool(VINTORX_CAP_2010, FALSE);
    data->SetReal(VINTORX_CAP_2011, 10.0);
  }
  SplineData::Free(curve);
  return ok;
}


// ---- generator -----------------------------------------------------------

#include <cmath>

// The working objects and values of one evaluation of the generator.
struct Rope
{
  BaseContainer* data       = NULL;  // the generator's parameters, only read
  BaseObject*    group      = NULL;  // the answer; the generator frees it on failure
  BaseObject*    clone      = NULL;  // the input clone; the generator frees it
  SplineObject*  path       = NULL;  // the input path, never freed here
  BaseObject*    layout     = NULL;  // layout spline, freed before answering
  BaseObject*    locator    = NULL;  // chord locator, freed before answering
  BaseObject*    layoutReal = NULL;  // the layout's spline form, never freed here
  BaseObject*    pending    = NULL;  // allocated but not yet inserted anywhere
  SplineData*    curve      = NULL;  // the radius curve, the container's
#ifdef C4D_R12
  SplineLengthData* length = NULL;
#else
  Bool              lengthPrepared = FALSE;
#endif

  // the values read once
  LONG points       = 0;
  LONG strands      = 0;
  Real strandRadius = 0.0;
  Real ropeRadius   = 0.0;
  Bool closed       = FALSE;
  Real twist        = 0.0;
  Real pathEnd      = 0.0;
  Real pathAngle    = 0.0;
  Real profileAngle = 0.0;
};

// What the walk hands each strand of one segment.
struct Walk
{
  LONG segment    = 0;
  Real step       = 0.0;
  LONG pointCount = 0;
};

enum StrandResult
{
  STRAND_BUILT,
  STRAND_NO_TAG,  // ends the strands of the current segment only
  STRAND_FAILED
};

// -- flavour: flags types
#ifdef C4D_R12
static const HIERARCHYCLONEFLAGS kCloneFlags        = HIERARCHYCLONEFLAGS_ASIS;
static const DESCFLAGS_SET       kSetParameterFlags = DESCFLAGS_SET_DONTCHECKMINMAX;
#else
static const HIERARCHYCLONEFLAGS kCloneFlags        = 1;
static const DESCFLAGS_SET       kSetParameterFlags = 8;
#endif

// -- flavour: placement names and the global-matrix setter
#ifdef C4D_R12
static void   SetRelativePosition(BaseObject* op, const Vector& v) { op->SetRelPos(v); }
static void   SetRelativeRotation(BaseObject* op, const Vector& v) { op->SetRelRot(v); }
static Vector GetRelativeRotation(BaseObject* op) { return op->GetRelRot(); }
static void   SetRelativeScale(BaseObject* op, const Vector& v) { op->SetRelScale(v); }
static void   SetGlobalMatrix(BaseObject* op, const Matrix& m) { op->SetMg(m); }
#else
static void   SetRelativePosition(BaseObject* op, const Vector& v) { op->SetPos(v); }
static void   SetRelativeRotation(BaseObject* op, const Vector& v) { op->SetRot(v); }
static Vector GetRelativeRotation(BaseObject* op) { return op->GetRot(); }
static void   SetRelativeScale(BaseObject* op, const Vector& v) { op->SetScale(v); }
static void   SetGlobalMatrix(BaseObject* op, const Matrix& m) { op->SetMg(m, TRUE); }
#endif

// -- flavour: the length service
#ifdef C4D_R12
// One helper object per evaluation serves every segment.
static Bool AllocLengthService(Rope& rope)
{
  rope.length = SplineLengthData::Alloc();
  return rope.length != NULL;
}

static void FreeLengthService(Rope& rope)
{
  if (rope.length)
    SplineLengthData::Free(rope.length);
  rope.length = NULL;
}

// Init replaces whatever the helper held; its answer is not looked at.
static Bool PrepareSegmentLength(Rope& rope, LONG segment)
{
  rope.length->Init(rope.path, segment, NULL);
  return TRUE;
}

static Real SegmentLength(Rope& rope) { return rope.length->GetLength(); }
static Real UniformToNatural(Rope& rope, Real u) { return rope.length->UniformToNatural(u); }
static void ReleaseSegmentLength(Rope&) {}
#else
// The input path carries the arc-length data of one segment at a time.
static Bool AllocLengthService(Rope&) { return TRUE; }

static Bool PrepareSegmentLength(Rope& rope, LONG segment)
{
  rope.lengthPrepared = rope.path->InitLength(segment, NULL);
  return rope.lengthPrepared;
}

static Real SegmentLength(Rope& rope) { return rope.path->GetLength(); }
static Real UniformToNatural(Rope& rope, Real u) { return rope.path->UniformToNatural(u); }

static void ReleaseSegmentLength(Rope& rope)
{
  rope.path->FreeLength();
  rope.lengthPrepared = FALSE;
}

static void FreeLengthService(Rope& rope)
{
  if (rope.lengthPrepared)
    ReleaseSegmentLength(rope);
}
#endif

// -- host helpers

// The object's point array lives in its point tag, whatever the object's class;
// NULL with a count of 0 when it has none.
static Vector* PointArray(BaseObject* op, LONG* count)
{
  VariableTag* tag = static_cast<VariableTag*>(op->GetTag(Tpoint, 0));
  Vector*      adr = tag ? static_cast<Vector*>(tag->GetLowlevelDataAddressW()) : NULL;
  *count = adr ? tag->GetDataCount() : 0;
  return adr;
}

// The object's spline form, else the object itself.
static BaseObject* RealSplineOf(BaseObject* op)
{
  SplineObject* real = op->GetRealSpline();
  return real ? real : op;
}

// The spline to sample: only an object of the spline type can stand in for a
// missing spline form, anything else answers NULL.
static SplineObject* SampledSplineOf(BaseObject* op)
{
  SplineObject* real = op->GetRealSpline();
  if (real)
    return real;
  return op->GetType() == Ospline ? static_cast<SplineObject*>(op) : NULL;
}

static void SetObjectName(BaseObject* op, const CHAR* text)
{
  String name(text);
  op->SetName(name);
}

// Host parameter set through the object itself, as an integer value.
static void SetIntegerParameter(BaseObject* op, LONG id, LONG value)
{
  DescID descId(id);
  GeData v(value);
  op->SetParameter(descId, v, kSetParameterFlags);
}

// A zero vector stays zero.
static inline Vector NormaliseOrZero(const Vector& v)
{
  Real length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0)
    return Vector(0.0, 0.0, 0.0);
  Real inverse = static_cast<Real>(1.0) / length;
  return Vector(v.x * inverse, v.y * inverse, v.z * inverse);
}

// -- strand construction

enum CopyType { COPY_LONG, COPY_REAL, COPY_BOOL };

struct SweepCopy
{
  LONG     own;    // the generator's parameter
  LONG     sweep;  // the strand sweep's host parameter
  CopyType type;
};

// The settings every strand sweep carries, in the order they are copied.
static const SweepCopy kSweepCopies[] = {
  { VINTORX_SWEEP_1000, 1000, COPY_LONG },
  { VINTORX_SWEEP_1003, 1003, COPY_REAL },
  { VINTORX_SWEEP_1004, 1004, COPY_REAL },
  { VINTORX_SWEEP_1002, 1002, COPY_REAL },
  { VINTORX_SWEEP_1013, 1013, COPY_REAL },
  { VINTORX_SWEEP_1005, 1005, COPY_BOOL },
  { VINTORX_SWEEP_1008, 1008, COPY_BOOL },
  { VINTORX_SWEEP_1009, 1009, COPY_BOOL },
  { VINTORX_SWEEP_1011, 1011, COPY_BOOL },
  { VINTORX_CAP_START,  2000, COPY_LONG },
  { VINTORX_CAP_2003,   2003, COPY_LONG },
  { VINTORX_CAP_2005,   2005, COPY_REAL },
  { VINTORX_CAP_END,    2001, COPY_LONG },
  { VINTORX_CAP_2004,   2004, COPY_LONG },
  { VINTORX_CAP_2006,   2006, COPY_REAL },
  { VINTORX_CAP_2002,   2002, COPY_LONG },
  { VINTORX_CAP_2012,   2012, COPY_REAL },
  { VINTORX_CAP_2007,   2007, COPY_BOOL },
  { VINTORX_CAP_2008,   2008, COPY_BOOL },
  { VINTORX_CAP_2009,   2009, COPY_BOOL },
  { VINTORX_CAP_TYPE,   2013, COPY_LONG },
  { VINTORX_CAP_2010,   2010, COPY_BOOL },
  { VINTORX_CAP_2011,   2011, COPY_REAL },
};

static void CopySweepSettings(const BaseContainer& from, BaseContainer& to)
{
  for (const SweepCopy& c : kSweepCopies)
  {
    switch (c.type)
    {
      case COPY_LONG: to.SetLong(c.sweep, from.GetLong(c.own, 0)); break;
      case COPY_REAL: to.SetReal(c.sweep, from.GetReal(c.own, 0.0)); break;
      case COPY_BOOL: to.SetBool(c.sweep, from.GetBool(c.own, FALSE)); break;
    }
  }
}

// The sweep with its tag and copied settings, under the rope group.
static StrandResult BuildStrandSweep(Rope& rope, BaseObject** sweepOut)
{
  BaseObject* sweep = BaseObject::Alloc(Osweep);
  if (!sweep)
    return STRAND_FAILED;
  rope.pending = sweep;
  BaseContainer* bc = sweep->GetDataInstance();
  if (!bc)
    return STRAND_FAILED;
  if (!sweep->MakeTag(Tphong, NULL))
  {
    BaseObject::Free(rope.pending);
    return STRAND_NO_TAG;
  }
  CopySweepSettings(*rope.data, *bc);
  SetObjectName(sweep, "Vint");
  sweep->InsertUnderLast(rope.group);
  rope.pending = NULL;
  *sweepOut = sweep;
  return STRAND_BUILT;
}

static Bool BuildStrandProfile(Rope& rope, BaseObject* sweep)
{
  BaseObject* profile = BaseObject::Alloc(Osplinecircle);
  if (!profile)
    return FALSE;
  rope.pending = profile;
  BaseContainer* bc = profile->GetDataInstance();
  if (!bc)
    return FALSE;
  bc->SetReal(PRIM_CIRCLE_RADIUS, rope.strandRadius);
  SetIntegerParameter(profile, SPLINEOBJECT_INTERPOLATION, 4);
  bc->SetReal(SPLINEOBJECT_ANGLE, rope.profileAngle);
  SetObjectName(profile, "Vint-Radius");
  profile->InsertUnderLast(sweep);
  rope.pending = NULL;
  return TRUE;
}

// A resize that fails for lack of memory fails the evaluation.
static Bool BuildStrandPath(Rope& rope, const Walk& walk, BaseObject* sweep, SplineObject** pathOut)
{
  SplineObject* path = static_cast<SplineObject*>(BaseObject::Alloc(Ospline));
  if (!path)
    return FALSE;
  rope.pending = path;
  BaseContainer* bc = path->GetDataInstance();
  if (!bc)
    return FALSE;
  bc->SetLong(SPLINEOBJECT_TYPE, rope.data->GetLong(VINTORX_PATH_TYPE, 0));
  SetIntegerParameter(path, SPLINEOBJECT_INTERPOLATION, rope.data->GetLong(VINTORX_PATH_SUBDIVISION_MODE, 0));
  bc->SetLong(SPLINEOBJECT_SUB, rope.data->GetLong(VINTORX_PATH_SUBDIVISION, 0));
  {
    GeData closedValue(static_cast<LONG>(rope.closed));
    bc->SetData(SPLINEOBJECT_CLOSED, closedValue);
  }
  bc->SetReal(SPLINEOBJECT_ANGLE, rope.pathAngle);
  if (!path->ResizeObject(walk.pointCount))
    return FALSE;
  SetObjectName(path, "Vint-Path");
  path->InsertUnderLast(sweep);
  rope.pending = NULL;
  *pathOut = path;
  return TRUE;
}

static StrandResult BuildStrand(Rope& rope, const Walk& walk, SplineObject** pathOut)
{
  BaseObject*  sweep  = NULL;
  StrandResult result = BuildStrandSweep(rope, &sweep);
  if (result != STRAND_BUILT)
    return result;
  if (!BuildStrandProfile(rope, sweep) || !BuildStrandPath(rope, walk, sweep, pathOut))
    return STRAND_FAILED;
  return STRAND_BUILT;
}

// -- point placement

// Layout point k where the layout spline stands now, or FALSE when it has none.
static inline Bool PlacedLayoutPoint(Rope& rope, LONG k, Vector* out)
{
  LONG          count  = 0;
  const Vector* layout = PointArray(rope.layoutReal, &count);
  if (!layout || k < 0 || k >= count)
    return FALSE;
  Matrix m = rope.layout->GetMg();
  *out = m * layout[k];
  return TRUE;
}

static Vector PathPointAt(Rope& rope, const Walk& walk, Real u)
{
  return rope.path->GetSplinePoint(UniformToNatural(rope, u), walk.segment, NULL);
}

// The radius curve scales the layout uniformly, sampled at the uniform position.
static void ScaleLayoutByCurve(Rope& rope, Real u)
{
  Real y = rope.curve->GetPoint(u).y;
  SetRelativeScale(rope.layout, Vector(y, y, y));
}

static Bool PlaceAlongTangent(Rope& rope, const Walk& walk, LONG k, LONG i, Vector* out)
{
  Real   u       = static_cast<Real>(i) * walk.step;
  Vector p0      = PathPointAt(rope, walk, u);
  Vector tangent = rope.path->GetSplineTangent(UniformToNatural(rope, u), walk.segment, NULL);
  Vector hpb     = VectorToHPB(tangent);
  SetRelativePosition(rope.layout, p0);
  SetRelativeRotation(rope.layout, Vector(hpb.x, hpb.y, static_cast<Real>(i) * rope.twist));
  ScaleLayoutByCurve(rope, u);
  return PlacedLayoutPoint(rope, k, out);
}

static Bool PlaceAlongChord(Rope& rope, const Walk& walk, LONG k, LONG i, Vector* out)
{
  Vector p1 = PathPointAt(rope, walk, static_cast<Real>(i + 1) * walk.step);
  Real   u  = static_cast<Real>(i) * walk.step;
  Vector p0 = PathPointAt(rope, walk, u);
  SetRelativePosition(rope.locator, p1);
  SetRelativePosition(rope.layout, p0);

  Vector a = rope.locator->GetMg().off;
  Vector b = rope.layout->GetMg().off;
  Vector d = a - b;
  Vector x = NormaliseOrZero(d % b);
  Vector z = NormaliseOrZero(d);
  Vector y = NormaliseOrZero(d % x);
  SetGlobalMatrix(rope.layout, Matrix(b, x, y, z));

  Vector r = GetRelativeRotation(rope.layout);
  SetRelativeRotation(rope.layout, Vector(r.x, r.y, static_cast<Real>(i) * rope.twist));
  ScaleLayoutByCurve(rope, u);
  return PlacedLayoutPoint(rope, k, out);
}

// Writes nothing past the strand path's array: a path that holds fewer points
// than asked, or a layout without point k, ends the strand's writing.
static void PlaceStrandPoints(Rope& rope, const Walk& walk, SplineObject* strandPath, LONG j)
{
  LONG    available = 0;
  Vector* points    = PointArray(RealSplineOf(strandPath), &available);
  rope.layoutReal   = RealSplineOf(rope.layout);  // taken afresh for every strand
  LONG orientation  = rope.data->GetLong(VINTORX_ORIENTATION, 0);
  LONG k            = rope.strands == 1 ? 0 : j;

  if (orientation != VINTORX_ORIENTATION_TANGENT && orientation != VINTORX_ORIENTATION_CHORD)
    return;
  if (!points || available < walk.pointCount)
    return;
  for (LONG i = 0; i < walk.pointCount; ++i)
  {
    Bool placed = orientation == VINTORX_ORIENTATION_TANGENT
                    ? PlaceAlongTangent(rope, walk, k, i, &points[i])
                    : PlaceAlongChord(rope, walk, k, i, &points[i]);
    if (!placed)
      return;
  }
}

// -- budget

// One memory budget bounds an evaluation, whatever the parameters hold: past it the
// evaluation takes the failure exit before any strand exists, as a NULL answer is
// sound and a rope that takes the host's memory is not.
static const long long kRopeBudgetBytes  = 6LL << 30;
static const long long kStrandSweepBytes = 5 << 10;  // sweep, profile, path, containers, tags
static const long long kStrandPointBytes = static_cast<long long>(sizeof(Vector));

// Estimated before measuring: each share is at most one point above its exact part,
// so one strand index has at most VINTORX_POINTS + walked points over all walked
// segments, one more per segment when open (32-bit reals may round a few past that).
// The bytes of one strand index stay far inside 64 bits; their product is not formed.
static Bool RopeWithinBudget(const Rope& rope, long long walked)
{
  if (rope.strands <= 0)
    return TRUE;
  long long points       = rope.points > 0 ? rope.points : 0;
  long long strandPoints = points + walked + (rope.closed ? 0 : walked);
  long long perStrand    = walked * kStrandSweepBytes + strandPoints * kStrandPointBytes;
  return rope.strands <= kRopeBudgetBytes / perStrand;
}

// -- segment walk

// The largest share whose open path point count still fits a LONG.
static const LReal kMaxSegmentShare = 2147483646.0;

// Path points of one segment: ceil(length * points / total) at the flavour's width.
// A share that is not a usable positive count (zero length, zero total, no
// points, non-finite values) answers 0: the segment gets no strands.
static LONG SegmentShare(Real segmentLength, Real points, Real totalLength)
{
  Real  product  = segmentLength * points;
  Real  quotient = product / totalLength;
  LReal share    = std::ceil(quotient);
  if (!(share >= 1.0 && share <= kMaxSegmentShare))
    return 0;
  return static_cast<LONG>(share);
}

// First and last walked segment. An index outside the segments walks them all.
static void SelectSegments(const Rope& rope, LONG* first, LONG* last)
{
  Bool all     = rope.data->GetBool(VINTORX_ALL_SEGMENTS, FALSE);
  LONG segment = rope.data->GetLong(VINTORX_SEGMENT, 0);
  LONG count   = rope.path->GetSegmentCount();
  if (all || segment >= count || segment < 0)
  {
    *first = 0;
    *last  = count > 0 ? count - 1 : 0;
  }
  else
  {
    *first = segment;
    *last  = segment;
  }
}

static Bool MeasureSegments(Rope& rope, LONG first, LONG last, Real* total)
{
  *total = 0.0;
  for (LONG s = first; s <= last; ++s)
  {
    if (!PrepareSegmentLength(rope, s))
      return FALSE;
    *total += SegmentLength(rope);
    ReleaseSegmentLength(rope);
  }
  return TRUE;
}

// Builds and places the strands of one segment; FALSE only on a failure of the
// evaluation, a tag that can't be made just ends the segment's strands.
static Bool BuildSegmentStrands(Rope& rope, const Walk& walk)
{
  for (LONG j = 0; j < rope.strands; ++j)
  {
    SplineObject* strandPath = NULL;
    StrandResult  result     = BuildStrand(rope, walk, &strandPath);
    if (result == STRAND_FAILED)
      return FALSE;
    if (result == STRAND_NO_TAG)
      return TRUE;
    PlaceStrandPoints(rope, walk, strandPath, j);
  }
  return TRUE;
}

static Bool WalkSegments(Rope& rope)
{
  LONG first = 0, last = 0;
  Real total = 0.0;
  SelectSegments(rope, &first, &last);
  long long walked = static_cast<long long>(last) - first + 1;
  if (!RopeWithinBudget(rope, walked) || !MeasureSegments(rope, first, last, &total))
    return FALSE;

  Real points = static_cast<Real>(rope.points);
  for (LONG s = first; s <= last; ++s)
  {
    if (!PrepareSegmentLength(rope, s))
      return FALSE;
    LONG share = SegmentShare(SegmentLength(rope), points, total);
    if (share > 0 && rope.strands > 0)
    {
      Walk walk;
      walk.segment    = s;
      walk.step       = rope.pathEnd / static_cast<Real>(share);
      walk.pointCount = rope.closed ? share : share + 1;
      if (!BuildSegmentStrands(rope, walk))
        return FALSE;
    }
    ReleaseSegmentLength(rope);
  }
  return TRUE;
}

// -- set-up, finish and the failure exit

static void ReadValuesOnce(Rope& rope)
{
  const BaseContainer& data = *rope.data;
  rope.points       = data.GetLong(VINTORX_POINTS, 0);
  rope.strands      = data.GetLong(VINTORX_STRANDS, 0);
  rope.strandRadius = data.GetReal(VINTORX_STRAND_RADIUS, 0.0);
  rope.ropeRadius   = data.GetReal(VINTORX_ROPE_RADIUS, 0.0);
  rope.closed       = data.GetBool(VINTORX_CLOSED, FALSE);
  rope.twist        = data.GetReal(VINTORX_TWIST, 0.0);
  rope.pathEnd      = data.GetReal(VINTORX_PATH_END, 0.0);
  rope.pathAngle    = data.GetReal(VINTORX_PATH_ANGLE, 0.0);
  rope.profileAngle = data.GetReal(VINTORX_PROFILE_ANGLE, 0.0);
}

// One corner per strand; a single strand still needs a two-sided layout.
static void WriteLayoutSettings(const Rope& rope, BaseContainer& bc)
{
  bc.SetLong(PRIM_NSIDE_SIDES, rope.strands);
  if (rope.strands == 1)
    bc.SetLong(PRIM_NSIDE_SIDES, 2);
  bc.SetReal(PRIM_NSIDE_RADIUS, rope.ropeRadius);
  bc.SetLong(SPLINEOBJECT_INTERPOLATION, 0);
}

static Bool SetUpRope(Rope& rope)
{
  if (!AllocLengthService(rope))
    return FALSE;
  rope.layout = BaseObject::Alloc(Osplinenside);
  if (!rope.layout)
    return FALSE;
  BaseContainer* layoutData = rope.layout->GetDataInstance();
  if (!layoutData)
    return FALSE;
  rope.locator = BaseObject::Alloc(Onull);
  if (!rope.locator)
    return FALSE;
  // a generator without a container has no curve either
  if (rope.data)
    rope.curve = static_cast<SplineData*>(rope.data->GetCustomDataType(VINTORX_RADIUS_CURVE, CUSTOMDATATYPE_SPLINE));
  if (!rope.curve)
    return FALSE;
  ReadValuesOnce(rope);
  // The layout's spline form gets one corner per strand: the least any walk can ask,
  // one walked segment, must fit before it is made.
  if (!RopeWithinBudget(rope, 1))
    return FALSE;
  WriteLayoutSettings(rope, *layoutData);
  rope.layout->InsertUnderLast(rope.group);
  rope.locator->InsertUnderLast(rope.group);
  rope.layoutReal = RealSplineOf(rope.layout);
  rope.path       = SampledSplineOf(rope.clone);
  return rope.path && rope.path->GetPointCount() >= 2;
}

static void NameRopeGroup(Rope& rope)
{
  String name   = rope.clone->GetName();
  String suffix("-Group");
  rope.group->SetName(name + suffix);
}

static void FinishRope(Rope& rope)
{
  NameRopeGroup(rope);
  BaseObject::Free(rope.layout);
  BaseObject::Free(rope.locator);
  FreeLengthService(rope);
}

// The builder's half of the failure exit; the generator frees the clone and the group.
static Bool AbandonRope(Rope& rope)
{
  BaseObject::Free(rope.pending);
  BaseObject::Free(rope.layout);
  BaseObject::Free(rope.locator);
  FreeLengthService(rope);
  return FALSE;
}

static Bool BuildRopeGroup(HierarchyHelp*, BaseObject* group, BaseObject* clone, BaseContainer* data)
{
  Rope rope;
  rope.group = group;
  rope.clone = clone;
  rope.data  = data;
  if (!SetUpRope(rope) || !WalkSegments(rope))
    return AbandonRope(rope);
  FinishRope(rope);
  return TRUE;
}

// The group takes the input child's axes, and its offset is moved by the child's.
static void PlaceRopeGroup(BaseObject* group, BaseObject* child)
{
  Matrix m = group->GetMg();
  Matrix l = child->GetMl();
  m.off += l.off;
  m.v1 = l.v1;
  m.v2 = l.v2;
  m.v3 = l.v3;
  SetGlobalMatrix(group, m);
}

BaseObject* VintorX::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh)
{
  if (!op || !hh)
    return NULL;
  BaseObject* child = op->GetDown();
  if (!child || !(child->GetInfo() & OBJECT_ISSPLINE))
    return NULL;
  BaseContainer* data = op->GetDataInstance();

  Bool        dirty = FALSE;
  BaseObject* clone = op->GetAndCheckHierarchyClone(hh, child, kCloneFlags, &dirty, NULL, FALSE);
  if (!clone)
    return NULL;
  if (!dirty)
    return clone;  // the host's cache stands

  BaseObject* group = BaseObject::Alloc(Onull);
  if (!group)
  {
    BaseObject::Free(clone);
    return NULL;
  }
  if (!BuildRopeGroup(hh, group, clone, data))
  {
    BaseObject::Free(clone);
    BaseObject::Free(group);
    return NULL;
  }
  PlaceRopeGroup(group, child);
  BaseObject::Free(clone);
  return group;
}


// ---- enabling rules ------------------------------------------------------

// A cap side with a fillet (2 fillet, 3 fillet cap) uses the fillet settings;
// one with a cap (1 cap, 3 fillet cap) uses the cap settings.
static Bool HasFillet(LONG cap) { return cap == 2 || cap == 3; }
static Bool HasCap(LONG cap)    { return cap == 1 || cap == 3; }

static Bool StartHasFillet(const BaseContainer& data) { return HasFillet(data.GetLong(VINTORX_CAP_START)); }
static Bool EndHasFillet(const BaseContainer& data)   { return HasFillet(data.GetLong(VINTORX_CAP_END)); }
static Bool AnyFillet(const BaseContainer& data)      { return StartHasFillet(data) || EndHasFillet(data); }

static Bool AnyCap(const BaseContainer& data)
{
  return HasCap(data.GetLong(VINTORX_CAP_START)) || HasCap(data.GetLong(VINTORX_CAP_END));
}

static Bool IsParameterEnabled(const BaseContainer& data, LONG param)
{
  switch (param)
  {
    case VINTORX_SWEEP_1008:
    case VINTORX_SWEEP_1009:       return data.GetLong(VINTORX_SWEEP_1005) == 0;

    case VINTORX_CAP_START:
    case VINTORX_CAP_END:          return !data.GetBool(VINTORX_CLOSED);

    case VINTORX_CAP_2003:
    case VINTORX_CAP_2005:         return StartHasFillet(data);

    case VINTORX_CAP_2004:
    case VINTORX_CAP_2006:         return EndHasFillet(data);

    case VINTORX_CAP_2002:
    case VINTORX_CAP_2007:
    case VINTORX_CAP_2008:
    case VINTORX_CAP_2009:
    case VINTORX_CAP_2012:         return AnyFillet(data);

    case VINTORX_CAP_TYPE:         return AnyCap(data);

    case VINTORX_CAP_2010:
    {
      LONG type = data.GetLong(VINTORX_CAP_TYPE);
      return type == 0 || type == 1;
    }

    // The boolean is read as an integer and only exactly 1 counts.
    case VINTORX_CAP_2011:         return data.GetLong(VINTORX_CAP_2010) == 1;

    case VINTORX_SEGMENT:          return !data.GetBool(VINTORX_ALL_SEGMENTS);

    case VINTORX_PATH_SUBDIVISION:
    {
      LONG mode = data.GetLong(VINTORX_PATH_SUBDIVISION_MODE);
      return mode == 1 || mode == 2;
    }

    case VINTORX_PATH_ANGLE:       return data.GetLong(VINTORX_PATH_SUBDIVISION_MODE) == 3;
  }
  return TRUE;
}

Bool VintorX::GetDEnabling(GeListNode* node, const DescID& id, const GeData& /*t_data*/, DESCFLAGS_ENABLE /*flags*/,
                           const BaseContainer* /*itemdesc*/)
{
  BaseContainer* data = node ? static_cast<BaseObject*>(node)->GetDataInstance() : NULL;
  LONG           param = id[0].id;
  if (!data)
  {
    // A node without a container answers as if every value were absent.
    BaseContainer none;
    return IsParameterEnabled(none, param);
  }
  return IsParameterEnabled(*data, param);
}

// ---- registration --------------------------------------------------------

VintorX::~VintorX()
{
}

// The SDK's no-throw allocation answers NULL when memory runs out, and then no
// constructor runs; the file names this module's source in both flavours.
NodeData* VintorX::Alloc()
{
  return new (std::nothrow, __LINE__, "source/VintorX") VintorX;
}

#ifdef C4D_R12
// R12 takes the icon as a loaded bitmap, so a missing icon registers without one.
Bool RegisterVintorX()
{
  String     iconName("vintor.tif");
  AutoBitmap icon(iconName);
  String     description("Ovintor");
  Bool       ok = RegisterObjectPlugin(ID_VINTORX, GeLoadString(IDS_VINTORX), OBJECT_GENERATOR | OBJECT_INPUT,
                                       VintorX::Alloc, description, icon, 0);
  return ok;
}
#else
// R11.5 takes the icon's file name and fails when the SDK cannot load it.
Bool RegisterVintorX()
{
  String iconName("vintor.tif");
  String description("Ovintor");
  Bool   ok = RegisterObjectPlugin(ID_VINTORX, GeLoadString(IDS_VINTORX), OBJECT_GENERATOR | OBJECT_INPUT,
                                   VintorX::Alloc, description, iconName, 0);
  return ok;
}
#endif
