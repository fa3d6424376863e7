// Evaluating again with nothing changed: the host's clone call answers the cache,
// so the generator answers the very same object and nothing is allocated or freed.

#include <gtest/gtest.h>
#include "host_run.h"

using nlohmann::json;

TEST(CachedEvaluation, LaterEvaluationsAnswerTheCacheWithoutAllocating)
{
  const HostRun run = RunScene(ScenePath("two_segments.json"), {"--evaluate", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json evals = run.Dump()["evaluations"];
  ASSERT_EQ(evals.size(), 3u);
  EXPECT_EQ(evals[0]["answer"], "new");
  EXPECT_GT(evals[0]["objects_allocated"].get<int>(), 0);
  for (size_t n = 1; n < evals.size(); ++n)
  {
    EXPECT_EQ(evals[n]["answer"], "cache") << "evaluation " << n + 1;
    EXPECT_EQ(evals[n]["objects_allocated"], 0) << "evaluation " << n + 1;
    EXPECT_EQ(evals[n]["objects_freed"], 0) << "evaluation " << n + 1;
  }
  EXPECT_NE(run.out.find("evaluation 2: the cached hierarchy (the same object)"), std::string::npos) << run.out;
}

TEST(CachedEvaluation, CachedAnswerIsTheHierarchyOfTheFirstEvaluation)
{
  const HostRun once  = RunScene(ScenePath("two_segments.json"));
  const HostRun twice = RunScene(ScenePath("two_segments.json"), {"--evaluate", "2"});
  ASSERT_EQ(once.status, 0) << once.err;
  ASSERT_EQ(twice.status, 0) << twice.err;
  const json first = once.Dump()["result"];
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first, twice.Dump()["result"]);
}

TEST(CachedEvaluation, FirstEvaluationAllocatesEveryObjectOfTheRope)
{
  // 6 strands x (sweep, profile, path) + the group, plus the clone, the layout spline
  // and the chord locator, which are freed again before the answer.
  const HostRun run = RunScene(ScenePath("two_segments.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json first = run.Dump()["evaluations"][0];
  EXPECT_EQ(first["objects_allocated"].get<int>() - first["objects_freed"].get<int>(), 6 * 3 + 1);
}
