/* One object declarator becomes a variable. The linkage decision finds the earlier declaration
   of the same entity; a redeclaration reuses its symbol and variable after the types and
   linkages are reconciled, a conflicting one is reported and declared afresh so that later
   uses find a consistent entry. Names with linkage are joined through their external-entity
   record, which also finds a variable declared in a block that has closed. */
#include "compiler_core/parser/tqf/decls/variable_decl.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"

#include "compiler_core/parser/tqf/decls/asm_names.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/dependency_attributes.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/prior_declarations.h"
#include "compiler_core/parser/tqf/decls/redeclaration.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/macro/standard_names.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C:2004 rules 8.12 and 20.2. */
constexpr int32_t misra_array_size_check = 123;
constexpr int32_t misra_standard_name_check = 143;

/* A variable whose declaration carried an initializer: a later C definition of it only
   redeclares it. */
constexpr uint8_t vf0_initializer_given = 0x08;

// The comparison mode that finish_variable passes to types_are_compatible in its closing check of
// a reused variable.
constexpr uint32_t object_redeclaration = 5;

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* One call of decl_variable. */
struct variable_declaration {
  id_locator* locator;
  decl_parse_state* state;
  // The caller's srk_ bits, held by value: decl_variable and take_prior_declaration clear bits
  // here when a definition turns out to be a mere declaration, and record_symbol_declaration is
  // given the result.
  uint32_t flags;
  bool has_initializer;
  // Starts as the state's effective storage class, may be replaced by the linkage decision and
  // again by the reconciliation with an earlier variable, and goes back into the state at the end.
  uint8_t storage;
  // Mirrors srk_definition in `flags` and is repeated in `info.is_definition`; whoever changes one
  // after the linkage record is filled must change the other two.
  bool is_definition;
  linkage_info info;
  // Null until an earlier declaration is accepted or a new symbol is declared; the null is what
  // asks decl_variable for the new symbol.
  symbol_entry* symbol = nullptr;
  variable_entry* variable = nullptr;
  // The variable was already bound to `symbol` before this declaration, so its namespace
  // membership is not set again and its type is compared once more at the end.
  bool reused_prior = false;
  bool redeclaration_error = false;
  // The variable came from the external-entity record and not from name lookup, as when its
  // earlier declaration stood in a block that has closed.
  bool variable_from_record = false;
  // Stays null for a name without linkage, hence the tests before its uses.
  symbol_entry* external = nullptr;
  /* The external-entity record reported the declaration as conflicting. */
  bool external_conflict = false;
};

// The flag covers the time before init_kind is filled in: decl_variable sets it as soon as the
// caller announces an initializer.
bool variable_has_initializer(const variable_entry* variable) {
  return variable->init_kind != vik_none || (variable->flags[0] & vf0_initializer_given);
}

// Forgets whatever was taken from the earlier declaration. With symbol and variable null,
// decl_variable goes on as for a new name, and the error mark tells the symbol and external-entity
// code that the clash was reported.
void start_error_redeclaration(variable_declaration& d) {
  d.redeclaration_error = true;
  d.symbol = nullptr;
  d.variable = nullptr;
  d.reused_prior = false;
}

