// The scene every failure sweep evaluates, and what the sweeps compare: a
// generator over a three-segment spline, three strands per segment.
#ifndef SWEEP_SCENE_H__
#define SWEEP_SCENE_H__

#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "c4d.h"
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "plugin_host.h"
#include "Ovintor.h"

const LONG ID_VINTORX = 1021523;

// Segments of lengths 100, 300 and 200: with 12 points their shares are 2, 6
// and 4, so the strand paths have 3, 7 and 5 points.
const LONG SWEEP_SEGMENTS = 3;
const LONG SWEEP_STRANDS  = 3;
const LONG SWEEP_POINTS   = 12;

struct SweepScene
{
  BaseObject* generator = nullptr;  // with the input spline as its child
  BaseObject* input     = nullptr;
};

inline std::vector<std::vector<Vector>> SweepSegments()
{
  return {
    { Vector(0, 0, 0), Vector(100, 0, 0) },
    { Vector(0, 50, 0), Vector(150, 50, 0), Vector(300, 50, 0) },
    { Vector(0, 0, 100), Vector(0, 200, 100) },
  };
}

// A generator made by the host with the registered type (its Init ran), set to
// walk every segment; nullptr members when the host could not make it.
inline SweepScene MakeSweepScene()
{
  SweepScene scene;
  if (!StartedPlugin())
    return scene;
  scene.generator = BaseObject::Alloc(ID_VINTORX);
  if (!scene.generator)
    return scene;
  SplineObject* spline = HostMakeSpline(SweepSegments(), SPLINETYPE_LINEAR, FALSE, Matrix());
  if (!spline)
  {
    BaseObject::Free(scene.generator);
    return scene;
  }
  spline->SetName(String("Rope"));
  spline->InsertUnderLast(scene.generator);
  scene.input = spline;
  if (BaseContainer* bc = scene.generator->GetDataInstance())
  {
    bc->SetBool(VINTORX_ALL_SEGMENTS, TRUE);
    bc->SetLong(VINTORX_STRANDS, SWEEP_STRANDS);
    bc->SetLong(VINTORX_POINTS, SWEEP_POINTS);
  }
  return scene;
}

inline void FreeSweepScene(SweepScene& scene)
{
  BaseObject::Free(scene.generator);
  scene.input = nullptr;
}

// Everything the host can tell of an object tree: names, types, matrices,
// containers, tags and points, one text.
inline std::string Fingerprint(BaseObject* op)
{
  return HostDumpObjectJson(op);
}

// The strand sweeps under a rope group, each as its own fingerprint.
inline std::vector<std::string> StrandFingerprints(BaseObject* rope)
{
  std::vector<std::string> strands;
  for (BaseObject* op = rope ? rope->GetDown() : nullptr; op; op = op->GetNext())
    strands.push_back(Fingerprint(op));
  return strands;
}

// The generator's container, entry by entry, so a sweep can tell it was not touched.
inline std::string ContainerFingerprint(BaseObject* op)
{
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc)
    return "no container";
  std::string text;
  for (LONG i = 0; i < bc->GetEntryCount(); ++i)
  {
    const GeData* d = bc->GetIndexData(i);
    text += std::to_string(bc->GetIndexId(i)) + ":" + std::to_string(d ? d->GetType() : -1) + "=";
    if (d && (d->GetType() == DA_REAL))
      text += HostFormatReal(d->GetReal());
    else if (d)
      text += std::to_string(d->GetLong());
    text += " ";
  }
  return text;
}

// Sweeps every case at occurrence n = 1, 2, ... until a run no longer reaches an
// nth occurrence, checks that each case was reached exactly when it should be,
// and prints and records how many failure points and occurrences it covered.
// sweep(c, n) runs occurrence n of case c and answers whether it was reached.
template <typename Case, size_t N, typename Sweep, typename Reachable>
void SweepEveryOccurrence(const char* what, const Case (&cases)[N], LONG most, Sweep sweep, Reachable reachable)
{
  LONG points = 0, occurrences = 0;
  std::ostringstream perPoint;
  for (const Case& c : cases)
  {
    LONG reached = 0;
    while (reached < most && sweep(c, reached + 1))
      ++reached;
    ASSERT_LT(reached, most) << c.name << ": occurrences never end";
    if (!reachable(c))
      EXPECT_EQ(reached, 0) << VINTORX_FLAVOUR << " " << c.name;
    else
      EXPECT_GE(reached, 1) << VINTORX_FLAVOUR << " " << c.name << ": the sweep never reached this point";
    if (reached > 0)
      ++points;
    occurrences += reached;
    perPoint << "  " << c.name << ": " << reached << "\n";
  }
  std::cout << what << " failure sweep (" << VINTORX_FLAVOUR << "): " << points << " failure points, " << occurrences
            << " occurrences\n" << perPoint.str();
  ::testing::Test::RecordProperty("failure_points", points);
  ::testing::Test::RecordProperty("occurrences", occurrences);
}

#endif
