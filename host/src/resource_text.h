// Reading the host's resource text formats: symbol headers (an enum of ids),
// string tables and descriptions share one tokenizer. Every failure keeps a
// reason "file:line: what" for HostLastResourceError.
#ifndef RESOURCE_TEXT_H__
#define RESOURCE_TEXT_H__

#include <map>
#include <string>
#include <vector>
#include "c4d.h"

struct ResToken
{
  enum Kind { WORD, NUMBER, TEXT, PUNCT, END };
  Kind        kind;
  std::string text;  // a TEXT token holds its decoded characters
  LONG        line;
};

class ResReader
{
public:
  // Reads and splits a file; preprocessor lines (#...) are skipped when allowed.
  // FALSE, with the reason kept, when the file is missing or holds a stray character.
  Bool Open(const std::string& path, Bool preprocessor_lines);

  const ResToken& Peek() const { return tokens_[pos_]; }
  Bool            AtEnd() const { return Peek().kind == ResToken::END; }
  Bool            PeekWord(const char* word) const;
  // Consumes the next token when it is that punctuation or word.
  Bool Accept(const char* text);
  void Skip() { if (!AtEnd()) ++pos_; }

  Bool Expect(const char* punct);
  Bool ExpectWord(std::string* word);
  Bool ExpectText(std::string* text);
  Bool ExpectNumber(std::string* number);

  // Keeps "file:line: why" at the next token's line; answers FALSE.
  Bool Fail(const std::string& why) const;
  LONG Line() const { return Peek().line; }

private:
  Bool Tokenize(const std::string& text, Bool preprocessor_lines);
  Bool FailAtLine(LONG line, const std::string& why) const;

  std::string           path_;
  std::vector<ResToken> tokens_;
  size_t                pos_ = 0;
};

typedef std::map<std::string, LONG> ResSymbols;

// The ids of a symbol header: every enum in it, values implicit or given.
Bool HostReadSymbols(const std::string& path, ResSymbols* symbols);

// A string table "STRINGTABLE [name] { SYM "text"; ... }". Every symbol must be in
// symbols or be the table's own name; texts by symbol.
Bool HostReadStringTable(const std::string& path, const std::string& name, const ResSymbols& symbols,
                         std::map<std::string, std::string>* texts);

std::string HostJoinPath(const std::string& folder, const std::string& rest);
void        HostSetResourceError(const std::string& why);

#endif
