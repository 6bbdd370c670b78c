// The STM8 instruction executor: executes decoded instructions against the CPU state, with
// exact flags and the decode table's cycle counts. One executor serves the whole process;
// it keeps only the low-power flag between executions.
//
// Every instruction row has a handler of its own, generated from isa/Stm8Instructions.def with
// the row's mnemonic, operand kinds, length and cycles as constants (TdInstrForms.cpp), so
// a handler does its one instruction's work and nothing is decided twice. The bodies of
// the instructions are written once, as templates over the operand kinds: operand access
// in TdOperands.h, the arithmetic and logic unit in TdAlu.h, the data and bit
// instructions in TdDataInstructions.h, control flow in TdControlInstructions.h.
//
// Memory access takes one of two paths, chosen when an execution or a run starts from the
// memory access object's word of active features:
//  - the ordered path, while any feature is on: every access goes through TduSimReadWrite,
//    which runs data breakpoints, access checks, coverage and the data log in their fixed
//    order;
//  - the fast path, while none is: TdFastAccess reads and writes the memory image's pages
//    directly, finding them in the CPU state's page table. Features change only while the
//    target is stopped, so one choice holds for a whole run.
// Both go through Read and Write (TdOperands.h): the ordered path gets a page table without
// pages, so its accesses fall through to ReadElsewhere and WriteElsewhere, which know the
// path; the fast path's common access costs no test of the path.
#pragma once

#include "driver/sim/core/TdCycleRecord.h"
#include "driver/sim/core/TdDecodedInstr.h"
#include "driver/sim/core/TdOpCode.h"
#include "driver/sim/core/TduPagedMemory.h"

#include <atomic>
#include <cstdint>

class TdBlockObserver;
class TdPcWatch;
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
  // Decodes the loaded record and executes it, taking the access path that the memory
  // access object's active features allow (the caller's run loop refreshes them).
  int16_t Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) override;
  void LoadRecord(const TdOpCode& source) override { opcode_ = source; }
  // Executes the instruction at PC through the CPU state's decode cache, as a run does, for
  // a driver that steps one instruction at a time; the loaded record is left as it was.
  int16_t ExecuteAtPc(TduSimReadWrite& readWrite, TdCycleRecord& record);

  // The run loop's inner part: executes the instructions at PC from the CPU state's decode
  // cache until one fails (its result), `limit` have run or `stop` is set (0); `executed`
  // counts the ones that ran. It asks the memory access object for the active features
  // first; between instructions it tests only the stop flag, which is what anything that
  // must interrupt a run sets.
  int16_t Run(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t limit, const std::atomic<bool>& stop,
              uint64_t& executed);
  // The same run bounded by time instead of a count: it executes no instruction once the
  // record's cycle count has reached `cycleBound`, so the last one executed is the one
  // that reached it (or none, when the count had reached it already). With a watch it also
  // ends before an instruction at a watched address, the first one excepted; an observer
  // sees every instruction before and after it executes, and may end the block after one.
  int16_t RunToCycles(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t cycleBound,
                      const std::atomic<bool>& stop, uint64_t& executed, const TdPcWatch* watch = nullptr,
                      TdBlockObserver* observer = nullptr);

  const TdOpCode& OpCode() const { return opcode_; }
  bool InLowPower() const { return lowPower_; }

  // The memory access object of the last execution, which interrupt entry writes through.
  static TduSimReadWrite* CurrentReadWrite() { return current_; }
  // Called as a memory access object goes away: it is current no more.
  static void ForgetReadWrite(const TduSimReadWrite* readWrite) {
    if (current_ == readWrite)
      current_ = nullptr;
  }

  // The handler of the decode rows with these constants (TdInstrForms.cpp).
  template <Stm8Mnemonic M, Stm8OperandKind K1, Stm8OperandKind K2, uint16_t Length, uint16_t Cycles>
  static void Form(TdInstr& executor, const TdDecodedInstr& instruction);

