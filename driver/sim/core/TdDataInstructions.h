// The executor's data, bit and flag instructions, included by the instruction handlers:
// each takes its operands, runs the ALU or bit operation and stores to the first operand.
// An operand is fetched again for the store, so a pointer operand is read twice, as the
// data breakpoints and the data log see it.
#pragma once

#include "driver/sim/core/TdAlu.h"
#include "driver/sim/core/TdOperands.h"

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Binary(TdAluOp op, bool word) {
  const uint16_t a = Fetch<K1>(word, Operand1());
  const uint16_t b = Fetch<K2>(word, Operand2());
  Store<K1>(word, Operand1(), Alu(word, op, a, b, true));
}

template <Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::Unary(TdAluOp op, bool word, uint16_t b) {
  const uint16_t a = Fetch<K1>(word, Operand1());
  Store<K1>(word, Operand1(), Alu(word, op, a, b, true));
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Compare(TdAluOp op, bool word) {
  const uint16_t a = Fetch<K1>(word, Operand1());
  const uint16_t b = Fetch<K2>(word, Operand2());
  Alu(word, op, a, b, true);
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Load(bool word, bool alwaysFlags) {
  const uint16_t value = Fetch<K2>(word, Operand2());
  Store<K1>(word, Operand1(), value);
  // Moves between registers leave the flags alone.
  constexpr bool touchesMemory = !Stm8IsRegisterKind(K1) || !Stm8IsRegisterKind(K2);
  if (alwaysFlags || touchesMemory)
    Alu(word, TdAluOp::TestLoad, value, 0, true);
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::AddToSp(TdAluOp op) {
  // ADD SP,#byte and SUB SP,#byte: 16-bit arithmetic that leaves the flags alone.
  const uint16_t sp = Fetch<K1>(true, Operand1());
  const uint16_t byte = Fetch<K2>(false, Operand2());
  Store<K1>(true, Operand1(), Alu(true, op, sp, byte, false));
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Exchange(bool word) {
  const uint16_t first = Fetch<K1>(word, Operand1());
  const uint16_t second = Fetch<K2>(word, Operand2());
  Store<K1>(word, Operand1(), second);
  Store<K2>(word, Operand2(), first);
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Divide(bool wordDivisor) {
  const uint16_t dividend = Fetch<K1>(true, Operand1());
  const uint16_t divisor = Fetch<K2>(wordDivisor, Operand2());
  const uint16_t quotient = Alu(true, TdAluOp::Divide, dividend, divisor, true);
  // Division by zero only sets C: both operands keep their values.
  if (divisor == 0)
    return;
  Store<K1>(true, Operand1(), quotient);
  Store<K2>(wordDivisor, Operand2(), dividend % divisor);
}

template <Stm8OperandKind K1, Stm8OperandKind K2>
[[gnu::always_inline]] inline void TdInstr::Multiply() {
  const uint16_t low = Fetch<K1>(true, Operand1()) & 0xFF;
  const uint16_t a = Fetch<K2>(false, Operand2());
  Store<K1>(true, Operand1(), Alu(false, TdAluOp::Multiply, low, a, true));
}

template <Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::RotateWord(TdAluOp op) {
  const uint16_t index = Fetch<K1>(true, Operand1());
  const uint16_t a = static_cast<uint16_t>(state_->Register(TdRegA, 8));
  Store<K1>(true, Operand1(), Alu(true, op, index, a, true));
  // A receives the byte that left the index register.
  state_->SetRegister(TdRegA, op == TdAluOp::RotateWordLeftA ? index >> 8 : index & 0xFF, 8);
}

template <Stm8Mnemonic M, Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::ChangeBit() {
  const TdDecodedOperand& operand = Operand1();
  const uint8_t byte = static_cast<uint8_t>(Fetch<K1>(false, operand));
  Store<K1>(false, operand, BitOperation<M>(byte, operand.immediate));
}

inline void TdInstr::ChangeFlags(uint8_t clear, uint8_t set) {
  state_->SetRegister(TdRegCC, (state_->CC() & ~clear) | set, 8);
}
