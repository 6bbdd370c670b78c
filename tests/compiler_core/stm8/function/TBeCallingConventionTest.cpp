// The STM8 calling convention: arguments in registers by width and overlap, results by size,
// hidden result pointers, and the registers each kind of function may change.
#include "compiler_core/stm8/function/TBeCallingConvention.h"

#include "tests/compiler_core/stm8/function/TaTypesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Arguments of the given types laid out by the convention; the register each argument gets,
// by name.
class Arguments {
public:
  explicit Arguments(const std::vector<PaType*>& types) : arguments_(types.begin(), types.end()) {}
  std::vector<BeFunctionArgument*> Pointers() {
    std::vector<BeFunctionArgument*> pointers;
    for (Arg& argument : arguments_) pointers.push_back(&argument);
    return pointers;
  }
  Names Registers() const {
    Names names;
    for (const Arg& argument : arguments_) {
      int32_t reg = 0;
      names.push_back(argument.InRegister(reg) ? TaReg::FromCgNumber(reg).Name() : "-");
    }
    return names;
  }

private:
  struct Arg final : BeFunctionArgument {
    Arg(PaType* type) : type_(type) {}
    bool InRegister(int32_t& reg) const override {
      reg = reg_;
      return reg_ != -1;
    }
    bool OnStack(uint32_t& slotSize, uint32_t& offsetInSlot) const override {
      slotSize = slotSize_;
      offsetInSlot = offsetInSlot_;
      return reg_ == -1;
    }
    void SetRegister(int32_t reg) override { reg_ = reg; }
    void SetStackSlot(uint32_t slotSize, uint32_t offsetInSlot) override {
      slotSize_ = slotSize;
      offsetInSlot_ = offsetInSlot;
    }
    PaType* Type() const override { return type_; }
    PaType* type_;
    int32_t reg_ = -1;
    uint32_t slotSize_ = 0, offsetInSlot_ = 0;
  };
  std::vector<Arg> arguments_;
};

class TBeCallingConventionTest : public TaTypesFixture {
protected:
  static TBeCallingConvention& Convention() { return TBeCallingConvention::For(nullptr); }
  static Names Assign(const std::vector<PaType*>& types) {
    Arguments arguments(types);
    std::unique_ptr<BeArgLayoutConcrete> layout(Convention().CreateArgumentLayout(nullptr, arguments.Pointers(), false, 0));
    return arguments.Registers();
  }
  static Names NamesOf(const SmallBitSet& set) {
    Names names;
    for (uint32_t reg : set) names.push_back(TaReg(reg).Name());
    return names;
  }
};

TEST_F(TBeCallingConventionTest, ArgumentsTakeTheFirstRegisterWhoseBytesAreFree) {
  struct Case {
    const char* what;
    std::vector<PaType*> types;
    Names registers;
  };
  const Case cases[] = {
      // ?l0 holds ?b0, which the second char took.
      {"char, char, int, long", {Char(), Char(), Int(), Long()}, {"A", "?b0", "X", "?l1"}},
      {"long, char", {Long(), Char()}, {"?l0", "A"}},
      {"long, long", {Long(), Long()}, {"?l0", "?l1"}},
      {"long, char, char, long", {Long(), Char(), Char(), Long()}, {"?l0", "A", "?b4", "-"}},
      {"char, char, char, int, int, int", {Char(), Char(), Char(), Int(), Int(), Int()},
       {"A", "?b0", "?b1", "X", "Y", "?w1"}},
      {"struct, char", {Struct(2), Char()}, {"-", "A"}},
      {"char, struct, char", {Char(), Struct(1), Char()}, {"A", "-", "?b0"}},
      {"float like long", {Float(), Float(), Float()}, {"?l0", "?l1", "-"}},
      {"__tiny pointer like char", {PointerInto(4), Char()}, {"A", "?b0"}},
      {"__far pointers", {PointerInto(6), PointerInto(6), PointerInto(6)}, {"?e0", "?e1", "-"}},
      {"__far pointer after a long", {Long(), PointerInto(6)}, {"?l0", "?e1"}},
      {"ten chars", std::vector<PaType*>(10, Char()),
       {"A", "?b0", "?b1", "?b2", "?b3", "?b4", "?b5", "?b6", "?b7", "-"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Assign(c.types), c.registers) << c.what;
}

TEST_F(TBeCallingConventionTest, ScalarResultsOfUpToFourBytesComeBackInRegisters) {
  struct Case {
    PaType* result;
    const char* reg;
  };
  const Case cases[] = {{Char(), "A"}, {Int(), "X"}, {PointerInto(6), "?e0"}, {Long(), "?l0"}, {Float(), "?l0"}};
  for (const Case& c : cases) EXPECT_EQ(Convention().ResultRegister(FunctionReturning(c.result)).Name(), c.reg);
  EXPECT_TRUE(Convention().ResultRegister(FunctionReturning(Struct(2))).IsNone());
  EXPECT_TRUE(Convention().ResultRegister(FunctionReturning(Void())).IsNone());

  EXPECT_EQ(Convention().HiddenResultPointerTypeFor(nullptr, Long(), 4), nullptr);
  EXPECT_NE(Convention().HiddenResultPointerTypeFor(nullptr, Struct(4), 4), nullptr);
  EXPECT_TRUE(Convention().HiddenResultArgumentLast(nullptr));
  EXPECT_FALSE(Convention().HiddenResultFlag(nullptr, nullptr));
  EXPECT_EQ(Convention().OffsetInSlot(1, 2), 1u) << "a value sits at the end of its slot";
  EXPECT_EQ(&TBeCallingConvention::For(FunctionReturning(Int())), &Convention()) << "one object for every type";
}

TEST_F(TBeCallingConventionTest, TheScratchSetFollowsTheKindOfFunction) {
  const Names ordinary = {"A",     "XL",   "XH",   "YL",   "YH",   "CC.C", "CC.Z", "CC.N", "CC.I0", "CC.H",
                          "CC.I1", "CC.V", "?b0",  "?b1",  "?b2",  "?b3",  "?b4",  "?b5",  "?b6",   "?b7"};
  EXPECT_EQ(NamesOf(Convention().ScratchRegisters(FunctionReturning(Void()))), ordinary);
  const Names interrupt(ordinary.begin(), ordinary.begin() + 12);
  EXPECT_EQ(NamesOf(Convention().ScratchRegisters(FunctionReturning(Void())->WithInterrupt())), interrupt);
  SmallBitSet leaves;
  leaves.Fill(TaReg::kCount);
  TaReg::ReduceToLeaves(leaves);
  EXPECT_EQ(Convention().ScratchRegisters(FunctionReturning(Void())->WithTask()), leaves);
  EXPECT_EQ(leaves.Count(), 29u);
}

TEST_F(TBeCallingConventionTest, AllocationOrdersExistForTheFourWidths) {
  EXPECT_EQ(TBeCallingConvention::AllocOrder(16).size(), 6u);
  EXPECT_EQ(TBeCallingConvention::AllocOrder(32).back().Name(), "?l1");
  EXPECT_STOP(TBeCallingConvention::AllocOrder(12), "`anonymous-namespace'::Base::AllocOrder: Bad argument size.");
}

}  // namespace
