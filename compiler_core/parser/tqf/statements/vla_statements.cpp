/* Variable-length array statements of a C function body. A dimension statement evaluates a
   bound where the declarator met it; a declaration statement gives a defined array its storage
   and records its initialization, so that jumps learn what they bypass; leaving a block releases
   the arrays initialized in it, innermost first. */
#include "compiler_core/parser/tqf/statements/vla_statements.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

void check_vla_in_statement_expression(const source_position& position) {
  if (in_statement_expression()) diag_at(ds_error, ec_vla_in_statement_expr, &position);
}

statement_entry* release_statement(variable_entry* variable, const source_position& position) {
  expr_node* release = alloc_expr_node(enk_entity);
  release->type = cached_void_type();
  release->entity = variable;
  release->flags |= enf_result_not_used;
  release->position = position;
  statement_entry* statement = alloc_statement(stmk_expression);
  statement->expr = release;
  statement->start_position = position;
  statement->end_position = position;
  return statement;
}

/* The releases, at `position`, for a way out that starts at `from` (a jump's descriptor, or the
   tail): walking back to `stop`, each array initialized in a block still open there, innermost
   first.
   With a label, the arrays that stay live at the label keep their storage: those of the
   label's blocks initialized before the label. */
statement_entry* make_vla_releases(const control_flow_descr* from, const control_flow_descr* stop,
                                   const control_flow_descr* label, bool forward, const source_position& position) {
  const control_flow_descr* exit_block = from->kind == cfk_block_start ? from : from->parent;
  statement_entry* first = nullptr;
  statement_entry* last = nullptr;
  bool before_label = forward;
  for (const control_flow_descr* descr = from; descr && descr != stop; descr = descr->previous) {
    if (descr == label) before_label = true;
    if (descr->kind != cfk_initialization || !(descr->init_flags & cif_vla) || !descr->chain) continue;
    if (!control_flow_encloses(descr->parent, exit_block)) continue;
    if (label && before_label && control_flow_encloses(descr->parent, label->parent)) continue;
    if (descr->init_flags & cif_release_suppressed) {
      if (!front_end_error_count) assertion_failed("make_vla_releases:", "release of a suppressed array");
      continue;
    }
    statement_entry* release = release_statement(static_cast<variable_entry*>(descr->chain), position);
    if (last) last->next = release;
    else first = release;
    last = release;
  }
  return first;
}

/* Whether `type`, its typedefs and its element types lead to `array_type`. */
bool type_chain_holds(type_entry* type, const type_entry* array_type) {
  for (type = f_skip_typerefs(type); type && type->kind == tk_array; type = f_skip_typerefs(type->array.element_type))
    if (type == array_type || type->array.copied_from_array == array_type) return true;
  return false;
}

/* A declared array reports itself when a jump bypasses it, not the dimensions of its type. */
void drop_dimension_initializations_of(variable_entry* variable) {
  for (control_flow_descr* descr = control_flow_tail; descr && descr->kind != cfk_block_start;) {
    control_flow_descr* previous = descr->previous;
    auto statement = descr->kind == cfk_initialization ? static_cast<statement_entry*>(descr->link) : nullptr;
    if (statement && statement->kind == stmk_vla_dimension) {
      auto dimension = static_cast<vla_dimension_entry*>(statement->part_a);
      if (dimension && type_chain_holds(variable->type, dimension->array_type)) remove_control_flow_descr(descr);
    }
    descr = previous;
  }
}

}  // namespace

void add_vla_dimension_statement(type_entry* array_type, const source_position& position) {
  if (stmt_stack_depth() < 0) return;
  statement_entry* statement = add_statement_of_kind(stmk_vla_dimension, position);
  statement->part_a = find_vla_dimension(array_type);
  add_initialization_descr(statement, nullptr, cif_vla);
}

void add_vla_declaration_statement(variable_entry* variable, bool is_definition, const source_position& position) {
  if (stmt_stack_depth() < 0) {
    if (!front_end_error_count) assertion_failed("decl_variable:", "variable-length array outside a statement");
    return;
  }
  statement_entry* statement = add_statement_of_kind(stmk_type_or_variable_declaration, position);
  statement->part_a = variable;
  check_vla_in_statement_expression(position);
  if (!is_vla_type(variable->type)) return;
  if (!is_definition) {
    if (!front_end_error_count) assertion_failed("decl_variable:", "variable-length array declared without definition");
    return;
  }
  variable->flags[3] |= vf3_runtime_storage;
  drop_dimension_initializations_of(variable);
  add_initialization_descr(statement, variable, cif_vla);
}

void add_vla_typedef_statement(type_entry* typedef_type, const source_position& position) {
  statement_entry* statement = add_statement_of_kind(stmk_type_or_variable_declaration, position);
  statement->flags |= stmf_vla_typedef;
  statement->part_a = typedef_type;
  check_vla_in_statement_expression(position);
}

void add_parameter_dimension_statements(const source_position& position) {
  if (!curr_function_il_scope) return;
  for (vla_dimension_entry* dimension = curr_function_il_scope->vla_dimensions; dimension; dimension = dimension->next) {
    statement_entry* statement = add_statement_of_kind(stmk_vla_dimension, position);
    statement->part_a = dimension;
    add_initialization_descr(statement, nullptr, cif_vla);
  }
}

bool vlas_released_explicitly() { return type_language.vla_enabled && !cplusplus_mode(); }

void release_vlas_for_goto(control_flow_descr* goto_descr, const control_flow_descr* label_descr, bool forward) {
  statement_entry* releases = make_vla_releases(goto_descr, nullptr, label_descr, forward, goto_descr->position);
  if (!releases) return;
  // The goto moves into a new block after the releases; the block takes the goto's place.
  auto jump = static_cast<statement_entry*>(goto_descr->link);
  statement_entry* moved = alloc_statement(stmk_goto);
  *moved = *jump;
  moved->next = nullptr;
  set_statement_kind(jump, stmk_block);
  jump->flags = 0;
  jump->attributes = nullptr;
  jump->part_a = releases;
  statement_entry* last = releases;
  while (last->next) last = last->next;
  last->next = moved;
  goto_descr->link = moved;
}

void release_vlas_at_block_end() {
  const control_flow_descr* start = top_stmt_stack_entry().block_start;
  if (!start) return;
  // An array there is an error already (1233); releases after the last statement would take
  // the statement expression's value away and draw further errors on its use.
  if (top_stmt_stack_entry().flags1 & ssf1_statement_expression_block) return;
  statement_entry* releases = make_vla_releases(control_flow_tail, start, nullptr, false, curr_token.start);
  if (releases) add_statement_list(releases, true);
}

statement_entry* release_vlas_at_return() {
  if (!control_flow_tail) return nullptr;
  return make_vla_releases(control_flow_tail, nullptr, nullptr, false, curr_token.start);
}
