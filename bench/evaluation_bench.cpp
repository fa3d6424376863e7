// Time per strand point of whole generator evaluations through the host, for tangent
// and chord placement, on a straight line and on a many-point helix, from 10^3 to
// 10^7 strand points; next to it the floor (the same math on plain arrays) and the
// cached re-evaluation. Each evaluation benchmark also reports the heap peak of one
// fresh evaluation against the bytes of the points it generates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "alloc_meter.h"
#include "c4d_host.h"
#include "rope_floor.h"

namespace {

const LONG kGeneratorType = 1021523;
const LONG kStrands       = 3;
const Real kTwist         = Real(0.3);

// How far the floor's points may lie from the generator's. In 32 bits the two round
// positions differently, and a sample that lands on the other side of a polyline
// corner takes that span's tangent, and banks of millions of radians lose their
// fractions: half the rope radius (10), far below what another placement would show.
const double kFloorTolerance = sizeof(Real) == sizeof(double) ? 1e-6 : 5.0;

enum Shape { SHAPE_LINE, SHAPE_HELIX };
enum Orientation { ORIENT_TANGENT = 0, ORIENT_CHORD = 1 };

const char* ShapeName(Shape s) { return s == SHAPE_LINE ? "line" : "helix"; }
const char* OrientationName(Orientation o) { return o == ORIENT_TANGENT ? "tangent" : "chord"; }

// A straight line off the origin (so the chord frame is not degenerate), or a helix
// of 4096 points about the z axis, 8 turns of radius 200.
std::vector<Vector> ShapePoints(Shape shape)
{
  if (shape == SHAPE_LINE)
    return {Vector(0, 100, 0), Vector(1000, 100, 0)};
  const int           n = 4096;
  std::vector<Vector> pts;
  for (int k = 0; k < n; ++k)
  {
    const double a = 2 * pi * 8 * k / (n - 1);
    pts.emplace_back(Real(200 * std::cos(a)), Real(200 * std::sin(a)), Real(2000.0 * k / (n - 1)));
  }
  return pts;
}

LONG ParamId(const char* symbol)
{
  const HostDescription* desc = HostFindDescription(kGeneratorType);
  const HostDescParam*   p    = desc ? desc->Find(symbol) : nullptr;
  return p ? p->id : -1;
}

// The path points of one strand for a wanted total of strand points.
LONG PointsParameter(long long strand_points)
{
  return static_cast<LONG>(std::max(1LL, strand_points / kStrands - 1));
}

// One generator with its spline child; freed with everything it holds.
struct Scene
{
  BaseObject*    gen = nullptr;
  BaseContainer* bc  = nullptr;

  Scene(Shape shape, Orientation orient, long long strand_points)
  {
    gen = BaseObject::Alloc(kGeneratorType);
    bc  = gen ? gen->GetDataInstance() : nullptr;
    SplineObject* spline = HostMakeSpline({ShapePoints(shape)}, SPLINETYPE_LINEAR, FALSE, Matrix());
    if (!bc || !spline)
      return;
    spline->SetName(String("Spline"));
    spline->InsertUnder(gen);
    bc->SetLong(ParamId("VINTORX_POINTS"), PointsParameter(strand_points));
    bc->SetLong(ParamId("VINTORX_STRANDS"), kStrands);
    bc->SetLong(ParamId("VINTORX_ORIENTATION"), orient);
    bc->SetReal(ParamId("VINTORX_TWIST"), kTwist);
  }
  ~Scene() { BaseObject::Free(gen); }

