// Plug-in modules: the function table handed to them, loading a module file and
// sending it the host's actions.

#include <cstdint>
#include <cstdlib>
#include "host_internal.h"

#if defined(_WIN32)
// windows.h would clash with the host's own LONG; these four are all the host needs.
extern "C" __declspec(dllimport) void* __stdcall LoadLibraryA(const char* file);
extern "C" __declspec(dllimport) void* __stdcall GetProcAddress(void* library, const char* name);
extern "C" __declspec(dllimport) int __stdcall FreeLibrary(void* library);
extern "C" __declspec(dllimport) unsigned long __stdcall GetLastError();
#else
#include <dlfcn.h>
#endif

// A module has one entry point: action picks the step, and the meaning of p1 to p3 depends on it.
typedef LONG (*ModuleMain)(LONG action, void* p1, void* p2, void* p3);

// Owns the library handle. The entry point lies inside that library, so it may be called only
// until CloseLibrary has run.
struct HostModule
{
  void*       library;
  ModuleMain  main;
  std::string file;
};

// ---- platform calls ---------------------------------------------------------

namespace
{
#if defined(_WIN32)
void* OpenLibrary(const std::string& file, std::string* error)
{
  void* library = LoadLibraryA(file.c_str());
  if (!library && error)
    *error = "cannot load " + file + ": Windows error " + std::to_string(GetLastError());
  return library;
}

ModuleMain FindEntry(void* library)
{
  return reinterpret_cast<ModuleMain>(GetProcAddress(library, "c4d_main"));
}

void CloseLibrary(void* library)
{
  FreeLibrary(library);
}
#else
void* OpenLibrary(const std::string& file, std::string* error)
{
  // RTLD_NOW resolves the module's functions here, so a missing one fails the load rather than a
  // later call. RTLD_LOCAL keeps its symbols out of the look-ups of libraries loaded afterwards.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library && error)
  {
    // dlerror clears its message as it hands it out, so it is called once and the answer kept; it
    // may be null.
    const char* why = dlerror();
    *error = "cannot load " + file + ": " + (why ? why : "unknown reason");
  }
  return library;
}

ModuleMain FindEntry(void* library)
{
  return reinterpret_cast<ModuleMain>(dlsym(library, "c4d_main"));
}

void CloseLibrary(void* library)
{
  dlclose(library);
}
#endif

// Matches the module names of cmake/VintorXFlavours.cmake.
const char* ModuleFileName()
{
#if defined(_WIN32) && defined(_WIN64)
  return "VintorX.cdl64";
#elif defined(_WIN32)
  return "VintorX.cdl";
#elif defined(__APPLE__) && defined(C4D_R12)
  return "VintorX.dylib";
#elif defined(__APPLE__)
  return "VintorX_R115.dylib";
#elif defined(C4D_R12)
  return "VintorX.so";
#else
  return "VintorX_R115.so";
#endif
}
}

// ---- the function table -----------------------------------------------------

namespace
{
void* TableAlloc(size_t size, LONG line, const CHAR* file)
{
  if (HostFaultHit(FAULT_OPERATOR_NEW))
    return nullptr;
  // malloc(0) may answer null, which a caller would take for a failed allocation, so an empty
  // request takes one byte.
  void* p = std::malloc(size ? size : 1);
  if (p)
    HostObserveTableAlloc(p, line, file);
  return p;
}

void TableFree(void* p)
{
  if (!p)
    return;
  // The observer hears of the block while the pointer is still valid; after free it could belong
  // to a new allocation.
  HostObserveTableFree(p);
  std::free(p);
}

C4D_Os& TheTable()
{
  // One table serves every module, built at the first call. A handler written through
  // HostFunctionTable is therefore the one HostRaiseCrash finds.
  static C4D_Os table = { C4D_API_VERSION, nullptr, TableAlloc, TableFree };
  return table;
}
}

C4D_Os* HostFunctionTable()
{
  return &TheTable();
}

void HostRaiseCrash(CHAR* info)
{
  if (TheTable().CrashHandler)
    TheTable().CrashHandler(info);
}

void HostResetModules()
{
  // A handler left by a module would point into code that may be gone.
  TheTable().CrashHandler = nullptr;
}

// ---- modules ----------------------------------------------------------------

HostModule* HostLoadModule(const std::string& file, std::string* error)
{
  void* library = OpenLibrary(file, error);
  if (!library)
    return nullptr;
  ModuleMain main = FindEntry(library);
  if (!main)
  {
    if (error)
      *error = file + " is not a plug-in module: it has no c4d_main";
    // No HostModule exists yet to own the handle, so it has to be closed here.
    CloseLibrary(library);
    return nullptr;
  }
  return new HostModule{ library, main, file };
}

LONG HostSendAction(HostModule* m, LONG action, void* p1, void* p2, void* p3)
{
  if (!m)
    return -1;
  return m->main(action, p1, p2, p3);
}

namespace
{
// Sends one step of the start-up and notes its answer.
LONG StartStep(HostModule* m, const char* what, LONG action, void* p1, void* p3, std::string* log)
{
  LONG answer = HostSendAction(m, action, p1, nullptr, p3);
  if (log)
    *log += std::string(what) + ": " + std::to_string(answer) + "\n";
  return answer;
}
}

// Sends three steps in a fixed order and stops at the first answer other than 1, which it returns.
// If the message step answers 0, C4DPL_INIT is not sent, the log holds two lines and the result is
// 0.
LONG HostStartModule(HostModule* m, const std::string& folder, std::string* log)
{
  // The module gets the address of this local in p3, so the pointer is good only until this
  // function returns.
  Filename path(folder.c_str());
  LONG answer = StartStep(m, "load (action 1)", C4DPL_INIT_SYS, HostFunctionTable(), &path, log);
  if (answer != 1)
    return answer;
  // The message number itself travels in the pointer argument and is not an address. Going through
  // intptr_t gives it pointer width first.
  void* message = reinterpret_cast<void*>(static_cast<intptr_t>(C4DPL_INIT_SYS_MSG));
  answer = StartStep(m, "message 1 (action 6)", C4DPL_MESSAGE, message, nullptr, log);
  if (answer != 1)
    return answer;
  return StartStep(m, "start (action 2)", C4DPL_INIT, nullptr, nullptr, log);
}

LONG HostEndModule(HostModule* m)
{
  return HostSendAction(m, C4DPL_END, nullptr, nullptr, nullptr);
}

// Sends no action to the module. HostEndModule has to come before this call, since the module's
// code is gone afterwards.
void HostUnloadModule(HostModule*& m)
{
  if (!m)
    return;
  CloseLibrary(m->library);
  delete m;
  m = nullptr;
}

std::string HostModuleFileIn(const std::string& folder)
{
  return folder + "/" + ModuleFileName();
}
