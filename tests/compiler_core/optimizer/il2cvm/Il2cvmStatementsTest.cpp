// Statements converted from hand-made lowered IL: case ranges, labels shared by gotos, loops
// without parts, comma operands run first, marked commas, label numbers for computed gotos
// (labels of static address tables, differences of label addresses), and the statement kinds
// the conversion refuses.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

class Il2cvmStatements : public Il2cvmFixture {
protected:
  static constant_entry* labelAddress(label_entry* label) {
    constant_entry* address = alloc_constant(ck_address);
    address->type = intType();
    address->address.address_kind = ak_label;
    address->address.entity = label;
    return address;
  }

  // One computed goto to a taken label, converted as a routine body.
  std::string ComputedGotoBody() {
    label_entry* label = alloc_label();
    constant_entry* address = alloc_constant(ck_address);
    address->type = intType();
    address->address.address_kind = ak_label;
    address->address.entity = label;
    statement_entry* target = statement(stmk_label);
    target->part_a = label;
    statement_entry* jump = statement(stmk_computed_goto, target);
    jump->expr = node(address);
    GoBuildList list;
    converter.GenerateBlock(jump, true, body, list);
    return text(list);
  }
};

TEST_F(Il2cvmStatements, ACaseRangeGivesOneCasePerValueAllToOneLabel) {
  // switch (2) { case 1 ... 3: ; case 5 ... 5: ; default: ; }
  statement_entry* sw = statement(stmk_switch);
  sw->expr = node(integer(2));
  auto* record = static_cast<switch_record*>(sw->part_b);
  case_entry* range = alloc_case_entry();
  range->value = integer(1);
  range->upper_value = integer(3);
  case_entry* single = alloc_case_entry();
  single->value = integer(5);
  single->upper_value = integer(5);
  case_entry* otherwise = alloc_case_entry();
  range->next = single;
  single->next = otherwise;
  record->cases = range;
  record->default_case = otherwise;
  statement_entry* labels[3];
  case_entry* entries[3] = {range, single, otherwise};
  for (int i = 2; i >= 0; --i) {
    labels[i] = statement(stmk_case, i < 2 ? labels[i + 1] : nullptr);
    labels[i]->part_a = entries[i];
    labels[i]->part_b = sw;
  }
  sw->part_a = block(labels[0]);

  GoBuildList list = converter.GenerateStatement(sw, true, DiSourceRange());
  // The table lists the cases last added first; L3 is the range's label, L2 the single one's.
  EXPECT_EQ(text(list), "switch L1 (const int 2) case 1 L2 case 2 L2 case 3 L2 case 5 L3\n"
                        "label L2\nlabel L3\nlabel L1\n");
}

TEST_F(Il2cvmStatements, GotosBeforeAndAfterTheirLabelShareIt) {
  label_entry* label = alloc_label();
  statement_entry* after = statement(stmk_goto);
  statement_entry* target = statement(stmk_label, after);
  statement_entry* before = statement(stmk_goto, target);
  for (statement_entry* s : {before, target, after}) s->part_a = label;
  GoBuildList list;
  converter.GenerateBlock(before, true, nullptr, list);
  EXPECT_EQ(text(list), "jump L1\nlabel L1\njump L1\n");
}

TEST_F(Il2cvmStatements, AForLoopWithoutPartsLoopsUntilLeft) {
  statement_entry* loop = statement(stmk_for);
  GoBuildList list = converter.GenerateStatement(loop, true, DiSourceRange());
  EXPECT_EQ(text(list), "label L1\njump L1\nlabel L2\n");
}

TEST_F(Il2cvmStatements, CommaOperandsRunFirstAndThoseWithoutValueAreDropped) {
  // (error, 1), 2: the first comma's left operand has no value.
  expr_node* error = alloc_expr_node(enk_error);
  expr_node* inner = make_comma_operation_node(error, node(integer(1)));
  statement_entry* expression = statement(stmk_expression);
  expression->expr = make_comma_operation_node(inner, node(integer(2)));
  GoBuildList list = converter.GenerateStatement(expression, true, DiSourceRange());
  EXPECT_EQ(text(list), "expr (seq int (const int 1) (const int 2))\n");
}

