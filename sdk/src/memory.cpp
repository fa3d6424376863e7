// Storage of a plug-in module. Everything the module allocates comes from the
// host's table once the host has handed it over (action 1), and from malloc
// before that; the host's Alloc and Free are malloc-based, so either storage
// may go back through the table.

#include <cstdlib>
#include <new>
#include "c4d.h"

namespace
{
void* AllocateStorage(size_t size, LONG line, const CHAR* file)
{
  if (t_C4DOS && t_C4DOS->Alloc)
    return t_C4DOS->Alloc(size, line, file);
  return std::malloc(size ? size : 1);
}

void ReleaseStorage(void* p)
{
  if (!p)
    return;
  if (t_C4DOS && t_C4DOS->Free)
    t_C4DOS->Free(p);
  else
    std::free(p);
}

void* AllocateOrThrow(size_t size)
{
  void* p = AllocateStorage(size, 0, __FILE__);
  if (!p)
    throw std::bad_alloc();
  return p;
}
}

void* operator new(size_t size, const std::nothrow_t&, LONG line, const CHAR* file) noexcept
{
  return AllocateStorage(size, line, file);
}

void operator delete(void* p, const std::nothrow_t&, LONG, const CHAR*) noexcept
{
  ReleaseStorage(p);
}

// The module's replacement of the global family, so that delete on storage from
// the no-throw form above returns it to the host.
void* operator new(size_t size)                                 { return AllocateOrThrow(size); }
void* operator new[](size_t size)                               { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept   { return AllocateStorage(size, 0, __FILE__); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateStorage(size, 0, __FILE__); }
void  operator delete(void* p) noexcept                                 { ReleaseStorage(p); }
void  operator delete[](void* p) noexcept                               { ReleaseStorage(p); }
void  operator delete(void* p, size_t) noexcept                         { ReleaseStorage(p); }
void  operator delete[](void* p, size_t) noexcept                       { ReleaseStorage(p); }
void  operator delete(void* p, const std::nothrow_t&) noexcept          { ReleaseStorage(p); }
void  operator delete[](void* p, const std::nothrow_t&) noexcept        { ReleaseStorage(p); }
