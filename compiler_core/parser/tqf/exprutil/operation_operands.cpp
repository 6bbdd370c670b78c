/* Operation nodes from operands: constants are folded where the context allows, everything
   else becomes an operation node over the operands' nodes; the result merges the operands'
   non-constant flags, so a constant context can tell a folded value from a computed one. */
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/fold_in_context.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <cstdlib>

namespace {

// Turns operands and an operator into a result operand. The operator comes from a token or an
// operator-name number; the make_..._operand functions then try to fold and otherwise chain the
// operands' nodes through `next` under a new operation node. Callers pass the result type and
// operands already converted to fit the operator. The expression stack entry decides whether an
// unfolded value is an error (evaluated constant context) or becomes a node. Pointer arithmetic
// that stays a node is also checked against the bounds of the array it starts from, when that
// array is known.
constexpr int32_t rule_pointer_arithmetic = 83;
/* The flag of the conditional node that says the GNU form left out the second operand. */
constexpr uint8_t eofb_omitted_second_operand = 0x80;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }
// With no expression stack entry the operand counts as evaluated.
bool evaluated() { return !expr_stack || expr_stack->evaluated; }

void error_result_at_error_position(operand* result) {
  make_error_operand(result);
}

/* A pointer rvalue whose value is known is folded first, so that pointer arithmetic on it can
   fold as well. */
void fold_pointer_expression(operand* value) {
  if (value->kind == opk_expression && is_pointer_type(value->type)) fold_pointer_operand_to_constant(value);
}

/* The message of the bounds check, issued where the operation stands. */
void report_out_of_bounds(expr_node* node, const source_position* position) {
  // `exact_end` is ignored on purpose of the rule that a pointer one past the last element may be
  // formed; check_access_at_end handles access through it. `message` is set before
  // pointer_offset_in_bounds can return false.
  bool exact_end = false;
  int32_t message = 0;
  if (!pointer_offset_in_bounds(node, &exact_end, &message)) report_expr_diag(message, position);
}

}  // namespace

// Looks at the left type only, after skipping typerefs. An integer plus a pointer therefore gets
// eok_add, and pointer minus pointer gets eok_pointer_subtract: a caller that needs
// eok_pointer_difference must choose it itself. An error type gives eok_error, which
// make_binary_node turns into an error operand.
uint8_t which_binary_operator(uint16_t token, type_entry* left_type) {
  type_entry* type = f_skip_typerefs(left_type);
  if (type->kind == tk_error) return eok_error;
  bool pointer = type->kind == tk_pointer;
  // Imaginary operands of these four operators must have been given their operator before this
  // point; other tokens, such as comparisons, pass through.
  if (type->kind == tk_imaginary &&
      (token == tok_star || token == tok_plus || token == tok_minus || token == tok_slash))
    assertion_failed("which_binary_operator:", "imaginary operand");
  switch (token) {
    case tok_amp: return eok_and;
    case tok_star: return eok_multiply;
    case tok_plus: return pointer ? eok_pointer_add : eok_add;
    case tok_minus: return pointer ? eok_pointer_subtract : eok_subtract;
    case tok_slash: return eok_divide;
    case tok_percent: return eok_remainder;
    case tok_lshift: return eok_shift_left;
    case tok_rshift: return eok_shift_right;
    case tok_less: return eok_lt;
    case tok_greater: return eok_gt;
    case tok_less_equal: return eok_le;
    case tok_greater_equal: return eok_ge;
    case tok_equal_equal: return eok_eq;
    case tok_not_equal: return eok_ne;
    case tok_caret: return eok_xor;
    case tok_bar: return eok_or;
    case tok_amp_amp: return eok_land;
    case tok_bar_bar: return eok_lor;
    case tok_assign: return eok_assign;
    case tok_star_assign: return eok_multiply_assign;
    case tok_slash_assign: return eok_divide_assign;
    case tok_percent_assign: return eok_remainder_assign;
    case tok_plus_assign: return pointer ? eok_pointer_add_assign : eok_add_assign;
    case tok_minus_assign: return pointer ? eok_pointer_subtract_assign : eok_subtract_assign;
    case tok_lshift_assign: return eok_shift_left_assign;
    case tok_rshift_assign: return eok_shift_right_assign;
    case tok_amp_assign: return eok_and_assign;
    case tok_caret_assign: return eok_xor_assign;
    case tok_bar_assign: return eok_or_assign;
    case tok_min: return eok_min;
    case tok_max: return eok_max;
    default: assertion_failed("which_binary_operator:", "bad int operator");
  }
}

