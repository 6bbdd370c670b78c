// A small interpreter of T8 code for the differential tests of the low-level passes: A, the
// carry, zero and negative flags and the instructions executed, from a graph's first node to a
// return, through jumps into other graphs, calls of shared subroutines and graphs that fall
// into the next one; generated functions of branches forward and back; and the fixture that
// builds the functions to run.
#pragma once

#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include <array>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A, X, the carry, zero and negative flags, four stack slots (1,SP) to (4,SP), the other bytes
// of memory stored to, the accesses of the device register io_0 in their order, and what was
// executed.
struct Machine {
  uint8_t a = 0;
  uint16_t x = 0;
  bool carry = false;
  bool zero = false;
  bool negative = false;
  std::array<uint8_t, 4> slots{};
  std::map<uint16_t, uint8_t> memory;
  std::vector<std::string> device;
  std::vector<std::string> executed;

  bool operator==(const Machine&) const = default;
};

inline void SetResult(Machine& machine, uint8_t value) {
  machine.a = value;
  machine.zero = value == 0;
  machine.negative = (value & 0x80) != 0;
}

inline uint8_t Immediate(const std::string& text) {
  return static_cast<uint8_t>(std::stoi(text.substr(text.find('#') + 1)));
}

inline bool Holds(const Machine& machine, const std::string& condition) {
  if (condition == "EQ") return machine.zero;
  if (condition == "NE") return !machine.zero;
  if (condition == "C") return machine.carry;
  if (condition == "NC") return !machine.carry;
  if (condition == "MI") return machine.negative;
  if (condition == "PL") return !machine.negative;
  ADD_FAILURE() << "no condition " << condition;
  return false;
}

// Where the stack pointer points in a run, so that X can address the slots; and the statics
// g0 and g1 and the device register io_0, whose every read gives the next of a sequence of
// values.
constexpr uint16_t kStackPointer = 0x0200;
constexpr uint16_t kDeviceRegister = 0x0020;

inline uint16_t StaticAddress(const std::string& name) {
  if (name == "g0") return 0x0010;
  if (name == "g1") return 0x0011;
  if (name == "io_0") return kDeviceRegister;
  ADD_FAILURE() << "no static " << name;
  return 0;
}

// The address a memory operand names; false for a register or an immediate.
inline bool AddressOf(const Machine& machine, const std::string& operand, uint16_t& address) {
  if (operand == "(X)") {
    address = machine.x;
  } else if (operand.size() > 4 && operand.substr(operand.size() - 4) == ",SP)") {
    address = static_cast<uint16_t>(kStackPointer + std::stoul(operand.substr(1)));
  } else if (operand == "g0" || operand == "g1" || operand == "io_0") {
    address = StaticAddress(operand);
  } else {
    return false;
  }
  return true;
}

inline uint8_t Read(Machine& machine, uint16_t address) {
  if (address == kDeviceRegister) {
    const auto value = static_cast<uint8_t>(0x41 + machine.device.size());
    machine.device.push_back("read " + std::to_string(value));
    return value;
  }
  if (address > kStackPointer && address <= kStackPointer + 4) return machine.slots[address - kStackPointer - 1];
  const auto cell = machine.memory.find(address);
  return cell == machine.memory.end() ? 0 : cell->second;
}

inline void Write(Machine& machine, uint16_t address, uint8_t value) {
  if (address == kDeviceRegister)
    machine.device.push_back("write " + std::to_string(value));
  else if (address > kStackPointer && address <= kStackPointer + 4)
    machine.slots[address - kStackPointer - 1] = value;
  else
    machine.memory[address] = value;
}