/* The earlier declaration P that the linkage decision found. */
void take_prior_declaration(variable_declaration& d, symbol_entry* prior) {
  decl_parse_state* state = d.state;
  // The name may belong to something else with linkage, such as a function; there is no variable
  // to reuse then.
  if (prior->kind != sk_variable) {
    diag_with_symbol_at(ds_error, 147, &d.locator->position, prior);
    start_error_redeclaration(d);
    return;
  }
  variable_entry* variable = prior->value.variable;
  if (!variable) assertion_failed("decl_variable:", "reused symbol has no variable");
  bool defined = prior->flags_a & sfa_defined;
  // In C++ a second definition is an error. In C this branch is entered just when the earlier
  // variable had an initializer, so `int x; int x;` and `int x; int x = 2;` pass by it and remain
  // definitions, while for `int x = 1; int x;` the second line is demoted to a declaration below.
  if (defined && d.is_definition && (cplusplus_mode() || variable_has_initializer(variable))) {
    if (cplusplus_mode()) {
      diag_with_symbol_and_position_at(ds_error, 247, &d.locator->position, prior, &prior->position);
      mark_symbol_referenced(prior);
      // The template assignment overwrites the whole locator, so the position has to be saved
      // around it. The caller's own locator is changed and has no name afterwards.
      source_position position = d.locator->position;
      *d.locator = locator_template;
      d.locator->position = position;
      d.locator->state_flags |= lsf_erroneous;
      start_error_redeclaration(d);
      return;
    }
    // A C variable defined with an initializer may be declared again without one: the later
    // declaration only redeclares it.
    if (!(d.flags & srk_declaration)) assertion_failed("decl_variable:", "missing SRK_DECLARATION");
    // Flags, local copy and linkage record change together, because recording the symbol,
    // finishing the variable and searching the external entity each read a different one of them.
    d.flags &= ~(srk_definition | srk_tentative);
    d.is_definition = false;
    d.info.is_definition = false;
  }
  // The reconciliation is handed nothing but the state, so entity and earlier type must be in it
  // first. The type is noted before the variable can change, for the comparison at the end of
  // finish_variable.
  state->entity = prior;
  state->prior_type = pa_type_as_written(variable, false, variable->type);
  if (!reconcile_variable_type(state)) {
    start_error_redeclaration(d);
    return;
  }
  // Reached after the types have been reconciled; a failure above leaves symbol and variable null
  // for the fresh declaration.
  d.symbol = prior;
  d.variable = variable;
  d.reused_prior = true;
}

// A variable without linkage goes to the scope that declares it, one with linkage to the list of
// its namespace or of the file. A static variable inside extern "C" still belongs to its
// namespace, so its C linkage is disregarded here.
int32_t list_depth_for_new_variable(const variable_declaration& d) {
  if (d.info.linkage == lkk_none) {
    // Once an error has been reported the storage class may no longer fit the scope, so the
    // consistency check is dropped from then on.
    if (!inside_function_body() && front_end_error_count == 0 && d.storage != dsc_static && d.storage != dsc_none)
      assertion_failed("decl_variable:", "variable without linkage outside a function body");
    return decl_scope_depth;
  }
  bool c_linkage = (scope_stack[scope_depth].flags[4] & sf4_language_linkage) >> 4 == llc_c;
  return linkage_list_depth(c_linkage && d.storage != dsc_static);
}

// Extern, static and unspecified storage is allocated in the file-scope region, which
// move_to_namespace_variables later insists on; other variables stay in the current region. The
// previous region must be restored before returning, or later entries would land in the wrong one.
variable_entry* new_variable(variable_declaration& d) {
  int32_t saved = 0;
  bool static_storage = d.storage == dsc_extern || d.storage == dsc_static || d.storage == dsc_none;
  if (static_storage) switch_to_file_scope_region(&saved);
  variable_entry* variable = make_variable(d.state->declared_type, d.storage, list_depth_for_new_variable(d));
  if (static_storage) restore_il_region(saved);
  return variable;
}

// Brings a variable found by lookup or through the external-entity record in line with this
// declaration. The symbol may be a new one, so marks kept on the variable or on its earlier symbol
// are carried over to it.
void reconcile_reused_variable(variable_declaration& d) {
  variable_entry* variable = d.variable;
  int32_t linkage = d.info.linkage;
  uint8_t storage = d.storage;
  reconcile_linkage_with_prior(d.state->specified_storage_class, d.redeclaration_error, variable->storage_kind,
                               d.locator->position, &linkage, &storage);
  // Language linkage was computed for the old linkage value and has to follow the change.
  if (linkage != d.info.linkage) {
    d.info.linkage = linkage;
    compute_language_linkage(&d.info);
  }
  d.storage = storage;
  // An outcome of dsc_extern leaves the stored kind alone, so that repeating a defined variable as
  // extern does not turn it back into a plain reference.
  if (storage == dsc_static || storage == dsc_none) variable->storage_kind = storage;
  // finish_variable counts a defined volatile variable as referenced; the mark on the variable
  // hands that on to a symbol declared later.
  if (storage != dsc_extern && (variable->flags[0] & vf0_volatile_defined)) d.symbol->flags_a |= sfa_referenced;
  if (symbol_entry* earlier = variable->header.symbol) d.symbol->bytes[0] |= earlier->bytes[0] & svu_value_used;
  // A tentative definition repeated for a symbol that is already defined keeps its place in the
  // list. Another definition moves: after `extern int a; int b; int a = 1;` the order is b, a.
  bool tentative_again = (d.flags & srk_tentative) && (d.symbol->flags_a & sfa_defined);
  if (d.is_definition && !tentative_again) move_to_namespace_variables(variable);
}

