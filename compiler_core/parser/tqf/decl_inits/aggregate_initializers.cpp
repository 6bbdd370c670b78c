/* Braced initializer lists of arrays, structures and unions: one routine reads one level of
   the aggregate type, nested levels by recursion, with brace elision (an unbraced inner level
   takes only as many values as it has elements), designators, excess values, arrays of
   unknown bound completed by their list, and the MISRA C brace rules. */
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/cplusplus_aggregates.h"
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/designators.h"
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The MISRA C rule of braces in aggregate initializers (messages 2256 to 2258). */
constexpr int32_t misra_brace_rule = 23;
/* The largest element index below the top level when the target sets no other limit. */
constexpr uint64_t nested_index_limit = 4294967295u;

/* `constant_entry::flags_c` of an aggregate. */
enum aggregate_constant_flag : uint8_t {
  // Set in build_level_constant when the level took its own "{"; a level read with brace elision
  // leaves it clear.
  acf_braced = 0x01,
  acf_flexible_array = 0x04,
  // Set when at least one designator was read at this level; designators of inner levels mark the
  // inner constants.
  acf_designated = 0x08,
};

// In other modes try_whole_element_initializer refuses at once, so a structure element is read
// member by member.
bool whole_element_forms() { return cplusplus_mode() || c99_mode || gnu_mode(); }
bool gnu_c() { return type_language.gnu_c_mode; }

// Looks at the current token without consuming it. Only a bare literal counts: for -0 or (0) the
// current token is the sign or the parenthesis, and the answer is false.
bool zero_literal_token() {
  if (curr_token.code != tok_int_constant && curr_token.code != tok_float_constant) return false;
  return curr_token.constant && is_zero_constant(curr_token.constant);
}

/* Where the walk of one level stands. */
void begin_aggregate_walk(initializer_cursor* cursor) {
  type_entry* type = f_skip_typerefs(cursor->type);
  cursor->index = 0;
  cursor->more = false;
  switch (type->kind) {
  case tk_error:
    // An error type accepts any number of values, so the rest of a bad list is read without
    // further complaints about excess.
    cursor->more = true;
    break;
  case tk_array:
    // Without a bound there is no count to run out of, so the level stays open; get_initializer
    // takes the bound from largest_index afterwards. A known bound of 0 leaves `more` false at
    // once.
    cursor->unknown_bound = type_is_array_without_bound(type);
    if (type->array.array_flags & af_variable_length) assertion_failed("get_initializer:", "variable-length array");
    cursor->more = cursor->unknown_bound || array_element_count(type) > 0;
    break;
  case tk_class:
  case tk_struct:
  case tk_union:
    // A union starts at its first initializable member as well; advance_position then ends it
    // after one value.
    cursor->field = first_initializable_field(type->class_type.fields);
    cursor->more = cursor->field != nullptr;
    break;
  case tk_template_param:
    not_built_yet("get_initializer: template parameter types");
  default:
    assertion_failed("begin_aggregate_walk:", "bad type kind");
  }
}

type_entry* element_type_at(initializer_cursor* cursor) {
  type_entry* type = f_skip_typerefs(cursor->type);
  // The error type is its own element type, so everything nested below it is read as an error too.
  if (type->kind == tk_error) return type;
  if (type->kind == tk_array) return array_element_type(type);
  // A structure level past its last member has a null field, so the caller must have `more` set,
  // by position or by a designator, before asking.
  if (!cursor->field) assertion_failed("get_initializer:", "no field");
  return cursor->field->type;
}

/* A flexible array member (the last field's incomplete array) is not reached by position in
   standard C. */
field_entry* next_positional_field(field_entry* field) {
  field_entry* next = first_initializable_field(field->next);
  // For struct { int n; int a[]; } with { 1, 2 } outside the GNU modes, the step from n finds a
  // last and without bound and answers null, so the 2 counts as excess. In the GNU modes it would
  // go to a.
  if (next && !gnu_mode() && !first_initializable_field(next->next) && type_is_array_without_bound(next->type))
    return nullptr;
  return next;
}

