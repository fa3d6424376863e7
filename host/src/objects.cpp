// Scene objects: allocation and freeing, placement, tags, clones and point objects.

#include <cmath>
#include <cstring>
#include <new>
#include "host_objects.h"

namespace
{
// Shared by all objects, so a later change anywhere gets a higher dirty stamp than earlier ones,
// until the counter wraps.
ULONG g_stamp_clock = 0;

Real FiniteOrZero(Real v)
{
  return std::isfinite(v) ? v : Real(0);
}

const unsigned long long kHashPrime = 1099511628211ULL;

unsigned long long MixWord(unsigned long long h, const unsigned char* p)
{
  unsigned long long word;
  // The bytes need not be aligned for a word, so they are copied rather than read through a cast
  // pointer.
  std::memcpy(&word, p, sizeof(word));
  h = (h ^ word) * kHashPrime;
  // A multiplication carries differences upward only; the shift brings the high bits back down to
  // the low ones.
  return h ^ (h >> 31);
}

// FNV-style mixing, a machine word at a time. Long runs go through four lanes of
// interleaved words, so that one word's multiplication need not wait for the last.
unsigned long long HashBytes(unsigned long long h, const void* data, size_t size)
{
  const unsigned char* p = static_cast<const unsigned char*>(data);
  const size_t word = sizeof(unsigned long long);
  if (size >= 4 * word)
  {
    // Different seeds keep the lanes apart, so equal words in two lanes do not lead to equal lane
    // values.
    unsigned long long lane[4] = {h, h + 1, h + 2, h + 3};
    // With 8-byte words a run of 100 bytes takes three rounds of 32, and the last 4 bytes go
    // through the byte loop below.
    for (; size >= 4 * word; p += 4 * word, size -= 4 * word)
      for (int k = 0; k < 4; k++)
        lane[k] = MixWord(lane[k], p + k * word);
    for (int k = 0; k < 4; k++)
      h = (h ^ lane[k]) * kHashPrime;
  }
  for (; size >= word; p += word, size -= word)
    h = MixWord(h, p);
  for (; size > 0; p++, size--)
    h = (h ^ *p) * kHashPrime;
  return h;
}

unsigned long long HashTag(unsigned long long h, const VariableTag* tag, size_t element)
{
  // A missing tag counts as -1, so it hashes differently from a tag with 0 elements. The count
  // goes in ahead of the data and thus marks where one array ends and the next begins.
  LONG count = tag ? tag->GetDataCount() : -1;
  h = HashBytes(h, &count, sizeof(count));
  if (count > 0)
    h = HashBytes(h, tag->GetLowlevelDataAddressR(), static_cast<size_t>(count) * element);
  return h;
}

// Builds a plug-in object: its instance from the registered allocator, then Init.
BaseObject* AllocPluginObject(LONG type)
{
  const HostPluginRecord* rec = HostFindPlugin(type);
  if (!rec || !rec->alloc)
    return nullptr;
  NodeData* data = rec->alloc();
  if (!data)
    return nullptr;
  BaseObject* op = HostNodeAccess::NewObject(type);
  if (!op)
  {
    // The instance has no object to own it yet, so it goes back to the plug-in's destructor here.
    if (rec->destructor)
      rec->destructor(data);
    return nullptr;
  }
  // Must precede Init: from here on DeleteOwned releases object and instance together if Init
  // refuses.
  HostNodeAccess::AttachData(op, data, rec->destructor);
  if (!data->Init(op))
  {
    HostNodeAccess::DeleteOwned(op);
    return nullptr;
  }
  return op;
}

Bool IsBuiltInType(LONG type)
{
  return type == Ospline || type == Osweep || type == Onull || type == Osplinenside || type == Osplinecircle;
}
}

ULONG HostNextStamp()
{
  // Counts before answering, so the first stamp is 1.
  return ++g_stamp_clock;
}

// ---- allocation -----------------------------------------------------------

BaseObject::BaseObject(LONG type) : BaseList2D(type), pos_(), rot_(), scale_(1, 1, 1), ml_()
{
  dirty_ = HostNextStamp();
}

BaseObject::~BaseObject()
{
  // Deleting a tag detaches it first, which moves tags_ on to the next one; the loop depends on
  // that.
  while (tags_)
    HostNodeAccess::DeleteTag(tags_);
  if (real_spline_)
    HostNodeAccess::DeleteOwned(real_spline_);
  real_spline_ = nullptr;
  // The cache goes the full way through Free, with its children and the observer, while the spline
  // above is deleted directly.
  BaseObject::Free(cache_);
}

