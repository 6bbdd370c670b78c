/* The new and delete expressions. A new-expression allocates in the memory of its type (the
   default data memory when it has none) through the operator new of that memory: the class's
   own unless "::new" is written, else the global one, chosen by overload resolution for the
   size and the placement arguments; the new object is then built in the storage as a
   declaration would build it. A delete-expression destroys the object (a class with a
   destructor) and gives the storage back through the operator delete of the pointed-to type's
   memory. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overloaded_calls.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The start of the expression: an optional "::" and the keyword, consumed. Not usable (57)
   in a constant context; the expression is still scanned. */
struct expression_start {
  source_position position;
  bool global;
  bool usable;
};

expression_start scan_expression_start(uint16_t keyword, const char* scanner) {
  expression_start start = {curr_token.start, curr_token.code == tok_colon_colon, true};
  if (start.global) get_token();
  if (curr_token.code != keyword) assertion_failed(scanner, "expected keyword");
  if (expr_stack && is_constant_context_kind(expr_stack->kind)) {
    report_expr_error(ec_bad_constant_operator, &start.position);
    start.usable = false;
  }
  get_token();
  return start;
}

uint8_t memory_of_object_type(type_entry* type) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (!(qualifiers.qualifiers & tq_memory) && type_is_class(type))
    return installed_hook(special_member_hooks.class_allocation_memory, "pa_pointer_memory_attribute")(type);
  return memory_of_qualifiers(qualifiers);
}

/* The operator functions of `kind` for the memory: the class's own (unless `global`), else the
   global ones. */
symbol_entry* allocation_operators(uint8_t kind, type_entry* class_type, bool global, uint8_t memory,
                                   const source_position& position) {
  id_locator locator;
  if (!global && class_type) {
    make_operator_function_locator(kind, memory, &locator, position);
    if (symbol_entry* found = lookup_in_class(&locator, f_skip_typerefs(class_type), 0)) return found;
  }
  make_operator_function_locator(kind, memory, &locator, position);
  return lookup_locator_in_scopes(&locator, lo_skip_class_scopes);
}

/* An allocation or deallocation function, or a destructor, the expression calls. */
void record_routine_use(routine_entry* routine, const source_position& position) {
  if (routine->special_kind == rsk_destructor) {
    installed_hook(special_member_hooks.record_reference, "record_special_member_reference")(routine, &position, true);
    return;
  }
  if (symbol_entry* symbol = routine->header.symbol) record_symbol_reference(srk_implicit | srk_reference, symbol, position, true);
}

/* The class's destructor, referenced; null when it has none. */
routine_entry* class_destructor(type_entry* class_type, const source_position& position) {
  class_symbol_supplement* info = class_info_of(class_type);
  symbol_entry* destructor = info ? info->destructor : nullptr;
  if (!destructor) return nullptr;
  routine_entry* routine = unwrapped_symbol(destructor)->value.routine;
  record_routine_use(routine, position);
  return routine;
}

/* What a new-expression allocates. */
struct allocation {
  type_entry* type;         /* what it points to: the element type of an array */
  expr_node* count;         /* the number of elements computed at run time, else null */
  uint64_t constant_count;  /* the number of elements otherwise (1 for an object) */
  bool array;
};

/* The type of the new-expression: parenthesized (its "(" consumed), or a new-type-id whose
   first bound may be computed at run time. */
allocation scan_allocated_type(bool parenthesized) {
  allocation result = {nullptr, nullptr, 1, false};
  type_entry* type = nullptr;
  if (parenthesized) {
    ++curr_stop_tokens().counts[tok_rparen];
    type = scan_type_name();
    --curr_stop_tokens().counts[tok_rparen];
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
  } else {
    type = scan_new_type_id();
  }
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_array) {
    result.array = true;
    if (skipped->array.array_flags & af_dependent_expression_bound) {
      result.count = skipped->array.bound_expression;
      result.constant_count = 0;
    } else {
      result.constant_count = skipped->array.element_count;
    }
    type = skipped->array.element_type;
  }
  result.type = type;
  return result;
}

