/* C++ declarations that start with "using": a using-directive makes the names of a namespace
   visible where it stands (the scope code keeps its effects), a using-declaration makes one
   name of a namespace a name of the current scope through a projection symbol. Both leave an IL
   entry in the scope for the later phases (a using-declaration of a function template none). */
#include "compiler_core/parser/tqf/decls/using_declarations.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/decls/alias_declarations.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

namespace {

/* The words of a using-declaration entry: the referenced entity's IL entry and its kind. */
enum using_declaration_word : int {
  udw_entity = 0,
  udw_entry_kind = 1,
};

bool embedded_cplusplus_without_extensions() {
  return front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus;
}

/* Raises the stop count of ";" for the declaration's life. */
class semicolon_stop {
public:
  semicolon_stop() { ++curr_stop_tokens().counts[tok_semicolon]; }
  semicolon_stop(const semicolon_stop&) = delete;
  semicolon_stop& operator=(const semicolon_stop&) = delete;
  ~semicolon_stop() { --curr_stop_tokens().counts[tok_semicolon]; }
};

/* The symbol the scanned name denotes where its qualifier says, or null. */
symbol_entry* lookup_scanned_name(id_locator* locator) {
  if (locator->state_flags & lsf_erroneous) return nullptr;
  return generalized_identifier_lookup.lookup_name(locator, locator->qualifier,
                                                   (locator->state_flags & lsf_class_qualified) != 0);
}

bool is_file_or_namespace_scope(int32_t depth) {
  uint8_t kind = scope_stack[depth].kind;
  return kind == sk_file || kind == sk_namespace || kind == sk_namespace_extension;
}

/* Later directives of a file or namespace scope see only what was declared before them. */
int32_t next_directive_sequence(int32_t depth) {
  return is_file_or_namespace_scope(depth) ? declaration_sequence_number++ : 1;
}

void missing_name() {
  diag_error_then_recover(ec_exp_identifier);
  discard_curr_construct_pragmas();
}

void using_directive(const source_position& using_position) {
  if (embedded_cplusplus_without_extensions())
    diag_at(ds_discretionary_error, ec_namespaces_in_embedded_cplusplus, &curr_token.start);
  get_token();
  semicolon_stop stop;
  if (!figis(0, nullptr)) {
    missing_name();
    return;
  }
  id_locator locator = curr_token.locator;
  locator.position = curr_token.start;
  symbol_entry* found = lookup_scanned_name(&locator);
  symbol_entry* space = found ? unwrapped_symbol(found) : nullptr;
  get_token();
  attribute_entry* attributes = curr_token.code == tok_kw_attribute ? read_gnu_attribute_list(al_after_declarator) : nullptr;
  if (!space || space->kind != sk_namespace_symbol) {
    if (!(locator.state_flags & lsf_erroneous)) diag_at(ds_error, ec_missing_namespace_name, &locator.position);
    discard_curr_construct_pragmas();
    return;
  }
  // A class body reads its using lines through member_using_declaration.
  if (scope_stack[scope_depth].kind == sk_class) assertion_failed("using_directive:", "in a class scope");
  reject_pending_pragmas();
  record_symbol_reference(srk_reference, space, locator.position, false);
  make_using_directive_at(found, scope_depth, using_position, false, attributes);
}

/* The IL entry that tells later phases which entity the scope at `depth` names. */
void make_using_decl(symbol_entry* symbol, const source_position& position, int32_t depth) {
  uint8_t entry_kind = 0;
  void* entity = il_entry_and_kind_for_symbol(symbol, &entry_kind);
  if (!entity) diag_internal_error("make_using_decl: no IL entry for symbol");
  using_declaration_entry* record = alloc_using_declaration();
  record->position = position;
  record->words[udw_entity] = entity;
  record->words[udw_entry_kind] = reinterpret_cast<void*>(intptr_t(entry_kind));
  add_to_using_decls_list(record, depth);
}

/* The namespace that the current namespace scope belongs to; null at file scope. */
namespace_entry* current_namespace() {
  return scope_depth == namespace_scope_depth ? scope_stack[namespace_scope_depth].assoc_namespace : nullptr;
}

/* A using-declaration that names what the scope already names: the current namespace's own
   member, or at file scope a name qualified by "::" alone. */
bool refers_to_current_namespace(const id_locator& locator) {
  if (!(locator.name_flags & gnf_qualified)) return scope_depth == 0;
  auto qualifier = static_cast<namespace_entry*>(locator.qualifier);
  if (!qualifier) return scope_depth == 0;
  return unaliased_namespace(qualifier) == unaliased_namespace(current_namespace());
}

bool is_function(uint8_t kind) { return kind == sk_routine || kind == sk_function_template; }

bool names_functions(const symbol_entry* symbol) {
  uint8_t kind = unwrapped_symbol(const_cast<symbol_entry*>(symbol))->kind;
  return is_function(kind) || kind == sk_overloaded_function;
}

/* The routine of the scope's functions `present` (one, or an overload set) that `function`
   already is, or that takes the same parameters; null when there is none. A template is
   only ever the same template. */
symbol_entry* same_or_conflicting_function(symbol_entry* present, symbol_entry* function) {
  symbol_entry* unwrapped = unwrapped_symbol(present);
  symbol_entry* first = unwrapped->kind == sk_overloaded_function ? unwrapped->value.first_overload : present;
  for (symbol_entry* member = first; member; member = unwrapped->kind == sk_overloaded_function ? member->next : nullptr) {
    symbol_entry* routine = unwrapped_symbol(member);
    if (routine == function) return routine;
    if (routine->kind == sk_routine && function->kind == sk_routine && same_parameter_types(routine->value.routine->type, function->value.routine->type))
      return routine;
  }
  return nullptr;
}

/* A name the scope has already for the entity, or a type name of the scope for the same type:
   the using-declaration adds nothing. Any other name of the scope meets the projection when it
   is entered, which reports the clash. */
bool same_entity_or_type(symbol_entry* present, symbol_entry* entity) {
  if (present == entity) return true;
  bool types = (present->kind == sk_type || is_tag_kind(present->kind)) && (entity->kind == sk_type || is_tag_kind(entity->kind));
  return types && f_identical_types(present->value.type, entity->value.type, 0);
}

/* One entity the declaration names made a name of the current scope through a projection; a
   function joins the functions of that name the scope has (`*present`), which become one overload
   set. A function the scope has already is not entered again; one taking the same parameters as
   another of the scope's functions is 735. */
void declare_using_target(symbol_entry* entity, id_locator* local, const source_position& position,
                          symbol_entry** present) {
  // The name clashed already (101 for an earlier function of the set): the others follow it out.
  if (*present && ((*present)->flags_a & sfa_not_entered)) return;
  bool joins = *present && is_function(entity->kind) && names_functions(*present);
  if (joins) {
    if (symbol_entry* same = same_or_conflicting_function(*present, entity)) {
      if (same != entity) diag_with_symbols_at(ds_error, ec_using_decl_conflicts_with_prev_decl, &position, entity, same);
      return;
    }
  } else if (*present) {
    if (same_entity_or_type(unwrapped_symbol(*present), entity)) return;
  }
  // A template leaves no IL entry: the later phases meet only its instances, routines of
  // their own.
  if (entity->kind != sk_function_template) make_using_decl(entity, position, scope_depth);
  symbol_entry* projection = joins ? make_namespace_projection(entity, position, scope_depth)
                                   : enter_namespace_projection(entity, local, scope_depth, false);
  bool namespace_scope = is_file_or_namespace_scope(scope_depth);
  // A projection declared in a namespace is a name of that namespace; one declared in a block
  // belongs to the block alone, so that a later function of its name finds it there. It has no
  // IL entry of its own.
  projection->flags_a &= uint8_t(~sfa_class_member);
  projection->parent = namespace_scope ? scope_stack[namespace_scope_depth].assoc_namespace : nullptr;
  if (!joins) {
    *present = projection;
    return;
  }
  *present = add_symbol_to_overload_list(projection, *present, namespace_scope,
                                         namespace_scope ? current_namespace() : nullptr);
}

/* The class or enumeration that a function of the same name hides in the namespace the
   declaration names: the declaration brings it in beside the functions. */
symbol_entry* hidden_type_beside(symbol_entry* entity, const id_locator& locator) {
  auto* space = static_cast<namespace_entry*>(locator.qualifier);
  if (!space || !names_functions(entity)) return nullptr;
  id_locator copy = locator;
  copy.specific_symbol = nullptr;
  symbol_entry* found = cplusplus_qualified_namespace_lookup(&copy, space, lo_tag);
  symbol_entry* type = found ? unwrapped_symbol(found) : nullptr;
  return type && is_tag_kind(type->kind) ? type : nullptr;
}

void enter_using_declaration(symbol_entry* referenced, id_locator* locator) {
  symbol_entry* entity = unwrapped_symbol(referenced);
  if (entity->kind == sk_class_template) not_built_yet("using_declaration: class templates");
  id_locator local = *locator;
  local.name_flags = 0;
  local.qualifier = nullptr;
  local.state_flags = uint8_t(local.state_flags & ~lsf_class_qualified);
  symbol_entry* hidden_type = hidden_type_beside(entity, *locator);
  symbol_entry* present = curr_scope_id_lookup(&local, 0);
  if (entity->kind != sk_overloaded_function) {
    declare_using_target(entity, &local, locator->position, &present);
  } else {
    for (symbol_entry* member = entity->value.first_overload; member; member = member->next) {
      symbol_entry* function = unwrapped_symbol(member);
      declare_using_target(function, &local, locator->position, &present);
    }
  }
  if (!hidden_type) return;
  local.specific_symbol = nullptr;
  symbol_entry* present_type = curr_scope_id_lookup(&local, lo_tag);
  declare_using_target(hidden_type, &local, locator->position, &present_type);
}

void using_declaration() {
  if (embedded_cplusplus_without_extensions())
    diag_at(ds_discretionary_error, ec_using_decl_in_embedded_cplusplus, &curr_token.start);
  semicolon_stop stop;
  if (curr_token.code == tok_kw_typename) not_built_yet("using_declaration: typename names");
  if (!figis(0, nullptr)) {
    missing_name();
    return;
  }
  id_locator locator = curr_token.locator;
  locator.position = curr_token.start;
  int32_t refused = 0;
  if (!(locator.name_flags & (gnf_qualified | gnf_global_qualified))) refused = ec_namespace_qualified_name_required;
  else if (locator.state_flags & lsf_class_qualified) refused = scope_stack[scope_depth].kind == sk_class ? -1 : ec_class_qualified_name_not_allowed;
  else if (locator.byte & gsf_template_args) refused = ec_template_id_not_allowed;
  // A class body reads its using lines through member_using_declaration.
  if (refused == -1) assertion_failed("using_declaration:", "a member of a base class in a class scope");
  symbol_entry* found = refused ? nullptr : lookup_scanned_name(&locator);
  if (!refused && !(locator.state_flags & lsf_erroneous)) {
    if (!found) {
      diag_with_string_at(ds_error, ec_undefined_identifier, &locator.position, locator.identifier->spelling);
    } else if (unwrapped_symbol(found)->kind == sk_namespace_symbol) {
      refused = ec_namespace_name_not_allowed;
      found = nullptr;
    }
  }
  if (refused) diag_at(ds_error, refused, &locator.position);
  if (!found) {
    discard_curr_construct_pragmas();
    get_token();
    return;
  }
  reject_pending_pragmas();
  if (refers_to_current_namespace(locator)) diag_at(ds_warning, ec_useless_using_declaration, &locator.position);
  else enter_using_declaration(found, &locator);
  get_token();
}

}  // namespace

void make_using_directive_at(symbol_entry* nominated, int32_t depth, const source_position& position, bool implicit,
                             attribute_entry* attributes) {
  using_declaration_entry* record = alloc_using_declaration();
  record->position = position;
  if (implicit) record->flags |= using_directive_implicit;
  make_using_directive(record, nominated, next_directive_sequence(depth));
  attach_declaration_attributes(attributes, record, iek_using_declaration);
  add_to_using_decls_list(record, depth);
  add_using_directive(record, depth);
}

void using_declaration_or_directive() {
  source_position using_position = curr_token.start;
  get_token();
  if (curr_token.code == tok_kw_namespace) {
    using_directive(using_position);
    return;
  }
  if (curr_token.code == tok_identifier && peek_next_token_code() == tok_assign) {
    alias_declaration(nullptr, using_position);
    return;
  }
  using_declaration();
}
