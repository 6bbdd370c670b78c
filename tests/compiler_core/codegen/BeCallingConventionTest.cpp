// Stack slots, hidden results and the final argument order of the generic convention, and a
// target convention that gives registers and pins positions the way a target does.
#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Registers for the listed arguments, then the listed pins (argument, position).
class AssigningConvention final : public BeCallingConvention {
 public:
  AssigningConvention(std::vector<uint32_t> inRegisters, std::vector<std::pair<uint32_t, uint32_t>> pins)
      : BeCallingConvention(1, 0, 4), inRegisters_(std::move(inRegisters)), pins_(std::move(pins)) {}
  void AssignArguments(PaType*, BeArgumentLayout& layout) override {
    for (uint32_t argument : inRegisters_) layout.Argument(argument).SetRegister(int32_t(10 + argument));
    for (auto [argument, position] : pins_) layout.Pin(argument, position);
  }

 private:
  std::vector<uint32_t> inRegisters_;
  std::vector<std::pair<uint32_t, uint32_t>> pins_;
};

class BeCallingConventionTest : public CodegenConsoleFixture {
 protected:
  // One argument object per type; the layout borrows them.
  std::vector<BeFunctionArgument*> Arguments(std::initializer_list<PaType*> types) {
    std::vector<BeFunctionArgument*> list;
    for (PaType* type : types) {
      owned_.push_back(std::make_unique<CgFunctionArgument>(type));
      list.push_back(owned_.back().get());
    }
    return list;
  }
  static std::vector<uint32_t> Order(const BeArgumentLayout& layout) {
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < layout.Count(); ++i) order.push_back(layout.ArgumentAt(i));
    return order;
  }
  std::vector<uint32_t> FinalOrder(BeCallingConvention& convention, uint32_t count) {
    std::vector<BeFunctionArgument*> arguments;
    for (uint32_t i = 0; i < count; ++i) arguments.push_back(Arguments({byte})[0]);
    std::unique_ptr<BeArgLayoutConcrete> layout(convention.CreateArgumentLayout(nullptr, arguments, false, 0));
    return Order(*layout);
  }

  PaType* byte = integer(ik_unsigned_char);
  PaType* word = integer(ik_int);
  PaType* quad = integer(ik_long);
  std::vector<std::unique_ptr<CgFunctionArgument>> owned_;
};

TEST_F(BeCallingConventionTest, SlotsFollowTheStackUnitAndTheJustification) {
  struct Case {
    uint32_t unit, leftJustify;
    PaType* type;
    uint32_t slot, offset;
  } cases[] = {
      {1, 0, byte, 1, 0}, {1, 1, quad, 4, 0}, {1, 0, word, 2, 0},  // unit 1: exactly the size, offset 0
      {2, 0, byte, 2, 1}, {2, 1, byte, 2, 0}, {2, 0, word, 2, 0},  // unit 2: a byte at the end or the start
      {4, 0, word, 4, 2},
  };
  for (const Case& c : cases) {
    BeCallingConvention convention(c.unit, c.leftJustify, 4);
    CgFunctionArgument argument(c.type);
    argument.SetRegister(3);
    convention.SetStackSlotOf(argument);
    uint32_t slot = 99, offset = 99;
    int32_t reg = 0;
    EXPECT_FALSE(argument.InRegister(reg));
    ASSERT_TRUE(argument.OnStack(slot, offset));
    EXPECT_EQ(slot, c.slot) << "unit " << c.unit << " size " << c.type->Size();
    EXPECT_EQ(offset, c.offset) << "unit " << c.unit << " size " << c.type->Size();
  }
}

TEST_F(BeCallingConventionTest, AnArgumentIsInARegisterOrOnTheStackNeverBoth) {
  CgFunctionArgument argument(byte);
  uint32_t slot = 7, offset = 7;
  int32_t reg = 7;
  EXPECT_TRUE(argument.OnStack(slot, offset));
  EXPECT_EQ(slot, 0u);
  argument.SetRegister(5);
  EXPECT_TRUE(argument.InRegister(reg));
  EXPECT_EQ(reg, 5);
  EXPECT_FALSE(argument.OnStack(slot, offset));
  argument.SetStackSlot(2, 1);
  EXPECT_FALSE(argument.InRegister(reg));
  EXPECT_TRUE(argument.OnStack(slot, offset));
  EXPECT_EQ(slot, 2u);
  EXPECT_EQ(offset, 1u);
}

