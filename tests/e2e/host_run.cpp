#include "host_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <gtest/gtest.h>

extern char** environ;

namespace {

// One folder per test program under the system's temporary folder; removed at the
// end when every test passed, kept for a look otherwise.
class RunFolders : public testing::Environment
{
public:
  static std::string Root()
  {
    static std::string root = [] {
      std::string pattern = testing::TempDir() + "vintorx_e2e_XXXXXX";
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      return std::string(mkdtemp(buf.data()) ? buf.data() : testing::TempDir().c_str());
    }();
    return root;
  }
  void TearDown() override
  {
    if (testing::UnitTest::GetInstance()->Passed())
    {
      std::error_code ec;
      std::filesystem::remove_all(Root(), ec);
    }
  }
};

const testing::Environment* const kRunFolders = testing::AddGlobalTestEnvironment(new RunFolders);

std::string FreshFolder()
{
  std::string pattern = RunFolders::Root() + "/run_XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data()))
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
  return buf.data();
}

std::string ReadAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Expand(const std::string& arg, const std::string& folder)
{
  std::string s = arg;
  for (size_t at = s.find("{dir}"); at != std::string::npos; at = s.find("{dir}", at + folder.size()))
    s.replace(at, 5, folder);
  return s;
}

}  // namespace

nlohmann::json HostRun::Dump() const
{
  const std::string text = ReadFile("dump.json");
  if (text.empty())
    return nlohmann::json();
  return nlohmann::json::parse(text, nullptr, false);
}

std::string HostRun::ReadFile(const std::string& name) const
{
  return ReadAll(Path(name));
}

std::string ScenePath(const std::string& name)
{
  return std::string(VINTORX_E2E_SCENES) + "/" + name;
}

HostRun RunHost(const std::vector<std::string>& args)
{
  HostRun run;
  run.folder = FreshFolder();

  std::vector<std::string> argv_s = {VINTORX_HOST_PROGRAM, "--flavour", VINTORX_FLAVOUR};
  for (const std::string& a : args)
    argv_s.push_back(Expand(a, run.folder));
  std::vector<char*> argv;
  for (std::string& a : argv_s)
    argv.push_back(&a[0]);
  argv.push_back(nullptr);

  const std::string out = run.Path("stdout.txt");
  const std::string err = run.Path("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
  {
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0)
    ;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

std::string WriteTempScene(const std::string& text)
{
  const std::string path = FreshFolder() + "/scene.json";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

HostRun RunScene(const std::string& scene, const std::vector<std::string>& extra)
{
  std::vector<std::string> args = {"--scene", scene, "--dump", "{dir}/dump.json"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunHost(args);
}

double Tolerance(double scale)
{
  const bool single = std::string(VINTORX_FLAVOUR) == "r115";
  return (single ? 2e-5 : 1e-12) * (scale > 1 ? scale : 1);
}

static void Collect(const nlohmann::json& op, const std::string& name, std::vector<nlohmann::json>* out)
{
  if (!op.is_object())
    return;
  if (op.value("name", "") == name)
    out->push_back(op);
  if (op.contains("children"))
    for (const nlohmann::json& child : op["children"])
      Collect(child, name, out);
}

std::vector<nlohmann::json> ObjectsNamed(const nlohmann::json& root, const std::string& name)
{
  std::vector<nlohmann::json> out;
  Collect(root, name, &out);
  return out;
}

double Real(const nlohmann::json& v)
{
  if (v.is_string())
  {
    const std::string s = v.get<std::string>();
    if (s == "nan")
      return std::numeric_limits<double>::quiet_NaN();
    return s == "-inf" ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v.get<double>();
}