void BaseObject::Changed()
{
  dirty_ = HostNextStamp();
}

BaseObject* BaseObject::Alloc(LONG type)
{
  if (HostFaultHit(FAULT_OBJECT_ALLOC, type))
    return nullptr;
  // Built-in types need no registration. Other types need a plug-in record with an allocator, or
  // the result is NULL.
  BaseObject* op = IsBuiltInType(type) ? HostNodeAccess::NewObject(type) : AllocPluginObject(type);
  if (op)
    HostObserveObjectAlloc(op);
  return op;
}

void BaseObject::Free(BaseObject*& op)
{
  BaseObject* target = op;
  op = nullptr;
  // The caller's pointer is already cleared. If the observer says no, the target is not read or
  // deleted.
  if (!target || !HostObserveObjectFree(target))
    return;
  target->Remove();
  while (BaseObject* child = target->GetDown())
  {
    // Taken out before it is freed, because Free may return early. A child still linked would then
    // be found again and the loop would not end.
    child->Remove();
    BaseObject::Free(child);
  }
  // The plug-in's Free runs while the object and its tags still exist, but after the children have
  // gone. The instance itself is destroyed in DeleteOwned.
  if (target->data_)
    target->data_->Free(target);
  HostNodeAccess::DeleteOwned(target);
}

BaseObject* HostNodeAccess::NewObject(LONG type)
{
  // Ospline is the one type built as a SplineObject; the cast in NewSpline relies on it.
  if (type == Ospline)
    return new (std::nothrow) SplineObject(type);
  return new (std::nothrow) BaseObject(type);
}

SplineObject* HostNodeAccess::NewSpline()
{
  return static_cast<SplineObject*>(NewObject(Ospline));
}

void HostNodeAccess::AttachData(BaseObject* op, NodeData* data, void (*destructor)(BaseData*))
{
  // The object takes over the instance, and DeleteOwned later hands it to this destructor.
  op->data_ = data;
  op->data_destructor_ = destructor;
}

void HostNodeAccess::DeleteOwned(BaseObject* op)
{
  if (op->data_ && op->data_destructor_)
    op->data_destructor_(op->data_);
  // Cleared so that nothing run by the object's destructor can reach the instance just destroyed.
  op->data_ = nullptr;
  delete op;
}

// ---- placement ------------------------------------------------------------

namespace
{
Matrix ComposeLocal(const Vector& pos, const Vector& rot, const Vector& scale)
{
  Matrix m = HPBToMatrix(rot);
  // Each axis is stretched by its own factor after rotation. With no rotation and scale (2, 1, 1)
  // the first axis is (2, 0, 0).
  return Matrix(pos, m.v1 * scale.x, m.v2 * scale.y, m.v3 * scale.z);
}
}

namespace
{
// One clock for local and global versions, so a version never repeats (64 bits).
unsigned long long g_placement_clock = 0;

bool IsIdentity(const Matrix& m)
{
  return m.off == Vector() && m.v1 == Vector(1, 0, 0) && m.v2 == Vector(0, 1, 0) && m.v3 == Vector(0, 0, 1);
}

Vector ScaleOf(const Matrix& m)
{
  // Scale is read as axis length, so it is never negative: an axis (-2, 0, 0) gives 2. An axis
  // whose length is not finite gives 0.
  return Vector(FiniteOrZero(Len(m.v1)), FiniteOrZero(Len(m.v2)), FiniteOrZero(Len(m.v3)));
}
}

// After a matrix set, rotation and scale are read back only when asked for.
void BaseObject::RotationFromMatrix() const
{
  if (rot_stale_)
    const_cast<BaseObject*>(this)->rot_ = MatrixToHPB(ml_);
  rot_stale_ = false;
}

void BaseObject::ScaleFromMatrix() const
{
  if (scale_stale_)
    const_cast<BaseObject*>(this)->scale_ = ScaleOf(ml_);
  scale_stale_ = false;
}

void BaseObject::PartsFromMatrix() const
{
  RotationFromMatrix();
  ScaleFromMatrix();
}

// After a relative set, the local matrix is composed only when asked for.
void BaseObject::ComposeMatrix() const
{
  // Stale parts must be read before ml_ is overwritten, as it is their only source. After SetMl
  // and then PlaceRelRot, the scale still sits only in the old matrix.
  PartsFromMatrix();
  const_cast<BaseObject*>(this)->ml_ = ComposeLocal(pos_, rot_, scale_);
  ml_stale_ = false;
}

