/*
 * Starts the host program as a child process and collects what it leaves behind for the tests to
 * check. RunHost makes a fresh folder, puts its path in place of {dir} in the arguments, sends the
 * child's output and error text to files there, waits, and reads both back; RunScene adds the
 * scene and dump arguments on top. The dump and other files are read from that folder later, on
 * request. All folders share one root that is removed only after the last test, so a HostRun can
 * be read throughout its test.
 */
#include "host_run.h"

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include "child_start.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <gtest/gtest.h>

#if !defined(_WIN32)
// POSIX has programs declare this themselves. Spawn passes it on so the child sees the same
// environment as the tests.
extern char** environ;
#endif

namespace {

// A new folder from a pattern ending in XXXXXX; false when none can be made.
bool MakeFolder(std::vector<char>& pattern)
{
#if defined(_WIN32)
  static int made = 0;
  // Cuts off the six X characters and the closing null, 7 in all.
  const std::string stem(pattern.data(), pattern.size() - 7);
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    const std::string name = stem + std::to_string(_getpid()) + "-" + std::to_string(++made);
    std::error_code ec;
    // Answers false when the name is already taken, and the loop then tries the next number.
    if (std::filesystem::create_directory(name, ec))
    {
      // Rewrites the buffer in place, null included, so callers can use it just as after mkdtemp.
      pattern.assign(name.begin(), name.end());
      pattern.push_back('\0');
      return true;
    }
  }
  return false;
#else
  return mkdtemp(pattern.data()) != nullptr;
#endif
}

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
      return std::string(MakeFolder(buf) ? buf.data() : testing::TempDir().c_str());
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

// Registered during static initialisation, before the tests run. googletest takes ownership of the
// object, so it must not be deleted here.
const testing::Environment* const kRunFolders = testing::AddGlobalTestEnvironment(new RunFolders);

// A folder per call keeps one run from reading the dump or output of another.
std::string FreshFolder()
{
  std::string pattern = RunFolders::Root() + "/run_XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!MakeFolder(buf))
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
  return buf.data();
}

// A file that cannot be opened reads as an empty string, which callers use to tell that it was not
// written.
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
  // The search resumes behind the inserted folder, so the replaced text is not itself expanded.
  // The 5 is the length of "{dir}".
  for (size_t at = s.find("{dir}"); at != std::string::npos; at = s.find("{dir}", at + folder.size()))
    s.replace(at, 5, folder);
  return s;
}

// Spawn's answer when the program could not be started at all.
const int kNotStarted = -2;

#if defined(_WIN32)
// One argument as the program's C runtime splits its command line back.
std::string Quoted(const std::string& arg)
{
  // An empty argument needs quotes too, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
    return arg;
  std::string q = "\"";
  size_t backslashes = 0;
  for (char c : arg)
  {
    if (c == '\\')
    {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote, so they are held back until the next character
    // is known. One backslash and a quote become three backslashes and a quote; before other
    // characters the count is unchanged.
    q.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    q += c;
  }
  // The closing quote follows, so trailing backslashes are doubled to keep them from escaping it.
  q.append(2 * backslashes, '\\');
  return q + "\"";
}

// Windows has no posix_spawn: the child takes this program's descriptors 0, 1 and 2,
// so they point at the run's files while it starts. Answers its exit status; -1 when
// it ended by an exception (a status code of 0xC0000000 and up).
int Spawn(const std::vector<std::string>& argv_s, const std::string& out, const std::string& err)
{
  std::vector<std::string> quoted;
  for (const std::string& a : argv_s)
    quoted.push_back(Quoted(a));
  // Pointers are taken only once the list is complete, because growing it could move the strings.
  std::vector<const char*> argv;
  for (const std::string& a : quoted)
    argv.push_back(a.c_str());
  argv.push_back(nullptr);

  // Text still buffered by this program would otherwise be written into the child's files while
  // the descriptors are swapped.
  std::fflush(stdout);
  std::fflush(stderr);
  const int files[3] = { _open("NUL", _O_RDONLY),
                         _open(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE),
                         _open(err.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE) };
  int saved[3];
  for (int fd = 0; fd < 3; ++fd)
  {
    saved[fd] = _dup(fd);
    _dup2(files[fd], fd);
  }
  int            error  = 0;
  const intptr_t status = StartChildAndWait([&] { return _spawnv(_P_WAIT, argv_s[0].c_str(), argv.data()); }, &error);
  for (int fd = 0; fd < 3; ++fd)
  {
    _dup2(saved[fd], fd);
    _close(saved[fd]);
    _close(files[fd]);
  }
  // Checked before the narrowing below, where a failed start would look like a high status code.
  if (status == -1)
    return kNotStarted;
  const unsigned code = static_cast<unsigned>(status);
  return code >= 0xC0000000u ? -1 : static_cast<int>(code);
}
#else
int Spawn(const std::vector<std::string>& argv_s, const std::string& out, const std::string& err)
{
  std::vector<char*> argv;
  // The cast only suits the signature: posix_spawn does not modify the strings, and they outlive
  // the call.
  for (const std::string& a : argv_s)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // These actions run in the child, so this program's own descriptors stay as they are.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return kNotStarted;
  int wstatus = 0;
  // A signal can interrupt the wait, so it is repeated until the child has been collected.
  while (waitpid(pid, &wstatus, 0) < 0)
    ;
  // Exit statuses here are 0 to 255, so -1 for a child ended by a signal cannot be mistaken for
  // one.
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}
#endif

}  // namespace

nlohmann::json HostRun::Dump() const
{
  const std::string text = ReadFile("dump.json");
  if (text.empty())
    return nlohmann::json();
  // With exceptions off, malformed text gives a discarded value instead of throwing; a missing
  // dump has already answered null.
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

  const std::string out = run.Path("stdout.txt");
  const std::string err = run.Path("stderr.txt");
  run.status = Spawn(argv_s, out, err);
  if (run.status == kNotStarted)
  {
    ADD_FAILURE() << "cannot start " << argv_s[0];
    // The private -2 does not leave this function: callers see -1, with both texts empty.
    run.status = -1;
    return run;
  }
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

std::string WriteTempScene(const std::string& text)
{
  const std::string path = FreshFolder() + "/scene.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // host opens it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Extra arguments must not contain another --dump, which the host refuses when given twice.
HostRun RunScene(const std::string& scene, const std::vector<std::string>& extra)
{
  std::vector<std::string> args = {"--scene", scene, "--dump", "{dir}/dump.json"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunHost(args);
}

double Tolerance(double scale)
{
  const bool single = std::string(VINTORX_FLAVOUR) == "r115";
  // The scale never shrinks the tolerance below its base: with r115, scale 100 gives 2e-3 and
  // scale 0.1 still gives 2e-5.
  return (single ? 2e-5 : 1e-12) * (scale > 1 ? scale : 1);
}

// Walks depth first, adding a parent before its children. A null result is not an object, so it
// yields an empty list.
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
    // Every word other than "nan" and "-inf" reads as positive infinity.
    return s == "-inf" ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v.get<double>();
}
