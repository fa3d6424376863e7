// Reading and checking a scene file. The JSON is parsed whole (the file's size is
// bounded first), then walked field by field; nothing here touches host objects.

#include "scene_file.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Supplies the last words of the messages that Expected builds. Signed and unsigned integers share
// one wording because the split is the JSON library's own: 5 is stored as unsigned, -5 as signed.
const char* KindOf(const Json& j)
{
  switch (j.type())
  {
    case Json::value_t::null:            return "null";
    case Json::value_t::boolean:         return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float:    return "a real number";
    case Json::value_t::string:          return "a string";
    case Json::value_t::array:           return "an array";
    case Json::value_t::object:          return "an object";
    default:                             return "an unreadable value";
  }
}

// Nests by being applied to its own result: Item("spline.segments", 2) gives "spline.segments[2]",
// and Item of that with 0 gives "spline.segments[2][0]". Indices are 0-based.
std::string Item(const std::string& field, size_t index)
{
  return field + "[" + std::to_string(index) + "]";
}

// Walks the parsed JSON from ReadTop down and stores what passes in *input_. A Read method that
// meets a bad value sets error_ through Fail or Expected and returns FALSE; its callers only pass
// the FALSE up, so the message keeps the path of the innermost field. file_ is a copy, but desc_
// and input_ are borrowed and must outlive the reader.
class SceneReader
{
public:
  SceneReader(const std::string& file, const HostDescription& desc, SceneInput* input)
    : file_(file), desc_(desc), input_(input) {}

  Bool ReadTop(const Json& top);
  const std::string& Error() const { return error_; }

private:
  // Returns FALSE so that a check can record its message and leave in one statement. It overwrites
  // error_, which is enough because the first failure ends the walk.
  Bool Fail(const std::string& field, const std::string& what)
  {
    error_ = file_ + ": " + field + ": " + what;
    return FALSE;
  }
  Bool Expected(const std::string& field, const char* what, const Json& got)
  {
    return Fail(field, std::string("expected ") + what + ", got " + KindOf(got));
  }

  Bool OnlyKeys(const Json& obj, const std::string& field, std::initializer_list<const char*> keys);

  Bool ReadLong(const Json& j, const std::string& field, LONG* out);
  Bool ReadReal(const Json& j, const std::string& field, Bool words, double limit, Real* out);
  Bool ReadVector(const Json& j, const std::string& field, Vector* out);

  Bool ReadParameters(const Json& j);
  Bool ReadParameter(const std::string& key, const Json& value, std::set<LONG>* seen);
  const HostDescParam* FindParameter(const std::string& key) const;
  Bool ReadCurve(const Json& j);
  Bool ReadSpline(const Json& j);
  Bool ReadMatrix(const Json& j);
  Bool ReadSegments(const Json& j);
  Bool ReadChild(const Json& j);

  std::string            file_;
  const HostDescription& desc_;
  SceneInput*             input_;
  std::string            error_;
};

// Makes a misspelt optional key an error instead of a silently kept default. field is the path of
// obj and is empty at the top level, where the key is reported alone: "splin" there, but
// "spline.nam" inside the spline. obj must already be known to be an object.
Bool SceneReader::OnlyKeys(const Json& obj, const std::string& field, std::initializer_list<const char*> keys)
{
  for (auto it = obj.begin(); it != obj.end(); ++it)
  {
    bool known = false;
    std::string list;
    for (const char* k : keys)
    {
      known = known || it.key() == k;
      list += (list.empty() ? "" : ", ") + std::string(k);
    }
    if (!known)
      return Fail(field.empty() ? it.key() : field + "." + it.key(), "unknown key; expected one of " + list);
  }
  return TRUE;
}

// Takes numbers written as integers from -2147483648 to 2147483647. 5.0 is a real number to the
// JSON library and is refused. *out is written only on success.
Bool SceneReader::ReadLong(const Json& j, const std::string& field, LONG* out)
{
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as signed, 18446744073709551615 would wrap to -1 and pass the range check.
  if (j.is_number_unsigned())
  {
    const auto v = j.get<Json::number_unsigned_t>();
    if (v > static_cast<Json::number_unsigned_t>(INT_MAX))
      return Fail(field, "integer out of the 32-bit range");
    *out = static_cast<LONG>(v);
    return TRUE;
  }
  if (j.is_number_integer())
  {
    const auto v = j.get<Json::number_integer_t>();
    if (v < INT_MIN || v > INT_MAX)
      return Fail(field, "integer out of the 32-bit range");
    *out = static_cast<LONG>(v);
    return TRUE;
  }
  return Expected(field, "an integer", j);
}

