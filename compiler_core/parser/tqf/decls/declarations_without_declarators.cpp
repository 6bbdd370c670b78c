/* Declarations whose specifiers are followed by no declarator: a class or enumeration
   declaration, an anonymous union (or, with the extension, an anonymous struct) that becomes
   an unnamed object, and the useless or malformed forms, each with its message. */
#include "compiler_core/parser/tqf/decls/declarations_without_declarators.h"

#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

bool ends_without_declarator(uint16_t code) {
  return code == tok_semicolon || code == tok_at || code == tok_assign;
}

/* An unnamed class defined here becomes an object: a union in C++, any class with the
   anonymous-struct extension, and under GNU C++ a union named through a typedef. */
bool declares_anonymous_union(const decl_parse_state* state) {
  if (!(state->specifier_flags & dsf_type_defined) || (state->specifier_flags & dsf_tag_declared)) return false;
  if (state->specified_storage_class == dsc_typedef) return false;
  type_entry* type = state->specifier_type;
  type_entry* skipped = f_skip_typerefs(type);
  if (!is_class_kind(skipped->kind)) return false;
  // `const union { ... };` is still a union written here: its qualifiers are reported, not a reason
  // to refuse the object.
  if (cplusplus_mode() && skip_unnamed_typerefs(type)->kind == tk_union) return true;
  if (extension_mode != 0 || any_gnu_mode()) return true;
  return type_language.gnu_cplusplus_mode && skipped->kind == tk_union;
}

void report_anonymous_union_qualifiers(const decl_parse_state* state) {
  if (!qualifiers_intersect(cumulative_type_qualifiers(state->specifier_type, false), tq_cv)) return;
  if (extension_mode != 0) return;
  bool ignored = type_language.gnu_cplusplus_mode && type_language.gnu_version >= 40002;
  diag_at(ds_warning, ignored ? ec_anonymous_union_qualifier_ignored : ec_nonstandard_anonymous_union_qualifier,
          &state->qualifier_position);
}

/* "@" after the union: a placement `#pragma location` gave already must agree. */
void read_anonymous_union_placement(decl_parse_state* state) {
  get_token();
  location_record placement;
  if (!parse_location(&placement)) return;
  if (merge_location(placement, &state->attribute_record.location))
    diag_at(ds_warning, ec_zrn_LocatedTwice, &placement.position);
}

void declare_anonymous_union(decl_parse_state* state) {
  report_anonymous_union_qualifiers(state);
  type_entry* type = state->specifier_type;
  if (f_skip_typerefs(type)->header.name) assertion_failed("declaration_without_declarator:", "named anonymous union");
  if (extension_mode != 0 && curr_token.code == tok_at) read_anonymous_union_placement(state);
  make_anonymous_union_variable(state, type, state->specified_storage_class);
  f_skip_typerefs(type)->class_type.supplement->layout_flags |= clf_anonymous_object_declared;
  reject_pending_pragmas();
}

/* Qualifiers the declared type carries itself (through a typedef or an array type). */
bool type_carries_qualifiers(type_entry* type) {
  if (type->kind != tk_typeref && type->kind != tk_array) return false;
  return qualifiers_intersect(cumulative_type_qualifiers(type, false), tq_cvr);
}

/* A class or struct whose type attributes the target accepts keeps them quietly. */
bool type_attributes_accepted(type_entry* type, qualifier_set qualifiers) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_class && skipped->kind != tk_struct) return false;
  return installed_hook(fe_adapter_hooks.struct_type_attributes_allowed, "pa_struct_qualifiers_allowed")(
      qualifiers.extended);
}

bool cfront_mode() { return scope_language.cfront_mode || lexical_settings.cfront_2_1; }

