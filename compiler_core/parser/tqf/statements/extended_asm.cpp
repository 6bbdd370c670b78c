/* GNU extended asm operands: the three sections, each operand's symbolic name, constraint and
   expression, the constraint rules and the template's symbolic references. */
#include "compiler_core/parser/tqf/statements/extended_asm.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The operand sections of an asm statement become one linked list in source order, so outputs,
// inputs and clobbers share a single numbering that starts at 0. parse_extasm follows the colons
// to know the section, appends an entry and has parse_asm_operand read its name, constraint and
// expression. check_asm_constraint then turns the modifiers into flags, asks the target through
// this hook, and fills in the entry only if all checks pass. Template names are resolved against
// the finished list. The hook must be installed before a constraint gets that far, and
// extasm_one_time_init must run before named registers can be found.
bool (*pa_check_asm_constraint)(type_entry*, const char*, const source_position*, bool) =
    [](type_entry*, const char*, const source_position*, bool) -> bool { hook_not_installed("pa_check_asm_constraint"); };

namespace {

enum asm_section { as_outputs, as_inputs, as_clobbers };

/* The table of named registers, "memory" first; the target names none of its own. */
constexpr const char* named_register_names[] = {"memory", "last"};
constexpr const char asm_operand_constraint_letters[] = "=+&%#*!?~";
struct named_register {
  const char* name;
  int32_t number;
};
// Sorted in strcmp order of the names, which the binary search in named_register_number depends
// on; it is empty until extasm_one_time_init fills it.
std::vector<named_register> named_registers;

/* The stop tokens of one operand: the separators of operands and sections. */
class operand_stops {
public:
  // The counts are raised here and lowered by the destructor instead of being set and cleared, so
  // stops wanted by an enclosing construct stay in force after the operand, whichever way its
  // parsing ends.
  operand_stops() { change(1); }
  ~operand_stops() { change(-1); }
  operand_stops(const operand_stops&) = delete;
  operand_stops& operator=(const operand_stops&) = delete;

private:
  static void change(int delta) {
    stop_token_set& stops = curr_stop_tokens();
    for (uint16_t code : {uint16_t(tok_colon), uint16_t(tok_colon_colon), uint16_t(tok_comma)})
      stops.counts[code] = uint8_t(stops.counts[code] + delta);
  }
};

const char* il_copy(const char* text) { return alloc_il_string(file_scope_region_number, text); }

/* The text of the current string literal, up to its first zero byte. */
std::string string_literal_text() {
  // Anything but a string constant with bytes gives an empty text. strnlen keeps the read within
  // the literal's stored length when it holds no zero byte.
  constant_entry* constant = curr_token.constant;
  if (!constant || constant->kind != ck_string || !constant->string.bytes) return std::string();
  const char* bytes = constant->string.bytes;
  return std::string(bytes, strnlen(bytes, size_t(constant->string.length)));
}

// An operand begins with its constraint string or with the bracket of its symbolic name; on any
// other token the loop in parse_extasm ends.
bool starts_operand() { return curr_token.code == tok_string_literal || curr_token.code == tok_lbracket; }

// What the operand adds towards max_asm_operands: a clobber has no expression and adds 0, a "+"
// output is both read and written and adds 2, any other operand adds 1. An input or output in
// error still adds 1, since parse_asm_operand gives it an error node.
int operand_weight(const asm_operand_entry* operand) {
  if (!operand->expression) return 0;
  return (operand->byte & (aof_read | aof_written)) == (aof_read | aof_written) ? 2 : 1;
}

// Walks to the final null link, so an empty list needs no special case. Appending at the end
// matters: an operand's place in the list is the number that matching constraints refer to.
void append(asm_operand_entry*& list, asm_operand_entry* operand) {
  asm_operand_entry** link = &list;
  while (*link) link = &(*link)->next;
  *link = operand;
}

// Takes the entry out of the chain without releasing it; an operand that is not in the list
// changes nothing.
void unlink(asm_operand_entry*& list, asm_operand_entry* operand) {
  for (asm_operand_entry** link = &list; *link; link = &(*link)->next) {
    if (*link != operand) continue;
    *link = operand->next;
    return;
  }
}

void error_with_recovery(int32_t message) {
  diag_at(ds_error, message, &curr_token.start);
  skip_to_current_stop_tokens();
}

/* A C++ class operand is the value of its class's one conversion function to a scalar (for an
   output, to a reference the statement may write through); a class without one stays the
   object it is. */
void convert_class_asm_operand(operand* value, bool is_output) {
  // The lvalue is kept because an output's conversion may have to yield a reference to write
  // through, and because a class without a conversion function must remain an object.
  prepare_operand_value(value, pov_keep_lvalue);
  if (value->kind == opk_error) return;
  bool several = false;
  symbol_entry* function = builtin_operand_conversion_function(value, bok_scalar, &several, is_output);
  if (several) report_ambiguous_builtin_conversion(value, bok_scalar, is_output);
  else if (function) call_conversion_function(value, function);
}

/* An output the statement writes although it is const, or holds a const member. */
bool writes_const_object(type_entry* type) {
  // Arrays are judged by their innermost element, so an array of const int counts as const just as
  // a single one does.
  type_entry* element = type_or_innermost_element_type(type);
  if (cumulative_type_qualifiers(element, false).qualifiers & tq_const) return true;
  return type_is_class(element) && has_const_field(element);
}

/* The operand's expression: any value for an input, a modifiable lvalue for an output. */
expr_node* scan_asm_operand_expression(bool is_output, bool read_too) {
  // The operand is scanned as a full expression of its own: the enclosing expression stack is set
  // aside, a new entry becomes the only one, and the old stack is put back at the end.
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, true, false);
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  if (cplusplus_mode() && value.kind != opk_error && type_is_class(value.type)) convert_class_asm_operand(&value, is_output);
  if (!is_output) {
    prepare_operand_value(&value, 0);
  } else if (value.kind != opk_error) {
    if (type_language.gnu_c_mode) make_gnu_lvalue(&value, true, true);
    bool failed = false;
    if (value.value_class != vc_lvalue) {
      diag_at(ds_error, ec_expr_not_a_modifiable_lvalue, &value.start_position);
      failed = true;
    } else if (type_is_void(value.type)) {
      // In GNU C a void lvalue only draws a warning and stays usable; otherwise it is an error.
      // Void is itself an incomplete type in C, so this test has to come before the one for
      // incomplete types, which knows no such exception.
      diag_at(type_language.gnu_c_mode ? ds_warning : ds_error, ec_expr_not_a_modifiable_lvalue, &value.start_position);
      failed = !type_language.gnu_c_mode;
    } else if (type_is_incomplete(value.type)) {
      diag_at(ds_error, ec_expr_not_a_modifiable_lvalue, &value.start_position);
      failed = true;
    } else if (writes_const_object(value.type)) {
      // Writing a const object is only warned about: `failed` stays false and the operand goes on
      // to modifying_lvalue like any other.
      diag_at(ds_warning, ec_expr_not_a_modifiable_lvalue, &value.start_position);
    }
    if (failed)
      operand_to_error(&value);
    else
      modifying_lvalue(&value, read_too);
  }
  // The node is built and its lifetime finished while the entry pushed above is still on the
  // stack; only then is the entry popped.
  expr_node* node = finish_expr_lifetime(make_expr_node_from_operand(&value));
  pop_expr_stack_entry();
  expr_stack = saved;
  return node;
}

