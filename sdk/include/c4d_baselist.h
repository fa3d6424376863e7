// Nodes of the host's lists: atoms, list nodes with a hierarchy, named nodes
// with a parameter container, and tags.
#ifndef C4D_BASELIST_H__
#define C4D_BASELIST_H__

#include "c4d_basecontainer.h"

class NodeData;
class BaseObject;
class AliasTrans;

// Host object types the plug-in uses.
enum
{
  Ospline       = 5101,
  Osweep        = 5118,
  Onull         = 5140,
  Osplinenside  = 5179,
  Osplinecircle = 5181
};

// Tag types.
enum
{
  Tpoint   = 5600,
  Tphong   = 5612,
  Tsegment = 5672
};

// Info flags of an object type.
enum
{
  OBJECT_MODIFIER  = 1,
  OBJECT_GENERATOR = 4,
  OBJECT_INPUT     = 8,
  OBJECT_ISSPLINE  = 128
};

class C4DAtom
{
public:
  LONG GetType() const { return type_; }
  // Writes the value into the node's parameter container under the first level's id.
  Bool SetParameter(const DescID& id, const GeData& t_data, DESCFLAGS_SET flags);
  Bool GetParameter(const DescID& id, GeData& t_data, DESCFLAGS_GET flags);

protected:
  explicit C4DAtom(LONG type) : type_(type) {}
  virtual ~C4DAtom() {}
  C4DAtom(const C4DAtom&) = delete;
  C4DAtom& operator=(const C4DAtom&) = delete;

  LONG type_;
};

class GeListNode : public C4DAtom
{
public:
  GeListNode* GetNext() const { return next_; }
  GeListNode* GetPred() const { return pred_; }
  GeListNode* GetUp() const { return up_; }
  GeListNode* GetDown() const { return down_; }
  GeListNode* GetDownLast() const;

  // Insertions first take the node out of wherever it hangs.
  void InsertUnder(GeListNode* parent);      // as first child
  void InsertUnderLast(GeListNode* parent);  // as last child
  void InsertBefore(GeListNode* other);
  void InsertAfter(GeListNode* other);
  void Remove();

  // Info flags of the node's type (OBJECT_...).
  LONG GetInfo() const;
  // The plug-in instance behind a plug-in node, else NULL.
  NodeData* GetNodeData() const { return data_; }

protected:
  explicit GeListNode(LONG type) : C4DAtom(type) {}
  virtual void Changed();  // a change the host's dirty check must see

  GeListNode* next_ = nullptr;
  GeListNode* pred_ = nullptr;
  GeListNode* up_   = nullptr;
  GeListNode* down_ = nullptr;
  GeListNode* last_ = nullptr;  // last child, so appending does not walk the children
  NodeData*   data_ = nullptr;
  friend struct HostNodeAccess;
};

class BaseList2D : public GeListNode
{
public:
  String GetName() const { return name_; }
  void   SetName(const String& name);
  // The node's parameter container; the host may answer NULL.
  BaseContainer* GetDataInstance();
  BaseContainer  GetData();
  void           SetData(const BaseContainer& bc);

protected:
  explicit BaseList2D(LONG type) : GeListNode(type) {}

  String        name_;
  BaseContainer bc_;
  friend struct HostNodeAccess;
};

class BaseTag : public BaseList2D
{
public:
  static BaseTag* Alloc(LONG type);
  static void     Free(BaseTag*& tag);

  BaseObject* GetObject() const { return owner_; }
  BaseTag*    GetNext() const { return static_cast<BaseTag*>(next_); }

protected:
  explicit BaseTag(LONG type) : BaseList2D(type) {}
  BaseObject* owner_ = nullptr;
  friend struct HostNodeAccess;
};

struct Segment
{
  LONG cnt;
  Bool closed;
};

// A tag that holds an array: points (Tpoint, Vector) or segments (Tsegment, Segment).
class VariableTag : public BaseTag
{
public:
  static VariableTag* Alloc(LONG type, LONG count);

  LONG  GetDataCount() const { return count_; }
  // The array for writing: from then on the host keeps nothing it derives from it.
  void* GetLowlevelDataAddressW();
  const void* GetLowlevelDataAddressR() const { return data_ptr_; }

protected:
  VariableTag(LONG type) : BaseTag(type) {}
  ~VariableTag() override;

  LONG  count_    = 0;
  LONG  capacity_ = 0;
  void* data_ptr_ = nullptr;
  friend struct HostNodeAccess;
};

#endif