// Reports an external array that states no size and has no initializer to supply one: `extern int
// a[];` is reported, `int a[] = {1, 2};` and `extern int a[3];` are not. Variable-length arrays
// are exempt.
void check_array_size_stated(const variable_declaration& d) {
  if (d.info.linkage != lkk_external || d.has_initializer) return;
  type_entry* type = d.state->declared_type;
  if (type->kind != tk_array || type->array.element_count != 0 || (type->array.array_flags & af_variable_length)) return;
  diag_at_if_enabled(ds_discretionary_error, 2359, misra_array_size_check, &d.locator->position);
}

// Relies on finish_variable having cleared scfa_local for names with linkage; otherwise a static
// variable of file scope would pass the first test and run into the assertion.
void note_local_static(variable_declaration& d) {
  variable_entry* variable = d.variable;
  if (variable->storage_kind != dsc_static || !(variable->header.flags_a & scfa_local)) return;
  if (!d.is_definition || !inside_function_body())
    assertion_failed("decl_variable:", "local static outside a routine body");
  // The scope may have no routine entry, in which case there is nothing to mark, but the variable
  // still gets its number.
  if (routine_entry* routine = scope_stack[function_scope_depth].assoc_routine) routine->flags[1] |= rf1_has_local_static;
  // C99 inline definitions may not define modifiable static objects.
  if (c99_mode && !type_language.gnu_c_mode) record_inline_violation(variable, d.locator->position);
  number_entity_in_scope(d.symbol, decl_scope_depth);
}

bool volatile_object_type(type_entry* type) {
  return cumulative_type_qualifiers(type, false).qualifiers & tq_volatile;
}