// Brings mg_ up to date and answers its version, which changes whenever mg_ is remade.
unsigned long long BaseObject::GlobalVersion() const
{
  if (ml_stale_)
    ComposeMatrix();
  const BaseObject* up = GetUp();
  // Parents are brought up to date first, all the way to the top. An object without a parent uses
  // 0, which the clock never gives out.
  unsigned long long up_version = up ? up->GlobalVersion() : 0;
  const bool through = !up || up->mg_identity_;  // the global matrix is the local one
  // Version 0 means the matrix was never made. The parent's address is compared as well as its
  // version, so moving an object to another parent remakes the matrix.
  if (mg_version_ == 0 || mg_up_ != up || mg_up_version_ != up_version || mg_axes_version_ != ml_axes_version_)
  {
    mg_ = through ? ml_ : up->mg_ * ml_;
    mg_identity_ = IsIdentity(mg_);
  }
  else if (mg_ml_version_ != ml_version_)
  {
    // Only the offset moved: the axes of the product stand, its offset is the same term.
    mg_.off = through ? ml_.off : up->mg_ * ml_.off;
    // An offset alone can change the answer: with unit axes, moving from (5, 0, 0) to the origin
    // makes the matrix the identity.
    mg_identity_ = IsIdentity(mg_);
  }
  else
    return mg_version_;
  mg_up_ = up;
  mg_up_version_ = up_version;
  mg_ml_version_ = ml_version_;
  mg_axes_version_ = ml_axes_version_;
  // The new number differs from what the children have stored, so each of them remakes its own
  // matrix when next asked.
  mg_version_ = ++g_placement_clock;
  return mg_version_;
}

// The inverse of this object's global matrix, remade only when that matrix was.
const Matrix& BaseObject::ParentInverse() const
{
  // Also refreshes mg_, so it has to run before mg_ is inverted. The reference returned is to the
  // cached inverse, which a later call may overwrite.
  unsigned long long version = GlobalVersion();
  if (inverse_version_ != version)
  {
    mg_inverse_ = Invert(mg_);
    inverse_version_ = version;
  }
  return mg_inverse_;
}

bool BaseObject::GlobalIsIdentity() const
{
  GlobalVersion();
  return mg_identity_;
}

void BaseObject::LocalChanged(bool axes)
{
  // Without axes only ml_version_ moves on, and GlobalVersion can then take its shorter way and
  // replace just the offset.
  ml_version_ = ++g_placement_clock;
  if (axes)
    ml_axes_version_ = ml_version_;
  Changed();
}

Matrix BaseObject::GetMl() const
{
  if (ml_stale_)
    ComposeMatrix();
  return ml_;
}

Matrix BaseObject::GetMg() const
{
  GlobalVersion();
  return mg_;
}

void BaseObject::SetMl(const Matrix& m)
{
  // The matrix is kept as given, so GetMl answers the same values. Skewed axes last only until a
  // rotation or scale is set, as composing rebuilds them at right angles.
  ml_ = m;
  ml_stale_ = false;
  pos_ = m.off;
  rot_stale_ = scale_stale_ = true;
  LocalChanged(true);
}

// Under a parent whose global matrix is the identity the matrix set is the local one as
// it stands: a product with the identity would only turn its -0 components into 0.
static void SetGlobal(BaseObject* op, const Matrix& m)
{
  const BaseObject* up = op->GetUp();
  // The global matrix is the parent's times the local one, so the local one is the parent's
  // inverse times m.
  op->SetMl(up && !HostNodeAccess::GlobalIsIdentity(up) ? HostNodeAccess::ParentInverse(up) * m : m);
}

void BaseObject::PlaceRelPos(const Vector& v)
{
  pos_ = v;
  // Written straight into the matrix, so the axes stay valid and nothing needs composing. If the
  // matrix is stale anyway, ComposeMatrix takes the same offset from pos_.
  ml_.off = v;
  LocalChanged(false);
}

void BaseObject::PlaceRelRot(const Vector& v)
{
  rot_ = v;
  // Cleared so that ComposeMatrix does not replace the new rotation with the one in the old
  // matrix. A stale scale keeps its flag and is still read from there.
  rot_stale_ = false;
  ml_stale_ = true;
  LocalChanged(true);
}

void BaseObject::PlaceRelScale(const Vector& v)
{
  scale_ = v;
  scale_stale_ = false;
  ml_stale_ = true;
  LocalChanged(true);
}

Vector BaseObject::PlacedRelRot() const
{
  RotationFromMatrix();
  return rot_;
}

Vector BaseObject::PlacedRelScale() const
{
  ScaleFromMatrix();
  return scale_;
}