/* 356, 322, 70: the type must be that of a complete object. */
bool allocated_type_usable(type_entry* type, const source_position& position) {
  if (type_is_error(type)) return false;
  type_entry* element = type_or_innermost_element_type(type);
  if (type_is_void(element) || type_is_routine(element) || is_reference_type(element)) {
    report_expr_error(ec_type_must_be_object_type, &position);
    return false;
  }
  f_instantiate_template_class(element);
  if (type_is_incomplete(f_skip_typerefs(element))) {
    report_expr_error(ec_incomplete_type_not_allowed, &position);
    return false;
  }
  if (type_is_abstract_class(element)) {
    report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &position, element);
    return false;
  }
  return true;
}

/* `count * 0`, not folded: the lowering reads an array's count from it when its elements have
   no size (GNU C++'s classes without data members). */
void make_count_times_no_size(uint64_t count, uint8_t size_kind, operand* size) {
  constant_entry* factors[2] = {alloc_constant(ck_integer), alloc_constant(ck_integer)};
  integer_constant_of_kind(factors[0], count, size_kind);
  integer_constant_of_kind(factors[1], 0, size_kind);
  expr_node* first = make_unshared_constant_node(factors[0]);
  first->next = make_unshared_constant_node(factors[1]);
  make_operand_from_expr(make_operator_node(eok_multiply, factors[0]->type, first), size);
}

/* The size operand: the object's size, or the count times the element size. */
void make_size_operand(const allocation& allocated, type_entry* size_type, operand* size) {
  uint64_t element_size = f_skip_typerefs(allocated.type)->size;
  uint8_t size_kind = f_skip_typerefs(size_type)->integer.int_kind;
  if (!allocated.count && allocated.array && element_size == 0) {
    make_count_times_no_size(allocated.constant_count, size_kind, size);
    return;
  }
  constant_entry constant;
  integer_constant_of_kind(&constant, element_size * allocated.constant_count, size_kind);
  if (!allocated.count) {
    make_constant_operand(&constant, size);
    return;
  }
  make_operand_from_expr(allocated.count, size);
  prepare_operand_value(size, 0);
  cast_operand(size_type, size, nullptr, true, true, false, false);
  if (element_size == 1) return;
  operand factor;
  integer_constant_of_kind(&constant, element_size, size_kind);
  make_constant_operand(&constant, &factor);
  operand product;
  make_binary_operation_operand(eok_multiply, size, &factor, size_type, false, &product, nullptr, nullptr);
  *size = product;
}

/* The initialization of the new object: `(arguments)` when written, else what a declaration
   without initializer does; null for none (or after a reported error, `failed` set). */
dynamic_init* scan_new_initializer(const allocation& allocated, const source_position& position, bool* failed,
                                   source_position* end) {
  // An array's elements are built one by one, those of an array of arrays too.
  type_entry* type = type_or_innermost_element_type(allocated.type);
  bool written = curr_token.code == tok_lparen;
  bool class_type = type_is_class(type);
  if (!written) {
    if (!class_type || !class_declares_constructors(type)) return nullptr;
    dynamic_init* record = default_construction(type, position);
    if (record && record->kind == dik_none) return nullptr;
    // Only the construction: a new object is destroyed by its delete-expression. An element's
    // destructor stays: the run-time routine destroys the elements built when one throws.
    if (record && !allocated.array) record->routine = nullptr;
    return record;
  }
  source_position open = curr_token.start;
  get_token();
  if (allocated.array && curr_token.code != tok_rparen) {
    // The values are scanned for their own errors only: no element is built from them.
    report_expr_error(ec_initializer_not_allowed_on_array_new, &open);
    *failed = true;
    ++curr_stop_tokens().counts[tok_rparen];
    operand_list values = scan_expression_list(tok_rparen, true, false, nullptr);
    --curr_stop_tokens().counts[tok_rparen];
    discard_operand_list(&values);
    *end = curr_token.end;
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
    return nullptr;
  }
  if (class_type && class_declares_constructors(type)) {
    ++curr_stop_tokens().counts[tok_rparen];
    dynamic_init* record = scan_ctor_arguments(type, false, position);
    --curr_stop_tokens().counts[tok_rparen];
    *end = curr_token.end;
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
    *failed = *failed || !record;
    if (record && allocated.array) record->routine = class_destructor(type, position);
    return record;
  }
  ++curr_stop_tokens().counts[tok_rparen];
  operand_list values = scan_expression_list(tok_rparen, true, false, nullptr);
  --curr_stop_tokens().counts[tok_rparen];
  *end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  operand value;
  if (!take_first_operand(&value, &values)) {
    // "()": the object is value-initialized, zero for these types.
    dynamic_init* record = alloc_dynamic_init(dik_zero);
    record->flags[1] |= dif1_value_initialization;
    return record;
  }
  if (values.head) not_built_yet("scan_new_operator: several values for an object without constructors");
  convert_value_for_assignment(&value, type, ec_bad_initializer_type, &position);
  if (value.kind == opk_error) {
    *failed = true;
    return nullptr;
  }
  dynamic_init* record = alloc_dynamic_init(dik_expression);
  record->expression = make_expr_node_from_operand(&value);
  return record;
}

