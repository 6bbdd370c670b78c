// The grammar's rows against the code their routines emit: each rule of the families here (the
// class moves, the register variables' reads and stores, the byte operations on A), run under
// the canonical allocation, emits the bytes and cycles its row counts, so that the labelling's
// choices cannot drift from the code. Canonical: a move into a class that holds the whole
// source class (a widening move) keeps the first register of the source's class where it is;
// any other move goes into the first register of its class from the first register of the
// source's class outside it; a register variable is in the first virtual register of its
// width. A byte operation has its first operand in A, a constant #0x12, a virtual byte or
// pointer in ?b0 (a register variable's copy there too: in place), memory at 0x40, 0x240 or
// the frame slot 5, and every optional register given (X). Rows that count by another
// convention are listed with it and checked under it; rows that match no emission are listed
// with the code they get.
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The goals of the moves as the register classes the allocator knows them by.
const std::map<std::string, int32_t> kGoalClasses = {
    {"r8", 0},  {"r16", 1},         {"e", TaClass::kTriples}, {"l", TaClass::kLongs},
    {"a", TaClass::kA}, {"xl", TaClass::kXL}, {"b", TaClass::kVirtualBytes}, {"x", TaClass::kX},
    {"y", TaClass::kY}, {"xy", TaClass::kXY}, {"w", TaClass::kVirtualWords}, {"e0", TaClass::kE0},
    {"l0", TaClass::kL0}, {"l1", TaClass::kL1},
    // A register variable's read: its register, any of its width.
    {"rvread8", 0}, {"rvread16", 1}, {"rvread24", TaClass::kTriples}, {"rvread32", TaClass::kLongs},
};

// The byte operations' terminals by the tree-node kind they label.
const std::map<std::string, int32_t> kByteOperationKinds = {
    {"ADD8", 14}, {"ASUM8", 14}, {"SUB8", 15}, {"AND8", 28}, {"OR8", 29}, {"XOR8", 30},
};

// How a row counts its move: the canonical allocation, or another convention.
enum class Convention {
  kCanonical,
  kInPlace,          // the source already in the destination: nothing to emit
  kFromVirtualWord,  // from ?w0, the form of a move from a virtual word
};

// The rows that count by another convention than the canonical allocation.
const std::map<int32_t, Convention> kConventions = {
    // 24 (into A) counts LD A,?b, while 31 (into ?b from any byte register) takes the source as
    // coalesced with its destination.
    {31, Convention::kInPlace},
    // The first word register outside X (Y) is one byte and one cycle cheaper than ?w0.
    {32, Convention::kFromVirtualWord},
    {34, Convention::kFromVirtualWord},
};

struct CodeCost {
  int32_t bytes = 0;
  int32_t cycles = 0;
  friend bool operator==(const CodeCost&, const CodeCost&) = default;
};
void PrintTo(const CodeCost& cost, std::ostream* out) { *out << cost.bytes << " bytes, " << cost.cycles << " cycles"; }

// Rows that match no code the move emits, with what it emits under the canonical allocation in
// size code (a call of the library's move: the call alone) and in speed code (MOV byte by
// byte). Their rows count another copy (two words through X for the longs, 6 bytes for the
// triples), which neither emits; the list pins the code until the rows are settled.
struct Drift {
  CodeCost size, speed;
};
const std::map<int32_t, Drift> kDrifts = {
    {40, {{3, 4}, {9, 3}}},
    {42, {{3, 4}, {12, 4}}},
    {43, {{3, 4}, {12, 4}}},
    {230, {{3, 4}, {9, 3}}},
    {247, {{3, 4}, {12, 4}}},
    {294, {{3, 4}, {9, 3}}},
    {316, {{3, 4}, {12, 4}}},
    {742, {{3, 4}, {12, 4}}},
    // The copy of a register variable for a byte operation counts a MOV; in place there is none.
    {394, {{2, 1}, {2, 1}}},
};

