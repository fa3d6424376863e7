// Starting a child program and waiting for it on Windows. Under wine, with many
// test programs starting children at once, a start now and then fails for a moment
// (the spawn answers -1 before the child ran); such a start is tried again a few
// times before it counts as failed. A child that ran answers its exit status and
// is never started twice.
//
// Waiting for a test child with a time limit, on both systems: a child that hangs
// (a crash handler that calls itself, a wait that never ends) is killed when its
// time is up, so the test fails at once instead of at the test runner's timeout.
#ifndef CHILD_START_H__
#define CHILD_START_H__

#include <chrono>
#include <thread>

#if defined(_WIN32)
#include <cerrno>
#include <cstdint>

// Calls start() until it answers other than -1, at most kChildStartAttempts times.
// Answers the last answer; *error holds errno of the last failed start.
constexpr int kChildStartAttempts = 4;

template <typename Start>
intptr_t StartChildAndWait(Start start, int* error)
{
  intptr_t status = -1;
  for (int attempt = 1; attempt <= kChildStartAttempts; ++attempt)
  {
    errno  = 0;
    status = start();
    if (status != -1)
      return status;
    *error = errno;
    if (attempt < kChildStartAttempts)
      std::this_thread::sleep_for(std::chrono::milliseconds(250 * attempt));
  }
  return status;
}

// windows.h would clash with the host's own LONG; these four are all the wait needs.
extern "C" __declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void* handle, unsigned long ms);
extern "C" __declspec(dllimport) int __stdcall TerminateProcess(void* process, unsigned int code);
extern "C" __declspec(dllimport) int __stdcall GetExitCodeProcess(void* process, unsigned long* code);
extern "C" __declspec(dllimport) int __stdcall CloseHandle(void* handle);
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#endif

// How long a test child may run before it counts as hung. A fresh-plug-in child
// ends within 10 ms natively, 15 ms under the sanitizers and 30 ms under wine, where
// each is a new Windows process: 10 s natively leaves a margin of hundreds of times
// for a loaded machine, and the sanitized and Windows builds get three times that,
// which still ends a hang long before the test runner's timeout.
inline std::chrono::milliseconds ChildTimeLimit()
{
  int scale = 1;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  scale = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  scale = 3;
#endif
#endif
#if defined(_WIN32)
  scale = 3;
#endif
  return std::chrono::milliseconds(10000 * scale);
}

enum ChildEnd
{
  CHILD_EXITED,   // *code: the exit status
  CHILD_CRASHED,  // *code: the signal (POSIX) or the exception code (Windows)
  CHILD_KILLED,   // ran past the limit and was killed
  CHILD_LOST      // no status to be had (*code: errno)
};

#if defined(_WIN32)
// Waits for a child started with _P_NOWAIT (its process handle) and closes the handle.
inline ChildEnd WaitForChild(intptr_t process, std::chrono::milliseconds limit, unsigned long* code)
{
  void* handle = reinterpret_cast<void*>(process);
  const unsigned long kWaitTimeout = 0x102;
  ChildEnd end = CHILD_EXITED;
  if (WaitForSingleObject(handle, static_cast<unsigned long>(limit.count())) == kWaitTimeout)
  {
    TerminateProcess(handle, 1);
    WaitForSingleObject(handle, 0xFFFFFFFFul);
    end = CHILD_KILLED;
  }
  *code = 0;
  GetExitCodeProcess(handle, code);
  CloseHandle(handle);
  // exit codes from 0xC0000000 on are exceptions that ended the process
  if (end == CHILD_EXITED && *code >= 0xC0000000ul)
    end = CHILD_CRASHED;
  return end;
}
#else
inline ChildEnd WaitForChild(pid_t pid, std::chrono::milliseconds limit, int* code)
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int        status   = 0;
  for (;;)
  {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      break;
    if (done == -1 && errno != EINTR)
    {
      *code = errno;
      return CHILD_LOST;
    }
    if (std::chrono::steady_clock::now() >= deadline)
    {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR)
        ;
      *code = SIGKILL;
      return CHILD_KILLED;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFSIGNALED(status))
  {
    *code = WTERMSIG(status);
    return CHILD_CRASHED;
  }
  *code = WEXITSTATUS(status);
  return CHILD_EXITED;
}
#endif

#endif