/* The operator new chosen for the size and the placement arguments, or null after 384/308. */
routine_entry* choose_allocation_function(const allocation& allocated, bool global, uint8_t memory, operand* size,
                                          operand_list* placement, const source_position& position,
                                          expr_node** arguments) {
  uint8_t kind = allocated.array && generalized_identifier_settings.array_new_and_delete ? aok_array_new : aok_new;
  type_entry* class_type = type_is_class(allocated.type) ? allocated.type : nullptr;
  symbol_entry* operators = allocation_operators(kind, class_type, global, memory, position);
  if (!operators) not_built_yet("scan_new_operator: no operator new declared for the memory");
  operand_list all = {nullptr, nullptr};
  save_operand_in_list(size, false, false, &all);
  for (operand_node* node = placement->head; node; node = node->next) save_operand_in_list(&node->value, false, false, &all);
  symbol_entry* chosen =
      resolve_call_with_arguments(operators, nullptr, &all, position, ec_no_matching_new_function);
  if (!chosen) {
    discard_operand_list(&all);
    return nullptr;
  }
  routine_entry* routine = chosen->value.routine;
  record_routine_use(routine, position);
  *arguments = process_scanned_call_arguments(&all, routine->type, routine, position);
  return routine;
}

/* With exceptions on, the storage of an object whose construction throws goes back through
   the operator delete matching the allocation function, looked up as a delete-expression
   would look it up: the record of that deallocation (its routine), or null when the
   construction cannot throw; 830 tells there is none. */
dynamic_init* corresponding_deallocation(routine_entry* routine, const dynamic_init* init, const allocation& allocated,
                                         bool global, uint8_t memory, const source_position& position) {
  if (!type_language.exceptions_enabled || !init || init->kind != dik_constructor) return nullptr;
  if (routine_type_has_empty_throw_list(init->constructor.constructor->type)) return nullptr;
  bool array = allocated.array && generalized_identifier_settings.array_new_and_delete;
  type_entry* element = type_or_innermost_element_type(allocated.type);
  symbol_entry* operators = allocation_operators(array ? aok_array_delete : aok_delete,
                                                 type_is_class(element) ? element : nullptr, global, memory, position);
  bool ambiguous = false;
  symbol_entry* matching = operators ? deallocation_matching(operators, routine, &ambiguous) : nullptr;
  if (matching) {
    routine_entry* deallocation = unwrapped_symbol(matching)->value.routine;
    record_routine_use(deallocation, position);
    dynamic_init* cleanup = alloc_dynamic_init(dik_none);
    cleanup->routine = deallocation;
    return cleanup;
  }
  if (ambiguous) return nullptr;
  if (symbol_entry* symbol = routine->header.symbol)
    diag_with_string_and_symbol_at(ds_warning, ec_no_corresponding_delete, &position, array ? "[]" : "", symbol);
  return nullptr;
}

bool any_error_argument(expr_node* arguments) {
  for (expr_node* node = arguments; node; node = node->next)
    if (node->kind == enk_error) return true;
  return false;
}

void finish_result(operand* result, expr_node* node, const source_position& start, const source_position& end) {
  if (node) make_operand_from_expr(node, result);
  else make_error_operand(result);
  result->start_position = start;
  result->end_position = last_expr_end_position = end;
  set_operand_flags(nc_not_constant, result);
}

}  // namespace