TEST_F(Il2cvmStatements, AMarkedCommaBeforeALogicalAndRunsItsLeadingOperandOnce) {
  // ((1, 2) && 3) with the comma marked: a statement over a copy of 2 carrying 1, then 2 && 3.
  expr_node* comma = make_comma_operation_node(node(integer(1)), node(integer(2)));
  comma->operation.flag_word |= 0x04;
  expr_node* land = make_operator_node(eok_land, intType(), comma);
  comma->next = node(integer(3));
  statement_entry* expression = statement(stmk_expression);
  expression->expr = land;
  GoBuildList list = converter.GenerateStatement(expression, true, DiSourceRange());
  EXPECT_EQ(text(list), "expr (seq int (land int (seq int (const int 1) (const int 2)) (const int 0)) "
                        "(land int (const int 2) (const int 3)))\n");
}

TEST_F(Il2cvmStatements, AMarkedCommaConditionRunsTheChoiceOnceInAVoidStatement) {
  // (1, 2) ? 3 : 4 with the comma marked: a void choice over a copy of 2 carrying 1; with a value,
  // its alternatives are the shift count's 0 and the value is the choice over the plain values,
  // else the alternatives are in the statement and the value is the shift count's 0 as void.
  PaSetShiftCountType(type("uchar"));
  const std::pair<type_entry*, const char*> cases[] = {
      {intType(), "expr (seq int (qmark void (seq int (const int 1) (const int 2)) "
                  "(alt void (const uchar 0) (const uchar 0))) "
                  "(qmark int (const int 2) (alt int (const int 3) (const int 4))))\n"},
      {cached_void_type(), "expr (seq void (qmark void (seq int (const int 1) (const int 2)) "
                           "(alt void (const int 3) (const int 4))) (conv void (const uchar 0)))\n"},
  };
  for (const auto& [result, expected] : cases) {
    expr_node* comma = make_comma_operation_node(node(integer(1)), node(integer(2)));
    comma->operation.flag_word |= 0x04;
    expr_node* choice = make_operator_node(eok_question, result, comma);
    comma->next = node(integer(3));
    comma->next->next = node(integer(4));
    statement_entry* expression = statement(stmk_expression);
    expression->expr = choice;
    GoBuildList list = converter.GenerateStatement(expression, true, DiSourceRange());
    EXPECT_EQ(text(list), expected);
  }
  PaSetShiftCountType(nullptr);
}

TEST_F(Il2cvmStatements, LabelAddressesAreNumberedInOrderOfFirstUse) {
  label_entry* first = alloc_label();
  label_entry* second = alloc_label();
  std::string numbers;
  for (label_entry* label : {first, second, first})
    numbers += text(converter.GenerateConstant(labelAddress(label), false)) + " ";
  EXPECT_EQ(numbers, "(const int 0) (const int 1) (const int 0) ");
}

TEST_F(Il2cvmStatements, TheDifferenceOfTwoLabelAddressesIsThatOfTheirNumbers) {
  // &&second - &&first with first numbered already: 1 - 0; then the reverse numbers nothing new.
  label_entry* first = alloc_label();
  label_entry* second = alloc_label();
  converter.GenerateConstant(labelAddress(first), false);
  std::string differences;
  for (auto [minuend, subtrahend] : {std::pair{second, first}, std::pair{first, second}}) {
    constant_entry* difference = alloc_constant(ck_address_difference);
    difference->type = intType();
    difference->difference.minuend = labelAddress(minuend);
    difference->difference.subtrahend = labelAddress(subtrahend);
    differences += text(converter.GenerateConstant(difference, false)) + " ";
  }
  EXPECT_EQ(differences, "(const int 1) (const int -1) ");
}

