/* The lvalue-to-rvalue conversion of expression nodes with the folding of known values, the
   values of constant variables, and the operand questions built on them. */
#include "compiler_core/parser/tqf/exprutil/node_values.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/fold_in_context.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Variable flag 0: initialised with a constant by the compiler (a constant put in memory). */
constexpr uint8_t vf0_initialized_with_constant = 0x20;
/* Declaration flag byte and bits that say a variable's initial value may not be used. */
constexpr uint8_t vf1_value_not_usable = 0x02;
// Bit of flags[2] that lifts the refusal vf1_value_not_usable would otherwise cause.
constexpr uint8_t vf2_value_known = 0x10;
// Bit of flags[1] that refuses nothing alone: it makes vf1_value_not_usable count outside strict
// mode too.
constexpr uint8_t vf1_tentative = 0x08;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

bool static_storage(const variable_entry* variable) {
  return variable->storage_kind == 0 || variable->storage_kind == 1 || variable->storage_kind == 3;
}

/* The rvalue type of an lvalue of `type`. */
type_entry* rvalue_result_type(type_entry* type) {
  // A function becomes a pointer to itself, but an array keeps its type: an lvalue of type int[4]
  // is still int[4] afterwards, and the step to int* is left to array_to_pointer_node.
  if (type_is_routine(type)) return pointer_type_to(type);
  if (type_is_array(type)) return type;
  if (type_is_flagged_nullptr_t(type)) return cached_type_kind15();
  return rvalue_type(type);
}

// Flag and type change together, in the node itself, so pointers that parents hold to it stay
// valid.
void drop_lvalue(expr_node* node, type_entry* rvalue) {
  node->flags &= uint8_t(~enf_lvalue);
  node->type = rvalue;
}

/* The constant a node stands for when it is a constant node. */
constant_entry* constant_of_node(expr_node* node) { return node && node->kind == enk_constant ? node->constant : nullptr; }

// A dynamic initialization counts only when it merely holds a constant; anything else, a missing
// initializer included, gives null.
constant_entry* initializer_constant(variable_entry* variable) {
  if (variable->init_kind == vik_constant) return static_cast<constant_entry*>(variable->initializer);
  if (variable->init_kind == vik_dynamic) {
    auto* init = static_cast<dynamic_init*>(variable->initializer);
    if (init && init->kind == dik_constant) return init->constant;
  }
  return nullptr;
}

// State of one conversion. `result` stays null unless a known value was found, and may be set only
// when `want_fold` is true, which conv_lvalue_expr_to_rvalue asserts. `position` is needed only to
// fold an lvalue cast.
struct rvalue_conversion {
  bool want_fold;
  const source_position* position;
  constant_entry* result = nullptr;
};

// The returned node can be ignored because no `folded` is passed: without folding, the conversion
// hands back the same node. Rvalues are skipped, since converting one would fail the assertion
// there.
void convert_operand_in_place(expr_node* operand) {
  if (is_lvalue(operand) || operand->kind == enk_error) conv_lvalue_expr_to_rvalue(operand, nullptr, nullptr, nullptr);
}

/* The two operands (a list) as rvalues, a known value folded to a constant node. */
expr_node* rvalue_operands(expr_node* first, bool fold) {
  // Both operands are saved before any link is cut; clearing the first one's `next` would
  // otherwise lose the second.
  expr_node* converted[2] = {first, first->next};
  for (expr_node*& operand : converted) {
    operand->next = nullptr;
    bool folded = false;
    if (is_lvalue(operand) || operand->kind == enk_error)
      operand = conv_lvalue_expr_to_rvalue(operand, fold ? &folded : nullptr, nullptr, nullptr);
  }
  // The list is linked anew because folding may have put a new constant node in place of either
  // operand.
  converted[0]->next = converted[1];
  return converted[0];
}

/* The operand of an lvalue cast read as a value; a known value is converted to the cast's
   type while it is a constant (as the written cast it is), which cannot fail for the types
   such a cast joins. */
