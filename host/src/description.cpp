// Descriptions: the parameter layout of a plug-in type, read from its folder.
//
//   res/description/<name>.h               enum { SYM = id, ... }
//   res/description/<name>.res             the layout, below
//   res/strings_us/description/<name>.str  STRINGTABLE <name> { <name> "..."; SYM "label"; ... }
//
// The layout the host reads:
//   CONTAINER <name> { item... }
//   item   := NAME <name>; | INCLUDE Obase; | MAIN group-id; | group | param
//   group  := GROUP [SYM] { DEFAULT n; | COLUMNS n; | SCALE_H; | group | param ... }
//   param  := LONG|REAL|BOOL|SPLINE|VECTOR|STRING SYM { property... }
//   property := MIN n; | MAX n; | STEP n; | MINSLIDER n; | MAXSLIDER n; | UNIT METER|DEGREE|PERCENT|REAL;
//             | CUSTOMGUI word; | ANIM ON|OFF|MIX; | CYCLE { SYM; ... }   (CYCLE: LONG only)
// Every SYM resolves through the .h (group ids may also be the host's own), and no
// id is declared twice.

#include <cctype>
#include <set>
#include "host_internal.h"
#include "resource_text.h"
#include "c4d_hostentry.h"

namespace
{
// Symbols the host itself defines for every description.
const ResSymbols& HostSymbols()
{
  static const ResSymbols symbols = { { "ID_OBJECTPROPERTIES", 1000 } };
  return symbols;
}

// INCLUDE only checks its name against this set; nothing is read or added for the base.
const std::set<std::string>& BaseDescriptions()
{
  static const std::set<std::string> bases = { "Obase" };
  return bases;
}

struct ParamKind
{
  const char*   keyword;
  HostParamType type;
};

const ParamKind PARAM_KINDS[] = {
  { "LONG", HOSTPARAM_LONG },   { "REAL", HOSTPARAM_REAL },    { "BOOL", HOSTPARAM_BOOL },
  { "SPLINE", HOSTPARAM_SPLINE }, { "VECTOR", HOSTPARAM_OTHER }, { "STRING", HOSTPARAM_OTHER },
};

// Only WORD tokens can match; any other token gives null, and the caller goes on to try its other
// keywords.
const ParamKind* FindParamKind(const ResToken& t)
{
  if (t.kind != ResToken::WORD)
    return nullptr;
  for (const ParamKind& kind : PARAM_KINDS)
    if (t.text == kind.keyword)
      return &kind;
  return nullptr;
}

// A recursive descent parser: each method consumes the tokens of its own rule and returns FALSE at
// the first error, which ends the whole parse. It keeps references to the symbols and labels, so
// both must outlive it. Parameters are appended to desc as they are read, so after a failure desc
// may be partly filled and must be discarded.
class DescriptionParser
{
public:
  DescriptionParser(const ResSymbols& symbols, const std::map<std::string, std::string>& labels,
                    HostDescription* desc)
    : symbols_(symbols), labels_(labels), desc_(desc) {}

  Bool Parse(const std::string& path)
  {
    if (!in_.Open(path, FALSE))
      return FALSE;
    std::string container;
    if (!Keyword("CONTAINER") || !in_.ExpectWord(&container))
      return FALSE;
    // desc_->name must be set before Parse, as the container, NAME and error texts are all checked
    // against or built from it.
    if (container != desc_->name)
      return in_.Fail("the container is named " + container + ", expected " + desc_->name);
    if (!Block(TRUE))
      return FALSE;
    if (!in_.AtEnd())
      return in_.Fail("unexpected text after the container");
    return TRUE;
  }

private:
  Bool Keyword(const char* word)
  {
    return in_.Accept(word) || in_.Fail(std::string("expected ") + word);
  }

  // The items of a container (top) or group between braces.
  Bool Block(Bool top)
  {
    if (!in_.Expect("{"))
      return FALSE;
    while (!in_.Accept("}"))
    {
      // Tested before Item, so that a missing brace is reported as such and not as an unknown
      // keyword.
      if (in_.AtEnd())
        return in_.Fail("a '{' is not closed");
      if (!Item(top))
        return FALSE;
    }
    return TRUE;
  }

  Bool Item(Bool top)
  {
    // kind points into PARAM_KINDS, not at the token, so it stays valid once Accept moves past the
    // keyword.
    if (const ParamKind* kind = FindParamKind(in_.Peek()))
    {
      in_.Accept(kind->keyword);
      return Param(kind->type);
    }
    if (in_.Accept("GROUP"))
      return Group();
    // The top flag decides which keywords exist at this level. The others fall through to
    // UnknownKeyword, so DEFAULT directly in the container and NAME inside a group are both
    // refused.
    if (top && in_.Accept("NAME"))
      return Name();
    if (top && in_.Accept("INCLUDE"))
      return Include();
    if (top && in_.Accept("MAIN"))
      return Main();
    if (!top && (in_.Accept("DEFAULT") || in_.Accept("COLUMNS")))
      return NumberStatement();
    if (!top && in_.Accept("SCALE_H"))
      return in_.Expect(";");
    return UnknownKeyword();
  }

