/* Data members. A member whose type cannot be one keeps its place with the error type, so that
   the layout and later references see an erroneous field instead of a missing one. */
#include "compiler_core/parser/tqf/class_decl/data_members.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/dependency_attributes.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

bool has_flexible_array_member(type_entry* class_type) {
  return class_type->class_type.class_flags[3] & cf4_flexible_array_member;
}

namespace {

/* The front-end checks of the MISRA C rules on incomplete members, bit-field types and unnamed
   members. */
constexpr int32_t misra_incomplete_field_check = 87;
constexpr int32_t misra_bit_field_type_check = 89;
constexpr int32_t misra_named_fields_check = 91;

void make_error_field(field_entry* field) { field->type = cached_error_type(); }

/* A member after a flexible array member: the array was not the last member after all. */
void reject_earlier_flexible_array(class_def_state* class_state) {
  field_entry* previous = class_state->last_field;
  type_entry* class_type = class_state->class_type;
  if (class_state->second_flags & cdf2_flexible_array_member) {
    diag_at(ds_error, ec_incomplete_type_not_allowed, &previous->header.position);
    make_error_field(previous);
    class_state->second_flags &= uint8_t(~cdf2_flexible_array_member);
    return;
  }
  bool c99_struct_rules = c99_mode && !type_language.gnu_c_mode && class_type->kind != tk_union;
  if (!c99_struct_rules || !has_flexible_array_member(class_type)) return;
  type_entry* previous_type = previous ? f_skip_typerefs(previous->type) : nullptr;
  if (!previous_type || !is_class_kind(previous_type->kind) || !has_flexible_array_member(previous_type))
    assertion_failed("check_field_type:", "flexible array member bookkeeping");
  diag_at(ds_error, ec_flexible_array_member_not_allowed, &previous->header.position);
  make_error_field(previous);
  class_type->class_type.class_flags[3] &= uint8_t(~cf4_flexible_array_member);
}

bool follows_named_member(const class_def_state* class_state) {
  return !(class_state->flags & cdf_no_data_member_yet) && (class_state->flags & cdf_named_member);
}

/* An incomplete member type: a flexible array member where one may stand, else 70. */
bool accept_incomplete_type(class_def_state* class_state, type_entry* type, const source_position& position) {
  bool flexible = (!cplusplus_mode() || type_language.gnu_cplusplus_mode) && type->kind == tk_array &&
                  type_is_array_without_bound(type) &&
                  !type_is_incomplete(type->array.element_type) && class_state->class_type->kind != tk_union &&
                  follows_named_member(class_state);
  if (flexible) {
    class_state->second_flags |= cdf2_flexible_array_member;
    diag_at_if_enabled(ds_discretionary_error, ec_misra_incomplete_field, misra_incomplete_field_check, &position);
    return true;
  }
  // A member whose type (or element type) depends on the template's parameters is checked
  // in each instance; the template's own class, still being defined, is incomplete here too.
  type_entry* element = type_or_innermost_element_type(type);
  bool own_class = f_skip_typerefs(element) == class_state->class_type;
  if (cplusplus_mode() && type_is_template_dependent(element) && !own_class) return true;
  f_instantiate_template_class(element);
  if (!type_is_incomplete(type)) return true;
  diag_at(ds_error, ec_incomplete_type_not_allowed, &position);
  return false;
}

/* A member whose struct type ends in a flexible array member. */
bool accept_class_with_flexible_array(class_def_state* class_state, const source_position& position) {
  type_entry* class_type = class_state->class_type;
  if (class_type->kind == tk_union || type_language.gnu_c_mode || !strict_mode) {
    class_type->class_type.class_flags[3] |= cf4_flexible_array_member;
    return true;
  }
  diag_at(ds_error, ec_flexible_array_member_not_allowed, &position);
  return false;
}

bool misra_bit_field_type_violated(type_entry* type) {
  if (type_is_enum(type)) return true;
  uint8_t kind = type->integer.int_kind;
  if (kind == ik_int) return !(type->integer.int_flags & if_written_signed);
  return kind != ik_unsigned_int;
}

bool standard_bit_field_type(type_entry* type) {
  if (type_is_enum(type)) return false;
  uint8_t kind = type->integer.int_kind;
  return kind == ik_int || kind == ik_unsigned_int || (c99_mode && type_is_bool(type));
}

/* The type of a bit-field; false when it cannot be one. */
bool check_bit_field_type(type_entry* type, const source_position& position) {
  if (type_is_integral(type)) {
    if (rule_is_active(misra_bit_field_type_check)) {
      if (misra_bit_field_type_violated(type))
        diag_at(ds_discretionary_error, ec_misra_unallowed_bitfield_type, &position);
      return true;
    }
    if (strict_mode && !standard_bit_field_type(type))
      diag_at(strict_severity_or(ds_warning), ec_nonstd_bit_field_type, &position);
    return true;
  }
  if (type->kind == tk_error || type->kind == tk_template_param) return true;
  diag_at(ds_error, ec_bad_bit_field_type, &position);
  return false;
}

/* Memory and type attributes on a member's type go by the target. */
bool target_accepts_field_type(type_entry* type, const source_position& position) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (!qualifiers_intersect(qualifiers, tq_memory | tq_extended)) return true;
  if (pa_check_field(type, false, &position)) return true;
  diag_at(ds_error, ec_zrn_illegal_declaration, &position);
  return false;
}

