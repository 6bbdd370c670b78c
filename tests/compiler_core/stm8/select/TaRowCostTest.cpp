// The grammar's rows against the code their routines emit: each rule of the families here (the
// class moves, the register variables' reads and stores, the byte operations on A, and every
// other rule whose operands are registers, immediates or frame slots), run under the canonical
// allocation, emits the bytes and cycles its row counts, so that the labelling's choices cannot
// drift from the code. Canonical for a move: a move into a class that holds the whole source
// class (a widening move) keeps the first register of the source's class where it is; any other
// move goes into the first register of its class from the first register of the source's class
// outside it; a register variable is in the first virtual register of its width. A byte
// operation has its first operand in A, a constant #0x12, a virtual byte or pointer in ?b0 (a
// register variable's copy there too: in place), memory at 0x40, 0x240 or the frame slot 5, and
// every optional register given (X). The other rules are described where they are checked.
// Rows that count by another convention are listed with it and checked under it; rows that
// match no emission are listed with the code they get.
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"
#include "tests/compiler_core/stm8/select/TaRuleShapes.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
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

// The copy of a register variable for a byte operation counts its MOV alone: the canonical
// allocation has the copy in the variable's own register (2 bytes), a variable still live after
// the operation needs the MOV (5 bytes). The row lies between; 201, 31 and 393 emit the same
// code at 4 bytes. Listed with the code it gets.
struct Drift {
  CodeCost size, speed;
};
const std::map<int32_t, Drift> kDrifts = {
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

bool IsConstantShift(const CgGrammarRule& rule) {
  const std::string text = rule.text;
  return text.find("<- SLL") != std::string::npos || text.find("<- SRL") != std::string::npos ||
         text.find("<- SRA") != std::string::npos;
}

// An operator node the terminal function labels with each terminal, and whether it does so
// only in a speed function: the node a rule's routines read their operation and types from.
struct TaLabelledNode {
  CgCvm* node;
  bool speed;
};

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
      cost.bytes += int32_t(instruction.ShortestSpan());  // a jump within the code at its shortest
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
    CodeCost emitted = cost();
    // A call of the library's move: the row's cycles are the routine's, which the code does not show.
    if (RunText().find("CALL") != std::string::npos) emitted.cycles = row.cycles;
    EXPECT_EQ(emitted, row) << what << " emits " << emitted.bytes << " bytes, " << emitted.cycles << " cycles\n"
                            << RunText();
  }

  // One node per terminal the operations of one and two operands are labelled with, over every
  // integer width and sign and float, the second operand a constant or a read.
  std::map<int32_t, TaLabelledNode> NodesByTerminal() {
    TCgInterface target{nullptr};
    std::map<int32_t, TaLabelledNode> found;
    PaType* pointer = PointerInto(5);
    PaType* const types[] = {integer(ik_signed_char), integer(ik_unsigned_char), Int(), integer(ik_unsigned_short),
                             Long(), integer(ik_unsigned_long), Float()};
    for (const bool speed : {false, true}) {
      if (speed) Speed();
      for (const int32_t kind : {12, 13, 14, 15, 16, 17, 18, 24, 25, 28, 29, 30, 35, 36, 37, 38}) {
        for (PaType* type : types) {
          for (const bool constant : {true, false}) {
            CgCvm* second = kind <= 13 ? nullptr
                            : constant ? Const(type, 3)
                                       : maker.MakeLoad(type, Const(pointer, 0x40), pointer, CgAccessRef());
            CgCvm* node = Op(kind, type, maker.MakeLoad(type, Const(pointer, 0x42), pointer, CgAccessRef()), second);
            found.try_emplace(target.LabelTerminal(*node, DiSourceRange()), TaLabelledNode{node, speed});
          }
        }
      }
      for (PaType* type : types) {
        CgCvm* read = Keep(maker.MakeLoad(type, Const(pointer, 0x40), pointer, CgAccessRef()));
        CgCvm* write = Keep(maker.MakeStore(type, Const(pointer, 0x40), Const(type, 3), pointer, CgAccessRef()));
        for (CgCvm* node : {read, write})
          found.try_emplace(target.LabelTerminal(*node, DiSourceRange()), TaLabelledNode{node, speed});
      }
    }
    Function();
    return found;
  }

  // The canonical allocation of a rule: each operand in the first register of its class apart
  // from the operands before it, in the class of a register the rule makes a copy of it in where
  // it can be (the copy coalesced); each register the rule asks for the operand's own when it is
  // that operand's copy and its class holds it, else the first of its class apart from the
  // operands and the registers given before, an optional one given too.
  struct CanonicalAllocation {
    std::vector<TaOp> operands;
    std::deque<int32_t> queue;
  };
  CanonicalAllocation Canonical(const TaRuleShape& shape, const std::vector<TaAskedRegister>& asked) const {
    static const char* const names[] = {"f", "s"};
    CanonicalAllocation canonical;
    SmallBitSet taken(TaReg::kCount);
    auto bytesOf = [](uint32_t reg) {
      SmallBitSet bytes(TaReg::kCount);
      bytes.Insert(reg);
      TaReg::ReduceToLeaves(bytes);
      return bytes;
    };
    auto holds = [this](int32_t cls, uint32_t reg) {
      const std::vector<uint32_t> members = Members(cls);
      return std::find(members.begin(), members.end(), reg) != members.end();
    };
    std::vector<uint32_t> placed;
    for (size_t i = 0; i < shape.operands.size(); ++i) {
      const TaOperandKind& kind = shape.operands[i];
      if (kind.cls < 0) {
        canonical.operands.push_back(kind.fixed);
        placed.push_back(TaReg::kNone);
        continue;
      }
      std::vector<uint32_t> candidates;
      for (const TaAskedRegister& reg : asked)
        if (reg.source == names[i])
          for (uint32_t member : Members(kind.cls))
            if (holds(reg.cls, member)) candidates.push_back(member);
      for (uint32_t member : Members(kind.cls)) candidates.push_back(member);
      for (uint32_t reg : candidates) {
        if (bytesOf(reg).Disjoint(taken)) {
          taken.UnionWith(bytesOf(reg));
          canonical.operands.push_back(R(reg));
          placed.push_back(reg);
          break;
        }
      }
      if (canonical.operands.size() != i + 1) return canonical;
    }
    for (const TaAskedRegister& reg : asked) {
      std::optional<uint32_t> chosen;
      for (size_t i = 0; i < placed.size(); ++i)
        if (reg.source == names[i] && placed[i] != TaReg::kNone && holds(reg.cls, placed[i])) chosen = placed[i];
      for (uint32_t member : Members(reg.cls))
        if (!chosen && bytesOf(member).Disjoint(taken)) {
          chosen = member;
          taken.UnionWith(bytesOf(member));
        }
      canonical.queue.push_back(Regal(chosen.value_or(Members(reg.cls).front())));
    }
    return canonical;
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
// of its width, from the first register of the value's class beside it; ST32S is a speed
// function's.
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
    const bool speed = terminal.back() == 'S';  // ST32S: a speed function's
    if (speed) Speed();
    Check(rule, "rule " + std::to_string(rule.action) + " (" + rule.text + "): " + TaReg(variable).Name() + " <- " +
                    TaReg(value).Name(),
          [&] { Emit(rule.action, R(variable), R(value), {}); });
    if (speed) Function();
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

// The rules of the check of every other rule below whose rows count by another convention than
// the canonical allocation, by action and text, with the code they get under it. A row that comes to
// match its code leaves the list.
enum class Counted {
  kCopy,       // a copy of an operand into the register the code reads, which the canonical
               // allocation coalesces away
  kPlacement,  // the operands or the result in other registers than the canonical ones (a
               // pointer in Y, a remainder left in Y)
  kCount,      // a constant shift of another count than two
  kCycles,     // the cycles of another table than the model's (INCW and DECW one, DIV and DIVW
               // their longest, the jump of a compare by words taken)
  kSpeed,      // a speed terminal's form weighed against the other forms of its terminal so
               // that the faster one wins although bytes come first (four MOV rather than a
               // pointer loaded for them; inline rather than the library's call)
};
struct Listed {
  CodeCost code;
  Counted counted;
};
const std::map<std::string, Listed> kListed = {
    {"240 l <- LD32S(imm8)", {{20, 4}, Counted::kSpeed}},
    {"241 l <- LD32S(imm16)", {{20, 4}, Counted::kSpeed}},
    {"301 effect <- ST32S(imm8, l)", {{20, 4}, Counted::kSpeed}},
    {"302 effect <- ST32S(imm16, l)", {{20, 4}, Counted::kSpeed}},
    {"303 effect <- ST32S(imm8, imm32)", {{16, 4}, Counted::kSpeed}},
    {"759 l <- LD32S(r8)", {{5, 6}, Counted::kSpeed}},
    {"761 effect <- ST32S(r8, l)", {{5, 6}, Counted::kSpeed}},
    {"404 xl <- MUL8(r8, r8)", {{4, 6}, Counted::kCycles}},
    {"405 xl <- UDIV8(r8, r8)", {{5, 8}, Counted::kCycles}},
    {"406 a <- UMOD8(r8, r8)", {{5, 8}, Counted::kCycles}},
    {"407 xl <- SDIV8(r8, r8)", {{3, 4}, Counted::kCopy}},
    {"408 a <- SMOD8(r8, r8)", {{3, 4}, Counted::kCopy}},
    {"125 xy <- ASUM16(r16, r16)", {{4, 2}, Counted::kCopy}},
    {"410 xy <- ADD16(xy, k16_1)", {{1, 2}, Counted::kCycles}},
    {"411 xy <- ADD16(xy, k16_2)", {{2, 4}, Counted::kCycles}},
    {"412 xy <- ADD16(xy, k16_ffff)", {{1, 2}, Counted::kCycles}},
    {"413 xy <- ADD16(xy, k16_fffe)", {{2, 4}, Counted::kCycles}},
    {"410 xy <- ASUM16(xy, k16_1)", {{1, 2}, Counted::kCycles}},
    {"411 xy <- ASUM16(xy, k16_2)", {{2, 4}, Counted::kCycles}},
    {"412 xy <- ASUM16(xy, k16_ffff)", {{1, 2}, Counted::kCycles}},
    {"413 xy <- ASUM16(xy, k16_fffe)", {{2, 4}, Counted::kCycles}},
    {"420 xy <- ADD16(r16, r16)", {{4, 2}, Counted::kCopy}},
    {"422 xy <- SUB16(r16, r16)", {{4, 2}, Counted::kCopy}},
    {"763 xy <- MUL16(r16, k16)", {{7, 6}, Counted::kCycles}},
    {"431 x <- MUL16(r16, r16)", {{3, 4}, Counted::kCopy}},
    {"434 x <- UDIV16(r16, r16)", {{1, 5}, Counted::kCycles}},
    {"436 r16 <- UMOD16(r16, r16)", {{2, 6}, Counted::kPlacement}},
    {"437 r16 <- SMOD16(r16, r16)", {{4, 5}, Counted::kPlacement}},
    {"556 cond <- EQ8(a, r8)", {{2, 1}, Counted::kCopy}},
    {"557 cond <- CMP8(a, r8)", {{2, 1}, Counted::kCopy}},
    {"570 cond <- EQ16(r16, r16)", {{2, 2}, Counted::kCopy}},
    {"571 cond <- CMP16(r16, r16)", {{2, 2}, Counted::kCopy}},
    {"454 xy <- AND16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"455 xy <- OR16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"456 xy <- XOR16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"454 xy <- LAND16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"455 xy <- LOR16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"456 xy <- LXOR16(r16, r16)", {{7, 5}, Counted::kCopy}},
    {"509 a <- SLL8(r8, r8)", {{3, 4}, Counted::kCopy}},
    {"509 a <- SRL8(r8, r8)", {{3, 4}, Counted::kCopy}},
    {"509 a <- SRA8(r8, r8)", {{3, 4}, Counted::kCopy}},
    {"513 x <- SLL16(r16, k8)", {{2, 4}, Counted::kPlacement}},
    {"514 x <- SRL16(r16, k8)", {{2, 4}, Counted::kPlacement}},
    {"515 x <- SRA16(r16, k8)", {{2, 4}, Counted::kPlacement}},
    {"516 x <- SLL16(r16, r8)", {{3, 4}, Counted::kCopy}},
    {"516 x <- SRL16(r16, r8)", {{3, 4}, Counted::kCopy}},
    {"516 x <- SRA16(r16, r8)", {{3, 4}, Counted::kCopy}},
    {"535 l0 <- SLL32(l, k8)", {{4, 4}, Counted::kCount}},
    {"535 l0 <- SLL32S(l, k8)", {{16, 8}, Counted::kCount}},
    {"536 l0 <- SRL32(l, k8)", {{4, 4}, Counted::kCount}},
    {"536 l0 <- SRL32S(l, k8)", {{16, 8}, Counted::kCount}},
    {"537 l0 <- SRA32(l, k8)", {{4, 4}, Counted::kCount}},
    {"537 l0 <- SRA32S(l, k8)", {{16, 8}, Counted::kCount}},
    {"538 l0 <- SLL32(l, r8)", {{3, 4}, Counted::kCopy}},
    {"538 l0 <- SLL32S(l, r8)", {{3, 4}, Counted::kCopy}},
    {"538 l0 <- SRL32(l, r8)", {{3, 4}, Counted::kCopy}},
    {"538 l0 <- SRL32S(l, r8)", {{3, 4}, Counted::kCopy}},
    {"538 l0 <- SRA32(l, r8)", {{3, 4}, Counted::kCopy}},
    {"538 l0 <- SRA32S(l, r8)", {{3, 4}, Counted::kCopy}},
    {"366 l <- ZEXT32(r16)", {{5, 5}, Counted::kCopy}},
    {"365 e <- ZEXT24(r16)", {{4, 3}, Counted::kCopy}},
    {"457 e <- ASUM24(e, r16)", {{6, 4}, Counted::kCopy}},
    {"590 cond <- CMP32(l, l)", {{10, 9}, Counted::kCycles}},
    {"590 cond <- EQ32(l, l)", {{10, 9}, Counted::kCycles}},
    {"591 cond <- CMP32(l, imm32)", {{12, 9}, Counted::kCycles}},
    {"591 cond <- EQ32(l, imm32)", {{12, 9}, Counted::kCycles}},
    {"590 cond <- CMP32S(l, l)", {{10, 9}, Counted::kCycles}},
    {"590 cond <- EQ32S(l, l)", {{10, 9}, Counted::kCycles}},
    {"591 cond <- CMP32S(l, imm32)", {{12, 9}, Counted::kCycles}},
    {"591 cond <- EQ32S(l, imm32)", {{12, 9}, Counted::kCycles}},
    {"219 xy <- LD16(r16)", {{4, 3}, Counted::kPlacement}},
    {"753 xy <- VLD16(r16)", {{4, 3}, Counted::kPlacement}},
    {"284 effect <- ST16(r16, r16)", {{1, 2}, Counted::kPlacement}},
    {"283 effect <- ST16(a, r16)", {{3, 4}, Counted::kPlacement}},
    {"233 e <- LD24(r16)", {{3, 4}, Counted::kCopy}},
    {"250 l <- LD32(r16)", {{3, 4}, Counted::kCopy}},
    {"233 e <- VLD24(r16)", {{3, 4}, Counted::kCopy}},
    {"250 l <- VLD32(r16)", {{3, 4}, Counted::kCopy}},
    {"297 effect <- ST24(r16, e)", {{3, 4}, Counted::kCopy}},
    {"320 effect <- ST32(r16, l)", {{3, 4}, Counted::kCopy}},
    {"277 effect <- EEST8(r16, r8)", {{3, 4}, Counted::kCopy}},
    {"290 effect <- EEST16(r16, r16)", {{3, 4}, Counted::kCopy}},
    {"300 effect <- EEST24(r16, e)", {{3, 4}, Counted::kCopy}},
    {"323 effect <- EEST32(r16, l)", {{3, 4}, Counted::kCopy}},
    {"267 effect <- FARST8(imm24, r8)", {{4, 1}, Counted::kCopy}},
    {"220 r16 <- FARLD16(e)", {{14, 15}, Counted::kCycles}},
    {"234 e <- FARLD24(e)", {{21, 23}, Counted::kCycles}},
    {"272 effect <- FARST8(e, r8)", {{4, 4}, Counted::kCopy}},
    {"285 effect <- FARST16(e, r16)", {{14, 12}, Counted::kCycles}},
    {"220 r16 <- VFARLD16(e)", {{14, 15}, Counted::kCycles}},
    {"220 r16 <- VHUGELD16(e)", {{14, 15}, Counted::kCycles}},
    {"220 r16 <- HUGELD16(e)", {{14, 15}, Counted::kCycles}},
    {"234 e <- VFARLD24(e)", {{21, 23}, Counted::kCycles}},
    {"234 e <- VHUGELD24(e)", {{21, 23}, Counted::kCycles}},
    {"234 e <- HUGELD24(e)", {{21, 23}, Counted::kCycles}},
    {"267 effect <- HUGEST8(imm24, r8)", {{4, 1}, Counted::kCopy}},
    {"272 effect <- HUGEST8(e, r8)", {{4, 4}, Counted::kCopy}},
    {"285 effect <- HUGEST16(e, r16)", {{14, 12}, Counted::kCycles}},
};

// The rules the tests above check by their own conventions.
bool CheckedAbove(int32_t action) {
  return MoveActions().count(action) || StoreActions().count(action) || (action >= 390 && action <= 399);
}

// Every other rule whose operands are registers, immediates or frame slots, under the canonical
// allocation: each operand in the first register of its class apart from the operands before it,
// each register the rule asks for the first of its class (an optional one given). Where the code
// calls the library, the row's cycles are its estimate of the routine's time, which the code
// does not show: there the bytes alone are checked, the call and the data after it.
TEST_F(TaRowCostTest, EveryRuleOfRegistersAndImmediatesEmitsWhatItsRowCounts) {
  const std::map<int32_t, TaLabelledNode> nodes = NodesByTerminal();
  PaType* pointer = PointerInto(5);
  CgCvm* load = Keep(maker.MakeLoad(Int(), Const(pointer, 0x40), pointer, CgAccessRef()));
  size_t checked = 0, listedSeen = 0;
  for (int32_t r = 0; r < kStm8Listing.ruleCount; ++r) {
    const CgGrammarRule& rule = kStm8Listing.rules[r];
    if (rule.action < 0 || CheckedAbove(rule.action) || !descriptor.codeActions[rule.action]) continue;
    const std::optional<TaRuleShape> shape = TaShapeOf(rule);
    if (!shape) continue;
    const auto labelled = nodes.find(rule.terminal);
    // Reads, stores and the rest that are no operator take the read as their node.
    CgCvm* node = labelled == nodes.end() ? load : labelled->second.node;
    const bool speed = labelled != nodes.end() && labelled->second.speed;
    std::vector<TaAskedRegister> asked;
    {
      TaRecordingRegal log;
      CgSelectionRecord first{nullptr, nullptr, log.Operand("f")}, second{nullptr, nullptr, log.Operand("s")};
      CgSelectionRecord in{&first, shape->operands.size() > 1 ? &second : nullptr, node}, out{nullptr, nullptr, nullptr};
      if (shape->chain) in = first;
      try {
        table.RunAllocationAction(rule.action, &in, &out);
      } catch (...) {
        continue;  // the rule reads a tree of its own
      }
      asked = TaAskedRegisters(log.log);
    }
    TaRuleRegal::Install(&regal);
    const CanonicalAllocation canonical = Canonical(*shape, asked);
    if (canonical.operands.size() != shape->operands.size()) continue;
    std::vector<TaOp> held = canonical.operands;
    // A constant shift count: the rows count a shift by two.
    if (held.size() == 2 && held[1].IsImm() && held[1].SizeInBits() == 8 && IsConstantShift(rule)) held[1] = TaOp::MakeImm(8, 2);
    std::deque<int32_t> queue = canonical.queue;
    if (speed) Speed();
    Forget();
    regal.registers = queue;
    CgSelectionRecord a{nullptr, nullptr, &held[0]}, b{nullptr, nullptr, held.size() > 1 ? &held[1] : nullptr};
    CgSelectionRecord in{&a, held.size() > 1 ? &b : nullptr, node}, out{nullptr, nullptr, nullptr};
    if (shape->chain) in = a;
    try {
      table.RunCodeAction(rule.action, &in, &out);
    } catch (...) {
      if (speed) Function();
      continue;  // the rule needs what the stand-in tree lacks
    }
    const CodeCost emitted = EmittedCost();
    const std::string text = RunText();
    if (speed) Function();
    ++checked;
    const bool calls = text.find("CALL") != std::string::npos;
    const CodeCost row{rule.bytes, calls ? emitted.cycles : rule.cycles};
    const std::string what = "rule " + std::to_string(rule.action) + " (" + rule.text + "): row " +
                             std::to_string(rule.bytes) + " " + std::to_string(rule.cycles) + ", code " +
                             std::to_string(emitted.bytes) + " " + std::to_string(emitted.cycles) + "\n" + text;
    if (const auto listed = kListed.find(std::to_string(rule.action) + " " + rule.text); listed != kListed.end()) {
      ++listedSeen;
      EXPECT_EQ(emitted, listed->second.code) << what;
      EXPECT_FALSE(emitted == row) << what << "take it off the list";
      continue;
    }
    EXPECT_EQ(emitted, row) << what;
  }
  EXPECT_EQ(listedSeen, kListed.size()) << "every listed rule is checked";
  EXPECT_GT(checked, 250u);
}

}  // namespace
