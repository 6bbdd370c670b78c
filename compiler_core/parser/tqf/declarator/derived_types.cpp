/* Pointer operators with their qualifiers, and the derived type list of a declarator: linking
   each new derived type at the open end with the checks of the combination (arrays of
   functions, functions returning arrays, pointers to references, restrict on function
   pointers), and the rebuild into canonical types once the base type is known. */
#include "compiler_core/parser/tqf/declarator/derived_types.h"

#include "compiler_core/parser/tqf/declarator/ptr_to_member_operators.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/data_members.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decl_specifiers/declared_type_attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

#include <utility>

namespace {

/* MISRA check of pointer indirection deeper than two levels. */
constexpr int32_t misra_pointer_levels = 84;

bool reference(const type_entry* type) { return type->kind == tk_pointer && (type->pointer.pointer_flags & pf_reference); }

type_entry* placeholder_pointer(type_entry* pointed_to, uint8_t pointer_flags) {
  type_entry* pointer = alloc_type(tk_pointer);
  pointer->pointer.pointed_to_type = pointed_to;
  pointer->pointer.pointer_flags = pointer_flags;
  pointer->later_flags |= unfinished_derived_type;
  return pointer;
}

/* Qualifiers on a placeholder: an unnamed typedef level that the rebuild turns into the
   qualified canonical type. */
type_entry* qualified_placeholder(type_entry* placeholder, qualifier_set qualifiers) {
  type_entry* level = alloc_type(tk_typeref);
  level->typeref.referenced_type = placeholder;
  level->typeref.typeref_qualifiers = qualifiers;
  level->later_flags |= unfinished_derived_type;
  return level;
}

/* What an unfinished type is under the qualified placeholders over it. */
type_entry* unqualified_placeholder(type_entry* type) {
  while (type->kind == tk_typeref && is_unfinished_derived_type(type)) type = type->typeref.referenced_type;
  return type;
}

/* The record of a chain of unfinished types whose base link is still open, or null when the
   chain is complete. */
type_entry* open_end_of(type_entry* type) {
  while (type && is_unfinished_derived_type(type)) {
    type_entry* link = *base_link_of(type);
    if (!link) return type;
    type = link;
  }
  return nullptr;
}

/* A typedef name of a routine type with `this` qualifiers that belongs to no class
   (`typedef void F() const;`): only a member may carry them. */
bool names_qualified_nonmember_routine(type_entry* type) {
  if (type->kind != tk_typeref || !type->header.name) return false;
  type_entry* routine = f_skip_typerefs(type);
  if (routine->kind != tk_routine || !routine->routine.supplement) return false;
  const routine_supplement* supplement = routine->routine.supplement;
  return !supplement->member_class_type && !no_qualifiers(supplement->this_qualifiers);
}

type_entry* pointer_operator(type_entry* type, bool base_known, uint16_t code, bool* deep_check_armed,
                             bool lvalue_ref_variant, bool* first_operator) {
  if (code == tok_ptr_to_member) return ptr_to_member_operator(type, base_known);
  // Qualifiers waiting for the type the parentheses' suffixes give are no operand to check yet.
  type_entry* operand = type && type->kind == tk_typeref && !type->typeref.referenced_type ? nullptr : type;
  if (operand && names_qualified_nonmember_routine(operand)) diag(ds_error, ec_ptr_or_ref_to_qualified_function_type);
  if (code == tok_star) {
    if (operand && reference(f_skip_typerefs(operand))) {
      diag(ds_error, 248);
      return base_known ? make_pointer_type(cached_error_type(), true, true) : cached_error_type();
    }
    if (*deep_check_armed && operand && !is_unfinished_derived_type(operand)) {
      type_entry* skipped = f_skip_typerefs(type);
      if (skipped->kind == tk_pointer && f_skip_typerefs(skipped->pointer.pointed_to_type)->kind == tk_pointer &&
          diag_if_enabled(ds_discretionary_error, 2323, misra_pointer_levels))
        *deep_check_armed = false;
    }
    return base_known ? make_pointer_type(type, true, true) : placeholder_pointer(type, 0);
  }
  bool rvalue = code == tok_amp_amp;
  if (operand && reference(f_skip_typerefs(operand))) {
    if (*first_operator && base_known) {
      *first_operator = false;
      type_entry* referenced = f_skip_typerefs(type)->pointer.pointed_to_type;
      bool collapsed_rvalue = rvalue && (f_skip_typerefs(type)->pointer.pointer_flags & pf_rvalue);
      return collapsed_rvalue ? make_rvalue_reference_type(referenced) : make_lvalue_reference_type(referenced);
    }
    diag(ds_error, 249);
    return cached_error_type();
  }
  if (operand && type_is_void(operand)) {
    diag(ds_error, 250);
    return cached_error_type();
  }
  if (!base_known) return placeholder_pointer(type, rvalue ? pf_reference | pf_rvalue : pf_reference);
  (void)lvalue_ref_variant;  // the adjustment of the referenced type is the type system's
  return rvalue ? make_rvalue_reference_type(type) : make_lvalue_reference_type(type);
}

/* A qualified name ends the pointer operators as the declarator's name (`T& C::f()`); a
   qualifier followed by "*" is scanned into the pointer-to-member token. */
bool starts_pointer_to_member() {
  if (curr_token.code == tok_identifier && peek_next_token_code() != tok_colon_colon) return false;
  figis(fgf_being_declared, nullptr);
  return curr_token.code == tok_ptr_to_member;
}

bool is_pointer_operator(bool is_cplusplus) {
  switch (curr_token.code) {
  case tok_star:
    return true;
  case tok_amp:
    return is_cplusplus;
  case tok_amp_amp:
    return is_cplusplus && type_language.rvalue_references_enabled;
  case tok_ptr_to_member:
    return is_cplusplus;
  case tok_colon_colon:
  case tok_identifier:
    return is_cplusplus && starts_pointer_to_member();
  default:
    return false;
  }
}

/* The qualifiers after one pointer operator, applied to its result. */
type_entry* qualify_operator_result(type_entry* result, decl_parse_state* state, decl_positions* positions) {
  source_position position = curr_token.start;
  qualifier_set qualifiers = scan_declarator_qualifiers(positions);
  if (no_qualifiers(qualifiers) && !qualifiers.extended) return result;
  state->specifier_qualifiers = qualifiers;
  if (!has_exact_qualifiers(qualifiers, tq_restrict)) state->qualifier_position = position;
  bool keep_restrict = false;
  if (qualifiers_intersect(qualifiers, tq_restrict)) {
    qualifiers = remove_qualifiers(qualifiers, tq_restrict);
    keep_restrict = check_restrict_target(result, &position);
  }
  if (qualifiers_intersect(qualifiers, tq_cv) && !is_unfinished_derived_type(result) && type_is_reference(result)) {
    diag_at(strict_severity_or(ds_warning), 512, &position);
    qualifiers = remove_qualifiers(qualifiers, tq_cv);
  }
  if (qualifiers_intersect(qualifiers, tq_memory | tq_extended) && !check_data_type_attributes(qualifiers, &position))
    return cached_error_type();
  if (keep_restrict) qualifiers = add_qualifiers(qualifiers, tq_restrict);
  return qualify_declarator_type(result, qualifiers);
}

bool is_restrict_pointer_level(type_entry* type) {
  for (; type; type = type->kind == tk_typeref ? type->typeref.referenced_type : nullptr)
    if (type->kind == tk_typeref && (type->typeref.typeref_qualifiers.qualifiers & tq_restrict)) return true;
  return false;
}

/* Restrict on a pointer whose pointed-to type turns out to be a routine: reported, and
   removed from the level that carries it. */
void check_for_restrict_qualifier(type_entry* new_type, type_entry* tail, derived_type_list* list) {
  if (!type_is_routine(new_type) || !is_restrict_pointer_level(list->head)) return;
  diag(ds_error, 644);
  for (type_entry* level = list->head; level && level != tail; level = *base_link_of(level)) {
    if (level->kind == tk_typeref) {
      if (!(level->later_flags & unfinished_derived_type))
        assertion_failed("check_for_restrict...:", "bad type kind");
      typeref_chain_changed(level);
      level->typeref.typeref_qualifiers.qualifiers &= ~tq_restrict;
    }
  }
}

/* The element of `array`; an incomplete class element is checked again, through the array, when
   the class is completed. */
type_entry* checked_array_element(type_entry* array, type_entry* element, decl_parse_state* state, bool parameter) {
  if (is_unfinished_derived_type(element)) {
    // Open arrays and placeholders are checked when the rebuild knows what they hold.
    if (unqualified_placeholder(element)->kind == tk_routine) {
      diag(ds_error, 88);
      return cached_error_type();
    }
    return element;
  }
  type_entry* skipped = f_skip_typerefs(element);
  if (type_is_complete_object(element)) {
    if (is_class_kind(skipped->kind) && has_flexible_array_member(skipped)) {
      // Elements after the first would overlap the array member of the one before.
      if (any_gnu_mode()) {
        diag(ds_warning, ec_nonstandard_array_with_flexible_array_element);
      } else {
        diag(ds_error, ec_flexible_array_member_not_allowed);
        return cached_error_type();
      }
    }
    if (cplusplus_mode() && type_is_abstract_class(element) && !(parameter && type_language.gnu_cplusplus_mode))
      diag_with_type(ds_error, 604, element);
    return element;
  }
  switch (skipped->kind) {
  case tk_pointer:
    if (!reference(skipped)) return element;
    diag(ds_error, 251);
    return cached_error_type();
  case tk_routine:
    diag(ds_error, 88);
    return cached_error_type();
  case tk_void:
    diag(ds_error, 89);
    return cached_error_type();
  case tk_error:
    return element;
  default:
    break;
  }
  if (type_is_enum(element) || is_class_kind(skipped->kind)) {
    if (!cplusplus_mode() && strict_mode) {
      diag_severity severity = strict_severity_or(ds_warning);
      diag(severity, 731);
      return severity >= ds_error ? cached_error_type() : element;
    }
    if (is_class_kind(skipped->kind) && !(parameter && type_language.gnu_cplusplus_mode))
      add_to_dependent_type_fixup_list(element, dfk_abstract_array_element, array, iek_type,
                                       &curr_token.diagnostic);
    return element;
  }
  if (state->context_flags_5 & dc5_no_element_checks) return element;
  diag(ds_error, 98);
  return cached_error_type();
}

type_entry* rebuild(type_entry* type);

/* The canonical form of one unfinished level, its base link rebuilt first. */
type_entry* rebuild_level(type_entry* type) {
  type_entry** link = base_link_of(type);
  type_entry* inner = rebuild(*link);
  type->later_flags &= ~unfinished_derived_type;
  switch (type->kind) {
  case tk_pointer:
    if (type_is_error(inner)) return inner;
    if (!reference(type)) return make_pointer_type(inner, true, true);
    return (type->pointer.pointer_flags & pf_rvalue) ? make_rvalue_reference_type(inner)
                                                     : make_lvalue_reference_type(inner);
  case tk_typeref:
    if (type_is_error(inner)) return inner;
    return qualified_type_of(inner, type->typeref.typeref_qualifiers.qualifiers,
                             type->typeref.typeref_qualifiers.extended);
  case tk_array:
    if (type_is_error(inner)) return inner;
    if (type_is_array_without_bound(inner)) {
      diag(ds_error, 98);
      return cached_error_type();
    }
    *link = inner;
    set_type_size(type);
    return type;
  case tk_routine:
    *link = inner;
    return type;
  case tk_ptr_to_member:
    return ptr_to_member_of(inner, type->ptr_to_member.member_class_type);
  default:
    assertion_failed("add_to_derived_type_list:", "bad type in list");
  }
}

/* A level's type attributes that waited for its base (`hold_deferred_type_attributes`) meet the
   level once it is rebuilt. */
type_entry* rebuild(type_entry* type) {
  if (!type || !is_unfinished_derived_type(type)) return type;
  attribute_entry* waiting = nullptr;
  if (type->kind != tk_routine) std::swap(waiting, type->header.attributes);
  type_entry* rebuilt = rebuild_level(type);
  if (!type_is_error(rebuilt)) apply_deferred_type_attributes(waiting, &rebuilt, nullptr);
  return rebuilt;
}

}  // namespace

