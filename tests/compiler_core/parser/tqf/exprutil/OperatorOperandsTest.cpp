// Operands meeting in an operator, at STM8 widths (int 16 bits, long and long long 32, every
// floating type 32): the usual arithmetic conversions of every pair, the MISRA C underlying
// type of constants, composite pointer types, casts of constants, the operator codes of tokens
// and the bounds check of constant pointer arithmetic.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/overload/composite_types.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class OperatorOperands : public FoldingFixture {
protected:
  OperatorOperands() {
    expr_stack = nullptr;
    pending_symbol_refs = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    operator_settings = {};
    fe_console_hooks.rule_active = [](int32_t rule) { return active_rules().count(rule) != 0; };
    active_rules().clear();
    // Messages with type fill-ins are recorded rather than composed: the type record stands for
    // the adapter's type object, and only their numbers are looked at here.
    fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
    recording_ = std::make_unique<RecordingApplication>();
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry* a, type_entry* b) {
      return memory_attribute_of(cumulative_type_qualifiers(a, false)) ==
             memory_attribute_of(cumulative_type_qualifiers(b, false));
    };
    push_expr_stack_entry(ectx_evaluated, &entry_, false, true);
  }
  ~OperatorOperands() override {
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
    fe_console_hooks.type_for = nullptr;
    fe_adapter_hooks.memory_attributes_compatible = nullptr;
    operator_settings = {};
  }

  static std::set<int32_t>& active_rules() {
    static std::set<int32_t> rules;
    return rules;
  }
  static operand Constant(int64_t value, uint8_t kind = ik_int) {
    operand result;
    make_constant_operand(Int(value, kind), &result);
    return result;
  }
  static operand ValueOf(type_entry* type) {
    operand result;
    make_variable_operand(Variable(type), null_source_position, null_source_position, &result, nullptr);
    result.value_class = vc_rvalue;
    result.value.expr = make_variable_node(result.value.expr->variable);
    return result;
  }

  expr_stack_entry entry_;
  std::unique_ptr<RecordingApplication> recording_;
};

TEST_F(OperatorOperands, UsualArithmeticConversionsOfEveryPairAtStm8Widths) {
  // char, signed char, unsigned char, short, unsigned short, int, unsigned int, long,
  // unsigned long, float, double; I int, U unsigned int, L long, V unsigned long, F float,
  // D double. unsigned short promotes to unsigned int (the same size as int), and long holds
  // every unsigned int.
  const uint8_t integer_kinds[] = {ik_char,  ik_signed_char,  ik_unsigned_char, ik_short, ik_unsigned_short,
                                   ik_int,   ik_unsigned_int, ik_long,          ik_unsigned_long};
  std::vector<type_entry*> types;
  for (uint8_t kind : integer_kinds) types.push_back(IntType(kind));
  types.push_back(cached_float_type(fk_float));
  types.push_back(cached_float_type(fk_double));
  const char* expected[] = {
      "IIIIUIULVFD", "IIIIUIULVFD", "IIIIUIULVFD", "IIIIUIULVFD", "UUUUUUULVFD", "IIIIUIULVFD",
      "UUUUUUULVFD", "LLLLLLLLVFD", "VVVVVVVVVFD", "FFFFFFFFFFD", "DDDDDDDDDDD",
  };
  auto code = [](type_entry* type) {
    type_entry* t = f_skip_typerefs(type);
    if (t->kind == tk_float) return t->floating.float_kind == fk_float ? 'F' : 'D';
    switch (t->integer.int_kind) {
      case ik_int: return 'I';
      case ik_unsigned_int: return 'U';
      case ik_long: return 'L';
      case ik_unsigned_long: return 'V';
      default: return '?';
    }
  };
  for (size_t row = 0; row < types.size(); ++row) {
    std::string got;
    for (size_t column = 0; column < types.size(); ++column)
      got += code(usual_arithmetic_conversion_type(nullptr, types[row], nullptr, types[column]));
    EXPECT_EQ(got, expected[row]) << "row " << row;
  }
}