expr_node* convert_lvalue_cast_operand(expr_node* operand, type_entry* rvalue, rvalue_conversion* conversion) {
  // Converting the constant needs a position, so without one the cast is kept as an operation even
  // when folding was asked for.
  bool fold = conversion->want_fold && conversion->position;
  bool folded = false;
  if (is_lvalue(operand) || operand->kind == enk_error)
    operand = conv_lvalue_expr_to_rvalue(operand, fold ? &folded : nullptr, nullptr, nullptr);
  constant_entry* known = fold ? constant_of_node(operand) : nullptr;
  if (known) {
    // The conversion changes the constant it is given, so it works on a duplicate and the operand
    // node keeps its own value.
    constant_entry* value = duplicate_constant(known);
    if (!convert_constant_in_context(value, rvalue, false, conversion->position))
      assertion_failed("conv_lvalue_expr_to_rvalue:", "lvalue cast of a constant not converted");
    conversion->result = value;
  }
  return operand;
}

/* The minimum or maximum of two constant operands, else null. */
constant_entry* folded_min_max(uint8_t op, expr_node* first, type_entry* type) {
  constant_entry* left = constant_of_node(first);
  constant_entry* right = constant_of_node(first->next);
  if (!left || !right) return nullptr;
  constant_entry* result = alloc_constant(ck_error);
  fold_request request;
  fold_outcome outcome;
  binary_operation(op, left, right, type, result, request, &outcome);
  // An operation that could not be folded, depends on a template or ended in error gives null, and
  // the caller keeps the min or max node.
  if (outcome.not_folded || outcome.value_dependent || result->kind == ck_error) return nullptr;
  return result;
}

/* The operations that may designate an object and fold; answers whether the node was handled. */
bool convert_operation(expr_node* node, type_entry* rvalue, rvalue_conversion* conversion) {
  expr_node* first = first_operand(node);
  switch (node->operation.op) {
    // Answers false even after finding a value: a found constant is taken before `handled` is
    // looked at, and otherwise the common path turns the node into an rvalue.
    case eok_indirect:
      if (conversion->want_fold && gnu_mode_on()) {
        constant_entry* address = constant_of_node(first);
        variable_entry* variable = nullptr;
        if (address && variable_of_address_constant(address, &variable, false) &&
            (variable->flags[0] & vf0_initialized_with_constant))
          conversion->result = constant_value_of_variable(variable, true, true, false);
      }
      return false;
    case eok_source_lvalue_cast:
      // The operand must be stored back, as its conversion may have returned a new constant node.
      node->operation.operands = convert_lvalue_cast_operand(first, rvalue, conversion);
      node->operation.op = eok_cast;
      drop_lvalue(node, rvalue);
      return true;
    case eok_base_pointer_step:
    case eok_derived_to_base:
      convert_operand_in_place(first);
      drop_lvalue(node, rvalue);
      return true;
    case eok_subscript_2:
      drop_lvalue(node, rvalue);
      return true;
    case eok_value_wrapper:
      convert_operand_in_place(first);
      // The operand is converted without folding, so this finds a value only if the operand
      // already was a constant node. The wrapper then takes the operand's type, which has to be
      // read after the conversion.
      if (conversion->want_fold) conversion->result = constant_of_node(first);
      drop_lvalue(node, first->type);
      return true;
    case eok_min:
    case eok_max:
      // GNU C++'s minimum of two lvalues is an lvalue; its value is the smaller operand's.
      node->operation.operands = rvalue_operands(first, conversion->want_fold);
      // The operands are fetched from the node again, because `first` may have been replaced by a
      // folded constant.
      if (conversion->want_fold) conversion->result = folded_min_max(node->operation.op, first_operand(node), rvalue);
      drop_lvalue(node, rvalue);
      return true;
    case eok_subscript: {
      constant_entry* left = constant_of_node(first);
      constant_entry* right = constant_of_node(first->next);
      if (conversion->want_fold && left && right && !strict_mode) {
        constant_entry folded = {};
        // `folded` is a local record, so the result has to be a duplicate that outlives this
        // block.
        if (fold_string_literal_subscript(left, right, &folded)) conversion->result = duplicate_constant(&folded);
      }
      drop_lvalue(node, rvalue);
      return true;
    }
    case eok_lvalue_constant:
      not_built_yet("conv_lvalue_expr_to_rvalue: template lvalue constants");
    default:
      return false;
  }
}

