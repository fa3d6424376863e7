// The host's parameter container: values keyed by 32-bit ids, kept in write order.
#ifndef C4D_BASECONTAINER_H__
#define C4D_BASECONTAINER_H__

#include "c4d_gedata.h"

struct BaseContainerData;

class BaseContainer
{
public:
  BaseContainer();
  BaseContainer(const BaseContainer& src);
  ~BaseContainer();
  BaseContainer& operator=(const BaseContainer& src);

  void SetLong(LONG id, LONG v);
  void SetBool(LONG id, Bool v);
  void SetReal(LONG id, Real v);
  void SetVector(LONG id, const Vector& v);
  void SetString(LONG id, const String& v);
  // Stores a copy of d.
  void SetData(LONG id, const GeData& d);

  LONG   GetLong(LONG id, LONG preset = 0) const;   // a stored boolean reads 0 or 1
  Bool   GetBool(LONG id, Bool preset = FALSE) const;
  Real   GetReal(LONG id, Real preset = 0.0) const;
  Vector GetVector(LONG id, const Vector& preset = Vector()) const;
  String GetString(LONG id, const String& preset = String()) const;
  // The stored value, NULL when the id is not held. Stays the container's.
  const GeData* GetDataPointer(LONG id) const;
  // The custom data under id when it has the given type, else NULL. Stays the container's.
  CustomDataType* GetCustomDataType(LONG id, LONG datatype) const;

  Bool  RemoveData(LONG id);
  void  FlushAll();
  // Entries in the order they were first stored; -1 / NULL past the end.
  LONG          GetIndexId(LONG index) const;
  const GeData* GetIndexData(LONG index) const;
  LONG          GetEntryCount() const;
  // Grows with every change.
  ULONG         GetDirty() const;

private:
  BaseContainerData* d_;
};

#endif
