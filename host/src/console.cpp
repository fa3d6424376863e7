// The host console: one line per GePrint.

#include "host_internal.h"

namespace
{
std::vector<std::string>& TheConsole()
{
  static std::vector<std::string> lines;
  return lines;
}
}

void GePrint(const String& str)
{
  // A null C string is stored as an empty line, because building a std::string from a null pointer
  // is undefined behaviour.
  TheConsole().push_back(str.GetCString() ? str.GetCString() : "");
}

const std::vector<std::string>& HostConsole()
{
  return TheConsole();
}

void HostClearConsole()
{
  TheConsole().clear();
}

void HostResetConsole()
{
  HostClearConsole();
}
