// Expressions converted from hand-made lowered IL: assignments through the variable's address,
// pointer steps by the pointed-to size, subscripts with their operands stored either way,
// initializations, assembler text, and the kinds the conversion refuses.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAsmOperandText.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

// Builds lowered IL by hand and compares the printed form of what the converter makes of it. The
// first variable a test converts prints as v1, and it keeps that number when later statements of
// the same test use it again.
class Il2cvmExpressions : public Il2cvmFixture {
protected:
  static variable_entry* variable(type_entry* type) {
    variable_entry* result = alloc_variable(2);
    result->type = type;
    return result;
  }
  // The variable as an operand: its address when `lvalue`, else its value.
  static expr_node* use(variable_entry* variable, bool lvalue) {
    expr_node* result = alloc_expr_node(enk_variable);
    result->variable = variable;
    result->type = variable->type;
    // The flag decides whether a load is made: with it the variable converts to its varaddr alone,
    // without it to a load through that varaddr.
    if (lvalue) result->flags |= enf_lvalue;
    return result;
  }
  // The operator node is given only its first operand; the second hangs on the first one's next
  // link. That link is overwritten here, with null for a unary operator, so an operand node can
  // serve in one operation only and the tests call use() anew for each.
  static expr_node* operation(uint8_t op, type_entry* type, expr_node* first, expr_node* second = nullptr) {
    expr_node* result = make_operator_node(op, type, first);
    first->next = second;
    return result;
  }
  // Wraps the expression in an expression statement and prints the roots made for it, which is why
  // the expected texts begin with "expr" and end with a newline.
  std::string statementText(expr_node* expression) {
    statement_entry* holder = statement(stmk_expression);
    holder->expr = expression;
    GoBuildList list = converter.GenerateStatement(holder, true, DiSourceRange());
    return text(list);
  }
};

TEST_F(Il2cvmExpressions, AnAssignmentStoresThroughTheVariablesAddress) {
  variable_entry* x = variable(intType());
  EXPECT_EQ(statementText(operation(eok_assign, intType(), use(x, true), node(integer(1)))),
            "expr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n");
}

TEST_F(Il2cvmExpressions, PointerStepsGoByThePointedToSize) {
  type_entry* pointer = type("long*")->FrontEndType();
  variable_entry* p = variable(pointer);
  // The step counts bytes, not elements: a long takes 4 here, so the increment has step=4 and the
  // decrement below step=-4. The operand is the address of the pointer variable, hence long**.
  EXPECT_EQ(statementText(operation(eok_post_increment, pointer, use(p, true))),
            "expr (postinc long* var=v1 off=0 step=4 (varaddr long** v1))\n");
  EXPECT_EQ(statementText(operation(eok_pre_decrement, pointer, use(p, true))),
            "expr (predec long* var=v1 off=0 step=-4 (varaddr long** v1))\n");
}

TEST_F(Il2cvmExpressions, SubscriptOperandsStoredIndexFirstAreExchanged) {
  variable_entry* a = variable(type("int*")->FrontEndType());
  const std::string plain = statementText(operation(eok_subscript, intType(), use(a, false), node(integer(1))));
  // Both the operands and the flag are turned round. The flag is what tells the conversion that
  // the index comes first, so the printed tree must equal the plain one.
  expr_node* reversed = operation(eok_subscript, intType(), node(integer(1)), use(a, false));
  reversed->operation.flag_word |= eow_index_first;
  EXPECT_EQ(statementText(reversed), plain);
  // The index is scaled by the size of int, 2 bytes here, and the product of 1 and 2 stays
  // unfolded at this stage.
  EXPECT_EQ(plain, "expr (load int (addradd int* (load int* var=v1 off=0 (varaddr int** v1)) "
                   "(mul int (const int 1) (const int 2))))\n");
}

TEST_F(Il2cvmExpressions, PointerArithmeticWrittenIntegerFirstKeepsThePointerFirst) {
  variable_entry* a = variable(type("int*")->FrontEndType());
  type_entry* pointer = type("int*")->FrontEndType();
  const std::string plain = statementText(operation(eok_pointer_add, pointer, use(a, false), node(integer(1))));
  // Unlike the reversed subscript above, the operands stay pointer first and only the flag is set.
  // For a pointer addition the flag must not lead to an exchange, or the integer would end up as
  // the base.
  expr_node* written_integer_first = operation(eok_pointer_add, pointer, use(a, false), node(integer(1)));
  written_integer_first->operation.flag_word |= eow_index_first;
  EXPECT_EQ(statementText(written_integer_first), plain);
}

