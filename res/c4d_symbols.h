enum
{
  // the object type's display name
  IDS_VINTORX = 10000,

  _DUMMY_ELEMENT_
};