/* A conditional or comma that yields an lvalue. */
void convert_lvalue_operation(expr_node* node, type_entry* rvalue, rvalue_conversion* conversion) {
  if (node->operation.op == eok_question) {
    expr_node* condition = first_operand(node);
    expr_node* second = condition->next;
    expr_node* third = second->next;
    // A throw alternative yields no value, so it is left as it is and only the other one is
    // converted.
    if (second->kind != enk_throw) convert_operand_in_place(second);
    if (third->kind != enk_throw) convert_operand_in_place(third);
    constant_entry* known = constant_of_node(condition);
    // All three operands must already be constant nodes. With a known condition of 0 the third
    // becomes the result, with any other known value the second.
    if (conversion->want_fold && known && constant_of_node(second) && constant_of_node(third)) {
      if (constant_value_is_known(known)) conversion->result = constant_of_node(is_false_constant(known) ? third : second);
      else if (known->kind == ck_template_param || constant_of_node(second)->kind == ck_template_param ||
               constant_of_node(third)->kind == ck_template_param)
        not_built_yet("conv_lvalue_expr_to_rvalue: template-dependent conditionals");
    }
  } else if (node->operation.op == eok_comma) {
    // Only the second operand supplies the comma's value; the first is left alone.
    convert_operand_in_place(second_operand(node));
  }
  // This bit sends a node into this function, so it is cleared together with the general lvalue
  // flag; otherwise the operation would still claim an lvalue result.
  node->operation.flags_a &= uint8_t(~eofa_lvalue_result);
  drop_lvalue(node, rvalue);
}

}  // namespace

expr_node* array_to_pointer_node(expr_node* node) {
  if (node->kind == enk_error) return node;
  return make_operator_node(eok_array_to_pointer, array_to_pointer_type(node->type), node);
}

// The result comes back in one of three ways: the same node changed in place; a new constant node,
// with `*folded` true; or null, with the value in `*constant`, when a place for it was given. A
// null `folded` turns folding off even if `constant` is given. Callers must go on with the
// returned pointer, and an error node returns unchanged.
expr_node* conv_lvalue_expr_to_rvalue(expr_node* node, bool* folded, constant_entry* constant,
                                      const source_position* position) {
  if (folded) *folded = false;
  if (node->kind != enk_error && !is_lvalue(node)) assertion_failed("conv_lvalue_expr_to_rvalue:", "not an lvalue");
  if (folded && !expr_stack) assertion_failed("conv_lvalue_expr_to_rvalue:", "no expression stack");
  rvalue_conversion conversion{folded != nullptr, position};
  type_entry* rvalue = rvalue_result_type(node->type);
  bool handled = false;
  switch (node->kind) {
    case enk_error:
      return node;
    case enk_variable:
      /* A C++ constant variable stands for its value. */
      if (cplusplus_mode() && folded) conversion.result = constant_value_of_variable(node->variable, true, false, false);
      break;
    case enk_object_lifetime:
      assertion_failed("conv_lvalue_expr_to_rvalue:", "object lifetime node");
    case enk_operation:
      if (node->operation.flags_a & eofa_lvalue_result) {
        convert_lvalue_operation(node, rvalue, &conversion);
        handled = true;
      } else {
        // False for a plain indirection and for operations without a case of their own; these are
        // finished by the common path at the end.
        handled = convert_operation(node, rvalue, &conversion);
      }
      break;
    default:
      break;
  }
  // Tested before `handled`, since a found value replaces the node. The old node may already have
  // lost its lvalue flag or had its operands converted, so it should not be used as the original
  // lvalue afterwards.
  if (conversion.result) {
    if (!folded) assertion_failed("conv_lvalue_expr_to_rvalue:", "folded without a place for the result");
    *folded = true;
    constant_entry* result = conversion.result;
    if (constant) {
      copy_constant_record(result, constant);
      // The caller's record is a copy of the value alone and must not keep a link to an expression
      // node.
      constant->expr = nullptr;
      return nullptr;
    }
    return make_unshared_constant_node(result);
  }
  if (!handled) {
    // What no case has handled must be a form that designates an object, for which dropping the
    // lvalue flag and adjusting the type is the whole conversion.
    if (!designates_object(node)) assertion_failed("conv_lvalue_expr_to_rvalue:", "bad expr");
    drop_lvalue(node, rvalue);
  }
  return node;
}