TEST_F(BeCallingConventionTest, HiddenResultsForStructuresAndLargeScalars) {
  BeCallingConvention convention(1, 0, 4);
  PaType* pair = of(structure_of(tk_struct, 2, 1, {cached_integer_type(ik_unsigned_char)}));
  PaType* five = of(structure_of(tk_struct, 5, 1, {cached_integer_type(ik_unsigned_char)}));
  EXPECT_EQ(convention.HiddenResultPointerType(quad, 4), nullptr);  // a 4-byte scalar in registers
  PaType* pointer = convention.HiddenResultPointerType(quad, 5);    // one byte above the limit
  ASSERT_NE(pointer, nullptr);
  EXPECT_NE(pointer->AsPointer(), nullptr);
  EXPECT_EQ(pointer->PointedToType()->Size(), 4u);
  ASSERT_NE(convention.HiddenResultPointerType(pair, 2), nullptr);  // a structure always
  EXPECT_NE(convention.HiddenResultType(nullptr, five), nullptr);
  EXPECT_EQ(convention.HiddenResultType(nullptr, byte), nullptr);
  EXPECT_EQ(convention.HiddenResultType(nullptr, PaVoidTypeOf()), nullptr);
  EXPECT_EQ(convention.HiddenResultType(nullptr, nullptr), nullptr);
  EXPECT_FALSE(convention.HiddenResultArgumentLast(nullptr));
  EXPECT_TRUE(convention.HiddenResultFlag(nullptr, nullptr));

  // The default convention of a callee with its own: no register result limit.
  BeCallingConvention unlimited(1, 0, uint32_t(-1));
  EXPECT_EQ(unlimited.HiddenResultPointerType(quad, 8), nullptr);
  EXPECT_NE(unlimited.HiddenResultPointerType(pair, 2), nullptr);
}

TEST_F(BeCallingConventionTest, FinalOrderOfPinnedAndRegisterArguments) {
  struct Case {
    const char* what;
    uint32_t count;
    std::vector<uint32_t> inRegisters;
    std::vector<std::pair<uint32_t, uint32_t>> pins;
    std::vector<uint32_t> order;
  } cases[] = {
      {"nothing pinned, nothing in registers", 4, {}, {}, {0, 1, 2, 3}},
      {"0 and 2 in registers", 4, {0, 2}, {}, {0, 2, 1, 3}},
      {"only the last in a register", 3, {2}, {}, {2, 0, 1}},
      {"one pinned to its own position", 4, {}, {{1, 1}}, {0, 1, 2, 3}},
      {"last pinned first", 3, {}, {{2, 0}}, {2, 0, 1}},
      {"two swapped by pins", 3, {}, {{0, 2}, {2, 0}}, {2, 1, 0}},
      {"pinned in place among a pin elsewhere", 4, {}, {{1, 1}, {3, 0}}, {3, 1, 0, 2}},
      {"a register argument goes first after the pins", 3, {2}, {{0, 2}}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    AssigningConvention convention(c.inRegisters, c.pins);
    EXPECT_EQ(FinalOrder(convention, c.count), c.order) << c.what;
  }
}

TEST_F(BeCallingConventionTest, TheLayoutKeepsItsArgumentsAndWords) {
  BeCallingConvention convention(2, 0, 4);
  std::vector<BeFunctionArgument*> arguments = Arguments({byte, word});
  std::unique_ptr<BeArgLayoutConcrete> layout(convention.CreateArgumentLayout(nullptr, arguments, true, 7));
  EXPECT_EQ(layout->Count(), 2u);
  EXPECT_TRUE(layout->HasHiddenResult());
  EXPECT_EQ(layout->Word(), 7u);
  EXPECT_EQ(layout->StackUnit(), 2u);
  EXPECT_EQ(&layout->Argument(1), arguments[1]);
  uint32_t slot = 0, offset = 0;
  ASSERT_TRUE(layout->Argument(0).OnStack(slot, offset));
  EXPECT_EQ(slot, 2u);
  EXPECT_EQ(offset, 1u);
}

TEST_F(BeCallingConventionTest, TwoArgumentsPinnedToOnePositionStop) {
  AssigningConvention convention({}, {{0, 1}, {2, 1}});
  EXPECT_NE(Stopped([&] { FinalOrder(convention, 3); }).find("two arguments pinned to one position"),
            std::string::npos);
}

}  // namespace