TEST_F(Il2cvmStatements, TheDispatchReachesTheLabelsOfAStaticAddressTable) {
  // static void *table[] = {&&late, &&early}; goto *e; early: ; late: ;
  // The body never takes an address, yet both labels are numbered in the table's order.
  label_entry* early = alloc_label();
  label_entry* late = alloc_label();
  constant_entry* table = alloc_constant(ck_aggregate);
  table->aggregate.first = labelAddress(late);
  table->aggregate.first->next = labelAddress(early);
  local_static_init_entry* init = alloc_local_static_init();
  init->init_kind = 1;
  init->initializer = table;
  body->local_static_inits = init;
  statement_entry* lateLabel = statement(stmk_label);
  lateLabel->part_a = late;
  statement_entry* earlyLabel = statement(stmk_label, lateLabel);
  earlyLabel->part_a = early;
  statement_entry* jump = statement(stmk_computed_goto, earlyLabel);
  jump->expr = node(integer(1));
  body->statement = block(jump);
  PaSetShiftCountType(type("int"));
  GoScopeState state = converter.Builder().FunctionScope();
  converter.GenerateBody(body, state);
  EXPECT_EQ(text(state.list), "jump L1\nlabel L2\nlabel L3\nlabel L1\n"
                              "switch L4 (conv uint (const int 1)) case 0 L3 case 1 L2\nlabel L4\n");
  PaSetShiftCountType(nullptr);
}

constexpr const char* kComputedGotoDispatch =
    "jump L1\nlabel L2\nlabel L1\nswitch L3 (conv uint (const int 0)) case 0 L2\nlabel L3\n";

TEST_F(Il2cvmStatements, AComputedGotoJumpsToADispatchOverTheTakenLabelsAtTheBodysEnd) {
  // A signed shift-count type's unsigned counterpart is unsigned int itself.
  PaSetShiftCountType(type("int"));
  EXPECT_EQ(ComputedGotoBody(), kComputedGotoDispatch);
  PaSetShiftCountType(nullptr);
}

TEST_F(Il2cvmStatements, TheDispatchIsUnsignedIntWhereShortHoldsItsWidthInTheRegistry) {
  // STM8 counts shifts in unsigned char and registers short before int at 16 bits: the chain
  // passes unsigned short, which stands in the registry for unsigned int.
  auto integer = [](uint8_t kind) { return pa_type_for(cached_integer_type(kind))->AsInteger(); };
  PaIntegerType::Register(integer(ik_signed_char), integer(ik_unsigned_char));
  PaIntegerType::Register(integer(ik_short), integer(ik_unsigned_short));
  PaIntegerType::Register(integer(ik_long), integer(ik_unsigned_long));
  PaSetShiftCountType(type("uchar"));
  EXPECT_EQ(ComputedGotoBody(), kComputedGotoDispatch);
  PaIntegerType::ClearRegistries();
  PaSetShiftCountType(nullptr);
}

TEST_F(Il2cvmStatements, KindsWithoutConversionStop) {
  for (uint8_t kind : {uint8_t(stmk_vla_dimension), uint8_t(stmk_type_or_variable_declaration), uint8_t(19)}) {
    statement_entry* refused = statement(stmk_null);
    refused->kind = kind;
    EXPECT_THAT(StopReport([&] { converter.GenerateStatement(refused, true, DiSourceRange()); }),
                testing::HasSubstr("Internal error: [Il2cvm - GenerateStatement]: Statement kind NYI"))
        << int(kind);
  }
}

TEST_F(Il2cvmStatements, TemporariesWithoutTheirMarkAreAnAssertionNamingTheRoutine) {
  statement_entry* marked = statement(stmk_null);
  marked->links[3] = alloc_temp_use_node(alloc_variable(2));
  GoBuildList list;
  const std::string report = StopReport([&] { converter.GenerateBlock(marked, true, nullptr, list); });
  EXPECT_THAT(report, testing::HasSubstr("Il2cvm::GenerateBlock:"));
}

}  // namespace