// The same number can mean different operators by arity: 6 is eok_negate when unary and
// eok_subtract when binary, and 36 is the prefix increment when unary and the postfix one when
// binary.
uint8_t operator_for_opname(uint8_t opname, bool unary) {
  if (unary) {
    switch (opname) {
      case 5: return eok_unary_plus;
      case 6: return eok_negate;
      case 7: return eok_indirect;
      case 11: return eok_address_of;
      case 13: return eok_complement;
      case 14: return eok_not;
      case 36: return eok_pre_increment;
      case 37: return eok_pre_decrement;
      default: assertion_failed("operator_for_opname:", "bad unary opname kind");
    }
  }
  // Indexed by the operator-name number, so the order of entries is fixed and a zero marks a
  // number with no binary operator.
  static constexpr uint8_t binary[46] = {
      0, 0, 0, 0, 0,
      eok_add, eok_subtract, eok_multiply, eok_divide, eok_remainder,                         /* 5-9 */
      eok_xor, eok_and, eok_or, 0, 0, eok_assign, eok_lt, eok_gt,                             /* 10-17 */
      eok_add_assign, eok_subtract_assign, eok_multiply_assign, eok_divide_assign,            /* 18-21 */
      eok_remainder_assign, eok_xor_assign, eok_and_assign, eok_or_assign,                    /* 22-25 */
      eok_shift_left, eok_shift_right, eok_shift_right_assign, eok_shift_left_assign,         /* 26-29 */
      eok_eq, eok_ne, eok_le, eok_ge, eok_land, eok_lor,                                      /* 30-35 */
      eok_post_increment, eok_post_decrement, eok_comma, eok_arrow_member_pointer, 0, 0,      /* 36-41 */
      eok_subscript, 0, eok_min, eok_max};                                                    /* 42-45 */
  // Number 5 is exempt from the zero test, so eok_add is accepted whatever its numeric value is.
  // The range test comes first and keeps the table read inside its 46 entries.
  if (opname < 5 || opname >= sizeof binary || (binary[opname] == 0 && opname != 5))
    assertion_failed("operator_for_opname:", "bad opname kind");
  return binary[opname];
}

// Overload sets, members named without an object and unresolved names have no node: the caller
// must resolve them first, or the assertion stops the compilation.
expr_node* extract_node_from_operand(operand* value) {
  switch (value->kind) {
    case opk_error:
      return make_error_node();
    case opk_expression:
      return value->value.expr;
    case opk_constant: {
      // The constant lives inside the operand, which is overwritten or goes away, so the node gets
      // a duplicate of its own.
      expr_node* node = make_unshared_constant_node(duplicate_constant(&value->value.constant));
      node->range.start = value->start_position;
      node->range.end = value->end_position;
      // A constant can be an lvalue, as a string literal is, and the node has to say so for code
      // that sees only the node.
      if (value->value_class == vc_lvalue) node->flags |= enf_lvalue;
      return node;
    }
    default:
      assertion_failed("extract_node_from_operand:", "converting unexpected operand kind");
  }
}

expr_node* make_expr_node_from_operand(operand* value) {
  if (!expr_stack) assertion_failed("make_expr_node_from_operand:", "no expression stack entry");
  expr_node* node = extract_node_from_operand(value);
  if (expr_stack->keep_rescan_info) not_built_yet("make_expr_node_from_operand: rescan information");
  return node;
}

void make_unary_node(operand* value, uint8_t op, type_entry* type, operand* result) {
  expr_node* node = make_expr_node_from_operand(value);
  // An error operand yields an error node; stopping here keeps it from being wrapped in an
  // operation that looks valid.
  if (node->kind == enk_error) {
    make_error_operand(result);
    return;
  }
  make_operand_from_expr(make_operator_node(op, type, node), result);
}

// Always builds a node and never folds. `result` may be one of the operands, because both nodes
// are taken out before it is written.
void make_binary_node(operand* left, operand* right, uint8_t op, type_entry* type, bool lvalue, operand* result) {
  if (op == eok_error) {
    make_error_operand(result);
    return;
  }
  expr_node* left_node = make_expr_node_from_operand(left);
  expr_node* right_node = make_expr_node_from_operand(right);
  // Operands hang together through `next` and the operator node receives only the first, so a node
  // can belong to one operand list at a time. A value used twice needs a second node, as
  // clone_operand makes.
  left_node->next = right_node;
  expr_node* node = make_operator_node(op, type, left_node);
  if (!lvalue) {
    make_operand_from_expr(node, result);
    return;
  }
  node->flags |= enf_lvalue;
  make_lvalue_operand_from_expr(node, result);
  set_value_class_from_type(result);
}

