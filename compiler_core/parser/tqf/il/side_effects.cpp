/* The side-effect walk (assignments, calls, volatile accesses, constructions and the other
   constructs that may change state), the quick test of whether an lvalue or value can be
   evaluated twice, and the object a non-lvalue expression designates. */
#include "compiler_core/parser/tqf/il/side_effects.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Decides whether evaluating a tree may change state, and gathers such effects out of
// initializers. The entry points prepare a traversal block with three callbacks and hand it to a
// walk; the first effect found sets caller_word and stops the walk. The quick mode of
// expr_is_side_effect_free instead inspects a few known shapes and does not walk. The last
// functions turn an initializer's effects into an expression and put it, joined by commas, in
// front of another expression or initializer.
side_effect_settings_record side_effect_settings = {};

namespace {

// Indexes into the block's caller_words: notes for the caller, kept apart from the verdict in
// caller_word.
enum further_word : int {
  fw_pseudo_destructor = 0,
  fw_sizeof_operand = 1,
};

// One effect settles the answer, so the rest of the tree need not be visited.
void found_side_effect(traversal_block* block) {
  block->caller_word = 1;
  block->stop = true;
}

/* A cast whose type has VLA dimensions evaluates them. */
bool vla_dimensions_evaluated(type_entry* type) {
  return type_language.vla_enabled && is_vla_type(type) && vla_dimension_has_side_effects(type);
}

bool is_volatile(type_entry* type) { return qualifiers_intersect(cumulative_type_qualifiers(type, false), tq_volatile); }

bool designates_volatile_object(expr_node* node) {
  if (node->kind != enk_operation && node->kind != enk_variable && node->kind != enk_dynamic_init &&
      node->kind != enk_param_ref)
    return false;
  if (is_lvalue(node)) return is_volatile(node->type);
  // Must come before designated_object_type, which treats an operation with an lvalue result as an
  // internal error.
  if (node->kind == enk_operation && (node->operation.flags_a & eofa_lvalue_result)) return false;
  type_entry* type;
  // The type is set only on a true answer, so the order of the two tests matters.
  return designated_object_type(node, &type) && is_volatile(type);
}

// The operand of sizeof is not evaluated, so its children are skipped: sizeof(i++) has no effect.
// The exception is an operand of VLA type, whose size is computed at run time.
bool sizeof_operand_has_side_effects(expr_node* node, traversal_block* block) {
  block->caller_words[fw_sizeof_operand] = 1;
  block->skip_children = true;
  if (node->kind != enk_run_time_sizeof || node->size_of.form || !type_language.vla_enabled) return false;
  return node->size_of.operand && is_vla_type(node->size_of.operand->type);
}

// Judges the node alone; its operands get their own callback as the walk goes on.
bool node_kind_has_side_effects(expr_node* node, traversal_block* block) {
  switch (node->kind) {
    case enk_error:
    case enk_dynamic_init:
    case enk_new_delete:
    case enk_entity_init:
    case enk_throw:
    case enk_condition:
    case enk_statement:
    case enk_leaf_b: return true;
    case enk_operation: return operator_has_side_effects(node, block);
    case enk_constant: return node->constant && node->constant->kind == ck_error;
    case enk_typeid: {
      expr_node* operand = node->typeid_part.operand;
      // typeid evaluates its operand only for a polymorphic class, and a template-dependent type
      // may still become one.
      return operand && (type_is_polymorphic_class(operand->type) || type_is_template_dependent(operand->type));
    }
    case enk_run_time_sizeof:
    case enk_unevaluated_sizeof: return sizeof_operand_has_side_effects(node, block);
    // Depends on the order of the lek_ enumerators: kinds added after lek_exception_value count as
    // effects.
    case enk_lowered_eh_construct: return node->lowered_eh.construct_kind > lek_exception_value;
    default: return false;
  }
}

}  // namespace