// Called after an element is stored. It moves the cursor to the next position and decides whether
// the level can take another value by position.
void advance_position(initializer_cursor* cursor, bool top, bool* index_limit_reported) {
  type_entry* type = f_skip_typerefs(cursor->type);
  switch (type->kind) {
  case tk_array: {
    // range_last is the last index the stored element covers, equal to index for a single element.
    // After a range ending at 5 the walk goes on at 6.
    cursor->index = cursor->range_last + 1;
    cursor->range_last = cursor->index;
    if (cursor->unknown_bound) {
      // index is already one past the stored element, so largest_index is an element count: { 1,
      // 2, 3 } leaves 3. The maximum is kept because a designator can move the walk back: [5] then
      // [0] gives 6, then still 6.
      if (cursor->index > cursor->largest_index) cursor->largest_index = cursor->index;
      uint64_t element_size = f_skip_typerefs(array_element_type(type))->size;
      uint64_t limit = top ? pa_max_object_size(type) : nested_index_limit;
      // Dividing the limit avoids the overflow that index * element_size could have, and the size
      // test avoids division by zero. Below the top level, 4-byte elements give 4294967295 / 4 =
      // 1073741823. The error is issued once per level.
      if (element_size && cursor->index >= limit / element_size && !*index_limit_reported) {
        diag_at(ds_error, 95, &curr_token.start);
        *index_limit_reported = true;
      }
      cursor->more = true;
    } else {
      cursor->more = cursor->index < array_element_count(type);
    }
    break;
  }
  case tk_class:
  case tk_struct:
    cursor->field = next_positional_field(cursor->field);
    cursor->more = cursor->field != nullptr;
    break;
  case tk_union:
    // One member fills a union; another value is excess unless a designator reopens the level.
    cursor->more = false;
    break;
  default:
    break;
  }
}

/* A zero-size member: only a flexible array member may be initialized, and only in GNU C. */
void check_zero_size_member(initializer_scan_state* scan_state, initializer_cursor* cursor, type_entry* element,
                            bool top, bool* stop_after_element) {
  type_entry* type = f_skip_typerefs(cursor->type);
  if (!is_class_kind(type->kind) || !cursor->field) return;
  type_entry* member = f_skip_typerefs(element);
  // Members with a size and a bound need no check. What remains is a member of size 0 or an array
  // without bound.
  if (type_is_error(member) || (member->size != 0 && !type_is_array_without_bound(member))) return;
  // In a structure only the last initializable member can be flexible; in a union any array member
  // can.
  bool flexible = member->kind == tk_array && (!first_initializable_field(cursor->field->next) || type->kind == tk_union);
  if (!flexible) {
    // In the GNU modes a complete member of size 0, such as an empty structure, is initialized
    // like any other; get_initializer is not expected to arrive here otherwise.
    if (!gnu_mode() || type_is_incomplete(member)) assertion_failed("get_initializer:", "can't init 0-size member");
    return;
  }
  if (!gnu_mode()) {
    diag_at(ds_error, 1049, &curr_token.start);
    return;
  }
  // The elements of a flexible array lie beyond the size of the type, so only an object of static
  // storage can be given room for them.
  if (!scan_state->static_storage) {
    diag_at(ds_error, 1902, &curr_token.start);
    return;
  }
  // Below the top level the array may only be given "{}". The test peeks past the "{", which stays
  // current for the nested get_initializer call.
  bool empty_braces = curr_token.code == tok_lbrace && peek_next_token_code() == tok_rbrace;
  if (!top && !empty_braces) diag_at(ds_error, 1357, &curr_token.start);
  // The flag lives in the scan state shared by all levels, and scan_aggregate_variable_initializer
  // copies it to the variable at the end.
  scan_state->flexible_array = true;
  *stop_after_element = true;
}

/* At the top level. C++ refuses the aggregate the value (the level is read against the error
   type unless values read ahead wait for it); C only warns. */