// Chains condition, second and third operand in that order under one eok_question node. `flag`
// records that the source left out the second operand; a node is still passed for it.
void make_conditional_node(operand* condition, operand* second, operand* third, type_entry* type, bool flag,
                           operand* result) {
  expr_node* condition_node = make_expr_node_from_operand(condition);
  expr_node* second_node = make_expr_node_from_operand(second);
  expr_node* third_node = make_expr_node_from_operand(third);
  condition_node->next = second_node;
  second_node->next = third_node;
  expr_node* node = make_operator_node(eok_question, type, condition_node);
  if (flag) node->operation.flags_b |= eofb_omitted_second_operand;
  make_operand_from_expr(node, result);
}

// Folds when it may, reports an error when a constant context needs a value and there is none, and
// otherwise builds a node. `underlying_type` is recorded on the result in both successful cases.
void make_binary_operation_operand(uint8_t op, operand* left, operand* right, type_entry* type, bool lvalue,
                                   operand* result, type_entry* underlying_type, const source_position* position) {
  // Read before anything is written, since `result` may be one of the operands.
  uint8_t nonconstant = uint8_t(left->nonconstant_flags | right->nonconstant_flags);
  if (left->kind == opk_error || right->kind == opk_error) {
    error_result_at_error_position(result);
    return;
  }
  // Stands before the folding, so arithmetic that folds away is diagnosed as well.
  if (op == eok_pointer_add || op == eok_pointer_subtract || op == eok_pointer_difference)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_pointer_arithmetic, rule_pointer_arithmetic, position);
  // Adding to or subtracting from a pointer folds only in a constant context; elsewhere the
  // operation stays a node, which the bounds check below reads. A pointer difference may fold
  // anywhere, and an lvalue result never does.
  bool may_fold = !lvalue && ((op != eok_pointer_add && op != eok_pointer_subtract) ||
                              (expr_stack && expr_stack->constant_context));
  bool folded = false;
  // Set by the folder when the value waits for template arguments; the operation is then not an
  // error even in a constant context.
  bool dependent = false;
  if (may_fold) {
    fold_pointer_expression(left);
    fold_pointer_expression(right);
    if (left->kind == opk_constant && right->kind == opk_constant) {
      constant_entry value = {};
      folded = fold_binary_in_context(op, &left->value.constant, &right->value.constant, type, &value, position,
                                      &dependent);
      if (folded) {
        // Folded with an error constant means the attempt ended in an error, so no node is built
        // as a fallback.
        if (value.kind == ck_error) {
          error_result_at_error_position(result);
        } else {
          make_constant_operand(&value, result);
          result->underlying_type = underlying_type;
        }
      }
    }
  }
  if (!folded) {
    // An unevaluated operand needs no value, so it gets a node even in a constant context.
    if (!dependent && in_constant_context() && !lvalue && evaluated()) {
      report_expr_error(ec_expr_not_constant, position);
      error_result_at_error_position(result);
    } else {
      make_binary_node(left, right, op, type, lvalue, result);
      result->underlying_type = underlying_type;
      // Has to come before the dependent step, which replaces the expression operand by a constant
      // holding it.
      if (result->kind == opk_expression) report_out_of_bounds(result->value.expr, position);
      if (dependent) make_operand_dependent_constant(result);
    }
  }
  // Stored last because the makers and make_error_operand start `result` afresh. A constant folded
  // from an operand marked nc_not_constant therefore keeps that mark.
  result->nonconstant_flags = nonconstant;
}

