// Atoms, list nodes and their hierarchy, named nodes with containers, and tags.

#include <cstring>
#include <new>
#include <sstream>
#include <unordered_set>
#include "host_objects.h"

namespace
{
// Makes the short text for the call log. A vector is noted by kind alone, without its components.
std::string DataText(const GeData& d)
{
  std::ostringstream out;
  switch (d.GetType())
  {
    case DA_LONG: out << "long " << d.GetLong(); break;
    case DA_BOOL: out << "bool " << d.GetLong(); break;
    case DA_REAL: out << "real " << d.GetReal(); break;
    case DA_VECTOR: out << "vector"; break;
    case DA_STRING: out << "string " << d.GetString().GetCString(); break;
    case DA_CUSTOMDATATYPE: out << "custom " << d.GetCustomTypeId(); break;
    default: out << "nil"; break;
  }
  return out.str();
}

BaseList2D* AsNamedNode(C4DAtom* atom)
{
  return dynamic_cast<BaseList2D*>(atom);
}

// Zero marks a type without an element array. NewTag and NewVariableTag use that answer to decide
// which class a tag gets.
LONG ElementSize(LONG tag_type)
{
  switch (tag_type)
  {
    case Tpoint: return static_cast<LONG>(sizeof(Vector));
    case Tsegment: return static_cast<LONG>(sizeof(Segment));
    default: return 0;
  }
}

// More elements than any scene here needs; a larger request is refused, not attempted.
const LONG kMaxTagElements = 1 << 25;

// Climbs from node to the top, and node itself counts as inside. The insert methods use it to
// refuse a move below the node's own descendant, which would close a loop.
Bool IsInside(const GeListNode* node, const GeListNode* root)
{
  for (const GeListNode* n = node; n; n = n->GetUp())
    if (n == root)
      return TRUE;
  return FALSE;
}

// Hierarchy operations move objects among objects only; tags hang in their owner's list.
Bool CanLink(GeListNode* node, GeListNode* other)
{
  return node && other && node != other && dynamic_cast<BaseObject*>(node) && dynamic_cast<BaseObject*>(other);
}
}

// ---- parameters -----------------------------------------------------------

Bool C4DAtom::SetParameter(const DescID& id, const GeData& t_data, DESCFLAGS_SET flags)
{
  std::ostringstream line;
  line << "SetParameter node=" << type_ << " id=" << id[0].id << " data=" << DataText(t_data)
       << " flags=" << static_cast<LONG>(flags);
  // Noted before the checks below, so a refused call shows in the log too.
  HostObserveCall(line.str());
  BaseList2D* node = AsNamedNode(this);
  if (!node || id.GetDepth() < 1)
    return FALSE;
  HostWriteLabel label("SetParameter");
  // Only the first level of the id is used as the key; deeper levels have no effect.
  HostNodeAccess::Container(node).SetData(id[0].id, t_data);
  HostNodeAccess::Changed(node);
  return TRUE;
}

Bool C4DAtom::GetParameter(const DescID& id, GeData& t_data, DESCFLAGS_GET)
{
  BaseList2D* node = AsNamedNode(this);
  const GeData* v = node && id.GetDepth() >= 1 ? HostNodeAccess::Container(node).GetDataPointer(id[0].id) : nullptr;
  if (!v)
  {
    // Emptied on failure, so that a value left from an earlier call cannot pass for the answer.
    t_data.Free();
    return FALSE;
  }
  t_data = *v;
  return TRUE;
}

// ---- hierarchy ------------------------------------------------------------

GeListNode* GeListNode::GetDownLast() const
{
  return last_;
}

void GeListNode::Changed()
{
}

void GeListNode::Remove()
{
  // Tags hang in their owner's list and not under a parent, so DetachTag does the unlinking and
  // bumps the tag version.
  if (BaseTag* tag = dynamic_cast<BaseTag*>(this))
  {
    HostNodeAccess::DetachTag(tag);
    return;
  }
  // Both ends of the parent's list are mended before the neighbours. For an only child next_ and
  // pred_ are null, so down_ and last_ both become null.
  if (up_ && up_->down_ == this)
    up_->down_ = next_;
  if (up_ && up_->last_ == this)
    up_->last_ = pred_;
  if (pred_)
    pred_->next_ = next_;
  if (next_)
    next_->pred_ = pred_;
  // A node that was not linked anywhere gets no new dirty stamp from being removed.
  if (up_ || pred_ || next_)
    Changed();
  up_ = pred_ = next_ = nullptr;
}

void GeListNode::InsertUnder(GeListNode* parent)
{
  // A refused insertion returns silently and leaves the node where it was.
  if (!CanLink(this, parent) || IsInside(parent, this))
    return;
  // Has to come before parent->down_ is read: if this node is already the first child, it would
  // otherwise become its own successor.
  Remove();
  up_ = parent;
  next_ = parent->down_;
  if (next_)
    next_->pred_ = this;
  else
    parent->last_ = this;
  parent->down_ = this;
  Changed();
}