// Apart from template parameter types, const is required. "const int n = 3" qualifies in every
// mode, "const double d = 1.5" only in GNU C++, and a non-const int in none. Volatile is not
// looked at here; constant_value_of_variable refuses it.
bool variable_usable_as_constant(variable_entry* variable) {
  type_entry* type = variable->type;
  if (type_is_template_param(type)) return true;
  bool is_const = cumulative_type_qualifiers(type, false).qualifiers & tq_const;
  if (!is_const) return false;
  if (type_is_integral(type)) return true;
  return type_language.gnu_cplusplus_mode && (type_is_arithmetic(type) || is_pointer_type(type));
}

// Null means the variable has to be read at run time. With `copy` false the variable's own
// constant is returned, so the caller must not change it.
constant_entry* constant_value_of_variable(variable_entry* variable, bool copy, bool shareable, bool force) {
  constant_entry* value = nullptr;
  // In the GNU modes this flag bypasses the const, volatile and language tests below; in return
  // the initializer must be a constant, or the assertion fails.
  if (gnu_mode_on() && (variable->flags[0] & vf0_initialized_with_constant)) {
    value = initializer_constant(variable);
    if (!value) assertion_failed("constant_value_of_variable:", "initializer is not a constant");
  } else {
    // All parts must hold for a refusal. A static variable with the not-usable bit set and the
    // value-known bit clear is refused in strict mode, but otherwise only if the tentative bit is
    // set as well.
    if ((variable->flags[1] & vf1_value_not_usable) && static_storage(variable) &&
        !(variable->flags[2] & vf2_value_known) && ((variable->flags[1] & vf1_tentative) || strict_mode))
      return nullptr;
    if (!cplusplus_mode() && !force) return nullptr;
    // A constant context accepts a const variable of any type at this point, such as a const
    // double outside GNU C++; elsewhere the narrower variable_usable_as_constant decides. Volatile
    // rules the value out in both cases.
    bool qualifies = expr_stack && expr_stack->constant_context
                         ? (cumulative_type_qualifiers(variable->type, false).qualifiers & tq_const) ||
                               type_is_template_param(variable->type)
                         : variable_usable_as_constant(variable);
    if (!qualifies || (cumulative_type_qualifiers(variable->type, false).qualifiers & tq_volatile)) return nullptr;
    value = initializer_constant(variable);
    if (!value) return nullptr;
    // Aggregates and addresses of constants, the form a string literal's address takes, are not
    // substituted for the variable.
    if ((value->kind == ck_address && value->address.address_kind == ak_constant) || value->kind == ck_aggregate ||
        value->kind == ck_encoded_aggregate)
      return nullptr;
  }
  if (!copy) return value;
  expr_node* expression = value->expr;
  // The expression link is taken off while copying, so that the copy does not carry it, and is put
  // back on the variable's constant afterwards. A shareable copy is made only if there was such a
  // link.
  value->expr = nullptr;
  constant_entry* result = shareable && expression ? alloc_shareable_constant(value) : duplicate_constant(value);
  value->expr = expression;
  return result;
}