  Bool UnknownKeyword()
  {
    if (in_.Peek().kind == ResToken::WORD)
      return in_.Fail("unknown keyword " + in_.Peek().text);
    if (in_.Peek().kind == ResToken::PUNCT && in_.Peek().text == "}")
      return in_.Fail("unbalanced '}'");
    return in_.Fail("expected a keyword, found '" + in_.Peek().text + "'");
  }

  Bool Name()
  {
    std::string name;
    if (!in_.ExpectWord(&name))
      return FALSE;
    if (name != desc_->name)
      return in_.Fail("NAME " + name + " does not match the container " + desc_->name);
    return in_.Expect(";");
  }

  Bool Include()
  {
    std::string base;
    if (!in_.ExpectWord(&base))
      return FALSE;
    if (!BaseDescriptions().count(base))
      return in_.Fail("unknown base description " + base);
    return in_.Expect(";");
  }

  Bool Main()
  {
    std::string symbol;
    LONG        id;
    // The id is only resolved, not claimed: the group that MAIN refers to may be declared by its
    // own GROUP item, which would otherwise count as a second declaration.
    return in_.ExpectWord(&symbol) && ResolveGroup(symbol, &id) && in_.Expect(";");
  }

  Bool Group()
  {
    // The symbol is optional; a group without one claims no id.
    if (in_.Peek().kind == ResToken::WORD)
    {
      std::string symbol;
      LONG        id;
      in_.ExpectWord(&symbol);
      if (!ResolveGroup(symbol, &id))
        return FALSE;
      // Groups named by a host symbol are exempt from the duplicate check, so such a group can
      // appear more than once.
      if (!HostSymbols().count(symbol) && !ClaimId(symbol, id))
        return FALSE;
    }
    // Groups can nest to any depth, but the nesting is not recorded: their parameters land in the
    // one flat list of desc_.
    return Block(FALSE);
  }

  Bool Param(HostParamType type)
  {
    HostDescParam param;
    param.type = type;
    // The order matters: the symbol must be read before it can be resolved, and ClaimId needs the
    // id that Resolve fills in.
    if (!in_.ExpectWord(&param.symbol) || !Resolve(param.symbol, &param.id) || !ClaimId(param.symbol, param.id))
      return FALSE;
    param.label = Label(param.symbol);
    if (!in_.Expect("{"))
      return FALSE;
    while (!in_.Accept("}"))
      if (!Property(&param))
        return FALSE;
    // Added only after the closing brace, so the list follows the order of the file and never
    // holds a half-read parameter.
    desc_->params.push_back(param);
    return TRUE;
  }

  Bool Property(HostDescParam* param)
  {
    static const char* const NUMBERED[] = { "MIN", "MAX", "STEP", "MINSLIDER", "MAXSLIDER" };
    // The values of these properties are checked for form and then dropped; only cycles are kept
    // in the parameter.
    for (const char* word : NUMBERED)
      if (in_.Accept(word))
        return NumberStatement();
    if (in_.Accept("UNIT"))
      return OneOf({ "METER", "DEGREE", "PERCENT", "REAL" }, "unit");
    if (in_.Accept("ANIM"))
      return OneOf({ "ON", "OFF", "MIX" }, "ANIM setting");
    if (in_.Accept("CUSTOMGUI"))
    {
      std::string gui;
      return in_.ExpectWord(&gui) && in_.Expect(";");
    }
    if (in_.PeekWord("CYCLE"))
    {
      if (param->type != HOSTPARAM_LONG)
        return in_.Fail("CYCLE is only for LONG parameters (" + param->symbol + ")");
      in_.Accept("CYCLE");
      return Cycle(param);
    }
    // The end of the text has to be caught here, because the loop in Param stops only at a closing
    // brace or a failure.
    if (in_.AtEnd())
      return in_.Fail("a '{' is not closed");
    return UnknownKeyword();
  }

