/* The copy rules: an expression tree is copied node by node with the records that belong to
   its nodes; constants are copied when the copy would otherwise point from file-scope memory
   into a function's memory, else shared; entities (variables, routines, fields) are always
   shared. */
#include "compiler_core/parser/tqf/il/il_copy.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"

#include <cstring>

namespace {

/* A dynamic initialization copied under cpo_mark_copied_init. */
constexpr uint8_t dif0_copied = 0x04;

template <class Record>
Record* copy_record(const Record* record) {
  auto copy = static_cast<Record*>(alloc_il(sizeof(Record)));
  std::memcpy(static_cast<void*>(copy), record, sizeof(Record));
  return copy;
}

/* A top-level copy: its map's records go back to the free list afterwards. */
template <class Copy>
auto with_fresh_copy_map(Copy copy) {
  constant_copy_assoc* map = nullptr;
  auto result = copy(&map);
  free_constant_copy_assocs(map);
  return result;
}

uint32_t nested_constant_options(uint32_t options) { return options & ~cpo_top_level_constant_options; }

/* A constant operand is copied when sharing it would leave a file-scope copy pointing into a
   function's memory, or when the options ask for constants without their expressions. */
constant_entry* copy_constant_operand(constant_entry* constant, const expr_node* copy, uint32_t options,
                                      constant_copy_assoc** map) {
  if (!constant || in_file_scope_memory(constant)) return constant;
  bool wanted = in_file_scope_memory(copy) ||
                (options & (cpo_drop_constant_expression | cpo_copy_constants_without_expressions));
  if (!wanted) return constant;
  uint32_t operand_options = options & cpo_copy_constant_expressions ? options : options | cpo_shareable_constants;
  return i_copy_constant_full(constant, nullptr, nested_constant_options(operand_options), map);
}

dynamic_init* copy_init_if_any(dynamic_init* init, uint32_t options, constant_copy_assoc** map) {
  return init ? i_copy_dynamic_init(init, options, map) : nullptr;
}

expr_node* copy_expr_if_any(expr_node* expression, uint32_t options, constant_copy_assoc** map) {
  return expression ? i_copy_expr_tree(expression, options, map) : nullptr;
}

/* An expression wrapped in an object lifetime: under an expression-temporary lifetime only
   the inner expression is copied; elsewhere the copy gets a lifetime of its own, dropped again
   when nothing in the copy needs it. */
expr_node* copy_lifetime_node(expr_node* source, expr_node* copy, uint32_t options, constant_copy_assoc** map) {
  object_lifetime* current = curr_object_lifetime;
  if (!current) assertion_failed("i_copy_expr_tree:", "curr_object_lifetime is NULL");
  object_lifetime* lifetime = source->lifetime.lifetime;
  if (!lifetime) assertion_failed("i_copy_expr_tree:", "enk_object_lifetime has NULL lifetime");
  if (current->kind == olk_expr_temporary) {
    if (lifetime->kind != olk_expr_temporary)
      assertion_failed("i_copy_expr_tree:", "lifetime under an expression temporary is not one");
    return i_copy_expr_tree(source->lifetime.expression, options, map);
  }
  object_lifetime* fresh = push_object_lifetime(0, nullptr, lifetime->kind);
  copy->lifetime.expression = i_copy_expr_tree(source->lifetime.expression, options, map);
  copy->lifetime.lifetime = fresh;
  bind_object_lifetime(fresh, iek_expr_node, copy);
  if (pop_object_lifetime()) return copy;
  return copy->lifetime.expression;
}

/* The source's record with copies of what it owns, in `copy`. */
void fill_constant_copy(constant_entry* constant, constant_entry* copy, uint32_t options, constant_copy_assoc** map) {
  copy_constant_record(constant, copy);
  copy->header.symbol = nullptr;
  uint32_t nested = nested_constant_options(options);
  switch (constant->kind) {
    case ck_aggregate: {
      constant_entry* last = nullptr;
      constant_entry** link = &copy->aggregate.first;
      // The elements are linked through the field that scope lists use: they join no list.
      for (constant_entry* element = constant->aggregate.first; element; element = element->next) {
        last = i_copy_constant_full(element, alloc_constant(element->kind),
                                    (nested & ~cpo_shareable_constants) | cpo_not_in_constant_lists, map);
        *link = last;
        link = &last->next;
      }
      copy->aggregate.last = last;
      break;
    }
    case ck_init_repeat:
      copy->repeat.element = i_copy_constant_full(constant->repeat.element, nullptr, nested & ~cpo_shareable_constants, map);
      break;
    case ck_dynamic_init: copy->init = i_copy_dynamic_init(constant->init, nested & ~cpo_shareable_constants, map); break;
    case ck_address:
      if (constant->address.address_kind == ak_constant && constant->address.entity &&
          !in_file_scope_memory(constant->address.entity)) {
        auto target = static_cast<constant_entry*>(constant->address.entity);
        copy->address.entity = i_copy_constant_full(target, nullptr, nested, map);
      }
      break;
    case ck_template_param: not_built_yet("i_copy_constant_full: template parameter constants");
    default: break;
  }
  if (options & (cpo_drop_constant_expression | cpo_copy_constants_without_expressions)) {
    copy->expr = nullptr;
  } else if ((options & cpo_copy_constant_expressions) && !copy->expr && constant->expr) {
    copy->expr = copy_expr_tree(constant->expr, 0);
  }
}

/* A copy of an object bound to a lifetime is bound to the copy's own: the expression-temporary
   lifetime the copy of the enclosing initialization (or lifetime node) is building. */
bool can_bind_copy(const dynamic_init* init, uint32_t options) {
  if (!init->destructions_lifetime || (options & cpo_unbound_inits)) return true;
  return curr_object_lifetime && curr_object_lifetime->kind == olk_expr_temporary &&
         init->destructions_lifetime->kind == olk_expr_temporary;
}

}  // namespace

