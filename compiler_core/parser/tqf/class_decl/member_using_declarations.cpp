/* Member using-declarations. Each member named becomes a projection symbol of the class: the
   symbol base lookup would make for it, but with the declaration's access, its position, and a
   mark that it came from a using-declaration. A function joins the overload set of its name in
   the class; the class's own functions hide a projected one with the same parameters. */
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/decls/alias_declarations.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

// Expects the kind of an unwrapped symbol: sk_projection is not in the list, so a projection
// passed as it stands would answer false even when it stands for a function.
bool is_function_kind(uint8_t kind) {
  return kind == sk_member_function || kind == sk_routine || kind == sk_overloaded_function ||
         kind == sk_function_template;
}

/* `using B::B;` names B's constructors (through its injected name when they are implicit). */
bool is_constructor_or_destructor(const symbol_entry* target, const id_locator& locator) {
  if (locator.name_flags & lnf_destructor) return true;
  auto* qualifier = static_cast<const type_entry*>(locator.qualifier);
  // Identifiers are compared by address. For `using B::B;` lookup may find the injected class
  // name, a type, so a name that matches its own qualifier is settled before any routine is looked
  // for.
  if (qualifier && qualifier->header.symbol && qualifier->header.symbol->identifier == locator.identifier) return true;
  symbol_entry* single = target->kind == sk_overloaded_function ? target->value.first_overload : nullptr;
  const symbol_entry* routine_symbol = single ? unwrapped_symbol(single) : target;
  if (routine_symbol->kind != sk_member_function || !routine_symbol->value.routine) return false;
  uint8_t kind = routine_symbol->value.routine->special_kind;
  return kind == rsk_constructor || kind == rsk_destructor;
}

/* The class's own name for what the declaration names: the name without its qualifier. */
id_locator unqualified_locator(const id_locator& locator) {
  // Works on a copy. The qualifier, the flags that go with it and the symbol bound to the
  // qualified name are dropped together, so that coexisting_member asks the class scope for the
  // plain name.
  id_locator local = locator;
  local.name_flags = uint8_t(local.name_flags & ~(gnf_qualified | gnf_global_qualified));
  local.qualifier = nullptr;
  local.state_flags = uint8_t(local.state_flags & ~lsf_class_qualified);
  local.specific_symbol = nullptr;
  return local;
}

/* The member the declaration names and the base it is named through, or null after an error. */
symbol_entry* named_base_member(class_def_state* class_state, id_locator* locator, const source_position& start,
                                base_class_entry** base) {
  type_entry* class_type = class_state->class_type;
  if (class_type->kind == tk_union) {
    diag_at(ds_error, ec_no_access_or_using_decl_in_union, &start);
    return nullptr;
  }
  if (locator->state_flags & lsf_erroneous) return nullptr;
  if (!(locator->state_flags & lsf_class_qualified)) {
    diag_at(ds_error, ec_class_qualified_name_required, &locator->position);
    return nullptr;
  }
  symbol_entry* found =
      generalized_identifier_lookup.lookup_name(locator, locator->qualifier, true);
  if (!found) {
    // The flag was clear when tested above, so lookup itself has marked the locator since; saying
    // "not a member" as well would only add a second message for one failure.
    if (!(locator->state_flags & lsf_erroneous))
      diag_with_string_and_symbol_at(ds_error, ec_not_a_member, &locator->position, locator->identifier->spelling,
                                     static_cast<type_entry*>(locator->qualifier)->header.symbol);
    return nullptr;
  }
  symbol_entry* target = unwrapped_symbol(found);
  if (is_constructor_or_destructor(target, *locator)) {
    diag_at(strict_mode ? ds_error : ds_discretionary_error, ec_no_ctor_or_dtor_using_declaration,
            &locator->position);
    return nullptr;
  }
  if (found->flags_b & sfb_ambiguous) {
    diag_with_symbol_at(ds_error, ec_ambiguous_name, &locator->position, found);
    return nullptr;
  }
  if (locator->byte & gsf_template_args) {
    diag_at(ds_error, ec_template_id_not_allowed, &locator->position);
    return nullptr;
  }
  *base = find_base_class(class_type, static_cast<type_entry*>(locator->qualifier));
  // Lookup searched the qualifier, whatever its relation to this class, so finding a member proves
  // nothing about inheritance: in a class derived from B alone, `using X::f;` can pass lookup and
  // is refused here.
  if (!*base) {
    diag_at(ds_error, ec_bad_base_class, &locator->position);
    return nullptr;
  }
  // A field or a function belongs with one particular base subobject. If D reaches B through both
  // B1 and B2, `using B::field;` cannot say which B is meant, while a static data member is the
  // same through either path and passes.
  bool needs_one_subobject = target->kind == sk_field || target->kind == sk_member_function ||
                             target->kind == sk_overloaded_function;
  if (((*base)->base_flags & bcf_ambiguous) && needs_one_subobject) {
    diag_with_symbol_at(ds_error, ec_ambiguous_name, &locator->position, found);
    return nullptr;
  }
  return found;
}

