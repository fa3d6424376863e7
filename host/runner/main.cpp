// vintorx-host: loads a plug-in folder's module as the host does at start-up,
// builds one generator scene, evaluates it through the host's clone and cache
// machinery and shows what the generator answered.
//
// Exit status: 0 the generator answered an object, 1 it answered NULL, 2 bad
// command-line or scene input (or a plug-in folder that can't be loaded).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "default_scene.h"
#include "dump_file.h"
#include "obj_file.h"
#include "scene_build.h"
#include "scene_file.h"

namespace {

const int  EXIT_OBJECT    = 0;
const int  EXIT_NULL      = 1;
const int  EXIT_BAD_INPUT = 2;
const LONG MAX_EVALUATIONS = 1000;

// The range 1 to 1000 is written out in this text, so it has to change together with
// MAX_EVALUATIONS.
const char* const kUsage =
  "usage: vintorx-host [--plugin DIR] [--scene FILE] [--dump FILE] [--obj FILE] [--evaluate N]\n"
  "                    [--flavour r12|r115]\n"
  "  --plugin DIR    plug-in folder (default: the one the build installs for the flavour)\n"
  "  --scene FILE    scene file (JSON); without it an embedded S-curve with default parameters\n"
  "  --dump FILE     write the console, the evaluations and the generated hierarchy as JSON\n"
  "  --obj FILE      write the generated points as OBJ polylines in global space\n"
  "  --evaluate N    evaluate the generator N times (1 to 1000, default 1)\n"
  "  --flavour F     host API flavour: r12 (default) or r115\n"
  "exit status: 0 an object was generated, 1 the generator answered NULL, 2 bad input\n";

// An empty scene, dump or obj means the option was not given; ParseCommandLine refuses empty
// values, so the two can't be confused.
struct Options
{
  std::string plugin = VINTORX_PLUGIN_FOLDER;
  std::string scene;
  std::string dump;
  std::string obj;
  LONG        evaluate = 1;
  std::string flavour  = VINTORX_FLAVOUR;
};

// Answers the exit status, so that a caller can report and leave in one statement.
int BadInput(const std::string& message)
{
  std::fprintf(stderr, "vintorx-host: %s\n", message.c_str());
  return EXIT_BAD_INPUT;
}

// FALSE with *error set; *help when the usage was asked for.
Bool ParseCommandLine(int argc, char** argv, Options* opt, Bool* help, std::string* error)
{
  std::vector<std::string> given;
  for (int i = 1; i < argc; ++i)
  {
    const std::string arg = argv[i];
    // Help ends the parsing at once: later arguments are not looked at, but an error in an earlier
    // one is still reported.
    if (arg == "--help" || arg == "-h")
    {
      *help = TRUE;
      return TRUE;
    }
    // Points at the place the option's text goes to. The count of --evaluate lands in number
    // first, because it must be checked before it reaches opt.
    std::string* value = nullptr;
    std::string  number;
    if (arg == "--plugin")
      value = &opt->plugin;
    else if (arg == "--scene")
      value = &opt->scene;
    else if (arg == "--dump")
      value = &opt->dump;
    else if (arg == "--obj")
      value = &opt->obj;
    else if (arg == "--flavour")
      value = &opt->flavour;
    else if (arg == "--evaluate")
      value = &number;
    else
    {
      *error = "unknown argument '" + arg + "'";
      return FALSE;
    }
    for (const std::string& g : given)
      if (g == arg)
      {
        *error = arg + " given twice";
        return FALSE;
      }
    given.push_back(arg);
    if (i + 1 >= argc || argv[i + 1][0] == '\0')
    {
      *error = arg + " needs a value";
      return FALSE;
    }
    *value = argv[++i];
    if (value == &number)
    {
      // strtol stops at the first character it can't use, so "12x" leaves end at the x and is
      // refused. A number too big for long comes back as LONG_MAX, which the upper bound refuses
      // too. The cast to LONG below therefore only sees 1 to MAX_EVALUATIONS.
      char*      end = nullptr;
      const long n   = std::strtol(number.c_str(), &end, 10);
      if (number.empty() || *end != '\0' || n < 1 || n > MAX_EVALUATIONS)
      {
        *error = "--evaluate: '" + number + "' is not a count from 1 to " + std::to_string(MAX_EVALUATIONS);
        return FALSE;
      }
      opt->evaluate = static_cast<LONG>(n);
    }
  }
  if (opt->flavour != "r12" && opt->flavour != "r115")
  {
    *error = "--flavour: '" + opt->flavour + "' is neither r12 nor r115";
    return FALSE;
  }
  // The word is a known flavour here, but the flavour is fixed when the program is built, so only
  // the matching one can be served.
  if (opt->flavour != VINTORX_FLAVOUR)
  {
    *error = "--flavour: this program is the " VINTORX_FLAVOUR " host; run vintorx-host, which picks the "
             "program of the flavour asked for";
    return FALSE;
  }
  return TRUE;
}

// The caller keeps the count of lines already shown, so each call prints only what was added since
// the last one. This relies on the console not being cleared in between.
void PrintConsoleFrom(size_t* printed)
{
  const std::vector<std::string>& console = HostConsole();
  for (; *printed < console.size(); ++*printed)
    std::printf("%s\n", console[*printed].c_str());
}

// The plug-in module, loaded and started for the whole run.
class PluginSession
{
public:
  // Action 3 is sent only after a successful start, and before the unload, since it runs code
  // inside the module. A module that loaded but did not start is just unloaded.
  ~PluginSession()
  {
    if (started_)
      HostEndModule(module_);
    if (module_)
      HostUnloadModule(module_);
  }