// The steps shared by new and reused variables. Symbol and variable must already be bound to each
// other, and the order counts: attributes and placement come before the symbol is recorded, and
// the type comparison comes after the steps that may still alter the type.
void finish_variable(variable_declaration& d) {
  decl_parse_state* state = d.state;
  variable_entry* variable = d.variable;
  // After a rejected redeclaration the state still names the earlier entity. Attributes are
  // applied to whatever the state names, so it must be pointed at the symbol now in use.
  d.state->entity = d.symbol;
  apply_declaration_attributes(state, d.is_definition);
  if (gnu_mode() && state->asm_name)
    set_variable_asm_name(state->asm_name, variable, state->effective_storage_class == dsc_register,
                          state->asm_name_position, (d.symbol->flags_a & sfa_defined) && !d.is_definition);
  // An extern declared in a block denotes an entity beyond that block, so it must not count as
  // local; note_local_static below depends on this.
  if (d.info.linkage != lkk_none) variable->header.flags_a &= ~scfa_local;
  // A reused variable received its membership when it was first declared. Outside a namespace
  // there is none to set, and the callee would stop on the missing namespace.
  if (namespace_scope_depth != 0 && d.info.linkage != lkk_none && !d.reused_prior)
    set_variable_namespace_membership(d.symbol, &variable->header);
  reconcile_language_linkage(d.external, &d.info, d.symbol, &variable->header, d.locator->position);
  merge_variable_placement(state, variable, &d.locator->position, d.is_definition,
                           d.reused_prior || d.variable_from_record);
  record_symbol_declaration(d.flags, d.symbol, d.locator->position, state->variable_word, true);
  note_local_static(d);
  if (type_language.vla_enabled && type_contains_vla(state->declared_type))
    add_vla_declaration_statement(variable, d.is_definition, d.locator->position);
  // Accesses to a volatile object matter in themselves, so its definition counts as a reference.
  // The mark on the variable lets a later redeclaration repeat this for its own symbol.
  if (d.is_definition && volatile_object_type(variable->type)) {
    variable->flags[0] |= vf0_volatile_defined;
    d.symbol->flags_a |= sfa_referenced;
  }
  process_bound_pragmas(d.symbol, nullptr);
  pa_check_variable_declaration(variable, d.has_initializer);
  // A redefinition's locator has become the error locator, without a name.
  if (d.is_definition && d.locator->identifier && is_standard_library_name(d.locator->identifier->spelling))
    diag_at_if_enabled(ds_discretionary_error, 2384, misra_standard_name_check, &d.locator->position);
  // After a conflict the external-entity search reported, the final comparison would only
  // repeat it.
  type_entry* declared = pa_type_as_written(variable, false, variable->type);
  // Compares the type noted before the reconciliation with the one the variable ended up with.
  // Identical pointers need no comparison, and a variable known just from the external-entity
  // record has no noted type to compare.
  if (d.reused_prior && !d.external_conflict && state->prior_type != declared &&
      !types_are_compatible(state->prior_type, declared, object_redeclaration))
    diag_with_symbol_at(ds_error, 147, &d.locator->position, d.external ? d.external : d.symbol);
  // Later declarations may reach the variable through this record alone, so it has to follow the
  // current type.
  if (d.external && d.external->value.extern_info) d.external->value.extern_info->type = variable->type;
  if (cplusplus_mode()) check_class_object_memory(variable->type);
}

}  // namespace

// With a namespace scope at depth 2, a C++ name yields 2 and a name with C linkage 0, since C
// names are kept together in the file's list whatever namespace they are written in.
int32_t linkage_list_depth(bool c_language_linkage) {
  return namespace_scope_depth == 0 || c_language_linkage ? 0 : namespace_scope_depth;
}

