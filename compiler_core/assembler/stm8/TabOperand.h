// The operands of STM8 instructions: the descriptors the parser hands the instruction makers
// (a form code, then a size code, an expression and an index register as the form needs), and
// the encoding of an addressed operand, which picks the zero-offset, 8-bit or 16-bit form of
// its addressing mode from the operand's value and writes that form's opcode and the offset
// field.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>

class AcInstruction;
class ApAction;
class AeExpression;

// Operand forms and size codes as the parser writes them.
enum TabForm : int32_t {
  kFormNone = 0, kFormA = 1, kFormXL, kFormXH, kFormYL, kFormYH, kFormX, kFormY, kFormSP, kFormCC,
  kFormImmediate = 10, kFormMemory = 11, kFormIndexed = 12, kFormPointer = 13, kFormIndexedPointer = 14,
};
enum TabSize : int32_t { kSizeOpen = 15, kSizeZero = 16, kSizeShort = 17, kSizeLong = 18 };

// ELF relocation types the instruction classes ask for by name.
constexpr int32_t kRelocPcRel8 = 5;
constexpr int32_t kRelocDir16Lwrd = 13;

struct TabOperandDescriptor {
  int32_t form = kFormNone;
  int32_t size = kSizeOpen;
  // A copy registered for solving at the end of the assembly; null for register forms.
  AeExpression* expression = nullptr;
  int32_t index = kFormNone;
  DiSourceRange range;

  bool IsRegister() const { return form >= kFormA && form <= kFormCC; }
};

// Reads one operand's descriptor from the list.
TabOperandDescriptor ReadOperand(ApAction& list);

// The opcodes (prefix in the high byte) of an addressed operand's forms: without an offset,
// with an 8-bit and with a 16-bit field; kTabNoForm where the addressing mode lacks the form.
constexpr uint32_t kTabNoForm = 0xFFFFFFFF;
struct TabForms {
  uint32_t zero = kTabNoForm;
  uint32_t shortForm = kTabNoForm;
  uint32_t longForm = kTabNoForm;
  // The 8-bit field is unsigned (the offsets from the stack pointer).
  bool isUnsigned = false;

  bool HasZero() const { return zero != kTabNoForm; }
  bool HasShort() const { return shortForm != kTabNoForm; }
  bool HasLong() const { return longForm != kTabNoForm; }
};

class TabOperand {
public:
  // A requested long form where there is none reports and continues with the constant 0,
  // its size left open.
  TabOperand(const TabOperandDescriptor& operand, const TabForms& forms);
  TabOperand(const TabOperand&) = delete;
  TabOperand& operator=(const TabOperand&) = delete;

  // The size code, resolved from the operand's value once it is solved and absolute.
  int32_t SizeCode();
  // Bytes of the instruction with this operand: opcode (with its prefix) and offset field.
  int32_t Size();
  // Whether the form can no longer change.
  bool Settled();
  // Writes the chosen form's opcode and the offset field (with the ELF relocation type when
  // not 0).
  void Encode(AcInstruction& item, int32_t relocation = 0);

  AeExpression& Expression() const { return *expression_; }
  const DiSourceRange& Range() const { return range_; }

private:
  struct Choice {
    int32_t bits;
    uint32_t opcode;
  };
  Choice Choose();
  bool SolvedValue(int64_t& value) const;

  int32_t size_;
  AeExpression* expression_;
  TabForms forms_;
  DiSourceRange range_;
};

// Field writers shared by the instruction classes: a constant opcode of one or two bytes,
// and an expression field with its range check (the message names the check in the report).
void WriteOpcode(AcInstruction& item, uint32_t opcode);
void WriteOpcode(AcInstruction& item, uint32_t opcode, int32_t bytes);
void WriteField(AcInstruction& item, int32_t bits, AeExpression& expression, int64_t lower, int64_t upper,
                const std::string& message = {}, int32_t relocation = 0);
// Attaches the range check to the expression and reports a value outside it.
void CheckField(AeExpression& expression, int64_t lower, int64_t upper, const std::string& message = {});
// The signed and unsigned range of a field of the width.
int64_t FieldLower(int32_t bits, bool isUnsigned);
int64_t FieldUpper(int32_t bits);
bool HasPrefix(uint32_t opcode);
// A solved, absolute value of the expression.
bool AbsoluteValueOf(AeExpression& expression, int64_t& value);
