// The setting of the rule tests that drive one action of the generated table: a recording
// allocator, and the records an action reads made from the operands a test gives, for the
// allocation pass (what the routine tells the allocator) and the code pass (the code emitted and
// the result it leaves).
#pragma once

#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A rule run against the host: the operands, the registers the allocator gives, the operands'
// widths and what the host computes from their values.
struct TaHostCase {
  int32_t action;
  TaOp first, second;
  std::deque<int32_t> registers;
  uint32_t firstBits, secondBits;
  std::function<uint32_t(uint32_t, uint32_t)> host;
};

// The names the allocation log gives a rule's operands: the first and the second of two, the
// second's name for the only one.
struct TaOperandNames {
  std::string first = "f", second = "s";
};

class TaRuleFixture : public TaActionFixture {
protected:
  // The code of `action` with the operands as its children's values (an empty second: one
  // child) and `node` as the input's value; `registers` are what the allocator gives, in
  // creation order, every one of which the routine must take. The result operand, or empty.
  TaOp Emit(int32_t action, const TaOp& first, const TaOp& second, std::deque<int32_t> registers,
            CgCvm* node = nullptr) {
    return ResultOf(Run(action, Operand(first), second.IsEmpty() ? nullptr : Operand(second), std::move(registers), node));
  }
  TaOp Emit(int32_t action, const TaOp& operand, std::deque<int32_t> registers, CgCvm* node = nullptr) {
    return Emit(action, operand, TaOp(), std::move(registers), node);
  }
  // The code of chain rule `action`: the operand it derives from is its input record's value.
  TaOp EmitChain(int32_t action, const TaOp& operand, std::deque<int32_t> registers) {
    operands.push_back(operand);
    return ResultOf(Run(action, nullptr, nullptr, std::move(registers), &operands.back()));
  }
  // The same with a memory second operand: the record of the read `load` over its `address`, as
  // the grammar's memory patterns hand it on.
  TaOp EmitWithMemory(int32_t action, const TaOp& first, const TaOp& address, CgCvm* load,
                      std::deque<int32_t> registers, CgCvm* node = nullptr) {
    return ResultOf(Run(action, Operand(first), Read(address, load), std::move(registers), node));
  }

  // A read of `type` through a pointer, as the tree node a memory operand's record holds.
  CgCvm* ReadNode(PaType* type) {
    PaType* pointer = PointerInto(5);
    return Keep(maker.MakeLoad(type, Const(pointer, 0x40), pointer, CgAccessRef()));
  }

  // The records a test hands an action itself: an operand's, and a read's over its address;
  // they live as long as the test. `Run` gives the output record's value (a compare's holds
  // its branch condition, no operand).
  CgSelectionRecord* Operand(const TaOp& operand) {
    operands.push_back(operand);
    return &records.emplace_back(CgSelectionRecord{nullptr, nullptr, &operands.back()});
  }
  CgSelectionRecord* Read(const TaOp& address, CgCvm* load) {
    return &records.emplace_back(CgSelectionRecord{Operand(address), nullptr, load});
  }
  // `value` is the input record's own: the tree node, or a chain rule's operand.
  void* Run(int32_t action, CgSelectionRecord* first, CgSelectionRecord* second, std::deque<int32_t> registers,
            void* value) {
    Forget();
    regal.registers = std::move(registers);
    CgSelectionRecord in{first, second, value}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal.registers.empty()) << action;
    return out.value;
  }
  static TaOp ResultOf(void* value) { return value ? *static_cast<TaOp*>(value) : TaOp(); }

  // What the allocation routine of `action` tells the allocator, the operands named "s" (one) or
  // "f" and "s" (two), then "result NAME" for the node it leaves as the result. A memory second
  // operand is a read whose address is named "p".
  std::vector<std::string> Allocate(int32_t action, int operands, CgCvm* node = nullptr, bool memory = false,
                                    const TaOperandNames& names = {}) {
    std::vector<std::string> lines;
    {
      TaRecordingRegal log;
      CgSelectionRecord first{nullptr, nullptr, log.Operand(operands == 1 ? names.second : names.first)};
      CgSelectionRecord address{nullptr, nullptr, memory ? log.Operand("p") : nullptr};
      CgSelectionRecord second =
          memory ? CgSelectionRecord{&address, nullptr, nullptr}
                 : CgSelectionRecord{nullptr, nullptr, operands == 1 ? nullptr : log.Operand(names.second)};
      CgSelectionRecord in{&first, operands == 1 ? nullptr : &second, node}, out{nullptr, nullptr, nullptr};
      table.RunAllocationAction(action, &in, &out);
      log.log.push_back("result " + log.Name(static_cast<C01::reg_node*>(out.value)));
      lines = std::move(log.log);
    }
    TaRuleRegal::Install(&regal);  // the log's allocator is gone; the code pass takes this one
    return lines;
  }

  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();

  std::deque<TaOp> operands;
  std::deque<CgSelectionRecord> records;
};
