/*
 * Decodes a byte string into a host spline and a set of container values, one small choice at a
 * time. A single reader passes through all of it, so the order of reads is the input format: the
 * spline takes its bytes first, and the parameter loop uses up what is left. Numbers come mostly
 * from short tables of edge values, with one extra choice that takes raw bytes instead. Changing a
 * table's length or order, or adding a read, therefore changes which scene a saved input stands
 * for.
 */
#include "fuzz_scene.h"

#include <climits>
#include <cstring>
#include <limits>
#include "Ovintor.h"

uint8_t ByteReader::Byte()
{
  return pos_ < size_ ? data_[pos_++] : 0;
}

// The first byte read is the highest. If only the byte 1 is left, the result is 0x01000000,
// because the missing bytes read as 0.
uint32_t ByteReader::Word()
{
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v = (v << 8) | Byte();
  return v;
}

uint64_t ByteReader::Quad()
{
  return (static_cast<uint64_t>(Word()) << 32) | Word();
}

// ---- values ---------------------------------------------------------------

static Real RawReal(ByteReader& in)
{
  Real r;
#ifdef C4D_R12
  uint64_t bits = in.Quad();
#else
  uint32_t bits = in.Word();
#endif
  static_assert(sizeof(bits) == sizeof(Real), "raw bits fill a Real");
  // Copying the bits, rather than converting the integer, lets every bit pattern through, NaN
  // payloads and denormals included.
  std::memcpy(&r, &bits, sizeof(r));
  return r;
}

// Values that break arithmetic: zero, signs, the extremes of the flavour's real,
// denormals, infinities and NaN, and the ordinary values the parameters expect.
static Real InterestingReal(ByteReader& in)
{
  typedef std::numeric_limits<Real> lim;
  static const Real table[] = {
    0.0, 1.0, -1.0, 0.5, 2.0, 10.0, 100.0, -100.0, 0.25, 3.14159265, 1e-6, -1e-6,
    1e-30, 1e30, -1e30, lim::max(), -lim::max(), lim::min(), lim::denorm_min(),
    lim::infinity(), -lim::infinity(), lim::quiet_NaN(), -lim::quiet_NaN(), lim::epsilon()
  };
  const LONG n = sizeof(table) / sizeof(table[0]);
  // One choice more than the table holds: with 24 entries, byte 24 takes raw bits and byte 25
  // wraps round to the first entry.
  LONG k = in.Pick(n + 1);
  return k < n ? table[k] : RawReal(in);
}

static LONG InterestingLong(ByteReader& in)
{
  static const LONG table[] = {
    0, 1, 2, 3, 4, 5, -1, -2, 7, 13, 50, 100, 1000, 100000, 1 << 20, 1 << 24,
    INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 65535, -65536
  };
  const LONG n = sizeof(table) / sizeof(table[0]);
  LONG k = in.Pick(n + 1);
  return k < n ? table[k] : static_cast<LONG>(in.Word());
}

// ---- input spline ---------------------------------------------------------

// A coordinate: mostly a small grid value times the spline's scale, sometimes an
// extreme one.
static Real Coordinate(ByteReader& in, Real scale)
{
  // Bytes 0 to 223 map to -112 to 111 before scaling, so byte 122 at scale 10 gives 100. The other
  // 32 values, one in eight, take an extreme that is not scaled.
  uint8_t b = in.Byte();
  if (b < 224)
    return static_cast<Real>(static_cast<int>(b) - 112) * scale;
  return InterestingReal(in);
}

static Vector FuzzPoint(ByteReader& in, Real scale, const Vector* previous)
{
  // One point in eight repeats the previous one: a coincident point, a zero-length span.
  if (previous && in.Pick(8) == 7)
    return *previous;
  // Separate statements fix the order of the reads as x, y, z.
  Real x = Coordinate(in, scale);
  Real y = Coordinate(in, scale);
  Real z = Coordinate(in, scale);
  return Vector(x, y, z);
}

static Real SplineScale(ByteReader& in)
{
  // Scale 0.0 collapses every grid coordinate to zero, so the points coincide except where an
  // extreme value was drawn.
  static const Real scales[] = { 1.0, 10.0, 0.001, 1e-20, 1e6, 1e15, 0.0 };
  return scales[in.Pick(sizeof(scales) / sizeof(scales[0]))];
}

static Matrix FuzzMatrix(ByteReader& in)
{
  switch (in.Pick(4))
  {
    case 0: return Matrix();
    case 1: return Matrix(Vector(InterestingReal(in), InterestingReal(in), InterestingReal(in)),
                          Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1));
    case 2: return Matrix(Vector(), Vector(), Vector(), Vector());  // every axis zero
    default:
    {
      Vector v[4];
      for (Vector& a : v)
        a = Vector(InterestingReal(in), InterestingReal(in), InterestingReal(in));
      return Matrix(v[0], v[1], v[2], v[3]);
    }
  }
}