type_entry* qualify_declarator_type(type_entry* type, qualifier_set qualifiers) {
  if (no_qualifiers(qualifiers) && !qualifiers.extended) return type;
  if (is_unfinished_derived_type(type)) return qualified_placeholder(type, qualifiers);
  return qualified_type_of(type, qualifiers.qualifiers, qualifiers.extended);
}

bool is_unfinished_derived_type(const type_entry* type) { return type && (type->later_flags & unfinished_derived_type); }

type_entry** base_link_of(type_entry* type) {
  switch (type->kind) {
  case tk_pointer:
    return &type->pointer.pointed_to_type;
  case tk_array:
    return &type->array.element_type;
  case tk_routine:
    return &type->routine.return_type;
  case tk_typeref:
    return &type->typeref.referenced_type;
  case tk_ptr_to_member:
    return &type->ptr_to_member.member_type;
  default:
    assertion_failed("base_link_of:", "not a derived type");
  }
}

bool starts_declarator_qualifiers() {
  switch (curr_token.code) {
  case tok_kw_const:
  case tok_kw_volatile:
  case tok_kw_restrict:
  case tok_kw_gnu_restrict:
  case tok_zrn_type_qualifier:
  case tok_zrn_memory_attribute:
    return true;
  default:
    return false;
  }
}