// The one-operand counterpart of make_binary_operation_operand. eok_address_of is never folded
// here, so a caller in an evaluated constant context must have handled a constant address
// beforehand.
void make_unary_operation_operand(uint8_t op, operand* value, type_entry* type, operand* result,
                                  const source_position* position) {
  uint8_t nonconstant = value->nonconstant_flags;
  if (value->kind == opk_error) {
    error_result_at_error_position(result);
    return;
  }
  bool folded = false;
  bool dependent = false;
  if (op != eok_address_of) {
    fold_pointer_expression(value);
    if (value->kind == opk_constant) {
      constant_entry folded_value = {};
      folded = fold_unary_in_context(op, &value->value.constant, type, &folded_value, position, &dependent);
      if (folded) {
        if (folded_value.kind == ck_error) error_result_at_error_position(result);
        else make_constant_operand(&folded_value, result);
      }
    }
  }
  if (!folded) {
    if (!dependent && in_constant_context() && evaluated()) {
      report_expr_error(ec_expr_not_constant, position);
      error_result_at_error_position(result);
    } else {
      make_unary_node(value, op, type, result);
      if (dependent) make_operand_dependent_constant(result);
    }
  }
  result->nonconstant_flags = nonconstant;
  // The result of an operation is a value, not a function still to be chosen, so no pending `&`
  // may be left on it.
  if (result->state_flags & sf_address_pending)
    assertion_failed("make_unary_operation_operand:", "address pending on the result");
}

namespace {

bool same_or_identical(type_entry* a, type_entry* b) { return a == b || f_identical_types(a, b, 0); }

/* Whether a known condition may stand for the whole conditional. A computed class result is
   never folded: its alternatives are objects, not constants. */
bool alternative_may_be_taken(operand* second, operand* third, operand* skipped, bool lvalue, bool no_fold,
                              bool class_result) {
  // The chosen operand is copied as it is, so with differing types the result would have the type
  // of one alternative instead of that of the conditional.
  if (no_fold || lvalue || !same_or_identical(second->type, third->type)) return false;
  // Depends on the order of the context kinds: those up to ectx_constant, and an empty stack, take
  // the chosen alternative without the further tests. Past the next line expr_stack is therefore
  // not null.
  bool evaluated_context = expr_stack && expr_stack->kind > ectx_constant;
  if (!evaluated_context || (second->kind == opk_constant && third->kind == opk_constant)) return true;
  // In GNU modes a skipped alternative with side effects keeps the conditional as a node, even
  // though it would not be executed.
  bool side_effects = gnu_mode_on() && skipped->kind == opk_expression &&
                      expr_may_have_side_effects(skipped->value.expr, nullptr);
  // An alternative marked nc_not_constant keeps the conditional as a node unless the entry is a
  // constant context, the mode is not strict and the result is no class.
  bool computed = ((second->nonconstant_flags | third->nonconstant_flags) & nc_not_constant) &&
                  (class_result || strict_mode || !expr_stack->constant_context);
  return !side_effects && !computed;
}

bool is_dependent_constant(const operand* value) {
  return value->kind == opk_constant && value->value.constant.kind == ck_template_param;
}

/* A condition of template parameters choosing between constants: each instance scans the
   conditional again, so its value waits like that of a binary operation on them. */
bool waits_for_instance(const operand* condition, const operand* second, const operand* third) {
  return is_dependent_constant(condition) && second->kind == opk_constant && third->kind == opk_constant;
}

}  // namespace