void GeListNode::InsertUnderLast(GeListNode* parent)
{
  if (!CanLink(this, parent) || IsInside(parent, this))
    return;
  Remove();
  // Read after Remove for the same reason: this node may have been the last child until now.
  GeListNode* last = parent->last_;
  up_ = parent;
  if (last)
  {
    last->next_ = this;
    pred_ = last;
  }
  else
  {
    parent->down_ = this;
  }
  parent->last_ = this;
  Changed();
}

void GeListNode::InsertBefore(GeListNode* other)
{
  if (!CanLink(this, other) || IsInside(other, this))
    return;
  // Unlinking first refreshes other's neighbours. Were this node still other's predecessor, pred_
  // below would point back at the node itself.
  Remove();
  up_ = other->up_;
  pred_ = other->pred_;
  next_ = other;
  // Without a predecessor other was the first child, so the parent's down_ must move to this node.
  // At the top level there is no parent to mend.
  if (pred_)
    pred_->next_ = this;
  else if (up_)
    up_->down_ = this;
  other->pred_ = this;
  Changed();
}

void GeListNode::InsertAfter(GeListNode* other)
{
  if (!CanLink(this, other) || IsInside(other, this))
    return;
  Remove();
  up_ = other->up_;
  pred_ = other;
  next_ = other->next_;
  if (next_)
    next_->pred_ = this;
  else if (up_)
    up_->last_ = this;
  other->next_ = this;
  Changed();
}

LONG GeListNode::GetInfo() const
{
  switch (type_)
  {
    case Ospline:
    case Osplinenside:
    case Osplinecircle: return OBJECT_ISSPLINE;
    case Osweep: return OBJECT_GENERATOR | OBJECT_INPUT;
    case Onull: return 0;
    default: break;
  }
  // Plug-in records are consulted for objects alone; a tag or other node with an unlisted type
  // answers 0.
  if (!dynamic_cast<const BaseObject*>(this))
    return 0;
  const HostPluginRecord* rec = HostFindPlugin(type_);
  return rec ? rec->info : 0;
}

// ---- named nodes ----------------------------------------------------------

void BaseList2D::SetName(const String& name)
{
  name_ = name;
  Changed();
}

BaseContainer* BaseList2D::GetDataInstance()
{
  if (HostFaultHit(FAULT_CONTAINER, type_))
    return nullptr;
  // Points at the node's own container. Unlike SetData, a write through it does not call Changed.
  return &bc_;
}

BaseContainer BaseList2D::GetData()
{
  return bc_;
}

void BaseList2D::SetData(const BaseContainer& bc)
{
  bc_ = bc;
  Changed();
}

// ---- tags -----------------------------------------------------------------

BaseTag* BaseTag::Alloc(LONG type)
{
  return HostNodeAccess::NewTag(type);
}

void BaseTag::Free(BaseTag*& tag)
{
  BaseTag* t = tag;
  tag = nullptr;
  if (t)
    HostNodeAccess::DeleteTag(t);
}

VariableTag* VariableTag::Alloc(LONG type, LONG count)
{
  return HostNodeAccess::NewVariableTag(type, count);
}

void* VariableTag::GetLowlevelDataAddressW()
{
  // Once the pointer is out, its holder can write at any time without the host noticing, so the
  // tag is recorded before the address is given.
  HostNodeAccess::ExposeData(this);
  return data_ptr_;
}

VariableTag::~VariableTag()
{
  // The set is keyed by address. Left in place, the entry would make a later tag at the same
  // address look exposed.
  HostNodeAccess::ForgetExposed(this);
  ::operator delete(data_ptr_);
}

BaseTag* HostNodeAccess::NewTag(LONG type)
{
  // Point and segment types must come out as VariableTag even when asked for as plain tags,
  // because FirstVariableTag casts by type alone.
  if (ElementSize(type) > 0)
    return NewVariableTag(type, 0);
  BaseTag* tag = new (std::nothrow) BaseTag(type);
  if (tag)
    HostTrackTag(tag);
  return tag;
}

VariableTag* HostNodeAccess::NewVariableTag(LONG type, LONG count)
{
  if (ElementSize(type) == 0 || count < 0)
    return nullptr;
  VariableTag* tag = new (std::nothrow) VariableTag(type);
  if (!tag)
    return nullptr;
  // The tag is tracked only once its array exists, so a failure here can delete it directly.
  if (!ResizeTag(tag, count))
  {
    delete tag;
    return nullptr;
  }
  HostTrackTag(tag);
  return tag;
}

void HostNodeAccess::DeleteTag(BaseTag* tag)
{
  // Comes before anything reads the tag: when the tracker answers no, the pointer is left alone.
  if (!HostUntrackTag(tag))
    return;
  DetachTag(tag);
  delete tag;
}

