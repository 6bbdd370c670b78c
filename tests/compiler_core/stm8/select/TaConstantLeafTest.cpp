// The constant leaves of the STM8 grammar: in code generation each turns the constant node of its
// base record into the immediate operand of the node's width and sign, whatever constant class
// the leaf's terminal stands for; no phase asks the allocator for anything.
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One recorder serves the whole test, so its log adds up over all the cases and phases. Each node
// is owned by the case that makes it.
class TaConstantLeafTest : public TaTypesFixture {
protected:
  // The bits go in as an unsigned 32-bit value whatever the type is, so only the node's type can
  // give the immediate its width and sign.
  std::unique_ptr<CgCvm> Const(PaType* type, uint64_t bits) {
    return std::unique_ptr<CgCvm>(maker.MakeConst(type, SsValue::FromU64(u32, bits), nullptr));
  }

  const SsIntegralType u32{32, false};
  CgVariableTab table{0, true, false, 1};
  CgCvmMaker maker{nullptr, table, 5};
  TaRecordingRegal regal;
  const TCgTable_P01& rules = TCgTable_P01::Instance();
};

TEST_F(TaConstantLeafTest, CodeGenerationMakesTheImmediateOfTheNode) {
  struct Case {
    // The same bits give different operands by sign: 0x85 stays 0x85 for unsigned char but becomes
    // 0x85 - 0x100 = -0x7b for signed char, and 0xffff becomes -1 for int.
    int32_t action;
    PaType* type;
    uint64_t bits;
    TaOp expected;
  } cases[] = {
      {46, integer(ik_unsigned_char), 0x85, TaOp::MakeImm(8, 0x85)},
      {46, integer(ik_signed_char), 0x85, TaOp::MakeImm(8, -0x7b)},
      {47, Int(), 0x1234, TaOp::MakeImm(16, 0x1234)},
      {49, Long(), 0x12345678, TaOp::MakeImm(32, 0x12345678)},
      {50, integer(ik_unsigned_char), 0, TaOp::MakeImm(8, 0)},
      {59, Int(), 0xffff, TaOp::MakeImm(16, -1)},
      {59, integer(ik_unsigned_int), 0xffff, TaOp::MakeImm(16, 0xffff)},
      {73, integer(ik_unsigned_char), 0x80, TaOp::MakeImm(8, 0x80)},
      {74, Float(), 0, TaOp::MakeImm(32, 0)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CgCvm> node = Const(c.type, c.bits);
    CgSelectionRecord in{nullptr, nullptr, node.get()}, out{nullptr, nullptr, nullptr};
    // Both phases run the action and then its chain action over the same two records, so a value
    // left by the allocation phase would carry over into code generation.
    rules.RunAllocationAction(c.action, &in, &out);
    rules.RunChainAction(c.action, &in, &out);
    EXPECT_EQ(out.value, nullptr) << c.action << ": no register in the allocation phase";
    rules.RunCodeAction(c.action, &in, &out);
    rules.RunChainAction(c.action, &in, &out);
    ASSERT_NE(out.value, nullptr) << c.action;
    // The operand comes back as an untyped pointer that the test must delete; the cast has to name
    // its real type.
    std::unique_ptr<TaOp> op(static_cast<TaOp*>(out.value));
    EXPECT_EQ(*op, c.expected) << c.action << " " << std::hex << c.bits << " gave " << op->ToText();
    EXPECT_EQ(in.value, node.get()) << c.action << ": the base record keeps its node";
  }
  // Checked after the loop, so a single request by any case in either phase fails here.
  EXPECT_TRUE(regal.log.empty());
  EXPECT_EQ(regal.taken, 0u);
}

}  // namespace
