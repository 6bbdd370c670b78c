/* The name a declarator declares. In C it is a plain identifier; C++ adds qualified names,
   operator and conversion function names and destructor names, which reactivate the scope of
   their qualifier and decide whether a constructor or destructor is declared. */
#include "compiler_core/parser/tqf/declarator/declarator_id.h"

#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

void set_error_locator(id_locator* locator, const source_position& position) {
  *locator = locator_template;
  locator->position = position;
  // The error identifier stands in for the missing name, so what declares it needs no test.
  locator->identifier = error_identifier();
  locator->state_flags |= lsf_erroneous;
}

namespace {

bool is_namespace_scope(const scope_stack_entry& scope) {
  return scope.kind == sk_file || scope.kind == sk_namespace || scope.kind == sk_namespace_extension;
}

/* The file or namespace scope that a namespace qualifier (or "::") of a declarator-id may name
   redundantly: the innermost declarative scope when it is one; for a friend in GNU C++, the one
   around its class. Null when there is none (a member of a class, say). */
const scope_stack_entry* scope_a_qualifier_may_repeat(uint32_t options) {
  if (is_namespace_scope(scope_stack[decl_scope_depth])) return &scope_stack[decl_scope_depth];
  if (!(options & dof_not_member) || !type_language.gnu_cplusplus_mode) return nullptr;
  for (int32_t depth = decl_scope_depth; depth >= 0; --depth)
    if (is_namespace_scope(scope_stack[depth])) return &scope_stack[depth];
  return nullptr;
}

namespace_entry* namespace_of(const scope_stack_entry& scope) {
  return scope.kind == sk_file ? nullptr : scope.assoc_namespace;
}

/* What the qualifier of a qualified declarator-id declares under the name; null (after 135)
   when nothing. A constructor or destructor the class never declared sets `*implicit_structor`. */
symbol_entry* qualified_member(const id_locator& scanned, const source_position& position, bool* implicit_structor) {
  if (scanned.state_flags & lsf_erroneous) return nullptr;
  bool class_qualified = scanned.state_flags & lsf_class_qualified;
  id_locator probe = scanned;
  // "::" alone names the file scope, not the scopes around the declaration.
  bool global = !class_qualified && !scanned.qualifier;
  symbol_entry* found = global ? lookup_in_scope(il_header.file_scope, &probe, 0)
                               : generalized_identifier_lookup.lookup_name(&probe, scanned.qualifier, class_qualified);
  if (found) return found;
  if (global) {
    diag_with_string_at(ds_error, ec_name_not_found_in_file_scope, &position, scanned.identifier->spelling);
    return nullptr;
  }
  symbol_entry* qualifier = class_qualified ? f_skip_typerefs(static_cast<type_entry*>(scanned.qualifier))->header.symbol
                                            : static_cast<namespace_entry*>(scanned.qualifier)->header.symbol;
  // A class that declares no constructor or destructor has the compiler's, which no one defines.
  bool structor = (scanned.name_flags & lnf_destructor) ||
                  (qualifier && std::strcmp(scanned.identifier->spelling, qualifier->identifier->spelling) == 0);
  *implicit_structor = class_qualified && structor;
  if (*implicit_structor)
    diag_at(ds_error, ec_definition_of_implicitly_declared_function, &position);
  else
    diag_with_string_and_symbol_at(ds_error, ec_not_a_member, &position, scanned.identifier->spelling, qualifier);
  return nullptr;
}

/* A namespace qualifier, or "::" at file scope, that names the scope the declaration stands in
   anyway says nothing: the name is declared as an unqualified name of the scope, after 1372 (at
   file scope) or 756/1285, for a GNU C++ friend 970. The message is a remark when the name
   already denotes something there other than a class, union, enum or class typedef, else a
   warning in GNU C++, else a discretionary error (always in strict mode). */
void drop_redundant_qualifier(id_locator* scanned, bool friend_declaration) {
  diag_severity severity = type_language.gnu_cplusplus_mode ? ds_warning : ds_discretionary_error;
  if (strict_mode) {
    severity = ds_discretionary_error;
  } else {
    id_locator probe = *scanned;
    clear_locator_flags(&probe);
    symbol_entry* existing = curr_scope_id_lookup(&probe, 0);
    if (existing && !is_tag_kind(existing->kind) && !(existing->kind == sk_type && type_is_class(existing->value.type)))
      severity = ds_remark;
  }
  int32_t message = friend_declaration && severity <= ds_warning   ? ec_friend_qualification_ignored
                    : scope_stack[decl_scope_depth].kind == sk_file ? ec_nonstd_qualifier_in_global_scope_decl
                    : severity >= ds_discretionary_error         ? ec_qualifier_in_namespace_member_decl
                                                                 : ec_nonstd_qualifier_in_namespace_member_decl;
  diag_at(severity, message, &curr_token.start);
  clear_locator_flags(scanned);
}

/* A qualified declarator-id names a member function a class declared or an entity of another
   namespace; the rest of the declarator (the parameters) is read in the qualifier's
   reactivated scope. False after an error, which leaves an error locator and the name
   consumed. */
bool scan_qualified_declarator_id(uint32_t options, uint32_t* result_flags, id_locator* locator,
                                  type_entry** parent_class, bool* constructor_out, bool* destructor_out) {
  id_locator& scanned = curr_token.locator;
  // The scanner has reported a qualifier that names nothing usable.
  if (scanned.state_flags & lsf_erroneous) {
    set_error_locator(locator, curr_token.start);
    get_token();
    return false;
  }
  if (!(options & dof_not_member) && check_qualified_member_declarator()) return true;
  bool class_qualified = scanned.state_flags & lsf_class_qualified;
  auto space = class_qualified ? nullptr : static_cast<namespace_entry*>(scanned.qualifier);
  const scope_stack_entry* repeatable = scope_a_qualifier_may_repeat(options);
  bool repeats_scope = !class_qualified && repeatable &&
                       unaliased_namespace(space) == unaliased_namespace(namespace_of(*repeatable));
  if (repeats_scope && template_decl_scope_depth == -1) {
    drop_redundant_qualifier(&scanned, options & dof_not_member);
    return true;
  }
  if (repeats_scope) not_built_yet("qualified declarator-ids: a qualifier naming the declaring namespace in a template");
  source_position position = curr_token.start;
  // A template names a member of its parameter's class, or of a class made from one, as a
  // friend: that class has no members until an instance's argument gives it, so the template
  // declares nothing and each instance befriends its own class's member.
  if (class_qualified && (options & dof_not_member) &&
      type_is_template_dependent(static_cast<type_entry*>(scanned.qualifier))) {
    set_error_locator(locator, position);
    // Still qualified: a friend definition under such a name is refused as any qualified one.
    locator->name_flags |= scanned.name_flags & gnf_qualified;
    get_token();
    return false;
  }
  symbol_entry* found = nullptr;
  bool implicit_structor = false;
  if (options & dof_qualified_id_allowed)
    found = qualified_member(scanned, position, &implicit_structor);
  else if (scanned.name_flags & gnf_global_qualifier_only)
    diag_at(ds_error, ec_global_qualifier_not_allowed, &position);
  else
    diag_at(ds_error, ec_qualified_name_not_allowed, &position);
  if (!found) {
    set_error_locator(locator, position);
    if (implicit_structor) {
      // The name stays refused, but what follows is still the class's: the parameters are read
      // in its scope and a body becomes a routine of the class, whose members it names.
      *constructor_out = !(scanned.name_flags & lnf_destructor);
      *destructor_out = !*constructor_out;
      locator->state_flags |= lsf_class_qualified;
      locator->qualifier = scanned.qualifier;
      *parent_class = f_skip_typerefs(static_cast<type_entry*>(scanned.qualifier));
      *result_flags |= drf_parent_from_qualifier | drf_class_reactivated;
      push_class_and_template_reactivation_scope(*parent_class, false);
    }
    get_token();
    return false;
  }
  if (space) {
    push_namespace_reactivation_chain(space, false);
    *result_flags |= drf_class_reactivated;
    return true;
  }
  if (!class_qualified) return true;  // the file scope: the declaration refuses or redeclares the name
  // The members of an overload set share their name: the first one says what the name is.
  symbol_entry* member = found->kind == sk_overloaded_function ? found->value.first_overload : found;
  if (member && member->kind == sk_member_function) {
    uint8_t special = member->value.routine->special_kind;
    *constructor_out = special == rsk_constructor;
    *destructor_out = special == rsk_destructor;
  }
  *parent_class = f_skip_typerefs(static_cast<type_entry*>(scanned.qualifier));
  *result_flags |= drf_parent_from_qualifier | drf_class_reactivated;
  push_class_and_template_reactivation_scope(*parent_class, false);
  // What the specifiers named of the class's private members is theirs to use now.
  if (deferred_access_scope_depth != -1 && scope_stack[deferred_access_scope_depth].deferred_access_checks_head)
    check_deferred_access_list();
  return true;
}

/* The class of the innermost declarative scope when it is a class scope; null otherwise. */
type_entry* declaring_class() {
  const scope_stack_entry& scope = scope_stack[decl_scope_depth];
  return scope.kind == sk_class || scope.kind == sk_class_reactivation ? scope.assoc_type : nullptr;
}

bool names_class_of_scope(const id_locator& scanned) {
  type_entry* class_type = declaring_class();
  return class_type && class_type->header.name && scanned.identifier &&
         std::strcmp(scanned.identifier->spelling, class_type->header.name) == 0;
}

/* An operator-function-id declares an operator function: no typedef name (502); assignment,
   "->", "()" and "[]" only as members (341). */
bool accept_operator_name(const id_locator& scanned, uint32_t options, type_entry* parent_class) {
  if (options & dof_typedef) {
    diag_at(ds_error, ec_operator_name_not_allowed, &curr_token.start);
    return false;
  }
  if (parent_class || (options & dof_member)) return true;
  auto kind = int32_t(scanned.operator_or_conversion);
  constexpr int32_t assignment = 15;
  constexpr int32_t arrow = 40;
  if (kind != assignment && kind != arrow && kind != opk_call && kind != opk_subscript) return true;
  diag_severity severity = kind == assignment && lexical_settings.cfront_2_1 ? ds_warning : ds_error;
  diag_with_string_at(severity, ec_nonmember_operator_not_allowed, &curr_token.start, operator_spelling(kind));
  return severity != ds_error;
}

/* A conversion function is a nonstatic member: declared in its class or named through it (436
   anywhere else). */
bool accept_conversion_name(uint32_t options, type_entry* parent_class) {
  if (parent_class || (options & dof_member)) return true;
  diag_at(ds_error, ec_bad_conversion_function_decl, &curr_token.start);
  return false;
}

/* After the class's name at the current token: any ")" (the name may stand in parentheses),
   then "(" with ")", "..." or a declaration behind it. The tokens are looked at and put back. */
bool constructor_parameters_follow() {
  token_cache cache{};
  cache_curr_token(&cache);
  get_token();
  while (curr_token.code == tok_rparen) {
    cache_curr_token(&cache);
    get_token();
  }
  bool answer = false;
  if (curr_token.code == tok_lparen) {
    cache_curr_token(&cache);
    get_token();
    answer = curr_token.code == tok_rparen || curr_token.code == tok_ellipsis || starts_declaration(0);
  }
  cache_curr_token(&cache);
  insert_tokens_in_front_of_input(&cache);
  get_token();
  return answer;
}

/* An unqualified destructor name declares the destructor of the class being defined, and only
   there; a friend must qualify it (1010), anything else is 279. */
bool accept_destructor_name(const id_locator& scanned, uint32_t options, type_entry** parent_class,
                            bool* destructor_out) {
  if (options & dof_not_member) {
    diag_at(ds_error, ec_destructor_name_must_be_qualified, &curr_token.start);
    return false;
  }
  type_entry* class_type = declaring_class();
  const char* spelling = scanned.identifier ? scanned.identifier->spelling : "";
  bool own = class_type && class_type->header.name && spelling[0] == '~' &&
             std::strcmp(spelling + 1, class_type->header.name) == 0;
  if ((options & dof_typedef) || !own) {
    diag_at(ds_error, ec_bad_destructor_decl, &curr_token.start);
    return false;
  }
  *destructor_out = true;
  *parent_class = class_type;
  return true;
}

}  // namespace

