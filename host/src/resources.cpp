// The plug-in's resource: the string table of res/strings_us/c4d_strings.str,
// whose symbols are the ids of res/c4d_symbols.h.

#include <map>
#include "host_internal.h"
#include "resource_text.h"

// Init reads ids by symbol from one file and texts by symbol from another, then joins them here by
// id, so LoadString needs a single lookup. A GeResource owns one block at most. It is stored in
// data_ only after a complete load, and Free deletes it.
struct HostResourceData
{
  std::map<LONG, String> strings;
};

namespace
{
// What LoadString answers for an id the resource does not hold.
const String& StringNotFound()
{
  static const String not_found("StrNotFound");
  return not_found;
}

Bool ReadStrings(const std::string& folder, HostResourceData* data)
{
  const std::string res = HostJoinPath(folder, "res");
  ResSymbols symbols;
  if (!HostReadSymbols(HostJoinPath(res, "c4d_symbols.h"), &symbols))
    return FALSE;
  std::map<std::string, std::string> texts;
  if (!HostReadStringTable(HostJoinPath(res, "strings_us/c4d_strings.str"), "", symbols, &texts))
    return FALSE;
  // symbols.at finds every key, because the reader refuses symbols that are not in the map. If two
  // symbols share an id, the one later in name order wins.
  for (const auto& entry : texts)
    data->strings[symbols.at(entry.first)] = String(entry.second.c_str());
  return TRUE;
}

Bool LoadResource(const Filename& folder, HostResourceData* data)
{
  if (HostFaultHit(FAULT_RESOURCE_LOAD))
  {
    HostSetResourceError("the host could not load the resource (fault injected)");
    return FALSE;
  }
  if (!folder.Content())
  {
    HostSetResourceError("no plug-in folder to load the resource from");
    return FALSE;
  }
  if (!ReadStrings(folder.GetString().GetCString(), data))
    return FALSE;
  // Clears the reason left by an earlier failure.
  HostSetResourceError("");
  return TRUE;
}
}

GeResource::~GeResource()
{
  Free();
}

Bool GeResource::Init(const Filename& folder)
{
  // The old strings go before the new load, so a failed reload leaves no strings at all.
  Free();
  HostResourceData* data = new (std::nothrow) HostResourceData;
  tried_ = TRUE;
  ok_    = data && LoadResource(folder, data);
  if (ok_)
    data_ = data;
  else
    delete data;
  return ok_;
}

void GeResource::Free()
{
  delete data_;
  data_  = nullptr;
  tried_ = FALSE;
  ok_    = FALSE;
}

// The reference points into the loaded map or to a static text; the former dies with the next Init
// or Free.
const String& GeResource::LoadString(LONG id)
{
  if (data_)
  {
    auto found = data_->strings.find(id);
    if (found != data_->strings.end())
      return found->second;
  }
  return StringNotFound();
}

void HostResetResources()
{
  HostSetResourceError("");
}