void report_missing_initializer_braces(initializer_cursor* cursor, const decl_parse_state* state) {
  if (language_dialect == ld_old_c) return;
  if (cplusplus_mode()) {
    diag_at(ds_error, 520, &curr_token.start);
    if (!value_queue_pending(state)) cursor->type = cached_error_type();
    return;
  }
  diag_severity severity = strict_mode ? strict_discretionary_severity() : ds_warning;
  // Below error severity the MISRA message may replace message 520. If it is not issued, control
  // falls through and 520 is given instead.
  if (severity < ds_error && rule_is_active(misra_brace_rule) &&
      diag_at_if_enabled(ds_discretionary_error, 2256, misra_brace_rule, &curr_token.start))
    return;
  diag_at(severity, 520, &curr_token.start);
}

/* C++: what the list left out of a class or struct level, or of an array level that ended at
   its "}", takes the default initialization of its type (zero fill for plain old data). */
void complete_left_out_members(initializer_cursor* cursor, initializer_scan_state* scan_state) {
  type_entry* type = f_skip_typerefs(cursor->type);
  bool covered = false;
  if (type->kind == tk_class || type->kind == tk_struct)
    covered = default_initialize_remaining_fields(cursor);
  else if (type->kind == tk_array && curr_token.code == tok_rbrace)
    covered = default_initialize_remaining_elements(type, cursor->index, scan_state, cursor);
  // Clearing `more` tells get_initializer that nothing is left out, so neither more_elements nor
  // the MISRA message for missing values follows.
  if (covered) cursor->more = false;
}

/* A value of the element read as one expression that initializes a whole structure (or GNU
   array) element; false when the element's own levels take the value. */
bool try_whole_element_initializer(initializer_scan_state* scan_state, initializer_cursor* cursor,
                                   constant_entry** out_element) {
  // The top level has no enclosing cursor and never takes this path; it applies to elements of a
  // list.
  if (!whole_element_forms() || !cursor->enclosing) return false;
  type_entry* type = f_skip_typerefs(cursor->type);
  /* A value an outer level read ahead, its braces elided, may be a whole structure of this
     level ({ {c}, b, 4 } for an array of struct { struct P p; int n; }). */
  if (value_queue_pending(scan_state->state)) {
    // With a value already read ahead only a class element can take it whole. A C++ class that
    // needs construction is left to its own levels, since the constructor path below scans from
    // the current token.
    if (!type_is_class(type) || (cplusplus_mode() && !class_is_aggregate(type) && needs_class_construction(type)))
      return false;
  } else if (curr_token.code == tok_lbrace || designator_starts_here(scan_state)) {
    // A "{" or a designator opens the element's own level, so no single expression can stand for
    // the whole element.
    return false;
  }
  // GNU arrays of size 0 with a bound are left out: they have no elements for a value to fill.
  bool gnu_array = gnu_mode() && type->kind == tk_array && !(type->size == 0 && !type_is_array_without_bound(type));
  if (!type_is_class(type) && !gnu_array) return false;
  /* A string literal for a character array is the level's own string form. */
  if (type_is_any_char_array(type) && curr_token.code == tok_string_literal) return false;
  scan_state->state->initializer_values = &scan_state->values;
  if (cplusplus_mode() && type_is_class(type) && !class_is_aggregate(type) && needs_class_construction(type)) {
    // The value initializes the whole object, copied or converted by a constructor.
    source_range range{};
    dynamic_init* record =
        destructor_only_with_exceptions(scan_class_copy_initializer(cursor->type, curr_token.start, &range));
    *out_element = record ? alloc_constant(ck_dynamic_init) : alloc_error_constant();
    (*out_element)->init = record;
    (*out_element)->type = rvalue_type(cursor->type);
    // A null record means the conversion failed; the error constant needs no run-time work, so the
    // flag stays clear.
    cursor->dynamic_element = record != nullptr;
    return true;
  }
  bool is_constant = false;
  constant_entry constant;
  expr_node* node = nullptr;
  // On false get_initializer goes on with the element's own levels. A value already read waits in
  // the queue, and value_queue_pending makes those levels take it before any new token.
  if (!scan_aggregate_initializer_expression(cursor->type, scan_state->static_storage, &scan_state->values,
                                             &is_constant, &constant, &node))
    return false;
  if (is_constant) {
    constant_entry* element = copy_scalar_initializer_constant(&constant);
    dynamic_init* record = nullptr;
    // An address that is constant in form may still have to be stored at run time. If not, the
    // copied constant is the result and dynamic_element stays clear.
    if (!make_address_initializer_dynamic(element, scan_state->static_storage, false, &record)) {
      *out_element = element;
      return true;
    }
    *out_element = alloc_constant(ck_dynamic_init);
    (*out_element)->init = record;
  } else {
    *out_element = alloc_constant(ck_dynamic_init);
    (*out_element)->init = alloc_dynamic_init(dik_expression);
    (*out_element)->init->expression = node;
  }
  (*out_element)->type = rvalue_type(cursor->type);
  // Both ways to this point need run-time work. get_initializer passes the flag outward level by
  // level, and at the top it selects a dynamic initialization for the variable.
  cursor->dynamic_element = true;
  return true;
}