static Vector* WritablePoints(SplineObject* sp)
{
#ifdef C4D_R12
  return sp->GetPointW();
#else
  return sp->GetPoint();
#endif
}

SplineObject* MakeFuzzSpline(ByteReader& in)
{
  LONG scnt = in.Pick(FUZZ_MAX_SEGMENTS + 1);
  LONG counts[FUZZ_MAX_SEGMENTS];
  LONG pcnt = 0;
  for (LONG s = 0; s < scnt; ++s)
  {
    // Small counts, 0 and 1 among them, are the likely ones.
    counts[s] = in.Pick(4) == 0 ? in.Pick(FUZZ_MAX_SEGMENT_POINTS + 1) : in.Pick(6);
    // The sum stays at or below 8 * 40 = 320 points.
    pcnt += counts[s];
  }
  LONG type   = in.Pick(6);  // 5 is no interpolation the host knows
  Bool closed = in.Pick(2);

  SplineObject* sp = SplineObject::Alloc(pcnt, type);
  if (!sp)
    return nullptr;
  // A failed resize does not end the build: the spline goes on with whatever points and segments
  // the host gave it.
  if (scnt > 0 && sp->ResizeObject(pcnt, scnt))
  {
    Segment* seg = sp->GetSegmentW();
    for (LONG s = 0; seg && s < scnt; ++s)
    {
      seg[s].cnt    = counts[s];
      seg[s].closed = closed;
    }
  }

  Real    scale = SplineScale(in);
  // The loop below asks the object for its count instead of using pcnt, so it writes no more
  // points than the object reports, and none when the pointer is null.
  Vector* p     = WritablePoints(sp);
  for (LONG i = 0; p && i < sp->GetPointCount(); ++i)
    p[i] = FuzzPoint(in, scale, i > 0 ? &p[i - 1] : nullptr);

  // The same type and closed flag go into the container too, so that the parameters agree with the
  // object's own data.
  if (BaseContainer* bc = sp->GetDataInstance())
  {
    bc->SetLong(SPLINEOBJECT_TYPE, type);
    bc->SetBool(SPLINEOBJECT_CLOSED, closed);
  }
  sp->SetName(in.Pick(4) == 3 ? String("") : String("Fuzz"));
  sp->SetMl(FuzzMatrix(in));
  return sp;
}

// ---- parameters -----------------------------------------------------------

enum FuzzParamType { P_LONG, P_REAL, P_BOOL };

struct FuzzParam
{
  LONG          id;
  FuzzParamType type;
};

// An entry's position is its code in the input. The one byte that selects it also covers five
// further actions, so entries past 251 would push some choices out of reach.
static const FuzzParam kParams[] = {
  { VINTORX_POINTS, P_LONG }, { VINTORX_STRANDS, P_LONG }, { VINTORX_STRAND_RADIUS, P_REAL },
  { VINTORX_ROPE_RADIUS, P_REAL }, { VINTORX_CLOSED, P_BOOL }, { VINTORX_SEGMENT, P_LONG },
  { VINTORX_ALL_SEGMENTS, P_BOOL }, { VINTORX_PATH_END, P_REAL }, { VINTORX_TWIST, P_REAL },
  { VINTORX_PATH_TYPE, P_LONG }, { VINTORX_PATH_SUBDIVISION_MODE, P_LONG },
  { VINTORX_PATH_SUBDIVISION, P_LONG }, { VINTORX_PATH_ANGLE, P_REAL }, { VINTORX_PROFILE_ANGLE, P_REAL },
  { VINTORX_ORIENTATION, P_LONG }, { VINTORX_SWEEP_1000, P_LONG }, { VINTORX_SWEEP_1003, P_REAL },
  { VINTORX_SWEEP_1004, P_REAL }, { VINTORX_SWEEP_1013, P_REAL }, { VINTORX_SWEEP_1002, P_REAL },
  { VINTORX_SWEEP_1005, P_BOOL }, { VINTORX_SWEEP_1008, P_BOOL }, { VINTORX_SWEEP_1009, P_BOOL },
  { VINTORX_SWEEP_1011, P_BOOL }, { VINTORX_CAP_START, P_LONG }, { VINTORX_CAP_2003, P_LONG },
  { VINTORX_CAP_2005, P_REAL }, { VINTORX_CAP_END, P_LONG }, { VINTORX_CAP_2004, P_LONG },
  { VINTORX_CAP_2006, P_REAL }, { VINTORX_CAP_2002, P_LONG }, { VINTORX_CAP_2012, P_REAL },
  { VINTORX_CAP_2007, P_BOOL }, { VINTORX_CAP_2008, P_BOOL }, { VINTORX_CAP_2009, P_BOOL },
  { VINTORX_CAP_TYPE, P_LONG }, { VINTORX_CAP_2010, P_BOOL }, { VINTORX_CAP_2011, P_REAL },
};
static const LONG kParamCount = sizeof(kParams) / sizeof(kParams[0]);

