// The host program's scene file: JSON text read into a checked description of the
// scene, before any host object exists. Every field is checked for its type and
// range; the first bad one is answered with a message naming the file and the field.
#ifndef SCENE_FILE_H__
#define SCENE_FILE_H__

#include <string>
#include <utility>
#include <vector>
#include "c4d_host.h"

// Limits that keep one scene file's demands bounded.
enum
{
  SCENE_MAX_FILE_BYTES     = 64 * 1024 * 1024,
  SCENE_MAX_SEGMENTS       = 10000,
  SCENE_MAX_SPLINE_POINTS  = 1000000,
  SCENE_MAX_CURVE_KNOTS    = 10000
};

// The generator's memory budget for one evaluation, as the plug-in estimates it
// (source/VintorX.cpp, which the host program does not include): per strand index
// walked segments x SCENE_STRAND_SWEEP_BYTES plus the bound of its strand points x
// sizeof(Vector), times VINTORX_STRANDS. The e2e tests hold the two to one edge.
const long long SCENE_ROPE_BUDGET_BYTES  = 6LL << 30;
const long long SCENE_STRAND_SWEEP_BYTES = 5 << 10;

// Largest magnitude of a spline coordinate or matrix component.
const double SCENE_MAX_COORDINATE = 1e12;

struct SceneParameter
{
  std::string   key;    // as written in the file
  LONG          id;
  HostParamType type;   // HOSTPARAM_LONG, HOSTPARAM_REAL or HOSTPARAM_BOOL
  LONG          l = 0;
  Real          r = 0;
  Bool          b = FALSE;
};

enum SceneCurve
{
  SCENE_CURVE_KEEP,    // no radius_curve: the one Init stored
  SCENE_CURVE_SET,     // a linear curve through knots
  SCENE_CURVE_REMOVE   // radius_curve null
};

enum SceneChild
{
  SCENE_CHILD_SPLINE,
  SCENE_CHILD_NONE,    // "child": null
  SCENE_CHILD_OBJECT   // "child": {"type": ...}
};

struct SceneInput
{
  std::vector<SceneParameter>        parameters;  // in file order
  SceneCurve                         curve = SCENE_CURVE_KEEP;
  std::vector<std::pair<Real, Real>> knots;

  SceneChild child = SCENE_CHILD_SPLINE;
  LONG       child_type = Ospline;
  std::string name = "Spline";

  // the input spline
  LONG                             spline_type = SPLINETYPE_LINEAR;
  Bool                             closed = FALSE;
  Matrix                           ml;
  std::vector<std::vector<Vector>> segments;
};

// Reads scene text; file is the name used in messages. desc types the parameters.
// FALSE with *error set ("FILE: FIELD: what is wrong") on the first bad input.
Bool ReadScene(const std::string& text, const std::string& file, const HostDescription& desc, SceneInput* input,
               std::string* error);

// The whole file as text; FALSE with *error set when it can't be read or is larger
// than SCENE_MAX_FILE_BYTES.
Bool ReadSceneText(const std::string& file, std::string* text, std::string* error);

#endif