/* The checks of `check_field_type` after the flexible-array rule; false when the type is
   replaced by the error type. */
bool member_type_is_valid(class_def_state* class_state, type_entry* declared, const source_position& position,
                          bool is_bit_field) {
  type_entry* type = f_skip_typerefs(declared);
  if (type->kind == tk_routine) {
    diag_at(ds_error, ec_function_type_not_allowed, &position);
    return false;
  }
  if (type_language.vla_enabled && type_is_variably_modified(declared)) {
    diag_at(ds_error, ec_field_cannot_involve_vla_type, &position);
    return false;
  }
  if (type_is_incomplete(type) && !accept_incomplete_type(class_state, type, position)) return false;
  if (is_class_kind(type->kind) && !type_is_incomplete(type) && has_flexible_array_member(type) &&
      !accept_class_with_flexible_array(class_state, position))
    return false;
  if (!target_accepts_field_type(declared, position)) return false;
  if (cplusplus_mode() && type_is_abstract_class(type))
    report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &position, type);
  return !is_bit_field || check_bit_field_type(type, position);
}

/* A symbol of its own for an unnamed field, in the scope at `depth`. */
symbol_entry* fresh_unnamed_field_symbol(int32_t depth, const source_position& position) {
  symbol_entry* symbol = make_symbol(sk_field, fresh_unnamed_identifier(), position);
  enter_and_link_symbol(symbol, depth, true);
  return symbol;
}

symbol_entry* field_symbol_for(int32_t depth, field_entry* field, id_locator* locator, class_def_state* class_state,
                               bool unnamed_bit_field, bool made_unnamed) {
  const source_position& position = locator->position;
  if (unnamed_bit_field) {
    if (field->bit_size != 0)
      diag_at_if_enabled(ds_discretionary_error, ec_misra_named_fields, misra_named_fields_check, &position);
    return shared_unnamed_field_symbol();
  }
  if (class_state->declarator_flags & mdf_anonymous_member) {
    field->flags |= ff_anonymous_member;
    return fresh_unnamed_field_symbol(depth, position);
  }
  if (made_unnamed) return fresh_unnamed_field_symbol(depth, position);
  return declare_symbol_from_locator(sk_field, locator, depth, false);
}

/* Only a named field takes its symbol's name and declaration ranges. */
void link_field(symbol_entry* symbol, field_entry* field, type_entry* class_type, bool named) {
  if (named)
    set_entry_source_corresp(&field->header, symbol);
  else
    field->header.symbol = symbol;
  set_class_membership(symbol, &field->header, class_type);
  symbol->value.field = field;
}

/* The attributes written before the specifiers, among them and after the declarator; each field
   of the declaration gets copies of the shared lists. */
void apply_field_attributes(decl_parse_state* state, field_entry* field) {
  check_parameter_dependency_attributes(state);
  attach_and_apply_attributes(state->declarator_attributes.head, field, iek_field);
  state->declarator_attributes = {};
  // The specifiers' type attributes went with the type already; the leading list belongs to
  // every declarator, so each field gets a copy.
  attach_and_apply_attributes(copy_attribute_list(state->attributes.head), field, iek_field);
}

void append_field(class_def_state* class_state, field_entry* field) {
  if (class_state->last_field)
    class_state->last_field->next = field;
  else
    class_state->class_type->class_type.fields = field;
  class_state->last_field = field;
}

/* A member of class type (or an array of one) passes on what its class needs: the containing
   class is no longer plain old data when the member's class is not, and it must construct or
   destroy the member when the member's class must be. */
void note_member_class(class_def_state* class_state, type_entry* type) {
  type_entry* member_class = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_kind(member_class->kind) || !member_class->header.symbol || type_is_incomplete(member_class)) return;
  if (!(class_summary(class_info_of(member_class), 1) & css1_pod)) class_state->flags |= cdf_not_pod;
  note_subobject_needs(class_state, member_class);
}

/* A C++ field takes the access in force; what it is decides whether the class can still be
   an aggregate and plain old data. */
void note_cplusplus_field(class_def_state* class_state, field_entry* field) {
  set_member_access(field->header, class_state->access);
  if (class_state->access != ma_public) class_state->flags |= cdf_not_aggregate | cdf_not_pod;
  bool reference = type_is_reference(field->type);
  if (reference) class_state->flags |= cdf_not_pod;
  note_member_class(class_state, field->type);
  if (type_is_const_or_reference(field->type)) class_state->flags |= cdf_const_or_reference_member;
}

}  // namespace

