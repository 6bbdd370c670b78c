// What the rules that call the runtime library tell the register allocator, checked against the
// routine's own convention (the one the tracker reads and the library bench holds the routines
// to): every register the routine changes is one the allocator knows the rule changes. A
// node that is a mere copy of an operand does not count: the operand would be taken to live
// on in its register.
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

class TaLibcallClobbersTest : public TaRuleFixture {
protected:
  // kMemoryFirst: the first operand is the memory one, at the address `first`.
  enum class Second { kNone, kRegister, kMemory, kMemoryFirst };
  struct Case {
    int32_t action;
    CgCvm* node;
    TaOp first;
    Second form;
    TaOp second;  // the operand, or the address of the memory operand
    PaType* read = nullptr;  // the memory operand's type
  };

  // The faults of one rule, empty when the allocator hears what the routine does.
  std::vector<std::string> Faults(const Case& c) {
    const std::vector<std::string> log = c.form == Second::kMemoryFirst
                                             ? AllocateMemoryFirst(c.action, c.node)
                                             : Allocate(c.action, c.form == Second::kNone ? 1 : 2, c.node,
                                                        c.form == Second::kMemory);
    const std::vector<NodeFacts> nodes = Parse(log);
    // The code with the first register of each class the allocation asked for.
    std::deque<int32_t> registers;
    for (const NodeFacts& node : nodes) registers.push_back(node.reg);
    Forget();
    regal.registers = registers;
    CgSelectionRecord* second = c.form == Second::kNone     ? nullptr
                                : c.form == Second::kMemory ? Read(c.second, ReadNode(c.read))
                                                            : Operand(c.second);
    CgSelectionRecord* first = Operand(c.first);
    if (c.form == Second::kMemoryFirst) {
      first = Read(c.first, ReadNode(c.read));
      second = Operand(c.second);
    }
    Run(c.action, first, second, registers, c.node);
    const TaLibfun::Base* routine = nullptr;
    for (size_t i = 0; i < sink.nodes.size(); ++i)
      if (sink.At(i).IsLibcall()) routine = sink.At(i).Libfun();
    if (!routine) return {"no library call"};
    SmallBitSet used(TaReg::kCount), changed(TaReg::kCount);
    routine->UseDef(used, changed);
    TaReg::ReduceToLeaves(changed);
    const std::string name = routine->RoutineName();

    // The allocator hears of a change through a node of the rule that is not a mere copy of
    // an operand: one defined from nothing, or changed in place; or through an operand the
    // rule changes in place.
    SmallBitSet told(TaReg::kCount);
    if (std::find(log.begin(), log.end(), "activate_C01(" + std::string(c.form == Second::kNone ? "s" : "f") + ")") !=
        log.end())
      told.UnionWith(LeavesOf(Regal(c.first.RegisterIndex())));
    for (const NodeFacts& node : nodes)
      if (!node.copied || node.activated) told.UnionWith(LeavesOf(node.reg));
    std::vector<std::string> faults;
    for (uint32_t leaf : changed)
      if (leaf != TaReg::kSP && (leaf < TaReg::kFlagC || leaf > TaReg::kFlagV) && !told.Contains(leaf))
        faults.push_back(name + " changes " + TaReg(leaf).Name() + ", which the allocator is not told");
    return faults;
  }

private:
  std::vector<std::string> AllocateMemoryFirst(int32_t action, CgCvm* node) {
    std::vector<std::string> lines;
    {
      TaRecordingRegal log;
      CgSelectionRecord address{nullptr, nullptr, log.Operand("p")};
      CgSelectionRecord first{&address, nullptr, nullptr}, second{nullptr, nullptr, log.Operand("s")};
      CgSelectionRecord in{&first, &second, node}, out{nullptr, nullptr, nullptr};
      table.RunAllocationAction(action, &in, &out);
      lines = std::move(log.log);
    }
    TaRuleRegal::Install(&regal);
    return lines;
  }

  struct NodeFacts {
    int32_t reg;  // the allocator's number of the first register of its class
    bool copied = false;
    bool activated = false;
  };

  std::vector<NodeFacts> Parse(const std::vector<std::string>& log) const {
    static const std::regex made(R"(^new_regvar(?:_value)?_C01\((\d+), .*\) n\d+$)");
    static const std::regex defines(R"(^defines_C01\(n(\d+), (\S+), -?\d+\)$)");
    static const std::regex activate(R"(^activate_C01\(n(\d+)\)$)");
    const CgTableDescriptor& d = *table.Descriptor();
    std::vector<NodeFacts> nodes;
    auto at = [&](const std::smatch& m) -> NodeFacts& { return nodes.at(std::stoul(m[1]) - 1); };
    for (const std::string& line : log) {
      std::smatch m;
      if (std::regex_match(line, m, made)) nodes.push_back({int32_t(d.classLists[std::stoi(m[1])][0] - d.registers)});
      else if (std::regex_match(line, m, defines) && m[2] != "null") at(m).copied = true;
      else if (std::regex_match(line, m, activate)) at(m).activated = true;
    }
    return nodes;
  }
  static SmallBitSet LeavesOf(int32_t regalNumber) { return TaReg::Leaves(TaReg::FromRegalNumber(regalNumber)); }
};

