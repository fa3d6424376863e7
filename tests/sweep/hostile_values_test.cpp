// Parameter values that would make one evaluation build more than its memory
// budget: the generator answers NULL before it builds any strand, frees what it
// made, and the next evaluation with sound values builds as usual. Ropes within the
// budget build, however many strands and segments they have.

#include <climits>
#include <sstream>
#include "rope_budget.h"
#include "sweep_scene.h"

namespace {

using rope_budget::EdgePoints;
using rope_budget::EdgeStrands;

// Objects of a failed set-up or a refused walk: the input clone, the rope group,
// the layout spline and the chord locator. A strand adds its sweep, profile and path.
const LONG kSetUpObjects = 4;

struct HostileCase
{
  const char* name;
  long long   points;
  long long   strands;
  LONG        segments;       // equal segments of the input spline, all walked
  bool        closed;
  bool        built;          // a rope comes back, or NULL
  LONG        strandObjects;  // made during the evaluation after the set-up's
};

std::vector<HostileCase> Cases()
{
  const long long sweepsPastBudget = EdgeStrands(50, 3, false) + 1;
  return {
    // No points: no segment gets a share, so only the layout's corners are made.
    { "strands at the budget",                   0,               EdgeStrands(0, 1, false),     1, false, true,  0 },
    { "one strand past the budget",              0,               EdgeStrands(0, 1, false) + 1, 1, false, false, 0 },
    { "a closed rope's strands at its budget",   0,               EdgeStrands(0, 1, true),      1, true,  true,  0 },
    { "as many strands on an open rope",         0,               EdgeStrands(0, 1, true),      1, false, false, 0 },
    { "strands past the budget on 3 segments",   0,               EdgeStrands(0, 3, false) + 1, 3, false, false, 0 },
    // Within the budget the walk starts; the host then cannot hold a path this long.
    { "points at the budget",                    EdgePoints(),     1,                            1, false, false, 3 },
    { "one point past the budget",               EdgePoints() + 1, 1,                            1, false, false, 0 },
    { "strand sweeps past the budget",           50,              sweepsPastBudget,             3, false, false, 0 },
    { "the largest strand count",                50,              INT_MAX,                      1, false, false, 0 },
    { "a billion points",                        1000000000,      3,                            1, false, false, 0 },
    { "the largest point count",                 INT_MAX,         3,                            1, false, false, 0 },
    // The description's most strands on more segments than the old strand limits allowed.
    { "100 strands on 201 segments",             50,              100,                        201, false, true,
      3 * 100 * 201 },
  };
}

std::vector<std::vector<Vector>> EqualSegments(LONG count)
{
  std::vector<std::vector<Vector>> segments;
  for (LONG s = 0; s < count; ++s)
    segments.push_back({ Vector(0, 10 * s, 0), Vector(100, 10 * s, 0) });
  return segments;
}

LONG ChildCount(BaseObject* op)
{
  LONG count = 0;
  for (BaseObject* c = op->GetDown(); c; c = c->GetNext())
    ++count;
  return count;
}

}  // namespace

TEST(HostileValues, EvaluationsPastTheBudgetAnswerNullBeforeAnyStrandAndLeaveNothing)
{
  ASSERT_NE(StartedPlugin(), nullptr);
  for (const HostileCase& c : Cases())
  {
    std::ostringstream where;
    where << VINTORX_FLAVOUR << " " << c.name << " (points " << c.points << ", strands " << c.strands << ", "
          << c.segments << (c.closed ? " closed" : " open") << " segments)";
    const LONG liveBefore = HostLiveObjectCount();
    HostResetObservation();

    BaseObject*   gen    = BaseObject::Alloc(ID_VINTORX);
    SplineObject* spline = HostMakeSpline(EqualSegments(c.segments), SPLINETYPE_LINEAR, FALSE, Matrix());
    ASSERT_NE(gen, nullptr) << where.str();
    ASSERT_NE(spline, nullptr) << where.str();
    spline->InsertUnderLast(gen);
    BaseContainer* bc = gen->GetDataInstance();
    bc->SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    bc->SetLong(VINTORX_POINTS, static_cast<LONG>(c.points));
    bc->SetLong(VINTORX_STRANDS, static_cast<LONG>(c.strands));
    bc->SetBool(VINTORX_CLOSED, c.closed);
    const LONG sceneLive = HostLiveObjectCount();
    const LONG allocated = HostAllocatedObjectCount();

    BaseObject* answer = HostEvaluateGenerator(gen);
    EXPECT_EQ(answer != nullptr, c.built) << where.str();
    EXPECT_EQ(HostAllocatedObjectCount() - allocated - kSetUpObjects, c.strandObjects)
      << where.str() << ": strand objects made";
    if (answer)
    {
      EXPECT_EQ(ChildCount(answer), c.strandObjects / 3) << where.str() << ": strand sweeps";
    }
    if (!answer)
    {
      EXPECT_EQ(HostLiveObjectCount(), sceneLive) << where.str() << ": objects of the failed evaluation alive";
    }
    EXPECT_TRUE(HostBadFrees().empty()) << where.str();

    // Sound values afterwards build the usual rope.
    bc->SetLong(VINTORX_POINTS, 12);
    bc->SetLong(VINTORX_STRANDS, 3);
    BaseObject* sound = HostEvaluateGenerator(gen);
    ASSERT_NE(sound, nullptr) << where.str() << ": sound values after hostile ones";
    EXPECT_EQ(ChildCount(sound), 3 * c.segments) << where.str();

    BaseObject::Free(gen);
    EXPECT_EQ(HostLiveObjectCount(), liveBefore) << where.str() << ": objects alive after the scene was freed";
  }
}