/* The name between "[" and "]" (or the end) at `*cursor`; the cursor moves past the "]". */
std::string bracketed_name(const char** cursor) {
  // For "[src]r" the name is "src" and the cursor ends at "r". Without a "]" the name is all the
  // remaining text and the cursor stops at its terminating zero.
  const char* start = *cursor + 1;
  const char* end = std::strchr(start, ']');
  std::string name = end ? std::string(start, end) : std::string(start);
  *cursor = end ? end + 1 : start + name.size();
  return name;
}

}  // namespace

int32_t resolve_symbolic_operand(asm_operand_entry* list, const char** cursor, const source_position& position) {
  if (**cursor == '[') {
    std::string name = bracketed_name(cursor);
    int32_t index = 0;
    // Positions count from 0 over the whole list, and unnamed operands are counted too. If a name
    // occurs twice, the first operand wins.
    for (asm_operand_entry* operand = list; operand; operand = operand->next, ++index) {
      const char* operand_name = asm_operand_name(operand);
      if (operand_name && name == operand_name) return index;
    }
    diag_with_string_at(ds_error, ec_invalid_symbolic_asm_operand_name, &position, name.c_str());
    return -1;
  }
  int64_t number = 0;
  // The value is clamped after each digit, so a long number sticks at INT32_MAX and the 64-bit
  // product cannot overflow. Whether an operand with that number exists is left to the caller.
  for (; **cursor >= '0' && **cursor <= '9'; ++*cursor) number = std::min<int64_t>(number * 10 + (**cursor - '0'), INT32_MAX);
  return int32_t(number);
}

