/* Designators of initializer lists. */
#include "compiler_core/parser/tqf/decl_inits/designators.h"

#include "compiler_core/parser/tqf/decl_inits/cplusplus_aggregates.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

// The cursor's type becomes the error type instead of the scan stopping: the callers go on reading
// the designator's tokens, and their later checks for an error type fail without a second message.
void reject_designator_for_type(initializer_cursor* cursor, const source_position& position) {
  diag_at(ds_error, 1045, &position);
  cursor->type = cached_error_type();
}

// An array link passes a null `field` and its index; a member link passes its field and index 0.
void append_designator(initializer_cursor* cursor, field_entry* field, uint64_t index,
                       const source_position& position) {
  constant_entry* designator = alloc_constant(ck_designator);
  designator->designator.field = field;
  designator->designator.index = index;
  designator->header.position = position;
  append_initializer_element(cursor, designator);
}

/* A subscript of the level's array: false after a reported (or silent) rejection. */
bool scan_array_element_subscript(initializer_cursor* cursor, uint64_t* out_index) {
  source_position position = curr_token.start;
  constant_entry subscript;
  scan_integral_constant_expression(&subscript);
  if (subscript.kind == ck_error) return false;
  if (subscript.kind != ck_integer) assertion_failed("scan_array_element_subscript:", "bad constant kind");
  type_entry* array = f_skip_typerefs(cursor->type);
  if (type_is_error(array)) return false;
  // The value is held unsigned, so -1 reads as a huge number. The bound test would catch that, but
  // it is off for an array of unknown bound, hence the separate sign test. With a bound of 4, [3]
  // passes and [4] is error 175.
  bool negative = type_is_signed_integral(subscript.type) && int64_t(subscript.integer.value) < 0;
  bool beyond = !cursor->unknown_bound && subscript.integer.value >= array_element_count(array);
  if (negative || beyond) {
    diag_at(ds_error, 175, &position);
    return false;
  }
  *out_index = subscript.integer.value;
  return true;
}

bool scan_array_designator(initializer_cursor* cursor, bool* out_range) {
  source_position position = curr_token.start;
  *out_range = false;
  if (!type_is_array(cursor->type) && !type_is_error(cursor->type)) reject_designator_for_type(cursor, position);
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  // Recovery from a bad subscript can halt at "]" or "...". Both counts must be taken back on each
  // path, so the function does not return between here and the last decrement, even when a
  // subscript is invalid.
  ++stops.counts[tok_rbracket];
  ++stops.counts[tok_ellipsis];
  uint64_t first = 0;
  bool valid = scan_array_element_subscript(cursor, &first);
  uint64_t last = first;
  if (extended_designators_enabled() && curr_token.code == tok_ellipsis) {
    get_token();
    source_position second_position = curr_token.start;
    uint64_t second = 0;
    bool second_valid = scan_array_element_subscript(cursor, &second);
    // The order of the bounds is checked only when both were read: [5 ... 2] is 956, while a bound
    // already rejected draws no further message. Equal bounds are accepted.
    if (valid && second_valid && second < first) {
      diag_at(ds_error, 956, &second_position);
      valid = false;
    } else {
      valid = valid && second_valid;
      last = second;
      *out_range = true;
    }
  }
  --stops.counts[tok_ellipsis];
  expect_token_or_diag(tok_rbracket, 17);
  --stops.counts[tok_rbracket];
  if (!valid) return false;
  // The designator element holds just the first index, even for a range; the length is kept in the
  // repeat constant. [2 ... 5] gives index 2 and a count of 5 - 2 + 1 = 4.
  append_designator(cursor, nullptr, first, position);
  if (*out_range) {
    constant_entry* repeat = alloc_constant(ck_init_repeat);
    repeat->repeat.count = last - first + 1;
    cursor->repeat = repeat;
  }
  // For a single subscript `last` equals `first`, so `range_last` is set to a usable value in both
  // forms.
  cursor->index = first;
  cursor->range_last = last;
  return true;
}

// An unnamed field of another type, such as an unnamed bit-field, is not searched and cannot hold
// a designated name.
bool is_unnamed_class_member(const field_entry* field) {
  return !field->header.name && type_is_class(field->type);
}