  Bool Cycle(HostDescParam* param)
  {
    if (!in_.Expect("{"))
      return FALSE;
    while (!in_.Accept("}"))
    {
      std::string symbol;
      LONG        value;
      if (!in_.ExpectWord(&symbol) || !Resolve(symbol, &value) || !in_.Expect(";"))
        return FALSE;
      // Compares values, not symbols: two different symbols both defined as 2 clash. A second
      // CYCLE block on the same parameter adds to the same list and is checked against it as well.
      for (const auto& entry : param->cycle)
        if (entry.first == value)
          return in_.Fail("the cycle of " + param->symbol + " holds the value " + std::to_string(value) + " twice");
      param->cycle.push_back({ value, Label(symbol) });
    }
    return TRUE;
  }

  Bool NumberStatement()
  {
    std::string number;
    return in_.ExpectNumber(&number) && in_.Expect(";");
  }

  Bool OneOf(std::initializer_list<const char*> words, const char* what)
  {
    for (const char* word : words)
      if (in_.Accept(word))
        return in_.Expect(";");
    // No word was accepted, so Peek still shows the offending token.
    return in_.Fail(std::string("unknown ") + what + " '" + in_.Peek().text + "'");
  }

  // Writes *id only on success; callers must not use it after FALSE.
  Bool Resolve(const std::string& symbol, LONG* id)
  {
    auto found = symbols_.find(symbol);
    if (found == symbols_.end())
      return in_.Fail("symbol " + symbol + " is not defined in " + desc_->name + ".h");
    *id = found->second;
    return TRUE;
  }

  // A definition in the .h wins over the host's. If the .h sets ID_OBJECTPROPERTIES to 1200, the
  // group gets 1200; without that line it gets 1000.
  Bool ResolveGroup(const std::string& symbol, LONG* id)
  {
    auto host = HostSymbols().find(symbol);
    if (host != HostSymbols().end() && !symbols_.count(symbol))
    {
      *id = host->second;
      return TRUE;
    }
    return Resolve(symbol, id);
  }

  // Groups and parameters share one set of ids, so a group with id 1001 and a LONG with id 1001
  // clash even though their symbols differ. insert reports through second whether the id was new.
  Bool ClaimId(const std::string& symbol, LONG id)
  {
    if (!ids_.insert(id).second)
      return in_.Fail("id " + std::to_string(id) + " of " + symbol + " is declared twice");
    return TRUE;
  }

  // A missing label is not an error: the parameter or cycle entry just gets an empty one.
  std::string Label(const std::string& symbol) const
  {
    auto found = labels_.find(symbol);
    return found == labels_.end() ? std::string() : found->second;
  }

  ResReader                                 in_;
  const ResSymbols&                         symbols_;
  const std::map<std::string, std::string>& labels_;
  HostDescription*                          desc_;
  std::set<LONG>                            ids_;
};

// The symbols are read first because both the string table and the layout are read against them.
// All three files are required, so a failure in one makes the whole read fail.
Bool ReadDescription(LONG id, const std::string& name, const std::string& folder, HostDescription* desc)
{
  const std::string res = HostJoinPath(folder, "res");
  ResSymbols symbols;
  if (!HostReadSymbols(HostJoinPath(res, "description/" + name + ".h"), &symbols))
    return FALSE;
  std::map<std::string, std::string> labels;
  if (!HostReadStringTable(HostJoinPath(res, "strings_us/description/" + name + ".str"), name, symbols, &labels))
    return FALSE;
  desc->id   = id;
  desc->name = name;
  DescriptionParser parser(symbols, labels, desc);
  return parser.Parse(HostJoinPath(res, "description/" + name + ".res"));
}

// A name becomes part of file paths: plain names only.
Bool IsPlainName(const std::string& name)
{
  if (name.empty())
    return FALSE;
  // The cast is needed because isalnum is undefined for negative char values. Separators and dots
  // fail the test, so a name such as "../x" cannot lead out of the description folder.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      return FALSE;
  return TRUE;
}
}

Bool HostRegisterDescription(LONG id, const String& name, const Filename& folder)
{
  if (HostFaultHit(FAULT_REGISTER_DESCRIPTION))
  {
    HostSetResourceError("the host refused the description (fault injected)");
    return FALSE;
  }
  // A null name becomes an empty one, which IsPlainName then refuses.
  const std::string text = name.GetCString() ? name.GetCString() : "";
  if (!IsPlainName(text))
  {
    HostSetResourceError("'" + text + "' is not a description name");
    return FALSE;
  }
  if (!folder.Content())
  {
    HostSetResourceError("no plug-in folder to read the description " + text + " from");
    return FALSE;
  }
  // Filled locally and handed to the registry only after the full read succeeds, so a failed one
  // leaves no partial description registered.
  HostDescription desc;
  if (!ReadDescription(id, text, folder.GetString().GetCString(), &desc))
    return FALSE;
  HostAddDescription(desc);
  // Clears the message an earlier failed attempt may have left.
  HostSetResourceError("");
  return TRUE;
}
