// Test hooks: failures on demand and what the host observed.

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "host_objects.h"

namespace
{
struct Arm
{
  LONG nth;
  LONG filter;
  Bool every;
  LONG seen;  // matching occurrences so far
};

struct FaultState
{
  std::vector<Arm> arms;
  LONG             occurrences = 0;  // matching the last arm's filter, or all when unarmed
};

struct TableAlloc
{
  LONG        line;
  std::string file;
};

struct Observation
{
  FaultState faults[FAULT_POINT_COUNT];

  std::unordered_map<BaseObject*, unsigned long long> live;  // object -> allocation serial
  std::unordered_set<BaseTag*> live_tags;
  unsigned long long serial = 0;
  LONG allocated = 0;
  LONG freed = 0;
  std::vector<std::string> bad_frees;

  Bool recording = FALSE;
  std::vector<HostContainerWrite> writes;
  std::vector<std::string> calls;

  std::unordered_map<void*, TableAlloc> table;
  LONG        last_line = 0;
  std::string last_file;

  std::unordered_set<const void*> curves;    // SplineData alive
  std::unordered_set<const void*> lengths;   // SplineLengthData alive
  std::unordered_set<const void*> prepared;  // a spline's own length data, prepared and not released
  std::vector<std::string> pairing_faults;
};

// Never destroyed: curves and length data that static holders free at exit still report here.
Observation& Obs()
{
  static Observation* obs = new Observation;
  return *obs;
}

Bool Matches(LONG filter, LONG type)
{
  return filter == FAULT_ANY_TYPE || filter == type;
}

Bool ValidPoint(HostFaultPoint point)
{
  return point >= 0 && point < FAULT_POINT_COUNT;
}

std::string Describe(BaseObject* op)
{
  std::ostringstream line;
  line << op->GetType() << " " << op->GetName().GetCString();
  return line.str();
}
}

// ---- failures on demand ---------------------------------------------------

void HostFailAt(HostFaultPoint point, LONG nth, LONG filter, Bool every)
{
  if (!ValidPoint(point) || nth < 1)
    return;
  FaultState& f = Obs().faults[point];
  f.arms.push_back(Arm{nth, filter, every, 0});
  f.occurrences = 0;
}

void HostClearFaults()
{
  for (FaultState& f : Obs().faults)
    f = FaultState();
}

LONG HostFaultOccurrences(HostFaultPoint point)
{
  return ValidPoint(point) ? Obs().faults[point].occurrences : 0;
}

const char* HostFaultName(HostFaultPoint point)
{
  static const char* const names[FAULT_POINT_COUNT] = {
    "FAULT_OBJECT_ALLOC",   "FAULT_LENGTH_ALLOC",    "FAULT_LENGTH_INIT",      "FAULT_SPLINEDATA_ALLOC",
    "FAULT_MAKETAG",        "FAULT_OPERATOR_NEW",    "FAULT_RESIZE",           "FAULT_CONTAINER",
    "FAULT_CLONE",          "FAULT_REALSPLINE_OTHER", "FAULT_REGISTER_PLUGIN", "FAULT_REGISTER_DESCRIPTION",
    "FAULT_BITMAP_ALLOC",   "FAULT_RESOURCE_LOAD"};
  return ValidPoint(point) ? names[point] : "FAULT_UNKNOWN";
}

Bool HostFaultHit(HostFaultPoint point, LONG type)
{
  if (!ValidPoint(point))
    return FALSE;
  FaultState& f = Obs().faults[point];
  if (f.arms.empty())
  {
    f.occurrences++;
    return FALSE;
  }
  Bool hit = FALSE;
  for (Arm& arm : f.arms)
  {
    if (!Matches(arm.filter, type))
      continue;
    arm.seen++;
    if (arm.seen == arm.nth || (arm.every && arm.seen > arm.nth))
      hit = TRUE;
  }
  if (Matches(f.arms.back().filter, type))
    f.occurrences++;
  return hit;
}

// ---- objects --------------------------------------------------------------

void HostObserveObjectAlloc(BaseObject* op)
{
  Observation& o = Obs();
  o.live[op] = ++o.serial;
  o.allocated++;
}

Bool HostObserveObjectFree(BaseObject* op)
{
  Observation& o = Obs();
  auto it = o.live.find(op);
  if (it == o.live.end())
  {
    std::ostringstream line;
    line << "free of an object that is not alive (" << static_cast<const void*>(op) << ")";
    o.bad_frees.push_back(line.str());
    return FALSE;
  }
  o.live.erase(it);
  o.freed++;
  return TRUE;
}

void HostTrackTag(BaseTag* tag)
{
  Obs().live_tags.insert(tag);
}

Bool HostUntrackTag(BaseTag* tag)
{
  Observation& o = Obs();
  if (o.live_tags.erase(tag) == 0)
  {
    std::ostringstream line;
    line << "free of a tag that is not alive (" << static_cast<const void*>(tag) << ")";
    o.bad_frees.push_back(line.str());
    return FALSE;
  }
  return TRUE;
}

LONG HostLiveObjectCount()
{
  return static_cast<LONG>(Obs().live.size());
}