void scan_new_operator(operand* result) {
  expression_start begin = scan_expression_start(tok_kw_new, "scan_new_operator:");
  source_position start = begin.position;
  bool global = begin.global, usable = begin.usable;
  operand_list placement = {nullptr, nullptr};
  bool parenthesized_type = false;
  if (curr_token.code == tok_lparen) {
    get_token();
    if (begins_declaration(bdo_type_id)) {
      parenthesized_type = true;
    } else if (curr_token.code == tok_rparen) {
      report_expr_error(ec_exp_primary_expr, &curr_token.start);
      get_token();
    } else {
      ++curr_stop_tokens().counts[tok_rparen];
      placement = scan_expression_list(tok_rparen, false, false, nullptr);
      --curr_stop_tokens().counts[tok_rparen];
      expect_token_or_diag(tok_rparen, ec_exp_rparen);
    }
  }
  if (!parenthesized_type && curr_token.code == tok_lparen) {
    parenthesized_type = true;
    get_token();
  }
  source_position type_position = curr_token.start;
  allocation allocated = scan_allocated_type(parenthesized_type);
  usable = usable && allocated_type_usable(allocated.type, type_position);
  uint8_t memory = usable ? memory_of_object_type(allocated.type) : 0;
  if (usable && !installed_hook(generalized_identifier_lookup.memory_allows_dynamic_allocation,
                                "memory_allows_dynamic_allocation")(memory))
    not_built_yet("scan_new_operator: the fallback heap memory");
  bool failed = !usable;
  source_position end = type_position;
  dynamic_init* init = usable ? scan_new_initializer(allocated, type_position, &failed, &end) : nullptr;
  expr_node* node = nullptr;
  if (!failed) {
    operand size;
    type_entry* size_type =
        installed_hook(special_member_hooks.size_type_of_memory, "size_type_of_memory")(memory);
    make_size_operand(allocated, size_type, &size);
    expr_node* arguments = nullptr;
    routine_entry* routine =
        choose_allocation_function(allocated, global, memory, &size, &placement, start, &arguments);
    dynamic_init* cleanup =
        routine ? corresponding_deallocation(routine, init, allocated, global, memory, start) : nullptr;
    if (routine && !any_error_argument(arguments)) {
      node = alloc_expr_node(enk_new_delete);
      node->type = make_pointer_type(type_in_memory(allocated.type, memory), false, false);
      new_delete_record* record = node->new_delete;
      record->flags = uint8_t(ndf_new | (placement.head ? ndf_placement : 0) | (allocated.array ? ndf_array : 0) |
                              (global ? ndf_global : 0));
      record->type = allocated.type;
      record->arguments = arguments;
      record->inits[0] = init;
      record->inits[1] = cleanup;
      record->word = routine;
      record->position = type_position;
    }
  } else {
    discard_operand_list(&placement);
  }
  finish_result(result, node, start, end);
}

namespace {

/* The operator delete that takes the pointer as its only argument (or with the size of the
   object after it), or null after 384/308. */
routine_entry* choose_deallocation_function(type_entry* object_type, bool array, bool global, operand* pointer,
                                            const source_position& position) {
  uint8_t kind = array && generalized_identifier_settings.array_new_and_delete ? aok_array_delete : aok_delete;
  uint8_t memory = memory_of_object_type(object_type);
  type_entry* class_type = type_is_class(object_type) ? object_type : nullptr;
  symbol_entry* operators = allocation_operators(kind, class_type, global, memory, position);
  if (!operators) not_built_yet("scan_delete_operator: no operator delete declared for the memory");
  // The usual deallocation function: the one taking the pointer alone, else a member taking
  // the size of the object after it.
  bool ambiguous = false;
  if (symbol_entry* usual = select_usual_deallocation_function(operators, memory, &ambiguous)) {
    record_routine_use(usual->value.routine, position);
    return usual->value.routine;
  }
  operand argument = *pointer;
  cast_operand(pointer_to_void_in_memory(memory), &argument, nullptr, true, true, true, false);
  operand_list arguments = {nullptr, nullptr};
  save_operand_in_list(&argument, false, false, &arguments);
  symbol_entry* chosen = resolve_call_with_arguments(operators, nullptr, &arguments, position, ec_no_matching_new_function);
  discard_operand_list(&arguments);
  if (!chosen) return nullptr;
  record_routine_use(chosen->value.routine, position);
  return chosen->value.routine;
}

/* The destructor the delete-expression calls, after 414 and 2198; `usable` false after an
   error. */
routine_entry* destructor_to_call(type_entry* object_type, const operand* pointer, bool* usable) {
  type_entry* element = type_or_innermost_element_type(object_type);
  if (!type_is_class(element)) return nullptr;
  f_instantiate_template_class(element);
  if (type_is_incomplete(f_skip_typerefs(element))) {
    report_operand_error(ec_delete_of_incomplete_class, const_cast<operand*>(pointer));
    *usable = false;
    return nullptr;
  }
  routine_entry* routine = class_destructor(element, pointer->start_position);
  // The object may be of a derived class, which this destructor would not destroy.
  if (type_is_polymorphic_class(element) && !(routine && (routine->member_flags & rmf_virtual)))
    report_expr_diag(ec_zrn_no_virtual_destructor, &pointer->start_position);
  return routine;
}

/* A class operand is deleted through the pointer its class converts it to: the one conversion
   function whose result is a pointer to an object (44 follows when there is none). False after
   a reported error. */
bool convert_to_deleted_pointer(operand* pointer) {
  type_entry* target = nullptr;
  for (symbol_entry* function : class_conversion_functions(pointer->type)) {
    if (function->kind != sk_member_function) not_built_yet("scan_delete_operator: conversion function templates");
    type_entry* result = f_skip_typerefs(f_skip_typerefs(function->value.routine->type)->routine.return_type);
    if (is_reference_type(result)) result = f_skip_typerefs(type_pointed_to(result));
    if (!is_pointer_type(result) || type_is_routine(type_pointed_to(result))) continue;
    if (target && !f_identical_types(target, unqualified_type(result), 0))
      not_built_yet("scan_delete_operator: several conversion functions to pointers");
    target = unqualified_type(result);
  }
  if (!target) return true;
  apply_conversion_function(pointer, target, pointer->start_position);
  return pointer->kind != opk_error;
}

}  // namespace

