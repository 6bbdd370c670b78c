// Message arguments: the constructors the console and the front end use, and checked access.
#include "compiler_core/diag/MsMessageArgs.h"

#include "compiler_core/util/FatalGeneralError.h"

// Builds argument lists for messages and hands the entries back by index. The factory functions
// fill an empty object through the Add methods, which append to one list per sort of argument, so
// an index counts only within its own sort. Optional null arguments are left out, and reading past
// the end of a list is reported as a fatal error.
MsMessageArgs MsMessageArgs::FromSymbolAndType(const PaSymbol* symbol, const PaType* type) {
  MsMessageArgs args;
  if (symbol) args.AddSymbol(symbol);
  if (type) args.AddType(type);
  return args;
}

// The first type is stored unchecked, even when null; only the second is optional.
MsMessageArgs MsMessageArgs::FromTypes(const PaType* type1, const PaType* type2) {
  MsMessageArgs args;
  args.AddType(type1);
  if (type2) args.AddType(type2);
  return args;
}

// As with types, only the second symbol may be left out by passing null.
MsMessageArgs MsMessageArgs::FromSymbols(const PaSymbol* symbol1, const PaSymbol* symbol2) {
  MsMessageArgs args;
  args.AddSymbol(symbol1);
  if (symbol2) args.AddSymbol(symbol2);
  return args;
}

MsMessageArgs MsMessageArgs::FromStringAndSymbol(const std::string& text, const PaSymbol* symbol) {
  MsMessageArgs args;
  args.AddString(text);
  if (symbol) args.AddSymbol(symbol);
  return args;
}

// Both strings are added even when empty, so String(0) and String(1) are both present.
MsMessageArgs MsMessageArgs::FromStrings(const std::string& text1, const std::string& text2) {
  MsMessageArgs args;
  args.AddString(text1);
  args.AddString(text2);
  return args;
}

// Absent arguments leave no gap: with type1 null and type2 given, type2 becomes Type(0). Callers
// must therefore go by the counts and not by the parameter positions.
MsMessageArgs MsMessageArgs::FromFrontEnd(const PaType* type1, const PaType* type2, const PaSymbol* symbol1,
                                          const PaSymbol* symbol2, const char* text1, const char* text2,
                                          const DiSourcePosition& position, int32_t number, bool literal,
                                          int32_t check) {
  MsMessageArgs args;
  for (const PaType* type : {type1, type2})
    if (type) args.AddType(type);
  for (const PaSymbol* symbol : {symbol1, symbol2})
    if (symbol) args.AddSymbol(symbol);
  for (const char* text : {text1, text2})
    if (text) args.AddString(text);
  // An unset position is dropped, so PositionCount is then 0.
  if (!position.IsNone()) args.AddPosition(position);
  args.number_ = number;
  args.literal_ = literal;
  args.check_ = check;
  return args;
}

// Like the other Add methods, returns the object itself so that calls can be chained; the order of
// calls fixes the indexes.
MsMessageArgs& MsMessageArgs::AddType(const PaType* type) {
  types_.push_back(type);
  return *this;
}

MsMessageArgs& MsMessageArgs::AddSymbol(const PaSymbol* symbol) {
  symbols_.push_back(symbol);
  return *this;
}

MsMessageArgs& MsMessageArgs::AddPosition(const DiSourcePosition& position) {
  positions_.push_back(position);
  return *this;
}

MsMessageArgs& MsMessageArgs::AddString(std::string text) {
  // The parameter is already the method's own copy, so moving it avoids a second one.
  strings_.push_back(std::move(text));
  return *this;
}

// The valid indexes end at the count minus one: with a single type, Type(0) works and Type(1) is
// reported as missing.
const PaType* MsMessageArgs::Type(size_t i) const {
  if (i >= types_.size()) FatalGeneralErrorF("MsConsole: missing type substitution");
  return types_[i];
}

const PaSymbol* MsMessageArgs::Symbol(size_t i) const {
  if (i >= symbols_.size()) FatalGeneralErrorF("MsConsole: missing symbol substitution");
  return symbols_[i];
}

const DiSourcePosition& MsMessageArgs::Position(size_t i) const {
  if (i >= positions_.size()) FatalGeneralErrorF("MsConsole: missing source position substitution");
  return positions_[i];
}

const std::string& MsMessageArgs::String(size_t i) const {
  if (i >= strings_.size()) FatalGeneralErrorF("MsConsole: missing string substitution");
  return strings_[i];
}