// Runs in a fixed order: decide linkage, accept or reject the earlier declaration, obtain a
// symbol, consult the external-entity record, create or reconcile the variable, bind the two, then
// finish. The results go back through the state and the two optional output pointers.
void decl_variable(id_locator* locator, decl_parse_state* state, uint32_t flags, int32_t* linkage_out,
                   symbol_entry** external_entity_out, const decl_positions* source_ranges, bool has_initializer) {
  // A GNU type attribute after the declarator (`int b __attribute__((mode(QI)));`) gives the
  // variable its type before any earlier declaration is compared with it.
  apply_deferred_type_attributes(state->declarator_attributes.head, &state->declared_type, state);
  variable_declaration d;
  d.locator = locator;
  d.state = state;
  d.flags = flags;
  d.has_initializer = has_initializer;
  d.storage = state->effective_storage_class;
  bool at_namespace_scope = !inside_function_body() && decl_scope_depth == namespace_scope_depth;
  // A GNU register variable outside functions, such as `register int r asm("name");`, names a
  // register and creates no object. It is handled as an extern declaration, and the definition bit
  // must go before is_definition is derived from it.
  if (gnu_mode() && d.storage == dsc_register && state->asm_name && at_namespace_scope) {
    d.storage = dsc_extern;
    d.flags &= ~srk_definition;
  } else if (d.storage == dsc_typedef) {
    assertion_failed("decl_variable:", "typedef storage class");
  }
  d.is_definition = d.flags & srk_definition;
  if (d.is_definition) state->context_flags_1 |= dc1_is_definition;

  // The linkage functions work from this record, so it has to be complete before they are called.
  init_linkage_info(&d.info);
  d.info.locator = locator;
  d.info.storage_class = d.storage;
  d.info.type = state->declared_type;
  d.info.is_definition = d.is_definition;
  d.info.direct_linkage_spec = state->context_flags_3 & dc3_linkage_spec_single;
  prepare_linkage_info(&d.info, decl_scope_depth);
  // A qualified name can refer just to what its namespace declares, so it is looked up there; a
  // plain name goes through the ordinary linkage rules.
  if (qualified_by_namespace(locator))
    find_prior_decl_for_qualified_name(&d.info);
  else id_linkage(&d.info);
  // From here until the depth is restored, list choice and namespace membership see the depth
  // picked for a block-scope extern. Leaving early in between would keep the changed depth in
  // force.
  int32_t saved_namespace_depth = use_block_extern_namespace_depth(&d.info);
  // The linkage decision may have replaced the storage class, and the steps below must use its
  // answer.
  d.storage = d.info.storage_class;

  // A name without linkage does not join an earlier declaration even if one was found. The found
  // symbol may be a projection, as a using-declaration makes, so the entity behind it is taken.
  if (d.info.linkage != lkk_none && d.info.prior_decl) take_prior_declaration(d, unwrapped_symbol(d.info.prior_decl));
  if (!d.symbol) d.symbol = declare_symbol_from_locator(sk_variable, locator, d.info.scope_depth, d.redeclaration_error);

  if (d.info.linkage != lkk_none) {
    // Goes in as the variable known so far, or null, and comes back as the one the record holds.
    void* entity = d.variable;
    bool conflict = false;
    d.external = find_or_enter_external_entity(&d.info, locator, state, state->declared_type, d.reused_prior,
                                               d.redeclaration_error, d.redeclaration_error, &entity, &conflict);
    d.external_conflict = conflict;
    // After `void f() { extern int x; }` a later `extern int x;` finds no visible symbol and
    // declares a new one, but the record still supplies the variable. Its symbol differs from the
    // new one, so reused_prior stays false and the variable is bound again further down. A
    // conflicting record is not used.
    if (!d.variable && entity && !conflict) {
      d.variable = static_cast<variable_entry*>(entity);
      d.variable_from_record = true;
      d.reused_prior = d.variable->header.symbol == d.symbol;
    }
  }
  if (external_entity_out) *external_entity_out = d.external;

  if (!d.variable) {
    d.variable = new_variable(d);
    if (d.external) state->context_flags_5 |= dc5_no_prior_entity;
  } else {
    reconcile_reused_variable(d);
  }
  if (d.storage == dsc_none && d.variable->storage_kind != dsc_none && d.is_definition)
    d.variable->storage_kind = dsc_none;
  // Set before the initializer itself is dealt with, so that a later definition in C can tell that
  // one was given.
  if (has_initializer) d.variable->flags[0] |= vf0_initializer_given;
  // `int x; int x = 1;` ends with the tentative mark cleared, while a plain `extern int x;`
  // touches it neither way. A C definition demoted earlier has lost its srk_tentative bit and
  // cannot set the mark on an initialized variable.
  if (d.flags & srk_tentative) d.variable->flags[1] |= vf1_tentative_definition;
  else if (d.is_definition) d.variable->flags[1] &= ~vf1_tentative_definition;

  check_array_size_stated(d);
  d.symbol->value.variable = d.variable;
  // The first declaration to supply a variable fills the record; later ones leave it, so that
  // declarations in different scopes meet in the same entry.
  if (d.external && !d.external->value.extern_info->entity) d.external->value.extern_info->entity = d.variable;
  // A new variable is bound to the symbol here. One taken from the record keeps its old binding
  // unless reenter_hidden_variable finds that the old symbol's scope has closed.
  if (!d.variable->header.symbol) set_entry_source_corresp(&d.variable->header, d.symbol);
  else if (d.variable_from_record && d.variable->header.symbol != d.symbol)
    reenter_hidden_variable(&d.variable->header, d.symbol);

  finish_variable(d);
  bool found_earlier = d.reused_prior || d.variable_from_record;
  // The ranges of a definition replace earlier ones; a mere redeclaration leaves those of the
  // first declaration in place.
  if (d.is_definition || !found_earlier) set_decl_source_ranges(&d.variable->header, source_ranges);
  if (linkage_out) *linkage_out = d.info.linkage;
  // Storage class and type may differ by now from what was written, so the state receives the
  // reconciled values.
  state->effective_storage_class = d.storage;
  state->declared_type = d.variable->type;
  // Comes after the last step that reads the namespace depth, the attribute and membership work in
  // finish_variable included.
  restore_namespace_depth(saved_namespace_depth);
  // The namespace a qualified name entered served the declaration only; its initializer enters
  // it again.
  if (d.info.pop_extension_scope) pop_namespace_extension_scope();
}

