/*
 * Replaces the placeholder in a declared `auto` type by the type its initializer gives. The
 * initializer is scanned first into an operand; deduce then walks the declared form and the
 * operand's type together, and substitute rebuilds the declared form around what was found. The
 * scanned operand stays in read_ahead, which the scan and the later take share, so the deduction
 * has to run before take_read_ahead_initializer can hand the value on.
 */
#include "compiler_core/parser/tqf/expr/auto_deduction.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

operand_list read_ahead = {nullptr, nullptr};

bool is_placeholder(type_entry* type) { return type_is_auto_placeholder(f_skip_typerefs(type)); }

/* The argument's type as a by-value parameter receives it: arrays and functions decay, and the
   top-level qualifiers (memory attribute included) go. */
type_entry* decayed_argument_type(type_entry* type) {
  if (type_is_array(type)) return pointer_type_to(array_element_type(type));
  if (type_is_routine(type)) return pointer_type_to(type);
  return unqualified_type(type);
}

/* Matches the pattern against the argument level by level; at the placeholder, what the
   argument has beyond the pattern's const and volatile is deduced. */
bool deduce(type_entry* pattern, type_entry* argument, type_entry** deduced) {
  if (is_placeholder(pattern)) {
    // For `const auto*` and a pointer to const volatile int, const is already written, so only
    // volatile stays in the deduced type; substitute puts the const back.
    qualifier_set written = cumulative_type_qualifiers(pattern, false);
    qualifier_set kept = remove_qualifiers(cumulative_type_qualifiers(argument, false), written.qualifiers & tq_cv);
    *deduced = qualified_type(unqualified_type(argument), kept.qualifiers, kept.extended);
    return true;
  }
  // References never reach this point from auto_type_deduced_from, which strips them first. A
  // pointer pattern against a non-pointer fails and leaves `*deduced` unset.
  if (type_is_pointer_not_reference(pattern) && type_is_pointer_not_reference(argument))
    return deduce(type_pointed_to(pattern), type_pointed_to(argument), deduced);
  return false;
}

// Works from the placeholder outwards and needs a successful deduce first: only then is each layer
// above the placeholder known to be a reference or pointer that type_pointed_to can open.
type_entry* substitute(type_entry* pattern, type_entry* deduced) {
  qualifier_set written = cumulative_type_qualifiers(pattern, false);
  if (is_placeholder(pattern)) return qualified_type(deduced, written.qualifiers, written.extended);
  type_entry* inner = substitute(type_pointed_to(pattern), deduced);
  if (type_is_lvalue_reference(pattern)) return make_lvalue_reference_type(inner);
  if (type_is_rvalue_reference(pattern)) return make_rvalue_reference_type(inner);
  return qualified_type(pointer_type_to(inner), written.qualifiers, written.extended);
}

}  // namespace

type_entry* auto_type_deduced_from(type_entry* declared, const operand& value) {
  type_entry* argument = value.type;
  // The error type, not null, is returned here, because null would make the caller report a second
  // message for the same initializer.
  if (type_is_error(argument)) return cached_error_type();
  if (type_is_flagged_nullptr_t(argument)) argument = cached_type_kind15();
  type_entry* pattern = declared;
  if (type_is_reference(declared)) {
    pattern = type_pointed_to(declared);
    // `auto&&` forwards: an lvalue makes it an lvalue reference.
    bool plain = no_qualifiers(cumulative_type_qualifiers(pattern, false));
    if (type_is_rvalue_reference(declared) && plain && is_placeholder(pattern) && value.value_class == vc_lvalue)
      return make_lvalue_reference_type(argument);
  } else {
    // Only the by-value form decays: for an `int[3]` argument `auto` gives `int*`, while `auto&`
    // keeps the array and refers to `int[3]`.
    argument = decayed_argument_type(argument);
  }
  type_entry* deduced = nullptr;
  if (!deduce(pattern, argument, &deduced)) return nullptr;
  return substitute(declared, deduced);
}

void deduce_auto_type_from_initializer(decl_parse_state* state, bool static_storage) {
  symbol_entry* entity = state->entity;
  variable_entry* variable = entity && (entity->kind == sk_variable || entity->kind == sk_static_data_member)
                                 ? entity->value.variable
                                 : nullptr;
  if (!variable) diag_internal_error("deduce_auto_type_from_initializer: no variable");
  // Saved before the scan moves curr_token, so that the message points at the start of the
  // initializer.
  source_position at = curr_token.start;
  type_entry* deduced = nullptr;
  // A braced list deduces nothing here: there is no initializer-list type to deduce.
  if (curr_token.code != tok_lbrace) {
    operand value;
    prescan_initializer_expression(static_storage, &value, &read_ahead);
    deduced = auto_type_deduced_from(state->declared_type, value);
  }
  if (!deduced) {
    diag_at(ds_error, ec_cannot_deduce_auto_type, &at);
    deduced = cached_error_type();
  }
  // The state and the variable must agree on the type before the declaration check below runs,
  // also when it is the error type.
  state->declared_type = state->declarator_type = deduced;
  variable->type = deduced;
  pa_check_variable_declaration(variable, true);
}

bool take_read_ahead_initializer(operand* result) { return take_first_operand(result, &read_ahead) != 0; }