// Answers for the operator itself and not for its operands. An operator that no case names has no
// effect unless it lies in the assignment range.
bool operator_has_side_effects(expr_node* operation, traversal_block* block) {
  uint8_t op = operation->operation.op;
  expr_node* operand = operation->operation.operands;
  switch (op) {
    case eok_parser_pointer_conversion:
    case eok_parser_pointer_op_2:
    case eok_parser_pointer_conversion_2:
    case eok_post_increment:
    case eok_post_decrement:
    case eok_pre_increment:
    case eok_pre_decrement:
    case eok_call:
    case eok_dot_call:
    case eok_arrow_call:
    case eok_dot_member_pointer_call:
    case eok_arrow_member_pointer_call:
    case eok_va_start:
    case eok_va_arg:
    case eok_va_end:
    case eok_va_copy: return true;
    // A pointer dynamic_cast counts only while its operand's type is a template parameter.
    case eok_dynamic_cast: return operand && type_is_template_param(operand->type);
    case eok_dynamic_cast_reference:
      return operand && type_is_class(operand->type) &&
             (type_is_polymorphic_class(operand->type) || type_is_template_dependent(operand->type));
    case eok_source_lvalue_cast:
    case eok_reference_cast:
    case eok_lvalue_cast: return vla_dimensions_evaluated(operation->type);
    case eok_cast:
      // With this setting a cast to or from a floating type is free, and the VLA test is not
      // reached.
      if (side_effect_settings.float_casts_are_free &&
          (type_is_floating(operation->type) || (operand && type_is_floating(operand->type))))
        return false;
      return vla_dimensions_evaluated(operation->type);
    case eok_pseudo_destructor_dot:
    // Noted for the caller but not counted as an effect.
    case eok_pseudo_destructor_arrow: block->caller_words[fw_pseudo_destructor] = 1; return false;
    // The assignment operators are one contiguous range, so an enumerator placed between
    // eok_assign and eok_array_assign becomes an effect.
    default: return op >= eok_assign && op <= eok_array_assign;
  }
}

// Must be installed before a walk meets an lvalue operation of template-dependent type; until then
// the default reports the absent hook.
bool (*fold_dependent_lvalue_address)(expr_node*, constant_entry*) = [](expr_node*, constant_entry*) -> bool {
  hook_not_installed("fold_dependent_lvalue_address");
};

void side_effect_expr_callback(expr_node* node, traversal_block* block) {
  if (node_kind_has_side_effects(node, block) || designates_volatile_object(node)) {
    found_side_effect(block);
    return;
  }
  // An operation whose type depends on a template parameter may become anything, an overloaded
  // call included, so it counts unless the lvalue's address folds to a constant.
  if (node->kind != enk_operation || !node->type || !type_is_template_dependent(node->type)) return;
  // Scratch space for the hook; only its yes or no is used.
  constant_entry address = {};
  if (is_lvalue(node) && fold_dependent_lvalue_address(node, &address)) return;
  found_side_effect(block);
}

void side_effect_constant_callback(constant_entry* constant, traversal_block* block) {
  if (constant->kind == ck_error) {
    found_side_effect(block);
    return;
  }
  if (constant->kind != ck_template_param) return;
  uint8_t kind = constant->template_param.kind;
  // The sizeof of a VLA is evaluated at run time, even inside a template parameter constant.
  if (kind == tpc_sizeof && !constant->template_param.w2 && type_language.vla_enabled && is_vla_type(constant->type)) {
    found_side_effect(block);
    return;
  }
  // Operands of sizeof and alignof are not evaluated, so whatever lies below must not count.
  if (kind == tpc_sizeof || kind == tpc_alignof) block->skip_children = true;
}

void side_effect_dynamic_init_callback(dynamic_init* init, traversal_block* block) {
  // Needing destruction is enough on its own, even when the initial value is a plain constant. A
  // plain expression passes here.
  bool constant_error = init->kind == dik_constant && init->constant && init->constant->kind == ck_error;
  if (init->routine || variable_needs_destruction(init->variable) || init->kind == dik_constructor || constant_error)
    found_side_effect(block);
}

namespace {

traversal_block* side_effect_block(traversal_block* block) {
  // Clearing comes first, as it would otherwise remove the callbacks installed below.
  clear_walk_callbacks(block);
  block->expr_pre = side_effect_expr_callback;
  block->constant_pre = side_effect_constant_callback;
  block->dynamic_init_pre = side_effect_dynamic_init_callback;
  return block;
}

}  // namespace

