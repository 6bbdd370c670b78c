// How the operands of an STM8 assembler statement read in its text: an allocated register by
// its assembler name (under "l" or "h" the low or high byte of a word), and an operand that
// keeps its value expression (memory, immediate) by the text of that value; an output in memory
// lives in a virtual register, page-zero memory that the allocator hands out.
#pragma once

#include "compiler_core/codegen/CgInlineAsmArgInfo.h"

#include <cstdint>
#include <string>

class BeCvm;
class CgAsmCvm;

// The operand classes of the STM8 constraints: 17 lives in a register; the kept classes have
// no bit 4, so the operand lowering leaves their value in the statement's chain.
namespace TaAsmClass {
constexpr uint32_t kRegister = 17, kMemory = 0x20, kImmediate = 0x22;
}

class TaAsmRegisterOperand final : public InlineAsmRegisterOperand {
 public:
  // `reg`: the allocator's register number.
  explicit TaAsmRegisterOperand(int32_t reg) : reg_(reg) {}
  std::string Text() const override;
  std::string Text(const std::string& modifiers) const override;

 private:
  int32_t reg_;
};

class TaAsmTextOperand final : public InlineAsmRegisterOperand {
 public:
  explicit TaAsmTextOperand(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  std::string Text(const std::string&) const override { return text_; }

 private:
  std::string text_;
};

// Gives the operands outside registers their texts: a kept input (memory, immediate) the text of
// its value, a memory output its virtual register. An operand whose value or place is not of
// its form is reported there (Be027) and reads as nothing.
void TaGiveOperandsTexts(const CgAsmCvm& statement);
