/* Copies of an expression for a second use that must not evaluate it twice, as the GNU
   conditional with an omitted middle operand needs: a side-effect-free tree is copied, any
   other value is saved by the first evaluation in a temporary that the copy reads. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Copies made inside an operand that is never evaluated keep no entity marks. */
constexpr uint32_t skipped_operand_copy_options = 4;

// Recognizes the node that save_value turned into the initialization of a temporary; the mark is
// on the record, not on the node.
bool is_saved_value_node(const expr_node* node) {
  return node->kind == enk_dynamic_init && (node->init->flags[2] & dif2_reusable_saved_value);
}

// The new node shares the record of the initialization, so it reads the temporary and evaluates
// nothing. The initialization must therefore be evaluated before this node.
expr_node* saved_value_reference(dynamic_init* record, type_entry* type) {
  expr_node* reference = alloc_expr_node(enk_copy_mapped_entity);
  reference->type = type;
  reference->init = record;
  return reference;
}

/* Whether the lvalue selects a bit field, directly or through the GNU lvalue forms. */
bool involves_bit_field(expr_node* node) {
  // Only the operand that yields the result matters: both alternatives of a conditional, the right
  // side of a comma, either side of a minimum or maximum. For `(s.b, x)` the answer depends on `x`
  // alone.
  if (node->kind != enk_operation) return false;
  switch (node->operation.op) {
    case eok_dot_field:
    case eok_arrow_field: return selected_bit_field(node) != nullptr;
    case eok_question: return involves_bit_field(second_operand(node)) || involves_bit_field(second_operand(node)->next);
    case eok_comma: return involves_bit_field(second_operand(node));
    case eok_min:
    case eok_max: return involves_bit_field(first_operand(node)) || involves_bit_field(second_operand(node));
    default: return false;
  }
}

/* The value moves into a temporary that the node, now the temporary's initialization, fills
   on its first evaluation; an lvalue is kept by its address. */
expr_node* save_value(expr_node* node) {
  if (cplusplus_mode() && !is_lvalue(node) && is_class_kind(f_skip_typerefs(node->type)->kind))
    assertion_failed("reusable_copy_of_expr:", "class rvalue");
  // Taken before the node is overwritten, because both the initialization and the copy must have
  // the same value category as the original.
  bool lvalue = is_lvalue(node);
  type_entry* object_type = node->type;
  // The expression moves under a new node so that `node` itself can be overwritten further down.
  // Whoever holds a pointer to `node` then sees the initialization without relinking anything.
  expr_node* saved = make_wrapping_expr_node(node);
  if (lvalue) saved = address_of_lvalue_expr(saved);
  dynamic_init* record = alloc_temp_dynamic_init(dik_expression);
  record->flags[2] |= dif2_reusable_saved_value;
  record->expression = saved;
  expr_node* initialization = make_temporary_reference_node(saved->type, record, false, false);
  // The temporary holds an address here, so an indirection makes the node an lvalue again, with
  // its former type. For an lvalue `a[i++]`, the original becomes `*(tmp = &a[i++])` and the copy
  // `*tmp`, so `i` is incremented once.
  if (lvalue) {
    initialization = indirection_of_pointer_expr(initialization);
    initialization->type = object_type;
  }
  copy_expr_node(node, initialization);
  expr_node* copy = saved_value_reference(record, saved->type);
  if (!lvalue) return copy;
  copy = indirection_of_pointer_expr(copy);
  copy->type = object_type;
  return copy;
}

}  // namespace