/* The field named `name` in the class, also inside its anonymous struct and union members;
   `*out_member` is the class's own field that holds it (the field itself when it is direct). */
field_entry* find_named_field(type_entry* class_type, const char* name, field_entry** out_member) {
  for (field_entry* field = f_skip_typerefs(class_type)->class_type.fields; field; field = field->next) {
    field_entry* found = nullptr;
    if (field->header.name) {
      if (std::strcmp(field->header.name, name) == 0) found = field;
    } else if (is_unnamed_class_member(field)) {
      // The nested call reports the holder within the anonymous member, which is of no use here:
      // the caller wants the field of its own class. For struct { int a; struct { int b; }; } and
      // "b", the result is b and `*out_member` is the unnamed struct's field.
      field_entry* ignored = nullptr;
      found = find_named_field(field->type, name, &ignored);
    }
    if (found) {
      *out_member = field;
      return found;
    }
  }
  return nullptr;
}

/* The class's own field that is `target` or holds it inside anonymous members. */
field_entry* member_holding(type_entry* class_type, const field_entry* target) {
  // Compares field identity, not names, so it can be repeated at each level with the same target
  // and finds the next step down.
  for (field_entry* field = f_skip_typerefs(class_type)->class_type.fields; field; field = field->next)
    if (field == target || (is_unnamed_class_member(field) && member_holding(field->type, target))) return field;
  return nullptr;
}

/* Designates the level's member on the way to `target`: the target itself ends the pending
   designator, an anonymous member holding it keeps it pending for the next level. */
void designate_member_toward(initializer_scan_state* scan_state, initializer_cursor* cursor, field_entry* target,
                             const source_position& position) {
  // Handles one level per call. For a `b` inside one anonymous struct, the first call records the
  // struct's field and leaves b pending; the call for the struct's own level records b and clears
  // it.
  field_entry* member = member_holding(cursor->type, target);
  if (!member) assertion_failed("resolve_pending_field_designator:", "field not in the anonymous member");
  append_designator(cursor, member, 0, position);
  cursor->field = member;
  scan_state->pending_field = member == target ? nullptr : target;
}

/* "." name, or the GNU "name :" form. */
bool scan_field_designator(initializer_scan_state* scan_state, initializer_cursor* cursor, bool* out_gnu_form) {
  source_position position = curr_token.start;
  *out_gnu_form = curr_token.code == tok_identifier;
  if (!type_is_class(cursor->type) && !type_is_error(cursor->type)) reject_designator_for_type(cursor, position);
  // The "name :" form has no "." to skip; its name is already the current token.
  if (!*out_gnu_form) get_token();
  if (curr_token.code != tok_identifier) {
    expect_token_with_recovery(tok_identifier, 40);
    return false;
  }
  // Spelling, position and locator are taken before get_token replaces the current token; the
  // lookup and the messages below need them.
  const char* name = curr_token.locator.identifier ? curr_token.locator.identifier->spelling : "";
  source_position name_position = curr_token.start;
  id_locator locator = curr_token.locator;
  get_token();
  // Tested only after the name is consumed, so that finish_designator sees the token behind it
  // even for a rejected type.
  if (type_is_error(cursor->type)) return false;
  // A C++ class that needs construction has no fields an initializer list may pick.
  if (cplusplus_mode() && needs_class_construction(cursor->type)) {
    diag_at(ds_error, ec_designator_for_non_POD, &position);
    return false;
  }
  field_entry* member = nullptr;
  field_entry* field = find_named_field(cursor->type, name, &member);
  if (field) {
    designate_member_toward(scan_state, cursor, field, position);
    return true;
  }
  type_entry* class_type = f_skip_typerefs(cursor->type);
  // In C++ the name may belong to the class without being a field, a member function for instance,
  // and that gets its own message; 136 is for a name the class lacks.
  if (cplusplus_mode() && lookup_in_class(&locator, class_type, 0))
    diag_with_string_at(ds_error, ec_not_a_field_name, &name_position, name);
  else
    diag_with_string_and_symbol_at(ds_error, 136, &name_position, name, class_type->header.symbol);
  return false;
}

/* The next link of a designator into anonymous members: nothing is read from the source. */
void resolve_pending_field_designator(initializer_scan_state* scan_state, initializer_cursor* cursor) {
  designate_member_toward(scan_state, cursor, scan_state->pending_field, curr_token.start);
}