inline void Execute(Machine& machine, const std::string& text) {
  machine.executed.push_back(text);
  const std::string mnemonic = text.substr(0, text.find(' '));
  const size_t first = text.find_first_not_of(' ', mnemonic.size());
  const std::string operands = first == std::string::npos ? "" : text.substr(first);
  const size_t comma = operands.find(", ");
  const std::string to = operands.substr(0, comma);
  const std::string from = comma == std::string::npos ? "" : operands.substr(comma + 2);
  uint16_t address = 0;
  if (mnemonic == "LD" && to == "A" && AddressOf(machine, from, address))
    return SetResult(machine, Read(machine, address));
  if (mnemonic == "LD" && from == "A" && AddressOf(machine, to, address)) {
    Write(machine, address, machine.a);
    return SetResult(machine, machine.a);
  }
  if ((mnemonic == "INC" || mnemonic == "DEC") && AddressOf(machine, to, address)) {
    const auto value = static_cast<uint8_t>(Read(machine, address) + (mnemonic == "INC" ? 1 : -1));
    Write(machine, address, value);
    machine.zero = value == 0;
    machine.negative = (value & 0x80) != 0;
    return;
  }
  if (mnemonic == "LDW" || mnemonic == "INCW") {
    machine.x = mnemonic == "INCW" ? static_cast<uint16_t>(machine.x + 1)
                : from == "SP"     ? kStackPointer
                                   : static_cast<uint16_t>(std::stoul(from.substr(1)));
    if (from == "SP") return;
    machine.zero = machine.x == 0;
    machine.negative = (machine.x & 0x8000) != 0;
    return;
  }
  if (mnemonic == "LD") SetResult(machine, Immediate(text));
  if (mnemonic == "INC") SetResult(machine, static_cast<uint8_t>(machine.a + 1));
  if (mnemonic == "DEC") SetResult(machine, static_cast<uint8_t>(machine.a - 1));
  if (mnemonic == "SCF") machine.carry = true;
  if (mnemonic == "RCF") machine.carry = false;
  if (mnemonic == "ADD" || mnemonic == "CP") {
    const unsigned sum = mnemonic == "ADD" ? machine.a + Immediate(text) : machine.a - Immediate(text);
    const uint8_t a = machine.a;
    SetResult(machine, static_cast<uint8_t>(sum));
    machine.carry = sum > 0xFF;
    if (mnemonic == "CP") machine.a = a;
  }
}

inline std::string TextOf(const EbkCodeNode& code) {
  return static_cast<const T8Instr&>(*code.Instruction()).Text();
}

// The graph a graph falls into at its end; null for none.
using NextGraph = std::function<const EbkGraph*(const EbkGraph&)>;

// From the graph's first node to a return, or until the bound of executed instructions (a loop
// of branches alone ends at the bound of steps, which removed branches cannot reach first). A
// call of a label (a shared subroutine) runs the code there up to its return and goes on after
// the call; neither the call nor that return counts as executed, so code that calls what it
// did itself before runs alike.
inline Machine RunGraph(const EbkGraph& graph, Machine machine, const NextGraph& next = {}) {
  constexpr size_t kExecuted = 200;
  constexpr int kSteps = 20000;
  int steps = 0;
  const EbkGraph* at = &graph;
  std::vector<std::pair<EbkNode*, const EbkGraph*>> returns;
  for (EbkNode* node = graph.First(); node && steps < kSteps; ++steps) {
    if (machine.executed.size() == kExecuted) return machine;
    const EbkCodeNode* code = node->AsCodeNode();
    if (!code) {
      node = node->Next();
      if (!node && next && at->FallsIntoNext() && (at = next(*at))) node = at->First();
      continue;
    }
    const EbkInstruction& instruction = *code->Instruction();
    const std::string text = TextOf(*code);
    if (instruction.EndsFlowHere(code, false)) {
      if (returns.empty()) return machine;
      std::tie(node, at) = returns.back();
      returns.pop_back();
      continue;
    }
    if (instruction.IsCall()) {
      returns.emplace_back(node->Next(), at);
      node = instruction.Destination()->Node();
      at = node->Graph();
      continue;
    }
    const bool taken = instruction.IsUnconditionalJump() ||
                       (instruction.IsConditionalBranch() && Holds(machine, text.substr(2, text.find(' ') - 2)));
    if (!instruction.IsBranch()) Execute(machine, text);
    node = taken ? static_cast<EbkNode*>(instruction.Destination()->Node()) : node->Next();
    if (taken && node) at = node->Graph();
    if (!node && next && at->FallsIntoNext() && (at = next(*at))) node = at->First();
  }
  machine.executed.push_back(steps == kSteps ? "<no end>" : "<fell off the end>");
  return machine;
}

// The subroutine the calls of a function generated with memory accesses call, behind the label
// of the function's prefix and "sub": it reads where X points and writes g1.
inline std::vector<std::string> T8Subroutine(const std::string& prefix) {
  return {prefix + "sub:", "LD A, (X)", "INC A", "LD g1, A", "RET"};
}

