/* Constructor calls for objects being initialized: the class's constructors are ranked against
   the arguments as any overloaded call is, the chosen one is referenced (its access checked),
   and the dynamic initialization is made from it. A constructor that needs no call (the trivial
   default and copy constructors) leaves a zero initialization or a plain copy of the value. */
#include "compiler_core/parser/tqf/expr/constructor_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/elided_copies.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overloaded_calls.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/expr/class_temporaries.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool needs_no_call(routine_entry* constructor) { return constructor->flags[3] & routine_trivial; }

using record_allocator = dynamic_init* (*)(uint8_t kind);

dynamic_init* copied_value(operand* value, record_allocator allocate) {
  prepare_operand_value(value, 0);
  if (value->kind == opk_error) return nullptr;
  dynamic_init* record = allocate(dik_expression);
  record->expression = make_expr_node_from_operand(value);
  return record;
}

bool any_erroneous(expr_node* arguments) {
  for (expr_node* node = arguments; node; node = node->next)
    if (node->kind == enk_error) return true;
  return false;
}

dynamic_init* construct_with(routine_entry* constructor, operand_list* arguments, record_allocator allocate,
                             const source_position& position) {
  installed_hook(special_member_hooks.record_reference, "record_special_member_reference")(constructor, &position,
                                                                                         true);
  if (needs_no_call(constructor)) {
    operand value;
    if (!take_first_operand(&value, arguments)) return allocate(dik_zero);
    return copied_value(&value, allocate);
  }
  // An empty list value-initializes: the object is zeroed first when the compiler defines its
  // constructor.
  bool value_initialization = !arguments->head;
  expr_node* converted = process_scanned_call_arguments(arguments, constructor->type, constructor, position);
  if (any_erroneous(converted)) return nullptr;
  dynamic_init* record = allocate(dik_constructor);
  record->constructor.constructor = constructor;
  record->constructor.arguments = converted;
  if (value_initialization) record->payload_flags |= ctor_zero_first;
  return record;
}

/* The statement expression whose value a constructor is given as its only argument, while the
   constructor is chosen and its argument converted. */
const expr_node* statement_expression_constructed_from = nullptr;

dynamic_init* construct_from_arguments(type_entry* class_type, operand_list* arguments, record_allocator allocate,
                                       const source_position& position) {
  symbol_entry* class_symbol = f_skip_typerefs(class_type)->header.symbol;
  symbol_entry* constructors = class_symbol ? class_symbol->word2.class_info->constructor : nullptr;
  // A class declares no constructor only when it copies bitwise, and every caller copies such a
  // class itself (or converts to it by a converting constructor) before it comes here.
  if (!constructors) assertion_failed("scan_ctor_arguments:", "sym not function");
  const expr_node* saved = statement_expression_constructed_from;
  const operand* only = arguments->head && !arguments->head->next ? &arguments->head->value : nullptr;
  if (only && only->kind == opk_expression && only->value.expr->kind == enk_statement)
    statement_expression_constructed_from = only->value.expr;
  symbol_entry* chosen = resolve_call_with_arguments(constructors, nullptr, arguments, position,
                                                     ec_no_matching_constructor, ec_ambiguous_constructor);
  dynamic_init* record = nullptr;
  if (chosen) record = construct_with(chosen->value.routine, arguments, allocate, position);
  else discard_operand_list(arguments);
  statement_expression_constructed_from = saved;
  return record;
}

/* The operand becomes the temporary the record initializes (an error operand without one),
   keeping its source range. */
void become_temporary(operand* value, type_entry* class_type, dynamic_init* record, bool lvalue) {
  source_position start = value->start_position;
  source_position end = value->end_position;
  if (!record) {
    make_error_operand(value);
  } else {
    make_operand_from_expr_by_lvalue(
        make_class_temporary_node(unqualified_type(class_type), record, lvalue, false, false, start), value);
  }
  value->start_position = start;
  value->end_position = end;
}

}  // namespace

bool constructs_from_statement_expression(const expr_node* node) { return node == statement_expression_constructed_from; }

bool copies_object_ending_statement_expression(const expr_node* node) {
  if (node->kind != enk_statement || !type_is_class(node->type) || constructs_from_statement_expression(node))
    return false;
  const statement_entry* last = node->statement && node->statement->kind == stmk_block
                                    ? static_cast<const statement_entry*>(node->statement->part_a)
                                    : nullptr;
  while (last && last->next) last = last->next;
  if (!last || last->kind != stmk_expression || !last->expr) return false;
  const expr_node* object = last->expr->kind == enk_object_lifetime ? last->expr->lifetime.expression : last->expr;
  return !is_call_operation(object) && !(object->kind == enk_dynamic_init && !is_lvalue(object));
}

