// The directive and label items of the assembler: labels and "$", the data and space
// directives, CODE and DATA, the size tests and LIMIT, and the assignments of whole sources,
// with the object-format check of directives. Each maker reads its operands from the parser's action
// lists, makes its item and appends it to the assembler list.
#pragma once

#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/ApAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AeExpression;
struct SymbolRecord;

// A directive item: which object formats it may be written in, and its name in messages.
class AdDirective : public AcInstruction {
public:
  using AcInstruction::AcInstruction;
  virtual bool SupportedInElf() const { return true; }
  virtual bool SupportedInKobin() const { return true; }
  virtual std::string Designator() const { return {}; }
  // Reports a directive the run's object format cannot carry (As078, As079).
  void CheckObjectFormat();

protected:
  // Reserves the bytes after the item's address without writing them.
  void Reserve(int64_t bytes);
};

// A label in the label field: its address is the place of what follows on the line.
class AdLabel final : public AcInstruction {
public:
  AdLabel(const DiSourceRange& range, std::string name) : AcInstruction(range), name_(std::move(name)) {}
  bool HasCode() const override { return false; }
  // As007, As008 or As019 when the name is taken; the list carries the item when one is made.
  static ApAction Create(ApAction label);
  // Once per symbol: the label the output gave it is defined where the output part has run on
  // to, which must be where the layout put the label. A function's label too: its function is
  // handed over when the module ends, after the part's content, and finds its label there.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

private:
  std::string name_;
};

// EQU, "=", SET, VAR, ASSIGN and DEFINE of a whole source: the name takes the value of the
// expression; the list shows the value in the address column.
class AdAssign final : public AdDirective {
public:
  AdAssign(const DiSourceRange& range, std::string name, AeExpression* value)
      : AdDirective(range), name_(std::move(name)), value_(value) {}
  // Kind: equ, set or define. In inline text As075 and no item; a string value As061 and the
  // name known without a value; a DEFINE value that is not constant where the line stands
  // As077, and the name becomes an equ. A name the symbol table refuses leaves the item
  // skipped, but listed.
  static ApAction Create(int32_t kind, ApAction label, ApAction directive, ApAction value);
  bool HasCode() const override { return false; }
  int64_t ListAddress(bool& shown) override;
  // Once per symbol: the label the output gave it is defined as the value when that is an
  // absolute constant, else as 0.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

private:
  std::string name_;
  // Owned by the pending list; null for a string value.
  AeExpression* value_;
};

// REQUIRE, in inline text as in whole sources: the linker keeps the part only together with
// what the expression names. It takes no room; its code is the requirement record (KOBIN) or
// relocation (ELF).
class AdRequire final : public AdDirective {
public:
  AdRequire(const DiSourceRange& range, AeExpression* required) : AdDirective(range), required_(required) {}
  static ApAction Create(ApAction directive, ApAction required);
  bool HasCode() const override { return false; }
  void Encode() override { Stream().Require(*required_); }

private:
  // Owned by the pending list.
  AeExpression* required_;
};

// "$": the location at which the statement that names it starts.
class AdPlc final : public AcInstruction {
public:
  using AcInstruction::AcInstruction;
  bool HasCode() const override { return false; }
  static AeExpression* Create(const DiSourceRange& where);
};

// DC8 to DC64, DF32, DF64, DQ15 and DQ31.
class AdConstant final : public AdDirective {
public:
  AdConstant(int32_t code, const DiSourceRange& range, std::vector<AeExpression*> operands);
  static ApAction Create(ApAction directive, ApAction values);
  int32_t CodeSize() override;
  void Encode() override;

private:
  int32_t elementSize_;
  bool floating_;
  bool fraction_;
  std::vector<AeExpression*> operands_;
  int32_t size_ = -1;
};

// DS8 to DS64.
class AdSpace final : public AdDirective {
public:
  AdSpace(const DiSourceRange& range, AeExpression* bytes, bool valid)
      : AdDirective(range), bytes_(bytes), valid_(valid) {}
  static ApAction Create(ApAction directive, ApAction count);
  int32_t CodeSize() override;
  bool SizeSettled() override;
  void Encode() override;

private:
  AeExpression* bytes_;
  // False when the count names a symbol not defined yet where it is read.
  bool valid_;
};

// CODE and DATA: what the bytes that follow are; they take no room.
class AdMode final : public AdDirective {
public:
  AdMode(int32_t mode, const DiSourceRange& range) : AdDirective(range), mode_(mode) {}
  static ApAction Create(ApAction word, int32_t mode);
  int32_t Mode() const { return mode_; }
  bool HasCode() const override { return false; }
  // Switches the output part of its segment to the mode; it writes no bytes.
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

private:
  int32_t mode_;
};

// ANOTE "text": a note on the code at this place that the object keeps beside it (in ELF a
// local symbol named after the text); it takes no room.
class AdAnnotation final : public AdDirective {
public:
  AdAnnotation(std::string text, const DiSourceRange& range) : AdDirective(range), text_(std::move(text)) {}
  static ApAction Create(ApAction directive, ApAction text);
  bool HasCode() const override { return false; }
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

private:
  std::string text_;
};

// TEST_DC and TEST_BR: one constant in the fewest of 1, 2 or 4 bytes, a size that only grows.
class AdTest final : public AdDirective {
public:
  AdTest(const DiSourceRange& range, AeExpression* value) : AdDirective(range), value_(value) {}
  static ApAction Create(ApAction directive, ApAction value);
  int32_t CodeSize() override;
  bool SizeSettled() override;
  void Encode() override;

private:
  AeExpression* value_;
  int32_t size_ = 0;
};

// LIMIT: a range check on an expression, carried to the linker when still open.
class AdLimit final : public AdDirective {
public:
  AdLimit(const DiSourceRange& range, AeExpression* guarded) : AdDirective(range), guarded_(guarded) {}
  static ApAction Create(ApAction value, ApAction low, ApAction high, ApAction message);
  bool SupportedInElf() const override { return false; }
  std::string Designator() const override { return "LIMIT"; }
  void Encode() override;

private:
  AeExpression* guarded_;
};

// The record of the name; an unknown name is declared (not defined, not referenced; weak
// when asked). Null without a symbol table.
SymbolRecord* AdDeclare(const std::string& name, const DiSourceRange& where, bool weak);

// An operand that must be an absolute value known where it stands (no forward reference, no
// external symbol): its value, or false after the check's report.
bool AdKnownValue(ApAction& list, int64_t& value);
// The same within the range, which is checked (As025) when the value is known.
bool AdKnownValueInRange(ApAction& list, std::optional<std::pair<int64_t, int64_t>> range, int64_t& value);

// Directives of whole sources met in inline assembly: As075 at the directive, no item.
ApAction AdReportInlineOnly(ApAction directive);
// Outside a whole source: As075 at the directive, and true.
bool AdRefusedInline(const ApAction& directive);