bool check_union_member_class(type_entry* type, bool anonymous_member, const source_position& position) {
  type_entry* member_class = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_kind(member_class->kind) || type_is_template_dependent(member_class)) return true;
  class_symbol_supplement* info = class_info_of(member_class);
  if (!info) return true;
  bool plain = !class_declares_constructors(member_class) && (class_summary(info, 1) & css1_trivial_destructor);
  if (plain && (class_summary(info, 0) & css0_trivial_copy_assignment)) return true;
  diag_severity severity = plain && cfront_modes() ? ds_warning : ds_error;
  if (anonymous_member) {
    if (severity == ds_error) severity = ds_discretionary_error;
    diag_with_type_at(severity, ec_bad_nonstd_anonymous_union_field, &position, member_class);
  } else {
    diag_with_type_at(severity, ec_bad_union_field, &position, member_class);
  }
  return severity != ds_error;
}

void check_field_type(class_def_state* class_state, id_locator* locator, decl_parse_state* state, bool is_bit_field) {
  if (class_state->last_field) reject_earlier_flexible_array(class_state);
  if (!member_type_is_valid(class_state, state->declared_type, locator->position, is_bit_field))
    state->declared_type = cached_error_type();
  else if ((state->specifier_flags & dsf_mutable) && type_is_reference(state->declared_type))
    diag_at(strict_mode ? strict_discretionary_severity() : ds_warning, ec_reference_declared_mutable,
            &locator->position);
}

field_entry* declare_field(int32_t depth, decl_parse_state* state, id_locator* locator, class_def_state* class_state) {
  bool unnamed_bit_field = class_state->declarator_flags & mdf_unnamed_bit_field;
  bool is_bit_field = class_state->width.given;
  field_entry* field = alloc_field();
  field->header.position = locator->position;
  if (is_bit_field) {
    field->flags |= ff_bit_field;
    field->layout_flags |= flf_bit_field;
  }
  // A GNU type attribute after the declarator (`int f __attribute__((mode(QI)));`) makes the
  // member's type, which the width and layout checks read.
  apply_deferred_type_attributes(state->declarator_attributes.head, &state->declared_type, state);
  check_field_type(class_state, locator, state, is_bit_field);
  if (!unnamed_bit_field) class_state->flags |= cdf_named_member;
  bool anonymous = class_state->declarator_flags & mdf_anonymous_member;
  if (cplusplus_mode() && class_state->class_type->kind == tk_union && !anonymous &&
      !check_union_member_class(state->declared_type, false, locator->position))
    state->declared_type = cached_error_type();
  bool made_unnamed = false;
  if (is_bit_field) {
    made_unnamed = unnamed_bit_field;
    apply_bit_field_size(field, class_state->width.value, &made_unnamed, &state->declared_type, locator);
    made_unnamed = made_unnamed && !unnamed_bit_field;
  }
  field->type = state->declared_type;
  // A const object's mutable member may still be written.
  if (state->specifier_flags & dsf_mutable) {
    field->flags |= ff_mutable;
    class_state->class_type->class_type.class_flags[0] |= cf1_has_mutable_member;
  }
  symbol_entry* symbol = field_symbol_for(depth, field, locator, class_state, unnamed_bit_field, made_unnamed);
  if (unnamed_bit_field) field->flags |= ff_unnamed_bit_field;
  bool named = !unnamed_bit_field && !made_unnamed && !(class_state->declarator_flags & mdf_anonymous_member);
  link_field(symbol, field, class_state->class_type, named);
  state->entity = symbol;
  if (anonymous) link_anonymous_member_object(field);
  if (anonymous)
    reject_pending_pragmas();
  else
    process_bound_pragmas(symbol, nullptr);
  apply_field_attributes(state, field);
  if (any_gnu_mode() && state->asm_name)
    diag_at(ds_error, ec_field_with_asm_name_not_allowed, &state->asm_name_position);
  append_field(class_state, field);
  if (anonymous)
    check_anonymous_union_symbols(symbol, class_state->class_type,
                                  class_state->declarator_flags & mdf_nonstandard_anonymous_member);
  class_state->flags &= uint8_t(~cdf_no_data_member_yet);
  if (cplusplus_mode()) note_cplusplus_field(class_state, field);
  return field;
}

void declare_bit_field_or_field(decl_parse_state* state, id_locator* locator, class_def_state* class_state) {
  bit_field_width& width = class_state->width;
  width = {};
  if (curr_token.code == tok_colon) {
    width.given = true;
    width.position = curr_token.start;
    get_token();
    width.value = alloc_file_scope_constant(ck_integer);
    scan_integral_constant_expression_isolated(width.value);
    append_attribute_list(&state->declarator_attributes, scan_gnu_attribute_list(al_after_declarator));
    width.end = curr_token.start;
  }
  declare_field(scope_depth, state, locator, class_state);
}

void declare_error_field(type_entry* class_type, field_entry** last_field) {
  field_entry* field = alloc_field();
  field->type = cached_error_type();
  field->header.position = curr_token.start;
  link_field(fresh_unnamed_field_symbol(scope_depth, curr_token.start), field, class_type, false);
  if (*last_field)
    (*last_field)->next = field;
  else
    class_type->class_type.fields = field;
  *last_field = field;
}