qualifier_set scan_declarator_qualifiers(decl_positions* positions) {
  decl_parse_state qualifiers;
  init_decl_parse_state(&qualifiers, curr_token.start);
  if (positions) positions->third = curr_token.start;
  decl_specifiers(0x400, &qualifiers, nullptr);
  return qualifiers.specifier_qualifiers;
}

namespace {

/* GNU attributes after a declarator part that are not bound to types belong to the declared
   entity: they move to the declaration's list; the rest stays for the type. After an array part
   or a parameter list outside parentheses the list follows the whole declarator, and the array's
   element or the routine's result is not known yet: the type attributes that wait for the
   declared type (`mode`) move too. */
attribute_entry* move_declaration_attributes(attribute_entry* list, decl_parse_state* state, type_entry* type) {
  bool nested = state->context_flags_1 & dc1_nested_declarator;
  bool routine_or_array = type->kind == tk_routine || type->kind == tk_array;
  uint8_t moved_location = routine_or_array && !nested ? al_after_declarator : al_moved_to_declaration;
  bool deferred_types_move = routine_or_array && !nested;
  attribute_list written{};
  append_attribute_list(&written, list);
  attribute_entry* moved = take_from_attribute_list(&written, [&](const attribute_entry* attribute) {
    bool moves = (attribute->flags & atf_deferred_type) ? deferred_types_move : !attribute_stays_with_type(attribute);
    return attribute->syntax == as_gnu && moves;
  });
  for (attribute_entry* attribute = moved; attribute; attribute = attribute->next) attribute->location = moved_location;
  append_attribute_list(&state->declarator_attributes, moved);
  return written.head;
}

/* A part inside parentheses whose base is not linked yet (`int (* __attribute__((mode(QI))) p)`)
   is no type yet that a mode could size or a message name: the type attributes that wait for
   their type stay with the part until it is rebuilt. A routine part keeps its own list there. */
attribute_entry* hold_deferred_type_attributes(attribute_entry* list, type_entry* part) {
  if (!is_unfinished_derived_type(part) || part->kind == tk_routine) return list;
  attribute_list written{};
  append_attribute_list(&written, list);
  attribute_entry* waiting = take_from_attribute_list(&written, [](const attribute_entry* attribute) {
    return attribute->syntax == as_gnu && (attribute->flags & atf_deferred_type);
  });
  *last_attribute_link(&part->header.attributes) = waiting;
  return written.head;
}

/* Attributes read where the declarator has made no type yet (`int ((__attribute__((mode(QI))) x))`):
   GNU ones are the declared entity's, as if written after the declarator; other syntaxes have
   nothing to belong to here. */
void entity_attributes_without_type(attribute_entry* list, decl_parse_state* state) {
  attribute_list stray{};
  for (attribute_entry* attribute = list; attribute;) {
    attribute_entry* next = attribute->next;
    attribute->next = nullptr;
    if (attribute->syntax == as_gnu) {
      attribute->location = al_after_declarator;
      append_attribute_list(&state->declarator_attributes, attribute);
    } else {
      append_attribute_list(&stray, attribute);
    }
    attribute = next;
  }
  reject_attributes_here(&stray);
}

}  // namespace

