/*
 * Compares the arguments of a printf- or scanf-like call with the conversions of its format
 * string. find_format_string first stores the literal's text in the call's argument state; without
 * a text, check_format_arguments does nothing. That function then drives a cursor: each
 * next_format_conversion hands out one expectation, reading a further conversion when its small
 * queue is empty, and check_format_argument compares it with the argument in turn. A null expected
 * type has two meanings, told apart by the cursor: a non-null text means the format has ended, a
 * null text that a conversion was invalid.
 */
#include "compiler_core/parser/tqf/expr/format_string_checks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/string_literal_arguments.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>

namespace {

/* Argument numbers from this value on are not followed. */
constexpr int32_t positional_limit = 100;

/* The length modifiers of a conversion. */
enum length_modifier : uint8_t {
  lm_none,
  lm_hh,
  lm_h,
  lm_l,
  lm_ll,
  lm_j,
  lm_z,
  lm_t,
  lm_capital_l,
};

length_modifier scan_length_modifier(const char** text) {
  // The caller's pointer moves only when a modifier is found: by two for "hh" and "ll", by one for
  // the others.
  const char* p = *text;
  length_modifier modifier = lm_none;
  switch (*p) {
    case 'h': modifier = p[1] == 'h' ? lm_hh : lm_h; break;
    case 'l': modifier = p[1] == 'l' ? lm_ll : lm_l; break;
    case 'j': modifier = lm_j; break;
    case 'z': modifier = lm_z; break;
    case 't': modifier = lm_t; break;
    case 'L': modifier = lm_capital_l; break;
    default: return lm_none;
  }
  *text = p + (modifier == lm_hh || modifier == lm_ll ? 2 : 1);
  return modifier;
}

bool nonstandard_modifier(length_modifier modifier) {
  // "ll" follows the long long setting, while "hh", "j", "z" and "t" follow C99 mode, so the two
  // can differ.
  if (modifier == lm_ll) return !front_end_settings.long_long;
  return (modifier == lm_hh || modifier == lm_j || modifier == lm_z || modifier == lm_t) && !c99_mode;
}

// Relies on the enumeration placing an unsigned kind directly after its signed partner.
uint8_t signed_kind_of(uint8_t kind) { return int_kind_is_signed[kind] ? kind : uint8_t(kind - 1); }

/* The integer kind a length modifier names, signed or unsigned. */
uint8_t integer_kind_for(length_modifier modifier, bool is_signed) {
  // The kind is chosen in its signed form and converted at the end. "%hu" picks short first and
  // then becomes unsigned short; "%zd" starts from the target's size_t kind turned signed.
  uint8_t kind = ik_int;
  switch (modifier) {
    case lm_hh: kind = ik_signed_char; break;
    case lm_h: kind = ik_short; break;
    case lm_l: kind = ik_long; break;
    case lm_ll:
    case lm_capital_l:
    case lm_j: kind = ik_long_long; break;
    case lm_z: kind = signed_kind_of(target_config.size_t_int_kind); break;
    case lm_t: kind = signed_kind_of(fold_settings.pointer_offset_int_kind); break;
    default: break;
  }
  return is_signed ? kind : unsigned_int_kind_of[kind];
}

type_entry* floating_type_for(length_modifier modifier, bool scanf_form) {
  // A float passed to printf through the variable arguments arrives as double, so "%f" and "%lf"
  // both expect double there. For scanf the two differ: "%f" stores a float and "%lf" a double.
  if (modifier == lm_capital_l) return cached_float_type(fk_long_double);
  if (!scanf_form || modifier == lm_l) return cached_float_type(fk_double);
  return cached_float_type(fk_float);
}

/* The character type of "%c", "%s" and "%[", wide after "l". */
type_entry* character_type_for(bool wide) { return wide ? wchar_t_type() : cached_integer_type(ik_char); }

/* After "[" (or "[^"): past the set's closing "]", which may also be the set's first member. */
const char* skip_scanset(const char* p) {
  // In "[]abc]" the first "]" is a member of the set and the second closes it. A set that never
  // closes gives null, which makes the whole conversion invalid.
  if (*p == '^') ++p;
  if (*p == ']') ++p;
  while (*p && *p != ']') ++p;
  return *p ? p + 1 : nullptr;
}

/* The expectation of one conversion character with its modifier; false when the character is
   no conversion. */
bool expectation_for_conversion(char conversion, length_modifier modifier, bool scanf_form, const char** text,
                                format_expectation* expectation) {
  bool wide = modifier == lm_l;
  switch (conversion) {
    case 'd':
    case 'i': expectation->expected = cached_integer_type(integer_kind_for(modifier, true)); return true;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      expectation->expected = cached_integer_type(integer_kind_for(modifier, false));
      expectation->sign_agnostic = true;
      return true;
    case 'n':
      expectation->expected = cached_integer_type(integer_kind_for(modifier, true));
      // The pointer is added here for printf alone; for scanf, adjust_for_form adds it, and doing
      // both would ask for a pointer to a pointer.
      if (!scanf_form) expectation->expected = pointer_type_to(expectation->expected);
      expectation->pointer_expected = true;
      return true;
    case 'a':
    case 'A':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G': expectation->expected = floating_type_for(modifier, scanf_form); return true;
    case 'c':
      // printf receives a character already promoted, so it expects int, or the promoted wchar_t
      // after "l". scanf names the character type itself, as adjust_for_form turns it into a
      // pointer later.
      expectation->expected = scanf_form ? character_type_for(wide)
                              : wide     ? type_after_integral_promotion(wchar_t_type())
                                         : cached_integer_type(ik_int);
      return true;
    case 's':
      expectation->expected = scanf_form ? character_type_for(wide) : pointer_type_to(character_type_for(wide));
      expectation->string_expected = true;
      return true;
    case 'p':
      expectation->expected = pointer_type_to(cached_void_type());
      // For a pointer this flag lets argument_matches accept one to another type than void,
      // provided the memory attributes are compatible.
      expectation->sign_agnostic = true;
      return true;
    case '[':
      if (!scanf_form) return false;
      *text = skip_scanset(*text);
      if (!*text) return false;
      expectation->expected = character_type_for(wide);
      expectation->string_expected = true;
      return true;
    default: return false;
  }
}

/* printf promotes integer arguments; scanf passes the address of every result. */
void adjust_for_form(bool scanf_form, format_expectation* expectation) {
  // For printf "%hhd" the expected type becomes int and signed char stays as the alternative, so
  // an argument of either type passes. Pointer expectations of printf, such as that of "%s", are
  // left as they are.
  if (scanf_form) {
    expectation->expected = pointer_type_to(expectation->expected);
    if (expectation->alternative) expectation->alternative = pointer_type_to(expectation->alternative);
  } else if (type_is_integral(expectation->expected)) {
    type_entry* promoted = type_after_integral_promotion(expectation->expected);
    if (promoted != expectation->expected) expectation->alternative = expectation->expected;
    expectation->expected = promoted;
  }
}

format_expectation int_expectation(int32_t positional) {
  format_expectation expectation = {};
  expectation.expected = cached_integer_type(ik_int);
  expectation.positional = positional;
  return expectation;
}

void push_pending(format_cursor* cursor, const format_expectation& expectation) {
  // There is no bounds check: one conversion adds at most three entries (width, precision, value),
  // and next_format_conversion empties the queue before reading another.
  cursor->pending[cursor->pending_count++] = expectation;
}

/* A "*" width or precision takes an int argument, which may be numbered itself. */
void scan_star_argument(format_cursor* cursor, const char** p) {
  // Steps over the "*" first, since the argument number follows it, as in "%*2$d".
  ++*p;
  int32_t positional = parse_positional_number(p);
  push_pending(cursor, int_expectation(positional));
}

/* One conversion specification after its "%": its expectations become pending (none for a
   suppressed scanf assignment); false when it is invalid. */
bool read_conversion(format_cursor* cursor) {
  // Works on a copy of the text pointer, which is stored back only after the whole conversion
  // proved valid.
  const char* p = cursor->text;
  // In "%08d" the digits are not followed by "$", so nothing is consumed here and they are read
  // again below as flag and width. In "%2$s" the number 2 is taken.
  int32_t positional = parse_positional_number(&p);
  bool suppressed = false;
  if (cursor->scanf_form) {
    if (*p == '*') {
      suppressed = true;
      ++p;
    }
    while (*p >= '0' && *p <= '9') ++p;
  } else {
    while (*p && std::strchr(" #+-0", *p)) ++p;
    // The entries for "*" are queued before the value's own, matching the order in which printf
    // takes its arguments.
    if (*p == '*') scan_star_argument(cursor, &p);
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') scan_star_argument(cursor, &p);
      while (*p >= '0' && *p <= '9') ++p;
    }
  }
  length_modifier modifier = scan_length_modifier(&p);
  char conversion = *p;
  // A lone "%" at the end of the format, or one followed only by flags and digits, arrives here
  // and is invalid.
  if (!conversion) return false;
  ++p;
  format_expectation expectation = {};
  expectation.positional = positional;
  // The text pointer is passed along because a scanset extends beyond its conversion character.
  if (!expectation_for_conversion(conversion, modifier, cursor->scanf_form, &p, &expectation)) return false;
  bool wide_character = modifier == lm_l && (conversion == 'c' || conversion == 's' || conversion == '[');
  if (nonstandard_modifier(modifier) || (wide_character && !c99_mode))
    report_expr_diag(ec_nonstd_printf_format_string, cursor->position);
  adjust_for_form(cursor->scanf_form, &expectation);
  // "%*d" in scanf stores nothing and so takes no argument. The queue stays empty, which makes
  // next_format_conversion go on to the following conversion.
  if (!suppressed) push_pending(cursor, expectation);
  cursor->text = p;
  return true;
}

