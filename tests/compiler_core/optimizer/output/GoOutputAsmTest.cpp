// An inline assembler statement through the recording back end: its record and descriptors,
// its operand chain in operand order, the locations an output writes, and the record kept
// with the forest that refers to it.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"


#include <vector>

namespace {

class OutputAsm : public OutputFixture {
protected:
  // The value of a statement read from the text, taken out of it.
  GoExprCvm* Value(const std::string& text) {
    GoRootCvm* root = Read("expr " + text + "\n");
    return root->Op1()->ReplaceWith(universe.Maker().MakeConst(0, universe.TypeNamed("int")));
  }
  // asm(text : operands), built as the IR builder builds it: operand 0 innermost.
  void Statement(const GoAsmRecord& record, const std::vector<std::pair<GoExprCvm*, GoAsmOperand>>& operands) {
    GoMakerBase& maker = universe.Maker();
    GoExprCvm* chain = maker.MakeAsmListEnd();
    for (const auto& [value, operand] : operands) {
      PaType* type = !value ? nullptr : operand.output ? value->Type()->PointedToType() : value->Type();
      chain = maker.MakeAsmArg(type, chain, value, operand);
    }
    GoRootCvm* root = Read("expr (const int 0)\n");
    delete root->Op1()->ReplaceWith(maker.MakeAsm(&record, chain));
  }
  static GoAsmOperand Operand(int32_t index, const char* constraint, bool input, bool output) {
    GoAsmOperand operand;
    operand.index = index;
    operand.constraint = constraint;
    operand.input = input;
    operand.output = output;
    operand.clobber = !input && !output;
    return operand;
  }
};

// asm volatile("ld %0,%1" : [x] "=&r"(v1) : "0"(v2) : "A"), whose output through an unknown
// pointer in a second statement writes whatever such an address reaches.
TEST_F(OutputAsm, TheStatementCarriesItsRecordAndItsOperandsInOrder) {
  GoAsmRecord record{"ld %0,%1", 1, 0, {}};
  GoAsmOperand output = Operand(0, "=&r", false, true);
  output.name = "x";
  output.earlyClobber = true;
  GoAsmOperand input = Operand(1, "0", true, false);
  input.tied = 0;
  Statement(record, {{Value("(varaddr int* v1)"), output},
                     {Value("(load int var=v2 off=0 (varaddr int* v2))"), input},
                     {nullptr, Operand(2, "A", false, false)}});
  GoAsmRecord second{"nop", 0, 1, {}};
  Statement(second, {{Value("(load int* var=v3 off=0 (varaddr int** v3))"), Operand(0, "=r", false, true)}});

  const std::string listing = Listing();
  // Built innermost first, so the head names operand 0; an output names what it writes:
  // its own variable, or what an unknown address reaches (no variable here).
  const char* const lines[] = {
      "n5 = Expression 92 void - -",
      "n6 = AsmArg #2 \"A\" clobber void - n5 -",
      "n9 = AsmArg #1 \"0\" in tied=0 int n8 n6 -",
      "n10 = CvmVariable 43 int* l2",
      "n11 = AsmArg #0 \"=&r\" [x] out early int n10 n9 {l2}",
      "n12 = Asm \"ld %0,%1\" flag=1 operands=3 n11",
      "AddRoot n12 prologue=0",
      "n18 = AsmArg #0 \"=r\" out int n17 n15 {}",
      "n19 = Asm \"nop\" flag=2 operands=1 n18",
  };
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = listing.find(std::string(line) + "\n", at);
    ASSERT_NE(found, std::string::npos) << line << ":\n" << listing;
    at = found;
  }
}

TEST_F(OutputAsm, TheRecordLivesWithItsForest) {
  GoAsmRecord record{"nop", 0, 0, {}};
  Statement(record, {});
  std::ostringstream listing;
  GoIrRecordingBackEnd recorder(listing, [this](const PaType* type) { return universe.NameOf(type); });
  GoFunctionImpl& function = universe.Function();
  GoOutput output(recorder, recorder, true, false, false, function, function.Settings());
  std::vector<GoOutputForest> forests = output.Run();
  ASSERT_EQ(forests.size(), 1u);
  ASSERT_EQ(forests[0].asmStatements.size(), 1u);
  EXPECT_EQ(forests[0].asmStatements[0]->Text(), "nop");
  EXPECT_EQ(forests[0].asmStatements[0]->OperandCount(), 0u);
  for (GoOutputForest& forest : forests) recorder.Function(forest.forest, 0, forest.thunkTargets);
}

}  // namespace