TEST_F(OperatorOperands, LongLongMeetsTheUnsignedTypesOfItsSize) {
  struct Case {
    uint8_t a, b, result;
  } cases[] = {
      {ik_long_long, ik_unsigned_long, ik_unsigned_long_long},  // both 32 bits
      {ik_long_long, ik_unsigned_int, ik_long_long},            // long long is wider than int
      {ik_long, ik_unsigned_int, ik_long},
      {ik_unsigned_long_long, ik_char, ik_unsigned_long_long},
  };
  for (const Case& c : cases) {
    type_entry* result = usual_arithmetic_conversion_type(nullptr, IntType(c.a), nullptr, IntType(c.b));
    EXPECT_EQ(f_skip_typerefs(result)->integer.int_kind, c.result) << int(c.a) << " " << int(c.b);
  }
  // Where long has the size of int, unsigned int makes it unsigned, unless long is preserved.
  target_types.long_type = {2, 1};
  type_entry* same_size = usual_arithmetic_conversion_type(nullptr, IntType(ik_long), nullptr, IntType(ik_unsigned_int));
  EXPECT_EQ(f_skip_typerefs(same_size)->integer.int_kind, ik_unsigned_long);
  operator_settings.long_preserving_rules = true;
  type_entry* preserved = usual_arithmetic_conversion_type(nullptr, IntType(ik_long), nullptr, IntType(ik_unsigned_int));
  EXPECT_EQ(f_skip_typerefs(preserved)->integer.int_kind, ik_long);
  target_types.long_type = {4, 1};
  EXPECT_TRUE(type_is_error(usual_arithmetic_conversion_type(nullptr, cached_error_type(), nullptr, IntType())));
}

TEST_F(OperatorOperands, AConstantsUnderlyingTypeIsTheSmallestThatHoldsIt) {
  struct Case {
    int64_t value;
    uint8_t kind;
    uint8_t underlying;
  } cases[] = {
      {200, ik_unsigned_int, ik_unsigned_char}, {200, ik_int, ik_short},  {100, ik_int, ik_signed_char},
      {-128, ik_int, ik_signed_char},           {-129, ik_int, ik_short}, {0, ik_int, ik_signed_char},
      {300, ik_unsigned_int, ik_unsigned_short}, {7, ik_long, ik_long},  // long and wider keep their type
  };
  for (const Case& c : cases) {
    operand value = Constant(c.value, c.kind);
    EXPECT_EQ(f_skip_typerefs(operand_underlying_type(&value))->integer.int_kind, c.underlying) << c.value;
  }
  // A character constant is a char; an operand that has one keeps its own.
  operand character = Constant('a');
  character.value.constant.flags_b |= cfb_char_literal;
  EXPECT_EQ(f_skip_typerefs(operand_underlying_type(&character))->integer.int_kind, ik_char);
  operand variable = ValueOf(IntType(ik_unsigned_char));
  EXPECT_EQ(operand_underlying_type(&variable), IntType(ik_unsigned_char));
  // A binary result: the wider of two of one signedness, else the result type.
  operand small = Constant(5, ik_int);
  operand big = Constant(1000, ik_int);
  EXPECT_EQ(binary_result_underlying_type(&small, &big, IntType()), IntType(ik_short));
  operand unsigned_value = ValueOf(IntType(ik_unsigned_char));
  EXPECT_EQ(binary_result_underlying_type(&small, &unsigned_value, IntType()), IntType());
}

