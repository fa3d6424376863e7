// Test hooks of the stand-in host: failures on demand and observation. Kept
// apart from the services, which only call HostFaultHit where a failure may be
// injected and HostObserve... where something is recorded.
#ifndef C4D_HOST_TESTING_H__
#define C4D_HOST_TESTING_H__

#include <string>
#include <vector>
#include "c4d.h"

// ---- failures on demand ---------------------------------------------------

enum HostFaultPoint
{
  FAULT_OBJECT_ALLOC,         // BaseObject::Alloc (filter: object type)
  FAULT_LENGTH_ALLOC,         // SplineLengthData::Alloc
  FAULT_LENGTH_INIT,          // SplineLengthData::Init and SplineObject::InitLength (filter: spline type)
  FAULT_SPLINEDATA_ALLOC,     // SplineData::Alloc
  FAULT_MAKETAG,              // BaseObject::MakeTag / MakeVariableTag (filter: tag type)
  FAULT_OPERATOR_NEW,         // the SDK's no-throw operator new (the table's Alloc)
  FAULT_RESIZE,               // PointObject::ResizeObject (filter: object type)
  FAULT_CONTAINER,            // BaseList2D::GetDataInstance answers NULL (filter: node type)
  FAULT_CLONE,                // GetAndCheckHierarchyClone answers NULL (filter: input type)
  FAULT_REALSPLINE_OTHER,     // GetRealSpline answers another (host-owned) spline (filter: object type)
  FAULT_REGISTER_PLUGIN,      // the host refuses the type
  FAULT_REGISTER_DESCRIPTION, // RegisterDescription fails
  FAULT_BITMAP_ALLOC,         // BaseBitmap::Alloc
  FAULT_RESOURCE_LOAD,        // GeResource::Init can't load
  FAULT_POINT_COUNT           // number of points above
};

const LONG FAULT_ANY_TYPE = -1;

// Makes the nth occurrence (1-based) of the point fail, counting only occurrences
// whose type matches filter (FAULT_ANY_TYPE: all). every: every occurrence from the
// nth on fails.
void HostFailAt(HostFaultPoint point, LONG nth, LONG filter = FAULT_ANY_TYPE, Bool every = FALSE);
// Clears every armed failure and zeroes the occurrence counters.
void HostClearFaults();
// How many times the point was reached (matching its filter) since the last clear.
// Several failures may be armed on one point; the count follows the filter of the
// one armed last (all occurrences when none is armed) and restarts when one is armed.
LONG HostFaultOccurrences(HostFaultPoint point);
const char* HostFaultName(HostFaultPoint point);

// Called by the services: TRUE when this occurrence must fail.
Bool HostFaultHit(HostFaultPoint point, LONG type = 0);

// ---- observation ----------------------------------------------------------

// Objects (BaseObject, tags excluded) alive now, allocated and freed since the last reset.
LONG HostLiveObjectCount();
std::vector<BaseObject*> HostLiveObjects();
LONG HostAllocatedObjectCount();
LONG HostFreedObjectCount();
// Frees that were not of a live object (double or invalid frees), as text lines.
const std::vector<std::string>& HostBadFrees();
// Live objects as text lines ("type name"), empty when none.
std::vector<std::string> HostLeakReport();
// Zeroes the counters and forgets bad frees (live objects stay tracked).
void HostResetObservation();

// Storage from the table's Alloc that is not yet released, and the line/file of
// the last such allocation.
LONG        HostLiveAllocations();
LONG        HostLastAllocLine();
std::string HostLastAllocFile();

// Bitmaps allocated and not yet freed.
LONG HostLiveBitmapCount();

// Curves (SplineData, the copies that containers hold included) and length helpers
// (SplineLengthData, the arc-length data a spline keeps of its own included) alive
// now. A copy dies with its container: one alive after everything that held it is
// freed is a missing free. A free of one that is not alive is reported among the
// bad frees and not done.
LONG HostLiveSplineDataCount();
LONG HostLiveLengthDataCount();

// R11.5: what went against the pairing of SplineObject::InitLength with FreeLength
// since the last reset, one text line each: a preparation of a spline whose segment
// is prepared and not released, a release without a prepared segment, a spline freed
// while its segment is still prepared. Failed preparations prepare nothing.
const std::vector<std::string>& HostLengthPairingFaults();
// Splines whose segment is prepared now and not yet released.
LONG HostPreparedLengthCount();

// Container writes: when recording is on, every write is logged in order.
struct HostContainerWrite
{
  const BaseContainer* container;
  LONG                 id;
  LONG                 type;  // DA_LONG, DA_BOOL, DA_REAL, DA_CUSTOMDATATYPE, ...
  std::string          how;   // "SetLong", "SetReal", "SetBool", "SetData", "SetParameter"...
};
void HostRecordWrites(Bool on);
const std::vector<HostContainerWrite>& HostWrites();
void HostClearWrites();

// Calls of SetParameter, the clone call and (R11.5) a spline's own length calls, as
// text, when recording is on (HostClearWrites clears them too). One line per call:
//   SetParameter node=<type> id=<first level id> data=<long|bool|real|string|custom|nil> <value> flags=<n>
//   GetAndCheckHierarchyClone gen=<type> hh=<set|NULL> op=<type|0> flags=<n> dirty=<set|NULL> trans=<set|NULL> allchildren=<n>
//   InitLength segment=<n> answer=<0|1>
//   FreeLength
const std::vector<std::string>& HostCallLog();

// What FAULT_REALSPLINE_OTHER answers: a host-owned copy of the object's spline form
// (an empty spline for an object without one) with every point moved by this offset.
Vector HostSpareShift();

// ---- called by the services ----------------------------------------------

// Called by the curve and length services: a curve or length helper came to life or
// is gone (destructors); a free is asked for (FALSE: not alive, reported, not done);
// a spline's own length data (R11.5) was prepared or is released.
void HostObserveSplineDataAlive(const void* curve);
void HostObserveSplineDataGone(const void* curve);
Bool HostObserveSplineDataFree(const void* curve);
void HostObserveLengthDataAlive(const void* data);
void HostObserveLengthDataGone(const void* data);
Bool HostObserveLengthDataFree(const void* data);
void HostObserveInitLength(const void* data, LONG segment, Bool answer);
void HostObserveFreeLength(const void* data);

#endif
