// The VintorX object type: a generator that turns its child spline into a rope
// of twisted strands.

#include "c4d.h"
#include "Ovintor.h"

enum { ID_VINTORX = 1021523 };

class VintorX : public ObjectData
{
public:
  virtual Bool        Init(GeListNode* node);
#ifdef C4D_R12
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                                   const BaseContainer* itemdesc);
#else
  virtual Bool        GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, LONG flags,
                                   const BaseContainer* itemdesc);
#endif
  virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);

  static NodeData* Alloc();
};

// ---- parameters and defaults ---------------------------------------------

// ---- generator -----------------------------------------------------------

// ---- enabling rules ------------------------------------------------------

// ---- registration --------------------------------------------------------
