// The arguments of one message, from which the application interface composes its text.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>
#include <vector>

// Carries the types, symbols, positions and strings a message text needs, plus a number, a literal
// mark and a check number. Callers fill it through a factory or chained Add calls, and readers
// take entries out by index after consulting the counts. Types and symbols are handled only as
// pointers, so declaring their names is enough here.
class PaType;
class PaSymbol;

// Types and symbols are not owned and must outlive the arguments and their copies; positions and
// strings are stored by value.
class MsMessageArgs {
public:
  MsMessageArgs() = default;

  static MsMessageArgs FromSymbolAndType(const PaSymbol* symbol, const PaType* type);
  static MsMessageArgs FromTypes(const PaType* type1, const PaType* type2);
  static MsMessageArgs FromSymbols(const PaSymbol* symbol1, const PaSymbol* symbol2);
  static MsMessageArgs FromStringAndSymbol(const std::string& text, const PaSymbol* symbol);
  static MsMessageArgs FromStrings(const std::string& text1, const std::string& text2);
  // The only factory that sets the number, the literal mark and the check; the others leave the
  // defaults 0, false and -1.
  static MsMessageArgs FromFrontEnd(const PaType* type1, const PaType* type2, const PaSymbol* symbol1,
                                    const PaSymbol* symbol2, const char* text1, const char* text2,
                                    const DiSourcePosition& position, int32_t number, bool literal,
                                    int32_t check);

  MsMessageArgs& AddType(const PaType* type);
  MsMessageArgs& AddSymbol(const PaSymbol* symbol);
  MsMessageArgs& AddPosition(const DiSourcePosition& position);
  MsMessageArgs& AddString(std::string text);

  size_t TypeCount() const { return types_.size(); }
  size_t SymbolCount() const { return symbols_.size(); }
  size_t PositionCount() const { return positions_.size(); }
  size_t StringCount() const { return strings_.size(); }
  // Asking for an argument that is not there is a consistency failure.
  const PaType* Type(size_t i) const;
  const PaSymbol* Symbol(size_t i) const;
  // The reference points into the list, so a later AddPosition can invalidate it; the same holds
  // for String and AddString.
  const DiSourcePosition& Position(size_t i) const;
  const std::string& String(size_t i) const;

  int32_t Number() const { return number_; }
  bool IsLiteralText() const { return literal_ != 0; }
  // Lets a caller set the mark on arguments made by any factory.
  void SetLiteralText(bool literal) { literal_ = literal; }
  int32_t Check() const { return check_; }  // MISRA C check number, -1 for none

private:
  int32_t number_ = 0;
  uint8_t literal_ = 0;
  std::vector<const PaType*> types_;
  std::vector<const PaSymbol*> symbols_;
  std::vector<DiSourcePosition> positions_;
  std::vector<std::string> strings_;
  int32_t check_ = -1;
};
