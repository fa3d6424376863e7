// Scenes in and out of the host: building an input spline from point lists, and
// writing an object tree as text or JSON for people and for tools.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "c4d_host.h"

// ---- points --------------------------------------------------------------

static Vector* WritablePoints(PointObject* op)
{
#ifdef C4D_R12
  // C4D_R12 builds have separate read and write accessors; the two helpers keep that difference
  // away from their callers.
  return op->GetPointW();
#else
  return op->GetPoint();
#endif
}

static const Vector* ReadPoints(PointObject* op)
{
#ifdef C4D_R12
  return op->GetPointR();
#else
  return op->GetPoint();
#endif
}

const Vector* HostObjectPoints(BaseObject* op, LONG* count)
{
  *count = 0;
  // The cast decides, not the type id, so any class derived from PointObject qualifies. On both
  // null returns the count stays 0.
  PointObject* pop = dynamic_cast<PointObject*>(op);
  if (!pop)
    return nullptr;
  const Vector* points = ReadPoints(pop);
  if (!points)
    return nullptr;
  *count = pop->GetPointCount();
  return points;
}

// Joins the lists into one point array with a Segment for each list: lists of 3 and 2 points give
// 5 points and segment counts 3 and 2. The caller owns the result. On null, whatever was allocated
// has been freed again.
SplineObject* HostMakeSpline(const std::vector<std::vector<Vector>>& segments, LONG type, Bool closed,
                             const Matrix& ml)
{
  LONG pcnt = 0;
  for (const std::vector<Vector>& seg : segments)
    pcnt += static_cast<LONG>(seg.size());
  const LONG scnt = static_cast<LONG>(segments.size());

  SplineObject* spline = SplineObject::Alloc(pcnt, type);
  if (!spline)
    return nullptr;
  if (!spline->ResizeObject(pcnt, scnt))
  {
    BaseObject* op = spline;
    BaseObject::Free(op);
    return nullptr;
  }

  Vector*  points = WritablePoints(spline);
  Segment* segs   = spline->GetSegmentW();
  // A missing array is a failure only when something must be stored in it, so an empty spline
  // passes.
  if ((pcnt > 0 && !points) || (scnt > 0 && !segs))
  {
    BaseObject* op = spline;
    BaseObject::Free(op);
    return nullptr;
  }
  // Runs on across segments, since the points of one segment start where those of the one before
  // end.
  LONG next = 0;
  for (LONG s = 0; s < scnt; ++s)
  {
    segs[s].cnt    = static_cast<LONG>(segments[s].size());
    segs[s].closed = closed;
    for (const Vector& p : segments[s])
      points[next++] = p;
  }

  BaseContainer* bc = spline->GetDataInstance();
  if (bc)
  {
    // Writes the type and closed flag to the container as well, so code that reads the parameters
    // sees the same values as the segments.
    bc->SetLong(SPLINEOBJECT_TYPE, type);
    bc->SetBool(SPLINEOBJECT_CLOSED, closed);
  }
  spline->SetMl(ml);
  return spline;
}

// ---- names ---------------------------------------------------------------

const char* HostObjectTypeName(LONG type)
{
  switch (type)
  {
    case Ospline:       return "spline";
    case Osweep:        return "sweep";
    case Onull:         return "null";
    case Osplinenside:  return "n-side";
    case Osplinecircle: return "circle";
    // Empty rather than null, so callers can test the first character, as TypeText does.
    default:            return "";
  }
}

static std::string TypeText(BaseObject* op)
{
  const LONG  type = op->GetType();
  const char* word = HostObjectTypeName(type);
  // Types without a built-in word take their registered plug-in name; if there is none, the text
  // is the number alone.
  if (!*word)
  {
    const HostPluginRecord* rec = HostFindPlugin(type);
    if (rec)
      word = rec->name.c_str();
  }
  std::string text = *word ? std::string(word) + " " : std::string();
  return text + std::to_string(type);
}