// Splits the constraint into leading modifiers and the rest, then fills in the operand. The flags
// start at 0 and are stored in the last line only, so each early return leaves the operand marked
// as in error.
void check_asm_constraint(const char* constraint, asm_operand_entry* operand, asm_operand_entry* list,
                          expr_node* expression, bool is_output, bool is_clobber) {
  operand->byte = 0;
  if (!constraint || (!is_clobber && !expression)) return;
  const source_position& at = operand->start;
  uint8_t flags = 0;
  const char* text = constraint;
  for (;; ++text) {
    char letter = *text;
    if (letter == '!' || letter == '#' || letter == '%' || letter == '*' || letter == '?') {
      const char fill[2] = {letter, 0};
      diag_with_string_at(ds_warning, ec_asm_modifier_ignored, &at, fill);
    } else if (letter == '&') {
      flags |= aof_early_clobber;
    } else if (letter == '+') {
      flags |= aof_read | aof_written;
    } else if (letter == '=') {
      flags |= aof_written;
    } else {
      break;
    }
  }
  // Without "=", "+" or "&" the operand is a plain read: "r" gives aof_read. This also gives a
  // valid clobber such as "memory" a nonzero byte, which tells it from a clobber in error.
  if (*constraint && !(flags & (aof_read | aof_written)) && flags != aof_early_clobber) flags |= aof_read;
  if (!*text) {
    diag_at(ds_error, ec_missing_constraint_letter, &at);
    return;
  }
  int32_t matching = -1;
  const char* rest = text;
  // A matching constraint names another operand by number or by "[name]" and takes over its
  // constraint. With a first output "=r", the input constraint "0" gives matching 0 and the stored
  // text "r", because the output's "=" was dropped when its own constraint was stored.
  if (*text == '[' || (*text >= '0' && *text <= '9')) {
    const char* cursor = text;
    int32_t index = resolve_symbolic_operand(list, &cursor, at);
    if (index < 0) return;
    asm_operand_entry* referenced = list;
    for (int32_t i = 0; referenced && i < index; ++i) referenced = referenced->next;
    // The reference must be the whole rest of the constraint and must hit an operand that has one.
    // "0r" leaves "r" at the cursor, and "5" in a list of two operands runs off the end; both are
    // reported.
    if (referenced && !*cursor && referenced->constraint) {
      matching = index;
      rest = referenced->constraint;
    } else {
      diag_at(ds_error, ec_match_limit_for_symbolic_asm_operand, &at);
      rest = cursor;
    }
  }
  operand->minus_one = matching;
  operand->constraint = il_copy(rest);
  if (is_output && !(flags & aof_written)) {
    diag_at(ds_error, ec_asm_output_must_have_output_mod, &at);
    return;
  }
  if (!is_output && (flags & (aof_written | aof_early_clobber))) {
    diag_at(ds_error, ec_asm_input_must_not_have_output_mod, &at);
    return;
  }
  // The target sees the constraint without its modifiers, and no type for a clobber. As it reports
  // a refusal itself, nothing more is said here.
  if (!pa_check_asm_constraint(expression ? expression->type : nullptr, operand->constraint, &operand->end, is_clobber))
    return;
  operand->expression = expression;
  operand->byte = flags;
}

