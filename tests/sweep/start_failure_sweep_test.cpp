// Every way the host can fail while the plug-in starts (the type's registration,
// its description, its icon, the plug-in's resource), at every occurrence the
// start reaches: the start answers as its rules say, registers nothing it
// should not, and leaves no bitmap or module storage behind.

#include <cstdint>
#include <iostream>
#include <sstream>
#include "sweep_scene.h"

namespace {

enum StartAnswer
{
  START_REFUSED,       // FALSE after the first two banner lines; the type is not registered
  START_WITHOUT_ICON,  // registered, with no icon
  START_WITHOUT_NAME,  // the resource failed: registered under the host's fixed string
  START_NOT_REACHED
};

struct StartCase
{
  const char*    name;
  HostFaultPoint point;
  StartAnswer    r12;
  StartAnswer    r115;
};

// R12 hands the icon over as a loaded bitmap and registers without one; R11.5
// loads it from the file name inside the registration and fails without it.
const StartCase kCases[] = {
  { "type registration",        FAULT_REGISTER_PLUGIN,      START_REFUSED,      START_REFUSED },
  { "description registration", FAULT_REGISTER_DESCRIPTION, START_REFUSED,      START_REFUSED },
  { "icon bitmap allocation",   FAULT_BITMAP_ALLOC,         START_WITHOUT_ICON, START_REFUSED },
  { "resource load",            FAULT_RESOURCE_LOAD,        START_WITHOUT_NAME, START_WITHOUT_NAME },
  { "no-throw operator new",    FAULT_OPERATOR_NEW,         START_NOT_REACHED,  START_NOT_REACHED },
};

StartAnswer Expected(const StartCase& c)
{
#ifdef C4D_R12
  return c.r12;
#else
  return c.r115;
#endif
}

struct StartRun
{
  LONG                     load    = 0;
  LONG                     message = 0;
  LONG                     start   = 0;
  std::vector<std::string> console;
  bool                     registered = false;
  std::string              name;
  bool                     icon = false;
};

// The host's start-up sequence, sent step by step so that each answer is seen
// even when the message fails.
StartRun StartOnce(HostModule* m)
{
  StartRun run;
  Filename folder(VINTORX_PLUGIN_FOLDER);
  run.load    = HostSendAction(m, C4DPL_INIT_SYS, HostFunctionTable(), nullptr, &folder);
  run.message = HostSendAction(m, C4DPL_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(C4DPL_INIT_SYS_MSG)),
                               nullptr, nullptr);
  run.start   = HostSendAction(m, C4DPL_INIT, nullptr, nullptr, nullptr);
  run.console = HostConsole();
  if (const HostPluginRecord* rec = HostFindPlugin(ID_VINTORX))
  {
    run.registered = true;
    run.name       = rec->name;
    run.icon       = rec->has_icon;
  }
  return run;
}

// Ends the module down to no load and forgets every registration.
void StopAndReset(HostModule* m)
{
  HostEndModule(m);
  HostReset();
}

bool SweepOccurrence(HostModule* m, const StartCase& c, LONG nth, const StartRun& clean)
{
  std::ostringstream where;
  where << VINTORX_FLAVOUR << " " << c.name << ", occurrence " << nth;
  const LONG tableBefore = HostLiveAllocations();

  HostClearFaults();
  HostFailAt(c.point, nth);
  StartRun run = StartOnce(m);
  const bool reached = HostFaultOccurrences(c.point) >= nth;
  HostClearFaults();

  EXPECT_EQ(run.load, 1) << where.str();
  const std::vector<std::string> twoLines(clean.console.begin(), clean.console.begin() + 2);
  if (!reached)
  {
    EXPECT_EQ(run.start, TRUE) << where.str();
    EXPECT_EQ(run.console, clean.console) << where.str();
    EXPECT_EQ(run.name, clean.name) << where.str();
  }
  else
  {
    switch (Expected(c))
    {
      case START_REFUSED:
        EXPECT_EQ(run.start, FALSE) << where.str();
        EXPECT_EQ(run.console, twoLines) << where.str() << ": a refused start prints the first two lines";
        EXPECT_FALSE(run.registered) << where.str();
        break;
      case START_WITHOUT_ICON:
        EXPECT_EQ(run.start, TRUE) << where.str();
        EXPECT_EQ(run.console, clean.console) << where.str();
        EXPECT_TRUE(run.registered) << where.str();
        EXPECT_FALSE(run.icon) << where.str();
        break;
      case START_WITHOUT_NAME:
        EXPECT_EQ(run.message, -1) << where.str() << ": the resource message must report the failure";
        EXPECT_EQ(run.start, TRUE) << where.str();
        EXPECT_TRUE(run.registered) << where.str();
        EXPECT_NE(run.name, clean.name) << where.str() << ": the name cannot come from a resource that failed";
        EXPECT_FALSE(run.name.empty()) << where.str();
        break;
      case START_NOT_REACHED:
        ADD_FAILURE() << where.str() << ": the start reached a point it never should";
        break;
    }
  }

  StopAndReset(m);
  EXPECT_EQ(HostLiveBitmapCount(), 0) << where.str() << ": a bitmap was not freed";
  EXPECT_EQ(HostLiveAllocations(), tableBefore) << where.str() << ": module storage not released";
  EXPECT_TRUE(HostBadFrees().empty()) << where.str();
  return reached;
}

}  // namespace

TEST(StartFailureSweep, EveryOccurrenceOfEveryPointAnswersByItsRule)
{
  HostModule* m = StartedPlugin();
  ASSERT_NE(m, nullptr);
  StopAndReset(m);

  const StartRun clean = StartOnce(m);
  ASSERT_EQ(clean.start, TRUE);
  ASSERT_TRUE(clean.registered);
  ASSERT_GE(clean.console.size(), 2u);
  StopAndReset(m);

  const LONG kMostOccurrences = 100;
  SweepEveryOccurrence(
    "start", kCases, kMostOccurrences,
    [&](const StartCase& c, LONG nth) { return SweepOccurrence(m, c, nth, clean); },
    [](const StartCase& c) { return Expected(c) != START_NOT_REACHED; });
  // Leave the module started, as every other test of this program expects it.
  EXPECT_EQ(StartOnce(m).start, TRUE);
}
