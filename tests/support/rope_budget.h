// The generator's memory budget as the README states it, for the tests that hold the
// generator and the host program to its edges: per strand index, walked segments x
// 5 KiB plus (VINTORX_POINTS + walked segments, + walked segments when open) x the
// flavour's point size, times VINTORX_STRANDS, at most 6 GiB.
#ifndef ROPE_BUDGET_H__
#define ROPE_BUDGET_H__

#include <cstring>

namespace rope_budget {

const long long kBudget     = 6LL << 30;
const long long kSweepBytes = 5 << 10;

// A point is three reals of the flavour's width.
inline long long PointBytes()
{
  return std::strcmp(VINTORX_FLAVOUR, "r115") == 0 ? 12 : 24;
}

inline long long PerStrand(long long points, long long walked, bool closed)
{
  return walked * kSweepBytes + (points + walked + (closed ? 0 : walked)) * PointBytes();
}

// The most strands within the budget.
inline long long EdgeStrands(long long points, long long walked, bool closed)
{
  return kBudget / PerStrand(points, walked, closed);
}

// The most points of one open strand on one segment within the budget.
inline long long EdgePoints()
{
  return (kBudget - kSweepBytes) / PointBytes() - 2;
}

}  // namespace rope_budget

#endif