// The class moves, and the reads of register variables, which emit a move too.
const std::set<int32_t>& MoveActions() {
  static const std::set<int32_t> actions = {
#define TA_MOVE(action, ...) action,
#define TA_READ(action, ...) action,
#include "compiler_core/stm8/select/TaMoves.def"
  };
  return actions;
}
const std::set<int32_t>& ReadActions() {
  static const std::set<int32_t> actions = {
#define TA_READ(action, ...) action,
#include "compiler_core/stm8/select/TaMoves.def"
  };
  return actions;
}
// The stores into register variables (the project's 742 is 316 in speed functions).
const std::set<int32_t>& StoreActions() {
  static const std::set<int32_t> actions = {
#define TA_STORE(action, ...) action,
#include "compiler_core/stm8/select/TaMoves.def"
      742,
  };
  return actions;
}

class TaRowCostTest : public TaRuleFixture {
protected:
  // The registers of a class in the allocator's order, as register numbers.
  std::vector<uint32_t> Members(int32_t cls) const {
    std::vector<uint32_t> members;
    for (int i = 0; i < descriptor.classCounts[cls]; ++i)
      members.push_back(TaReg::FromRegalNumber(int32_t(descriptor.classLists[cls][i] - descriptor.registers)).Number());
    return members;
  }
  // What the code emitted so far takes, its pseudo instructions expanded.
  CodeCost EmittedCost() const {
    CodeCost cost;
    auto add = [&cost](const TaInstr& instruction) {
      cost.bytes += int32_t(instruction.ByteSize());
      cost.cycles += instruction.Cycles().notTaken;
    };
    for (size_t i = 0; i < sink.nodes.size(); ++i) {
      TaExpandingSink real;
      if (!TaPseudo::ExpandPseudo(sink.At(i), real, ~0u)) add(sink.At(i));
      for (const auto& instruction : real.Instructions()) add(*instruction);
    }
    return cost;
  }

  // The code `emit` makes against the rule's row, or against the code a drifting row is listed
  // with, in size and in speed code.
  void Check(const CgGrammarRule& rule, const std::string& what, const std::function<void()>& emit) {
    auto cost = [&] {
      emit();
      return EmittedCost();
    };
    const CodeCost row{rule.bytes, rule.cycles};
    if (const auto drift = kDrifts.find(rule.action); drift != kDrifts.end()) {
      EXPECT_EQ(cost(), drift->second.size) << what << " in size code\n" << RunText();
      Speed();
      EXPECT_EQ(cost(), drift->second.speed) << what << " in speed code\n" << RunText();
      Function();
      EXPECT_FALSE(drift->second.size == row || drift->second.speed == row) << what << ": take it off the drifts";
      return;
    }
    const CodeCost emitted = cost();
    EXPECT_EQ(emitted, row) << what << " emits " << emitted.bytes << " bytes, " << emitted.cycles << " cycles\n"
                            << RunText();
  }

  const CgTableDescriptor& descriptor = *table.Descriptor();
};

TEST_F(TaRowCostTest, EveryMoveEmitsWhatItsRowCounts) {
  size_t checked = 0;
  for (int32_t r = 0; r < kStm8Listing.ruleCount; ++r) {
    const CgGrammarRule& rule = kStm8Listing.rules[r];
    if (rule.terminal >= 0 || !MoveActions().count(rule.action)) continue;
    const auto to = kGoalClasses.find(kStm8Listing.goalNames[rule.goal]);
    const auto from = kGoalClasses.find(kStm8Listing.goalNames[rule.from]);
    ASSERT_TRUE(to != kGoalClasses.end() && from != kGoalClasses.end()) << rule.text;
    const std::vector<uint32_t> destinations = Members(to->second), sources = Members(from->second);
    auto holds = [](const std::vector<uint32_t>& members, uint32_t reg) {
      return std::find(members.begin(), members.end(), reg) != members.end();
    };
    const bool widening =
        std::all_of(sources.begin(), sources.end(), [&](uint32_t reg) { return holds(destinations, reg); });
    uint32_t destination = sources.front(), source = sources.front();
    if (ReadActions().count(rule.action)) {
      // A read copies the variable out of its own register, the first virtual one of its width.
      destination = destinations.front();
      source = *std::find_if(sources.begin(), sources.end(),
                             [&](uint32_t reg) { return TaReg(reg).IsVirtual() && reg != destination; });
    } else if (!widening) {
      destination = destinations.front();
      source = *std::find_if(sources.begin(), sources.end(), [&](uint32_t reg) { return !holds(destinations, reg); });
    }
    const auto listed = kConventions.find(rule.action);
    const Convention convention = listed == kConventions.end() ? Convention::kCanonical : listed->second;
    if (convention == Convention::kInPlace) source = destination;
    if (convention == Convention::kFromVirtualWord) source = TaReg::kW0;
    ++checked;
    Check(rule, "rule " + std::to_string(rule.action) + " (" + rule.text + "): " + TaReg(destination).Name() +
                    " <- " + TaReg(source).Name(),
          [&] { EmitChain(rule.action, R(source), {Regal(destination)}); });
  }
  EXPECT_EQ(checked, MoveActions().size()) << "every move of the table is a chain rule of the grammar";
}