TEST_F(OperatorOperands, MisraImplicitConversionsByWhereTheValueGoes) {
  active_rules().insert(126);
  source_position at = {};
  type_entry* schar = IntType(ik_signed_char);
  check_misra_implicit_conversion(IntType(ik_long), schar, &at, mcs_plain, nullptr);
  EXPECT_TRUE(Messages().empty()) << "a widening assignment is fine";
  check_misra_implicit_conversion(IntType(ik_long), schar, &at, mcs_argument, nullptr);
  EXPECT_EQ(Messages(), Strings{"Error[Pm131]"});
  check_misra_implicit_conversion(IntType(ik_unsigned_int), IntType(ik_int), &at, mcs_plain, nullptr);
  EXPECT_EQ(Messages(), Strings{"Error[Pm128]"}) << "a change of signedness";
  operand one = Constant(1);
  check_misra_implicit_conversion(cached_bool_type(), IntType(), &at, mcs_plain, &one);
  EXPECT_TRUE(Messages().empty());
  active_rules().clear();
  check_misra_implicit_conversion(IntType(ik_unsigned_int), IntType(ik_int), &at, mcs_plain, nullptr);
  EXPECT_TRUE(Messages().empty()) << "the rule is off";
}

TEST_F(OperatorOperands, MisraFloatingConversionsNeedADifferentFloatingType) {
  active_rules().insert(127);
  source_position at = {};
  type_entry* single = cached_float_type(fk_float);
  type_entry* twice = cached_float_type(fk_double);
  // An assignment's target is the lvalue's qualified type: still the same floating type.
  for (uint32_t qualifier : {uint32_t(tq_volatile), uint32_t(tq_const)}) {
    check_misra_implicit_conversion(qualified_type_of(single, qualifier, 0), single, &at, mcs_plain, nullptr);
    EXPECT_TRUE(Messages().empty()) << qualifier;
  }
  check_misra_implicit_conversion(single, twice, &at, mcs_plain, nullptr);
  EXPECT_EQ(Messages(), Strings{"Error[Pm132]"}) << "a narrowing assignment";
  check_misra_implicit_conversion(twice, single, &at, mcs_argument, nullptr);
  EXPECT_EQ(Messages(), Strings{"Error[Pm135]"}) << "a widening argument";
  check_misra_implicit_conversion(IntType(), single, &at, mcs_plain, nullptr);
  EXPECT_EQ(Messages(), Strings{"Error[Pm132]"}) << "to an integer";
  active_rules().clear();
}