// Reads one value for an element without inner levels, optionally in braces. `nested` is set for
// the second brace of a GNU C {{5}}: the outer call opens "{", the inner call opens the second
// one, reads 5 and closes it, then the outer call closes its own.
constant_entry* get_scalar_element_initializer(initializer_scan_state* scan_state, initializer_cursor* cursor,
                                               bool nested) {
  bool queue = value_queue_pending(scan_state->state);
  // With a value queued, the current token comes after that value, so a "{" here does not belong
  // to it.
  bool braced = !queue && open_initializer_brace();
  if (braced && cursor->enclosing && !nested) {
    if (curr_token.code != tok_lbrace) {
      if (cplusplus_mode())
        diag_at(strict_mode ? strict_discretionary_severity() : ds_warning, 991, &curr_token.start);
      else if (rule_is_active(misra_brace_rule))
        diag_at_if_enabled(ds_discretionary_error, 2258, misra_brace_rule, &curr_token.start);
    } else if (gnu_c()) {
      diag_at(strict_mode ? strict_discretionary_severity() : ds_warning, 991, &curr_token.start);
      constant_entry* inner = get_scalar_element_initializer(scan_state, cursor, true);
      skip_comma_before_closing_brace();
      close_initializer_brace(true, &scan_state->end_position);
      return inner;
    }
  }
  constant_entry* element;
  // A value read ahead and queued is still taken: the walk goes on while one is pending.
  if (type_is_error(cursor->type) && curr_token.code == tok_rbrace && !queue) {
    element = alloc_error_constant();
  } else {
    // An incomplete designator still expects an inner level, and an element read here has none.
    if (scan_state->designator_state == dst_incomplete) diag_at(ds_error, 702, &curr_token.start);
    // C++ takes run-time values for any storage; C takes them only for objects without static
    // storage, in C99 or the GNU modes.
    bool allow_nonconstant =
        cplusplus_mode() || (!scan_state->static_storage && (c99_mode || gnu_mode()));
    type_entry* type = cursor->type;
    dynamic_init* record = nullptr;
    element = scan_simple_initializer(cursor, scan_state->state, scan_state, allow_nonconstant,
                                      scan_state->static_storage, false, &type, &record);
    // No constant means the value is computed at run time; its record is wrapped in a constant so
    // that it can stand in the element list.
    if (!element) {
      element = alloc_constant(ck_dynamic_init);
      element->type = cursor->type;
      element->init = record;
      cursor->dynamic_element = true;
    }
  }
  if (braced) {
    skip_comma_before_closing_brace();
    close_initializer_brace(true, &scan_state->end_position);
  }
  return element;
}

