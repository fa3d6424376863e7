// The tokenizer and the two small formats every resource folder uses: symbol
// headers and string tables.

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "host_internal.h"
#include "resource_text.h"

namespace
{
// ResReader::Open turns a file into a token list, and the symbol and string table readers then
// walk it one token at a time. Each failure writes its reason here and answers FALSE up the call
// chain. All readers share this one text, so it tells of the latest failure only, and a successful
// read does not clear it.
std::string last_error;

// The casts matter in all three tests: the ctype functions are undefined for negative values,
// which a plain char can hold for bytes from 0x80 up.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Writes one to three bytes: 0x41 gives 41, 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC. Three
// bytes reach 0xFFFF, the most that the four hex digits of an escape can spell.
void AppendUtf8(std::string* out, unsigned code)
{
  if (code < 0x80)
    *out += char(code);
  else if (code < 0x800)
  {
    *out += char(0xC0 | (code >> 6));
    *out += char(0x80 | (code & 0x3F));
  }
  else
  {
    *out += char(0xE0 | (code >> 12));
    *out += char(0x80 | ((code >> 6) & 0x3F));
    *out += char(0x80 | (code & 0x3F));
  }
}

std::string Describe(const ResToken& t)
{
  switch (t.kind)
  {
    case ResToken::END:  return "the end of the file";
    case ResToken::TEXT: return "a string";
    default:             return "'" + t.text + "'";
  }
}

// A decimal or hexadecimal integer that fits a LONG.
bool ParseLong(const std::string& text, LONG* value)
{
  // strtoll reports overflow through errno but does not clear it on success, so an old value would
  // look like a failure. Base 0 lets the prefix choose the base: 0x10 gives 16 and 010 gives 8.
  // The check on end refuses leftovers, so 1.5 or 12ab fails here although the tokenizer takes it
  // as a NUMBER.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (errno != 0 || !end || *end != '\0' || v < -2147483648LL || v > 2147483647LL)
    return false;
  *value = LONG(v);
  return true;
}
}

const std::string& HostLastResourceError()
{
  return last_error;
}

void HostSetResourceError(const std::string& why)
{
  last_error = why;
}

std::string HostJoinPath(const std::string& folder, const std::string& rest)
{
  // An empty folder gives rest alone, so the path stays relative instead of starting at the root.
  if (folder.empty() || folder.back() == '/')
    return folder + rest;
  return folder + "/" + rest;
}

// ---- tokenizer --------------------------------------------------------------