// A store into a register variable is a move into the variable's register, the first virtual one
// of its width, from the first register of the value's class beside it.
TEST_F(TaRowCostTest, EveryStoreIntoARegisterVariableEmitsWhatItsRowCounts) {
  const std::map<int, int32_t> widthClasses = {{8, 0}, {16, 1}, {24, TaClass::kTriples}, {32, TaClass::kLongs}};
  size_t checked = 0;
  for (int32_t r = 0; r < kStm8Listing.ruleCount; ++r) {
    const CgGrammarRule& rule = kStm8Listing.rules[r];
    if (rule.terminal < 0 || !StoreActions().count(rule.action)) continue;
    const std::string terminal = kStm8Listing.terminalNames[rule.terminal];  // ST8 ... ST32S
    const std::vector<uint32_t> members = Members(widthClasses.at(std::stoi(terminal.substr(2))));
    const uint32_t variable =
        *std::find_if(members.begin(), members.end(), [](uint32_t reg) { return TaReg(reg).IsVirtual(); });
    const uint32_t value =
        *std::find_if(members.begin(), members.end(), [&](uint32_t reg) { return reg != variable; });
    ++checked;
    Check(rule, "rule " + std::to_string(rule.action) + " (" + rule.text + "): " + TaReg(variable).Name() + " <- " +
                    TaReg(value).Name(),
          [&] { Emit(rule.action, R(variable), R(value), {}); });
  }
  EXPECT_EQ(checked, StoreActions().size()) << "every store of the table is a rule of the grammar";
}

// Each byte operation on A, for each of the five operations its action serves.
TEST_F(TaRowCostTest, EveryByteOperationOnAEmitsWhatItsRowCounts) {
  const uint32_t b0 = TaReg::kB0;
  const struct {
    int32_t action;
    TaOp first, second;
    bool memory;
    std::deque<int32_t> registers;
  } forms[] = {
      {390, R(b0), TaOp::MakeImm(8, 1), false, {}},
      {391, R(b0), TaOp::MakeImm(8, 0xFF), false, {}},
      {392, kOpA, TaOp::MakeImm(8, 0x12), false, {}},
      {393, kOpA, R(b0), false, {}},
      {394, kOpA, R(b0), false, {Regal(b0)}},
      {395, kOpA, TaOp::MakeImm(8, 0x40), true, {}},
      {396, kOpA, TaOp::MakeImm(16, 0x240), true, {}},
      {397, kOpA, Frame(5), true, {}},
      {398, kOpA, R(b0), true, {kRegX}},
      {399, kOpA, kOpX, true, {}},
  };
  for (const auto& form : forms) {
    size_t checked = 0;
    for (int32_t r = 0; r < kStm8Listing.ruleCount; ++r) {
      const CgGrammarRule& rule = kStm8Listing.rules[r];
      if (rule.action != form.action || rule.terminal < 0) continue;
      const int32_t kind = kByteOperationKinds.at(kStm8Listing.terminalNames[rule.terminal]);
      ++checked;
      Check(rule, "rule " + std::to_string(rule.action) + " (" + rule.text + ")", [&] {
        CgCvm* node = Op(kind, Char(), Const(Char(), 0), Const(Char(), 0));
        if (form.memory)
          EmitWithMemory(form.action, form.first, form.second, ReadNode(Char()), form.registers, node);
        else
          Emit(form.action, form.first, form.second, form.registers, node);
      });
    }
    EXPECT_GT(checked, 0u) << form.action << " is a rule of the grammar";
  }
}

}  // namespace