TEST_F(OperatorOperands, CompositePointerTypesCarryTheQualifiersOfBoth) {
  type_entry* const_int = qualified_type_of(IntType(), tq_const, 0);
  type_entry* volatile_int = qualified_type_of(IntType(), tq_volatile, 0);
  type_entry* composite = make_composite_pointer_type(const_int, volatile_int);
  EXPECT_EQ(cumulative_type_qualifiers(type_pointed_to(composite), false).qualifiers & tq_cvr, tq_const | tq_volatile);
  EXPECT_EQ(combine_pointed_to_qualifiers(IntType(), IntType()), IntType());

  // The same meeting of two pointer operands, and a pointer with a null pointer constant.
  operand left = ValueOf(pointer_type_to(const_int));
  operand right = ValueOf(pointer_type_to(volatile_int));
  source_position at = {};
  type_entry* met = composite_pointer_type(&left, &right, &at, true);
  EXPECT_EQ(cumulative_type_qualifiers(type_pointed_to(met), false).qualifiers & tq_cvr, tq_const | tq_volatile);
  operand zero = Constant(0);
  EXPECT_EQ(composite_pointer_type(&left, &zero, &at, true), left.type);
  operand long_pointer = ValueOf(pointer_type_to(IntType(ik_long)));
  EXPECT_TRUE(type_is_error(composite_pointer_type(&left, &long_pointer, &at, true)));
  EXPECT_EQ(Messages(), Strings{"Error[Pe042]"});
  // A pointer to member meets no pointer; a std::nullptr_t value takes the pointer's type.
  type_entry* member_pointer = alloc_type(tk_ptr_to_member);
  member_pointer->ptr_to_member.member_type = IntType();
  operand member = ValueOf(member_pointer);
  EXPECT_TRUE(type_is_error(composite_pointer_type(&member, &left, &at, true)));
  EXPECT_EQ(Messages(), Strings{"Error[Pe042]"});
  operand null = ValueOf(cached_type_kind15());
  EXPECT_EQ(composite_pointer_type(&null, &left, &at, true), left.type);
  EXPECT_EQ(composite_pointer_type(&left, &null, &at, true), left.type);
  EXPECT_TRUE(Messages().empty());

  // C++ pointers to pointers that differ in qualifiers below the first level, neither
  // converting to the other, meet in the qualifiers of both at every level.
  operand to_const = ValueOf(pointer_type_to(pointer_type_to(const_int)));
  operand to_volatile = ValueOf(pointer_type_to(pointer_type_to(volatile_int)));
  language_dialect = ld_cplusplus;
  type_entry* both = composite_pointer_type(&to_const, &to_volatile, &at, true);
  language_dialect = ld_ansi_c;
  ASSERT_FALSE(type_is_error(both));
  type_entry* inner = type_pointed_to(type_pointed_to(both));
  EXPECT_EQ(cumulative_type_qualifiers(inner, false).qualifiers & tq_cvr, tq_const | tq_volatile);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OperatorOperands, ConstantsAreCastWhileTheyAreConstants) {
  operand value = Constant(-1);
  cast_operand_simple(IntType(ik_unsigned_char), &value, true);
  ASSERT_EQ(value.kind, opk_constant);
  EXPECT_EQ(value.value.constant.integer.value, 0xFFu);
  EXPECT_EQ(value.type, IntType(ik_unsigned_char));
  EXPECT_EQ(Messages(), Strings{"Remark[Pe068]"}) << "a change of sign, outside a constant expression";
  // A run-time value gets a cast node marked as made by the compiler; a cast to its own type
  // makes nothing.
  operand variable = ValueOf(IntType(ik_short));
  expr_node* before = variable.value.expr;
  cast_operand_simple(IntType(ik_short), &variable, true);
  EXPECT_EQ(variable.value.expr, before);
  cast_operand_simple(IntType(ik_long), &variable, true);
  ASSERT_TRUE(is_operation(variable.value.expr, eok_cast));
  EXPECT_TRUE(variable.value.expr->operation.flags_a & eofa_compiler_generated);
  cast_operand_simple(cached_bool_type(), &variable, true);
  EXPECT_TRUE(is_operation(variable.value.expr, eok_bool_cast));
  // A written cast of an int to int is redundant under MISRA C.
  active_rules().insert(34);
  expr_node* node = ValueOf(IntType()).value.expr;
  source_position at = {};
  cast_node(&node, IntType(), true, true, false, false, false, true, &at);
  EXPECT_EQ(Messages(), Strings{"Error[Pm037]"});
}

TEST_F(OperatorOperands, TokensMapToOperatorCodes) {
  struct Case {
    uint16_t token;
    bool pointer;
    uint8_t op;
  } cases[] = {
      {tok_plus, false, eok_add},          {tok_plus, true, eok_pointer_add},
      {tok_minus, true, eok_pointer_subtract}, {tok_less, false, eok_lt},
      {tok_greater_equal, false, eok_ge},  {tok_caret, false, eok_xor},
      {tok_bar_assign, false, eok_or_assign}, {tok_minus_assign, true, eok_pointer_subtract_assign},
      {tok_min, false, eok_min},
  };
  for (const Case& c : cases)
    EXPECT_EQ(which_binary_operator(c.token, c.pointer ? pointer_type_to(IntType()) : IntType()), c.op) << c.token;
  EXPECT_EQ(which_binary_operator(tok_star, cached_error_type()), eok_error);
  EXPECT_EQ(operator_for_opname(6, true), eok_negate);
  EXPECT_EQ(operator_for_opname(28, false), eok_shift_right_assign);
  EXPECT_EQ(operator_for_opname(44, false), eok_min);
}