void scan_declarator_attributes(decl_parse_state* state, type_entry** type_slot) {
  if (!attribute_list_starts()) return;
  // Right after the "(" of a nested declarator that has no pointer operator before it there
  // is no type yet: such attributes can only be the declared entity's.
  type_entry* type = *type_slot ? skip_unnamed_typerefs(*type_slot) : nullptr;
  uint8_t location = al_after_declarator;
  if (!type) location = al_specifiers;
  else if (type->kind == tk_pointer || type->kind == tk_ptr_to_member) location = al_pointer;
  else if (type->kind == tk_routine) location = al_parameter_list;
  else if (type->kind == tk_array) location = al_array;
  else if (state->context_flags_1 & dc1_nested_declarator) location = al_specifiers;
  attribute_entry* list = read_attribute_list(location);
  if (!type) {
    entity_attributes_without_type(list, state);
    return;
  }
  if (lexical_settings.gnu_attribute_spelling) list = move_declaration_attributes(list, state, type);
  list = hold_deferred_type_attributes(list, *type_slot);
  apply_declarator_type_attributes(list, type_slot, state);
}

type_entry* scan_ptr_operators(type_entry* base_type, decl_parse_state* state, bool is_cplusplus,
                               bool lvalue_ref_variant, qualifier_set* pending_quals, bool* ptr_to_member_seen,
                               decl_positions* positions) {
  *ptr_to_member_seen = false;
  bool deep_check_armed = true;
  bool first_operator = true;
  bool base_known = base_type != nullptr;
  type_entry* type = base_type;
  if (extension_mode) {
    if (curr_token.code == tok_kw_const || curr_token.code == tok_kw_volatile || curr_token.code == tok_kw_restrict ||
        curr_token.code == tok_kw_gnu_restrict) {
      diag(ds_error, 2157);
      get_token();
    } else if (curr_token.code == tok_zrn_type_qualifier || curr_token.code == tok_zrn_memory_attribute) {
      decl_parse_state attributes;
      init_decl_parse_state(&attributes, curr_token.start);
      if (positions) positions->third = curr_token.start;
      decl_specifiers(0x10000400, &attributes, nullptr);
      if (base_known) type = qualify_declarator_type(type, attributes.specifier_qualifiers);
      // Inside parentheses they qualify what the first pointer points to, which the suffixes
      // after the parentheses give (`void (__interrupt *p)(void)`).
      else if (is_pointer_operator(is_cplusplus)) type = qualified_placeholder(nullptr, attributes.specifier_qualifiers);
      else if (pending_quals) *pending_quals = attributes.specifier_qualifiers;
    }
  }
  for (int32_t operators = 1; is_pointer_operator(is_cplusplus); ++operators) {
    check_nesting_levels(nk_declarator, operators, curr_token.start);
    curr_token.diagnostic = curr_token.start;
    uint16_t code = curr_token.code;
    if (code == tok_ptr_to_member) *ptr_to_member_seen = true;
    type = pointer_operator(type, base_known, code, &deep_check_armed, lvalue_ref_variant, &first_operator);
    get_token();
    if (starts_declarator_qualifiers()) type = qualify_operator_result(type, state, positions);
    scan_declarator_attributes(state, &type);
    first_operator = false;
  }
  return type;
}