// A function of blocks, each behind a label, ending in a fall-through, a jump or branch (mostly
// forward), or a return; some blocks are empty, so that labels come in runs.
inline std::vector<std::string> GenerateT8Function(std::mt19937& random, const std::string& prefix, bool slots = false,
                                                   bool memory = false) {
  // With `slots`, A also goes to and from the stack slots; with `memory` too, X points at a
  // slot or a static to load and store through, A goes to and from the statics and the device
  // register, and the function calls its subroutine.
  static const char* const kPlain[] = {"LD A, #0",     "LD A, #1",     "LD A, #127",   "INC A",        "DEC A",
                                       "ADD A, #200",  "CP A, #1",     "NOP",          "SCF",          "RCF",
                                       "LD (1,SP), A", "LD A, (1,SP)", "LD (2,SP), A", "LD A, (2,SP)", "LDW X, SP",
                                       "INCW X",       "LDW X, #16",   "LD (X), A",    "LD A, (X)",    "LD g0, A",
                                       "LD A, g0",     "INC g1",       "LD A, io_0",   "LD io_0, A"};
  const int kinds = memory ? 25 : slots ? 14 : 10;
  static const char* const kConditions[] = {"EQ", "NE", "C", "NC", "MI", "PL"};
  auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  const int blocks = 2 + pick(9);
  std::vector<std::string> lines;
  auto label = [&](int block) { return prefix + "l" + std::to_string(block); };
  for (int block = 0; block < blocks; ++block) {
    if (block > 0) lines.push_back(label(block) + ":");
    const int plain = pick(4);
    for (int i = 0; i < plain; ++i) {
      const int kind = pick(kinds);
      lines.push_back(kind == 24 ? "CALL " + prefix + "sub" : kPlain[kind]);
    }
    const int later = pick(4) == 0 ? 1 + pick(blocks - 1) : block + 1 + pick(blocks - block);
    const std::string target = later < blocks ? label(later) : "";
    switch (pick(5)) {
      case 0: break;
      case 1:
        if (!target.empty()) lines.push_back("JRA " + target);
        break;
      case 2:
        if (!target.empty()) lines.push_back(std::string("JR") + kConditions[pick(6)] + " " + target);
        break;
      default: lines.push_back("RET");
    }
  }
  lines.push_back("RET");
  return lines;
}

// A function of blocks behind labels that forward branches reach, some holding one of the
// module's `runs` (none when there are none), with ways out through a return after nothing or
// after one of the module's `tails`: the functions of a module to share code between.
inline std::vector<std::string> GenerateSharingFunction(std::mt19937& random, const std::string& prefix,
                                                        const std::vector<std::vector<std::string>>& tails,
                                                        const std::vector<std::vector<std::string>>& runs = {}) {
  static const char* const kPlain[] = {"LD A, #0", "LD A, #1", "INC A", "DEC A", "ADD A, #200", "CP A, #1",
                                       "NOP",      "SCF",      "RCF"};
  static const char* const kConditions[] = {"EQ", "NE", "C", "NC", "MI", "PL"};
  auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  auto wayOut = [&](std::vector<std::string>& lines) {
    const int tail = pick(static_cast<int>(tails.size()) + 1);
    if (tail < static_cast<int>(tails.size())) lines.insert(lines.end(), tails[tail].begin(), tails[tail].end());
    lines.push_back("RET");
  };
  const int blocks = 2 + pick(6);
  std::vector<std::string> lines;
  auto label = [&](int block) { return prefix + "l" + std::to_string(block); };
  for (int block = 0; block < blocks; ++block) {
    if (block > 0) lines.push_back(label(block) + ":");
    for (int i = pick(3); i > 0; --i) lines.push_back(kPlain[pick(9)]);
    if (!runs.empty() && pick(2) == 0) {
      const std::vector<std::string>& run = runs[pick(static_cast<int>(runs.size()))];
      lines.insert(lines.end(), run.begin(), run.end());
    }
    const int later = block + 1 + pick(blocks - block);
    switch (pick(4)) {
      case 0: break;
      case 1:
        if (later < blocks) lines.push_back(std::string("JR") + kConditions[pick(6)] + " " + label(later));
        break;
      default: wayOut(lines);
    }
  }
  wayOut(lines);
  return lines;
}

// A module of T8 functions to run: each built from lines ("name:" places a label), and the
// start states the runs begin in.
class T8RunFixture : public ModuleFixture {
protected:
  EbkGraph& Build(const std::vector<std::string>& lines, const std::string& name) {
    EbkGraph& graph = Function(name);
    for (const std::string& line : lines)
      if (line.back() == ':')
        Place(graph, line.substr(0, line.size() - 1));
      else
        Emit(graph, line);
    graph.SetDone(false);
    return graph;
  }
  // A of 0, 1, 0x7F and 0xFF, each with the carry clear and set.
  static std::vector<Machine> Starts() {
    std::vector<Machine> starts;
    for (uint8_t a : {0, 1, 0x7F, 0xFF})
      for (bool carry : {false, true}) {
        Machine start;
        SetResult(start, a);
        start.carry = carry;
        starts.push_back(start);
      }
    return starts;
  }
  // The bytes of every graph of the module, laid out from 0.
  int32_t ModuleBytes() const {
    int32_t bytes = 0;
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs()) {
      graph->BuildFlow(true);
      bytes += graph->EndPosition();
    }
    return bytes;
  }
  // The run of the graph, falling into the graphs written behind it.
  Machine RunInModule(const EbkGraph& graph, const Machine& start) const {
    return RunGraph(graph, start, [this](const EbkGraph& from) { return handler->GraphOrder().NextGraphInGroup(&from); });
  }
};