TEST_F(OperatorOperands, ConstantPointerArithmeticStaysInsideItsArray) {
  variable_entry* array = Variable(ArrayOf(IntType(), 5));
  type_entry* pointer = pointer_type_to(IntType());
  struct Case {
    uint8_t op;
    int64_t index;
    bool in_bounds;
    bool exact_end;
  } cases[] = {
      {eok_pointer_add, 5, true, true},  {eok_pointer_add, 6, false, false}, {eok_pointer_add, 0, true, false},
      {eok_pointer_subtract, 1, false, false}, {eok_subscript, 6, false, false},
  };
  for (const Case& c : cases) {
    expr_node* base = make_unshared_constant_node(AddressOf(array, pointer));
    base->next = make_unshared_constant_node(Int(c.index));
    expr_node* node = make_operator_node(c.op, pointer, base);
    bool exact_end = false;
    int32_t message = 0;
    EXPECT_EQ(pointer_offset_in_bounds(node, &exact_end, &message), c.in_bounds) << int(c.op) << " " << c.index;
    EXPECT_EQ(exact_end, c.exact_end);
    if (!c.in_bounds) {
      EXPECT_EQ(message, c.op == eok_subscript ? ec_subscript_out_of_range : ec_pointer_outside_base_object);
    }
  }
  // An array of one element is never checked.
  variable_entry* single = Variable(ArrayOf(IntType(), 1));
  expr_node* base = make_unshared_constant_node(AddressOf(single, pointer));
  base->next = make_unshared_constant_node(Int(9));
  bool exact_end = false;
  int32_t message = 0;
  EXPECT_TRUE(pointer_offset_in_bounds(make_operator_node(eok_pointer_add, pointer, base), &exact_end, &message));
}

}  // namespace

namespace {

TEST_F(OperatorOperands, ConditionsWarnOnConstantAddressesAndAssignedConstants) {
  type_entry* pointer = pointer_type_to(IntType());
  variable_entry* global = Variable(IntType());
  variable_entry* weak = Variable(IntType());
  MarkWeak(weak);
  struct Case {
    variable_entry* variable;
    bool warn_constant;
    Strings said;
  } cases[] = {
      {global, true, {"Warning[Pe236]"}},
      {global, false, {}},
      {weak, true, {}},  // a weak entity's address may be null
  };
  for (const Case& c : cases) {
    operand address;
    make_constant_operand(AddressOf(c.variable, pointer), &address);
    EXPECT_TRUE(convert_operand_to_condition(&address, c.warn_constant));
    EXPECT_EQ(Messages(), c.said);
  }
  // An integer constant is no candidate; a struct cannot stand as a condition.
  operand one = Constant(1);
  EXPECT_TRUE(convert_operand_to_condition(&one, true));
  EXPECT_EQ(Messages(), Strings{});
  type_entry* record = alloc_type(tk_struct);
  record->size = 2;
  operand whole = ValueOf(record);
  EXPECT_FALSE(convert_operand_to_condition(&whole, true));
  EXPECT_EQ(Messages(), Strings{"Error[Pe041]"});

  // "x = 3" where a comparison may have been meant; MISRA C rule 27 replaces the warning.
  for (bool misra : {false, true}) {
    if (misra) active_rules().insert(27);
    operand target = ValueOf(IntType());
    expr_node* left = target.value.expr;
    left->next = make_unshared_constant_node(Int(3));
    operand assignment;
    make_operand_from_expr(make_operator_node(eok_assign, IntType(), left), &assignment);
    convert_operand_to_condition(&assignment, true);
    EXPECT_EQ(Messages(), misra ? Strings{"Error[Pm028]"} : Strings{"Warning[Pe187]"});
  }
}

}  // namespace