constant_entry* build_level_constant(initializer_cursor* cursor, initializer_scan_state* scan_state, bool braced) {
  // A compound literal keeps the qualifiers of its type; other aggregates drop them.
  type_entry* type = scan_state->compound_literal ? cursor->type : unqualified_type(cursor->type);
  constant_entry* result;
  // Only one of the two lists is in use. An empty final list means that all elements are pooled,
  // or that there are none, as for "{}", and the level itself can stay pooled.
  if (!cursor->first) {
    result = make_pooled_aggregate(type, cursor->pending_first, cursor->pending_last);
  } else {
    result = alloc_constant(ck_aggregate);
    result->type = type;
    result->aggregate.first = cursor->first;
    result->aggregate.last = cursor->last;
  }
  if (braced) result->flags_c |= acf_braced;
  if (cursor->designated) result->flags_c |= acf_designated;
  return result;
}

/* The separator after an element: false when the level ends. */
bool continue_after_element(initializer_scan_state* scan_state, initializer_cursor* cursor, bool braced) {
  // A queued value was read before this call, so no separator stands between it and the previous
  // element.
  if (value_queue_pending(scan_state->state)) return true;
  // A full unbraced level stops before the comma. In int a[2][2] = {1, 2, 3, 4} the first row ends
  // after 2, the outer level consumes the comma, and the second row starts at 3.
  if (!braced && (!cursor->enclosing || !cursor->more)) return false;
  bool comma = false;
  // An inner unbraced level already consumed this comma and handed it over; looking for another
  // would end the list too early.
  if (scan_state->comma_pending) {
    scan_state->comma_pending = false;
    comma = true;
  } else if (curr_token.code == tok_comma) {
    get_token();
    comma = true;
  }
  // Tested after the comma, so a trailing comma as in {1, 2,} ends the level without an extra
  // element.
  if (curr_token.code == tok_rbrace) return false;
  if (designator_starts_here(scan_state)) {
    // After the error reading goes on as if the comma were there, so the designated elements are
    // still taken.
    if (!comma) {
      diag_at(ds_error, 253, &curr_token.start);
      return true;
    }
    // A designator belongs to the nearest braced level. An unbraced one ends here and leaves the
    // comma it consumed to its encloser through comma_pending.
    if (!braced) {
      scan_state->comma_pending = true;
      return false;
    }
    return true;
  }
  return comma;
}

}  // namespace

bool value_queue_pending(const decl_parse_state* state) {
  return state->initializer_values && state->initializer_values->head;
}

// Keeps a level's elements either all in the pending list, while all are pooled, or all in the
// final list. The first element that is not pooled moves the pending ones over in order: pooled 1
// and 2 followed by x become 1, 2, x.
void append_initializer_element(initializer_cursor* cursor, constant_entry* element) {
  element->next = nullptr;
  if (is_pooled_constant(element) && !cursor->first) {
    (cursor->pending_last ? cursor->pending_last->next : cursor->pending_first) = element;
    cursor->pending_last = element;
    return;
  }
  auto append_final = [cursor](constant_entry* final_element) {
    final_element->next = nullptr;
    (cursor->last ? cursor->last->next : cursor->first) = final_element;
    cursor->last = final_element;
  };
  for (constant_entry* pending = cursor->pending_first; pending;) {
    // Saved first because append_final clears the link of the constant it appends, and finalizing
    // may put another constant in its place.
    constant_entry* next = pending->next;
    append_final(finalize_pooled_constant(pending));
    pending = next;
  }
  cursor->pending_first = cursor->pending_last = nullptr;
  append_final(finalize_pooled_constant(element));
}