std::vector<BaseObject*> HostLiveObjects()
{
  std::vector<std::pair<unsigned long long, BaseObject*>> by_serial;
  for (const auto& entry : Obs().live)
    by_serial.emplace_back(entry.second, entry.first);
  std::sort(by_serial.begin(), by_serial.end());
  std::vector<BaseObject*> res;
  for (const auto& entry : by_serial)
    res.push_back(entry.second);
  return res;
}

LONG HostAllocatedObjectCount()
{
  return Obs().allocated;
}

LONG HostFreedObjectCount()
{
  return Obs().freed;
}

const std::vector<std::string>& HostBadFrees()
{
  return Obs().bad_frees;
}

std::vector<std::string> HostLeakReport()
{
  std::vector<std::string> lines;
  for (BaseObject* op : HostLiveObjects())
    lines.push_back(Describe(op));
  return lines;
}

void HostResetObservation()
{
  Observation& o = Obs();
  o.allocated = 0;
  o.freed = 0;
  o.bad_frees.clear();
  o.pairing_faults.clear();
}

// ---- the table's allocations ----------------------------------------------

void HostObserveTableAlloc(void* p, LONG line, const CHAR* file)
{
  Observation& o = Obs();
  o.table[p] = TableAlloc{line, file ? file : ""};
  o.last_line = line;
  o.last_file = file ? file : "";
}

void HostObserveTableFree(void* p)
{
  if (p && Obs().table.erase(p) == 0)
    Obs().bad_frees.push_back("release of storage the table did not hand out");
}

LONG HostLiveAllocations()
{
  return static_cast<LONG>(Obs().table.size());
}

LONG HostLastAllocLine()
{
  return Obs().last_line;
}

std::string HostLastAllocFile()
{
  return Obs().last_file;
}

// ---- curves and length data ----------------------------------------------

void HostObserveSplineDataAlive(const void* curve)
{
  Obs().curves.insert(curve);
}

void HostObserveSplineDataGone(const void* curve)
{
  Obs().curves.erase(curve);
}

// A free is let through only for what is alive; any other is reported and refused.
static Bool AllowFreeOf(const std::unordered_set<const void*>& alive, const char* what,
                        const void* p)
{
  if (alive.count(p))
    return TRUE;
  std::ostringstream line;
  line << "free of " << what << " that is not alive (" << p << ")";
  Obs().bad_frees.push_back(line.str());
  return FALSE;
}

Bool HostObserveSplineDataFree(const void* curve)
{
  return AllowFreeOf(Obs().curves, "a curve", curve);
}

void HostObserveLengthDataAlive(const void* data)
{
  Obs().lengths.insert(data);
}

void HostObserveLengthDataGone(const void* data)
{
  Observation& o = Obs();
  o.lengths.erase(data);
  // Only a spline's own data can be prepared, and it goes with the spline.
  if (o.prepared.erase(data))
    o.pairing_faults.push_back("a spline was freed while its segment was prepared (no FreeLength)");
}

Bool HostObserveLengthDataFree(const void* data)
{
  return AllowFreeOf(Obs().lengths, "a length helper", data);
}

void HostObserveInitLength(const void* data, LONG segment, Bool answer)
{
  Observation& o = Obs();
  if (data && o.prepared.count(data))
  {
    std::ostringstream line;
    line << "InitLength of segment " << segment << " while a segment was prepared and not released";
    o.pairing_faults.push_back(line.str());
  }
  if (data && answer)
    o.prepared.insert(data);
  else if (data)
    o.prepared.erase(data);
  std::ostringstream call;
  call << "InitLength segment=" << segment << " answer=" << (answer ? 1 : 0);
  HostObserveCall(call.str());
}

void HostObserveFreeLength(const void* data)
{
  Observation& o = Obs();
  if (!data || o.prepared.erase(data) == 0)
    o.pairing_faults.push_back("FreeLength without a prepared segment");
  HostObserveCall("FreeLength");
}

LONG HostLiveSplineDataCount()
{
  return static_cast<LONG>(Obs().curves.size());
}

LONG HostLiveLengthDataCount()
{
  return static_cast<LONG>(Obs().lengths.size());
}

const std::vector<std::string>& HostLengthPairingFaults()
{
  return Obs().pairing_faults;
}

LONG HostPreparedLengthCount()
{
  return static_cast<LONG>(Obs().prepared.size());
}

// ---- writes and calls -----------------------------------------------------

void HostObserveWrite(const BaseContainer* bc, LONG id, LONG type, const char* how)
{
  Observation& o = Obs();
  if (o.recording)
    o.writes.push_back(HostContainerWrite{bc, id, type, how ? how : ""});
}

void HostObserveCall(const std::string& line)
{
  Observation& o = Obs();
  if (o.recording)
    o.calls.push_back(line);
}

void HostRecordWrites(Bool on)
{
  Obs().recording = on;
}

const std::vector<HostContainerWrite>& HostWrites()
{
  return Obs().writes;
}

void HostClearWrites()
{
  Obs().writes.clear();
  Obs().calls.clear();
}

const std::vector<std::string>& HostCallLog()
{
  return Obs().calls;
}

// ---- reset ----------------------------------------------------------------

void HostResetHooks()
{
  HostClearFaults();
  HostResetObservation();
  Observation& o = Obs();
  o.recording = FALSE;
  o.writes.clear();
  o.calls.clear();
  o.last_line = 0;
  o.last_file.clear();
}
