// The plug-in side of node types: the class chain BaseData -> NodeData ->
// ObjectData, their default answers, and object plug-in registration.
#ifndef C4D_NODEDATA_H__
#define C4D_NODEDATA_H__

#include <new>
#include "c4d_baseobject.h"
#include "c4d_resource.h"

class HyperFile;
class BaseDocument;
class Description;
class BaseDraw;
class BaseDrawHelp;
class PriorityList;
class BaseThread;
class BaseParticle;
struct BranchInfo;
struct Particle;
struct HandleInfo;

typedef LONG COPYFLAGS;
typedef LONG GETBRANCHINFO;
typedef LONG DESCFLAGS_DESC;
typedef LONG QUALIFIER;
typedef LONG EXECUTIONFLAGS;
typedef LONG EXECUTIONRESULT;
typedef LONG DRAWPASS;
typedef LONG DRAWRESULT;

enum { DRAWRESULT_SKIP = 1, EXECUTIONRESULT_OK = 0 };

// The SDK's no-throw allocation: storage from the host, or NULL when memory runs out.
void* operator new(size_t size, const std::nothrow_t&, LONG line, const CHAR* file) noexcept;
void  operator delete(void* p, const std::nothrow_t&, LONG line, const CHAR* file) noexcept;
#define gNew new (std::nothrow, __LINE__, __FILE__)

class BaseData
{
public:
  BaseData();
  virtual ~BaseData();
  // What the host calls to destroy an instance: deletes it; NULL does nothing.
  static void Destructor(BaseData* data);
};

class NodeData : public BaseData
{
public:
  virtual Bool          Init(GeListNode* node);
  virtual void          Free(GeListNode* node);
  virtual Bool          Read(GeListNode* node, HyperFile* hf, LONG level);
  virtual Bool          Write(GeListNode* node, HyperFile* hf);
  virtual Bool          Message(GeListNode* node, LONG type, void* data);
  virtual Bool          CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn);
  virtual void          GetBubbleHelp(GeListNode* node, String& str);
  virtual BaseDocument* GetDocument(GeListNode* node);
#ifdef C4D_R115
  virtual LONG          GetBranchInfoEx(GeListNode* node, BranchInfo* info, LONG max);
#endif
  virtual LONG          GetBranchInfo(GeListNode* node, BranchInfo* info, LONG max, GETBRANCHINFO flags);
  virtual Bool          IsInstanceOf(const GeListNode* node, LONG type) const;
  virtual Bool          GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags);
  virtual Bool          GetDParameter(GeListNode* node, const DescID& id, GeData& t_data, DESCFLAGS_GET& flags);
  virtual Bool          GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                                     const BaseContainer* itemdesc);
  virtual Bool          SetDParameter(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_SET& flags);
  virtual Bool          TranslateDescID(GeListNode* node, const DescID& id, DescID& res_id, C4DAtom*& res_at);
  virtual Bool          IsDocumentRelated(const GeListNode* node, Bool& docrelated) const;
};

class ObjectData : public NodeData
{
public:
  virtual void            GetDimension(BaseObject* op, Vector* mp, Vector* rad);
  virtual DRAWRESULT      Draw(BaseObject* op, DRAWPASS drawpass, BaseDraw* bd, BaseDrawHelp* bh);
  virtual LONG            DetectHandle(BaseObject* op, BaseDraw* bd, LONG x, LONG y, QUALIFIER qualifier);
  virtual Bool            MoveHandle(BaseObject* op, BaseObject* undo, const Vector& mouse_pos, LONG hit_id,
                                     QUALIFIER qualifier, BaseDraw* bd);
  virtual Bool            AddToExecution(BaseObject* op, PriorityList* list);
  virtual EXECUTIONRESULT Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority, EXECUTIONFLAGS flags);
  virtual Bool            GetModelingAxis(BaseObject* op, BaseDocument* doc, Matrix& axis);
  virtual BaseObject*     GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
  virtual Bool            ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& op_mg,
                                       const Matrix& mod_mg, Real lod, LONG flags, BaseThread* thread);
  virtual void            CheckDirty(BaseObject* op, BaseDocument* doc);
  virtual SplineObject*   GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  virtual void            ModifyParticles(BaseObject* op, Particle* pp, BaseParticle* ss, LONG pcnt, Real diff);
  virtual LONG            GetHandleCount(BaseObject* op);
  virtual void            GetHandle(BaseObject* op, LONG i, HandleInfo& info);
  virtual void            SetHandle(BaseObject* op, LONG i, Vector p, const HandleInfo& info);
};

typedef NodeData* (*DataAllocator)();

class LocalResource;

// Registers description name under id: parses res/description/<name>.res with its
// .h symbols and the labels of res/strings_us/description/<name>.str.
Bool RegisterDescription(LONG id, const String& name, LocalResource* res = NULL);

// Both forms register the description first (when the name is not empty).
#ifdef C4D_R12
Bool RegisterObjectPlugin(LONG id, const String& str, LONG info, DataAllocator g, const String& description,
                          BaseBitmap* icon, LONG disklevel);
#else
// The icon is a file name in the plug-in's res folder; one that can't be loaded fails.
Bool RegisterObjectPlugin(LONG id, const String& str, LONG info, DataAllocator g, const String& description,
                          String icon, LONG disklevel);
#endif

#endif