// Reads the initializer of one object; an aggregate calls this again for each element with its own
// cursor as `enclosing`, which is null only at the top. The type is written back when a string or
// a list completes it. `brace_noted` keeps inner levels from repeating the message about missing
// braces.
constant_entry* get_initializer(type_entry** in_out_type, initializer_scan_state* scan_state,
                                initializer_cursor* enclosing, bool* out_list_complete, bool brace_noted,
                                bool* out_dynamic_elements) {
  if (!scan_state || !scan_state->state) assertion_failed("get_initializer:", "no scan state");
  if (out_list_complete) *out_list_complete = false;
  if (out_dynamic_elements) *out_dynamic_elements = false;
  bool top = !enclosing;
  initializer_cursor cursor{};
  cursor.enclosing = enclosing;
  cursor.type = *in_out_type;
  decl_parse_state* state = scan_state->state;
  state->initializer_values = &scan_state->values;

  constant_entry* whole = nullptr;
  if (try_whole_element_initializer(scan_state, &cursor, &whole)) {
    if (enclosing && cursor.dynamic_element) enclosing->dynamic_element = true;
    if (out_dynamic_elements) *out_dynamic_elements = cursor.dynamic_element;
    return whole;
  }
  type_entry* type = f_skip_typerefs(cursor.type);
  bool designator_next = designator_starts_here(scan_state);
  // An error type followed by "{" or a designator is still read as a level, so that its whole list
  // is consumed.
  if (!type_is_array(type) && !type_is_class(type) &&
      !(type_is_error(type) && (curr_token.code == tok_lbrace || designator_next))) {
    constant_entry* element = get_scalar_element_initializer(scan_state, &cursor, false);
    if (enclosing && cursor.dynamic_element) enclosing->dynamic_element = true;
    if (out_dynamic_elements) *out_dynamic_elements = cursor.dynamic_element;
    return element;
  }

  bool braced = false;
  // With a designator still incomplete or a value queued, a "{" in the token stream is not this
  // level's own.
  if (scan_state->designator_state != dst_incomplete && !value_queue_pending(state)) {
    braced = open_initializer_brace();
    cursor.braced = braced;
    if (braced) {
      if (cplusplus_mode() && type_is_class(type) && !class_is_aggregate(type)) {
        diag_with_type_at(ds_error, 285, &curr_token.start, cursor.type);
        // The list is still read to its end, but against the error type, so its values cause no
        // follow-up errors about members.
        cursor.type = cached_error_type();
        type = cursor.type;
      }
      scan_state->designator_state = dst_none;
    }
  }
  // Taken after the brace is opened and before any value is read, so that {0} is seen as starting
  // with its 0.
  bool zero_first = zero_literal_token();
  // The previous state is saved because levels nest: an inner level must not clear the flag while
  // its encloser is still reading.
  uint8_t saved_inside = state->initializer_flags & dif_inside_initializer;
  state->initializer_flags |= dif_inside_initializer;

  constant_entry* result = nullptr;
  constant_entry* string = nullptr;
  type_entry* string_type = cursor.type;
  if (type_is_array(type) && scan_string_initializer(&cursor, &string_type, &string, scan_state)) {
    *in_out_type = string_type;
    result = string;
    if (braced) skip_comma_before_closing_brace();
  } else {
    bool noted = brace_noted;
    if (!braced && top) {
      report_missing_initializer_braces(&cursor, state);
    } else if (!braced && !brace_noted) {
      // For int a[2][2] = {0} the first row has no braces, its encloser is the top level, and the
      // 0 is followed by "}". This common zero fill is exempt from the MISRA message.
      bool zero_idiom = !enclosing->enclosing && zero_first && peek_next_token_code() == tok_rbrace;
      if (!zero_idiom && rule_is_active(misra_brace_rule))
        diag_at_if_enabled(ds_discretionary_error, 2256, misra_brace_rule, &curr_token.start);
      noted = true;
    }
    begin_aggregate_walk(&cursor);
    if (braced && curr_token.code == tok_rbrace) {
      // Empty braces are accepted in C++ and the GNU modes. The element loop is skipped either
      // way, and an array of unknown bound ends with the bound 0.
      if (!cplusplus_mode() && !gnu_mode()) diag_at(ds_error, 29, &curr_token.start);
      cursor.more = cursor.unknown_bound ? true : cursor.more;
    } else if (!braced && !cursor.more) {
      /* An unbraced level without elements takes no value. */
    } else {
      // While this level reads its values, a comma is a stop token for the scans below it. The
      // loop's only exit is the break at its end, so the matching decrement always follows.
      ++curr_stop_tokens().counts[tok_comma];
      bool excess_reported = false;
      bool index_limit_reported = false;
      for (;;) {
        bool excess = false;
        // Scanned before the check for excess, because a designator can reopen a full level: in
        // {1, 2, [0] = 3} for two elements, the 3 is valid.
        if (scan_designator(scan_state, &cursor)) {
          cursor.designated = true;
          scan_state->designator_seen = true;
          cursor.more = true;
        } else if (!cursor.more) {
          // GNU C warns once per level, then reads each excess value against the error type and
          // drops it. Otherwise the level itself turns into the error type, which takes all later
          // values without another message.
          if (gnu_c()) {
            if (!excess_reported) diag_at(ds_warning, 1162, &curr_token.start);
            excess_reported = true;
            excess = true;
          } else {
            diag_at(ds_error, 146, &curr_token.start);
            cursor.type = cached_error_type();
            cursor.more = true;
          }
        }
        type_entry* element_type = excess ? cached_error_type() : element_type_at(&cursor);
        bool stop_after_element = false;
        if (!excess) check_zero_size_member(scan_state, &cursor, element_type, top, &stop_after_element);
        bool element_dynamic = false;
        bool flexible_before = scan_state->flexible_array;
        // element_type is a local copy, so completing an inner array's type does not change the
        // declared type of the member or element.
        constant_entry* element = get_initializer(&element_type, scan_state, &cursor, nullptr, noted, &element_dynamic);
        if (scan_state->flexible_array && !flexible_before) {
          element->flags_c |= acf_flexible_array;
          if (gnu_c() && element_dynamic) diag_at(ds_error, 1363, &element->header.position);
        }
        // Fetched before advance_position moves the cursor, so it is still the member just read;
        // array and error levels have none.
        field_entry* field = f_skip_typerefs(cursor.type)->kind != tk_array && !type_is_error(cursor.type)
                                 ? cursor.field
                                 : nullptr;
        // A value the object receives at run time is converted to the bit-field then; a constant
        // must be an integer to be placed in it.
        if (field && (field->layout_flags & flf_bit_field) && element->kind != ck_integer && element->kind != ck_error &&
            element->kind != ck_dynamic_init)
          diag_at(ds_error, 661, &curr_token.start);
        // A repeat constant stands for a range of elements that share one value. It is detached
        // from the cursor so that the next element does not use it, and the value is finalized
        // because the repeat refers to it directly.
        if (cursor.repeat) {
          constant_entry* repeat = cursor.repeat;
          cursor.repeat = nullptr;
          element = finalize_pooled_constant(element);
          if (element_dynamic) diag_at(ds_error, 971, &curr_token.start);
          repeat->repeat.element = element;
          repeat->type = element->type;
          element = repeat;
        }
        if (excess) release_pooled_constants(element);
        else append_initializer_element(&cursor, element);
        scan_state->designator_state = dst_none;
        // An excess value filled no position, so the cursor stays where the full level left it.
        if (!excess) advance_position(&cursor, top, &index_limit_reported);
        if (stop_after_element) cursor.more = false;
        if (!continue_after_element(scan_state, &cursor, braced)) break;
      }
      --curr_stop_tokens().counts[tok_comma];
    }
    if (cursor.unknown_bound) {
      // largest_index serves as the element count. Clearing `more` afterwards records that an
      // array sized by its list has nothing left out.
      make_array_type_with_bound(&cursor.type, cursor.largest_index);
      *in_out_type = cursor.type;
      cursor.more = false;
    }
    // Must come before build_level_constant, which hands the cursor's element lists over to the
    // result.
    if (cplusplus_mode() && cursor.more) complete_left_out_members(&cursor, scan_state);
    result = build_level_constant(&cursor, scan_state, braced);
    // An error level keeps `more` set for recovery only, so it does not count as having left-out
    // elements.
    if (cursor.more && !type_is_error(cursor.type)) {
      scan_state->more_elements = true;
      // A top-level list holding just a literal zero, such as {0} for int a[3], is exempt from the
      // MISRA message. The single element may be in either list, so both are compared.
      bool one_zero = top && zero_first && cursor.first == cursor.last && (cursor.first || cursor.pending_first == cursor.pending_last);
      if (!noted && !one_zero && rule_is_active(misra_brace_rule))
        diag_at_if_enabled(ds_discretionary_error, 2257, misra_brace_rule, &curr_token.start);
    }
    if (braced) skip_comma_before_closing_brace();
  }
  close_initializer_brace(braced, &scan_state->end_position);
  state->initializer_flags = uint8_t((state->initializer_flags & ~dif_inside_initializer) | saved_inside);
  // A static result may stay pooled for the caller to finalize or release; for other storage it is
  // finalized here, before the hook checks it.
  if (top && !scan_state->static_storage) {
    result = finalize_pooled_constant(result);
    installed_hook(operand_adapter_hooks.check_static_object, "pa_check_static_object")(result, 0);
  }
  if (enclosing && cursor.dynamic_element) enclosing->dynamic_element = true;
  if (out_dynamic_elements) *out_dynamic_elements = cursor.dynamic_element;
  // True only when every element of this level has been accounted for. The early returns for whole
  // and scalar elements leave it false.
  if (out_list_complete) *out_list_complete = !cursor.more;
  return result;
}