// When the answer is true the walk stopped early, so `pseudo_destructor` may miss one further on;
// it is complete only with a false answer.
bool expr_may_have_side_effects(expr_node* expr, bool* pseudo_destructor) {
  traversal_block block;
  traverse_expr(expr, side_effect_block(&block));
  if (pseudo_destructor) *pseudo_destructor = block.caller_words[fw_pseudo_destructor];
  return block.caller_word;
}

// In a, b, c the tree is ((a, b), c): the loop tests c, then b, then a, so a long chain does not
// deepen the recursion through its left operands.
bool comma_chain_may_have_side_effects(expr_node* expr) {
  for (; is_operation(expr, eok_comma); expr = first_operand(expr)) {
    traversal_block block;
    // Calls the callback directly to judge the comma node without walking its operands, which are
    // tested separately.
    side_effect_expr_callback(expr, side_effect_block(&block));
    if (block.caller_word || expr_may_have_side_effects(second_operand(expr), nullptr)) return true;
  }
  return expr_may_have_side_effects(expr, nullptr);
}

bool statements_may_have_side_effects(statement_entry* first) {
  traversal_block block;
  traverse_statement_list(first, side_effect_block(&block));
  return block.caller_word;
}

bool initializer_may_have_side_effects(dynamic_init* init) {
  traversal_block block;
  traverse_dynamic_init(init, side_effect_block(&block));
  return block.caller_word;
}

// In quick mode false means only that the expression is not one of the simple shapes. `as_value`
// says that the object's value will be read, not just its location found.
bool expr_is_side_effect_free(expr_node* expr, bool quick, bool as_value) {
  if (!quick) return !expr_may_have_side_effects(expr, nullptr);
  if (expr->kind == enk_constant || expr->kind == enk_routine) return true;
  if (is_lvalue(expr) && !as_value) {
    // Naming the object again gives the same location, whatever its value has become.
    if (expr->kind == enk_variable || expr->kind == enk_param_ref) return true;
    if (expr->kind != enk_operation) return false;
    expr_node* first = first_operand(expr);
    switch (expr->operation.op) {
      case eok_dot_field:
      case eok_arrow_field:
      case eok_indirect: return expr_is_side_effect_free(first, quick, as_value);
      // a[2] passes for a named array a, since both the decayed array and the constant do. a[i]
      // with a named variable i fails, because i may change between two evaluations.
      case eok_subscript:
        return expr_is_side_effect_free(first, quick, as_value) && expr_is_side_effect_free(first->next, quick, as_value);
      default: return false;
    }
  }
  // A value is read again only from a compiler temporary, which nothing else changes.
  if (expr->kind == enk_variable) return !expr->variable->header.name;
  // Taking an address does not read the object, so the operand is tested as a location even when a
  // value was asked for.
  if (is_operation(expr, eok_address_of) || is_operation(expr, eok_array_to_pointer)) {
    expr_node* operand = first_operand(expr);
    return is_lvalue(operand) && expr_is_side_effect_free(operand, quick, false);
  }
  return false;
}

// Gives the type of the object behind an expression that is not an lvalue. On false, `type` is
// left untouched.
bool designated_object_type(expr_node* expr, type_entry** type) {
  if (is_lvalue(expr)) return false;
  switch (expr->kind) {
    case enk_variable: *type = expr->variable->type; return true;
    case enk_dynamic_init:
    case enk_param_ref: *type = expr->type; return true;
    case enk_typeid: *type = qualified_type_of(expr->type, tq_const, 0); return true;
    case enk_operation: break;
    default: return false;
  }
  if (expr->operation.flags_a & eofa_lvalue_result) diag_internal_error("designated_object_type: lvalue operation");
  expr_node* first = first_operand(expr);
  switch (expr->operation.op) {
    case eok_reference_cast:
    case eok_lvalue_cast:
    case eok_parser_pointer_conversion_2:
    case eok_dynamic_cast_reference:
    case eok_va_arg: *type = expr->type; return true;
    case eok_indirect:
    case eok_reference_indirect: *type = type_pointed_to(first->type); return true;
    // Either side of a subscript may be the pointer, as in 2[a], so the first operand cannot be
    // assumed.
    case eok_subscript: *type = type_pointed_to(pointer_operand(expr)->type); return true;
    case eok_dot_field:
    // The field takes on the object's qualifiers: a field of a volatile object is volatile too,
    // which designates_volatile_object relies on.
    case eok_arrow_field: {
      type_entry* object = expr->operation.op == eok_arrow_field ? type_pointed_to(first->type) : first->type;
      *type = field_type_with_object_qualifiers(object, first->next->field);
      return true;
    }
    case eok_dot_member_pointer:
    case eok_arrow_member_pointer: {
      type_entry* object = expr->operation.op == eok_arrow_member_pointer ? type_pointed_to(first->type) : first->type;
      *type = member_selection_type(object, first->next->type);
      return true;
    }
    default: return false;
  }
}

