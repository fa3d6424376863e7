// Heap bytes in use and their peak, counted by the benchmark program's own malloc
// family, which every module of the process (host, plug-in) allocates through.
#ifndef ALLOC_METER_H__
#define ALLOC_METER_H__

#include <cstddef>

// Bytes of live heap blocks (usable sizes) now.
size_t HeapBytesInUse();
// Highest HeapBytesInUse since the last reset.
size_t HeapPeakBytes();
// Starts a new peak at the present use.
void   ResetHeapPeak();

#endif
