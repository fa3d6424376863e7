// Building the scene's host objects from a checked scene. Parameter ids come from
// the description the host parsed, never from a table of our own.

#include "scene_build.h"

#include <algorithm>
#include <cstdio>

namespace {

class SceneBuilder
{
public:
  SceneBuilder(const SceneInput& input, const HostDescription& desc, const std::string& file)
    : input_(input), desc_(desc), file_(file) {}

  BaseObject* Build();
  const std::string& Error() const { return error_; }

private:
  Bool Fail(const std::string& field, const std::string& what)
  {
    error_ = file_ + ": " + field + ": " + what;
    return FALSE;
  }
  Bool ParameterId(const char* symbol, LONG* id);
  std::string FieldOf(LONG id, const char* symbol) const;

  Bool StoreParameters(BaseContainer* bc);
  Bool StoreCurve(BaseContainer* bc);
  Bool CheckLimits(const BaseContainer* bc);
  Bool AddChild(BaseObject* gen);

  const SceneInput&       input_;
  const HostDescription& desc_;
  std::string            file_;
  std::string            error_;
};

Bool SceneBuilder::ParameterId(const char* symbol, LONG* id)
{
  const HostDescParam* param = desc_.Find(symbol);
  if (!param)
    return Fail(symbol, "the plug-in's description " + desc_.name + " does not declare it");
  *id = param->id;
  return TRUE;
}

// The field as the scene file named it, or the symbol when the file left it at its default.
std::string SceneBuilder::FieldOf(LONG id, const char* symbol) const
{
  for (const SceneParameter& p : input_.parameters)
    if (p.id == id)
      return "parameters." + p.key;
  return std::string("parameters.") + symbol + " (default)";
}

Bool SceneBuilder::StoreParameters(BaseContainer* bc)
{
  for (const SceneParameter& p : input_.parameters)
  {
    switch (p.type)
    {
      case HOSTPARAM_LONG: bc->SetLong(p.id, p.l); break;
      case HOSTPARAM_REAL: bc->SetReal(p.id, p.r); break;
      case HOSTPARAM_BOOL: bc->SetBool(p.id, p.b); break;
      default:             return Fail("parameters." + p.key, "has a type that a scene file can't set");
    }
  }
  return TRUE;
}

Bool SceneBuilder::StoreCurve(BaseContainer* bc)
{
  if (input_.curve == SCENE_CURVE_KEEP)
    return TRUE;
  LONG id = 0;
  if (!ParameterId("VINTORX_RADIUS_CURVE", &id))
    return FALSE;
  if (input_.curve == SCENE_CURVE_REMOVE)
  {
    bc->RemoveData(id);
    return TRUE;
  }

  SplineData* curve = SplineData::Alloc();
  if (!curve)
    return Fail("radius_curve", "the host could not allocate a curve");
  curve->MakeLinearSpline(0);  // below 2 knots: an empty curve to insert into
  Bool ok = TRUE;
  for (const std::pair<Real, Real>& knot : input_.knots)
    ok = ok && curve->InsertKnot(knot.first, knot.second, 0) >= 0;
  GeData d;
  ok = ok && d.SetCustomDataType(CUSTOMDATATYPE_SPLINE, *curve);
  if (ok)
    bc->SetData(id, d);
  SplineData::Free(curve);
  return ok ? TRUE : Fail("radius_curve", "the host refused the curve");
}

// The generator's budget check, made on the stored values before the scene exists, so
// that a rope the generator would refuse for its size is an input error instead. The
// estimate is the generator's: per strand index, walked segments x the bytes of a
// strand sweep plus its strand points x sizeof(Vector), where the shares of w walked
// segments add up to at most VINTORX_POINTS + w and an open path adds one per segment.
// The message names the parameter whose part of the estimate is the larger.
Bool SceneBuilder::CheckLimits(const BaseContainer* bc)
{
  LONG points_id, strands_id, all_id, segment_id, closed_id;
  if (!ParameterId("VINTORX_POINTS", &points_id) || !ParameterId("VINTORX_STRANDS", &strands_id) ||
      !ParameterId("VINTORX_ALL_SEGMENTS", &all_id) || !ParameterId("VINTORX_SEGMENT", &segment_id) ||
      !ParameterId("VINTORX_CLOSED", &closed_id))
    return FALSE;

  const long long strands = bc->GetLong(strands_id);
  if (input_.child != SCENE_CHILD_SPLINE || strands <= 0)
    return TRUE;

  const long long segments      = static_cast<long long>(input_.segments.size());
  const long long selected      = bc->GetLong(segment_id);
  const bool      all           = bc->GetBool(all_id) || selected < 0 || selected >= segments;
  const long long walked        = all ? std::max(segments, 1LL) : 1;
  const long long points        = std::max(0LL, static_cast<long long>(bc->GetLong(points_id)));
  const long long strand_points = points + walked + (bc->GetBool(closed_id) ? 0 : walked);
  const long long sweep_bytes   = walked * SCENE_STRAND_SWEEP_BYTES;
  const long long point_bytes   = strand_points * static_cast<long long>(sizeof(Vector));
  const long long per_strand    = sweep_bytes + point_bytes;
  if (strands <= SCENE_ROPE_BUDGET_BYTES / per_strand)
    return TRUE;

  const double mib = static_cast<double>(strands) * static_cast<double>(per_strand) / (1 << 20);
  char         estimate[32];
  std::snprintf(estimate, sizeof(estimate), "%.0f", mib);
  const bool by_points = point_bytes > sweep_bytes;
  return Fail(by_points ? FieldOf(points_id, "VINTORX_POINTS") : FieldOf(strands_id, "VINTORX_STRANDS"),
              std::to_string(strands) + " strands on " + std::to_string(walked) + " walked segments with " +
                  std::to_string(points) + " points need an estimated " + estimate + " MiB (" +
                  std::to_string(per_strand) + " bytes per strand), more than the generator's budget of " +
                  std::to_string(SCENE_ROPE_BUDGET_BYTES >> 20) + " MiB");
}

Bool SceneBuilder::AddChild(BaseObject* gen)
{
  BaseObject* child = nullptr;
  switch (input_.child)
  {
    case SCENE_CHILD_NONE:
      return TRUE;
    case SCENE_CHILD_SPLINE:
      child = HostMakeSpline(input_.segments, input_.spline_type, input_.closed, input_.ml);
      if (!child)
        return Fail("spline", "the host could not make the spline");
      break;
    case SCENE_CHILD_OBJECT:
      child = BaseObject::Alloc(input_.child_type);
      if (!child)
        return Fail("child.type", "the host has no object type " + std::to_string(input_.child_type));
      break;
  }
  child->SetName(String(input_.name.c_str()));
  child->InsertUnder(gen);
  return TRUE;
}

BaseObject* SceneBuilder::Build()
{
  BaseObject* gen = BaseObject::Alloc(SCENE_GENERATOR_TYPE);
  if (!gen)
  {
    Fail("(scene)", "the host could not make an object of type " + std::to_string(SCENE_GENERATOR_TYPE));
    return nullptr;
  }
  BaseContainer* bc = gen->GetDataInstance();
  const Bool built = bc ? StoreParameters(bc) && StoreCurve(bc) && CheckLimits(bc) && AddChild(gen)
                        : Fail("(scene)", "the generator object has no parameter container");
  if (!built)
    BaseObject::Free(gen);
  return gen;
}

}  // namespace

BaseObject* BuildScene(const SceneInput& input, const HostDescription& desc, const std::string& file,
                       std::string* error)
{
  SceneBuilder builder(input, desc, file);
  BaseObject*  gen = builder.Build();
  if (!gen)
    *error = builder.Error();
  return gen;
}