// Makes room without changing count_. The capacity becomes exactly count and is never reduced
// here. When the array grows it moves, and pointers taken from it earlier are dead.
Bool HostNodeAccess::ReserveTag(VariableTag* tag, LONG count)
{
  LONG size = ElementSize(tag->type_);
  if (count < 0 || count > kMaxTagElements || size == 0)
    return FALSE;
  if (count <= tag->capacity_)
    return TRUE;
  void* data = ::operator new(static_cast<size_t>(count) * static_cast<size_t>(size), std::nothrow);
  if (!data)
    return FALSE;
  // Only elements in use are carried over. The test also keeps memcpy away from the null array of
  // a new tag.
  if (tag->count_ > 0)
    std::memcpy(data, tag->data_ptr_, static_cast<size_t>(tag->count_) * static_cast<size_t>(size));
  ::operator delete(tag->data_ptr_);
  tag->data_ptr_ = data;
  tag->capacity_ = count;
  return TRUE;
}

// Elements that come into use are zeroed, also those in room left from before. From 5 elements
// down to 2 the array stays; back up to 4, elements 2 and 3 are cleared, so old values do not
// return.
Bool HostNodeAccess::ResizeTag(VariableTag* tag, LONG count)
{
  if (!ReserveTag(tag, count))
    return FALSE;
  size_t size = static_cast<size_t>(ElementSize(tag->type_));
  if (count > tag->count_)
    std::memset(static_cast<char*>(tag->data_ptr_) + static_cast<size_t>(tag->count_) * size, 0,
                static_cast<size_t>(count - tag->count_) * size);
  tag->count_ = count;
  return TRUE;
}

// Finds the first tag of the type or hangs a new, empty one at the front of the list. NULL means
// the allocation failed.
VariableTag* HostNodeAccess::EnsureVariableTag(BaseObject* op, LONG type)
{
  VariableTag* tag = FirstVariableTag(op, type);
  if (tag)
    return tag;
  tag = NewVariableTag(type, 0);
  if (tag)
    AttachTag(op, tag, nullptr);
  return tag;
}

namespace
{
// Bumped by every attach and detach, so a tag found earlier is known to still be there.
unsigned long long g_tags_version = 1;

// Never destroyed: tags are still freed while static objects go at exit.
std::unordered_set<const VariableTag*>& Exposed()
{
  static std::unordered_set<const VariableTag*>* tags = new std::unordered_set<const VariableTag*>;
  return *tags;
}
}

// Only segment arrays have anything derived from them kept (where each segment begins).
void HostNodeAccess::ExposeData(const BaseTag* tag)
{
  if (tag && tag->GetType() == Tsegment)
    Exposed().insert(static_cast<const VariableTag*>(tag));
}

bool HostNodeAccess::DataExposed(const VariableTag* tag)
{
  return Exposed().count(tag) != 0;
}

void HostNodeAccess::ForgetExposed(const VariableTag* tag)
{
  Exposed().erase(tag);
}

unsigned long long HostNodeAccess::TagsVersion()
{
  // A caller that keeps a tag pointer can store this number with it and search again once the two
  // differ.
  return g_tags_version;
}

VariableTag* HostNodeAccess::FirstVariableTag(const BaseObject* op, LONG type)
{
  for (BaseTag* t = op->tags_; t; t = t->GetNext())
    if (t->type_ == type)
      return static_cast<VariableTag*>(t);
  return nullptr;
}

void HostNodeAccess::AttachTag(BaseObject* op, BaseTag* tag, BaseTag* pred)
{
  // A tag hangs on one object at a time, so it leaves its former owner first; this also clears its
  // links.
  DetachTag(tag);
  g_tags_version++;
  tag->owner_ = op;
  // pred counts only if it hangs on this same object; otherwise the tag goes to the front. The
  // test against tag itself is needed because owner_ was set just above. With tags A, B and pred
  // A, a new C gives A, C, B.
  if (pred && pred->owner_ == op && pred != tag)
  {
    tag->pred_ = pred;
    tag->next_ = pred->next_;
    if (tag->next_)
      tag->next_->pred_ = tag;
    pred->next_ = tag;
  }
  else
  {
    tag->next_ = op->tags_;
    if (op->tags_)
      op->tags_->pred_ = tag;
    op->tags_ = tag;
  }
}

void HostNodeAccess::DetachTag(BaseTag* tag)
{
  BaseObject* op = tag->owner_;
  if (!op)
    return;
  // Bumped only for a tag that really hung somewhere, so detaching a free tag does not void what
  // others have remembered.
  g_tags_version++;
  if (op->tags_ == tag)
    op->tags_ = static_cast<BaseTag*>(tag->next_);
  if (tag->pred_)
    tag->pred_->next_ = tag->next_;
  if (tag->next_)
    tag->next_->pred_ = tag->pred_;
  tag->pred_ = tag->next_ = nullptr;
  tag->owner_ = nullptr;
}