type_entry* pointed_to_unqualified(type_entry* pointer) { return unqualified_type(type_pointed_to(pointer)); }


// The second type may be null, as most conversions have no alternative.
bool same_or_compatible(type_entry* a, type_entry* b) { return b && (a == b || types_are_compatible(a, b, 0)); }

/* Two integer types of one size that differ in signedness at most. */
bool integers_differ_in_sign_only(type_entry* a, type_entry* b) {
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  if (a->kind != tk_integer || b->kind != tk_integer || !type_is_integral_non_enum(a) || !type_is_integral_non_enum(b))
    return false;
  return a->size == b->size;
}

bool pointer_to_template_param(type_entry* type) {
  return is_pointer_type(type) && f_skip_typerefs(type_pointed_to(type))->kind == tk_template_param;
}

bool argument_matches(const format_expectation& expectation, type_entry* argument, type_entry* expected,
                      type_entry* alternative) {
  // The tests run from exact to lenient. Types that depend on a template parameter pass, because
  // they cannot be compared yet.
  if (same_or_compatible(argument, expected) || same_or_compatible(argument, alternative)) return true;
  if (f_skip_typerefs(argument)->kind == tk_template_param) return true;
  if (is_pointer_type(expected) && pointer_to_template_param(argument)) return true;
  // Lets a signed int go with "%x", and an unsigned char buffer with "%s", whose pointed-to types
  // are what arrives here.
  if ((expectation.sign_agnostic || expectation.string_expected) && integers_differ_in_sign_only(argument, expected))
    return true;
  if (expectation.sign_agnostic && is_pointer_type(argument) && is_pointer_type(expected) &&
      pa_memory_attributes_compatible(type_pointed_to(argument), type_pointed_to(expected)))
    return true;
  // Outside strict mode a pointer may be printed by an integer conversion of the same size and
  // alignment.
  if (!strict_mode && type_is_integral(expected) && is_pointer_type(argument)) {
    type_entry* integer = f_skip_typerefs(expected);
    type_entry* pointer = f_skip_typerefs(argument);
    return integer->size == pointer->size && integer->alignment == pointer->alignment;
  }
  return false;
}

