// The statement information of inline assembler statements over T8's control: operand
// classes, registers after allocation (clobbers from the allocator's queue, operands from their
// variables' registers), the substituted text, the visit order, the usage mask, and the reports
// of operands and statements the allocation could not satisfy.
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"

#include "compiler_core/codegen/CgInlineAsmArgVisitor.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgValueCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "tests/compiler_core/codegen/phases/AllocatorFixture.h"
#include "tests/compiler_core/codegen/t8/T8InlineAsm.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace r = T8Registers;
using D = InlineAsmOperandDescriptor;

D ValueOperand(int32_t index, uint8_t flags, const char* constraint, const char* name = "", int32_t tied = -1) {
  return D(index, false, flags, tied, constraint, name, DiSourceRange());
}
D Clobber(int32_t index, const char* constraint) { return D(index, true, 0, -1, constraint, "", DiSourceRange()); }

class CgInlineAsmInfoTest : public AllocatorFixture<T8Interface> {
 protected:
  CgInlineAsmInfoTest() { RegisterBeMessages(); }

  // The statement node with one operand node per value operand, and its information.
  CgInlineAsmInfo& Make(std::string text, std::vector<D> operands) {
    record = std::make_unique<InlineAsmStatement>(std::move(text), std::move(operands), 0, DiSourceRange());
    CgCvm* chain = maker.MakeOperator(92, nullptr, nullptr, nullptr);
    for (uint32_t i = record->OperandCount(); i-- > 0;)
      if (!record->Operand(i).IsClobber())
        chain = maker.MakeAsmArg(byte, chain, nullptr,
                                 operandInfos.emplace_back(std::make_unique<CgInlineAsmArgInfo>(record->Operand(i))).get());
    node.reset(maker.MakeAsm(record.get(), chain));
    info = std::make_unique<CgInlineAsmInfo>(*node, control);
    return *info;
  }
  // A variable the stand-in register allocator keeps in `reg`, carrying operand `index`.
  void InRegister(int32_t index, int32_t reg) {
    CgVariableLocation* location = Variable(byte);
    location->SetAllocator(&placement);
    placement.Place(*location, reg);
    node->OperandLocations()[index] = location;
  }
  // Registers the allocator's queue hands out next: one coloured vertex per class.
  void Queue(std::vector<int32_t> classes) {
    for (int32_t cls : classes) new_regvar_C01(cls, true);
    assign_colors_C01(nullptr);
  }

  T8InlineAsmControl control;
  T8RegisterPlacement placement;
  std::unique_ptr<InlineAsmStatement> record;
  std::vector<std::unique_ptr<CgInlineAsmArgInfo>> operandInfos;  // the nodes' maker keeps them
  std::unique_ptr<CgAsmCvm> node;
  std::unique_ptr<CgInlineAsmInfo> info;
};

TEST_F(CgInlineAsmInfoTest, OperandsTakeTheirRegistersAndTheTextTheirNames) {
  CgInlineAsmInfo& asmInfo = Make("ld %0,%[in] ; %w0 %2 %%",
                                  {ValueOperand(0, D::kOut, "=r"), ValueOperand(1, D::kIn, "r", "in"), Clobber(2, "X"),
                                   Clobber(3, "memory")});
  asmInfo.PrepareClobbers();
  EXPECT_EQ(asmInfo.Operand(2)->OperandClass(), 16u);
  EXPECT_EQ(asmInfo.Operand(2)->RegisterClass(), 3);
  EXPECT_EQ(asmInfo.Operand(3)->OperandClass(), 0u);  // not kind 16: no register
  EXPECT_EQ(asmInfo.Operand(0)->OperandClass(), 17u);
  EXPECT_EQ(asmInfo.ValueOperandCount(), 2u);

  InRegister(0, r::B0 + 3);
  InRegister(1, r::A);
  Queue({3});  // the clobber of X
  EXPECT_EQ(asmInfo.AssignOperands(), 4u);
  EXPECT_TRUE(asmInfo.HasRegister(2));
  EXPECT_FALSE(asmInfo.HasRegister(3));

  // %2 is past the two value operands: Be029 and nothing in its place.
  const InlineAsmText text = asmInfo.SubstitutedText();
  EXPECT_EQ(text.text.text, "ld ?b3,A ; ?w1  %");
  EXPECT_EQ(text.statement, record.get());
  EXPECT_NE(printed.str().find("too few arguments"), std::string::npos) << printed.str();
  EXPECT_EQ(text.text.replacements.back(), (RewrittenText::Replacement{21, 2, 1}));
}

