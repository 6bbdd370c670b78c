/* Implicit definitions of special members. The definition is made where the member is first
   used, possibly in the middle of another routine's body: the class's scope is reactivated
   above whatever is open, a function scope of the member's own is pushed, and the statement
   state of the routine being read is kept aside meanwhile. A default constructor builds the
   bases and members that need it, a copy constructor copies them, a destructor destroys them;
   the body is an empty block that returns; a copy assignment operator assigns them. A member
   declared "= default" is defined in the same way. */
#include "compiler_core/parser/tqf/func_def/implicit_member_definitions.h"

#include "compiler_core/parser/tqf/decls/defaulted_functions.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/func_def/copy_assignment_bodies.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

type_entry* class_of(const routine_entry* routine) {
  symbol_entry* symbol = routine->header.symbol;
  if (!symbol || !(symbol->flags_a & sfa_class_member)) assertion_failed("define_implicit_member:", "not a member");
  return static_cast<type_entry*>(symbol->parent);
}

bool needs_definition(routine_entry* routine) {
  bool compiler_defined = (routine->flags[3] & routine_compiler_declared) || routine_is_defaulted(routine);
  if (!compiler_defined || (routine->flags[3] & routine_trivial) || routine_is_deleted(routine)) return false;
  if (routine->body_region || (routine->flags[2] & rf2_has_body)) return false;
  // Marked when the definition starts: what it uses may lead back to it.
  if (routine_use_marks(routine) & rum_defined) return false;
  return routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor ||
         (routine->special_kind == rsk_operator && routine->special.operator_kind == opk_assign);
}

/* The body: a block holding a return, whose end is never reached. */
statement_entry* returning_block(il_scope* scope) {
  statement_entry* block = alloc_statement(stmk_block);
  auto* record = static_cast<block_record*>(block->part_b);
  record->scope = scope;
  record->flags = 0;
  block->part_a = alloc_statement(stmk_return);
  return block;
}

/* A copy assignment assigns every part; a class with const or reference members has none
   that can be defined (397). */
statement_entry* copy_assignment_block(routine_entry* routine, il_scope* scope) {
  statement_entry* block = returning_block(scope);
  variable_entry* self = scope->parameters;
  if (!self || !self->next) assertion_failed("define_implicit_member:", "copy assignment without parameters");
  block->part_a = copy_assignment_statements(routine, self, self->next);
  return block;
}

void define_implicit_member(routine_entry* routine) {
  type_entry* class_type = f_skip_typerefs(class_of(routine));
  if (class_type->class_type.class_flags[1] & cf2_dependent) return;
  bool assignment = routine->special_kind == rsk_operator;
  routine_use_marks(routine) |= rum_defined;
  if (assignment && !check_copy_assignment_members(class_type)) return;
  saved_statement_state saved_statements;
  save_struct_stmt_stack(&saved_statements);
  push_class_and_template_reactivation_scope(class_type, false);
  il_scope* scope = push_scope_of_kind(sk_function_body, -1, nullptr, routine);
  routine_type_supplement(routine->type)->body_routine = routine;
  if (routine->storage_kind == stk_declared_only) routine->storage_kind = stk_external;
  make_this_parameter(routine->type);
  // A copy constructor's or copy assignment's source is its one parameter.
  if (param_type_entry* source = routine_type_supplement(routine->type)->param_types)
    make_parameter_variable(nullptr, source, false, false);
  if (assignment) {
    scope->statement = copy_assignment_block(routine, scope);
  } else {
    if (routine->special_kind == rsk_constructor) scope->ctor_inits = process_ctor_initializers(routine, false);
    else scope->ctor_inits = make_implicit_destruction_list(routine);
    scope->statement = returning_block(scope);
  }
  pop_scope();
  clear_control_flow_lists();
  pop_class_reactivation_scope();
  restore_struct_stmt_stack(&saved_statements);
  if (symbol_entry* symbol = routine->header.symbol) symbol->flags_a |= sfa_defined;
  note_routine_defined_for_table(routine);
}

class_symbol_supplement* info_of(type_entry* class_type) {
  symbol_entry* symbol = class_type->header.symbol;
  return symbol ? symbol->word2.class_info : nullptr;
}

}  // namespace

routine_entry* define_implicit_member_if_needed(routine_entry* routine) {
  if (needs_definition(routine)) define_implicit_member(routine);
  return routine;
}

void defaulted_or_deleted_definition(routine_entry* routine, func_info* info, bool first_declaration) {
  source_position position = curr_token.start;
  if (check_defaulted_or_deleted(routine, &info->flags, position, first_declaration, false) &&
      routine_is_defaulted(routine))
    define_implicit_member_if_needed(routine);
  skip_defaulted_or_deleted_form();
  if (curr_token.code != tok_semicolon) diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
}

void note_routine_defined_for_table(routine_entry* routine) {
  symbol_entry* symbol = routine->header.symbol;
  if (!symbol || !(symbol->flags_a & sfa_class_member)) return;
  type_entry* class_type = f_skip_typerefs(static_cast<type_entry*>(symbol->parent));
  if (!type_is_polymorphic_class(class_type)) return;
  routine_entry* key = class_key_function(class_type);
  bool structor = routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor;
  // The table goes with its key function's definition; without one, with any constructor's.
  if (key ? key != routine : !structor) return;
  class_symbol_supplement* info = info_of(class_type);
  if (!info || !info->destructor) return;
  routine_entry* destructor = unwrapped_symbol(info->destructor)->value.routine;
  if (destructor && (destructor->member_flags & rmf_virtual)) define_implicit_member_if_needed(destructor);
}

void install_implicit_member_definitions() {
  routine_use_hooks.define_implicit_member = define_implicit_member_if_needed;
}
