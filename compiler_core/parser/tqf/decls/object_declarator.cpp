/* Object and typedef declarators, finished: the storage class is fixed for the scope, an "@"
   placement is read, and the declaration is classified as a definition, a C tentative
   definition or a plain declaration before the variable is declared. */
#include "compiler_core/parser/tqf/decls/entity_declarators.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/requested_alignment.h"
#include "compiler_core/parser/tqf/decls/static_member_definitions.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/typedef_from_expression.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// A declaration in a class or block nested in the namespace gives false, because either a function
// body is open or the two depths differ.
bool at_namespace_scope() { return !inside_function_body() && decl_scope_depth == namespace_scope_depth; }

bool fixed_placement(const location_record& location) {
  return location.kind == lk_absolute || location.kind == lk_register;
}

// Settles effective_storage_class only. specified_storage_class stays as written, and
// automatic_as_written, placement_mode and check_incomplete_object rely on that difference later.
void fix_object_storage_class(decl_parse_state* state, id_locator* locator) {
  uint8_t& storage = state->effective_storage_class;
  // A register variable with an asm name is let through at namespace scope. After the error the
  // class falls back to dsc_none and the steps below still run, so under dc3_linkage_spec_single
  // it can end as dsc_extern.
  if (at_namespace_scope() &&
      (storage == dsc_auto || (storage == dsc_register && !state->asm_name))) {
    diag_at(ds_error, 149, &locator->position);
    storage = dsc_none;
  }
  if (storage != dsc_none) return;
  if (inside_function_body() || state->kr_parameter_entry) storage = dsc_auto;
  else if (state->context_flags_3 & dc3_linkage_spec_single) storage = dsc_extern;
}

// Reads the class as written: a plain `int x;` in a function body has the effective class dsc_auto
// by now but dsc_none as specified, so it does not count here, while `auto int x;` and `register
// int x;` do.
bool automatic_as_written(const decl_parse_state* state) {
  uint8_t storage = state->specified_storage_class;
  return storage == dsc_auto || storage == dsc_register;
}

/* An address or register placement: refused for automatic objects, a definition otherwise. */
bool placement_defines(decl_parse_state* state) {
  location_record& location = state->attribute_record.location;
  if (!fixed_placement(location)) return false;
  if (automatic_as_written(state)) {
    diag_at(ds_error, 2110, &location.position);
    // Clearing the kind drops the refused placement, so that steps after this one no longer find
    // an address or register in the record.
    location.kind = lk_none;
    return false;
  }
  return true;
}

void read_placement(decl_parse_state* state) {
  if (!extension_mode) return;
  // While dc4_stop_at is set, "@" is counted among the stop tokens. The count is given back before
  // the returns below, whether or not an "@" follows, and clearing the flag keeps it from being
  // given back twice.
  if (state->context_flags_4 & dc4_stop_at) {
    --curr_stop_tokens().counts[tok_at];
    state->context_flags_4 &= ~dc4_stop_at;
  }
  if (curr_token.code != tok_at || state->effective_storage_class == dsc_typedef) return;
  get_token();
  parse_location(state);
}

// The mode for check_placement, taken from the class as written. In a function body `int x;` gives
// 1 and `static int x;` gives 0; at namespace scope both give 0. A typedef gives 2, the value
// process_typedef_declarator passes directly.
int placement_mode(const decl_parse_state* state) {
  switch (state->specified_storage_class) {
  case dsc_static:
  case dsc_extern:
    return 0;
  case dsc_typedef:
    return 2;
  case dsc_none:
    return inside_function_body() ? 1 : 0;
  default:
    return 1;
  }
}

/* A C++ object without initializer that its class's default constructor must initialize;
   a __no_init object stays as it is. */