// A known condition first tries to make the chosen alternative the whole result. If that is
// refused, the conditional becomes a node like one with an unknown condition. Setting `no_fold`
// prevents the choice and also the error for an unknown condition in a constant context.
void make_conditional_operand(operand* condition, operand* second, operand* third, type_entry* type, bool lvalue,
                              bool no_fold, bool node_flag, const source_position* position, operand* result) {
  /* A class result copied by a copy constructor comes here as an lvalue; the caller copies it. */
  bool class_result = cplusplus_mode() && type_is_class(type) && !lvalue;
  uint8_t nonconstant = uint8_t(condition->nonconstant_flags | second->nonconstant_flags | third->nonconstant_flags);
  bool known = condition->kind == opk_constant && constant_value_is_known(&condition->value.constant);
  if (known) {
    bool take_second = !is_false_constant(&condition->value.constant);
    operand* selected = take_second ? second : third;
    operand* skipped = take_second ? third : second;
    if (alternative_may_be_taken(second, third, skipped, lvalue, no_fold, class_result)) {
      // Computed before the copy, which may overwrite the skipped operand or the condition if
      // `result` is one of them.
      uint8_t flags = uint8_t(skipped->nonconstant_flags | condition->nonconstant_flags);
      *result = *selected;
      // The conditional is neither a literal nor a plain name, even when its chosen alternative
      // is: `1 ? "ab" : "cd"` must not pass for the literal "ab".
      result->source_flags &= uint8_t(~(src_string_literal | src_literal_flag));
      result->state_flags &= uint8_t(~sf_plain_name);
      // The parts not chosen still count: in `1 ? 2 : n`, with `n` marked not constant, the result
      // is the constant 2 carrying that mark.
      result->nonconstant_flags |= flags;
      if (result->kind == opk_constant) clear_constant_links(&result->value.constant);
      return;
    }
  }
  if (condition->kind == opk_error || second->kind == opk_error || third->kind == opk_error) {
    error_result_at_error_position(result);
    return;
  }
  // Lvalue and class results are left out: neither can stand as a constant waiting for its
  // instance.
  bool dependent = waits_for_instance(condition, second, third) && !lvalue && !class_result;
  // A known condition that could not be folded away is no error here; it goes on to become a node.
  if (in_constant_context() && !known && !dependent && !no_fold && evaluated()) {
    report_operand_error(ec_constant_value_not_known, condition);
    error_result_at_error_position(result);
    return;
  }
  make_conditional_node(condition, second, third, type, node_flag, result);
  if (lvalue && result->kind == opk_expression) {
    // make_conditional_node made an rvalue, so the node, its operation flags and the operand's
    // value class all have to be switched to agree.
    result->value.expr->flags |= enf_lvalue;
    result->value.expr->operation.flags_a |= eofa_lvalue_result;
    result->value_class = vc_lvalue;
    set_value_class_from_type(result);
  }
  if (dependent) make_operand_dependent_constant(result);
  result->nonconstant_flags = nonconstant;
  (void)position;
}

namespace {

/* #if computes in the widest integer kind of the language. */
uint8_t preprocessing_integer_kind() { return c99_mode ? ik_long_long : ik_long; }

}  // namespace

// C++ is tested first, so there the type is bool even in `#if`. In C, `#if` gives long long with
// c99_mode and long without it, and other expressions give int.
type_entry* logical_result_type() {
  if (cplusplus_mode()) return cached_bool_type();
  if (expr_stack && expr_stack->kind == ectx_preprocessor) return cached_integer_type(preprocessing_integer_kind());
  return cached_integer_type(ik_int);
}

// Widens an integer to the `#if` width and keeps its signedness: with c99_mode, int becomes long
// long and unsigned char becomes unsigned long long. A type that is not an integer comes back
// unchanged, typerefs included.
type_entry* preprocessing_integer_type(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_integer) return type;
  // Not the logical result type: that is bool in C++.
  uint8_t widest = preprocessing_integer_kind();
  return cached_integer_type(int_kind_is_signed[skipped->integer.int_kind] ? widest : unsigned_int_kind_of[widest]);
}

namespace {

// What array_of_pointer_operand finds out about a pointer, filled in completely only when it
// returns true.
struct array_reach {
  type_entry* array;
  // Set when a constant address has a nonzero byte offset from its variable; the distance itself
  // is not kept.
  bool offset_into_array;
};

/* The array a pointer operand points into, when it is known during translation. */
bool array_of_pointer_operand(expr_node* pointer, array_reach* reach) {
  // An array that has just decayed: the pointer is at its first element, and the array type is
  // that of the operand below.
  if (pointer->kind == enk_operation && pointer->operation.op == eok_array_to_pointer) {
    reach->array = first_operand(pointer)->type;
    reach->offset_into_array = false;
    return type_is_array(reach->array);
  }
  if (pointer->kind != enk_constant || pointer->constant->kind != ck_address) return false;
  constant_entry* address = pointer->constant;
  if (address->address.address_kind != ak_variable) return false;
  auto* variable = static_cast<variable_entry*>(address->address.entity);
  if (!type_is_array(variable->type)) return false;
  type_entry* element = array_element_type(variable->type);
  // A size of zero may mean the type has not been laid out yet, so it is computed on demand.
  uint64_t element_size = element->size ? element->size : set_type_size(element);
  // The index counts in units of the pointed-to type, so it says something about the array only if
  // that is the element type. For `int a[2][3]` the elements are rows, and a pointer to int is
  // given up as unknown.
  if (!types_are_compatible(element, type_pointed_to(pointer->type), tcf_ignore_top_qualifiers)) return false;
  reach->array = variable->type;
  reach->offset_into_array = address->address.offset != 0;
  // With 4-byte elements an offset of 8 falls on an element, while 6 does not and leaves the array
  // unknown. The zero test also guards the division.
  if (reach->offset_into_array && (element_size == 0 || address->address.offset % element_size != 0)) return false;
  return true;
}

}  // namespace