namespace {

// Returns the initializer's own expression and not a copy, so the caller must not also leave it in
// use at its old place. Other kinds are wrapped in a node that refers to the same record.
expr_node* side_effect_of_dynamic_init(dynamic_init* init) {
  if (!initializer_may_have_side_effects(init)) return nullptr;
  if ((init->kind == dik_expression || init->kind == dik_class_returning_call) && init->expression) return init->expression;
  expr_node* node = alloc_expr_node(enk_dynamic_init);
  node->init = init;
  node->type = init->variable ? init->variable->type : cached_void_type();
  return node;
}

// Either side may be null, and two nulls give null, so callers can accumulate from nothing.
expr_node* then(expr_node* first, expr_node* second) {
  if (!first) return second;
  if (!second) return first;
  return make_comma_operation_node(first, second);
}

}  // namespace

expr_node* side_effects_of_initializer(constant_entry* initializer) {
  switch (initializer->kind) {
    case ck_dynamic_init: return side_effect_of_dynamic_init(initializer->init);
    case ck_aggregate: {
      expr_node* effects = nullptr;
      // Elements are joined in list order: { f(), 1, g() } gives f(), g(), and the constant leaves
      // no trace.
      for (constant_entry* element = initializer->aggregate.first; element; element = element->next)
        effects = then(effects, side_effects_of_initializer(element));
      return effects;
    }
    case ck_init_repeat: return side_effects_of_initializer(initializer->repeat.element);
    default: return nullptr;
  }
}

expr_node* prepend_initializer_side_effects(constant_entry* initializer, expr_node* expr) {
  return then(side_effects_of_initializer(initializer), expr);
}

// Turns the initializer into an expression initializer if it is not one yet, and returns the
// address of that expression so that the caller can replace it.
expr_node** constant_init_expr_slot(constant_entry* initializer) {
  if (initializer->kind == ck_dynamic_init && initializer->init && initializer->init->kind == dik_expression)
    return &initializer->init->expression;
  // The new records live where the initializer does, so that a file-scope initializer never
  // points into a function's memory.
  int32_t saved = curr_il_region;
  // Only the allocations need the switch; the region is restored before the initializer itself is
  // changed.
  if (in_file_scope_memory(initializer)) switch_to_file_scope_region(&saved);
  expr_node* value = nullptr;
  if (initializer->kind == ck_dynamic_init) {
    value = alloc_expr_node(enk_dynamic_init);
    value->init = initializer->init;
  } else {
    // The old constant is copied before the initializer changes kind below, since that change
    // gives up its former contents.
    value = make_unshared_constant_node(alloc_shareable_constant(initializer));
  }
  value->type = initializer->type;
  dynamic_init* init = alloc_dynamic_init(dik_expression);
  init->expression = value;
  restore_il_region(saved);
  // Comes after the old contents and type are saved in `value`; earlier, the wrapped initializer
  // would be lost.
  set_constant_kind(initializer, ck_dynamic_init);
  initializer->init = init;
  return &init->expression;
}

void prepend_initializer_side_effects(constant_entry* initializer, constant_entry* target) {
  expr_node* effects = side_effects_of_initializer(initializer);
  // With no effects the target is not converted, so a constant initializer stays constant.
  if (!effects) return;
  expr_node** slot = constant_init_expr_slot(target);
  *slot = then(effects, *slot);
}