// May rewrite `node` in place: when `made_temporary` comes back true, the original holds the
// initialization and must stay in the tree, evaluated ahead of the returned copy.
expr_node* reusable_copy_of_expr(expr_node* node, bool strict, bool* made_temporary) {
  if (!expr_stack) assertion_failed("reusable_copy_of_expr:", "no expression stack");
  *made_temporary = false;
  // A third or later use shares the existing record instead of saving the temporary's value in
  // another temporary.
  if (is_saved_value_node(node)) {
    *made_temporary = true;
    return saved_value_reference(node->init, node->type);
  }
  // The same case for a saved lvalue, whose record holds the address: the pointer is read again
  // and a new indirection gets the object's type.
  if (is_operation(node, eok_indirect) && is_saved_value_node(first_operand(node))) {
    *made_temporary = true;
    expr_node* saved = first_operand(node);
    expr_node* copy = indirection_of_pointer_expr(saved_value_reference(saved->init, saved->type));
    copy->type = node->type;
    return copy;
  }
  if (expr_is_side_effect_free(node, strict, !is_lvalue(node)))
    return copy_expr_tree(node, expr_stack->in_skipped_operand ? skipped_operand_copy_options : 0);
  *made_temporary = true;
  return save_value(node);
}

// A bit field has no address, so save_value cannot keep one. The selection is rebuilt instead and
// only the parts beneath it are saved: for `f()->b` the pointer from `f()` goes into a temporary
// and the copy is `tmp->b`. Other lvalues and error nodes go straight to `copier`.
expr_node* lvalue_expr_reusable_copy(expr_node* node, bool strict, reusable_copier copier, bool* made_temporary) {
  if (node->kind != enk_error && !is_lvalue(node)) assertion_failed("lvalue_expr_reusable_copy:", "not an lvalue");
  if (!copier) copier = reusable_copy_of_expr;
  if (node->kind == enk_error || !involves_bit_field(node)) return copier(node, strict, made_temporary);
  *made_temporary = false;
  expr_node* first = first_operand(node);
  uint8_t op = node->operation.op;
  bool made = false;
  expr_node* copy = nullptr;
  switch (op) {
    case eok_dot_field:
    case eok_arrow_field: {
      // The object of `.` is itself an lvalue and may contain another of these forms, so it
      // recurses; the left side of `->` is a pointer value that can be saved directly.
      expr_node* object = op == eok_dot_field ? lvalue_expr_reusable_copy(first, strict, copier, &made)
                                              : copier(first, strict, &made);
      // Operands are chained through `next`, so the field operand needs its own node for the new
      // list.
      object->next = copy_expr_tree(second_operand(node), 0);
      copy = make_lvalue_operator_node(op, node->type, object);
      break;
    }
    case eok_question: {
      // A side effect anywhere in the conditional makes the copying of all three parts strict,
      // since one part could change what another reads.
      bool side_effects = strict || expr_may_have_side_effects(node, nullptr);
      expr_node* condition = copier(first, side_effects, &made);
      bool made_second = false;
      bool made_third = false;
      condition->next = lvalue_expr_reusable_copy(second_operand(node), side_effects, copier, &made_second);
      condition->next->next =
          lvalue_expr_reusable_copy(second_operand(node)->next, side_effects, copier, &made_third);
      made = made_second || made_third;
      copy = make_lvalue_operator_node(op, node->type, condition);
      copy->operation.flags_a |= 0x01;
      break;
    }
    // The left side is left out of the copy because the original has already evaluated it: `(i++,
    // s.b)` is copied as `s.b`. Its side effects still make the copy of the right side strict.
    case eok_comma:
      return lvalue_expr_reusable_copy(second_operand(node), strict || expr_may_have_side_effects(node, nullptr),
                                       copier, made_temporary);
    // The copy compares again, so both sides are needed, and a temporary made for either one is
    // reported.
    case eok_min:
    case eok_max: {
      bool made_second = false;
      expr_node* left = lvalue_expr_reusable_copy(first, strict, copier, &made);
      left->next = lvalue_expr_reusable_copy(second_operand(node), strict, copier, &made_second);
      made = made || made_second;
      copy = make_lvalue_operator_node(op, node->type, left);
      break;
    }
    // Not reached while these cases match those of involves_bit_field; a form added there needs a
    // case here too.
    default: diag_internal_error("lvalue_expr_reusable_copy: unexpected bit field expr");
  }
  *made_temporary = made;
  return copy;
}