// ---- tree ----------------------------------------------------------------

static void FormatTreeLines(BaseObject* op, int depth, std::string& out)
{
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += op->GetName().GetCString();
  out += " (" + TypeText(op);
  if (dynamic_cast<PointObject*>(op))
  {
    LONG count = 0;
    HostObjectPoints(op, &count);
    out += ", " + std::to_string(count) + (count == 1 ? " point" : " points");
  }
  out += ")\n";
  // Goes depth first, two spaces deeper per level. Siblings are followed only from a parent, so
  // those of the starting object are not listed.
  for (BaseObject* child = op->GetDown(); child; child = child->GetNext())
    FormatTreeLines(child, depth + 1, out);
}

std::string HostFormatTree(BaseObject* op)
{
  std::string out;
  if (op)
    FormatTreeLines(op, 0, out);
  return out;
}

// ---- JSON ----------------------------------------------------------------

std::string HostFormatReal(Real v)
{
  // Handled first so that a nan with its sign bit set still reads nan.
  if (std::isnan(v))
    return "nan";
  if (std::isinf(v))
    return v > 0 ? "inf" : "-inf";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same value, and
  // it ignores the locale: 0.5 gives 0.5 and 100000 gives 1e+05. It adds no terminating zero, so
  // r.ptr marks the end.
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, r.ptr);
}

static std::string JsonReal(Real v)
{
  // JSON has no number for nan or the infinities, so they go out as quoted strings.
  if (!std::isfinite(v))
    return "\"" + HostFormatReal(v) + "\"";
  return HostFormatReal(v);
}