/* The argument of a call node at a position counted from 1, or null. */
expr_node* call_argument_at(expr_node* call, int32_t position) {
  // The first operand of a call is the called function, so argument 1 is the node after it.
  // Position 1 moves no further, position 2 moves once, and running off the end gives null.
  expr_node* argument = first_operand(call)->next;
  while (argument && --position > 0) argument = argument->next;
  return argument;
}

/* The routine type a call node calls. */
type_entry* called_routine_type(expr_node* call) {
  type_entry* function = f_skip_typerefs(first_operand(call)->type);
  // The called operand may be a pointer to the routine or the routine itself.
  return function->kind == tk_pointer ? f_skip_typerefs(function->pointer.pointed_to_type) : function;
}

}  // namespace

int32_t parse_positional_number(const char** cursor) {
  const char* p = *cursor;
  int32_t value = 0;
  bool digits = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    digits = true;
    // Accumulation stops once the value reaches 100, so it never exceeds 999 and a long run of
    // digits cannot overflow. The loop still passes over the remaining digits to find the "$".
    if (value < positional_limit) value = value * 10 + (*p - '0');
  }
  if (!digits || *p != '$') return 0;
  *cursor = p + 1;
  if (value >= positional_limit) return -1;
  return value == 0 ? -2 : value;
}

void next_format_conversion(format_cursor* cursor, format_expectation* expectation) {
  *expectation = {};
  // A loop rather than a single test, since a conversion may queue nothing when its assignment is
  // suppressed.
  while (cursor->pending_taken == cursor->pending_count) {
    cursor->pending_count = 0;
    cursor->pending_taken = 0;
    const char* p = cursor->text;
    while (*p && !(p[0] == '%' && p[1] != '%')) p += p[0] == '%' ? 2 : 1;
    // The text stays non-null at the end, so repeated calls keep reporting the end of the format.
    if (!*p) {
      cursor->text = p;
      return;
    }
    cursor->text = p + 1;
    if (!read_conversion(cursor)) {
      // Null marks the format as invalid. Entries queued for a "*" before the failure are not
      // handed out by this call.
      cursor->text = nullptr;
      return;
    }
  }
  *expectation = cursor->pending[cursor->pending_taken++];
}

