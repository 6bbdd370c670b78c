// Entity lists of pragmas, read as expressions naming routines and variables.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaEntityLists.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

// The entity an item's expression names: a routine or variable, or its address.
void* named_entity(const expr_node* node, uint8_t* kind) {
  if (node->kind == enk_operation && node->operation.op == eok_address_of && node->operation.operands)
    node = node->operation.operands;
  switch (node->kind) {
    case enk_variable: *kind = iek_variable; return node->variable;
    case enk_routine: *kind = iek_routine; return node->routine;
    default: return nullptr;
  }
}

// The entity of the next item; null for anything else.
void* scan_item(uint8_t* kind) {
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry;
  // An item only names an entity: it makes no temporaries that a lifetime would have to end.
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  void* entity = value.kind == opk_error ? nullptr : named_entity(make_expr_node_from_operand(&value), kind);
  pop_expr_stack_entry();
  expr_stack = saved;
  return entity;
}

bool static_storage(const variable_entry* variable) {
  return variable->storage_kind != dsc_auto && variable->storage_kind != dsc_register;
}

// An entity that only a later declaration may define cannot be kept.
template <class Record>
bool defined_for_keeping(Record* record, const source_position& at) {
  if (record->storage_kind != stk_declared_only) return true;
  diag_with_string_at(ds_error, ec_undefined_identifier, &at, record->header.name);
  return false;
}

}  // namespace

bool pa_parse_entity_list(bool variables, PaEntityList* list) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  while (curr_token.code != tok_end_of_source) {
    // An empty item ends the list, and the rest of the pragma is dropped without a message.
    if (curr_token.code == tok_comma) return false;
    source_position at = curr_token.start;
    uint8_t kind = 0;
    void* entity = scan_item(&kind);
    if (entity && kind == iek_routine) {
      list->routines.push_back(static_cast<routine_entry*>(entity));
    } else if (entity && variables && static_storage(static_cast<variable_entry*>(entity))) {
      list->variables.push_back(static_cast<variable_entry*>(entity));
    } else {
      diag_warning_at(variables ? ec_zrn_non_variable_or_function_in_symbol_pragma
                                : ec_zrn_non_function_in_symbol_pragma,
                      &at);
      return false;
    }
    if (curr_token.code != tok_comma) break;
    get_token();
  }
  return true;
}

void pa_prepend_entity_node(entry_list_element** list, uintptr_t value, void* entity) {
  entry_list_element* element = alloc_entry_list_element(entity, entity, value);
  element->next = *list;
  *list = element;
}

bool pa_parse_required_list(entry_list_element** required) {
  PaEntityList list;
  bool done = pa_parse_entity_list(true, &list);
  for (routine_entry* routine : list.routines) pa_prepend_entity_node(required, iek_routine, routine);
  for (variable_entry* variable : list.variables) pa_prepend_entity_node(required, iek_variable, variable);
  return done;
}

bool pa_parse_calls_list(entry_list_element** calls) {
  PaEntityList list;
  bool done = pa_parse_entity_list(false, &list);
  entry_list_element** tail = calls;
  while (*tail) tail = &(*tail)->next;
  for (routine_entry* routine : list.routines) {
    *tail = alloc_entry_list_element(routine, routine, iek_routine);
    tail = &(*tail)->next;
  }
  return done;
}

bool pa_pragma_keep_definition(const pending_pragma& pragma) {
  PaEntityList list;
  bool done = pa_parse_entity_list(true, &list);
  // The keep mark comes first: marking a routine needed asks whether its definition may go.
  for (routine_entry* routine : list.routines) {
    // A C99 inline definition is no external definition that could be kept.
    if (c99_mode && (routine->flags[1] & rf1_inline_definition_only)) {
      diag_error_at(ec_zrn_not_allowed_on_c99_inline, &pragma.position);
      continue;
    }
    if (!defined_for_keeping(routine, pragma.position)) continue;
    routine->flags[1] &= uint8_t(~rf1_inline_definition_only);
    FunctionSymbolFor(routine)->MarkKeepDefinition();
    mark_as_needed(routine, iek_routine);
  }
  for (variable_entry* variable : list.variables) {
    if (!defined_for_keeping(variable, pragma.position)) continue;
    VariableSymbolFor(variable)->MarkKeepDefinition();
    mark_as_needed(variable, iek_variable);
  }
  return done;
}