// words: the strings "nan", "inf" and "-inf" are accepted. limit: largest magnitude, 0 for none.
Bool SceneReader::ReadReal(const Json& j, const std::string& field, Bool words, double limit, Real* out)
{
  // JSON has no number for NaN or infinity, hence the strings. They return before the limit and
  // finiteness checks, so a caller that needs bounded values must pass words as FALSE, as the
  // coordinate readers do.
  if (words && j.is_string())
  {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan")
      *out = std::numeric_limits<Real>::quiet_NaN();
    else if (s == "inf")
      *out = std::numeric_limits<Real>::infinity();
    else if (s == "-inf")
      *out = -std::numeric_limits<Real>::infinity();
    else
      return Fail(field, "expected a number or \"nan\", \"inf\", \"-inf\", got the string \"" + s + "\"");
    return TRUE;
  }
  if (!j.is_number())
    return Expected(field, words ? "a number or \"nan\", \"inf\", \"-inf\"" : "a number", j);
  const double d = j.get<double>();
  // The bound is inclusive, so exactly 1e12 passes for a coordinate. Written as a negated <=, the
  // test would refuse a NaN too.
  if (limit > 0 && !(std::fabs(d) <= limit))
  {
    std::ostringstream what;
    what << "number " << d << " beyond the limit of " << limit << " in magnitude";
    return Fail(field, what.str());
  }
  const Real r = static_cast<Real>(d);
  // Tested after the conversion because a finite double can still be too large for Real: 1e39 does
  // not fit a 32-bit float.
  if (!std::isfinite(r))
    return Fail(field, "number out of the range of a " + std::to_string(sizeof(Real) * 8) + "-bit real");
  *out = r;
  return TRUE;
}

// A wrong count has its own message, since "expected an array, got an array" would not help. The
// components go to c first, so *out changes only when all three are good.
Bool SceneReader::ReadVector(const Json& j, const std::string& field, Vector* out)
{
  if (!j.is_array() || j.size() != 3)
    return j.is_array() ? Fail(field, "expected 3 numbers, got " + std::to_string(j.size()))
                        : Expected(field, "an array of 3 numbers", j);
  Real c[3];
  for (size_t i = 0; i < 3; ++i)
    if (!ReadReal(j[i], Item(field, i), FALSE, SCENE_MAX_COORDINATE, &c[i]))
      return FALSE;
  *out = Vector(c[0], c[1], c[2]);
  return TRUE;
}

Bool SceneReader::ReadTop(const Json& top)
{
  if (!top.is_object())
    return Expected("(top level)", "an object", top);
  if (!OnlyKeys(top, "", {"parameters", "radius_curve", "spline", "child"}))
    return FALSE;
  // Presence counts, not the value: "child": null is a child entry, and it is how a scene asks for
  // a generator with nothing under it.
  const bool has_spline = top.contains("spline");
  const bool has_child  = top.contains("child");
  if (has_spline && has_child)
    return Fail("child", "a scene has either spline or child, not both");
  if (!has_spline && !has_child)
    return Fail("spline", "missing: a scene needs spline (or child)");

  // contains has to come first, because operator[] on a const Json requires the key to exist.
  // Sections are read in this fixed order, so with several mistakes the one reported may not be
  // the first in the file.
  if (top.contains("parameters") && !ReadParameters(top["parameters"]))
    return FALSE;
  if (top.contains("radius_curve") && !ReadCurve(top["radius_curve"]))
    return FALSE;
  return has_spline ? ReadSpline(top["spline"]) : ReadChild(top["child"]);
}