/* A name the class has already may stand beside the using-declaration only when both are
   functions; answers the class's symbol for the name (null: none), or sets `refused`. */
symbol_entry* coexisting_member(class_def_state* class_state, const id_locator& locator, symbol_entry* named,
                                bool* refused) {
  *refused = false;
  id_locator local = unqualified_locator(locator);
  symbol_entry* present = curr_scope_id_lookup(&local, lo_projection_allowed);
  // Naming the same entity again is not refused here. The symbol goes back to the caller so that
  // conflicts_with_present can tell a plain repeat from a change of access.
  if (!present || unwrapped_symbol(present) == unwrapped_symbol(named)) return present;
  if (is_function_kind(unwrapped_symbol(present)->kind) && is_function_kind(unwrapped_symbol(named)->kind))
    return present;
  diag_with_string_and_position_at(ds_error, ec_id_already_declared, &locator.position,
                                   locator.identifier->spelling, &present->position);
  (void)class_state;
  *refused = true;
  return nullptr;
}

bool same_projected(const symbol_entry* member, const symbol_entry* target) {
  return member->kind == sk_projection && member->value.projection->projected == target;
}

/* 941 when the class names the member by a using-declaration already, 720 when that one gave
   another access, 735 when the class declares a function of the same parameters itself. */
bool conflicts_with_present(symbol_entry* present, symbol_entry* target, uint8_t access, const source_position& at) {
  if (!present) return false;
  bool set = present->kind == sk_overloaded_function;
  for (symbol_entry* member = set ? present->value.first_overload : present; member;
       member = set ? member->next : nullptr) {
    if (same_projected(member, target)) {
      if ((member->word2.flag_byte & projection_access_mask) != access) {
        diag_with_symbol_at(ds_error, ec_cannot_change_access, &at, target);
      } else {
        // A repeat adds nothing, so outside strict mode it is a warning; the answer is still true,
        // which keeps a second projection of the member out of the class.
        diag_severity severity = strict_mode ? strict_discretionary_severity() : ds_warning;
        diag_with_symbol_at(severity, ec_duplicate_using_decl, &at, target);
      }
      return true;
    }
    // The kind tested is that of the entry itself, so the class's own functions are compared and
    // projections are passed over: f(int) taken from A does not stop f(int) of B from joining the
    // set, but an f(int) declared in the class does.
    bool both_members = member->kind == sk_member_function && target->kind == sk_member_function;
    if (both_members && same_parameter_types(member->value.routine->type, target->value.routine->type)) {
      diag_with_symbols_at(ds_error, ec_using_decl_conflicts_with_prev_decl, &at, target, member);
      return true;
    }
  }
  return false;
}

/* One member of the base made a name of the class; `*present` is the class's symbol for the
   name, which becomes the overload set of both. */
void declare_using_member(class_def_state* class_state, symbol_entry* member, symbol_entry** present,
                          const id_locator& locator) {
  symbol_entry* target = unwrapped_symbol(member);
  // Access is asked of the symbol as it was reached, since a projection can carry another access
  // than the entity behind it. Each function of an overload set is tested alone: an inaccessible
  // one is reported and the others still go in.
  if (!symbol_is_accessible(member)) {
    diag_with_symbol_at(ds_error, ec_no_access_to_name, &locator.position, target);
    return;
  }
  bool routine = target->kind == sk_member_function && target->value.routine;
  // Functions the compiler declared for the base are left out without a message, except an
  // assignment operator, which is projected like a declared function.
  if (routine && (target->value.routine->flags[3] & routine_compiler_declared) &&
      !(target->value.routine->special_kind == rsk_operator &&
        target->value.routine->special.operator_kind == opk_assign))
    return;
  if (conflicts_with_present(*present, target, class_state->access, locator.position)) return;
  type_entry* class_type = class_state->class_type;
  // The base is looked up again from the class that holds the member. With f declared in A and B
  // derived from A, `using B::f;` needs the base entry for A, not the one for B.
  base_class_entry* base = find_base_class(class_type, static_cast<type_entry*>(target->parent));
  if (!base) assertion_failed("declare_using_member:", "no base path");
  symbol_entry* projection = make_projection_symbol(target, class_type, base, nullptr, false);
  projection->word2.flag_byte = uint8_t(class_state->access | projection_by_using_declaration);
  projection->position = locator.position;
  // Joining may change the symbol that stands for the name, so the result goes back through
  // `present` for the next overload. With f(int) and f(long) in the base and no f in the class,
  // f(int) is entered in the scope by itself, then f(long) forms a set with it.
  if (*present && is_function_kind(unwrapped_symbol(*present)->kind)) {
    *present = add_symbol_to_overload_list(projection, *present, false, nullptr);
    return;
  }
  enter_and_link_symbol(projection, scope_depth, false);
  *present = projection;
}