#ifdef C4D_R12
void   BaseObject::SetMg(const Matrix& m) { SetGlobal(this, m); }
void   BaseObject::SetRelPos(const Vector& v) { PlaceRelPos(v); }
void   BaseObject::SetRelRot(const Vector& v) { PlaceRelRot(v); }
void   BaseObject::SetRelScale(const Vector& v) { PlaceRelScale(v); }
Vector BaseObject::GetRelPos() const { return pos_; }
Vector BaseObject::GetRelRot() const { return PlacedRelRot(); }
Vector BaseObject::GetRelScale() const { return PlacedRelScale(); }
#else
void   BaseObject::SetMg(const Matrix& m, Bool) { SetGlobal(this, m); }
void   BaseObject::SetPos(const Vector& v) { PlaceRelPos(v); }
void   BaseObject::SetRot(const Vector& v) { PlaceRelRot(v); }
void   BaseObject::SetScale(const Vector& v) { PlaceRelScale(v); }
Vector BaseObject::GetPos() const { return pos_; }
Vector BaseObject::GetRot() const { return PlacedRelRot(); }
Vector BaseObject::GetScale() const { return PlacedRelScale(); }
#endif

// ---- tags -----------------------------------------------------------------

BaseTag* BaseObject::MakeTag(LONG type, BaseTag* pred)
{
  if (HostFaultHit(FAULT_MAKETAG, type))
    return nullptr;
  BaseTag* tag = HostNodeAccess::NewTag(type);
  if (!tag)
    return nullptr;
  HostNodeAccess::AttachTag(this, tag, pred);
  Changed();
  return tag;
}

VariableTag* BaseObject::MakeVariableTag(LONG type, LONG count, BaseTag* pred)
{
  if (HostFaultHit(FAULT_MAKETAG, type))
    return nullptr;
  VariableTag* tag = HostNodeAccess::NewVariableTag(type, count);
  if (!tag)
    return nullptr;
  HostNodeAccess::AttachTag(this, tag, pred);
  Changed();
  return tag;
}

BaseTag* BaseObject::GetTag(LONG type, LONG nr) const
{
  // nr counts down only on tags of the wanted type, so 0 is the first such tag and 1 the second. A
  // negative nr finds none.
  for (BaseTag* t = tags_; t; t = t->GetNext())
    if (t->GetType() == type && nr-- == 0)
      return t;
  return nullptr;
}

void BaseObject::KillTag(LONG type, LONG nr)
{
  BaseTag* tag = GetTag(type, nr);
  if (!tag)
    return;
  HostNodeAccess::DeleteTag(tag);
  Changed();
}

// ---- clones ---------------------------------------------------------------

BaseObject* BaseObject::GetClone(LONG, AliasTrans*) const
{
  // Both arguments are ignored. The copy and its children are reported to the observer, as objects
  // from Alloc are.
  return HostNodeAccess::CloneTree(this, TRUE);
}

namespace
{
BaseTag* CloneTag(const BaseTag* src)
{
  const VariableTag* vsrc = dynamic_cast<const VariableTag*>(src);
  if (!vsrc)
  {
    BaseTag* tag = HostNodeAccess::NewTag(src->GetType());
    if (tag)
    {
      HostNodeAccess::SetNameQuiet(tag, src->GetName());
      HostNodeAccess::Container(tag) = HostNodeAccess::Container(src);
    }
    return tag;
  }
  VariableTag* tag = HostNodeAccess::NewVariableTag(src->GetType(), vsrc->GetDataCount());
  if (!tag)
    return nullptr;
  size_t bytes = static_cast<size_t>(vsrc->GetDataCount()) *
                 (src->GetType() == Tpoint ? sizeof(Vector) : sizeof(Segment));
  // An empty tag may have no array at all, so nothing is copied for it.
  if (bytes > 0)
    std::memcpy(HostNodeAccess::DataW(tag), vsrc->GetLowlevelDataAddressR(), bytes);
  HostNodeAccess::SetNameQuiet(tag, src->GetName());
  HostNodeAccess::Container(tag) = HostNodeAccess::Container(src);
  return tag;
}

BaseObject* NewLike(const BaseObject* src)
{
  // Unlike AllocPluginObject this does not call Init; CloneTree fills the new instance through
  // CopyTo instead.
  if (!src->GetNodeData())
    return HostNodeAccess::NewObject(src->GetType());
  const HostPluginRecord* rec = HostFindPlugin(src->GetType());
  if (!rec || !rec->alloc)
    return nullptr;
  NodeData* data = rec->alloc();
  if (!data)
    return nullptr;
  BaseObject* op = HostNodeAccess::NewObject(src->GetType());
  if (!op)
  {
    if (rec->destructor)
      rec->destructor(data);
    return nullptr;
  }
  HostNodeAccess::AttachData(op, data, rec->destructor);
  return op;
}
}

