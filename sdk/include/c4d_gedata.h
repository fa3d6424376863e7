// Values of parameter containers, custom data and description ids.
#ifndef C4D_GEDATA_H__
#define C4D_GEDATA_H__

#include "ge_math.h"
#include "c4d_string.h"

enum
{
  DA_NIL            = 0,
  DA_LONG           = 15,
  DA_BOOL           = 16,  // the stand-in keeps booleans apart from integers
  DA_REAL           = 19,
  DA_VECTOR         = 23,
  DA_STRING         = 130,
  DA_CUSTOMDATATYPE = 1000000
};

enum { CUSTOMDATATYPE_SPLINE = 1009060 };

// Base of every custom data type a GeData can hold. The host copies and frees
// custom data through the type it was registered with.
class CustomDataType
{
public:
  virtual ~CustomDataType() {}
  virtual CustomDataType* Clone() const = 0;
};

class GeData
{
public:
  GeData();
  GeData(LONG v);
  GeData(Real v);
  GeData(const Vector& v);
  GeData(const String& v);
  GeData(const GeData& src);
  ~GeData();
  GeData& operator=(const GeData& src);

  LONG GetType() const;          // DA_... ; for custom data DA_CUSTOMDATATYPE
  LONG GetCustomTypeId() const;  // the custom data type id, 0 for other values
  void Free();                   // back to DA_NIL

  void SetLong(LONG v);
  void SetBool(Bool v);
  void SetReal(Real v);
  void SetVector(const Vector& v);
  void SetString(const String& v);
  // Stores a copy of data as custom data of type datatype.
  Bool SetCustomDataType(LONG datatype, const CustomDataType& data);

  LONG            GetLong() const;     // integers and booleans; reals truncated; else 0
  Bool            GetBool() const;
  Real            GetReal() const;     // reals, integers and booleans; else 0.0
  Vector          GetVector() const;
  const String&   GetString() const;
  // The held custom data when it has the given type, else NULL.
  CustomDataType* GetCustomDataType(LONG datatype) const;

private:
  LONG type_;
  LONG custom_;
  union
  {
    LONG            l;
    Real            r;
    String*         s;
    CustomDataType* c;
  } v_;
  Vector vec_;
};

struct DescLevel
{
  LONG id;
  LONG dtype;
  LONG creator;

  DescLevel(LONG t_id, LONG t_dtype = 0, LONG t_creator = 0) : id(t_id), dtype(t_dtype), creator(t_creator) {}
};

class DescID
{
public:
  DescID();
  DescID(LONG id1);
  DescID(const DescLevel& id1);
  DescID(const DescLevel& id1, const DescLevel& id2);
  DescID(const DescID& src);
  ~DescID();
  DescID& operator=(const DescID& src);

  LONG             GetDepth() const;
  void             PushId(const DescLevel& level);
  // Level pos; a position past the depth answers an empty level.
  const DescLevel& operator[](LONG pos) const;

private:
  enum { MAXDEPTH = 7 };
  DescLevel levels_[MAXDEPTH];
  LONG      depth_;
};

#endif
