// The stand-in host's own interface: what the host program and the tests use to
// load plug-in modules, build scenes and evaluate generators. Plug-ins never
// include this.
#ifndef C4D_HOST_H__
#define C4D_HOST_H__

#include <string>
#include <vector>
#include "c4d.h"

// ---- host state -----------------------------------------------------------

// Frees every registration, resource, console line, cache record and test hook
// setting, as a host does at shut-down. Objects still alive are left alone.
void HostReset();

// The function table handed to modules with action 1. Its CrashHandler entry is
// the host's crash-handler hook.
C4D_Os* HostFunctionTable();

// Calls whatever handler the hook holds (nothing when NULL).
void HostRaiseCrash(CHAR* info);

// ---- console --------------------------------------------------------------

const std::vector<std::string>& HostConsole();
void HostClearConsole();

// ---- registry -------------------------------------------------------------

enum HostParamType
{
  HOSTPARAM_LONG,
  HOSTPARAM_REAL,
  HOSTPARAM_BOOL,
  HOSTPARAM_SPLINE,   // custom data CUSTOMDATATYPE_SPLINE
  HOSTPARAM_OTHER
};

struct HostDescParam
{
  std::string   symbol;  // e.g. VINTORX_POINTS
  LONG          id;
  HostParamType type;
  std::string   label;   // from the description's string file
  std::vector<std::pair<LONG, std::string>> cycle;  // named values of a LONG CYCLE
};

struct HostDescription
{
  LONG                       id;
  std::string                name;    // e.g. Ovintor
  std::vector<HostDescParam> params;  // in the order the .res declares them
  const HostDescParam* Find(const std::string& symbol) const;
  const HostDescParam* Find(LONG id) const;
};

struct HostPluginRecord
{
  LONG          id;
  std::string   name;          // display name
  LONG          info;
  DataAllocator alloc;
  void          (*destructor)(BaseData*);
  std::string   description;
  Bool          has_icon;
  LONG          icon_width, icon_height;
  LONG          disklevel;
};

const HostPluginRecord*              HostFindPlugin(LONG id);
const std::vector<HostPluginRecord>& HostPlugins();
const HostDescription*               HostFindDescription(LONG id);

// Why the last resource, description or image failed to load ("file:line: reason"),
// empty when it loaded.
const std::string& HostLastResourceError();

// ---- modules --------------------------------------------------------------

struct HostModule;

// Loads a plug-in module file and finds c4d_main. NULL with *error set on failure.
HostModule* HostLoadModule(const std::string& file, std::string* error);
// Sends one action to the module's c4d_main.
LONG        HostSendAction(HostModule* m, LONG action, void* p1, void* p2, void* p3);
// The start-up sequence of a host: action 1 (table, plug-in folder), message 1
// (action 6), action 2. Answers the start's answer; *log (optional) gets one line per step.
LONG        HostStartModule(HostModule* m, const std::string& folder, std::string* log = nullptr);
// Action 3.
LONG        HostEndModule(HostModule* m);
void        HostUnloadModule(HostModule*& m);

// The module file inside a plug-in folder built for this host's flavour.
std::string HostModuleFileIn(const std::string& folder);

// ---- evaluation -----------------------------------------------------------

// Evaluates a generator object as the host does: calls its GetVirtualObjects with a
// HierarchyHelp, keeps the answer as its cache (freeing a replaced one) and answers
// it (NULL when the generator answered NULL).
BaseObject* HostEvaluateGenerator(BaseObject* op);

// Asks a plug-in object whether a parameter is enabled.
Bool HostGetDEnabling(BaseObject* op, const DescID& id);

// ---- scenes in and out (scene_io.cpp) ---------------------------------------

// A spline object (type 5101) with one segment per entry of segments, interpolation
// type (host parameter 1000), closed flag (1002) and local matrix; NULL when the host
// can't make it.
SplineObject* HostMakeSpline(const std::vector<std::vector<Vector>>& segments, LONG type, Bool closed,
                             const Matrix& ml);

// The object's own points (local space) and their number; NULL and 0 for an object
// that holds no points.
const Vector* HostObjectPoints(BaseObject* op, LONG* count);

// The host's word for a built-in object type ("spline", "sweep", ...); "" otherwise.
const char* HostObjectTypeName(LONG type);

// op and everything under it, one line per object, children indented by two spaces:
// name, type and, for objects with points, their number. "" for NULL.
std::string HostFormatTree(BaseObject* op);

// The shortest text that reads back as the same Real at the flavour's width; "nan",
// "inf" and "-inf" for values that are not finite.
std::string HostFormatReal(Real v);

// op and everything under it as JSON text: name, type, mg, container, tags, points,
// children; "null" for NULL. Non-finite reals are written as the strings "nan",
// "inf", "-inf". Lines after the first are indented by indent spaces.
std::string HostDumpObjectJson(BaseObject* op, int indent = 0);

#endif
