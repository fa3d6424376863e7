/*
 * Writes the dump as JSON text straight to a stream, laying out braces, commas and indents by
 * hand. Free text goes through nlohmann::json for quoting and escaping, while the result tree
 * comes as ready JSON from HostDumpObjectJson. The console is read from the host at the time of
 * the call, not passed in.
 */
#include "dump_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

const char* EvaluationWord(EvaluationAnswer answer)
{
  switch (answer)
  {
    case EVALUATION_NEW:   return "new";
    case EVALUATION_CACHE: return "cache";
    default:               return "null";
  }
}

Bool WriteDumpFile(const std::string& file, const char* flavour, const std::vector<EvaluationRecord>& evaluations,
                   BaseObject* result, std::string* error)
{
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out)
  {
    *error = file + ": cannot write the dump file";
    return FALSE;
  }
  out << "{\n  \"flavour\": " << nlohmann::json(flavour).dump() << ",\n";
  out << "  \"console\": [";
  const std::vector<std::string>& console = HostConsole();
  // A console line may hold bytes that aren't valid UTF-8; dump would throw on them without the
  // replace handler.
  for (size_t i = 0; i < console.size(); ++i)
    out << (i ? ",\n    " : "\n    ")
        << nlohmann::json(console[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out << (console.empty() ? "],\n" : "\n  ],\n");
  out << "  \"evaluations\": [";
  for (size_t i = 0; i < evaluations.size(); ++i)
    out << (i ? ",\n    " : "\n    ") << "{\"answer\": \"" << EvaluationWord(evaluations[i].answer)
        << "\", \"objects_allocated\": " << evaluations[i].allocated
        << ", \"objects_freed\": " << evaluations[i].freed << "}";
  out << (evaluations.empty() ? "],\n" : "\n  ],\n");
  out << "  \"result\": " << HostDumpObjectJson(result, 2) << "\n}\n";
  // Closing flushes the buffer, so a failed write may show only in the test after it.
  out.close();
  if (!out)
  {
    *error = file + ": cannot write the dump file";
    return FALSE;
  }
  return TRUE;
}
