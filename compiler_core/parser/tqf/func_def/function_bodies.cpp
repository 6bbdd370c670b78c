/* The body of a declared routine: its function scope with the parameter variables, the
   statements read as the outermost block, and the scope closed again. */
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/named_return_values.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/func_def/implicit_member_definitions.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/try_blocks.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The function scope takes the number of the parameters' scope, so that the parameter names,
   still linked to their identifiers, are found in the body. */
int32_t parameter_scope_number(const func_info* info) {
  // The first parameter whose symbol was entered decides. Records without a symbol, or with one
  // not entered yet, are passed over; make_parameter_variable enters the latter into the function
  // scope later.
  for (const parameter_decl_record* record = info->parameters; record; record = record->next)
    if (record->symbol && !(record->symbol->flags_a & sfa_not_entered)) return record->symbol->scope_number;
  // Reached with an empty list or when nothing was entered. The implicit members, which have no
  // declared parameters to find, push their function scope with the same -1.
  return -1;
}

/* Declared parameters and the routine type's parameter records, paired in order. */
void make_parameter_variables(routine_entry* routine, func_info* info) {
  routine_supplement* supplement = routine_type_supplement(f_skip_typerefs(routine->type));
  // function_definition has already reported this error. The body is still parsed, but without
  // parameter variables, and the array bounds are not processed either.
  if (info->flags & fif_type_from_typedef) {
    if (info->parameters) assertion_failed("function_body:", "parameters of a typedef'd function type");
    return;
  }
  /* A prototype parameter without a name has no declared record. */
  bool unnamed_reported = false;
  // The type's list has an entry for each parameter, while the declared list skips a prototype's
  // unnamed ones. For `f(int a, int, int c)` the type has three entries and the declared list two:
  // the second entry gets a null record and `declared` stays at c, which the third entry then
  // takes.
  parameter_decl_record* declared = info->parameters;
  param_type_entry* param = supplement->param_types;
  for (; param; param = param->next) {
    // In a type without a prototype an entry counts as named even if its name is null, because
    // make_old_style_parameter_types made one entry per declared record and the two lists must
    // advance together.
    bool named = param->name || !(supplement->routine_flags & rf_prototyped);
    // C++ lets a definition leave parameters unnamed. In C it is diagnosed at the body's first
    // token, once per routine however many names are missing.
    if (!named && !unnamed_reported && !cplusplus_mode()) {
      diag_at(ds_discretionary_error, ec_all_proto_params_must_be_named, &curr_token.start);
      unnamed_reported = true;
    }
    // Leaving here keeps `param` non-null, which is how the check after the loop sees that the
    // declared list ran out first.
    if (named && !declared) break;
    make_parameter_variable(named ? declared : nullptr, param, false, false);
    if (named) declared = declared->next;
  }
  // After an earlier error the lists may differ through recovery, so a mismatch counts as an
  // internal failure only while no error has been reported.
  if ((declared || param) && !front_end_error_count)
    assertion_failed("function_body:", "parameter lists of different lengths");
  // This has to follow the loop: the recorded bounds are rebound to the parameter variables made
  // there.
  if (type_language.vla_enabled) process_vla_parameters(info, curr_function_il_scope);
}

/* The class of a member function defined outside it, whose scope the body is read in. */
type_entry* class_to_reactivate(const routine_entry* routine, uint32_t options) {
  symbol_entry* symbol = routine->header.symbol;
  // Null means there is nothing to push: C code, a caller that already has the class scope open,
  // or a routine that is no class member.
  if (!cplusplus_mode() || (options & fbo_class_scope_active) || !symbol || !(symbol->flags_a & sfa_class_member))
    return nullptr;
  // The class member flag tested above is what makes this cast valid; for other symbols the parent
  // is taken as a namespace.
  return static_cast<type_entry*>(symbol->parent);
}

/* The namespace of a routine defined outside it (`N::f`), whose scope the body is read in;
   null when the routine's namespace is open where the body stands. */
namespace_entry* namespace_to_reenter(const routine_entry* routine) {
  symbol_entry* symbol = routine->header.symbol;
  // Members are left to class_to_reactivate, so function_body pushes a class or a namespace for a
  // routine, never both.
  if (!cplusplus_mode() || !symbol || (symbol->flags_a & sfa_class_member) || !symbol->parent) return nullptr;
  auto space = static_cast<namespace_entry*>(symbol->parent);
  // Walks outward from the current scope through the parents. With `N::f` defined at file scope no
  // open scope belongs to N, so N is returned; inside `namespace N { }` the walk meets N and the
  // result is null.
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    if (scope_stack[depth].assoc_namespace == space) return nullptr;
    // The outermost scope has been examined by now, and its parent depth is not followed.
    if (depth == 0) break;
  }
  return space;
}