void scan_declarator_id(decl_parse_state* state, uint32_t options, uint32_t* result_flags, id_locator* locator,
                        type_entry** parent_class, bool* constructor_out, bool* destructor_out,
                        bool* static_member_out, decl_positions* positions) {
  *constructor_out = *destructor_out = *static_member_out = false;
  bool cplusplus_name_starts = curr_token.code == tok_tilde || curr_token.code == tok_kw_operator ||
                               curr_token.code == tok_colon_colon;
  bool name_starts = curr_token.code == tok_identifier || (cplusplus_name_starts && cplusplus_mode());
  bool is_identifier = name_starts && ((curr_token.code == tok_identifier && (curr_token.locator.byte & gsf_resolved)) ||
                                       figis(fgf_being_declared, nullptr));
  if (!is_identifier) {
    set_error_locator(locator, curr_token.diagnostic);
    diag(ds_error, 40);
    ++curr_stop_tokens().counts[tok_rparen];
    ++curr_stop_tokens().counts[tok_rbracket];
    skip_to_current_stop_tokens();
    --curr_stop_tokens().counts[tok_rparen];
    --curr_stop_tokens().counts[tok_rbracket];
    return;
  }
  const id_locator& scanned = curr_token.locator;
  if (cplusplus_mode()) {
    if ((scanned.name_flags & (gnf_qualified | gnf_global_qualified)) &&
        !scan_qualified_declarator_id(options, result_flags, locator, parent_class, constructor_out, destructor_out))
      return;
    bool qualified = scanned.name_flags & (gnf_qualified | gnf_global_qualified);
    if ((scanned.name_flags & lnf_conversion_function) && !accept_conversion_name(options, *parent_class)) {
      set_error_locator(locator, curr_token.start);
      locator->name_flags |= lnf_conversion_function;
      get_token();
      return;
    }
    if ((scanned.name_flags & lnf_operator_function) && !accept_operator_name(scanned, options, *parent_class)) {
      set_error_locator(locator, curr_token.start);
      get_token();
      return;
    }
    if ((scanned.name_flags & lnf_destructor) && !qualified &&
        !accept_destructor_name(scanned, options, parent_class, destructor_out)) {
      set_error_locator(locator, curr_token.start);
      get_token();
      return;
    }
    if (!qualified && (options & dof_no_type_specifier) && names_class_of_scope(scanned) &&
        constructor_parameters_follow())
      *constructor_out = true;
    if (scanned.byte & gsf_template_args) {
      // A friend may name an instance of a function template.
      bool friend_declared = state->specifier_flags & dsf_friend;
      if (!friend_declared && !(options & (dof_template_declaration | dof_explicit_instantiation))) {
        diag(ds_error, 891);
        set_error_locator(locator, curr_token.start);
        get_token();
        return;
      }
      // The friend's instance is found when the declarator's type is known.
      if (!friend_declared) not_built_yet("template-id declarator-ids");
    }
  }
  *locator = scanned;
  locator->position = curr_token.start;
  if (positions) positions->second = curr_token.start;
  get_token();
  // Attributes after the declared name belong to the declared entity.
  if (attribute_list_starts()) append_attribute_list(&state->declarator_attributes, read_attribute_list(6));
}
