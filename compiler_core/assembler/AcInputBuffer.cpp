// The built-in input buffer and the condition codes of conditional jumps.
#include "compiler_core/assembler/AcInputBuffer.h"

#include "compiler_core/assembler/AsSourcePositionProvider.h"
#include "isa/Stm8InstructionSet.h"

#include <cctype>
#include <string>

AcInputBufferBuiltin::AcInputBufferBuiltin(std::string_view source, AsSourcePositionProvider* provider,
                                           const DiSourcePosition& start)
    : provider_(provider), start_(start) {
  text_.reserve(source.size() + 2);
  text_ += ' ';
  text_.append(source);
  text_ += '\n';
}

int AcInputBufferBuiltin::ReadChar() {
  if (readIndex_ >= text_.size()) return -1;
  // Unsigned: a byte of 0x80 or more is a character the scanner reports, not the end.
  return static_cast<unsigned char>(text_[readIndex_++]);
}

DiSourcePosition AcInputBufferBuiltin::Position() {
  if (!provider_) return start_;
  // Asked before the character is read: the source offset of the next character, the leading
  // blank taking the first one's.
  uint32_t offset = readIndex_ >= 1 ? readIndex_ - 1 : 0;
  return provider_->RangeOf(offset, offset).Start();
}

namespace {

// The row of the conditional relative jump spelled `upper`: every relative jump of the
// instruction table whose name starts with JR but JRA, which has a token of its own.
const Stm8Instruction* ConditionalJumpRow(std::string_view upper) {
  if (!upper.starts_with("JR") || upper == "JRA") return nullptr;
  return Stm8FindInstruction(Stm8MnemonicNamed(upper), Stm8OperandKind::Rel);
}

}  // namespace

bool IsConditionalJump(std::string_view upper) { return ConditionalJumpRow(upper) != nullptr; }

int32_t JrccConditionCode(std::string_view mnemonic, int32_t code) {
  if (mnemonic.size() < 3 || mnemonic.size() > 5) return 0;
  std::string upper = "JR";
  for (char c : mnemonic.substr(2)) upper += char(std::toupper(static_cast<unsigned char>(c)));
  const Stm8Instruction* row = ConditionalJumpRow(upper);
  if (!row) return code;
  // The condition is what the jump's opcode adds to JRA's.
  return int32_t(Stm8Opcode(*row) ^ Stm8Opcode(*Stm8FindInstruction(Stm8Mnemonic::JRA, Stm8OperandKind::Rel)));
}
