// Turns fuzzer bytes into a VintorX scene: the input spline (segments, points,
// interpolation, matrix), the generator's parameter values and, optionally, one
// failure the host is told to inject during the evaluation.
#ifndef FUZZ_SCENE_H__
#define FUZZ_SCENE_H__

#include <cstddef>
#include <cstdint>
#include "c4d.h"
#include "c4d_host_testing.h"

// Reads bytes front to back; past the end every read answers 0, so any prefix of
// an input is itself a valid scene.
class ByteReader
{
public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool     Empty() const { return pos_ >= size_; }
  uint8_t  Byte();
  uint32_t Word();
  uint64_t Quad();
  // One of n choices, n > 0.
  LONG Pick(LONG n) { return static_cast<LONG>(Byte() % n); }

private:
  const uint8_t* data_;
  size_t         size_;
  size_t         pos_ = 0;
};

struct FuzzFault
{
  bool           armed = false;
  HostFaultPoint point = FAULT_OBJECT_ALLOC;
  LONG           nth   = 1;
  LONG           filter = FAULT_ANY_TYPE;
  Bool           every = FALSE;
};

// What the bytes may ask of the input spline, so that one input stays small.
enum
{
  FUZZ_MAX_SEGMENTS       = 8,
  FUZZ_MAX_SEGMENT_POINTS = 40
};

// Builds the input spline from the reader. NULL only when the host could not
// allocate it.
SplineObject* MakeFuzzSpline(ByteReader& in);

// Writes parameter values, removals and radius curves into the generator's
// container until the reader is exhausted or a fault is chosen.
void ApplyFuzzParameters(ByteReader& in, BaseContainer* bc, FuzzFault* fault);

#endif