void check_format_argument(const format_expectation& expectation, const call_argument& argument) {
  type_entry* type = argument.type;
  type_entry* expected = expectation.expected;
  type_entry* alternative = expectation.alternative;
  bool mismatch = false;
  if (expectation.pointer_expected || (expectation.string_expected && is_pointer_type(expected))) {
    if (!is_pointer_type(type)) {
      mismatch = true;
    } else {
      // "%n" writes through its argument, so a pointer to const is a mismatch even if the types
      // agree otherwise. This is tested before the qualifiers are stripped below.
      mismatch = expectation.pointer_expected && type_is_const_qualified(type_pointed_to(type)) &&
                 !type_is_const_qualified(type_pointed_to(expected));
      type = pointed_to_unqualified(type);
      expected = pointed_to_unqualified(expected);
      alternative = alternative ? pointed_to_unqualified(alternative) : nullptr;
    }
  }
  if (!mismatch && argument_matches(expectation, type, expected, alternative)) return;
  // Uses the full types again, not the pointed-to types compared above. Types of the same
  // representation earn only a remark, and an argument already in error gets no further message.
  if (types_have_same_representation(argument.type, expectation.expected))
    report_expr_diag_with_severity(ds_remark, ec_printf_arg_mismatch, &argument.position);
  else if (!argument.error && !type_is_error(argument.type))
    report_expr_diag(ec_printf_arg_mismatch, &argument.position);
}

void find_format_string(expr_node* argument, call_argument_state* state) {
  // Cleared first, so each early return leaves the call without a format to check.
  state->format_text = nullptr;
  for (;;) {
    while (is_operation(argument, eok_cast)) argument = first_operand(argument);
    if (!is_operation(argument, eok_call)) break;
    routine_supplement* passing = called_routine_type(argument)->routine.supplement;
    // Follows calls that hand a format through, as message translation routines do. A routine that
    // has a format kind itself uses its index for its own format, so its result is not followed.
    if (passing->format_kind != rfk_none || passing->format_param_index <= 0) return;
    argument = call_argument_at(argument, passing->format_param_index);
    if (!argument) return;
  }
  constant_entry* string = narrow_string_literal_of(argument);
  // The walk through the format stops only at a null byte, so a literal that does not end in one
  // is not used.
  if (string && string->string.length > 0 && string->string.bytes[string->string.length - 1] == '\0')
    state->format_text = string->string.bytes;
}

void check_format_arguments(call_argument_state* state, int32_t format_index) {
  if (!state->format_text) return;
  format_cursor cursor = {};
  cursor.text = state->format_text;
  cursor.scanf_form = state->format_kind == rfk_scanf;
  cursor.position = &state->position;
  const std::vector<call_argument>& arguments = state->arguments;
  // Arguments before and including the format are skipped. For `printf("%d %s", a, b)` the format
  // index is 0, the first checked argument is 1 and the count is 3.
  int32_t first = format_index + 1;
  int32_t count = int32_t(arguments.size());
  int32_t next = first;
  bool positional_used = false;
  for (;;) {
    format_expectation expectation;
    next_format_conversion(&cursor, &expectation);
    if (expectation.positional == -2) {
      report_expr_diag(ec_positional_format_specifier_zero, &state->position);
      return;
    }
    if (expectation.positional == -1) return;
    if (expectation.positional > 0) {
      // Argument numbers count from 1 after the format: with the first argument at index 1, "%2$d"
      // selects index 2. An unnumbered conversion after it continues from there.
      next = first + expectation.positional - 1;
      positional_used = true;
    }
    if (next >= count) {
      // The format's end and an invalid conversion both come without an expected type, so neither
      // is reported as a lack of arguments here.
      if (cursor.text && expectation.expected) report_expr_diag(ec_too_few_printf_args, &state->position);
      return;
    }
    // Has to come before the test for a missing expected type, or an invalid conversion would be
    // taken for the end of the format and reported as surplus arguments.
    if (!cursor.text) {
      report_expr_diag(ec_bad_printf_format_string, &arguments[next].position);
      return;
    }
    if (!expectation.expected) {
      // Once numbers were used, the next index no longer tells which arguments remain unread, so
      // no surplus is reported.
      if (!positional_used) report_expr_diag(ec_too_many_printf_args, &arguments[next].position);
      return;
    }
    check_format_argument(expectation, arguments[next]);
    ++next;
  }
}

void bind_pragma_to_routine(pending_pragma* pragma, void* entity, statement_entry*) {
  auto* symbol = static_cast<symbol_entry*>(entity);
  if (!symbol || (symbol->kind != sk_routine && symbol->kind != sk_member_function)) return;
  type_entry* type = f_skip_typerefs(symbol->value.routine->type);
  // The kind is stored with the routine's type, not its symbol; find_format_string reads it from
  // the same supplement.
  if (type->kind == tk_routine) type->routine.supplement->format_kind = pragma->description->kind;
}