bool check_restrict_target(type_entry* type, const source_position* position) {
  if (is_unfinished_derived_type(type)) return true;  // its pointed-to type is checked on linking
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_error || skipped->kind == tk_template_param) return true;
  if (skipped->kind == tk_pointer || skipped->kind == tk_ptr_to_member) {
    type_entry* target = skipped->kind == tk_pointer ? skipped->pointer.pointed_to_type
                                                     : skipped->ptr_to_member.member_type;
    if (!type_is_routine(target)) return true;
    diag_at(ds_error, 644, position);
    return false;
  }
  diag_at(ds_error, 643, position);
  return false;
}

void check_return_type_qualifiers(type_entry* type, decl_parse_state* state) {
  if (cplusplus_mode() && (type_is_class(type) || type_is_template_param(type))) return;
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (has_exact_qualifiers(qualifiers, tq_restrict)) return;
  if (!qualifiers_intersect(state->specifier_qualifiers, tq_cvr)) return;
  bool only_volatile = (qualifiers.qualifiers & tq_cvr) == tq_volatile;
  bool remark = !cplusplus_mode() && type_is_void(type) && only_volatile;
  diag_at(remark ? ds_remark : ds_warning, 815, &state->qualifier_position);
}

bool check_declarator_return_type(type_entry* type, decl_parse_state* state, const source_position* position) {
  type_entry* skipped = is_unfinished_derived_type(type) ? unqualified_placeholder(type) : f_skip_typerefs(type);
  if (skipped->kind == tk_routine) {
    diag_at(ds_error, 90, position);
    return false;
  }
  if (skipped->kind == tk_array) {
    diag_at(ds_error, 91, position);
    return false;
  }
  if (cplusplus_mode() && type_language.vla_enabled && !is_unfinished_derived_type(type) && type_contains_vla(type)) {
    diag_at(ds_error, 1403, position);
    return false;
  }
  if (!is_unfinished_derived_type(type) && qualifiers_intersect(cumulative_type_qualifiers(type, false), tq_cvr))
    check_return_type_qualifiers(type, state);
  return true;
}

