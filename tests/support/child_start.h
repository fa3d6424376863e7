// Starting a child program and waiting for it on Windows. Under wine, with many
// test programs starting children at once, a start now and then fails for a moment
// (the spawn answers -1 before the child ran); such a start is tried again a few
// times before it counts as failed. A child that ran answers its exit status and
// is never started twice.
#ifndef CHILD_START_H__
#define CHILD_START_H__

#if defined(_WIN32)
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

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
#endif

#endif