static void StoreValue(ByteReader& in, BaseContainer* bc, LONG id, FuzzParamType type)
{
  switch (type)
  {
    case P_LONG: bc->SetLong(id, InterestingLong(in)); break;
    case P_REAL: bc->SetReal(id, InterestingReal(in)); break;
    // One time in four a whole LONG is cast to Bool instead of a plain 0 or 1.
    case P_BOOL: bc->SetBool(id, in.Pick(4) == 3 ? static_cast<Bool>(InterestingLong(in)) : in.Pick(2)); break;
  }
}

// A curve of 0 to 7 knots anywhere, NaN and infinities included.
static void StoreRadiusCurve(ByteReader& in, BaseContainer* bc)
{
  SplineData* curve = SplineData::Alloc();
  if (!curve)
    return;
  // The argument runs from -1 to 2, so negative and zero counts are tried as well.
  curve->MakeLinearSpline(in.Pick(4) - 1);
  LONG knots = in.Pick(8);
  for (LONG k = 0; k < knots; ++k)
  {
    Real x = InterestingReal(in);
    Real y = InterestingReal(in);
    curve->InsertKnot(x, y, 0);
  }
  GeData d;
  d.SetCustomDataType(CUSTOMDATATYPE_SPLINE, *curve);
  bc->SetData(VINTORX_RADIUS_CURVE, d);
  // The curve is owned here and may go only after SetCustomDataType has read it.
  SplineData::Free(curve);
}

static void ChooseFault(ByteReader& in, FuzzFault* fault)
{
  static const HostFaultPoint points[] = {
    FAULT_OBJECT_ALLOC, FAULT_LENGTH_ALLOC, FAULT_LENGTH_INIT, FAULT_MAKETAG, FAULT_RESIZE,
    FAULT_CONTAINER, FAULT_CLONE, FAULT_REALSPLINE_OTHER, FAULT_SPLINEDATA_ALLOC, FAULT_OPERATOR_NEW
  };
  static const LONG filters[] = { FAULT_ANY_TYPE, Onull, Osplinenside, Osweep, Osplinecircle, Ospline, Tphong };
  fault->armed  = true;
  fault->point  = points[in.Pick(sizeof(points) / sizeof(points[0]))];
  // Gives 1 to 40: byte 39 means the 40th occurrence, byte 40 the first again.
  fault->nth    = 1 + in.Pick(40);
  fault->filter = filters[in.Pick(sizeof(filters) / sizeof(filters[0]))];
  fault->every  = in.Pick(4) == 3;
}

void ApplyFuzzParameters(ByteReader& in, BaseContainer* bc, FuzzFault* fault)
{
  // Each pass reads at least one byte, so the loop ends. The last pass may run dry midway and go
  // on with zeros: a lone final byte 0 selects the first parameter and then removes it.
  while (!in.Empty())
  {
    LONG what = in.Pick(kParamCount + 5);
    if (what < kParamCount)
    {
      const FuzzParam& p = kParams[what];
      // Of six choices, one removes the value, one stores it under a type drawn at random, and
      // four use the parameter's own type.
      switch (in.Pick(6))
      {
        case 0:  bc->RemoveData(p.id); break;
        case 1:  StoreValue(in, bc, p.id, static_cast<FuzzParamType>(in.Pick(3))); break;  // any type
        default: StoreValue(in, bc, p.id, p.type); break;
      }
    }
    else if (what == kParamCount)
      bc->RemoveData(VINTORX_RADIUS_CURVE);
    else if (what == kParamCount + 1)
      StoreRadiusCurve(in, bc);
    else if (what == kParamCount + 2)
      bc->SetLong(VINTORX_RADIUS_CURVE, InterestingLong(in));  // not a curve at all
    else if (what == kParamCount + 3)
      StoreValue(in, bc, static_cast<LONG>(in.Word()), static_cast<FuzzParamType>(in.Pick(3)));  // any id
    else
    {
      // The fault is only recorded here; the caller arms it. Returning at once leaves any later
      // bytes unread, so a scene holds at most one such fault.
      ChooseFault(in, fault);
      return;
    }
  }
}