// Tries the key as a symbol first, then as a decimal id. NULL means that the description has
// neither.
const HostDescParam* SceneReader::FindParameter(const std::string& key) const
{
  const HostDescParam* param = desc_.Find(key);
  if (param)
    return param;
  // 11 characters are enough for the longest 32-bit value, "-2147483648", and few enough that
  // stoll can't overflow. A lone "-" passes the digit search, as nothing follows the sign, so it
  // is excluded separately; stoll would throw on it.
  const bool decimal = !key.empty() && key.size() <= 11 &&
                       key.find_first_not_of("0123456789", key[0] == '-' ? 1 : 0) == std::string::npos &&
                       key != "-";
  if (!decimal)
    return nullptr;
  // Eleven digits can still exceed 32 bits, as 99999999999 does, so the range is checked before
  // the cast to LONG.
  const long long id = std::stoll(key);
  if (id < INT_MIN || id > INT_MAX)
    return nullptr;
  return desc_.Find(static_cast<LONG>(id));
}

Bool SceneReader::ReadParameters(const Json& j)
{
  if (!j.is_object())
    return Expected("parameters", "an object", j);
  std::set<LONG> seen;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!ReadParameter(it.key(), it.value(), &seen))
      return FALSE;
  return TRUE;
}

// The description decides which JSON type is accepted, not the value in the file: 1 for a boolean
// parameter is refused rather than converted.
Bool SceneReader::ReadParameter(const std::string& key, const Json& value, std::set<LONG>* seen)
{
  const std::string    field = "parameters." + key;
  const HostDescParam* param = FindParameter(key);
  if (!param)
    return Fail(field, "unknown parameter: neither a symbol nor an id of the description " + desc_.name);
  // Compares ids, not key text. A symbol and its decimal id, or "7" and "007", are different JSON
  // keys for one parameter, which the duplicate check in ReadScene can't notice.
  if (!seen->insert(param->id).second)
    return Fail(field, "parameter " + param->symbol + " is set twice");

  SceneParameter p;
  p.key  = key;
  p.id   = param->id;
  p.type = param->type;
  switch (param->type)
  {
    case HOSTPARAM_LONG:
      if (!ReadLong(value, field, &p.l))
        return FALSE;
      break;
    case HOSTPARAM_REAL:
      // Words allowed and no limit: a real parameter may hold whatever a Real can, NaN and
      // infinities included, unlike coordinates.
      if (!ReadReal(value, field, TRUE, 0, &p.r))
        return FALSE;
      break;
    case HOSTPARAM_BOOL:
      if (!value.is_boolean())
        return Expected(field, "a boolean", value);
      p.b = value.get<bool>() ? TRUE : FALSE;
      break;
    case HOSTPARAM_SPLINE:
      return Fail(field, "is a spline curve; set it with radius_curve");
    default:
      return Fail(field, "has a type that a scene file can't set");
  }
  input_->parameters.push_back(p);
  return TRUE;
}

// Three outcomes: without the key this is not called and the curve stays SCENE_CURVE_KEEP, null
// asks for removal, and an array sets a curve. An empty array is still SCENE_CURVE_SET, with no
// knots.
Bool SceneReader::ReadCurve(const Json& j)
{
  if (j.is_null())
  {
    input_->curve = SCENE_CURVE_REMOVE;
    return TRUE;
  }
  if (!j.is_array())
    return Expected("radius_curve", "an array of [x, y] knots or null", j);
  if (j.size() > SCENE_MAX_CURVE_KNOTS)
    return Fail("radius_curve", std::to_string(j.size()) + " knots, more than the limit of " +
                                    std::to_string(SCENE_MAX_CURVE_KNOTS));
  input_->curve = SCENE_CURVE_SET;
  for (size_t k = 0; k < j.size(); ++k)
  {
    const std::string field = Item("radius_curve", k);
    const Json&       knot  = j[k];
    if (!knot.is_array() || knot.size() != 2)
      return knot.is_array() ? Fail(field, "expected [x, y], got " + std::to_string(knot.size()) + " numbers")
                             : Expected(field, "an [x, y] array", knot);
    Real x, y;
    if (!ReadReal(knot[0], Item(field, 0), FALSE, SCENE_MAX_COORDINATE, &x) ||
        !ReadReal(knot[1], Item(field, 1), FALSE, SCENE_MAX_COORDINATE, &y))
      return FALSE;
    input_->knots.emplace_back(x, y);
  }
  return TRUE;
}

