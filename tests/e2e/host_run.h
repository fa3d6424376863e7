// Runs the built host program (through the vintorx-host launcher, with this test
// program's --flavour) in a fresh folder of its own and collects what it left.
#ifndef HOST_RUN_H__
#define HOST_RUN_H__

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

struct HostRun
{
  int         status = -1;  // exit status; -1 when it did not exit normally
  std::string out;          // standard output
  std::string err;          // standard error
  std::string folder;       // the run's own folder (dump.json, rope.obj live here)

  std::string Path(const std::string& name) const { return folder + "/" + name; }
  // The dump the run wrote to dump.json; a null json when it wrote none.
  nlohmann::json Dump() const;
  std::string    ReadFile(const std::string& name) const;
};

// Scene files shipped with the tests.
std::string ScenePath(const std::string& name);

// Runs vintorx-host --flavour <this flavour> args...; "{dir}" in an argument is
// replaced by the run's folder.
HostRun RunHost(const std::vector<std::string>& args);

// Writes text to a new file in a fresh folder and answers its path.
std::string WriteTempScene(const std::string& text);

// Runs a scene file with --dump {dir}/dump.json plus extra arguments.
HostRun RunScene(const std::string& scene, const std::vector<std::string>& extra = {});

// Tolerance for comparing values the generator computed at this flavour's precision.
double Tolerance(double scale);

// Every object of the dump tree with the given name, in depth-first order.
std::vector<nlohmann::json> ObjectsNamed(const nlohmann::json& root, const std::string& name);

// A JSON real as the dump writes it ("nan", "inf" for values that are not finite).
double Real(const nlohmann::json& v);

#endif