void report_useless_declaration(decl_parse_state* state) {
  diag_at(warning_or_strict_severity(), ec_useless_decl, &curr_token.start);
  if (state->specified_storage_class != dsc_none) {
    bool mild = (!cplusplus_mode() && !state->asm_name) || cfront_mode();
    diag_at(mild ? ds_warning : ds_discretionary_error, ec_storage_class_requires_function_or_variable,
            &state->storage_position);
  } else if (state->specifier_flags & dsf_object_attributes) {
    diag_at(ds_discretionary_error, ec_zrn_object_attribute_not_allowed, &state->object_attribute_position);
  }
  qualifier_set qualifiers = state->specifier_qualifiers;
  diag_severity qualifier_severity = cplusplus_mode() ? strict_severity_or(ds_warning) : ds_warning;
  if (type_carries_qualifiers(state->specifier_type)) {
    diag_at(qualifier_severity, ec_useless_type_qualifiers, &state->qualifier_position);
  } else if ((qualifiers.qualifiers & tq_extended) && !type_attributes_accepted(state->specifier_type, qualifiers)) {
    diag_at(qualifier_severity, ec_useless_type_qualifiers, &state->qualifier_position);
  }
  if (state->specifier_flags & dsf_inline)
    diag_at(type_language.gnu_c_mode ? ds_warning : ds_error, ec_inline_and_nonfunction, &state->inline_position);
}

void report_declaration_without_declarator(decl_parse_state* state) {
  if (state->context_flags_3 & dc3_linkage_spec_single && type_is_enum(state->specifier_type))
    diag_at(ds_error, ec_enum_not_allowed, &curr_token.start);
  if (state->specified_storage_class == dsc_typedef) {
    bool enum_defined_elsewhere = !cplusplus_mode() && type_is_enum(state->specifier_type) &&
                                  !(state->specifier_flags & dsf_type_defined);
    bool mild = (state->specifier_flags & dsf_tag_declared) || enum_defined_elsewhere || !strict_mode;
    diag_at(mild ? ds_warning : strict_severity_or(ds_warning), ec_missing_typedef_name, &curr_token.start);
    return;
  }
  if (!(state->specifier_flags & dsf_tag_declared)) report_useless_declaration(state);
}

/* A K&R parameter declaration that declares a tag or defines a type declares no parameter. */
void report_tag_among_parameters(const decl_parse_state* state) {
  if (!(state->context_flags_3 & dc3_kr_parameters) || language_dialect == ld_old_c) return;
  if (!(state->specifier_flags & (dsf_tag_declared | dsf_type_defined))) return;
  diag_at(warning_or_strict_severity(), ec_decl_should_be_of_param, &curr_token.start);
}

bool declaration_without_declarator_at_terminator(decl_parse_state* state) {
  if (!(state->context_flags_4 & dc4_specifier_error)) {
    report_tag_among_parameters(state);
    if (declares_anonymous_union(state)) {
      declare_anonymous_union(state);
      return true;
    }
    report_declaration_without_declarator(state);
  }
  reject_pending_pragmas();
  return true;
}

bool malformed_declaration(decl_parse_state* state) {
  if (!(state->context_flags_4 & dc4_specifier_error)) {
    bool tag_among_parameters = (state->context_flags_3 & dc3_kr_parameters) &&
                                (state->specifier_flags & dsf_tag_declared);
    if (tag_among_parameters)
      diag_at(ds_error, ec_decl_should_be_of_param, &state->start_position);
    else
      diag_at(ds_error, ec_exp_identifier, &curr_token.start);
  }
  diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
  discard_curr_construct_pragmas();
  return true;
}

/* In C++ a name that was reported as naming no type where a type was meant cannot be the
   declarator either. */
bool erroneous_type_name_follows() {
  if (!cplusplus_mode() || !figis(0, nullptr)) return false;
  const id_locator& locator = curr_token.locator;
  symbol_entry* symbol = locator.specific_symbol;
  return (locator.state_flags & lsf_erroneous) && symbol && (symbol->kind == sk_type || is_tag_kind(symbol->kind));
}

}  // namespace

bool declaration_without_declarator(decl_parse_state* state) {
  bool ends;
  if (ends_without_declarator(curr_token.code)) {
    ends = declaration_without_declarator_at_terminator(state);
  } else if (!(state->specifier_flags & dsf_no_declarator_construct) && !erroneous_type_name_follows()) {
    return false;
  } else {
    ends = malformed_declaration(state);
  }
  report_unattached_attributes(state->attributes.head);
  return ends;
}
