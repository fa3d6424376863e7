// The floor of a rope evaluation: the math of one placement per strand and path
// point, written directly on arrays in the flavour's Real, with no host object, no
// container and no allocation. A generator evaluation is measured against it.
#ifndef ROPE_FLOOR_H__
#define ROPE_FLOOR_H__

#include <vector>
#include "ge_math.h"

// One open linear segment and its cumulative arc lengths.
struct FloorPath
{
  std::vector<Vector> points;
  std::vector<Real>   cum;  // cum[j]: length from point 0 to point j

  // Builds cum; the per-evaluation preparation that a length service does once.
  void Measure();
};

struct FloorRope
{
  LONG   strands  = 3;
  LONG   count    = 0;     // points per strand path
  Real   step     = 0;     // uniform distance between path points
  Real   twist    = 1;     // bank per point
  Real   radius   = 10;    // rope radius: the layout corners' distance
  Real   curve0   = 1;     // radius curve: y at 0 and at 1, linear between
  Real   curve1   = 1;
};

// Writes strands * count points, strand by strand, into out.
void FloorTangent(const FloorPath& path, const FloorRope& rope, Vector* out);
void FloorChord(const FloorPath& path, const FloorRope& rope, Vector* out);

#endif