Bool ResReader::Open(const std::string& path, Bool preprocessor_lines)
{
  path_ = path;
  tokens_.clear();
  pos_ = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
  {
    // Peek indexes the list without a check, so even a failed open must leave an END token.
    tokens_.push_back({ ResToken::END, "", 0 });
    HostSetResourceError(path + ": cannot open the file");
    return FALSE;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Tokenize(text.str(), preprocessor_lines);
}

Bool ResReader::Tokenize(const std::string& s, Bool preprocessor_lines)
{
  LONG   line = 1;
  // True until a line's first token. White space and comments leave it as it is, so an indented #
  // can still begin a preprocessor line.
  bool   line_start = true;
  size_t i = 0;
  Bool   ok = TRUE;
  while (ok && i < s.size())
  {
    char c = s[i];
    if (c == '\n')
    {
      ++line;
      line_start = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)))
    {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
    {
      // The newline is left for the main loop, which counts it and sets line_start; the # case
      // below does the same.
      while (i < s.size() && s[i] != '\n')
        ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
    {
      LONG start = line;
      size_t close = s.find("*/", i + 2);
      if (close == std::string::npos)
      {
        ok = FailAtLine(start, "a comment is not closed");
        break;
      }
      // Newlines inside the comment are counted so that later tokens carry their true line.
      for (size_t k = i; k < close; ++k)
        line += s[k] == '\n';
      i = close + 2;
      continue;
    }
    // A # after another token, or with preprocessor_lines off, falls through to the unexpected
    // character failure.
    if (c == '#' && line_start && preprocessor_lines)
    {
      while (i < s.size() && s[i] != '\n')
        ++i;
      continue;
    }
    line_start = false;

    if (IsWordStart(c))
    {
      size_t b = i;
      while (i < s.size() && IsWordChar(s[i]))
        ++i;
      tokens_.push_back({ ResToken::WORD, s.substr(b, i - b), line });
    }
    else if (IsDigit(c) || ((c == '-' || c == '+' || c == '.') && i + 1 < s.size() &&
                            (IsDigit(s[i + 1]) || s[i + 1] == '.')))
    {
      size_t b = i++;
      // Letters and dots are taken freely, so 0x1F, 1.5 and 2e-3 each stay one token. A sign
      // continues the number only right after e or E, and whether the text is a valid value is
      // left to the code that parses it.
      while (i < s.size() && (IsWordChar(s[i]) || s[i] == '.' ||
                              ((s[i] == '-' || s[i] == '+') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
        ++i;
      tokens_.push_back({ ResToken::NUMBER, s.substr(b, i - b), line });
    }
    else if (c == '"')
    {
      std::string text;
      ++i;
      while (i < s.size() && s[i] != '"' && s[i] != '\n')
      {
        if (s[i] == '\\' && i + 1 < s.size())
        {
          char e = s[i + 1];
          // The u needs four more characters in the file; with fewer it falls to the plain case
          // below and stands for itself.
          if (e == 'u' && i + 5 < s.size())
          {
            AppendUtf8(&text, unsigned(std::strtoul(s.substr(i + 2, 4).c_str(), nullptr, 16)));
            i += 6;
            continue;
          }
          // An escape other than n or t gives the character itself, which is how a quote or a
          // backslash gets into a string.
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
          continue;
        }
        text += s[i++];
      }
      if (i >= s.size() || s[i] != '"')
      {
        ok = FailAtLine(line, "a string is not closed on its line");
        break;
      }
      ++i;
      tokens_.push_back({ ResToken::TEXT, text, line });
    }
    else if (c == '{' || c == '}' || c == ';' || c == '=' || c == ',')
    {
      tokens_.push_back({ ResToken::PUNCT, std::string(1, c), line });
      ++i;
    }
    else
    {
      ok = FailAtLine(line, std::string("unexpected character '") + c + "'");
    }
  }
  // The list ends in END after a failure too, and pos_ is moved onto it, so a caller that reads on
  // sees the end of input rather than half a file.
  tokens_.push_back({ ResToken::END, "", line });
  if (!ok)
    pos_ = tokens_.size() - 1;
  return ok;
}

Bool ResReader::PeekWord(const char* word) const
{
  return Peek().kind == ResToken::WORD && Peek().text == word;
}

Bool ResReader::Accept(const char* text)
{
  // TEXT tokens are left out, so a string that holds just a brace cannot pass for the brace
  // itself.
  if ((Peek().kind == ResToken::PUNCT || Peek().kind == ResToken::WORD) && Peek().text == text)
  {
    ++pos_;
    return TRUE;
  }
  return FALSE;
}

Bool ResReader::Expect(const char* punct)
{
  if (Peek().kind == ResToken::PUNCT && Peek().text == punct)
  {
    ++pos_;
    return TRUE;
  }
  // The mismatched token is not consumed, so the reason names that token and its line.
  return Fail(std::string("expected '") + punct + "', found " + Describe(Peek()));
}

Bool ResReader::ExpectWord(std::string* word)
{
  if (Peek().kind != ResToken::WORD)
    return Fail("expected a name, found " + Describe(Peek()));
  *word = tokens_[pos_++].text;
  return TRUE;
}

Bool ResReader::ExpectText(std::string* text)
{
  if (Peek().kind != ResToken::TEXT)
    return Fail("expected a string, found " + Describe(Peek()));
  *text = tokens_[pos_++].text;
  return TRUE;
}

Bool ResReader::ExpectNumber(std::string* number)
{
  if (Peek().kind != ResToken::NUMBER)
    return Fail("expected a number, found " + Describe(Peek()));
  *number = tokens_[pos_++].text;
  return TRUE;
}

Bool ResReader::Fail(const std::string& why) const
{
  return FailAtLine(Peek().line, why);
}

Bool ResReader::FailAtLine(LONG line, const std::string& why) const
{
  HostSetResourceError(path_ + ":" + std::to_string(line) + ": " + why);
  return FALSE;
}

// ---- symbol headers ---------------------------------------------------------

namespace
{
// "SYM [= value]" with value a number or an earlier symbol.
Bool ReadEnumEntry(ResReader& in, ResSymbols* symbols, LONG* next)
{
  std::string name;
  if (!in.ExpectWord(&name))
    return FALSE;
  // The map gathers every enum of the header, so a name must be unique across all of them.
  if (symbols->count(name))
    return in.Fail("symbol " + name + " is defined twice");
  // Values count on as in C: A, B = 5, C gives 0, 5 and 6.
  LONG value = *next;
  if (in.Accept("="))
  {
    const ResToken t = in.Peek();
    if (t.kind == ResToken::WORD)
    {
      auto known = symbols->find(t.text);
      if (known == symbols->end())
        return in.Fail("symbol " + t.text + " is not defined before its use");
      value = known->second;
    }
    else if (t.kind != ResToken::NUMBER || !ParseLong(t.text, &value))
      return in.Fail("expected an integer value for " + name);
    // Consumed only after the checks, so the failures above report the value's own line.
    in.Skip();
  }
  (*symbols)[name] = value;
  *next = value + 1;
  return TRUE;
}

Bool ReadEnum(ResReader& in, ResSymbols* symbols)
{
  std::string tag;
  // The enum's tag is optional, and its text is dropped.
  if (in.Peek().kind == ResToken::WORD && !in.ExpectWord(&tag))
    return FALSE;
  if (!in.Expect("{"))
    return FALSE;
  LONG next = 0;
  while (!in.Accept("}"))
  {
    if (!ReadEnumEntry(in, symbols, &next))
      return FALSE;
    // The closing brace is only peeked at here; the loop condition consumes it. A comma before the
    // brace is accepted, so { A, } reads like { A }.
    if (!in.Accept(",") && !(in.Peek().kind == ResToken::PUNCT && in.Peek().text == "}"))
      return in.Fail("expected ',' or '}' in the enum");
  }
  return in.Expect(";");
}
}

Bool HostReadSymbols(const std::string& path, ResSymbols* symbols)
{
  ResReader in;
  if (!in.Open(path, TRUE))
    return FALSE;
  // Nothing but enums may stand at the top level. Symbols read before a failure stay in the map.
  while (!in.AtEnd())
  {
    if (!in.Accept("enum"))
      return in.Fail("expected an enum, found " + Describe(in.Peek()));
    if (!ReadEnum(in, symbols))
      return FALSE;
  }
  return TRUE;
}

// ---- string tables ----------------------------------------------------------

Bool HostReadStringTable(const std::string& path, const std::string& name, const ResSymbols& symbols,
                         std::map<std::string, std::string>* texts)
{
  ResReader in;
  if (!in.Open(path, FALSE))
    return FALSE;
  if (!in.Accept("STRINGTABLE"))
    return in.Fail("expected STRINGTABLE, found " + Describe(in.Peek()));
  // An empty name asks for a table without one: the brace must then follow STRINGTABLE directly.
  if (!name.empty())
  {
    std::string table;
    if (!in.ExpectWord(&table))
      return FALSE;
    if (table != name)
      return in.Fail("the string table is named " + table + ", expected " + name);
  }
  if (!in.Expect("{"))
    return FALSE;
  while (!in.Accept("}"))
  {
    std::string symbol, text;
    if (!in.ExpectWord(&symbol))
      return FALSE;
    // A WORD is never empty, so with an empty name the symbols map alone decides.
    if (symbol != name && !symbols.count(symbol))
      return in.Fail("symbol " + symbol + " is not defined");
    // The caller's map is not cleared first, so a symbol it already holds counts as a duplicate
    // too.
    if (texts->count(symbol))
      return in.Fail("symbol " + symbol + " has two strings");
    if (!in.ExpectText(&text) || !in.Expect(";"))
      return FALSE;
    (*texts)[symbol] = text;
  }
  if (!in.AtEnd())
    return in.Fail("unexpected " + Describe(in.Peek()) + " after the string table");
  return TRUE;
}
