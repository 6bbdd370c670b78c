// The executor's data, bit and flag instructions: each takes its operands, runs the ALU or
// bit operation and stores to the first operand.
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"

void TdInstr::Binary(uint64_t stamp, TdAluOp op, bool word) {
  uint16_t a = FetchOperand(stamp, word, opcode_.operand1, false);
  uint16_t b = FetchOperand(stamp, word, opcode_.operand2, false);
  StoreOperand(stamp, word, opcode_.operand1, Alu(word, op, a, b, true));
}

void TdInstr::Unary(uint64_t stamp, TdAluOp op, bool word, uint16_t b) {
  uint16_t a = FetchOperand(stamp, word, opcode_.operand1, false);
  StoreOperand(stamp, word, opcode_.operand1, Alu(word, op, a, b, true));
}

void TdInstr::Compare(uint64_t stamp, TdAluOp op, bool word) {
  uint16_t a = FetchOperand(stamp, word, opcode_.operand1, false);
  uint16_t b = FetchOperand(stamp, word, opcode_.operand2, false);
  Alu(word, op, a, b, true);
}

void TdInstr::Load(uint64_t stamp, bool word, bool alwaysFlags) {
  uint16_t value = FetchOperand(stamp, word, opcode_.operand2, false);
  StoreOperand(stamp, word, opcode_.operand1, value);
  // Moves between registers leave the flags alone.
  bool touchesMemory = !TdIsRegisterKind(opcode_.operand1.kind) || !TdIsRegisterKind(opcode_.operand2.kind);
  if (alwaysFlags || touchesMemory)
    Alu(word, TdAluOp::TestLoad, value, 0, true);
}

void TdInstr::AddToSp(uint64_t stamp, TdAluOp op) {
  // ADD SP,#byte and SUB SP,#byte: 16-bit arithmetic that leaves the flags alone.
  uint16_t sp = FetchOperand(stamp, true, opcode_.operand1, false);
  uint16_t byte = FetchOperand(stamp, false, opcode_.operand2, false);
  StoreOperand(stamp, true, opcode_.operand1, Alu(true, op, sp, byte, false));
}

void TdInstr::Exchange(uint64_t stamp, bool word) {
  uint16_t first = FetchOperand(stamp, word, opcode_.operand1, false);
  uint16_t second = FetchOperand(stamp, word, opcode_.operand2, false);
  StoreOperand(stamp, word, opcode_.operand1, second);
  StoreOperand(stamp, word, opcode_.operand2, first);
}

void TdInstr::Divide(uint64_t stamp, bool wordDivisor) {
  uint16_t dividend = FetchOperand(stamp, true, opcode_.operand1, false);
  uint16_t divisor = FetchOperand(stamp, wordDivisor, opcode_.operand2, false);
  uint16_t quotient = Alu(true, TdAluOp::Divide, dividend, divisor, true);
  // Division by zero only sets C: both operands keep their values.
  if (divisor == 0)
    return;
  StoreOperand(stamp, true, opcode_.operand1, quotient);
  StoreOperand(stamp, wordDivisor, opcode_.operand2, dividend % divisor);
}

void TdInstr::Multiply(uint64_t stamp) {
  uint16_t low = FetchOperand(stamp, true, opcode_.operand1, false) & 0xFF;
  uint16_t a = FetchOperand(stamp, false, opcode_.operand2, false);
  StoreOperand(stamp, true, opcode_.operand1, Alu(false, TdAluOp::Multiply, low, a, true));
}

void TdInstr::RotateWord(uint64_t stamp, TdAluOp op) {
  uint16_t index = FetchOperand(stamp, true, opcode_.operand1, false);
  uint16_t a = static_cast<uint16_t>(state_->Register(TdRegA, 8));
  StoreOperand(stamp, true, opcode_.operand1, Alu(true, op, index, a, true));
  // A receives the byte that left the index register.
  state_->SetRegister(TdRegA, op == TdAluOp::RotateWordLeftA ? index >> 8 : index & 0xFF, 8);
}

void TdInstr::ChangeBit(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  uint8_t byte = static_cast<uint8_t>(FetchOperand(stamp, false, operand, false));
  StoreOperand(stamp, false, operand, BitOperation(opcode_.mnemonic, byte, operand.immediate));
}

void TdInstr::ChangeFlags(uint8_t clear, uint8_t set) {
  state_->SetRegister(TdRegCC, (state_->CC() & ~clear) | set, 8);
}