namespace {

TEST_F(OperatorOperands, CplusplusConditionsAreConvertedToBool) {
  language_dialect = ld_cplusplus;
  fold_hooks.dependence_checks_wanted = [] { return false; };
  type_entry* bool_type = cached_bool_type();
  // Arithmetic, enumeration and pointer values become bool; a bool stays as it is.
  for (type_entry* type : {IntType(), IntType(ik_unsigned_char), cached_float_type(fk_double),
                           pointer_type_to(IntType()), bool_type}) {
    operand value = ValueOf(type);
    EXPECT_TRUE(convert_operand_to_condition(&value, true));
    EXPECT_EQ(value.type, bool_type);
  }
  operand constant = Constant(2);
  EXPECT_TRUE(convert_operand_to_condition(&constant, true));
  EXPECT_EQ(constant.type, bool_type);
  EXPECT_EQ(Messages(), Strings{});
  // void is no condition: one 711.
  operand nothing = ValueOf(cached_void_type());
  EXPECT_FALSE(convert_operand_to_condition(&nothing, true));
  EXPECT_EQ(Messages(), Strings{"Error[Pe711]"});
  fold_hooks.dependence_checks_wanted = nullptr;
  language_dialect = ld_ansi_c;
}

TEST_F(OperatorOperands, EarlyGnuCAssignsThroughCastsConditionalsAndCommas) {
  variable_entry* i = Variable(IntType());
  auto cast_of_i = [&](type_entry* target) {
    operand value;
    make_variable_operand(i, null_source_position, null_source_position, &value, nullptr);
    value.start_position.seq = 1;
    conv_lvalue_to_rvalue(&value);
    cast_operand(target, &value, nullptr, true, false, true, false);
    return value;
  };
  struct Case {
    bool gnu_c;
    uint32_t version;
    type_entry* target;
    bool modifiable;
    Strings said;
    uint8_t top_op;  // of the lvalue that results
  } cases[] = {
      // A cast to a type of another size is ignored: the assignment goes to i itself.
      {true, 30300, IntType(ik_long), true, {"Warning[Pe1156]"}, 0},
      // One of the same size and kind is kept as an lvalue cast.
      {true, 30400, IntType(ik_unsigned_int), true, {"Warning[Pe1360]"}, eok_source_lvalue_cast},
      // From version 4 on a cast is no lvalue; nor in standard C.
      {true, 40000, IntType(ik_long), false, {"Error[Pe137]"}, 0},
      {false, 0, IntType(ik_long), false, {"Error[Pe137]"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    type_language.gnu_c_mode = c.gnu_c;
    type_language.gnu_version = c.version;
    operand value = cast_of_i(c.target);
    EXPECT_EQ(check_modifiable_lvalue(&value), c.modifiable);
    EXPECT_EQ(Messages(), c.said);
    if (!c.modifiable) continue;
    ASSERT_EQ(value.kind, opk_expression);
    EXPECT_EQ(value.value_class, vc_lvalue);
    expr_node* node = value.value.expr;
    if (c.top_op) {
      EXPECT_TRUE(is_operation(node, c.top_op));
    } else {
      EXPECT_EQ(node->kind, enk_variable);
    }
  }
  // The lvalue-cast compatibility option acts as an early GNU C in standard C.
  type_language.gnu_c_mode = false;
  operator_settings.c_lvalue_casts = true;
  operand value = cast_of_i(IntType(ik_long));
  EXPECT_TRUE(check_modifiable_lvalue(&value));
  EXPECT_EQ(Messages(), Strings{"Warning[Pe1156]"});
  EXPECT_FALSE(type_language.gnu_c_mode) << "the mode is restored";

  // Two alternatives of one type: a conditional designates one of them.
  type_language.gnu_c_mode = true;
  type_language.gnu_version = 30300;
  variable_entry* j = Variable(IntType());
  expr_node* condition = make_unshared_constant_node(Int(1));
  condition->next = make_variable_node(i);
  condition->next->next = make_variable_node(j);
  type_entry* type = nullptr;
  expr_node* conditional = make_operator_node(eok_question, IntType(), condition);
  EXPECT_TRUE(reconstruct_lvalue_expr(conditional, false, true, false, &type, nullptr));
  EXPECT_TRUE(is_lvalue(conditional) && is_lvalue(condition->next) && is_lvalue(condition->next->next));
  EXPECT_EQ(type, IntType());
  type_language.gnu_c_mode = false;
}

}  // namespace
