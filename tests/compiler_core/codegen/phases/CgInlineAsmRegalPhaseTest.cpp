// The register allocation's visit of an inline assembler statement over T8's control: a
// register clobber becomes a mandatory, spillable vertex of its class for the statement, and
// the temporaries the statement reads and writes cost more to spill and are used or defined
// there; operands without a temporary change nothing.
#include "compiler_core/codegen/phases/CgInlineAsmRegalPhase.h"

#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/codegen/regal/CgRegalNodes.h"
#include "tests/compiler_core/codegen/phases/AllocatorFixture.h"
#include "tests/compiler_core/codegen/t8/T8InlineAsm.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using D = InlineAsmOperandDescriptor;

class CgInlineAsmRegalPhaseTest : public AllocatorFixture<T8Interface> {
 protected:
  // "=r"(0), "r"(1) and a clobber of X (2); operand 3 "r" has no temporary.
  CgInlineAsmRegalPhaseTest() {
    record = std::make_unique<InlineAsmStatement>(
        "ld %0,%1",
        std::vector<D>{D(0, false, D::kOut, -1, "=r", "", DiSourceRange()),
                       D(1, false, D::kIn, -1, "r", "", DiSourceRange()), D(2, true, 0, -1, "X", "", DiSourceRange()),
                       D(3, false, D::kIn, -1, "r", "", DiSourceRange())},
        0, DiSourceRange());
    CgCvm* chain = maker.MakeOperator(92, nullptr, nullptr, nullptr);
    node.reset(maker.MakeAsm(record.get(), chain));
    info = std::make_unique<CgInlineAsmInfo>(*node, control);
    info->PrepareClobbers();
    node->SetInlineAsmInfo(info.get());
    output = Temporary(0);
    input = Temporary(1);
    activate_C01(input);  // loaded in front of the statement
  }
  // As storage prepares a temporary bound to an operand: a mandatory, spillable variable.
  C01::reg_node* Temporary(int32_t operand) {
    C01::reg_node* vertex = new_regvar_variable_C01(T8Classes::Bytes, false, 0, uint32_t(operand));
    make_mandatory_C01(vertex);
    make_spillable_C01(vertex);
    CgVariableLocation* location = Variable(byte);
    location->SetAllocatorNode(vertex);
    node->OperandLocations()[operand] = location;
    return vertex;
  }
  static std::vector<C01::reg_node*> Vertices() {
    std::vector<C01::reg_node*> vertices;
    for (C01::reg_node* v = regal_queue_C01(); v; v = v->queue) vertices.push_back(v);
    return vertices;
  }

  T8InlineAsmControl control;
  std::unique_ptr<InlineAsmStatement> record;
  std::unique_ptr<CgAsmCvm> node;
  std::unique_ptr<CgInlineAsmInfo> info;
  C01::reg_node* output = nullptr;
  C01::reg_node* input = nullptr;
};

TEST_F(CgInlineAsmRegalPhaseTest, ClobbersBecomeVerticesAndOperandsAreUsedAndDefinedThere) {
  const int64_t inputCost = input->cost, outputCost = output->cost;
  const int32_t inputUses = input->useCount;
  const size_t before = Vertices().size();
  CgRunAsmRegalPhase(*node, nullptr);

  const std::vector<C01::reg_node*> vertices = Vertices();
  ASSERT_EQ(vertices.size(), before + 1);  // the clobber's, and none for operand 3
  const C01::reg_node* clobber = vertices.back();
  EXPECT_EQ(clobber->cls, 3);  // X's own class
  EXPECT_EQ(clobber->style, C01::kTemporary);  // it must get its register
  EXPECT_TRUE(clobber->flags & C01::kSpillable);
  EXPECT_FALSE(clobber->flags & C01::kLive);  // released with the visit
  // The input is used once more and dies at the statement; the output is defined there.
  EXPECT_EQ(input->cost, inputCost + 10);
  EXPECT_EQ(input->useCount, inputUses);
  EXPECT_FALSE(input->flags & C01::kLive);
  EXPECT_EQ(output->cost, outputCost + 10);
  EXPECT_TRUE(output->flags & C01::kLive);

  C01::reg_node* found = nullptr;
  EXPECT_TRUE(CgOperandAllocatorNode(*node, 1, found));
  EXPECT_EQ(found, input);
  EXPECT_FALSE(CgOperandAllocatorNode(*node, 3, found));
}

TEST_F(CgInlineAsmRegalPhaseTest, AStatementWithoutInformationTellsTheAllocatorNothing) {
  node->SetInlineAsmInfo(nullptr);
  const size_t before = Vertices().size();
  const int64_t inputCost = input->cost;
  CgRunAsmRegalPhase(*node, nullptr);
  EXPECT_EQ(Vertices().size(), before);
  EXPECT_EQ(input->cost, inputCost);
}

}  // namespace