void report_gnu_designator(const source_position& position, bool gnu_form) {
  if (!gnu_mode() || !front_end_settings.report_gnu_extensions) return;
  // The "=" form is reported only outside C99 mode, where designators themselves are the
  // extension.
  if (gnu_form) diag_at(ds_warning, 1606, &position);
  else if (!c99_mode) diag_at(ds_warning, 1605, &position);
}

// Decides whether another link follows. In "[2].x = 1" the "." after "]" gives dst_incomplete and
// stays current for the next level; after ".x" the "=" is consumed and the result is dst_complete.
uint8_t finish_designator(const source_position& position, bool gnu_field_form) {
  bool extended = extended_designators_enabled();
  if (curr_token.code == tok_assign) {
    get_token();
    report_gnu_designator(position, false);
    return dst_complete;
  }
  if (curr_token.code == tok_colon && extended) {
    // A ":" after "[index]" or ".field" is an error, yet it is consumed below so that the value is
    // still read.
    if (!gnu_field_form) diag_at(ds_error, 955, &curr_token.start);
    else report_gnu_designator(position, true);
    get_token();
    return dst_complete;
  }
  if (curr_token.code == tok_dot || curr_token.code == tok_lbracket) return dst_incomplete;
  // No separator at all, as in "[2] 5": accepted with the extended forms, otherwise 702. Either
  // way the designator counts as complete and the current token is left to begin the value.
  if (!extended) diag_at(ds_error, 702, &curr_token.start);
  else report_gnu_designator(position, true);
  return dst_complete;
}

}  // namespace

bool designators_enabled() { return c99_mode || gnu_mode(); }
bool extended_designators_enabled() { return gnu_mode(); }

bool designator_starts_here(initializer_scan_state* scan_state) {
  // Tested before the token, which is already past the designated name while links into anonymous
  // members remain.
  if (scan_state->pending_field) return true;
  // After a complete designator the value comes next, so its first token must not be taken for
  // another link.
  if (value_queue_pending(scan_state->state) || scan_state->designator_state == dst_complete) return false;
  switch (curr_token.code) {
  case tok_dot:
  case tok_lbracket:
    return designators_enabled() || extended_designators_enabled();
  case tok_identifier:
    // An identifier may equally begin an ordinary value; only a ":" directly behind it makes it a
    // designator.
    return extended_designators_enabled() && peek_next_token_code() == tok_colon;
  default:
    return false;
  }
}

// True means that a designator was consumed or a pending link resolved, not that it was valid: a
// malformed one also answers true and leaves the cursor with the error type.
bool scan_designator(initializer_scan_state* scan_state, initializer_cursor* cursor) {
  if (!designator_starts_here(scan_state)) return false;
  if (scan_state->pending_field) {
    resolve_pending_field_designator(scan_state, cursor);
    // The links written after the anonymous member's field, or its "=", come after the last
    // unnamed level.
    if (!scan_state->pending_field)
      scan_state->designator_state = finish_designator(scan_state->pending_position, scan_state->pending_gnu_form);
    return true;
  }
  source_position position = curr_token.start;
  // Lets recovery inside a malformed designator halt at the "=", which finish_designator then
  // consumes.
  ++curr_stop_tokens().counts[tok_assign];
  bool gnu_field_form = false;
  bool range = false;
  bool read = curr_token.code == tok_lbracket ? scan_array_designator(cursor, &range)
                                              : scan_field_designator(scan_state, cursor, &gnu_field_form);
  --curr_stop_tokens().counts[tok_assign];
  // The name lies inside an anonymous member, so the "=" or next link is left unread until the
  // innermost level is reached. Position and form are saved because finish_designator needs them
  // then, when the current token no longer shows them.
  if (read && scan_state->pending_field) {
    scan_state->pending_position = position;
    scan_state->pending_gnu_form = gnu_field_form;
    scan_state->designator_state = dst_incomplete;
    return true;
  }
  // Runs after a failed read too, so the separator is consumed and the state still says whether a
  // value or a further link follows.
  scan_state->designator_state = finish_designator(position, gnu_field_form);
  if (!read) cursor->type = cached_error_type();
  return true;
}