  // A change the host's dirty check sees, so that the next evaluation builds anew.
  void Touch() { bc->SetReal(ParamId("VINTORX_TWIST"), kTwist); }
};

long long CountStrandPoints(BaseObject* group, std::vector<Vector>* points = nullptr)
{
  long long n = 0;
  for (BaseObject* sweep = group ? group->GetDown() : nullptr; sweep; sweep = sweep->GetNext())
    for (BaseObject* child = sweep->GetDown(); child; child = child->GetNext())
    {
      LONG          count = 0;
      const Vector* pts   = HostObjectPoints(child, &count);
      n += count;
      if (points && pts)
        points->insert(points->end(), pts, pts + count);
    }
  return n;
}

void ReportPerPoint(benchmark::State& state, long long points)
{
  state.counters["points"] = static_cast<double>(points);
  state.counters["s/pt"]   = benchmark::Counter(static_cast<double>(points),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// Heap peak of one fresh evaluation: a new scene, evaluated once.
void ReportHeapPeak(benchmark::State& state, Shape shape, Orientation orient, long long points)
{
  Scene        scene(shape, orient, state.range(0));
  const size_t before = HeapBytesInUse();
  ResetHeapPeak();
  HostEvaluateGenerator(scene.gen);
  const double peak = static_cast<double>(HeapPeakBytes() - before);
  const double bytes = static_cast<double>(points) * sizeof(Vector);
  state.counters["peak_MB"]   = peak / 1e6;
  state.counters["mem_ratio"] = peak / bytes;
}

void BM_Evaluate(benchmark::State& state, Shape shape, Orientation orient)
{
  auto scene = std::make_unique<Scene>(shape, orient, state.range(0));
  if (!scene->bc || !HostEvaluateGenerator(scene->gen))
  {
    state.SkipWithError("the generator answered NULL");
    return;
  }
  const long long points = CountStrandPoints(scene->gen->GetCache());
  for (auto _ : state)
  {
    scene->Touch();
    benchmark::DoNotOptimize(HostEvaluateGenerator(scene->gen));
  }
  ReportPerPoint(state, points);
  scene.reset();
  ReportHeapPeak(state, shape, orient, points);
}

void BM_Cached(benchmark::State& state, Shape shape, Orientation orient)
{
  Scene scene(shape, orient, state.range(0));
  if (!scene.bc || !HostEvaluateGenerator(scene.gen))
  {
    state.SkipWithError("the generator answered NULL");
    return;
  }
  BaseObject* first = scene.gen->GetCache();
  for (auto _ : state)
    benchmark::DoNotOptimize(HostEvaluateGenerator(scene.gen));
  if (scene.gen->GetCache() != first)
    state.SkipWithError("the re-evaluation did not answer the cache");
  state.counters["points"] = static_cast<double>(CountStrandPoints(first));
}

// The floor, checked once against what the generator made for the same scene.
void BM_Floor(benchmark::State& state, Shape shape, Orientation orient)
{
  FloorPath path;
  path.points = ShapePoints(shape);
  path.Measure();
  FloorRope rope;
  rope.strands = kStrands;
  rope.twist   = kTwist;
  const LONG share = PointsParameter(state.range(0));
  rope.count       = share + 1;
  rope.step        = Real(1) / Real(share);
  std::vector<Vector> out(static_cast<size_t>(rope.strands) * rope.count);
  auto place = orient == ORIENT_TANGENT ? FloorTangent : FloorChord;

  {
    Scene               scene(shape, orient, state.range(0));
    std::vector<Vector> generated;
    if (!scene.bc || CountStrandPoints(HostEvaluateGenerator(scene.gen), &generated) != (long long)out.size())
    {
      state.SkipWithError("the generator's point count differs from the floor's");
      return;
    }
    place(path, rope, out.data());
    double worst = 0;
    for (size_t i = 0; i < out.size(); ++i)
      worst = std::max(worst, static_cast<double>(Len(out[i] - generated[i])));
    state.counters["max_dev"] = worst;
    if (!(worst < kFloorTolerance))
      state.SkipWithError("the floor's points differ from the generator's");
  }

  for (auto _ : state)
  {
    path.Measure();
    place(path, rope, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  ReportPerPoint(state, static_cast<long long>(out.size()));
}

// The smallest of the repetitions: on a shared machine the least disturbed run.
double Least(const std::vector<double>& v)
{
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// An evaluation and its floor are registered next to each other, size by size, so
// that the two of a pair run under the same load.
void RegisterAll()
{
  for (Shape shape : {SHAPE_LINE, SHAPE_HELIX})
    for (Orientation orient : {ORIENT_TANGENT, ORIENT_CHORD})
      for (long long size = 1000; size <= 10000000; size *= 10)
      {
        const std::string tail = std::string("/") + OrientationName(orient) + "/" + ShapeName(shape);
        benchmark::RegisterBenchmark(("Evaluate" + tail).c_str(), BM_Evaluate, shape, orient)
            ->Arg(size)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
        benchmark::RegisterBenchmark(("Floor" + tail).c_str(), BM_Floor, shape, orient)
            ->Arg(size)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
      }
  for (Shape shape : {SHAPE_LINE, SHAPE_HELIX})
    benchmark::RegisterBenchmark((std::string("Cached/tangent/") + ShapeName(shape)).c_str(), BM_Cached, shape,
                                 ORIENT_TANGENT)
        ->RangeMultiplier(100)->Range(1000, 10000000)->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", Least);
}

}  // namespace

int main(int argc, char** argv)
{
  std::string error;
  HostModule* module = HostLoadModule(HostModuleFileIn(VINTORX_PLUGIN_FOLDER), &error);
  if (!module || HostStartModule(module, VINTORX_PLUGIN_FOLDER) != TRUE)
  {
    std::fprintf(stderr, "cannot start the plug-in in %s: %s\n", VINTORX_PLUGIN_FOLDER, error.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("flavour", VINTORX_FLAVOUR);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  HostEndModule(module);
  HostUnloadModule(module);
  return 0;
}