static std::string JsonString(const char* s)
{
  std::string out = "\"";
  for (; *s; ++s)
  {
    // Unsigned, so that bytes from 0x80 up do not compare as below 0x20; they pass through
    // unchanged.
    const unsigned char c = static_cast<unsigned char>(*s);
    switch (c)
    {
      case '"':  out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20)
        {
          char esc[8];
          std::snprintf(esc, sizeof(esc), "\\u%04x", c);
          out += esc;
        }
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

static std::string JsonVector(const Vector& v)
{
  return "[" + JsonReal(v.x) + ", " + JsonReal(v.y) + ", " + JsonReal(v.z) + "]";
}

static std::string JsonMatrix(const Matrix& m)
{
  return "{\"off\": " + JsonVector(m.off) + ", \"v1\": " + JsonVector(m.v1) + ", \"v2\": " + JsonVector(m.v2) +
         ", \"v3\": " + JsonVector(m.v3) + "}";
}

static std::string JsonCurve(const BaseContainer& bc, LONG id)
{
  SplineData* curve = static_cast<SplineData*>(bc.GetCustomDataType(id, CUSTOMDATATYPE_SPLINE));
  // Custom data of another type is written as its type id, without knots.
  if (!curve)
    return "{\"datatype\": " + std::to_string(bc.GetDataPointer(id)->GetCustomTypeId()) + "}";
  std::string knots;
  for (LONG k = 0; k < curve->GetKnotCount(); ++k)
  {
    const CustomSplineKnot* knot = curve->GetKnot(k);
    if (!knot)
      continue;
    // Tests what has been written rather than k, so a skipped knot leaves no stray comma.
    if (!knots.empty())
      knots += ", ";
    knots += "[" + JsonReal(knot->vPos.x) + ", " + JsonReal(knot->vPos.y) + "]";
  }
  return "{\"datatype\": " + std::to_string(CUSTOMDATATYPE_SPLINE) + ", \"knots\": [" + knots + "]}";
}

// Each value carries its type name, so a reader can tell apart kinds that look alike in JSON. For
// a type not handled here, the value is the type number itself.
static std::string JsonValue(const BaseContainer& bc, LONG id, const GeData& d)
{
  switch (d.GetType())
  {
    case DA_LONG:           return "{\"type\": \"integer\", \"value\": " + std::to_string(d.GetLong()) + "}";
    case DA_BOOL:           return std::string("{\"type\": \"boolean\", \"value\": ") + (d.GetBool() ? "true" : "false") + "}";
    case DA_REAL:           return "{\"type\": \"real\", \"value\": " + JsonReal(d.GetReal()) + "}";
    case DA_VECTOR:         return "{\"type\": \"vector\", \"value\": " + JsonVector(d.GetVector()) + "}";
    case DA_STRING:         return "{\"type\": \"string\", \"value\": " + JsonString(d.GetString().GetCString()) + "}";
    case DA_CUSTOMDATATYPE: return "{\"type\": \"custom\", \"value\": " + JsonCurve(bc, id) + "}";
    default:                return "{\"type\": \"other\", \"value\": " + std::to_string(d.GetType()) + "}";
  }
}

static std::string JsonContainer(BaseObject* op, const std::string& pad)
{
  const BaseContainer* bc = op->GetDataInstance();
  if (!bc || bc->GetEntryCount() == 0)
    return "{}";
  std::string out = "{";
  for (LONG i = 0; i < bc->GetEntryCount(); ++i)
  {
    const GeData* d = bc->GetIndexData(i);
    if (!d)
      continue;
    // The id becomes a quoted string because JSON allows no other kind of key.
    const LONG id = bc->GetIndexId(i);
    out += (i ? ",\n" : "\n") + pad + "  \"" + std::to_string(id) + "\": " + JsonValue(*bc, id, *d);
  }
  return out + "\n" + pad + "}";
}

static std::string JsonTags(BaseObject* op)
{
  std::string out = "[";
  // The text starts as the bracket alone, so a size above 1 means a tag is already there.
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext())
    out += (out.size() > 1 ? ", " : "") + std::to_string(tag->GetType());
  return out + "]";
}

static std::string JsonPoints(BaseObject* op, const std::string& pad)
{
  LONG          count  = 0;
  const Vector* points = HostObjectPoints(op, &count);
  if (!points || count <= 0)
    return "[]";
  std::string out = "[";
  for (LONG i = 0; i < count; ++i)
    out += (i ? ",\n" : "\n") + pad + "  " + JsonVector(points[i]);
  return out + "\n" + pad + "]";
}

// pad is the indentation of the closing brace. The opening brace gets none, because the caller has
// already placed it, and members sit two spaces deeper. Each child is written by the same method
// with pad four spaces deeper, so the nesting follows the object tree.
static std::string JsonObject(BaseObject* op, const std::string& pad)
{
  const std::string in = pad + "  ";
  std::string out = "{\n";
  out += in + "\"name\": " + JsonString(op->GetName().GetCString()) + ",\n";
  out += in + "\"type\": " + std::to_string(op->GetType()) + ",\n";
  out += in + "\"mg\": " + JsonMatrix(op->GetMg()) + ",\n";
  out += in + "\"container\": " + JsonContainer(op, in) + ",\n";
  out += in + "\"tags\": " + JsonTags(op) + ",\n";
  out += in + "\"points\": " + JsonPoints(op, in) + ",\n";
  out += in + "\"children\": [";
  bool first = true;
  for (BaseObject* child = op->GetDown(); child; child = child->GetNext())
  {
    out += (first ? "\n" : ",\n") + in + "  " + JsonObject(child, in + "  ");
    first = false;
  }
  // With no children the bracket closes at once as []; otherwise it gets its own line.
  out += first ? "]\n" : "\n" + in + "]\n";
  return out + pad + "}";
}

std::string HostDumpObjectJson(BaseObject* op, int indent)
{
  if (!op)
    return "null";
  // A negative indent counts as 0. The first line is not indented, so the result can follow a key
  // in a larger JSON text.
  return JsonObject(op, std::string(static_cast<size_t>(indent > 0 ? indent : 0), ' '));
}