// Routine entries go to the file-scope region even when the declaration stands in a block. A
// list_depth of -1 leaves the entry out of the routines lists, so that the caller can enter it
// later or not at all.
routine_entry* make_routine_entry(type_entry* type, uint8_t storage_kind, int32_t list_depth) {
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  routine_entry* routine = alloc_routine();
  routine->type = type;
  routine->storage_kind = storage_kind;
  if (list_depth != -1) add_to_routines_list(routine, list_depth);
  restore_il_region(saved);
  return routine;
}

// The variable must live in the file-scope region. The target list follows from the variable's
// language linkage, the same rule that chose its list at creation.
void move_to_namespace_variables(variable_entry* variable) {
  if (!in_file_scope_memory(variable)) assertion_failed("move_to_namespace_variables:", "not in the file-scope region");
  bool c_linkage = entity_language_linkage(&variable->header) == llc_c;
  int32_t depth = linkage_list_depth(c_linkage);
  il_scope* scope = scope_stack[depth].il_scope_value;
  // A variable whose parent is another scope is not in this list, and removing it from there would
  // go wrong.
  if (variable->header.parent_scope != scope) return;
  // A definition moves its variable behind the declarations seen so far, so that the
  // variables list keeps the order of definitions.
  remove_from_variables_list(variable, depth);
  add_to_variables_list(variable, depth);
}

// Must be called with a namespace scope open. For an extern inside a function body the entity
// belongs to the namespace, but the symbol is the block's own, so null is passed in its place.
void set_variable_namespace_membership(symbol_entry* symbol, source_corresp* entity) {
  namespace_entry* namespace_value = scope_stack[namespace_scope_depth].assoc_namespace;
  if (!namespace_value) assertion_failed("set_variable_namespace_membership:", "no namespace");
  set_namespace_membership(inside_function_body() ? nullptr : symbol, entity, namespace_value);
}

// Binds a variable to a new symbol when its recorded one was declared in a scope that has since
// closed. The binding stays as it is if the recorded symbol belongs to the file scope, if its
// scope is still open, or if the new declaration is itself inside a function body and would soon
// be hidden too.
void reenter_hidden_variable(source_corresp* entity, symbol_entry* symbol) {
  symbol_entry* recorded = entity->symbol;
  if (!recorded) assertion_failed("reenter_hidden_variable:", "no recorded symbol");
  bool in_local = false;
  bool scope_closed = find_declaring_scope(recorded, &in_local) == -1;
  if (recorded->scope_number == scope_stack[0].number || !scope_closed || inside_function_body()) return;
  // Bit 0x04 is saved and put back, so that its value outlasts the rebinding whatever that does to
  // the flags.
  uint8_t volatile_mark = entity->flags_a & 0x04;
  set_entry_source_corresp(entity, symbol);
  entity->flags_a = uint8_t((entity->flags_a & ~0x04) | volatile_mark);
}