// No assignment node is built: the initialization carries the variable and the constant itself,
// and yet gives the same form of store as a written assignment.
TEST_F(Il2cvmExpressions, AConstantInitializationAssignsTheVariable) {
  dynamic_init* init = alloc_dynamic_init(dik_constant);
  init->variable = variable(intType());
  init->constant = integer(5);
  GoBuildList list = converter.GenerateInit(init, DiSourceRange());
  EXPECT_EQ(text(list), "expr (store int var=v1 off=0 (varaddr int* v1) (const int 5))\n");
}

TEST_F(Il2cvmExpressions, InitializationKindsThatLoweringRemovesStop) {
  for (uint8_t kind : {dik_zero, dik_constructor, dik_bitwise_copy}) {
    dynamic_init* init = alloc_dynamic_init(kind);
    init->variable = variable(intType());
    EXPECT_THAT(StopReport([&] { converter.GenerateInit(init, DiSourceRange()); }),
                testing::HasSubstr("[Il2cvm - GenerateInit]: Unexpected dynamic initialization kind"))
        << int(kind);
  }
}

TEST_F(Il2cvmExpressions, AnAssemblerStatementWithoutOperandsKeepsItsText) {
  asm_entry* entry = alloc_asm_entry();
  entry->text = alloc_constant(ck_string);
  static const char kText[] = "nop\n\tnop";
  entry->text->string.bytes = kText;
  // The length counts the terminating zero: 9 for the 8 characters of the text.
  entry->text->string.length = sizeof kText;
  entry->flags = 0x01;
  GoBuildList list = converter.GenerateAsm(entry, DiSourceRange());
  const GoAsmCvm* assembly = list.roots.Head()->AsRootExpr(go_any_kind)->Expr()->AsAsm();
  ASSERT_NE(assembly, nullptr);
  EXPECT_EQ(assembly->Record()->text, "nop\n\tnop");
  EXPECT_EQ(assembly->Record()->isVolatile, 1);
  // An empty operand list is an end node, not a null operand.
  EXPECT_EQ(assembly->Op1()->Kind(), go_asm_arg_end);
}

TEST_F(Il2cvmExpressions, AssemblerOperandsKeepTheirOrderConstraintsNamesAndTies) {
  static char kName[] = "out";
  asm_entry* entry = alloc_asm_entry();
  asm_operand_entry* output = alloc_asm_operand();
  output->expression = use(variable(intType()), true);
  output->byte = 0x02 | 0x04;
  output->constraint = "=&r";
  output->word = kName;
  asm_operand_entry* input = alloc_asm_operand();
  input->expression = node(integer(1));
  input->byte = 0x01;
  input->constraint = "r";
  // This is the number of the operand the input is tied to: 0 names the output, the first in the
  // list, and prints as "(same as 0)". The output leaves the field as allocated and prints no tie.
  input->minus_one = 0;
  // The clobber has the same byte as the input but no expression, and it prints as Clobber rather
  // than In.
  asm_operand_entry* clobber = alloc_asm_operand();
  clobber->byte = 0x01;
  clobber->constraint = "a";
  // The operands are numbered by their place in this chain, from 0, so the order of the links
  // decides what a tie refers to.
  entry->operands = output;
  output->next = input;
  input->next = clobber;
  GoBuildList list = converter.GenerateAsm(entry, DiSourceRange());
  const GoAsmCvm* assembly = list.roots.Head()->AsRootExpr(go_any_kind)->Expr()->AsAsm();
  std::ostringstream operands;
  // Each argument node holds the next one as its first operand. The walk ends at the node that is
  // no argument, the end node.
  for (const GoExprCvm* argument = assembly->Op1(); argument->AsAsmArg(); argument = argument->Op1())
    AsmArgText(operands, argument->AsAsmArg()->Operand());
  EXPECT_EQ(operands.str(), " 0: [out] Out EarlyClobber \"=&r\" 1: In \"r\" (same as 0) 2: Clobber \"a\"");
}

TEST_F(Il2cvmExpressions, OperatorAndExpressionKindsWithoutConversionStop) {
  for (uint8_t op : {eok_source_lvalue_cast, eok_reference_value, eok_min, eok_dot_call}) {
    // The nodes are made anew in each round, since linking the operands changes them.
    expr_node* refused = operation(op, intType(), node(integer(1)), node(integer(2)));
    EXPECT_THAT(StopReport([&] { converter.GenerateValue(refused); }),
                testing::HasSubstr("[Il2cvm - GenerateOperation]: Expression operator kind NYI"))
        << int(op);
  }
  // A field node is normally the second operand of a selection. Converted on its own it reaches
  // the general expression conversion, so the report names GenerateExpr and not GenerateOperation.
  expr_node* field = alloc_expr_node(enk_field);
  field->type = intType();
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(field); }),
              testing::HasSubstr("[Il2cvm - GenerateExpr]: Expression kind NYI"));
}

}  // namespace
