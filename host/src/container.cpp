// The host's parameter container: values by id, kept in the order of their first write.

#include <new>
#include <utility>
#include <vector>
#include "host_objects.h"

// The storage behind a BaseContainer, allocated by the first write, so a null d_ reads as an empty
// container with dirty count 0. Store overwrites an existing id in place, which keeps each id to
// one entry and leaves its position unchanged.
struct BaseContainerData
{
  std::vector<std::pair<LONG, GeData>> entries;
  ULONG dirty = 0;
};

namespace
{
// Null means a write is reported under the setter's own name.
const char* g_write_label = nullptr;
// Store compares the address of this array, not its text, so it serves as a marker that no label
// passed in from elsewhere can match by content.
const char  kQuiet[] = "";

// A linear search. The result points into the vector, so it holds only until an entry is added or
// removed, or the container is assigned or destroyed.
const GeData* Find(const BaseContainerData* d, LONG id)
{
  if (!d)
    return nullptr;
  for (const auto& e : d->entries)
    if (e.first == id)
      return &e.second;
  return nullptr;
}

Bool IsNumber(const GeData* v)
{
  LONG t = v->GetType();
  return t == DA_LONG || t == DA_BOOL || t == DA_REAL;
}
}

// The earlier label is saved so that scopes can nest. They must end in reverse order, as stack
// objects do, or a stale label comes back.
HostWriteLabel::HostWriteLabel(const char* how) : previous_(g_write_label)
{
  g_write_label = how;
}

HostWriteLabel::~HostWriteLabel()
{
  g_write_label = previous_;
}

HostQuietWrites::HostQuietWrites() : previous_(g_write_label)
{
  g_write_label = kQuiet;
}

HostQuietWrites::~HostQuietWrites()
{
  g_write_label = previous_;
}

BaseContainer::BaseContainer() : d_(nullptr)
{
}

// The dirty count is copied with the entries. If memory runs out, the copy is simply empty.
BaseContainer::BaseContainer(const BaseContainer& src) : d_(nullptr)
{
  if (src.d_)
    d_ = new (std::nothrow) BaseContainerData(*src.d_);
}

BaseContainer::~BaseContainer()
{
  delete d_;
}

BaseContainer& BaseContainer::operator=(const BaseContainer& src)
{
  if (this == &src)
    return *this;
  // The new count must exceed both old ones: with 5 here and 3 in the source the result is 6, with
  // 9 in the source it is 10.
  ULONG dirty = d_ ? d_->dirty : 0;
  // The copy is made before the old data is deleted, so a failure loses nothing. An empty source
  // still gets a data block, since the raised dirty count needs a place to live.
  BaseContainerData* copy = src.d_ ? new (std::nothrow) BaseContainerData(*src.d_) : new (std::nothrow) BaseContainerData;
  if (!copy)
    return *this;  // out of memory: the container keeps what it held
  delete d_;
  d_ = copy;
  // A replaced container must still read as changed to anyone who noted its dirty count.
  d_->dirty = (dirty > d_->dirty ? dirty : d_->dirty) + 1;
  return *this;
}

static void Store(BaseContainer* bc, BaseContainerData*& d, LONG id, const GeData& value, const char* how)
{
  if (!d)
  {
    d = new (std::nothrow) BaseContainerData;
    if (!d)
      return;
  }
  // The observer is told before the entry changes, so it can still read the old value from the
  // container.
  if (g_write_label != kQuiet)
    HostObserveWrite(bc, id, value.GetType(), g_write_label ? g_write_label : how);
  // Counts writes, not differences: storing the same value again also raises it.
  d->dirty++;
  for (auto& e : d->entries)
  {
    if (e.first == id)
    {
      e.second = value;
      return;
    }
  }
  d->entries.emplace_back(id, value);
}

void BaseContainer::SetLong(LONG id, LONG v)
{
  GeData value;
  value.SetLong(v);
  Store(this, d_, id, value, "SetLong");
}

void BaseContainer::SetBool(LONG id, Bool v)
{
  GeData value;
  value.SetBool(v);
  Store(this, d_, id, value, "SetBool");
}

void BaseContainer::SetReal(LONG id, Real v)
{
  GeData value;
  value.SetReal(v);
  Store(this, d_, id, value, "SetReal");
}

void BaseContainer::SetVector(LONG id, const Vector& v)
{
  Store(this, d_, id, GeData(v), "SetVector");
}

void BaseContainer::SetString(LONG id, const String& v)
{
  Store(this, d_, id, GeData(v), "SetString");
}

void BaseContainer::SetData(LONG id, const GeData& d)
{
  Store(this, d_, id, d, "SetData");
}

LONG BaseContainer::GetLong(LONG id, LONG preset) const
{
  const GeData* v = Find(d_, id);
  // Numeric types convert into each other, so a stored real of 2.7 reads as 2. An entry of another
  // type gives the preset, just like a missing one.
  return v && IsNumber(v) ? v->GetLong() : preset;
}

Bool BaseContainer::GetBool(LONG id, Bool preset) const
{
  const GeData* v = Find(d_, id);
  return v && IsNumber(v) ? v->GetBool() : preset;
}

Real BaseContainer::GetReal(LONG id, Real preset) const
{
  const GeData* v = Find(d_, id);
  return v && IsNumber(v) ? v->GetReal() : preset;
}

Vector BaseContainer::GetVector(LONG id, const Vector& preset) const
{
  const GeData* v = Find(d_, id);
  return v && v->GetType() == DA_VECTOR ? v->GetVector() : preset;
}

String BaseContainer::GetString(LONG id, const String& preset) const
{
  const GeData* v = Find(d_, id);
  return v && v->GetType() == DA_STRING ? v->GetString() : preset;
}

const GeData* BaseContainer::GetDataPointer(LONG id) const
{
  return Find(d_, id);
}

CustomDataType* BaseContainer::GetCustomDataType(LONG id, LONG datatype) const
{
  const GeData* v = Find(d_, id);
  // The entry keeps ownership of the returned object; callers must not delete it.
  return v ? v->GetCustomDataType(datatype) : nullptr;
}

Bool BaseContainer::RemoveData(LONG id)
{
  if (!d_)
    return FALSE;
  for (auto it = d_->entries.begin(); it != d_->entries.end(); ++it)
  {
    if (it->first == id)
    {
      HostObserveWrite(this, id, DA_NIL, "RemoveData");
      d_->entries.erase(it);
      d_->dirty++;
      return TRUE;
    }
  }
  return FALSE;
}

void BaseContainer::FlushAll()
{
  // Flushing an empty container is neither reported nor counted as a change.
  if (!d_ || d_->entries.empty())
    return;
  HostObserveWrite(this, -1, DA_NIL, "FlushAll");
  d_->entries.clear();
  d_->dirty++;
}

// Indices follow the entry order, so removing an entry shifts those after it down by one. Outside
// the range the answer is -1.
LONG BaseContainer::GetIndexId(LONG index) const
{
  if (!d_ || index < 0 || index >= static_cast<LONG>(d_->entries.size()))
    return -1;
  return d_->entries[static_cast<size_t>(index)].first;
}

const GeData* BaseContainer::GetIndexData(LONG index) const
{
  if (!d_ || index < 0 || index >= static_cast<LONG>(d_->entries.size()))
    return nullptr;
  return &d_->entries[static_cast<size_t>(index)].second;
}

LONG BaseContainer::GetEntryCount() const
{
  return d_ ? static_cast<LONG>(d_->entries.size()) : 0;
}

ULONG BaseContainer::GetDirty() const
{
  return d_ ? d_->dirty : 0;
}