  Bool Start(const std::string& folder, std::string* error)
  {
    std::string why;
    module_ = HostLoadModule(HostModuleFileIn(folder), &why);
    if (!module_)
    {
      *error = "--plugin " + folder + ": cannot load the plug-in module: " + why;
      return FALSE;
    }
    std::string log;
    // Only TRUE counts as started. After a failure module_ stays set, which leaves the unloading
    // to the destructor.
    if (HostStartModule(module_, folder, &log) != TRUE)
    {
      *error = "--plugin " + folder + ": the plug-in did not start";
      if (!HostLastResourceError().empty())
        *error += " (" + HostLastResourceError() + ")";
      if (!log.empty())
        *error += "; start-up steps:\n" + log;
      return FALSE;
    }
    started_ = TRUE;
    return TRUE;
  }

private:
  HostModule* module_  = nullptr;
  Bool        started_ = FALSE;
};

// Evaluates as the host does, recording what each evaluation answered.
BaseObject* EvaluateTimes(BaseObject* gen, LONG times, std::vector<EvaluationRecord>* records)
{
  BaseObject* answer = nullptr;
  for (LONG n = 0; n < times; ++n)
  {
    // The host's counters keep running, so the share of one evaluation is the difference between
    // the readings before and after it.
    const LONG  allocated = HostAllocatedObjectCount();
    const LONG  freed     = HostFreedObjectCount();
    BaseObject* before    = answer;
    answer                = HostEvaluateGenerator(gen);
    EvaluationRecord rec;
    rec.allocated = HostAllocatedObjectCount() - allocated;
    rec.freed     = HostFreedObjectCount() - freed;
    // The same address alone doesn't prove a cache hit, because a new object may be placed where
    // the freed one was; nothing may have been allocated either. The first answer has no
    // predecessor, so it counts as new unless it is NULL.
    rec.answer    = !answer ? EVALUATION_NULL
                  : answer == before && rec.allocated == 0 ? EVALUATION_CACHE : EVALUATION_NEW;
    records->push_back(rec);
  }
  return answer;
}

void PrintEvaluations(const std::vector<EvaluationRecord>& records)
{
  for (size_t i = 0; i < records.size(); ++i)
  {
    const EvaluationRecord& r = records[i];
    const char* what = r.answer == EVALUATION_NEW     ? "a new hierarchy"
                     : r.answer == EVALUATION_CACHE   ? "the cached hierarchy (the same object)"
                                                      : "NULL";
    std::printf("evaluation %zu: %s; %d objects allocated, %d freed\n", i + 1, what, r.allocated, r.freed);
  }
}

int Run(const Options& opt)
{
  std::string text, error;
  const std::string scene_name = opt.scene.empty() ? kDefaultSceneName : opt.scene;
  if (opt.scene.empty())
    text = kDefaultScene;
  else if (!ReadSceneText(opt.scene, &text, &error))
    return BadInput(error);

  // Declared before the generator is built, so the module is unloaded only when Run returns, after
  // the generator is freed.
  PluginSession plugin;
  size_t        printed = 0;
  const Bool    started = plugin.Start(opt.plugin, &error);
  // Printed before the result is tested, so that the console lines of a failed start are shown as
  // well.
  PrintConsoleFrom(&printed);
  if (!started)
    return BadInput(error);

  // Reading and building the scene both need the description, which exists only once the plug-in
  // has registered it.
  const HostDescription* desc = HostFindDescription(SCENE_GENERATOR_TYPE);
  if (!desc)
    return BadInput("--plugin " + opt.plugin + ": the plug-in registered no description for type " +
                    std::to_string(SCENE_GENERATOR_TYPE));
  SceneInput input;
  if (!ReadScene(text, scene_name, *desc, &input, &error))
    return BadInput(error);
  BaseObject* gen = BuildScene(input, *desc, scene_name, &error);
  if (!gen)
    return BadInput(error);

  std::vector<EvaluationRecord> records;
  BaseObject* result = EvaluateTimes(gen, opt.evaluate, &records);
  PrintConsoleFrom(&printed);
  PrintEvaluations(records);
  if (result)
    std::printf("%s", HostFormatTree(result).c_str());
  else
    std::fprintf(stderr, "vintorx-host: the generator answered NULL\n");
  // Keeps the normal output ahead of error messages that follow when both streams go to the same
  // place.
  std::fflush(stdout);

  // Both files are written even for a NULL result, and a failed dump doesn't stop the OBJ file.
  // Either failure replaces the status with 2.
  int status = result ? EXIT_OBJECT : EXIT_NULL;
  if (!opt.dump.empty() && !WriteDumpFile(opt.dump, VINTORX_FLAVOUR, records, result, &error))
    status = BadInput(error);
  if (!opt.obj.empty() && !WriteObjFile(opt.obj, result, &error))
    status = BadInput(error);

  // The result is the generator's cache and dies here, so this has to come after the last use of
  // result.
  BaseObject::Free(gen);  // takes the cache with it
  return status;
}

}  // namespace

int main(int argc, char** argv)
{
  Options     opt;
  Bool        help = FALSE;
  std::string error;
  if (!ParseCommandLine(argc, argv, &opt, &help, &error))
  {
    std::fprintf(stderr, "vintorx-host: %s\n%s", error.c_str(), kUsage);
    return EXIT_BAD_INPUT;
  }
  if (help)
  {
    std::printf("%s", kUsage);
    return EXIT_OBJECT;
  }
  const int status = Run(opt);
  // Run has freed the generator and ended the plug-in session by now, so an object still alive was
  // missed by both. Such objects are reported but leave the exit status as it is.
  const std::vector<std::string> leaks = HostLeakReport();
  for (const std::string& line : leaks)
    std::fprintf(stderr, "vintorx-host: object left alive: %s\n", line.c_str());
  return status;
}