expr_node* i_copy_expr_list(expr_node* first, uint32_t options, constant_copy_assoc** map) {
  expr_node* head = nullptr;
  expr_node** link = &head;
  for (expr_node* expression = first; expression; expression = expression->next) {
    *link = i_copy_expr_tree(expression, options, map);
    link = &(*link)->next;
  }
  return head;
}

expr_node* i_copy_expr_tree(expr_node* expression, uint32_t options, constant_copy_assoc** map) {
  expr_node* copy = alloc_expr_node(expression->kind);
  std::memcpy(static_cast<void*>(copy), expression, sizeof *copy);
  copy->next = nullptr;
  switch (expression->kind) {
    case enk_error:
    case enk_variable:
    case enk_field:
    case enk_leaf:
    case enk_lowered_eh_construct:
    case enk_leaf_b:
    case enk_routine:
    case enk_entity:
    case enk_entity_construct:
    case enk_param_ref: break;
    case enk_operation:
      copy->operation.operands = i_copy_expr_list(expression->operation.operands, options, map);
      if (expression->operation.op == eok_comma && copy->operation.operands)
        mark_result_not_used(copy->operation.operands);
      break;
    case enk_constant: copy->constant = copy_constant_operand(expression->constant, copy, options, map); break;
    case enk_dynamic_init: copy->init = copy_init_if_any(expression->init, options, map); break;
    case enk_new_delete: {
      new_delete_record* record = copy_record(expression->new_delete);
      record->arguments = i_copy_expr_list(record->arguments, options, map);
      record->inits[0] = copy_init_if_any(record->inits[0], options, map);
      record->inits[1] = copy_init_if_any(record->inits[1], options, map);
      copy->new_delete = record;
      break;
    }
    case enk_throw: {
      if (!expression->throw_part) break;
      throw_record* record = copy_record(expression->throw_part);
      record->init = copy_init_if_any(record->init, options, map);
      record->expression = copy_expr_if_any(record->expression, options, map);
      copy->throw_part = record;
      break;
    }
    case enk_condition: {
      condition_record* record = copy_record(expression->condition);
      record->init = copy_init_if_any(record->init, options, map);
      record->expression = copy_expr_if_any(record->expression, options, map);
      copy->condition = record;
      break;
    }
    case enk_object_lifetime: copy = copy_lifetime_node(expression, copy, options, map); break;
    case enk_typeid: copy->typeid_part.operand = copy_expr_if_any(expression->typeid_part.operand, options, map); break;
    case enk_run_time_sizeof:
      if (expression->size_of.form) break;
      // The operand's locals do not exist at file scope: the copy takes the size from the type.
      if (in_file_scope_memory(copy) && !in_file_scope_memory(expression)) {
        copy->size_of.form = 1;
        copy->size_of.operand = nullptr;
        break;
      }
      copy->size_of.operand = copy_expr_if_any(expression->size_of.operand, options, map);
      break;
    case enk_unevaluated_sizeof:
      if (!expression->size_of.form && !expression->size_of.second_form)
        copy->size_of.operand = copy_expr_if_any(expression->size_of.operand, options, map);
      break;
    case enk_copy_mapped_entity: {
      auto mapped = static_cast<dynamic_init*>(find_constant_copy(*map, expression->init));
      if (!mapped) assertion_failed("i_copy_expr_tree:", "entity to be mapped has no copy");
      copy->init = mapped;
      break;
    }
    case enk_builtin_query: copy->builtin.operands = i_copy_expr_list(expression->builtin.operands, options, map); break;
    default: assertion_failed("i_copy_expr_tree:", "bad expr kind");
  }
  return copy;
}

