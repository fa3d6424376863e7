// glibc lets a program replace malloc and its relatives; these forward to glibc's own
// allocator and count the usable size of every block, so that the host library and
// the dlopen'ed plug-in are counted too.

#include "alloc_meter.h"

#include <malloc.h>
#include <atomic>
#include <cerrno>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void  __libc_free(void* p);
}

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

// Null adds nothing, so callers may pass a failed allocation's result straight in.
void Count(void* p)
{
  if (!p)
    return;
  // fetch_add returns the total before the add, so the size is added once more to get the new
  // total. With 100 bytes in use and a 24-byte block, now is 124.
  const size_t now = g_in_use.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    ;
}

void Uncount(void* p)
{
  if (p)
    g_in_use.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

size_t HeapBytesInUse()
{
  return g_in_use.load(std::memory_order_relaxed);
}

size_t HeapPeakBytes()
{
  return g_peak.load(std::memory_order_relaxed);
}

void ResetHeapPeak()
{
  g_peak.store(g_in_use.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

extern "C" {

void* malloc(size_t size)
{
  void* p = __libc_malloc(size);
  Count(p);
  return p;
}

void* calloc(size_t n, size_t size)
{
  void* p = __libc_calloc(n, size);
  Count(p);
  return p;
}

void* realloc(void* old, size_t size)
{
  // The old size has to be read first, because the call may free the old block.
  const size_t before = old ? malloc_usable_size(old) : 0;
  void*        p      = __libc_realloc(old, size);
  // Null with a nonzero size means failure: the old block is still live and stays counted.
  if (p || size == 0)
  {
    g_in_use.fetch_sub(before, std::memory_order_relaxed);
    Count(p);
  }
  return p;
}

void free(void* p)
{
  // The size is read from the block itself, so this must come before the free.
  Uncount(p);
  __libc_free(p);
}

void* memalign(size_t alignment, size_t size)
{
  void* p = __libc_memalign(alignment, size);
  Count(p);
  return p;
}

void* aligned_alloc(size_t alignment, size_t size)
{
  return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
  // The mask test rejects values that are not powers of two: 24 & 23 is 16.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
    return EINVAL;
  void* p = memalign(alignment, size);
  if (!p && size)
    return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(size_t size)
{
  return memalign(4096, size);
}

}  // extern "C"
