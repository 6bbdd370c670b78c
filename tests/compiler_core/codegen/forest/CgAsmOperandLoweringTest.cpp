// Inline assembler operands carried by temporaries around their statement, over T8's control:
// an operand read and written gets one temporary loaded before and stored after, an input tied
// to an output shares its temporary, an operand in memory keeps its value, and with inline
// assembly disabled the statement keeps its text and loses its operands.
#include "compiler_core/codegen/forest/CgAsmOperandLowering.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgValueCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/codegen/t8/T8InlineAsm.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using D = InlineAsmOperandDescriptor;

class CgAsmOperandLoweringTest : public TreeFixture {
 protected:
  // The statement in a block of its own, one operand node per descriptor over a variable each
  // (outputs and operands in memory by address, inputs by value).
  CgAsmCvm& Statement(std::vector<D> descriptors) {
    record = std::make_unique<InlineAsmStatement>("ld %0,%1", std::move(descriptors), 0, DiSourceRange());
    CgCvm* chain = maker.MakeOperator(92, nullptr, nullptr, nullptr);
    for (uint32_t i = record->OperandCount(); i-- > 0;) {
      const D& d = record->Operand(i);
      CgVariableLocation* variable = Variable(byte);
      variables.insert(variables.begin(), variable);
      CgInlineAsmArgInfo* info = infos.insert(infos.begin(), std::make_unique<CgInlineAsmArgInfo>(d))->get();
      info->SetOperandClass(uint32_t(control.OutputConstraintKind(d.Constraint())));
      if (d.IsOutput())
        chain = maker.MakeAsmArgWithAccess(byte, chain, AddressOf(variable), info, CgAccessRef::SingleWrite(*variable));
      else if (d.Constraint() == "m")
        chain = maker.MakeAsmArg(byte, chain, AddressOf(variable), info);
      else
        chain = maker.MakeAsmArg(byte, chain, LoadOf(variable), info);
    }
    CgAsmCvm* statement = maker.MakeAsm(record.get(), chain);
    statement->SetDebug(new CgRootDebug);
    block->Append(statement);
    return *statement;
  }
  // The block's roots as "kind" or "kind:number-written".
  std::vector<std::string> Roots() const {
    std::vector<std::string> roots;
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      std::string text = std::to_string(root->Kind());
      if (root->Kind() == 47 && root->Op1() && root->Op1()->Kind() == 49) {
        const CgVariableLocation* written = root->Op1()->Op1()->AsVar() ? root->Op1()->Op1()->AsVar()->VariableLocation()
                                                                        : nullptr;
        text += written && written->HasAsmBinding() ? ":temporary" : ":variable";
      }
      roots.push_back(text);
    }
    return roots;
  }
  static uint32_t ChainLength(const CgAsmCvm& statement) {
    uint32_t length = 0;
    for (const CgCvm* node = statement.Op1(); node && node->Kind() != 92; node = node->Op1()) ++length;
    return length;
  }

  T8InlineAsmControl control;
  CgFlowGraph graph;
  CgBasicBlock* block = graph.AppendBlock(true);
  std::unique_ptr<InlineAsmStatement> record;
  std::vector<std::unique_ptr<CgInlineAsmArgInfo>> infos;  // by operand number
  std::vector<CgVariableLocation*> variables;
};

TEST_F(CgAsmOperandLoweringTest, AnOperandReadAndWrittenHasOneTemporaryLoadedBeforeAndStoredAfter) {
  CgAsmCvm& statement = Statement({D(0, false, D::kIn | D::kOut, -1, "+r", "", DiSourceRange())});
  CgLowerAsmOperands(statement, maker, control, true);
  EXPECT_EQ(Roots(), (std::vector<std::string>{"47:temporary", "60", "47:variable"}));
  ASSERT_EQ(statement.OperandLocations().size(), 1u);
  const CgVariableLocation* temporary = statement.OperandLocations().at(0);
  EXPECT_EQ(temporary->AsmBinding(), infos[0].get());
  EXPECT_EQ(infos[0]->RegisterClass(), T8Classes::Bytes);
  EXPECT_TRUE(statement.Access().ReadSet().Contains(uint32_t(temporary->Number())));
  EXPECT_TRUE(statement.Access().SideEffectSet().Contains(uint32_t(temporary->Number())));
  EXPECT_EQ(ChainLength(statement), 0u);
}

TEST_F(CgAsmOperandLoweringTest, AnInputTiedToAnOutputSharesItsTemporary) {
  CgAsmCvm& statement = Statement({D(0, false, D::kOut, -1, "=r", "", DiSourceRange()),
                                   D(1, false, D::kIn, 0, "r", "", DiSourceRange()),
                                   D(2, false, D::kIn, -1, "m", "", DiSourceRange())});
  const size_t locations = table.LocationCount();
  CgLowerAsmOperands(statement, maker, control, true);
  // The output writes, the tied input fills the same temporary before, the memory operand stays.
  EXPECT_EQ(Roots(), (std::vector<std::string>{"47:temporary", "60", "47:variable"}));
  EXPECT_EQ(statement.OperandLocations().at(1), statement.OperandLocations().at(0));
  EXPECT_EQ(table.LocationCount(), locations + 1);
  EXPECT_EQ(ChainLength(statement), 1u);
  EXPECT_EQ(statement.Op1()->GetInlineAsmArgInfo(), infos[2].get());
}

TEST_F(CgAsmOperandLoweringTest, WithInlineAssemblyDisabledTheStatementLosesItsOperands) {
  CgAsmCvm& statement = Statement({D(0, false, D::kOut, -1, "=r", "", DiSourceRange()),
                                   D(1, false, D::kIn, -1, "r", "", DiSourceRange())});
  CgLowerAsmOperands(statement, maker, control, false);
  EXPECT_EQ(Roots(), (std::vector<std::string>{"60"}));
  EXPECT_EQ(statement.Op1(), nullptr);
  EXPECT_STREQ(statement.AsmString(), "ld %0,%1");
  EXPECT_TRUE(statement.OperandLocations().empty());
}

}  // namespace
