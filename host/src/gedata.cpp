// Values of parameter containers (GeData) and description ids (DescID).

#include <new>
#include "c4d.h"

namespace
{
// GetString returns a reference, so values that are not strings need an object that outlives the
// call.
const String kNoString;

// Truncates toward zero; NaN reads 0 and values past the range saturate.
LONG RealToLong(Real r)
{
  // NaN is the only value that is not equal to itself.
  if (!(r == r))
    return 0;
  // The bounds are tested before the cast, since casting a real outside the range of LONG is
  // undefined. So 1e10 gives 2147483647, while -2.9 reaches the cast and gives -2.
  if (r >= Real(2147483647.0))
    return 2147483647;
  if (r <= Real(-2147483648.0))
    return -2147483647 - 1;
  return static_cast<LONG>(r);
}
}

// type_ says where the value is: in vec_ for vectors, otherwise in the matching member of v_.
// Strings and custom data are heap objects owned by this GeData.
GeData::GeData() : type_(DA_NIL), custom_(0), v_(), vec_()
{
  v_.l = 0;
}

GeData::GeData(LONG v) : GeData()
{
  SetLong(v);
}

GeData::GeData(Real v) : GeData()
{
  SetReal(v);
}

GeData::GeData(const Vector& v) : GeData()
{
  SetVector(v);
}

GeData::GeData(const String& v) : GeData()
{
  SetString(v);
}

// The default constructor runs first, so the assignment finds type DA_NIL and has no garbage
// pointer to delete.
GeData::GeData(const GeData& src) : GeData()
{
  *this = src;
}

GeData::~GeData()
{
  Free();
}

GeData& GeData::operator=(const GeData& src)
{
  // Without this test, the default branch would free its own value before copying it.
  if (this == &src)
    return *this;
  switch (src.type_)
  {
    case DA_STRING: SetString(*src.v_.s); break;
    case DA_CUSTOMDATATYPE:
      if (!SetCustomDataType(src.custom_, *src.v_.c))
        Free();  // the copy could not be made: hold nothing rather than a shared value
      break;
    default:
      Free();
      type_ = src.type_;
      v_ = src.v_;
      vec_ = src.vec_;
      break;
  }
  return *this;
}

LONG GeData::GetType() const
{
  return type_;
}

LONG GeData::GetCustomTypeId() const
{
  return type_ == DA_CUSTOMDATATYPE ? custom_ : 0;
}

// Ends in DA_NIL with everything cleared, so a second call finds nothing to delete. Each setter
// calls it before storing, or the old string or custom object would leak.
void GeData::Free()
{
  if (type_ == DA_STRING)
    delete v_.s;
  else if (type_ == DA_CUSTOMDATATYPE)
    delete v_.c;
  type_ = DA_NIL;
  custom_ = 0;
  v_.l = 0;
  vec_ = Vector();
}

void GeData::SetLong(LONG v)
{
  Free();
  type_ = DA_LONG;
  v_.l = v;
}

void GeData::SetBool(Bool v)
{
  Free();
  type_ = DA_BOOL;
  v_.l = v ? 1 : 0;
}

void GeData::SetReal(Real v)
{
  Free();
  type_ = DA_REAL;
  v_.r = v;
}

void GeData::SetVector(const Vector& v)
{
  Free();
  type_ = DA_VECTOR;
  vec_ = v;
}

void GeData::SetString(const String& v)
{
  // Copied before Free, because v may refer to the very string this object is about to delete.
  String* s = new (std::nothrow) String(v);
  Free();
  // The old value is already gone, so running out of memory leaves DA_NIL. SetCustomDataType
  // differs: when its clone fails, it returns FALSE and keeps the old value.
  if (!s)
    return;
  type_ = DA_STRING;
  v_.s = s;
}

Bool GeData::SetCustomDataType(LONG datatype, const CustomDataType& data)
{
  CustomDataType* copy = data.Clone();
  if (!copy)
    return FALSE;
  Free();
  type_ = DA_CUSTOMDATATYPE;
  custom_ = datatype;
  v_.c = copy;
  return TRUE;
}

LONG GeData::GetLong() const
{
  switch (type_)
  {
    case DA_LONG:
    case DA_BOOL: return v_.l;
    case DA_REAL: return RealToLong(v_.r);
    default: return 0;
  }
}

Bool GeData::GetBool() const
{
  switch (type_)
  {
    case DA_LONG:
    case DA_BOOL: return v_.l != 0;
    // Tested without truncation, so 0.5 is TRUE here although GetLong reads it as 0.
    case DA_REAL: return v_.r != 0;
    default: return FALSE;
  }
}

Real GeData::GetReal() const
{
  switch (type_)
  {
    case DA_REAL: return v_.r;
    case DA_LONG:
    case DA_BOOL: return static_cast<Real>(v_.l);
    default: return 0;
  }
}

Vector GeData::GetVector() const
{
  return type_ == DA_VECTOR ? vec_ : Vector();
}

const String& GeData::GetString() const
{
  return type_ == DA_STRING ? *v_.s : kNoString;
}

// The datatype must match the one given to SetCustomDataType. The pointer remains owned by this
// value and dies with the next set, assignment or Free.
CustomDataType* GeData::GetCustomDataType(LONG datatype) const
{
  return type_ == DA_CUSTOMDATATYPE && custom_ == datatype ? v_.c : nullptr;
}

namespace
{
const DescLevel kNoLevel(0);
}

DescID::DescID() : levels_{0, 0, 0, 0, 0, 0, 0}, depth_(0)
{
}

DescID::DescID(LONG id1) : DescID()
{
  PushId(DescLevel(id1));
}

DescID::DescID(const DescLevel& id1) : DescID()
{
  PushId(id1);
}

DescID::DescID(const DescLevel& id1, const DescLevel& id2) : DescID()
{
  PushId(id1);
  PushId(id2);
}

DescID::DescID(const DescID& src) : DescID()
{
  *this = src;
}

DescID::~DescID()
{
}

DescID& DescID::operator=(const DescID& src)
{
  for (LONG i = 0; i < MAXDEPTH; i++)
    levels_[i] = src.levels_[i];
  depth_ = src.depth_;
  return *this;
}

LONG DescID::GetDepth() const
{
  return depth_;
}

void DescID::PushId(const DescLevel& level)
{
  // Levels past MAXDEPTH are dropped without notice, and the depth stays at the limit.
  if (depth_ < MAXDEPTH)
    levels_[depth_++] = level;
}

const DescLevel& DescID::operator[](LONG pos) const
{
  // Reading past the depth yields the zero level, so id[1] of a one-level id can be read without
  // checking GetDepth first.
  if (pos < 0 || pos >= depth_)
    return kNoLevel;
  return levels_[pos];
}