expr_node* copy_expr_tree(expr_node* expression, uint32_t options) {
  return with_fresh_copy_map([&](constant_copy_assoc** map) { return i_copy_expr_tree(expression, options, map); });
}

expr_node* copy_default_arg_with_lifetime(expr_node* expression) {
  int32_t saved_region = 0;
  switch_to_file_scope_region(&saved_region);
  expr_node* copy = copy_expr_tree(expression, 0);
  restore_il_region(saved_region);
  return copy;
}

constant_entry* i_copy_constant_full(constant_entry* constant, constant_entry* destination, uint32_t options,
                                     constant_copy_assoc** map) {
  if (!destination && (options & cpo_shareable_constants)) {
    constant_entry temporary;
    fill_constant_copy(constant, &temporary, options, map);
    return alloc_shareable_constant(&temporary);
  }
  constant_entry* copy = destination ? destination : alloc_constant(constant->kind);
  fill_constant_copy(constant, copy, options, map);
  if (!destination || !(options & cpo_not_in_constant_lists)) add_to_constants_list(copy, true);
  if (!(options & cpo_keep_own_lowering_mark)) {
    uint8_t& flags = il_entry_flags(copy);
    flags = uint8_t((flags & ~ief_lowering) | (il_entry_flags(constant) & ief_lowering));
  }
  return copy;
}

constant_entry* copy_constant(constant_entry* constant, constant_entry* destination, uint32_t options) {
  return with_fresh_copy_map(
      [&](constant_copy_assoc** map) { return i_copy_constant_full(constant, destination, options, map); });
}

dynamic_init* i_copy_dynamic_init(dynamic_init* init, uint32_t options, constant_copy_assoc** map) {
  if (init->kind > dik_bitwise_copy) assertion_failed("i_copy_dynamic_init:", "bad kind");
  if (!can_bind_copy(init, options)) not_built_yet("i_copy_dynamic_init: binding a copy to its object lifetime");
  dynamic_init* copy = alloc_dynamic_init(init->kind);
  std::memcpy(static_cast<void*>(copy), init, sizeof *copy);
  copy->next = nullptr;
  copy->destructions_lifetime = nullptr;
  copy->lifetime = nullptr;
  copy->start_point_of = nullptr;
  copy->lowering_record = nullptr;
  copy->destruction_link = nullptr;
  if (options & cpo_take_destruction_link) {
    copy->destruction_link = init->destruction_link;
    init->destruction_link = nullptr;
  }
  if (options & cpo_mark_copied_init) copy->flags[0] |= dif0_copied;
  constant_copy_assoc* entry = alloc_constant_copy_assoc(init, copy);
  entry->next = *map;
  *map = entry;
  uint32_t nested = nested_constant_options(options) & ~cpo_shareable_constants;
  // The temporaries the copied payload makes end with a lifetime of the copy's own.
  bool own_lifetime = init->lifetime && !(options & cpo_unbound_inits);
  object_lifetime* fresh = own_lifetime ? push_object_lifetime(iek_dynamic_init, copy, init->lifetime->kind) : nullptr;
  switch (init->kind) {
    case dik_none:
    case dik_zero:
    case dik_bitwise_copy: break;
    case dik_constant:
    case dik_nonconstant_aggregate:
      if (init->constant) copy->constant = i_copy_constant_full(init->constant, nullptr, nested, map);
      break;
    case dik_expression:
    case dik_class_returning_call: copy->expression = copy_expr_if_any(init->expression, options, map); break;
    case dik_constructor:
      copy->constructor.arguments = i_copy_expr_list(init->constructor.arguments, options, map);
      break;
  }
  if (fresh && pop_object_lifetime()) copy->lifetime = fresh;
  if (init->destructions_lifetime && !(options & cpo_unbound_inits))
    add_to_destructions_list(copy, curr_object_lifetime);
  return copy;
}

dynamic_init* copy_dynamic_init(dynamic_init* init, uint32_t options) {
  return with_fresh_copy_map([&](constant_copy_assoc** map) { return i_copy_dynamic_init(init, options, map); });
}