bool needs_default_construction(const decl_parse_state* state) {
  if (state->attribute_record.object_attributes[0] & no_init_object_attribute) return false;
  // Arrays are judged by their innermost element, so `C a[2][3];` asks about C. The class must
  // already be instantiated, since the answer rests on the constructor recorded in its symbol.
  type_entry* type = f_skip_typerefs(type_or_innermost_element_type(state->declared_type));
  if (!is_class_kind(type->kind) || !type->header.symbol) return false;
  class_symbol_supplement* info = type->header.symbol->word2.class_info;
  return info && info->constructor;
}

/* A static data member's definition adds its placement to the member's, as a redeclaration. */
void merge_member_placement(decl_parse_state* state, id_locator* locator) {
  variable_entry* variable = state->entity->value.variable;
  if (type_is_error(variable->type)) return;
  // The declared type is replaced by the member's own type before the merge, so the checks that
  // follow work on the type the class gave. A member whose type is already an error is left alone.
  // state->entity must have been set by define_static_data_member.
  state->declared_type = variable->type;
  merge_variable_placement(state, variable, &locator->position, true, true);
}

// Chooses the srk_ flags for decl_variable, trying the cases from strongest to weakest: K&R
// parameters, then an initializer, then the C++ rules, then the C rules. The order matters,
// because the later cases assume that there is no initializer.
uint32_t declaration_flags(decl_parse_state* state, bool has_initializer, bool placed) {
  uint8_t storage = state->effective_storage_class;
  // Below namespace scope, an array of variable length may be neither extern nor static (893). A
  // type that merely contains one is refused only for extern (892): `static int (*p)[n];` passes
  // and `extern int (*p)[n];` does not. The errors do not change the flags returned.
  if (type_language.vla_enabled && !at_namespace_scope() && (storage == dsc_extern || storage == dsc_static)) {
    if (is_vla_type(state->declared_type)) diag_at(ds_error, 893, &state->declarator_start_position);
    else if (storage == dsc_extern && type_is_variably_modified(state->declared_type))
      diag_at(ds_error, 892, &state->declarator_start_position);
  }
  if (state->context_flags_3 & dc3_kr_parameters) return srk_declaration | srk_definition;
  // An initializer makes a definition even of an extern at file scope, as in `extern int x = 1;`.
  // In a function body the same declaration gets no srk_definition.
  bool block_extern = inside_function_body() && storage == dsc_extern;
  if (has_initializer)
    return srk_declaration | srk_default_initialized | (block_extern ? 0u : uint32_t(srk_definition));
  // A fixed address or register turns an extern without initializer into a definition; without one
  // it only declares.
  uint32_t placed_definition = placed ? uint32_t(srk_definition) : 0u;
  // C++ has no tentative definitions: a plain `int x;` is a full definition at once, and a class
  // with a constructor also gets srk_default_initialized.
  if (cplusplus_mode()) {
    if (storage == dsc_extern) return srk_declaration | placed_definition;
    uint32_t construction = needs_default_construction(state) ? uint32_t(srk_default_initialized) : 0u;
    return srk_declaration | srk_definition | construction;
  }
  if (inside_function_body())
    return storage == dsc_extern ? srk_declaration | placed_definition : srk_declaration | srk_definition;
  // C at file scope: `int x;` and `static int x;` give declaration, definition and tentative
  // together, so code that wants a full definition must also test that srk_tentative is absent.
  if (storage == dsc_none || storage == dsc_static) return srk_declaration | srk_definition | srk_tentative;
  return srk_declaration | placed_definition;
}

void check_incomplete_object(decl_parse_state* state, id_locator* locator, uint32_t flags) {
  symbol_entry* symbol = state->entity;
  if (!symbol || symbol->kind != sk_variable || !symbol->value.variable) return;
  variable_entry* variable = symbol->value.variable;
  if (locator->state_flags & lsf_erroneous) return;
  if (!type_is_incomplete(variable->type)) return;
  bool tentative = flags & srk_tentative;
  bool definition = (flags & srk_definition) && !tentative;
  bool void_type = type_is_void(variable->type);
  // ds_note stands for "nothing to report" here and is never passed on to diag_at.
  diag_severity severity = ds_note;
  // A tentative `struct S s;` may have S completed later, so it passes in silence, but void can
  // never be completed and `void v;` is an error at once. A tentative definition written static is
  // reported only in strict mode.
  if (definition || (tentative && void_type)) severity = ds_error;
  else if (tentative && strict_mode && state->specified_storage_class == dsc_static)
    severity = strict_discretionary_severity();
  if (severity == ds_note) return;
  curr_token.diagnostic = locator->position;
  diag_at(severity, 70, &locator->position);
  // The test is on the severity finally chosen, so a strict mode that makes the report an error
  // also replaces the type. The error type keeps later checks from complaining about the same
  // object again.
  if (severity == ds_error) variable->type = cached_error_type();
}