// Each call needs a matching leave_namespace, which picks the pop by the same mode test; the two
// kinds of chain have their own pop functions.
void reenter_namespace(namespace_entry* space) {
  if (type_language.gnu_cplusplus_mode) push_namespace_reactivation_chain(space, false);
  else push_namespace_extension_chain(space, false);
}

// Called once the function scope is popped, so that the namespace chain is the innermost thing
// left to remove.
void leave_namespace() {
  if (type_language.gnu_cplusplus_mode) pop_namespace_reactiveation_scope();
  else pop_namespace_extension_scope();
}

// The answer comes from the routine's type, not its symbol: a type without a member class gets no
// `this` variable.
bool is_nonstatic_member(const routine_entry* routine) {
  return routine_type_supplement(f_skip_typerefs(routine->type))->member_class_type;
}

}  // namespace

// Needs the member's function scope already pushed, and must run before the declared parameters
// are added: copy_assignment_block takes the first entry of the scope's parameter list as `this`
// and the next as the source.
void make_this_parameter(type_entry* routine_type) {
  type_entry* type = this_pointer_type(routine_type);
  // The const applies to the pointer itself, so in a member of C the variable is a `C* const` at
  // the top level, and the body cannot assign to `this`.
  variable_entry* variable = make_variable(qualified_type_of(type, tq_const, 0), stk_automatic, -1);
  // Counts as referenced from the start, whether or not the body mentions it.
  variable->use_marks |= vum_referenced;
  variable->routine = scope_stack[function_scope_depth].assoc_routine;
  variable->header.name = "this";
  variable->header.position = curr_token.start;
  add_to_parameters_list(variable);
  set_parent_scope_of_entry(&variable->header, iek_variable, curr_function_il_scope);
  pa_check_variable_declaration(variable, false);
}

// Scopes nest as class or namespace outside, function scope inside, and are popped in reverse. The
// saved pack and statement states are optional, and each restore tests the same option bit as its
// save.
void function_body(routine_entry* routine, func_info* info, uint32_t options) {
  if (options & fbo_from_instantiation) not_built_yet("function_body: instantiated bodies");
  type_entry* member_class = class_to_reactivate(routine, options);
  if (member_class) push_class_and_template_reactivation_scope(member_class, false);
  namespace_entry* space = namespace_to_reenter(routine);
  if (space) reenter_namespace(space);
  source_position position = curr_token.start;
  // A routine so far only declared now has a definition here; other storage kinds, such as static,
  // are kept.
  if (routine->storage_kind == stk_declared_only) routine->storage_kind = stk_external;
  // The result is not used: a bad return type is reported and the body is parsed all the same, so
  // that its own errors are found too.
  check_function_return_type(routine->type, &position, false, routine);
  // From here on curr_function_il_scope and function_scope_depth describe this routine, which the
  // making of `this` and of the parameter variables relies on.
  il_scope* scope = push_scope_of_kind(sk_function_body, parameter_scope_number(info), nullptr, routine);
  routine_type_supplement(f_skip_typerefs(routine->type))->body_routine = routine;
  begin_named_return_value(routine);
  if (cplusplus_mode() && is_nonstatic_member(routine)) make_this_parameter(routine->type);
  make_parameter_variables(routine, info);
  // A body parsed after its class was complete packs as the pragmas said where it was written.
  saved_pack_state saved_pack{};
  if (options & fbo_restore_saved_pragma_state) save_pack_state(info->pack_alignment, &saved_pack);
  saved_statement_state saved_statements;
  if (options & fbo_save_statement_state) save_struct_stmt_stack(&saved_statements);
  push_stop_token_stack();
  // A function try block protects a constructor's initializer list too.
  statement_entry* try_body = curr_token.code == tok_kw_try ? start_function_try_block() : nullptr;
  // A constructor's initializations and a destructor's destructions frame its body. The
  // initializers run first: the statements of their statement expressions are reached.
  if (routine->special_kind == rsk_constructor && !try_body) make_reachable();
  // True allows a written initializer list at the current token; define_implicit_member passes
  // false, having no source text to read.
  if (routine->special_kind == rsk_constructor) scope->ctor_inits = process_ctor_initializers(routine, true);
  else if (routine->special_kind == rsk_destructor) scope->ctor_inits = make_implicit_destruction_list(routine);
  bool return_type_written = !(options & fbo_return_type_not_written);
  statement_entry* body = try_body ? function_try_block(try_body, return_type_written)
                                   : compound_statement(true, return_type_written, false, false);
  // Scope and outermost block refer to each other: the scope holds the statement, and the block's
  // record points back to the scope.
  scope->statement = body;
  static_cast<block_record*>(body->part_b)->scope = scope;
  if (options & fbo_restore_saved_pragma_state) restore_pack_state(saved_pack);
  pop_scope();
  // Comes before the saved statement state is put back, the same order as in
  // define_implicit_member, so the clearing is finished when the interrupted routine's state
  // returns.
  clear_control_flow_lists();
  if (options & fbo_save_statement_state) restore_struct_stmt_stack(&saved_statements);
  if (space) leave_namespace();
  if (member_class) pop_class_reactivation_scope();
  // The brace is only checked, not consumed, since the caller expects it to be current.
  if (curr_token.code != tok_rbrace) diag_at(ds_error, ec_exp_rbrace, &curr_token.start);
  pop_stop_token_stack();
  // Kept for last because it may define the class's virtual destructor, which pushes scopes of its
  // own; those of this routine are gone by now.
  if (cplusplus_mode()) note_routine_defined_for_table(routine);
}