// name, type, closed and matrix are optional and keep the defaults of SceneInput when left out.
// segments is required, so a spline without points has to be written as [].
Bool SceneReader::ReadSpline(const Json& j)
{
  if (!j.is_object())
    return Expected("spline", "an object", j);
  if (!OnlyKeys(j, "spline", {"name", "type", "closed", "matrix", "segments"}))
    return FALSE;
  input_->child = SCENE_CHILD_SPLINE;
  if (j.contains("name"))
  {
    if (!j["name"].is_string())
      return Expected("spline.name", "a string", j["name"]);
    input_->name = j["name"].get<std::string>();
  }
  if (j.contains("type"))
  {
    if (!ReadLong(j["type"], "spline.type", &input_->spline_type))
      return FALSE;
    // The range test relies on the interpolation types being consecutive from SPLINETYPE_LINEAR to
    // SPLINETYPE_BEZIER; a type added outside that run would be refused.
    if (input_->spline_type < SPLINETYPE_LINEAR || input_->spline_type > SPLINETYPE_BEZIER)
      return Fail("spline.type", "interpolation type " + std::to_string(input_->spline_type) +
                                     " is none of 0 (linear) to 4 (bezier)");
  }
  if (j.contains("closed"))
  {
    if (!j["closed"].is_boolean())
      return Expected("spline.closed", "a boolean", j["closed"]);
    input_->closed = j["closed"].get<bool>() ? TRUE : FALSE;
  }
  if (j.contains("matrix") && !ReadMatrix(j["matrix"]))
    return FALSE;
  if (!j.contains("segments"))
    return Fail("spline.segments", "missing: a spline lists its segments ([] for none)");
  return ReadSegments(j["segments"]);
}

Bool SceneReader::ReadMatrix(const Json& j)
{
  if (!j.is_object())
    return Expected("spline.matrix", "an object with off, v1, v2, v3", j);
  if (!OnlyKeys(j, "spline.matrix", {"off", "v1", "v2", "v3"}))
    return FALSE;
  Matrix& m = input_->ml;
  // The pointers lead into input_->ml, so each vector is stored in place. A part the file omits
  // keeps what the Matrix constructor gave it.
  const std::pair<const char*, Vector*> parts[] = {{"off", &m.off}, {"v1", &m.v1}, {"v2", &m.v2}, {"v3", &m.v3}};
  for (const auto& part : parts)
    if (j.contains(part.first) && !ReadVector(j[part.first], std::string("spline.matrix.") + part.first, part.second))
      return FALSE;
  return TRUE;
}

Bool SceneReader::ReadSegments(const Json& j)
{
  if (!j.is_array())
    return Expected("spline.segments", "an array of segments", j);
  if (j.size() > SCENE_MAX_SEGMENTS)
    return Fail("spline.segments", std::to_string(j.size()) + " segments, more than the limit of " +
                                       std::to_string(SCENE_MAX_SEGMENTS));
  size_t total = 0;
  for (size_t s = 0; s < j.size(); ++s)
  {
    const std::string field = Item("spline.segments", s);
    const Json&       seg   = j[s];
    if (!seg.is_array())
      return Expected(field, "an array of points", seg);
    // The list of segments may be empty, but a segment may not.
    if (seg.empty())
      return Fail(field, "a segment needs at least one point");
    // Counted before points is allocated, so a segment over the limit costs no further memory.
    // With 999999 points read so far, a segment of 1 still passes and one of 2 is refused.
    total += seg.size();
    if (total > SCENE_MAX_SPLINE_POINTS)
      return Fail(field, "more than the limit of " + std::to_string(SCENE_MAX_SPLINE_POINTS) +
                             " spline points in all");
    std::vector<Vector> points(seg.size());
    for (size_t i = 0; i < seg.size(); ++i)
      if (!ReadVector(seg[i], Item(field, i), &points[i]))
        return FALSE;
    input_->segments.push_back(std::move(points));
  }
  return TRUE;
}