TEST_F(CgInlineAsmInfoTest, OperandsWithoutUsableRegistersStopTheRun) {
  struct Case {
    const char* constraint;
    bool located;
    const char* stop;
  };
  const Case cases[] = {
      {"=r", false, "Substitution failed!"},                // neither a location nor a clobber's register
      {"=q", false, "Unknown inline assembler operand type!"},  // a constraint of no class
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraint);
    CgInlineAsmInfo& asmInfo = Make("nop", {ValueOperand(0, D::kOut, c.constraint)});
    EXPECT_NE(Stop([&] { asmInfo.AssignOperands(); }).find(c.stop), std::string::npos);
  }
  // A value operand whose variable storage put into the frame.
  CgInlineAsmInfo& spilled = Make("nop", {ValueOperand(0, D::kIn, "r")});
  node->OperandLocations()[0] = Variable(byte);
  EXPECT_NE(Stop([&] { spilled.AssignOperands(); }).find("Inline assembler register spilled!"), std::string::npos);
  // Memory operands get nothing here.
  CgInlineAsmInfo& memory = Make("nop", {ValueOperand(0, D::kIn, "m")});
  EXPECT_EQ(Stop([&] { memory.AssignOperands(); }), "");
  EXPECT_FALSE(memory.HasRegister(0));
}

// Records the visits as text.
class VisitLog final : public CgInlineAsm::ArgVisitor {
 public:
  void FirstClobber(int32_t i) override { Add("c", i); }
  void EarlyClobberOutput(int32_t i) override { Add("e", i); }
  void InputOutput(int32_t i) override { Add("io", i); }
  void Input(int32_t i) override { Add("i", i); }
  void StatementPoint() override { log += " S"; }
  void Output(int32_t i) override { Add("o", i); }
  void SecondClobber(int32_t i) override { Add("C", i); }
  std::string log;

 private:
  void Add(const char* what, int32_t i) { log += std::string(" ") + what + std::to_string(i); }
};

TEST_F(CgInlineAsmInfoTest, OperandsAreVisitedInTheirFixedOrderAndMasked) {
  CgInlineAsmInfo& asmInfo = Make("nop", {ValueOperand(0, D::kOut, "=r"), ValueOperand(1, D::kIn, "r"), Clobber(2, "A"),
                                          ValueOperand(3, D::kIn | D::kOut, "+r"), ValueOperand(4, D::kOut | D::kEarlyClobber, "=&r"),
                                          ValueOperand(5, D::kIn, "r", "", 0)});
  VisitLog visits;
  asmInfo.VisitOperands(visits);
  EXPECT_EQ(visits.log, " c2 e4 io3 S i1 i5 o0 C2");
  // The input tied to operand 0 gives its byte nothing and marks operand 0 as read.
  EXPECT_EQ(CgOperandUsageMask(*node), (std::vector<uint8_t>{4 | 2, 2, 1, 4 | 2, 4 | 8, 0}));
}

TEST_F(CgInlineAsmInfoTest, ImpossibleConstraintsAreReportedAtTheOperandAndItsStatement) {
  Make("nop", {ValueOperand(0, D::kOut, "=a")});
  CgVariableLocation* bound = Variable(byte);
  bound->SetAsmBinding(info->Operand(0));
  int vertex = 0;  // stands for the allocator node the colouring gave up
  bound->SetAllocatorNode(&vertex);
  int other = 0;  // a node of no operand

  CgInlineAsmFailureReport failures(table, {info.get()});
  printed.str("");
  failures.NoRegister(reinterpret_cast<C01::reg_node*>(&other));
  EXPECT_EQ(printed.str(), "");
  EXPECT_EQ(failures.Statement(), nullptr);
  failures.Finish(2);  // no statement named: nothing
  EXPECT_EQ(printed.str(), "");

  failures.NoRegister(reinterpret_cast<C01::reg_node*>(&vertex));
  const std::string reported = FoldedText(printed.str());
  EXPECT_NE(reported.find("Error[Be027]: inline assembler operand has impossible constraints (could not find an "
                          "available register in register set =a)"),
            std::string::npos)
      << reported;
  EXPECT_EQ(failures.Statement(), node.get());
  printed.str("");
  failures.Finish(1);  // a register variable in memory is no failure
  EXPECT_EQ(printed.str(), "");
  EXPECT_NE(Stop([&] { failures.Finish(2); }).find("inline assembler statement has impossible constraints"),
            std::string::npos);
}

}  // namespace