void declare_named_members(class_def_state* class_state, symbol_entry* named, symbol_entry* present,
                           const id_locator& locator) {
  symbol_entry* target = unwrapped_symbol(named);
  if (target->kind != sk_overloaded_function) return declare_using_member(class_state, named, &present, locator);
  for (symbol_entry* member = target->value.first_overload; member; member = member->next)
    declare_using_member(class_state, member, &present, locator);
}

}  // namespace

// The mark is needed besides the kind, since base lookup makes projections too, and those do not
// come from a declaration in the class.
bool is_using_declared_member(const symbol_entry* symbol) {
  return symbol->kind == sk_projection && (symbol->word2.flag_byte & projection_by_using_declaration);
}

symbol_entry* using_declared_member_named(type_entry* class_type, const identifier_entry* name) {
  class_symbol_supplement* info = class_info_of(class_type);
  for (symbol_entry* member = info ? info->pointers.first_symbol : nullptr; member; member = member->scope_next) {
    if (member->identifier != name) continue;
    if (is_using_declared_member(member)) return member;
    // A projected function may sit in an overload set beside the class's own functions, so the set
    // is searched member by member. Any other symbol of the name is passed over without ending the
    // search.
    if (member->kind != sk_overloaded_function) continue;
    for (symbol_entry* overload = member->value.first_overload; overload; overload = overload->next)
      if (is_using_declared_member(overload)) return overload;
  }
  return nullptr;
}

bool starts_access_declaration() {
  bool qualifier_follows = curr_token.code == tok_colon_colon ||
                           (curr_token.code == tok_identifier && peek_next_token_code() == tok_colon_colon);
  // The call to figis comes after the cheap test because it folds the qualified name into the
  // current token. The peek then sees what follows the whole name: `B::x;` is accepted, `B::T y;`
  // is not, and its name stays folded.
  if (!qualifier_follows || !figis(0, nullptr)) return false;
  return (curr_token.locator.state_flags & lsf_class_qualified) && peek_next_token_code() == tok_semicolon;
}

void member_using_declaration(class_def_state* class_state, bool access_declaration) {
  source_position start = curr_token.start;
  if (!access_declaration) {
    get_token();
    // `using T = int;` is an alias, told apart by the "=" after an unqualified name. This path
    // returns before the stop-token count is raised, and expects its semicolon itself.
    if (curr_token.code == tok_identifier && peek_next_token_code() == tok_assign) {
      alias_declaration(class_state->class_type, start);
      expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
      return;
    }
    if (front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus)
      diag_at(ds_discretionary_error, ec_using_decl_in_embedded_cplusplus, &start);
  }
  if (curr_token.code == tok_kw_typename) not_built_yet("member_using_decl: typename names");
  // While the count is raised, error recovery can stop at the semicolon. Both branches below must
  // reach the matching decrement, so neither may return early.
  ++curr_stop_tokens().counts[tok_semicolon];
  if (!figis(0, nullptr)) {
    diag_error_then_recover(ec_exp_identifier);
    discard_curr_construct_pragmas();
  } else {
    id_locator locator = curr_token.locator;
    locator.position = curr_token.start;
    base_class_entry* base = nullptr;
    symbol_entry* named = named_base_member(class_state, &locator, start, &base);
    bool refused = !named;
    symbol_entry* present = named ? coexisting_member(class_state, locator, named, &refused) : nullptr;
    const char* class_name = class_state->class_type->header.name;
    // Compared by spelling, and skipped for a class without a name. In class D, `using B::D;`
    // would give a member the name of its own class.
    if (!refused && class_name && std::strcmp(class_name, locator.identifier->spelling) == 0) {
      diag_at(ds_error, ec_class_and_member_name_conflict, &locator.position);
      refused = true;
    }
    if (refused) {
      discard_curr_construct_pragmas();
    } else {
      reject_pending_pragmas();
      declare_named_members(class_state, named, present, locator);
    }
    get_token();
  }
  --curr_stop_tokens().counts[tok_semicolon];
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
}