// The type is only checked to be a 32-bit integer. Whether the host can make such an object shows
// later, when SceneBuilder::AddChild allocates it.
Bool SceneReader::ReadChild(const Json& j)
{
  if (j.is_null())
  {
    input_->child = SCENE_CHILD_NONE;
    return TRUE;
  }
  if (!j.is_object())
    return Expected("child", "null or an object with a type", j);
  if (!OnlyKeys(j, "child", {"type", "name"}))
    return FALSE;
  if (!j.contains("type"))
    return Fail("child.type", "missing: the object type of the child");
  if (!ReadLong(j["type"], "child.type", &input_->child_type))
    return FALSE;
  // Replaces the default "Spline" of SceneInput, which would mislabel a child of another type.
  input_->name = "Object";
  if (j.contains("name"))
  {
    if (!j["name"].is_string())
      return Expected("child.name", "a string", j["name"]);
    input_->name = j["name"].get<std::string>();
  }
  input_->child = SCENE_CHILD_OBJECT;
  return TRUE;
}

// Strips nlohmann's "[json.exception.parse_error.101] " prefix.
std::string ParseMessage(const char* what)
{
  // Text without a leading bracket is returned whole, and so is an empty string, whose s[0] is the
  // terminating zero.
  std::string s = what;
  const size_t close = s.find("] ");
  return s[0] == '[' && close != std::string::npos ? s.substr(close + 2) : s;
}

}  // namespace

// *input is untouched when the text is not valid JSON or repeats a key. After that it is reset and
// filled during the walk, so a later failure leaves it partly filled; use it only on TRUE.
Bool ReadScene(const std::string& text, const std::string& file, const HostDescription& desc, SceneInput* input,
               std::string* error)
{
  // The JSON library keeps the last of two equal keys; a scene file must not have them.
  std::vector<std::set<std::string>> keys;
  std::string                        duplicate;
  // keys is a stack with one set of names per open object, so "name" in two different objects is
  // no duplicate, while twice in the same one is. Only the first duplicate is kept for the
  // message. Returning true keeps the parsed value in the result.
  Json::parser_callback_t            track = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start)
      keys.emplace_back();
    else if (event == Json::parse_event_t::object_end && !keys.empty())
      keys.pop_back();
    else if (event == Json::parse_event_t::key && !keys.empty() && duplicate.empty() &&
             !keys.back().insert(parsed.get<std::string>()).second)
      duplicate = parsed.get<std::string>();
    return true;
  };

  Json top;
  try
  {
    // Throws on malformed text and also on numbers beyond a double, such as 1e999; the handler
    // takes the library's base exception and so covers both.
    top = Json::parse(text, track);
  }
  catch (const Json::exception& e)
  {
    *error = file + ": not valid JSON: " + ParseMessage(e.what());
    return FALSE;
  }
  // The callback only records, so this waits until the parse is over; a syntax error anywhere in
  // the text is reported in preference to a duplicate.
  if (!duplicate.empty())
  {
    *error = file + ": " + duplicate + ": key given twice in one object";
    return FALSE;
  }

  *input = SceneInput();
  SceneReader reader(file, desc, input);
  if (!reader.ReadTop(top))
  {
    *error = reader.Error();
    return FALSE;
  }
  return TRUE;
}

Bool ReadSceneText(const std::string& file, std::string* text, std::string* error)
{
  // A pipe or device could block or never end; only plain files are read.
  std::error_code ec;
  // The overload with ec reports failure by its result instead of throwing. Links are followed, so
  // a link to a plain file is accepted.
  if (!std::filesystem::is_regular_file(file, ec))
  {
    *error = file + (std::filesystem::exists(file, ec) ? ": not a plain file" : ": no such scene file");
    return FALSE;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in)
  {
    *error = file + ": cannot open the scene file";
    return FALSE;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure. This has to be caught before the cast to size_t below, which would
  // turn it into a huge length.
  if (size < 0)
  {
    *error = file + ": cannot read the scene file";
    return FALSE;
  }
  // Checked before the buffer is allocated; a file of exactly 67108864 bytes still passes.
  if (size > SCENE_MAX_FILE_BYTES)
  {
    *error = file + ": " + std::to_string(size) + " bytes, more than the limit of " +
             std::to_string(SCENE_MAX_FILE_BYTES) + " for a scene file";
    return FALSE;
  }
  in.seekg(0, std::ios::beg);
  text->assign(static_cast<size_t>(size), '\0');
  // An empty file skips the read and succeeds with empty text, which ReadScene then refuses as
  // JSON. Fewer bytes than size put the stream in a failed state and end here too.
  if (size > 0 && !in.read(&(*text)[0], size))
  {
    *error = file + ": cannot read the scene file";
    return FALSE;
  }
  return TRUE;
}