/* Consumes "=" and reads the initializer; answers whether it reported an error. */
bool read_initializer(decl_parse_state* state, id_locator* locator, int32_t linkage, symbol_entry* external_entity) {
  // With the parenthesized form there is no "=" to skip, and the scanner is told so through
  // `direct`.
  bool direct = state->declarator_flags & drf_paren_initializer;
  if (!direct) get_token();
  bool incomplete = false;
  // Comparing the error count before and after the scan catches errors reported at any depth of
  // the initializer, which the scanner's own `incomplete` flag need not show.
  int32_t errors_before = front_end_error_count;
  scan_declaration_initializer(state, locator->position, linkage, external_entity, direct, &incomplete, nullptr);
  variable_entry* variable = state->entity->kind == sk_variable ? state->entity->value.variable : nullptr;
  // `extern int x = 1;` at namespace scope is a definition, so the variable must not stay marked
  // as extern.
  if (variable && variable->storage_kind == dsc_extern && at_namespace_scope()) variable->storage_kind = dsc_none;
  return incomplete || front_end_error_count != errors_before;
}

/* Old GNU C's `typedef name = expression;`: no type specifier, the declarator followed by "=". */
bool old_gnu_typedef_form(const decl_parse_state* state) {
  // The answer depends on the current token, so it must be asked before "=" is consumed;
  // afterwards it is false.
  return type_language.gnu_c_mode && type_language.gnu_version <= 30099 &&
         state->specified_storage_class == dsc_typedef && !(state->specifier_flags & dsf_type_given) &&
         curr_token.code == tok_assign;
}

}  // namespace