type_entry* add_to_derived_type_list(type_entry* new_type, derived_type_list* list, decl_parse_state* state,
                                     bool parameter) {
  if (list->head && !list->tail) {
    // An error closed the list early; what the rest of the declarator adds is dropped.
    return type_is_error(list->head) ? list->head : innermost_declarator_base_type(list->head);
  }
  if (!list->head) {
    list->head = new_type;
    list->tail = open_end_of(new_type);
  } else {
    type_entry* tail = list->tail;
    type_entry* linked = new_type;
    switch (tail->kind) {
    case tk_pointer:
      if (reference(tail) && type_is_void(new_type)) {
        diag(ds_error, 250);
        linked = cached_error_type();
      } else if (!is_unfinished_derived_type(new_type) && type_is_reference(new_type)) {
        diag(ds_error, reference(tail) ? 249 : 248);
        linked = cached_error_type();
      }
      check_for_restrict_qualifier(new_type, tail, list);
      break;
    case tk_routine: {
      const source_position* position =
          has_position(&state->trailing_return_position) ? &state->trailing_return_position : &curr_token.diagnostic;
      if (!check_declarator_return_type(new_type, state, position)) {
        linked = cached_error_type();
      } else if (language_dialect == ld_old_c && !is_unfinished_derived_type(new_type)) {
        type_entry* skipped = f_skip_typerefs(new_type);
        if (skipped->kind == tk_float && skipped->floating.float_kind == fk_float) linked = cached_float_type(fk_double);
      }
      break;
    }
    case tk_array:
      linked = checked_array_element(tail, new_type, state, parameter);
      break;
    case tk_ptr_to_member:
      if (!check_ptr_to_member_type(new_type)) linked = cached_error_type();
      check_for_restrict_qualifier(new_type, tail, list);
      break;
    case tk_typeref:
      break;
    default:
      assertion_failed("add_to_derived_type_list:", "bad type in list");
    }
    *base_link_of(tail) = linked;
    if (tail->kind == tk_routine && cplusplus_mode() && !is_unfinished_derived_type(linked))
      check_abstract_return_type(tail, &curr_token.diagnostic);
    list->tail = linked == new_type ? open_end_of(new_type) : nullptr;
  }
  if (list->tail) return nullptr;
  list->head = rebuild(list->head);
  return type_is_error(list->head) ? list->head : innermost_declarator_base_type(list->head);
}