bool scan_aggregate_variable_initializer(type_entry** in_out_type, variable_entry* variable,
                                         constant_entry** out_constant, const source_position& position,
                                         source_range* out_ranges, bool static_storage, decl_parse_state* state,
                                         dynamic_init** out_dynamic_init) {
  initializer_scan_state scan_state;
  init_initializer_scan_state(&scan_state, state, static_storage);
  bool dynamic_elements = false;
  constant_entry* constant = get_initializer(in_out_type, &scan_state, nullptr, nullptr, false, &dynamic_elements);
  // The pointer refers to the value queue inside the local scan_state, so it must not outlive this
  // call.
  state->initializer_values = nullptr;
  out_ranges->end = has_position(&scan_state.end_position) ? scan_state.end_position : last_expr_end_position;
  if (constant->kind == ck_error) {
    release_pooled_constants(constant);
    *out_constant = constant;
    return false;
  }
  // Run-time values anywhere in the list make the whole initialization dynamic: the aggregate goes
  // into a record and *out_constant is null. On the constant path *out_dynamic_init is not
  // written, so the caller must have set it.
  if (dynamic_elements) {
    // Finalizing comes first because the record needs a lasting aggregate; the check after it does
    // not accept a pooled one.
    constant = finalize_pooled_constant(constant);
    if (constant->kind != ck_aggregate) assertion_failed("scan_aggregate_variable_initializer:", "not an aggregate");
    *out_dynamic_init = make_constant_dynamic_init(dik_nonconstant_aggregate, constant);
    // Without a truly dynamic part, the record exists only because some addresses must be filled
    // in at run time.
    if (!constant_has_dynamic_part(constant)) (*out_dynamic_init)->flags[2] |= dif2_address_fixup_only;
    *out_constant = nullptr;
  } else {
    // A constant result may still be a pooled aggregate here, and it is handed on in that form.
    bool expected = constant->kind == ck_string || constant->kind == ck_aggregate || constant->kind == ck_pooled_aggregate;
    if (!expected) assertion_failed("scan_aggregate_variable_initializer:", "bad constant kind");
    *out_constant = constant;
  }
  if (scan_state.uninitialized_member && f_skip_typerefs(*in_out_type)->kind != tk_union)
    diag_with_symbol_at(ds_error, 369, &position, state->entity);
  // A designator alone also sets this mark, even when every element got a value, so it means
  // possibly partial.
  if (scan_state.more_elements || scan_state.designator_seen) variable->flags[2] |= vf2_partial_initializer;
  if (scan_state.flexible_array) variable->flags[2] |= vf2_flexible_array_initializer;
  return true;
}
