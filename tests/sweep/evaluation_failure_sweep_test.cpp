// Every way the host can fail during an evaluation, at every occurrence the
// evaluation reaches: the generator answers what its rules say for that
// failure, frees each of its objects exactly once and leaves the scene and the
// host as they were.

#include <iostream>
#include <sstream>
#include "sweep_scene.h"

namespace {

enum Answer
{
  ANSWER_NULL,              // the failure exit
  ANSWER_LACKS_STRANDS,     // the failed strand and the later ones of its segment are missing
  ANSWER_ROPE,              // a well-formed rope; what it holds is the host's matter
  NOT_REACHED               // this flavour never reaches the point
};

struct EvaluationCase
{
  const char*    name;
  HostFaultPoint point;
  LONG           filter;
  Answer         r12;
  Answer         r115;
};

// The R12 length helper's Init answer is not looked at, so its failure leaves a
// rope; R11.5's own length preparation fails the evaluation.
const EvaluationCase kCases[] = {
  { "object allocation, any type",     FAULT_OBJECT_ALLOC,     FAULT_ANY_TYPE, ANSWER_NULL,          ANSWER_NULL },
  { "object allocation, null",         FAULT_OBJECT_ALLOC,     Onull,          ANSWER_NULL,          ANSWER_NULL },
  { "object allocation, n-side",       FAULT_OBJECT_ALLOC,     Osplinenside,   ANSWER_NULL,          ANSWER_NULL },
  { "object allocation, sweep",        FAULT_OBJECT_ALLOC,     Osweep,         ANSWER_NULL,          ANSWER_NULL },
  { "object allocation, circle",       FAULT_OBJECT_ALLOC,     Osplinecircle,  ANSWER_NULL,          ANSWER_NULL },
  { "object allocation, spline",       FAULT_OBJECT_ALLOC,     Ospline,        ANSWER_NULL,          ANSWER_NULL },
  { "container, generator",            FAULT_CONTAINER,        ID_VINTORX,     ANSWER_NULL,          ANSWER_NULL },
  { "container, layout spline",        FAULT_CONTAINER,        Osplinenside,   ANSWER_NULL,          ANSWER_NULL },
  { "container, strand sweep",         FAULT_CONTAINER,        Osweep,         ANSWER_NULL,          ANSWER_NULL },
  { "container, strand profile",       FAULT_CONTAINER,        Osplinecircle,  ANSWER_NULL,          ANSWER_NULL },
  { "container, strand path",          FAULT_CONTAINER,        Ospline,        ANSWER_NULL,          ANSWER_NULL },
  { "tag",                             FAULT_MAKETAG,          Tphong,         ANSWER_LACKS_STRANDS, ANSWER_LACKS_STRANDS },
  { "length helper allocation",        FAULT_LENGTH_ALLOC,     FAULT_ANY_TYPE, ANSWER_NULL,          NOT_REACHED },
  { "length preparation",              FAULT_LENGTH_INIT,      FAULT_ANY_TYPE, ANSWER_ROPE,          ANSWER_NULL },
  { "strand path resize",              FAULT_RESIZE,           FAULT_ANY_TYPE, ANSWER_NULL,          ANSWER_NULL },
  { "hierarchy clone",                 FAULT_CLONE,            FAULT_ANY_TYPE, ANSWER_NULL,          ANSWER_NULL },
  { "real spline is another object",   FAULT_REALSPLINE_OTHER, FAULT_ANY_TYPE, ANSWER_ROPE,          ANSWER_ROPE },
  { "no-throw operator new",           FAULT_OPERATOR_NEW,     FAULT_ANY_TYPE, NOT_REACHED,          NOT_REACHED },
  { "curve allocation",                FAULT_SPLINEDATA_ALLOC, FAULT_ANY_TYPE, NOT_REACHED,          NOT_REACHED },
};

Answer ExpectedAnswer(const EvaluationCase& c)
{
#ifdef C4D_R12
  return c.r12;
#else
  return c.r115;
#endif
}

// What an undisturbed evaluation of the sweep scene answers.
struct Reference
{
  std::string              rope;
  std::string              name;
  std::vector<std::string> strands;
};

Reference EvaluateReference()
{
  Reference ref;
  SweepScene scene = MakeSweepScene();
  if (!scene.generator)
    return ref;
  BaseObject* rope = HostEvaluateGenerator(scene.generator);
  ref.rope    = Fingerprint(rope);
  ref.name    = rope ? rope->GetName().GetCString() : "";
  ref.strands = StrandFingerprints(rope);
  FreeSweepScene(scene);
  return ref;
}

// The strands left when the nth tag cannot be made. Until that failure every
// segment built all its strands, so the nth attempt is strand (n - 1) % strands
// of segment (n - 1) / strands; it and the later strands of its segment are gone.
std::vector<std::string> StrandsWithoutFailedTag(const Reference& ref, LONG nth)
{
  const LONG failedSegment = (nth - 1) / SWEEP_STRANDS;
  const LONG failedStrand  = (nth - 1) % SWEEP_STRANDS;
  std::vector<std::string> kept;
  for (LONG s = 0; s < SWEEP_SEGMENTS; ++s)
    for (LONG j = 0; j < SWEEP_STRANDS; ++j)
      if (s != failedSegment || j < failedStrand)
        kept.push_back(ref.strands[s * SWEEP_STRANDS + j]);
  return kept;
}

// Names the first strand that differs rather than printing whole ropes.
void ExpectSameStrands(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                       const std::string& where)
{
  ASSERT_EQ(actual.size(), expected.size()) << where << ": number of strand sweeps";
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
    {
      ADD_FAILURE() << where << ": strand sweep " << i << " differs from the undisturbed rope's\n"
                    << actual[i] << "\nexpected\n" << expected[i];
      return;
    }
}

LONG CountTree(BaseObject* op)
{
  LONG n = 0;
  for (; op; op = op->GetNext())
    n += 1 + CountTree(op->GetDown());
  return n;
}

void ExpectWellFormedRope(BaseObject* rope, const Reference& ref, const std::string& where)
{
  ASSERT_NE(rope, nullptr) << where << ": answered NULL";
  EXPECT_EQ(std::string(rope->GetName().GetCString()), ref.name) << where;
  EXPECT_EQ(rope->GetType(), Onull) << where;
  LONG sweeps = 0;
  for (BaseObject* sweep = rope->GetDown(); sweep; sweep = sweep->GetNext(), ++sweeps)
  {
    EXPECT_EQ(sweep->GetType(), Osweep) << where;
    EXPECT_NE(sweep->GetTag(Tphong), nullptr) << where << ": strand " << sweeps << " without its tag";
    BaseObject* profile = sweep->GetDown();
    ASSERT_NE(profile, nullptr) << where;
    EXPECT_EQ(profile->GetType(), Osplinecircle) << where;
    ASSERT_NE(profile->GetNext(), nullptr) << where;
    EXPECT_EQ(profile->GetNext()->GetType(), Ospline) << where;
    EXPECT_EQ(profile->GetNext()->GetNext(), nullptr) << where;
  }
  EXPECT_LE(sweeps, SWEEP_SEGMENTS * SWEEP_STRANDS) << where;
}

// One evaluation with the nth occurrence armed. Answers whether the evaluation
// reached that occurrence.
bool SweepOccurrence(const EvaluationCase& c, LONG nth, const Reference& ref)
{
  std::ostringstream where;
  where << VINTORX_FLAVOUR << " " << c.name << ", occurrence " << nth;

  const LONG liveBefore    = HostLiveObjectCount();
  const LONG tableBefore   = HostLiveAllocations();
  const LONG curvesBefore  = HostLiveSplineDataCount();
  const LONG lengthsBefore = HostLiveLengthDataCount();
  SweepScene scene = MakeSweepScene();
  if (!scene.generator)
  {
    ADD_FAILURE() << where.str() << ": the sweep scene could not be made";
    return false;
  }
  const std::string input     = Fingerprint(scene.input);
  const std::string container = ContainerFingerprint(scene.generator);
  const LONG        sceneLive   = HostLiveObjectCount();
  const LONG        sceneCurves = HostLiveSplineDataCount();
  HostResetObservation();

  HostClearFaults();
  HostFailAt(c.point, nth, c.filter);
  BaseObject* answer  = HostEvaluateGenerator(scene.generator);
  const bool  reached = HostFaultOccurrences(c.point) >= nth;
  HostClearFaults();

  EXPECT_TRUE(HostBadFrees().empty()) << where.str() << ": " << HostBadFrees().size() << " bad frees, first "
                                      << (HostBadFrees().empty() ? "" : HostBadFrees().front());

  // Only the answer, kept by the host as the generator's cache, may be new.
  EXPECT_EQ(HostLiveObjectCount(), sceneLive + CountTree(answer)) << where.str() << ": objects left alive";
  EXPECT_EQ(HostLiveSplineDataCount(), sceneCurves) << where.str() << ": curves left alive";
  EXPECT_EQ(HostLiveLengthDataCount(), lengthsBefore) << where.str() << ": length helpers left alive";
  EXPECT_TRUE(HostLengthPairingFaults().empty())
    << where.str() << ": " << (HostLengthPairingFaults().empty() ? "" : HostLengthPairingFaults().front());
  EXPECT_EQ(HostPreparedLengthCount(), 0) << where.str() << ": a spline's length data is left prepared";

  if (!reached)
    EXPECT_EQ(Fingerprint(answer), ref.rope) << where.str() << ": nothing failed, yet the rope differs";
  else
  {
    switch (ExpectedAnswer(c))
    {
      case ANSWER_NULL:
        EXPECT_EQ(answer, nullptr) << where.str() << ": expected NULL";
        break;
      case ANSWER_LACKS_STRANDS:
        ExpectWellFormedRope(answer, ref, where.str());
        ExpectSameStrands(StrandFingerprints(answer), StrandsWithoutFailedTag(ref, nth), where.str());
        break;
      case ANSWER_ROPE:
        ExpectWellFormedRope(answer, ref, where.str());
        break;
      case NOT_REACHED:
        ADD_FAILURE() << where.str() << ": the evaluation reached a point it never should";
        break;
    }
  }

  EXPECT_EQ(Fingerprint(scene.input), input) << where.str() << ": the input child changed";
  EXPECT_EQ(ContainerFingerprint(scene.generator), container) << where.str() << ": the parameters changed";
  // A failed evaluation leaves nothing behind: the next one builds the full rope.
  if (!answer)
  {
    EXPECT_EQ(Fingerprint(HostEvaluateGenerator(scene.generator)), ref.rope)
      << where.str() << ": the evaluation after the failure differs";
  }

  FreeSweepScene(scene);
  EXPECT_EQ(HostLiveObjectCount(), liveBefore) << where.str() << ": objects alive after the scene was freed";
  EXPECT_EQ(HostLiveAllocations(), tableBefore) << where.str() << ": module storage not released";
  EXPECT_EQ(HostLiveSplineDataCount(), curvesBefore) << where.str() << ": curves alive after the scene was freed";
  EXPECT_TRUE(HostBadFrees().empty()) << where.str() << ": bad free when the scene was freed";
  return reached;
}

}  // namespace

TEST(EvaluationFailureSweep, EveryOccurrenceOfEveryPointAnswersByItsRule)
{
  ASSERT_NE(StartedPlugin(), nullptr);
  const Reference ref = EvaluateReference();
  ASSERT_EQ(ref.strands.size(), static_cast<size_t>(SWEEP_SEGMENTS * SWEEP_STRANDS))
    << "the undisturbed sweep scene must build every strand";

  const LONG kMostOccurrences = 1000;  // far above what the scene reaches
  SweepEveryOccurrence(
    "evaluation", kCases, kMostOccurrences,
    [&](const EvaluationCase& c, LONG nth) { return SweepOccurrence(c, nth, ref); },
    [](const EvaluationCase& c) { return ExpectedAnswer(c) != NOT_REACHED; });
}