void scan_delete_operator(operand* result) {
  expression_start begin = scan_expression_start(tok_kw_delete, "scan_delete_operator:");
  source_position start = begin.position;
  bool global = begin.global, usable = begin.usable;
  bool array = false;
  if (curr_token.code == tok_lbracket) {
    array = true;
    get_token();
    if (curr_token.code != tok_rbracket) {
      report_expr_diag(ec_delete_count_anachronism, &curr_token.start);
      operand ignored;
      scan_expr_full(&ignored, nullptr, 0, 0);
    }
    expect_token_or_diag(tok_rbracket, ec_exp_rbracket);
  }
  operand pointer;
  scan_expr_full(&pointer, nullptr, 17, 0);
  if (pointer.kind == opk_error) usable = false;
  if (usable && type_is_class(pointer.type) && class_declares_conversion_functions(pointer.type))
    usable = convert_to_deleted_pointer(&pointer);
  if (usable) prepare_operand_value(&pointer, 0);
  if (usable && pointer.kind != opk_error && !is_pointer_type(pointer.type)) {
    report_operand_error(ec_expr_not_pointer, &pointer);
    usable = false;
  }
  usable = usable && pointer.kind != opk_error;
  type_entry* object_type = usable ? type_pointed_to(pointer.type) : nullptr;
  if (usable && type_is_routine(object_type)) {
    report_operand_error(ec_delete_of_function_pointer, &pointer);
    usable = false;
  }
  if (usable && type_is_array(object_type)) {
    if (!array) report_expr_diag(strict_mode ? ec_delete_of_array_type_nonstandard : ec_delete_of_array_type, &start);
    array = true;
    object_type = type_or_innermost_element_type(object_type);
    cast_operand(make_pointer_type(object_type, false, false), &pointer, nullptr, true, true, true, false);
  }
  routine_entry* destructor = usable ? destructor_to_call(object_type, &pointer, &usable) : nullptr;
  routine_entry* deallocation =
      usable ? choose_deallocation_function(object_type, array, global, &pointer, start) : nullptr;
  expr_node* node = nullptr;
  if (deallocation) {
    node = alloc_expr_node(enk_new_delete);
    node->type = cached_void_type();
    new_delete_record* record = node->new_delete;
    record->flags = uint8_t((array ? ndf_array : 0) | (global ? ndf_global : 0));
    record->type = object_type;
    record->arguments = make_expr_node_from_operand(&pointer);
    record->word = deallocation;
    record->position = start;
    if (destructor) {
      // The destructor record: what the lowering calls before the storage is given back.
      record->inits[0] = alloc_dynamic_init(dik_none);
      record->inits[0]->routine = destructor;
    }
  }
  finish_result(result, node, start, pointer.end_position);
}