private:
  // What an instruction leaves to the frame: advance PC by the length, by the taken
  // bit-test branch's advance, or nothing (the instruction set PC).
  enum class PcUpdate { Advance, Branch, Set };

  void Begin(TduSimReadWrite& readWrite, TdCycleRecord& record);
  // The run loop of Run and RunToCycles; `goOn` decides before each instruction from the
  // number executed so far, `around` sees each one (Before and After as TdBlockObserver's).
  template <typename GoOn, typename Around>
  int16_t RunWhile(TduSimReadWrite& readWrite, TdCycleRecord& record, const std::atomic<bool>& stop,
                   uint64_t& executed, GoOn goOn, Around around);
  template <typename Around>
  int16_t RunToCyclesAround(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t cycleBound,
                            const std::atomic<bool>& stop, uint64_t& executed, const TdPcWatch* watch,
                            Around around);
  // Runs a decoded instruction: 0, or -1 for an unknown one, which changes nothing but
  // the low-power flag.
  int16_t ExecuteDecoded(const TdDecodedInstr& instruction);
  // Leaves low power unless the instruction is the one that entered it.
  void WakeFor(const TdDecodedInstr& instruction);
  template <Stm8Mnemonic M, Stm8OperandKind K1, Stm8OperandKind K2, uint16_t Length>
  PcUpdate Dispatch();

  // Operand access (TdOperands.h). `word` selects 16 bits over 8; with `addressOnly`, the
  // indexed and pointer modes give the low 16 bits of their address instead of the value
  // (the pointer is still read).
  uint32_t Read(uint32_t address, uint32_t width);
  void Write(uint32_t address, uint32_t width, uint32_t value);
  // The accesses the page table does not serve: the ordered path, or the fast path's
  // general case.
  uint32_t ReadElsewhere(uint32_t address, uint32_t width);
  void WriteElsewhere(uint32_t address, uint32_t width, uint32_t value);
  template <Stm8OperandKind K>
  uint32_t OperandAddress(const TdDecodedOperand& operand);
  template <Stm8OperandKind K>
  uint16_t Fetch(bool word, const TdDecodedOperand& operand, bool addressOnly = false);
  template <Stm8OperandKind K>
  uint32_t FetchFarPointer(const TdDecodedOperand& operand);
  template <Stm8OperandKind K>
  void Store(bool word, const TdDecodedOperand& operand, uint16_t value);
  const TdDecodedOperand& Operand1() const { return instruction_->operand1; }
  const TdDecodedOperand& Operand2() const { return instruction_->operand2; }

  // The arithmetic and logic unit and the bit operations (TdAlu.h).
  uint16_t Alu(bool word, TdAluOp op, uint16_t a, uint16_t b, bool writeFlags);
  template <Stm8Mnemonic M>
  uint8_t BitOperation(uint8_t byte, unsigned bit);

  // Data, bit and flag instructions (TdDataInstructions.h).
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Binary(TdAluOp op, bool word);
  template <Stm8OperandKind K1>
  void Unary(TdAluOp op, bool word, uint16_t b);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Compare(TdAluOp op, bool word);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Load(bool word, bool alwaysFlags);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void AddToSp(TdAluOp op);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Exchange(bool word);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Divide(bool wordDivisor);
  template <Stm8OperandKind K1, Stm8OperandKind K2>
  void Multiply();
  template <Stm8OperandKind K1>
  void RotateWord(TdAluOp op);
  template <Stm8Mnemonic M, Stm8OperandKind K1>
  void ChangeBit();
  void ChangeFlags(uint8_t clear, uint8_t set);

  // Control flow, stack and low power (TdControlInstructions.h).
  template <Stm8Mnemonic M, uint16_t Length>
  void RelativeJump();
  template <Stm8OperandKind K1>
  void Jump();
  template <Stm8OperandKind K1>
  void JumpFar();
  template <Stm8Mnemonic M, Stm8OperandKind K1, uint16_t Length>
  PcUpdate BitTestBranch();
  template <Stm8Mnemonic M, Stm8OperandKind K1, uint16_t Length>
  void Call();
  template <uint16_t Length>
  void Trap();
  template <Stm8Mnemonic M>
  void Return();
  void ReturnFromInterrupt();
  template <Stm8Mnemonic M, Stm8OperandKind K1>
  void StackOperation();
  template <Stm8Mnemonic M>
  void EnterLowPower();
  void SetPc(uint32_t value);

  TdOpCode opcode_;
  bool lowPower_ = false;
  TduSimReadWrite* readWrite_ = nullptr;
  TdState* state_ = nullptr;
  TdCycleRecord* record_ = nullptr;
  // No feature watches memory accesses: they bypass the memory access object, finding
  // their pages in `pages_` (TdFastAccess.h).
  bool fastAccess_ = false;
  TduPagedMemory::Page* const* pages_ = nullptr;
  // The instruction being executed, and the cycles it costs (a branch chooses).
  const TdDecodedInstr* instruction_ = nullptr;
  uint16_t cycles_ = 0;
  // The PC advance of a taken bit-test branch: length plus displacement.
  int32_t branchAdvance_ = 0;

  static TduSimReadWrite* current_;
};
