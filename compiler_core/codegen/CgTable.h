// The selection-table interface: the code generator walks a target's selection automaton
// through the virtual operations and reads the generated descriptor through the others (the
// rule actions of both passes, the value propagation of each step, the record size, the
// register classes of register-variable leaves, and the register description the allocator
// builds its classes from). The selection-table generator writes the descriptor.
#pragma once

#include <cstdint>

// A rule action or a value propagation: (input record, output record).
using CgTableAction = void (*)(void* input, void* output);

// One physical register: its halves (null for a leaf), its resource bits and a score word the
// allocator uses while it chooses.
struct CgRegisterEntry {
  const CgRegisterEntry* low;
  const CgRegisterEntry* high;
  const uint32_t* mask;
  mutable int32_t score;
};

struct CgTableDescriptor {
  // Per action number; a null entry runs nothing.
  const CgTableAction* allocationActions;
  const CgTableAction* codeActions;
  const CgTableAction* chainActions;
  uint32_t recordSize;
  int32_t highestRegvarTerminal;
  int32_t lowestRegvarTerminal;
  // The register description, indexed by register number.
  const CgRegisterEntry* registers;
  int32_t registerCount;
  int32_t classCount;
  // Per class its registers in the order the allocator prefers them, and their count.
  const CgRegisterEntry* const* const* classLists;
  const int16_t* classCounts;
  // classCount x classCount, row-major: how many registers of the row class one value of the
  // column class can occupy, and the class of the registers both share (-1 when none).
  const int16_t* blocking;
  const int16_t* meet;
  // Per class: the class of a spilled value's reload and the weight of a reload.
  const int16_t* spillClasses;
  const int16_t* spillWeights;
  // 32-bit words of every resource mask.
  uint32_t maskWords;
  // Per register-variable terminal from the lowest to the highest: its register class.
  const int16_t* regvarClasses;
  // Per terminal: 1 when the second operand is evaluated first.
  const int8_t* operandOrder;
  int32_t terminalCount;
};

class CgTable {
 public:
  explicit CgTable(const CgTableDescriptor* descriptor) : descriptor_(descriptor) {}
  CgTable(const CgTable&) = delete;
  CgTable& operator=(const CgTable&) = delete;
  virtual ~CgTable() = default;

  // The states of a node from its terminal and its children's states; -1 when none.
  virtual int32_t Transition2(int32_t terminal, int32_t firstState, int32_t secondState) const = 0;
  virtual int32_t Transition1(int32_t terminal, int32_t childState) const = 0;
  virtual int32_t Transition0(int32_t terminal) const = 0;
  // The outermost derivation of `goal` in `state` with the goals its children are reduced to
  // (-1 for no child); -1 when the state cannot reach the goal, the outputs then untouched.
  virtual int32_t Rule(int32_t state, int32_t goal, int32_t& firstGoal, int32_t& secondGoal) const = 0;
  // The derivation inside a derivation step; -1 for a pattern shape.
  virtual int32_t InnerRule(int32_t derivation) const = 0;
  // The action number of a derivation step.
  virtual int32_t RuleAction(int32_t derivation) const = 0;

  void RunAllocationAction(int32_t action, void* input, void* output) const;
  void RunCodeAction(int32_t action, void* input, void* output) const;
  void RunChainAction(int32_t action, void* input, void* output) const;
  uint32_t RecordSize() const { return descriptor_->recordSize; }
  int16_t RegvarTerminalClass(int32_t terminal) const;
  const CgTableDescriptor* Descriptor() const { return descriptor_; }

 private:
  const CgTableDescriptor* descriptor_;
};