// The steps depend on their order: storage class and placement are settled first, the flags are
// computed from them, the entity is declared, and only then is the initializer read. Everything
// after the declaration works through state->entity.
void entity_declarators::process_object_declarator(decl_parse_state* state, id_locator* locator,
                                                   decl_positions* positions) {
  if (type_is_void(state->declared_type))
    warn_meaningless_qualifiers(&state->declared_type, &state->declarator_end_position);
  check_object_declarator(state, locator);
  // A qualified member definition such as `int C::m = 1;` takes a separate route below. With an
  // erroneous locator it is handled as an ordinary variable instead, so no member is looked for.
  bool member_definition = cplusplus_mode() && (locator->state_flags & lsf_class_qualified) &&
                           !(locator->state_flags & lsf_erroneous);
  if (!member_definition) fix_object_storage_class(state, locator);
  read_placement(state);
  // Must follow read_placement: in `int x @ 0x20 = 1;` the current token is "@" until the
  // placement has been read.
  bool has_initializer = (state->declarator_flags & drf_paren_initializer) || curr_token.code == tok_assign;
  check_placement(state->declared_type, &state->attribute_record, &locator->position, placement_mode(state));
  bool placed = placement_defines(state);
  // For a K&R parameter the checks end here; this function declares no variable for it.
  if (state->kr_parameter_entry) return;
  // An instance is defined before the object: its constructors say how the object is
  // initialized. (An extern declaration alone would not need it, but the end of the unit would
  // find its type never completed.)
  type_entry* object_type = type_or_innermost_element_type(state->declared_type);
  f_instantiate_template_class(object_type);

  uint32_t flags = 0;
  int32_t linkage = lkk_none;
  symbol_entry* external_entity = nullptr;
  if (member_definition) {
    define_static_data_member(locator, state, positions);
    flags = srk_declaration | srk_definition;
    if (!has_initializer && needs_default_construction(state)) flags |= srk_default_initialized;
    linkage = lkk_external;
    merge_member_placement(state, locator);
    process_bound_pragmas(state->entity, nullptr);
  } else {
    flags = declaration_flags(state, has_initializer, placed);
    decl_variable(locator, state, flags, &linkage, &external_entity, positions, has_initializer);
  }
  variable_entry* variable = state->entity->value.variable;
  // Records the class as written, not the effective one: a plain local keeps dsc_none here
  // although its effective class is dsc_auto.
  if ((flags & srk_definition) && variable && !member_definition) variable->second_kind = state->specified_storage_class;
  if (auto_type_to_deduce(state)) variable->flags[0] |= vf0_deduced_type;
  if (cplusplus_mode() && (flags & srk_definition) && !member_definition && type_is_abstract_class(state->declared_type))
    report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &locator->position, state->declared_type);

  curr_token.diagnostic = curr_token.start;
  bool initializer_error = false;
  if (has_initializer) {
    initializer_error = read_initializer(state, locator, linkage, external_entity);
  } else {
    // Without an initializer an auto type has nothing to be deduced from.
    f_check_use_of_auto_type(state);
    bool object = state->entity->kind == sk_variable || state->entity->kind == sk_static_data_member;
    bool default_initialized = cplusplus_mode() && (flags & (srk_definition | srk_default_initialized));
    // When default_initialize_variable answers true, the object is dealt with and the check for a
    // missing initializer is skipped. In C it is not called, so that check runs for every
    // variable.
    bool checked = default_initialized && object && default_initialize_variable(state->entity, locator->position);
    // A const static data member may have its value from its class already.
    bool initialized_in_class = object && variable->init_kind != vik_none;
    if (!checked && object && !initialized_in_class) check_for_missing_initializer(state->entity, variable->type);
    record_symbol_reference(0, state->entity, locator->position, false);
  }
  check_requested_alignment(state, flags & srk_definition);
  // Comes last because the initializer may complete the type: `int a[] = {1, 2};` has no bound
  // until its list is read. After an initializer error the check is skipped, to avoid a second
  // report on the same object.
  if (!initializer_error) check_incomplete_object(state, locator, flags);
}

void entity_declarators::process_typedef_declarator(decl_parse_state* state, id_locator* locator,
                                                    decl_positions* positions) {
  // A qualified typedef name is refused (283) before its declarator is processed.
  if (cplusplus_mode() && locator->qualifier) assertion_failed("process_typedef_declarator:", "a qualified name");
  check_object_declarator(state, locator);
  check_placement(state->declared_type, &state->attribute_record, &locator->position, 2);
  decl_typedef(locator, state, nullptr, positions ? positions->ranges : nullptr);
  // The typedef is declared first with the type it has so far. For the old GNU form the expression
  // after "=" is then read and its type is put into the entity just made.
  if (!old_gnu_typedef_form(state)) return;
  get_token();
  set_typedef_type_from_expression(state->entity);
}

// Shared by object and typedef declarators. Only a declaration without a type specifier gets past
// the second test: `static x;` can reach report_implicit_int, `static int x;` cannot.
void check_object_declarator(decl_parse_state* state, id_locator* locator) {
  if (state->specifier_flags & dsf_inline)
    diag_at(type_language.gnu_c_mode ? ds_warning : ds_error, 325, &state->inline_position);
  if (state->specifier_flags & dsf_type_given) return;
  // Constructors and destructors are written without a type, so no implicit int is reported for
  // them.
  if (state->declarator_flags & (drf_constructor | drf_destructor)) return;
  // The expression after "=" gives the type.
  if (old_gnu_typedef_form(state)) return;
  if (locator->state_flags & lsf_erroneous) return;
  report_implicit_int(&locator->position, state->declared_type, false, false, false, true);
}
