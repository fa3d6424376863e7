// Parameter values that would make one evaluation build more than a host can
// hold: the generator answers NULL at once, frees what it made, and the next
// evaluation with sound values builds as usual.

#include <climits>
#include <sstream>
#include "sweep_scene.h"

namespace {

struct HostileCase
{
  const char* name;
  LONG        points;
  LONG        strands;
  LONG        segments;  // equal segments of the input spline, all walked
  bool        built;     // a rope comes back (at a limit) or NULL (past it)
};

// The limits: 10000 strands (the layout's corners), 20000 strand sweeps and
// 20000000 strand points per evaluation.
const HostileCase kCases[] = {
  { "strands at their limit",                 1,          10000,   1,  true  },
  { "one strand past the limit",              1,          10001,   1,  false },
  { "the largest strand count",               50,         INT_MAX, 1,  false },
  { "sweeps past their limit",                3,          10000,   3,  false },
  { "one strand point past the limit",        20000000,   1,       1,  false },
  { "points times strands past the limit",    10000000,   2,       1,  false },
  { "a billion points",                       1000000000, 3,       1,  false },
  { "the largest point count",                INT_MAX,    3,       1,  true  },  // no usable share: no strands
};

std::vector<std::vector<Vector>> EqualSegments(LONG count)
{
  std::vector<std::vector<Vector>> segments;
  for (LONG s = 0; s < count; ++s)
    segments.push_back({ Vector(0, 10 * s, 0), Vector(100, 10 * s, 0) });
  return segments;
}

}  // namespace

TEST(HostileValues, EvaluationsPastTheLimitsAnswerNullAndLeaveNothing)
{
  ASSERT_NE(StartedPlugin(), nullptr);
  for (const HostileCase& c : kCases)
  {
    std::ostringstream where;
    where << VINTORX_FLAVOUR << " " << c.name << " (points " << c.points << ", strands " << c.strands << ", "
          << c.segments << " segments)";
    const LONG liveBefore = HostLiveObjectCount();
    HostResetObservation();

    BaseObject*   gen    = BaseObject::Alloc(ID_VINTORX);
    SplineObject* spline = HostMakeSpline(EqualSegments(c.segments), SPLINETYPE_LINEAR, FALSE, Matrix());
    ASSERT_NE(gen, nullptr) << where.str();
    ASSERT_NE(spline, nullptr) << where.str();
    spline->InsertUnderLast(gen);
    BaseContainer* bc = gen->GetDataInstance();
    bc->SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    bc->SetLong(VINTORX_POINTS, c.points);
    bc->SetLong(VINTORX_STRANDS, c.strands);
    const LONG sceneLive = HostLiveObjectCount();

    BaseObject* answer = HostEvaluateGenerator(gen);
    EXPECT_EQ(answer != nullptr, c.built) << where.str();
    if (!answer)
      EXPECT_EQ(HostLiveObjectCount(), sceneLive) << where.str() << ": objects of the failed evaluation alive";
    EXPECT_TRUE(HostBadFrees().empty()) << where.str();

    // Sound values afterwards build the usual rope.
    bc->SetLong(VINTORX_POINTS, 12);
    bc->SetLong(VINTORX_STRANDS, 3);
    BaseObject* sound = HostEvaluateGenerator(gen);
    ASSERT_NE(sound, nullptr) << where.str() << ": sound values after hostile ones";
    LONG sweeps = 0;
    for (BaseObject* op = sound->GetDown(); op; op = op->GetNext())
      ++sweeps;
    EXPECT_EQ(sweeps, 3 * c.segments) << where.str();

    BaseObject::Free(gen);
    EXPECT_EQ(HostLiveObjectCount(), liveBefore) << where.str() << ": objects alive after the scene was freed";
  }
}
