/* Character arrays initialized from string literals, and arrays of unknown bound completed by
   their initializer. */
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"

#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/prior_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* A string literal is the whole initializer only when no operator can continue it. */
bool ends_initializer_value(uint16_t code) {
  // This looks at the token after the literal. In `"ab"[0]` that token is `[`, so the answer is
  // false and the literal is left to be read as part of an expression.
  switch (code) {
  case tok_comma:
  case tok_semicolon:
  case tok_rbrace:
  case tok_rparen:
  case tok_end_of_source:
    return true;
  default:
    return false;
  }
}

// A narrow string (kind 0) fits any character element except bool. A wider string needs a
// non-character integral element of the same integer kind as its own, whatever the sign. A
// template parameter matches every string, since its type is not known yet.
bool string_kind_matches(type_entry* element, uint8_t char_kind) {
  if (type_is_template_param(element)) return true;
  if (char_kind == 0) return type_is_character(element) && !type_is_bool(element);
  if (!type_is_integral(element) || type_is_character(element)) return false;
  return int_kinds_match_ignoring_sign(f_skip_typerefs(element), f_skip_typerefs(string_element_type(char_kind)));
}

}  // namespace

// False means that the value is not a string for this array, and the caller must scan it another
// way. True means that `*result` is set, to an error constant if the string did not fit.
bool scan_string_initializer(initializer_cursor* cursor, type_entry** in_out_type, constant_entry** result,
                             initializer_scan_state* scan_state) {
  if (!type_is_any_char_array(*in_out_type) && !(type_is_array(*in_out_type) &&
                                                  type_is_template_param(array_element_type(*in_out_type))))
    return false;
  constant_entry* string = nullptr;
  source_position position = curr_token.start;
  operand_list* queue = scan_state ? &scan_state->values : nullptr;
  if (queue && queue->head) {
    // A string that brace elision queued for the first character array of an element.
    const operand& queued = queue->head->value;
    // The kind is tested before anything is taken, so a value that is not a string stays queued
    // for the array's elements.
    if (queued.kind != opk_constant || queued.value.constant.kind != ck_string) return false;
    operand taken;
    take_first_operand(&taken, queue);
    string = duplicate_constant(&taken.value.constant);
    position = taken.start_position;
  } else if (curr_token.code == tok_lparen && scan_state && !(cursor && cursor->braced)) {
    // The value of an unbraced array: anything but a string in parentheses is left queued for
    // the array's elements, which brace elision gives it.
    constant_entry scanned;
    scan_state->state->initializer_values = queue;
    if (!scan_parenthesized_string_initializer(scan_state->static_storage, queue, &scanned)) return false;
    string = duplicate_constant(&scanned);
    if (strict_mode) diag_at(strict_discretionary_severity(), ec_nonstandard_parenthesized_string_initializer, &position);
  } else {
    if (curr_token.code != tok_string_literal || !ends_initializer_value(peek_next_token_code())) return false;
    // The token's constant is copied because fitting may shorten the string and change its type in
    // place.
    string = duplicate_constant(curr_token.constant);
    get_token();
  }
  // Inside braces GNU C keeps what fits of a string that is too long for its array.
  bool too_long = false;
  bool keeps_what_fits = scan_state && type_language.gnu_c_mode;
  // A null pointer in the last argument makes an overlong string fail, while a real one makes it
  // succeed truncated. A string that already has the error type gets no second message.
  if (string->kind != ck_string || !fit_string_to_char_array(in_out_type, string, keeps_what_fits ? &too_long : nullptr)) {
    if (!type_is_error(string->type)) diag_with_types_at(ds_error, 144, &position, string->type, *in_out_type);
    *result = alloc_error_constant();
    return true;
  }
  if (too_long) diag_at(ds_warning, ec_excess_characters_in_literal_ignored, &position);
  *result = string;
  type_entry* array = f_skip_typerefs(*in_out_type);
  // The length is in bytes and counts the terminator. For `char a[5]` and `"ab"`, 3 / 1 < 5, so
  // elements remain to be filled. The type is read again after fitting because an array without a
  // bound has been replaced by one that has it.
  if (scan_state && !(array->array.array_flags & af_variable_length) &&
      string->string.length / f_skip_typerefs(string_element_type(string->flags_a & cfa_char_kind_mask))->size <
          array_element_count(array))
    scan_state->more_elements = true;
  return true;
}

// May replace the array type or shorten the string, but reports nothing itself. With `"ab"` the
// count is 3: `char a[]` gets bound 3 and `char a[3]` takes it unchanged. `char a[2]` drops only
// the terminator in C, but in C++ it fails unless `out_too_long` is given.
bool fit_string_to_char_array(type_entry** in_out_type, constant_entry* string, bool* out_too_long) {
  type_entry* array = f_skip_typerefs(*in_out_type);
  uint8_t char_kind = string->flags_a & cfa_char_kind_mask;
  if (!string_kind_matches(array_element_type(array), char_kind)) return false;
  uint64_t char_size = f_skip_typerefs(string_element_type(char_kind))->size;
  uint64_t count = string->string.length / char_size;
  if (array->array.array_flags & af_variable_length) return true;
  if (type_is_array_without_bound(array)) {
    make_array_type_with_bound(in_out_type, count);
    return true;
  }
  uint64_t bound = array_element_count(array);
  if (bound >= count) return true;
  if (count != bound + 1 || cplusplus_mode()) {
    if (!out_too_long) return false;
    *out_too_long = true;
  }
  // Type and length must shrink together, or the constant would disagree with its own array type.
  // The 64-bit bound is passed as its low and high halves.
  string->type = string_literal_array_type(char_kind, uint32_t(bound), uint32_t(bound >> 32));
  string->string.length = bound * char_size;
  return true;
}

// Works on a copy, so that other declarations sharing the type keep it without a bound: with
// `typedef char T[]`, two variables of type T can get different bounds.
void make_array_type_with_bound(type_entry** in_out_type, uint64_t count) {
  type_entry* array = f_skip_typerefs(*in_out_type);
  if (array->array.array_flags & (af_variable_length | af_dependent_constant_bound | af_dependent_expression_bound))
    assertion_failed("make_array_type_with_bound:", "variable or non-constant bound");
  type_entry* copy = alloc_type(tk_array);
  copy_type_contents(copy, array, false);
  copy->array.element_count = count;
  if (count == 0 && gnu_mode()) copy->array.array_flags |= af_bound_given;
  // The copied size belongs to the array before it had this bound, so it is cleared and computed
  // again from the new element count.
  copy->size = 0;
  set_type_size(copy);
  add_to_types_list(copy, 0);
  *in_out_type = copy;
}

void complete_array_variable_type(type_entry* final_type, const source_position& position,
                                  symbol_entry* external_entity, variable_entry* variable, int linkage) {
  // This must come before the assignment below, because it still needs the variable's earlier type
  // to compare with the final one.
  if (linkage != 0 && external_entity)
    reconcile_external_symbol_types(external_entity, position, final_type, ds_error, variable->type);
  // An array that still has no bound here was not completed by its initializer, so the variable
  // gets the error type.
  if (type_is_array_without_bound(final_type)) {
    diag_at(ds_error, 1345, &position);
    final_type = cached_error_type();
  }
  variable->type = final_type;
}
