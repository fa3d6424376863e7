// The host program's dump: flavour, console lines, what each evaluation answered,
// and the generated hierarchy.
#ifndef DUMP_FILE_H__
#define DUMP_FILE_H__

#include <string>
#include <vector>
#include "c4d_host.h"

enum EvaluationAnswer
{
  EVALUATION_NEW,    // a new hierarchy
  EVALUATION_CACHE,  // the same object as before, nothing allocated
  EVALUATION_NULL
};

struct EvaluationRecord
{
  EvaluationAnswer answer;
  LONG             allocated;  // objects the host allocated during the evaluation
  LONG             freed;      // objects it freed (a replaced cache among them)
};

const char* EvaluationWord(EvaluationAnswer answer);

// FALSE with *error set when the file can't be written.
Bool WriteDumpFile(const std::string& file, const char* flavour, const std::vector<EvaluationRecord>& evaluations,
                   BaseObject* result, std::string* error);

#endif