// Returns true both for offsets in bounds and for whatever cannot be judged: other operations, an
// index that is no integer constant, an unknown array. Only false means a violation, and `message`
// is then set.
bool pointer_offset_in_bounds(expr_node* node, bool* exact_end, int32_t* message) {
  *exact_end = false;
  if (is_operation(node, eok_indirect) && is_operation(first_operand(node), eok_array_to_pointer)) {
    expr_node* inner = first_operand(first_operand(node));
    if (is_operation(inner, eok_pointer_add) || is_operation(inner, eok_pointer_subtract)) node = inner;
  } else if (is_operation(node, eok_indirect)) {
    // `*(a + n)` designates what the pointer arithmetic reaches, as `a[n]` does.
    expr_node* pointer = first_operand(node);
    if (is_operation(pointer, eok_pointer_add) || is_operation(pointer, eok_pointer_subtract)) node = pointer;
  }
  // Nothing is computed in an unevaluated operand, so no offset there can be out of bounds.
  if (!evaluated() || node->kind != enk_operation) return true;
  uint8_t op = node->operation.op;
  if (op != eok_pointer_add && op != eok_pointer_subtract && op != eok_subscript) return true;
  expr_node* pointer = pointer_operand(node);
  expr_node* index = index_operand(node);
  if (index->kind != enk_constant || index->constant->kind != ck_integer) return true;
  array_reach reach = {};
  if (!array_of_pointer_operand(pointer, &reach)) return true;
  type_entry* array = f_skip_typerefs(reach.array);
  // An incomplete array gives no count to trust, except one without a bound, for which a negative
  // index is still wrong.
  if (type_is_incomplete(array) && !type_is_array_without_bound(array)) return true;
  *message = op == eok_subscript ? ec_subscript_out_of_range : ec_pointer_outside_base_object;
  uint8_t int_kind = 0;
  bool is_signed = false;
  uint32_t width = 0;
  get_integer_attributes(index->constant, &int_kind, &is_signed, &width);
  uint64_t raw = index->constant->integer.value;
  // Extends the sign by hand, as the constant keeps raw bits: width 32 and 0xFFFFFFFF become -1.
  // The width test avoids a shift by 64.
  int64_t value = is_signed ? int64_t(width < 64 && (raw >> (width - 1)) & 1 ? raw | (~uint64_t(0) << width) : raw)
                            : int64_t(raw);
  if (op == eok_pointer_subtract) {
    if (!is_signed || value == INT64_MIN) return false;
    // Subtraction is treated as adding the negated index, so 2 becomes -2. INT64_MIN was turned
    // away above because its negation does not fit.
    value = -value;
  }
  // A larger unsigned index has become negative in `value`, so the raw bits are tested instead.
  if (!is_signed && op != eok_pointer_subtract && raw > uint64_t(INT64_MAX)) return false;
  if (value < 0) return false;
  if (reach.offset_into_array) {
    if (value != 0) return false;
    *exact_end = true;
    return true;
  }
  // Rows of a variable length have no count to check against, at whatever level they are.
  bool variable_length = type_language.vla_enabled && is_vla_type(array);
  // Without a fixed count only the tests above apply.
  if (type_is_array_without_bound(array) || variable_length) return true;
  uint64_t count = num_array_elements(array);
  // Arrays of one element or none are not held to their count, so a one-element array at the end
  // of a larger block can be indexed further.
  if (count <= 1) return true;
  // For `int a[10]`, 11 is out of bounds, 10 is in bounds with `exact_end` set, and 9 is plainly
  // in bounds.
  if (uint64_t(value) > count) return false;
  if (uint64_t(value) == count) *exact_end = true;
  return true;
}

// For operands about to be read or written: `a + 10` on a ten-element array is a valid pointer,
// yet there is no element behind it. Offsets beyond the end are skipped here, as
// report_out_of_bounds deals with them when the operation is built.
void check_access_at_end(operand* value) {
  if (value->kind != opk_expression) return;
  bool exact_end = false;
  int32_t message = 0;
  if (pointer_offset_in_bounds(value->value.expr, &exact_end, &message) && exact_end &&
      expr_errors_not_suppressed(ds_warning, message, &value->start_position))
    diag_at(ds_warning, message, &value->start_position);
}