bool check_duplicate_clobber(asm_operand_entry* list, asm_operand_entry* operand) {
  // Clobbers are the entries with no expression, and those in error have byte 0. Skipping the
  // latter matters for strcmp too, since an operand that failed early may never have had a
  // constraint stored.
  if (operand->expression || !operand->byte) return false;
  for (asm_operand_entry* earlier = list; earlier && earlier != operand; earlier = earlier->next) {
    // Only entries before the operand are compared, so the operand never matches itself and the
    // first mention of a register is the one that stays.
    if (earlier->expression || !earlier->byte || std::strcmp(earlier->constraint, operand->constraint) != 0) continue;
    diag_with_string_at(ds_warning, ec_register_clobbered_twice, &operand->start, operand->constraint);
    return true;
  }
  return false;
}

void parse_asm_operand(asm_operand_entry* operand, asm_operand_entry* list, bool is_output, bool is_clobber) {
  operand_stops stops;
  operand->start = operand->end = curr_token.start;
  if (consume_token_if(tok_lbracket)) {
    if (curr_token.code == tok_identifier) {
      std::string name(curr_token.text_start ? std::string(curr_token.text_start, curr_token.text_length) : "");
      set_asm_operand_name(operand, il_copy(name.c_str()));
      get_token();
    } else {
      error_with_recovery(ec_exp_identifier);
    }
    expect_token_or_diag(tok_rbracket, ec_exp_rbracket);
  }
  std::string constraint;
  bool has_constraint = curr_token.code == tok_string_literal;
  if (has_constraint) {
    constraint = string_literal_text();
    operand->end = curr_token.start;
    get_token();
  } else {
    error_with_recovery(ec_exp_string_literal);
  }
  expr_node* expression = nullptr;
  if (!is_clobber) {
    if (expect_token_or_diag(tok_lparen, ec_exp_lparen)) {
      // An input is always read. For an output the "+" must be looked up in the raw text, because
      // the expression is scanned before check_asm_constraint works out the flags.
      bool read_too = !is_output || constraint.find('+') != std::string::npos;
      // While the expression is read, ")" is a stop token as well, so recovery from a bad
      // expression halts at the operand's own closing parenthesis.
      ++curr_stop_tokens().counts[tok_rparen];
      expression = scan_asm_operand_expression(is_output, read_too);
      --curr_stop_tokens().counts[tok_rparen];
      expect_token_or_diag(tok_rparen, ec_exp_rparen);
    }
  }
  check_asm_constraint(has_constraint ? constraint.c_str() : nullptr, operand, list, expression, is_output, is_clobber);
  // Later code finds an error node, not null, in an input or output that failed its checks. A
  // failed clobber keeps its null expression, which is what marks it as a clobber.
  if (!operand->byte && !is_clobber) operand->expression = make_error_node();
}

