// libFuzzer target: one evaluation of a VintorX generator on a scene made from the
// input bytes, in this binary's flavour, through the stand-in host and the built
// plug-in module. Whatever the scene, the answer must be NULL or a well-formed
// rope, and once the generator is freed no object of the evaluation may be alive.

#include <cstdio>
#include <cstdlib>
#include <string>
#include "c4d.h"
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "fuzz_scene.h"
#include "Ovintor.h"

namespace {

const LONG ID_VINTORX = 1021523;

// Loaded once and kept for the whole run, so the module's coverage stays mapped.
HostModule* g_module = nullptr;

[[noreturn]] void Fail(const std::string& what)
{
  std::fprintf(stderr, "vintorx_fuzz (%s): %s\n", VINTORX_FLAVOUR, what.c_str());
  std::abort();
}

// The message is built only when the check fails: libFuzzer runs its leak check
// after every input that allocated more than it freed, which costs it dearly.
#define FUZZ_EXPECT(ok, what) \
  do                     \
  {                      \
    if (!(ok))           \
      Fail(what);        \
  } while (0)

std::string Text(const String& s)
{
  return s.GetCString() ? std::string(s.GetCString()) : std::string();
}

LONG CountTree(BaseObject* op)
{
  LONG n = 0;
  for (; op; op = op->GetNext())
    n += 1 + CountTree(op->GetDown());
  return n;
}

void CheckLeaf(BaseObject* op, LONG type, const char* name)
{
  FUZZ_EXPECT(op != nullptr, std::string("strand sweep lacks ") + name);
  FUZZ_EXPECT(op->GetType() == type, std::string(name) + " has type " + std::to_string(op->GetType()));
  FUZZ_EXPECT(Text(op->GetName()) == name, std::string(name) + " is named " + Text(op->GetName()));
  FUZZ_EXPECT(op->GetDown() == nullptr, std::string(name) + " has children");
}

void CheckStrand(BaseObject* sweep)
{
  FUZZ_EXPECT(sweep->GetType() == Osweep, "group child of type " + std::to_string(sweep->GetType()));
  FUZZ_EXPECT(Text(sweep->GetName()) == "Vint", "strand sweep named " + Text(sweep->GetName()));
  FUZZ_EXPECT(sweep->GetTag(Tphong) != nullptr, "strand sweep without its tag");
  BaseObject* profile = sweep->GetDown();
  CheckLeaf(profile, Osplinecircle, "Vint-Radius");
  BaseObject* path = profile->GetNext();
  CheckLeaf(path, Ospline, "Vint-Path");
  FUZZ_EXPECT(path->GetNext() == nullptr, "strand sweep with more than two children");
  FUZZ_EXPECT(static_cast<PointObject*>(path)->GetPointCount() >= 0, "strand path with a negative point count");
}

// The rope group: named after the input, only strand sweeps below, at most
// one per strand index and walked segment.
void CheckRope(BaseObject* rope, const std::string& input_name, LONG strands, LONG segments)
{
  FUZZ_EXPECT(rope->GetType() == Onull, "answer of type " + std::to_string(rope->GetType()));
  FUZZ_EXPECT(rope->GetUp() == nullptr, "answer hangs under a parent");
  FUZZ_EXPECT(Text(rope->GetName()) == input_name + "-Group", "answer named " + Text(rope->GetName()));
  LONG sweeps = 0;
  for (BaseObject* op = rope->GetDown(); op; op = op->GetNext(), ++sweeps)
    CheckStrand(op);
  long long most = strands > 0 ? static_cast<long long>(strands) * (segments > 0 ? segments : 1) : 0;
  FUZZ_EXPECT(sweeps <= most, std::to_string(sweeps) + " strand sweeps for " + std::to_string(strands) +
                             " strands and " + std::to_string(segments) + " segments");
}

void CheckHostClean(LONG baseline, const char* when)
{
  FUZZ_EXPECT(HostBadFrees().empty(), std::string("bad free ") + when + ": " +
                                     (HostBadFrees().empty() ? "" : HostBadFrees().front()));
  if (HostLiveObjectCount() != baseline)
  {
    std::string report;
    for (const std::string& line : HostLeakReport())
      report += "\n  " + line;
    Fail(std::string("objects left alive ") + when + ":" + report);
  }
}

void Arm(const FuzzFault& f)
{
  if (f.armed)
    HostFailAt(f.point, f.nth, f.filter, f.every);
}

// The input child: usually the fuzzed spline, sometimes none or an object that is
// no spline; a second child, which the generator must ignore, now and then.
BaseObject* MakeChildren(ByteReader& in, BaseObject* gen)
{
  LONG kind = in.Pick(16);
  BaseObject* child = nullptr;
  if (kind == 14)
    return nullptr;
  if (kind == 15)
    child = BaseObject::Alloc(Onull);
  else
    child = MakeFuzzSpline(in);
  if (!child)
    Fail("the host could not allocate the input child");
  child->InsertUnderLast(gen);
  if (in.Pick(8) == 7)
  {
    BaseObject* extra = BaseObject::Alloc(Onull);
    if (!extra)
      Fail("the host could not allocate a second child");
    extra->InsertUnderLast(gen);
  }
  return child;
}

// A failure while the generator object is made and initialised (its instance,
// its default curve, any object or container the host needs for it).
FuzzFault CreationFault(ByteReader& in)
{
  FuzzFault f;
  if (in.Pick(16) != 15)
    return f;
  static const HostFaultPoint points[] = { FAULT_OPERATOR_NEW, FAULT_SPLINEDATA_ALLOC, FAULT_OBJECT_ALLOC,
                                           FAULT_CONTAINER };
  f.armed = true;
  f.point = points[in.Pick(4)];
  f.nth   = 1 + in.Pick(3);
  return f;
}

// ---- the work bound ----------------------------------------------------------
//
// Under the sanitizers an evaluation costs about a hundred times what it costs in a
// release build, and what the generator's own limits accept (whatever they are)
// runs for seconds there. So the harness estimates from the scene what the
// evaluation may cost, and past its budget lets the generator work only as far
// as the budget goes: from there on every strand sweep (or the layout, when the
// layout alone passes the budget) fails to allocate, and the generator takes its
// failure exit. A scene that the generator refuses before that work is still
// refused by the generator itself. The tests, the sweep and the benchmarks
// cover large ropes.

// Measured in this build, both flavours, one evaluation of a crafted scene each: 10 000 two-point strands 1.2-1.3 s unplaced (1.6-1.9 s placed), 400 000 strand points 8.3-9.5 s placed on a curved path, 1.4-2.2 s on a linear one, 0.01-0.03 s unplaced, a 10 000-corner layout 4 ms (a spare copy of it 0.033-0.047 us per corner and strand), 8 curved segments of 40 points 25 ms, an empty scene 2 ms.
const double kEvaluationCost      = 2000;   // microseconds, the clone, the checks and the frees
const double kCurvedInputPoint    = 40;     // per input point and length table, on a curved spline
const double kLinearInputPoint    = 1;      // the same on a linear one
const double kLayoutCorner        = 0.4;    // per corner of the layout spline
const double kSpareLayoutCorner   = 0.05;   // per corner and strand, when the layout's spline form is a spare copy
const double kStrandObjects       = 130;    // per strand: its sweep, tag, profile and path
const double kCurvedStrandPoint   = 24;     // per strand point placed on a curved path
const double kLinearStrandPoint   = 5.5;    // per strand point placed on a linear path
const double kUnplacedStrandPoint = 0.1;    // per strand point that is only allocated
const double kWorkBudget          = 100000; // 0.1 s for one evaluation

// The host makes a layout of one corner per strand, two for a single strand, and
// none past this many.
const long long kMostLayoutCorners = 1 << 20;

struct WorkBound
{
  double estimate = 0;  // microseconds, were every strand of every segment built
  LONG   cutType  = 0;  // allocations of this object type fail from the cutAt-th on; 0: no cut
  LONG   cutAt    = 0;
};

double LayoutCorners(long long strands)
{
  if (strands == 1)
    return 2;
  return strands >= 2 && strands <= kMostLayoutCorners ? static_cast<double>(strands) : 0;
}

// Upper bounds, not predictions: every segment walked, and a strand path of one
// segment's whole share of the points (rounded up, plus the open end).
WorkBound BoundWork(const BaseContainer* bc, BaseObject* child, const FuzzFault& fault)
{
  WorkBound w;
  w.estimate = kEvaluationCost;
  if (!bc || !child || child->GetType() != Ospline)
    return w;
  SplineObject*   spline  = static_cast<SplineObject*>(child);
  const long long points  = bc->GetLong(VINTORX_POINTS);
  const long long strands = bc->GetLong(VINTORX_STRANDS);
  const LONG      orient  = bc->GetLong(VINTORX_ORIENTATION);
  const bool      curved  = spline->GetInterpolationType() != SPLINETYPE_LINEAR;
  const bool      placed  = orient == VINTORX_ORIENTATION_TANGENT || orient == VINTORX_ORIENTATION_CHORD;
  const bool      spare   = fault.armed && fault.point == FAULT_REALSPLINE_OTHER;
  const double    walked  = spline->GetSegmentCount() > 1 ? spline->GetSegmentCount() : 1;
  const double    share   = points > 0 ? static_cast<double>(points) * (1 + 1.0 / (1 << 20)) : 0;
  const double    built   = strands > 0 ? static_cast<double>(strands) : 0;
  const double    corners = LayoutCorners(strands);

  const double pointCost = !placed ? kUnplacedStrandPoint : curved ? kCurvedStrandPoint : kLinearStrandPoint;
  const double fixed     = kEvaluationCost + corners * kLayoutCorner +
                       2 * spline->GetPointCount() * (curved ? kCurvedInputPoint : kLinearInputPoint);
  const double objects   = kStrandObjects + (spare ? corners * kSpareLayoutCorner : 0);
  const double perStrand = objects + (share + 2) * pointCost;
  w.estimate = fixed + built * walked * objects + built * (share + 2 * walked) * pointCost;
  if (w.estimate <= kWorkBudget)
    return w;
  if (fixed >= kWorkBudget)
  {
    w.cutType = Osplinenside;
    w.cutAt   = 1;
  }
  else
  {
    w.cutType = Osweep;
    w.cutAt   = 1 + static_cast<LONG>((kWorkBudget - fixed) / perStrand);
  }
  return w;
}

// Every allocation from the cut on fails, so that a generator that went on past
// a failed one would still be stopped.
void ArmCut(const WorkBound& w)
{
  if (w.cutType != 0)
    HostFailAt(FAULT_OBJECT_ALLOC, w.cutAt, w.cutType, TRUE);
}

// With VINTORX_FUZZ_DESCRIBE set, each scene is printed before it is evaluated,
// so that a saved input can be read as the scene it stands for.
void DescribeScene(BaseObject* gen, const FuzzFault& fault, const WorkBound& bound)
{
  if (!std::getenv("VINTORX_FUZZ_DESCRIBE"))
    return;
  std::string text = HostFormatTree(gen);
  if (BaseContainer* bc = gen->GetDataInstance())
    for (LONG i = 0; i < bc->GetEntryCount(); ++i)
    {
      const GeData* d = bc->GetIndexData(i);
      text += "  " + std::to_string(bc->GetIndexId(i)) + " = " +
              (d && d->GetType() == DA_REAL ? HostFormatReal(d->GetReal()) : std::to_string(d ? d->GetLong() : 0)) +
              "\n";
    }
  if (fault.armed)
    text += std::string("  fault: ") + HostFaultName(fault.point) + " occurrence " + std::to_string(fault.nth) +
            " filter " + std::to_string(fault.filter) + (fault.every ? " and every later one" : "") + "\n";
  text += "  work: at most " + std::to_string(static_cast<long long>(bound.estimate / 1000)) + " ms";
  if (bound.cutType != 0)
    text += ", cut from allocation " + std::to_string(bound.cutAt) + " of type " + std::to_string(bound.cutType);
  text += "\n";
  std::fprintf(stderr, "%s", text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  std::string error;
  g_module = HostLoadModule(HostModuleFileIn(VINTORX_PLUGIN_FOLDER), &error);
  if (!g_module)
    Fail("cannot load the plug-in module: " + error);
  if (HostStartModule(g_module, VINTORX_PLUGIN_FOLDER) != TRUE)
    Fail("the plug-in did not start");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ByteReader in(data, size);
  HostClearFaults();
  HostResetObservation();
  const LONG baseline = HostLiveObjectCount();

  FuzzFault creation = CreationFault(in);
  Arm(creation);
  BaseObject* gen = BaseObject::Alloc(ID_VINTORX);
  HostClearFaults();
  if (!gen)
  {
    FUZZ_EXPECT(creation.armed, "the generator could not be allocated without a failure");
    CheckHostClean(baseline, "after a failed generator allocation");
    return 0;
  }

  BaseObject*    child = MakeChildren(in, gen);
  std::string    input_name = child ? Text(child->GetName()) : std::string();
  LONG           segments = child && child->GetType() == Ospline ? static_cast<SplineObject*>(child)->GetSegmentCount() : 0;
  BaseContainer* bc = gen->GetDataInstance();
  FuzzFault      fault;
  if (bc)
    ApplyFuzzParameters(in, bc, &fault);
  LONG strands = bc ? bc->GetLong(VINTORX_STRANDS) : 0;
  const WorkBound bound = BoundWork(bc, child, fault);

  DescribeScene(gen, fault, bound);
  const LONG before = HostLiveObjectCount();
  Arm(fault);
  ArmCut(bound);
  BaseObject* answer = HostEvaluateGenerator(gen);
  HostClearFaults();

  FUZZ_EXPECT(HostBadFrees().empty(), "bad free during the evaluation: " +
                                     (HostBadFrees().empty() ? std::string() : HostBadFrees().front()));
  if (answer)
  {
    FUZZ_EXPECT(child != nullptr && child->GetType() == Ospline, "a rope without a spline child");
    CheckRope(answer, input_name, strands, segments);
  }
  // Nothing of the evaluation is alive beyond the answer the host keeps.
  FUZZ_EXPECT(HostLiveObjectCount() == before + CountTree(answer),
         std::to_string(HostLiveObjectCount() - before - CountTree(answer)) + " objects of the evaluation left alive");

  // Nothing changed since: the host's cache comes back and nothing is allocated.
  if (answer)
  {
    const LONG allocated = HostAllocatedObjectCount();
    FUZZ_EXPECT(HostEvaluateGenerator(gen) == answer, "an unchanged scene did not answer the cache");
    FUZZ_EXPECT(HostAllocatedObjectCount() == allocated, "the unchanged scene allocated objects");
  }

  BaseObject::Free(gen);
  CheckHostClean(baseline, "after the generator was freed");
  return 0;
}
