// The known character data the string routines are folded over: the initializer of read-only
// data read as a C string, and the characters an array variable is known to hold at the
// current point of the value-numbering walk. Both answer one character at a time, so a
// comparison reads them alike and stops at the first character nobody knows.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

#include <cstdint>
#include <string>

class GoVariableContentTable;
class PaSymbol;

// Reads a static initializer as a C string: byte runs and zero fill only; anything else (an
// address, a number, a wide string, an object without initializer) makes the reading fail.
class GoInitializerStringExtractor final : public PaInitializerBasicType {
public:
  bool Failed() const { return failed_; }
  // The bytes of the latest run up to its first NUL: the string only of a single run.
  const std::string& String() const { return string_; }
  // Whether the initializer was exactly one run of bytes, alone or followed by zeros: the
  // shape of a string literal, whose length is then the string's.
  bool IsSingleRun() const { return !failed_ && runs_ == 1 && !zerosBefore_; }

  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t size) override { Fail(size != 0); }
  void Zeros(uint64_t size) override { zerosBefore_ = zerosBefore_ || (size != 0 && runs_ == 0); }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) override;
  void WideBytes(uint64_t, const uint8_t*, uint32_t, uint16_t) override { Fail(); }
  void SymbolAddress(PaType*, PaSymbol*, const SsValue&) override { Fail(); }
  void Integer(PaType*, const SsValue&) override { Fail(); }
  void Float(PaType*, const SsValue&) override { Fail(); }
  void FixedPoint(PaType*, const SsValue&) override { Fail(); }
  void SymbolAddressOffset(PaType*, PaSymbol*, const SsValue&) override { Fail(); }
  void IntegerAsPointer(PaType*, const SsValue&) override { Fail(); }

private:
  void Fail(bool really = true) { failed_ = failed_ || really; }

  std::string string_;
  bool failed_ = false;
  uint32_t runs_ = 0;
  bool zerosBefore_ = false;
};

// Whether the symbol is read-only initialised data whose value no other unit replaces: a
// variable that is a constant object with an initializer and not weak.
bool GoIsConstantData(PaSymbol* symbol);
// The string of a symbol whose initializer is one run of bytes (alone or followed by zeros, as
// a string literal's is); false for any other initializer or none.
bool GoSingleRunString(PaSymbol* symbol, std::string& string);
// The string held by read-only initialised data; false when it is no such data or its
// initializer is not a string.
bool GoConstantString(PaSymbol* symbol, std::string& string);

// One argument's characters, asked one position at a time.
class ArgumentHolder {
public:
  virtual ~ArgumentHolder() = default;
  // Whether the character at the position is known, and then which it is.
  virtual bool CharAt(uint64_t position, uint8_t& character) const = 0;
};

// A string with its terminating NUL; nothing is known past it.
class LiteralHolder final : public ArgumentHolder {
public:
  explicit LiteralHolder(std::string string) : string_(std::move(string)) {}
  bool CharAt(uint64_t position, uint8_t& character) const override;

private:
  std::string string_;
};

// The characters an array variable holds at the current point of the walk: only offsets whose
// content is a known byte constant answer.
class ArrayContentHolder final : public ArgumentHolder {
public:
  ArrayContentHolder(const GoVariableContentTable& contents, int32_t variable)
      : contents_(contents), variable_(variable) {}
  bool CharAt(uint64_t position, uint8_t& character) const override;

private:
  const GoVariableContentTable& contents_;
  int32_t variable_;
};
