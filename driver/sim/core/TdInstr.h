// The STM8 instruction executor: executes one decoded instruction against the CPU state,
// reading and writing memory through the memory access object, with exact flags and the
// decode table's cycle counts. One executor serves the whole process; it keeps only the
// low-power flag between executions.
#pragma once

#include "driver/sim/core/TdCycleRecord.h"
#include "driver/sim/core/TdOpCode.h"

#include <atomic>
#include <cstdint>

class TdState;
class TduSimReadWrite;

// The arithmetic and logic unit's operations.
enum class TdAluOp : uint8_t {
  AddWithCarry,
  Add,
  And,
  Clear,
  Compare,
  XorSetCarry,
  Decrement,
  Divide,
  Increment,
  TestLoad,
  Multiply,
  Negate,
  Or,
  RotateLeftCarry,
  RotateWordLeftA,
  RotateRightCarry,
  RotateWordRightA,
  ShiftLeft,
  ShiftRightArithmetic,
  ShiftRightLogical,
  SubtractWithBorrow,
  Subtract,
  Swap,
  Test,
  Xor,
};

// An instruction executor as the decoder hands it out.
class TduSimInstr {
public:
  // 0 for an executed instruction, -1 for an unknown one.
  virtual int16_t Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) = 0;
  // Takes over the fetched bytes and the decoded fields of a record.
  virtual void LoadRecord(const TdOpCode& source) = 0;

protected:
  ~TduSimInstr() = default;
};

class TdInstr final : public TduSimInstr {
public:
  int16_t Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) override;
  void LoadRecord(const TdOpCode& source) override { opcode_ = source; }

  // The run loop's inner part: executes the instructions at PC until one fails (its
  // result), `limit` have run or `stop` is set (0); `executed` counts the ones that ran.
  // It asks the memory access object for the active features first, and tests only the
  // stop flag between instructions.
  int16_t Run(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t limit, const std::atomic<bool>& stop,
              uint64_t& executed);

  const TdOpCode& OpCode() const { return opcode_; }
  bool InLowPower() const { return lowPower_; }

  // The memory access object of the last execution, which interrupt entry writes through.
  static TduSimReadWrite* CurrentReadWrite() { return current_; }

  // An operand's value at 8 or 16 bits; with `addressOnly`, the indexed and pointer modes
  // give the low 16 bits of their address instead (the pointer is still read).
  uint16_t FetchOperand(uint64_t stamp, bool word, const TdDecodedOperand& operand, bool addressOnly);
  // The 24-bit pointer of a [longptr.e] operand, 0 for other kinds.
  uint32_t FetchFarPointer(uint64_t stamp, const TdDecodedOperand& operand);
  void StoreOperand(uint64_t stamp, bool word, const TdDecodedOperand& operand, uint16_t value);
  uint16_t Alu(bool word, TdAluOp op, uint16_t a, uint16_t b, bool writeFlags);
  uint8_t BitOperation(TdMnemonic mnemonic, uint8_t byte, unsigned bit);

private:
  // What a handler leaves to the frame: advance PC by the length, by the taken bit-test
  // branch's advance, or nothing (the handler set PC).
  enum class PcUpdate { Advance, Branch, Set };

  PcUpdate Dispatch(uint64_t stamp);
  // The memory address an indexed, pointer or direct operand names.
  uint32_t OperandAddress(uint64_t stamp, const TdDecodedOperand& operand);
  uint32_t Read(uint64_t stamp, uint32_t address, uint32_t width);
  void Write(uint64_t stamp, uint32_t address, uint32_t width, uint32_t value);

  void Binary(uint64_t stamp, TdAluOp op, bool word);
  void Unary(uint64_t stamp, TdAluOp op, bool word, uint16_t b);
  void Compare(uint64_t stamp, TdAluOp op, bool word);
  void Load(uint64_t stamp, bool word, bool alwaysFlags);
  void AddToSp(uint64_t stamp, TdAluOp op);
  void Exchange(uint64_t stamp, bool word);
  void Divide(uint64_t stamp, bool wordDivisor);
  void Multiply(uint64_t stamp);
  void RotateWord(uint64_t stamp, TdAluOp op);
  void ChangeBit(uint64_t stamp);
  void ChangeFlags(uint8_t clear, uint8_t set);

  void RelativeJump();
  void Jump(uint64_t stamp);
  void JumpFar(uint64_t stamp);
  PcUpdate BitTestBranch(uint64_t stamp);
  void Call(uint64_t stamp);
  void Trap(uint64_t stamp);
  void Return(uint64_t stamp);
  void StackOperation(uint64_t stamp);
  void EnterLowPower();
  void SetPc(uint32_t value);

  TdOpCode opcode_;
  bool lowPower_ = false;
  TduSimReadWrite* readWrite_ = nullptr;
  TdState* state_ = nullptr;
  // No feature watches memory accesses: they bypass the memory access object.
  bool fastAccess_ = false;
  // The PC advance of a taken bit-test branch: length plus displacement.
  int32_t branchAdvance_ = 0;

  static TduSimReadWrite* current_;
};