// Only an operand that is the variable itself qualifies, not a member or a cast of it; on false
// `*variable` is left unset.
bool variable_of_lvalue_operand(const operand* value, variable_entry** variable) {
  if (value->kind != opk_expression || value->value.expr->kind != enk_variable || !is_lvalue(value->value.expr))
    return false;
  *variable = value->value.expr->variable;
  return true;
}

// Looks at a constant held in the operand directly and at one wrapped in a constant node; every
// other operand is simply not zero.
bool operand_is_zero_constant(const operand* value) {
  if (value->kind == opk_constant) return is_zero_constant(const_cast<constant_entry*>(&value->value.constant));
  constant_entry* constant = value->kind == opk_expression ? constant_of_node(value->value.expr) : nullptr;
  return constant && is_zero_constant(constant);
}

bool operand_is_false_constant(operand* value) {
  if (value->kind == opk_constant) return is_false_constant(&value->value.constant);
  constant_entry* constant = value->kind == opk_expression ? constant_of_node(value->value.expr) : nullptr;
  return constant && is_false_constant(constant);
}

// Stricter than the two tests above: a constant wrapped in an expression node does not count, and
// the value must be known, so a template-dependent pointer answers false.
bool operand_is_null_pointer_value(operand* value) {
  return value->kind == opk_constant && value->value_class == vc_rvalue && is_pointer_type(value->type) &&
         constant_value_is_known(&value->value.constant) && is_false_constant(&value->value.constant);
}

bool operand_is_address_of_object_constant(const operand* value) {
  return value->kind == opk_constant && value->value.constant.kind == ck_address &&
         value->value.constant.address.address_kind == ak_label;
}

// Either operand may be the pointer, as in "abc"[1] and 1["abc"]. With a pointer one byte into
// "abc" and an index of 1, the offset 1 gives position 2 and the result is 'c', 99. On false
// `result` is not written.
bool fold_string_literal_subscript(constant_entry* left, constant_entry* right, constant_entry* result) {
  constant_entry* pointer = left->kind == ck_address ? left : right;
  constant_entry* index = pointer == left ? right : left;
  if (pointer->kind != ck_address || pointer->address.address_kind != ak_constant) return false;
  auto* string = static_cast<constant_entry*>(pointer->address.entity);
  type_entry* element = type_pointed_to(pointer->type);
  if (!string || !element || !type_is_character(element)) return false;
  if (index->kind != ck_integer || !type_is_integral_non_enum(index->type)) return false;
  if (string->kind != ck_string) assertion_failed("fold_string_literal_subscript:", "not a string constant");
  /* A folded index that overflowed has no exact value. */
  if (index->flags_a & cfa_value_changed_by_conversion) return false;
  int64_t at = int64_t(index->integer.value);
  // A recorded size of 0 is taken as 1, which keeps the divisions below defined.
  uint64_t element_size = f_skip_typerefs(element)->size ? f_skip_typerefs(element)->size : 1;
  int64_t offset = int64_t(pointer->address.offset / element_size);
  at += offset;
  // The range test is on the sum, not on the index: an offset of 2 with index -1 is position 1 and
  // folds, while a position below 0 or past the stored length does not. Strings with elements
  // wider than one byte are never folded.
  if (at < 0 || uint64_t(at) >= string->string.length / element_size || element_size != 1) return false;
  uint8_t int_kind = f_skip_typerefs(element)->integer.int_kind;
  uint32_t bits = target_types.bits_per_byte ? target_types.bits_per_byte : 8;
  uint64_t character = uint8_t(string->string.bytes[at]) & ((uint64_t(1) << bits) - 1);
  // A signed character type extends its top bit: with 8 bits the byte 0xE9 becomes -23, while an
  // unsigned type keeps 233.
  if (type_is_signed_integral(element) && (character >> (bits - 1)) & 1) character |= ~((uint64_t(1) << bits) - 1);
  integer_constant_of_kind(result, character, int_kind);
  return true;
}