dynamic_init* scan_ctor_arguments(type_entry* class_type, bool temporary, const source_position& position) {
  operand_list arguments = scan_expression_list(tok_rparen, true, false, nullptr);
  return construct_from_arguments(class_type, &arguments, temporary ? alloc_temp_dynamic_init : alloc_dynamic_init,
                                  position);
}

dynamic_init* init_class_object_from_operand(operand* value, type_entry* class_type, int32_t message,
                                             const source_position& position) {
  if (value->kind == opk_error) return nullptr;
  if (class_derives_from(value->type, class_type)) {
    convert_operand_to_base_class(value, class_type);
    if (value->kind == opk_error) return nullptr;
  }
  bool same_class = type_is_class(value->type) && same_unqualified_type(value->type, class_type);
  // A conversion function of the operand's class may make an object of the class, copied then.
  if (!same_class && convert_to_class_by_conversion_function(value, class_type, position)) {
    if (value->kind == opk_error) return nullptr;
    same_class = true;
  }
  if (!same_class) {
    bool ambiguous = false;
    routine_entry* constructor = find_converting_constructor(value, class_type, &ambiguous);
    if (ambiguous) {
      report_ambiguous_conversion(value, class_type);
      return nullptr;
    }
    if (!constructor) {
      report_operand_error_with_types(message, value->type, class_type, value);
      return nullptr;
    }
    operand_list arguments = {nullptr, nullptr};
    save_operand_in_list(value, false, false, &arguments);
    return construct_with(constructor, &arguments, alloc_dynamic_init, position);
  }
  if (class_copies_bitwise(class_type))
    return copied_value(value, alloc_dynamic_init);
  // The copy of a temporary may be left out, but strict mode wants it possible.
  if (value->value_class != vc_lvalue && !check_elided_copy_constructor(class_type, position)) {
    operand_to_error(value);
    return nullptr;
  }
  operand_list arguments = {nullptr, nullptr};
  save_operand_in_list(value, false, false, &arguments);
  return construct_from_arguments(class_type, &arguments, alloc_dynamic_init, position);
}

void copy_class_object_into_temporary(operand* value, type_entry* class_type, const source_position& position) {
  if (value->kind == opk_error) return;
  if (!class_declares_constructors(class_type) && same_unqualified_type(value->type, class_type) &&
      class_copies_bitwise(class_type)) {
    become_temporary(value, class_type, copied_value(value, alloc_temp_dynamic_init), false);
    return;
  }
  operand_list arguments = {nullptr, nullptr};
  save_operand_in_list(value, false, false, &arguments);
  dynamic_init* record = construct_from_arguments(class_type, &arguments, alloc_temp_dynamic_init, position);
  become_temporary(value, class_type, record, false);
}

void construct_temporary_with(routine_entry* constructor, operand* value, type_entry* class_type, bool lvalue,
                              const source_position& position) {
  if (value->kind == opk_error) return;
  operand_list arguments = {nullptr, nullptr};
  save_operand_in_list(value, false, false, &arguments);
  dynamic_init* record = construct_with(constructor, &arguments, alloc_temp_dynamic_init, position);
  become_temporary(value, class_type, record, lvalue);
}

void report_ambiguous_conversion(operand* value, type_entry* class_type) {
  int32_t message = type_is_class(value->type) ? ec_ambiguous_user_defined_conversion
                                               : ec_ambiguous_constructor_for_conversion;
  if (note_expr_error()) {
    // The constructors that tie, or the best one beside the conversion functions that tie
    // with it, in the order they were ranked.
    std::vector<symbol_entry*> listed;
    bool ambiguous = false;
    find_converting_constructor(value, class_type, &ambiguous, false, &listed);
    if (type_is_class(value->type)) {
      conversion_function_choice choice = choose_conversion_function(value, class_type);
      if (choice.function) listed.push_back(choice.function);
      listed.insert(listed.end(), choice.rivals.begin(), choice.rivals.end());
    }
    open_diag_group_error_with_types_at(message, &value->start_position, value->type, class_type);
    for (symbol_entry* each : listed) add_diag_group_note_with_symbol(candidate_note, each);
    close_diag_group();
  }
  operand_to_error(value);
}