BaseObject* HostNodeAccess::CloneTree(const BaseObject* src, Bool track)
{
  BaseObject* op = NewLike(src);
  if (!op)
    return nullptr;
  // Reported before anything below can fail, because the failure path ends in BaseObject::Free,
  // which asks the observer about the object.
  if (track)
    HostObserveObjectAlloc(op);
  op->name_ = src->name_;
  op->bc_ = src->bc_;
  op->pos_ = src->pos_;
  op->rot_ = src->rot_;
  op->scale_ = src->scale_;
  op->ml_ = src->ml_;
  // The stale flags go along with the parts they describe; without them the clone would take
  // outdated rotation, scale or matrix values for current ones.
  op->ml_stale_ = src->ml_stale_;
  op->rot_stale_ = src->rot_stale_;
  op->scale_stale_ = src->scale_stale_;
  Bool ok = TRUE;
  BaseTag* last = nullptr;
  for (const BaseTag* t = src->tags_; t && ok; t = t->GetNext())
  {
    BaseTag* copy = CloneTag(t);
    ok = copy != nullptr;
    // Passing the previous copy keeps the tag order. With a null pred every tag would go to the
    // front and the list would come out reversed.
    if (copy)
      AttachTag(op, copy, last);
    last = copy;
  }
  // The instance is copied once the tags are in place, but before the clone has any children.
  if (ok && op->data_)
    ok = op->data_->CopyTo(op->data_, const_cast<BaseObject*>(src), op, 0, nullptr);
  for (const BaseObject* c = src->GetDown(); c && ok; c = c->GetNext())
  {
    BaseObject* copy = CloneTree(c, track);
    ok = copy != nullptr;
    if (copy)
      copy->InsertUnderLast(op);
  }
  // A clone is whole or absent: one failed tag, instance or child drops everything made so far. An
  // untracked clone skips Free, since the observer was never told of it.
  if (!ok)
  {
    if (track)
      BaseObject::Free(op);
    else
      DeleteOwned(op);
    return nullptr;
  }
  return op;
}

// Covers the container's dirty count and the first point and segment tags. Name, placement and
// other tags leave it unchanged. The container counts by its dirty number, not by its values.
unsigned long long HostNodeAccess::ContentHash(const BaseObject* op)
{
  unsigned long long h = 14695981039346656037ULL;
  ULONG bc_dirty = op->bc_.GetDirty();
  h = HashBytes(h, &bc_dirty, sizeof(bc_dirty));
  h = HashTag(h, FirstVariableTag(op, Tpoint), sizeof(Vector));
  h = HashTag(h, FirstVariableTag(op, Tsegment), sizeof(Segment));
  return h;
}

// ---- point objects --------------------------------------------------------

LONG PointObject::GetPointCount() const
{
  VariableTag* tag = HostNodeAccess::FirstVariableTag(this, Tpoint);
  return tag ? tag->GetDataCount() : 0;
}

// The point tag's array, NULL when the object holds no points.
static Vector* PointArrayOf(const PointObject* op)
{
  VariableTag* tag = HostNodeAccess::FirstVariableTag(op, Tpoint);
  // The pointer lasts until the tag's array is replaced, which a later ResizeObject to more points
  // may do.
  return tag && tag->GetDataCount() > 0 ? static_cast<Vector*>(tag->GetLowlevelDataAddressW()) : nullptr;
}

#ifdef C4D_R12
Vector*       PointObject::GetPointW() { return PointArrayOf(this); }
const Vector* PointObject::GetPointR() const { return PointArrayOf(this); }
#else
Vector*       PointObject::GetPoint() { return PointArrayOf(this); }
#endif

Bool PointObject::ResizeObject(LONG pcnt)
{
  if (HostFaultHit(FAULT_RESIZE, type_) || pcnt < 0)
    return FALSE;
  // An object without a point tag gets one here, even for a count of 0. Existing points are kept
  // up to the new count and added ones start as zero.
  VariableTag* tag = HostNodeAccess::EnsureVariableTag(this, Tpoint);
  if (!tag)
    return FALSE;
  Bool ok = HostNodeAccess::ResizeTag(tag, pcnt);
  // Marked even when the resize failed, because a new tag may have been attached above.
  Changed();
  return ok;
}