// Serves written definitions and implicit members. The latter, like unnamed parameters, pass a
// null `declared` and get a variable without symbol or name.
void make_parameter_variable(parameter_decl_record* declared, param_type_entry* param_type, bool from_instance,
                             bool same_pack_as_previous) {
  if (from_instance || same_pack_as_previous) not_built_yet("make_parameter_variable: parameters of instances");
  type_entry* type = declared && declared->type ? declared->type : param_type->type;
  uint8_t storage_kind = stk_automatic;
  variable_entry* variable = make_variable(type, storage_kind, -1);
  variable->param = param_type;
  variable->routine = scope_stack[function_scope_depth].assoc_routine;
  add_to_parameters_list(variable);
  set_parent_scope_of_entry(&variable->header, iek_variable, curr_function_il_scope);
  variable->header.position = declared ? declared->position : curr_token.start;
  if (symbol_entry* symbol = declared ? declared->symbol : nullptr; symbol && symbol->identifier) {
    if ((type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) && (symbol->flags_b & sfb_ambiguous))
      diag_at(ds_error, ec_dupl_param_name, &symbol->position);
    // The symbol from the parameter declaration is reused, not replaced: it turns into a variable
    // symbol, so a lookup of the name in the body leads to this variable.
    set_symbol_kind(symbol, sk_variable);
    symbol->value.variable = variable;
    symbol->word2.flag_byte |= vsm_parameter;
    // A symbol never entered is entered and linked in the function scope. One entered before is
    // still linked to its identifier and its scope number was taken over, so it only joins the
    // scope's symbol list.
    if (symbol->flags_a & sfa_not_entered) {
      symbol->flags_a &= ~sfa_not_entered;
      enter_and_link_symbol(symbol, function_scope_depth, false);
    } else {
      bool quiet = false;
      add_symbol_to_scope_list(function_scope_depth, symbol, &quiet);
    }
    variable->header.symbol = symbol;
    variable->header.name = symbol->identifier->spelling;
    variable->header.position = symbol->position;
  }
  // The parameter record keeps its list (a redeclaration compares it); the variable gets its own,
  // less `carries_dependency`, which the record took and which no variable takes.
  attribute_entry* copies = copy_declaration_attributes(param_type->attributes);
  for (attribute_entry* copy = copies; copy; copy = copy->next)
    if (copy->kind == ak_carries_dependency) copy->kind = ak_disabled;
  attach_declaration_attributes(copies, variable, iek_variable);
  // The diagnostic position is moved to the parameter during the check and then put back, since
  // the current token is already at the body.
  source_position saved_diagnostic = curr_token.diagnostic;
  curr_token.diagnostic = variable->header.position;
  pa_check_variable_declaration(variable, false);
  curr_token.diagnostic = saved_diagnostic;
}