namespace {

/* The IL entry that attributes written on the symbol's declaration go to, with its kind; an
   attribute declaration (`[[...]];`) has no symbol and no entry. */
void* declared_entry(symbol_entry* symbol, uint8_t* kind) {
  *kind = 0;
  if (!symbol) return nullptr;
  // The entry is returned as an untyped pointer and the kind tells the attribute code how to read
  // it, so a new case has to supply both. Several symbol kinds share one entry kind: a static data
  // member is a variable entry, a member function a routine entry.
  switch (symbol->kind) {
    case sk_variable:
    case sk_static_data_member: *kind = iek_variable; return symbol->value.variable;
    case sk_routine:
    case sk_member_function: *kind = iek_routine; return symbol->value.routine;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: *kind = iek_type; return symbol->value.type;
    case sk_field: *kind = iek_field; return symbol->value.field;
    case sk_namespace_symbol: *kind = iek_namespace; return symbol->value.namespace_entry_value;
    case sk_function_template: not_built_yet("apply_declaration_attributes: function templates");
    default: assertion_failed("apply_declaration_attributes:", "an entity that takes no attributes");
  }
}

void set_attribute_owner(attribute_entry* list, decl_parse_state* owner) {
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) attribute->entity_context = owner;
}

// Has to run before the list is attached, so that the code applying an attribute can see that it
// stands on a definition.
void mark_on_definition(attribute_entry* list) {
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) attribute->flags |= atf_on_definition;
}

// The parse state is lent to the attributes while they are applied and taken back right after, so
// that no attribute in the list keeps a pointer to it.
void attach_to_declared_entry(attribute_entry* list, decl_parse_state* state, void* entry, uint8_t kind,
                              bool is_definition) {
  if (!list) return;
  if (is_definition) mark_on_definition(list);
  set_attribute_owner(list, state);
  attach_declaration_attributes(list, entry, kind);
  set_attribute_owner(list, nullptr);
}

/* A friend declaration that is no definition takes no standard attribute: each is disabled,
   the first draws 1885, and then nothing is applied. */
bool refused_friend_attributes(decl_parse_state* state) {
  attribute_entry* first = nullptr;
  // The leading list is walked first, so if both lists hold standard attributes the error is
  // placed at the leading one.
  for (attribute_list* list : {&state->attributes, &state->declarator_attributes}) {
    for (attribute_entry* attribute = list->head; attribute; attribute = attribute->next) {
      if (attribute->syntax != as_standard) continue;
      if (!first) first = attribute;
      attribute->kind = ak_disabled;
    }
  }
  if (first) diag_at(ds_error, ec_friend_attribute_requires_definition, &first->position);
  return first != nullptr;
}

}  // namespace

// Applies the attributes of both lists to the entity the state names, which the caller must have
// set beforehand. The parameter check comes first because it is due even when the declaration has
// no attributes.
void apply_declaration_attributes(decl_parse_state* state, bool is_definition) {
  check_parameter_dependency_attributes(state);
  // Also keeps declared_entry from being asked about symbols that take no attributes, which it
  // treats as an internal error.
  if (!state->attributes.head && !state->declarator_attributes.head) return;
  if ((state->specifier_flags & dsf_friend) && !is_definition && refused_friend_attributes(state)) return;
  uint8_t kind = 0;
  void* entry = declared_entry(state->entity, &kind);
  // The declarator's own list belongs to this entity alone and is attached without a copy, ahead
  // of the leading one.
  attach_to_declared_entry(state->declarator_attributes.head, state, entry, kind, is_definition);
  // The leading list belongs to every declarator of the declaration: each entity gets a copy.
  attach_to_declared_entry(copy_declaration_attributes(state->attributes.head), state, entry, kind, is_definition);
}

// Draws at most one diagnostic per list. Two GNU attributes give a single warning at the second; a
// GNU attribute followed by a standard one gives just the error at the standard one, because the
// return drops the pending warning. Empty entries are passed over, and so are disabled ones that
// are not standard.
void report_unattached_attributes(attribute_entry* list) {
  attribute_entry* last = nullptr;
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) {
    if (attribute->syntax == as_standard && attribute->kind != ak_empty) {
      diag_at(ds_error, ec_unattached_attribute, &attribute->position);
      return;
    }
    if (attribute->kind != ak_disabled && attribute->kind != ak_empty) last = attribute;
  }
  if (last) diag_at(ds_warning, ec_unattached_attribute, &last->position);
}
