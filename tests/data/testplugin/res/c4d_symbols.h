// Strings of the test plug-in.
enum
{
  IDS_PROBE_NAME = 20000,
  IDS_PROBE_ACCENTED,
  IDS_PROBE_HEX = 0x5000,

  _DUMMY_ELEMENT_
};