TEST_F(TaLibcallClobbersTest, EveryLibraryRuleTellsTheAllocatorWhatItsRoutineChanges) {
  PaType* ulong = integer(ik_unsigned_long);
  PaType* uchar = integer(ik_unsigned_char);
  auto node = [&](int32_t kind, PaType* type) { return Op(kind, type, Const(type, 0), Const(type, 0)); };
  // A compare's operands carry the type its signedness is read from.
  auto compare = [&](int32_t kind, PaType* type) { return Op(kind, Int(), Const(type, 1), Const(type, 2)); };
  const TaOp l2 = kOpL2, l3 = kOpL3, y = R(TaReg::kY), b5 = R(TaReg::kB0 + 5), b6 = R(TaReg::kB0 + 6);
  const TaOp k32 = TaOp::MakeImm(32, 0x12345), k16 = TaOp::MakeImm(16, 0x1234);
  using S = Second;
  const Case cases[] = {
      {473, node(14, Long()), l2, S::kRegister, TaOp::MakeImm(32, 1)},
      {474, node(14, Long()), l2, S::kRegister, TaOp::MakeImm(32, 0xFFFFFFFF)},
      {475, node(14, ulong), l2, S::kRegister, k32},
      {476, node(15, ulong), l2, S::kRegister, k32},
      {477, node(15, ulong), k32, S::kRegister, l2},
      {478, node(16, ulong), l2, S::kRegister, k32},
      {479, node(14, Long()), l2, S::kMemory, y, Long()},
      {480, node(15, Long()), l2, S::kMemory, y, Long()},
      {481, node(28, ulong), l2, S::kMemory, y, ulong},
      {484, node(16, Long()), l2, S::kMemory, y, Long()},
      {485, node(14, Long()), l2, S::kRegister, l3},
      {486, node(28, ulong), l2, S::kRegister, l3},
      {489, node(15, Long()), l2, S::kRegister, l3},
      {490, node(16, Long()), l2, S::kRegister, l3},
      {491, node(17, ulong), l2, S::kRegister, k32},
      {494, node(18, Long()), l2, S::kRegister, k32},
      {496, node(17, Long()), k32, S::kRegister, l2},
      {497, node(18, ulong), k32, S::kRegister, l2},
      {500, node(17, Long()), l2, S::kRegister, l3},
      {501, node(18, ulong), l2, S::kRegister, l3},
      {407, node(17, Char()), b5, S::kRegister, b6},
      {408, node(18, Char()), b5, S::kRegister, b6},
      {509, node(25, uchar), b5, S::kRegister, b6},
      {509, node(24, Char()), b5, S::kRegister, b6},
      {516, node(25, Int()), y, S::kRegister, b6},
      {538, node(24, Long()), l2, S::kRegister, b6},
      {431, node(16, Int()), y, S::kRegister, R(TaReg::kW0 + 5)},
      {435, node(17, Int()), y, S::kRegister, R(TaReg::kW0 + 5)},
      {437, node(18, Int()), y, S::kRegister, R(TaReg::kW0 + 5)},
      {448, node(28, Int()), y, S::kRegister, k16},
      {376, nullptr, l2, S::kNone, {}},
      {377, nullptr, l2, S::kNone, {}},
      {588, compare(35, ulong), l2, S::kRegister, l3},
      {589, compare(35, Long()), l2, S::kRegister, l3},
      {586, compare(35, ulong), l2, S::kMemory, y, ulong},
      {587, compare(35, Long()), l2, S::kMemory, y, Long()},
      {584, compare(37, ulong), l2, S::kMemory, b6, ulong},
      {585, compare(35, Long()), l2, S::kMemory, b6, Long()},
      {596, node(14, Float()), l2, S::kRegister, l3},
      {598, node(15, Float()), l2, S::kRegister, l3},
      {600, node(14, Float()), l2, S::kRegister, k32},
      {604, node(15, Float()), k32, S::kRegister, l2},
      {606, node(14, Float()), l2, S::kMemory, y, Float()},
      {609, node(17, Float()), l2, S::kMemory, y, Float()},
      {622, compare(37, Float()), l2, S::kRegister, TaOp::MakeImm(32, 0)},
      {626, compare(37, Float()), l2, S::kRegister, k32},
      {635, compare(35, Float()), l2, S::kRegister, k32},
      {628, compare(37, Float()), l2, S::kRegister, l3},
      {637, compare(35, Float()), l2, S::kRegister, l3},
      {624, compare(37, Float()), y, S::kMemoryFirst, TaOp::MakeImm(32, 0), Float()},
      {630, compare(37, Float()), l2, S::kMemory, y, Float()},
      {638, compare(36, Float()), l2, S::kMemory, y, Float()},
      {639, compare(35, Float()), l2, S::kMemory, y, Float()},
  };
  for (const Case& c : cases) {
    for (const std::string& fault : Faults(c)) ADD_FAILURE() << "rule " << c.action << ": " << fault;
  }
}

// The one source, seen from the allocator: what ?mul32_l0_l0_l1 keeps (?l1) it keeps in the
// allocator's eyes too, and the same product from memory changes X.
TEST_F(TaLibcallClobbersTest, TheClobbersAreTheRoutinesConventionWidestFirst) {
  const std::vector<int32_t> byRegisters =
      TaLibcallClobberClasses({&TaLibfun::Binop32(TaLibfun::Binop32Kind::kMul, TaLibfun::Operand32::kL1)}, {TaReg::kL0});
  EXPECT_EQ(byRegisters, (std::vector<int32_t>{TaClass::kA, TaClass::kX}));
  const std::vector<int32_t> fromMemory =
      TaLibcallClobberClasses({&TaLibfun::Binop32(TaLibfun::Binop32Kind::kMul, TaLibfun::Operand32::kAtX)}, {TaReg::kL0});
  EXPECT_EQ(fromMemory, (std::vector<int32_t>{TaClass::kA, TaClass::kX, TaClass::kL1}));
  // The 8-bit quotient lands in XL: only XH of X is left to clobber.
  EXPECT_EQ(TaLibcallClobberClasses({&TaLibfun::Sdiv8()}, {TaReg::kXL}), (std::vector<int32_t>{TaClass::kA, 20}));
}

}  // namespace
