// The base-class chain of node types and the answers a plug-in inherits for
// every operation it does not override.

#include "c4d.h"

// Supplies neutral answers that a node type inherits, so a type such as VintorX overrides just the
// operations it needs. The defaults keep no state: they return a fixed value and at most fill an
// output argument. Lifecycle calls such as Init and Read answer TRUE so that an inherited step
// doesn't count as a failure, while FALSE, NULL or 0 elsewhere means there is nothing to
// contribute.
BaseData::BaseData() {}
BaseData::~BaseData() {}

// Registration passes this function to the host beside the type's allocator, so an instance is
// deleted by the module that created it and its storage goes back through the module's own
// operator delete. Deleting a derived type through this pointer relies on a virtual destructor;
// NULL is harmless.
void BaseData::Destructor(BaseData* data)
{
  delete data;
}

// ---- NodeData ---------------------------------------------------------------

Bool NodeData::Init(GeListNode*) { return TRUE; }
void NodeData::Free(GeListNode*) {}
Bool NodeData::Read(GeListNode*, HyperFile*, LONG) { return TRUE; }
Bool NodeData::Write(GeListNode*, HyperFile*) { return TRUE; }
Bool NodeData::Message(GeListNode*, LONG, void*) { return TRUE; }
Bool NodeData::CopyTo(NodeData*, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) { return TRUE; }
void NodeData::GetBubbleHelp(GeListNode*, String&) {}
BaseDocument* NodeData::GetDocument(GeListNode*) { return NULL; }
#ifdef C4D_R115
LONG NodeData::GetBranchInfoEx(GeListNode*, BranchInfo*, LONG) { return 0; }
#endif
LONG NodeData::GetBranchInfo(GeListNode*, BranchInfo*, LONG, GETBRANCHINFO) { return 0; }
Bool NodeData::IsInstanceOf(const GeListNode*, LONG) const { return FALSE; }
// The host shows the registered description unchanged.
Bool NodeData::GetDDescription(GeListNode*, Description*, DESCFLAGS_DESC&) { return TRUE; }
// FALSE: the host reads and writes the parameter in the container itself.
Bool NodeData::GetDParameter(GeListNode*, const DescID&, GeData&, DESCFLAGS_GET&) { return FALSE; }
Bool NodeData::GetDEnabling(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE, const BaseContainer*)
{
  return TRUE;
}
Bool NodeData::SetDParameter(GeListNode*, const DescID&, const GeData&, DESCFLAGS_SET&) { return FALSE; }
Bool NodeData::TranslateDescID(GeListNode*, const DescID&, DescID&, C4DAtom*&) { return FALSE; }
Bool NodeData::IsDocumentRelated(const GeListNode*, Bool& docrelated) const
{
  // The output is written even though the answer is FALSE, so the caller's variable never stays
  // uninitialised.
  docrelated = FALSE;
  return FALSE;
}

// ---- ObjectData -------------------------------------------------------------

void ObjectData::GetDimension(BaseObject*, Vector* mp, Vector* rad)
{
  // Either pointer may be NULL when the caller wants just one of the two values.
  if (mp)
    *mp = Vector();
  if (rad)
    *rad = Vector();
}

DRAWRESULT ObjectData::Draw(BaseObject*, DRAWPASS, BaseDraw*, BaseDrawHelp*) { return DRAWRESULT_SKIP; }
// -1: no handle under the cursor.
LONG ObjectData::DetectHandle(BaseObject*, BaseDraw*, LONG, LONG, QUALIFIER) { return -1; }
Bool ObjectData::MoveHandle(BaseObject*, BaseObject*, const Vector&, LONG, QUALIFIER, BaseDraw*) { return TRUE; }
Bool ObjectData::AddToExecution(BaseObject*, PriorityList*) { return FALSE; }
EXECUTIONRESULT ObjectData::Execute(BaseObject*, BaseDocument*, BaseThread*, LONG, EXECUTIONFLAGS)
{
  return EXECUTIONRESULT_OK;
}
Bool ObjectData::GetModelingAxis(BaseObject* op, BaseDocument*, Matrix& axis)
{
  // Without an object the caller's axis stays as it was, yet the answer is still TRUE.
  if (op)
    axis = op->GetMg();
  return TRUE;
}
BaseObject* ObjectData::GetVirtualObjects(BaseObject*, HierarchyHelp*) { return NULL; }
Bool ObjectData::ModifyObject(BaseObject*, BaseDocument*, BaseObject*, const Matrix&, const Matrix&, Real, LONG,
                              BaseThread*)
{
  return TRUE;
}
void ObjectData::CheckDirty(BaseObject*, BaseDocument*) {}
SplineObject* ObjectData::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return NULL; }
void ObjectData::ModifyParticles(BaseObject*, Particle*, BaseParticle*, LONG, Real) {}
LONG ObjectData::GetHandleCount(BaseObject*) { return 0; }
// Leaves the info untouched, which fits the handle count of 0 above; a type that reports handles
// must override this too.
void ObjectData::GetHandle(BaseObject*, LONG, HandleInfo&) {}
void ObjectData::SetHandle(BaseObject*, LONG, Vector, const HandleInfo&) {}