asm_operand_entry* parse_extasm() {
  if (curr_token.code != tok_colon && curr_token.code != tok_colon_colon)
    assertion_failed("parse_extasm:", "not at a colon");
  // Empty sections are skipped before the first operand. As "::" is one token, ":::" arrives as
  // "::" and ":", while ": ::" arrives as ":" and "::"; both lead to the clobbers.
  asm_section section = as_outputs;
  if (curr_token.code == tok_colon_colon) {
    section = as_inputs;
    get_token();
  } else {
    get_token();
    if (curr_token.code == tok_colon) {
      section = as_inputs;
      get_token();
    } else if (curr_token.code == tok_colon_colon) {
      section = as_clobbers;
      get_token();
    }
  }
  if (section == as_inputs && curr_token.code == tok_colon) {
    section = as_clobbers;
    get_token();
  }
  asm_operand_entry* list = nullptr;
  int counted = 0;
  bool limit_reported = false;
  while (starts_operand()) {
    // The limit is reported once per statement and parsing goes on, so the remaining operands are
    // still checked.
    if (section != as_clobbers && counted >= max_asm_operands && !limit_reported) {
      diag_at(ds_error, ec_too_many_asm_operands, &curr_token.start);
      limit_reported = true;
    }
    asm_operand_entry* operand = alloc_asm_operand();
    // The operand joins the list before it is parsed, because its constraint is checked against
    // that list.
    append(list, operand);
    parse_asm_operand(operand, list, section == as_outputs, section == as_clobbers);
    counted += operand_weight(operand);
    if (check_duplicate_clobber(list, operand)) unlink(list, operand);
    if (curr_token.code == tok_colon) {
      if (section == as_clobbers) {
        error_with_recovery(ec_too_many_asm_colons);
        return list;
      }
      get_token();
      // Two colons in a row after an output leave the inputs empty, so the next section is the
      // clobbers.
      if (section == as_outputs && curr_token.code == tok_colon) {
        section = as_clobbers;
        get_token();
      } else {
        section = section == as_outputs ? as_inputs : as_clobbers;
      }
    } else if (curr_token.code == tok_colon_colon) {
      if (section != as_outputs) {
        error_with_recovery(ec_too_many_asm_colons);
        return list;
      }
      section = as_clobbers;
      get_token();
    } else if (curr_token.code == tok_comma) {
      get_token();
      // A comma promises another operand; without this test a trailing comma would end the loop
      // silently.
      if (!starts_operand()) {
        error_with_recovery(ec_exp_asm_operand);
        return list;
      }
    } else {
      return list;
    }
  }
  return list;
}

void scan_asm_template_names(asm_entry* entry) {
  constant_entry* text = entry->text;
  if (!text || text->kind == ck_error) return;
  if (text->kind != ck_string) assertion_failed("scan_asm_template_names:", "template is not a string");
  std::string template_text(text->string.bytes, strnlen(text->string.bytes, size_t(text->string.length)));
  const char* cursor = template_text.c_str();
  while ((cursor = std::strchr(cursor, '%')) != nullptr) {
    ++cursor;
    // Both "%[name]" and a form with one letter between, such as "%w[name]", are references. The
    // returned position is not used: the call is made for its error on an unknown name and for
    // moving the cursor past the "]".
    if (*cursor == '[' || (*cursor && cursor[1] == '[')) {
      if (*cursor != '[') ++cursor;
      resolve_symbolic_operand(entry->operands, &cursor, entry->header.position);
    } else if (*cursor) {
      // Stepping over this character keeps the second "%" of "%%eax" from being taken for the
      // start of a reference. A number as in "%0" is passed over unchecked.
      ++cursor;
    }
  }
}

int32_t named_register_number(const char* name) {
  // lower_bound gives the first name not less than the key, which may be a different one, hence
  // the strcmp afterwards. As 0 means not found, no register may have the number 0.
  auto found = std::lower_bound(named_registers.begin(), named_registers.end(), name,
                                [](const named_register& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
  return found != named_registers.end() && std::strcmp(found->name, name) == 0 ? found->number : 0;
}

void extasm_one_time_init() {
  if (std::strcmp(named_register_names[std::size(named_register_names) - 1], "last") != 0)
    assertion_failed("extasm_one_time_init:", "named_register_names: bad init");
  if (asm_operand_constraint_letters[std::strlen(asm_operand_constraint_letters) - 1] != '~')
    assertion_failed("extasm_one_time_init:", "asm_operand_constraint_letters: bad init");
  named_registers = {{"memory", 1}};
  // The order must be the same strcmp order that named_register_number searches by.
  std::sort(named_registers.begin(), named_registers.end(),
            [](const named_register& a, const named_register& b) { return std::strcmp(a.name, b.name) < 0; });
}
