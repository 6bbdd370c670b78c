/* The predefined function-name identifiers __func__, __FUNCTION__ and __PRETTY_FUNCTION__, the
   joining of a string literal with the literals that follow it, and the old-C spelling of
   compound assignments as an operator followed by "=". */
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string>

namespace {

// Exclusive bound on gnu_version: in GNU C, 30399 still makes __FUNCTION__ a string literal, while
// 30400 makes it a variable.
constexpr uint32_t literal_function_names_before = 30400;
/* The initializer kind of a variable initialized with a constant. */
constexpr uint8_t constant_initializer = 1;

bool in_gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

// Null when function_scope_depth is negative, so a non-null result also means scope_stack may be
// indexed with that depth.
routine_entry* current_routine() {
  return function_scope_depth >= 0 ? scope_stack[function_scope_depth].assoc_routine : nullptr;
}

// Output callback for the type and name formatters; user_data must point to the std::string that
// collects the text.
void append_text(const char* text, output_control_block* control) {
  static_cast<std::string*>(control->user_data)->append(text);
}

// A member function whose type records no member class takes no object, which is what marks it
// static here.
bool is_static_member_function(routine_entry* routine) {
  return routine->header.symbol && routine->header.symbol->kind == sk_member_function &&
         !f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
}

/* The routine as declared: its return type (none for constructors, destructors and conversion
   functions), its name (qualified in C++) and parameter types; g++ marks static members. */
std::string pretty_function_name(routine_entry* routine) {
  std::string text;
  output_control_block control;
  init_output_control_block(&control);
  control.put_text = append_text;
  control.user_data = &text;
  control.c_mode = !cplusplus_mode();
  control.traditional_c = language_dialect == ld_old_c;
  // The prefix goes in before the return type because the formatters only append to the text.
  if (type_language.gnu_cplusplus_mode && is_static_member_function(routine)) text += "static ";
  bool special = routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor ||
                 routine->special_kind == rsk_conversion;
  if (!special) {
    form_type_first_part(routine->type, &control);
    // A space separates the type from the name unless the text already ends in a separator: "int"
    // gives "int f", but "char *" gives "char *f".
    if (!text.empty() && text.back() != '*' && text.back() != '(' && text.back() != ' ') text += ' ';
  }
  form_name(routine, iek_routine, &control);
  form_param_list(f_skip_typerefs(routine->type), &control);
  return text;
}

/* The text a function-name token stands for in the current routine; the empty string outside
   one. */
std::string function_name_text(uint16_t token) {
  // Without a routine only the GNU modes may get here; scan_function_name_token diagnoses the
  // other modes before it asks for the text.
  routine_entry* routine = current_routine();
  if (!routine) {
    if (!in_gnu_mode()) assertion_failed("make_function_name_literal:", "no current routine");
    return "";
  }
  switch (token) {
    case tok_kw_func:
    case tok_kw_FUNCTION:
      return routine->header.name ? routine->header.name : "";
    case tok_kw_PRETTY_FUNCTION:
      // Only outside GNU C does this token give the full declaration; in GNU C it gives the plain
      // name, like the other two.
      if (!type_language.gnu_c_mode) return pretty_function_name(routine);
      return routine->header.name ? routine->header.name : "";
    default:
      assertion_failed("make_function_name_literal:", "bad token");
  }
}

/* The routine's static array holding the name the token stands for, made on its first use. */
variable_entry* function_name_variable(uint16_t token) {
  // The comparison picks the slot: 1 for __PRETTY_FUNCTION__, 0 shared by __func__ and
  // __FUNCTION__, so whichever of those two comes first also names the variable. The reference
  // lets the assignment at the end fill the slot in the scope entry. The caller must have checked
  // that a routine is current.
  variable_entry*& cached = scope_stack[function_scope_depth].function_name_variables[token == tok_kw_PRETTY_FUNCTION];
  if (cached) return cached;
  // This turns the current token into a string literal, and its constant is the array's contents.
  // It must not join following literals, since the array holds the name alone.
  make_function_name_literal(false);
  int32_t saved;
  // The copy of the constant is allocated in the file-scope region, and the previous region must
  // be restored before anything else is allocated.
  switch_to_file_scope_region(&saved);
  constant_entry* name = copy_constant_record(curr_token.constant, alloc_constant(ck_error));
  restore_il_region(saved);
  variable_entry* variable = make_temp_variable(qualified_type(name->type, tq_const, 0), true);
  variable->header.name = spelling_for_function_name_token(token);
  make_local_static_variable_init(variable, nullptr, constant_initializer, name, nullptr);
  cached = variable;
  return variable;
}

}  // namespace

const char* spelling_for_function_name_token(uint16_t token) {
  switch (token) {
    case tok_kw_func:
    case tok_kw_FUNCTION:
    case tok_kw_PRETTY_FUNCTION:
      return token_names[token];
    default:
      assertion_failed("spelling_for_function_name_token:", "bad token");
  }
}

// __func__ is never a literal by this test; the other two are, only in GNU C below the version
// bound.
bool function_name_token_is_string_literal(uint16_t token) {
  return (token == tok_kw_FUNCTION || token == tok_kw_PRETTY_FUNCTION) && type_language.gnu_c_mode &&
         type_language.gnu_version < literal_function_names_before;
}

// Rewrites the current token in place, so callers that still need the original code must save it
// first. The text is quoted because the constant is made from a literal's spelling. With `join`,
// __FUNCTION__ "x" in routine f becomes "fx".
void make_function_name_literal(bool join) {
  std::string quoted = "\"" + function_name_text(curr_token.code) + "\"";
  curr_token.constant = string_constant_of(quoted.c_str());
  curr_token.code = tok_string_literal;
  if (join) concatenate_string_literal_tokens();
}

// On false the current token is untouched; on true it is a string literal not yet joined with its
// neighbours.
bool function_name_as_joined_literal() {
  if (!function_name_token_is_string_literal(curr_token.code)) return false;
  make_function_name_literal(false);
  return true;
}

// The current token must already be a string literal. A following function-name token counts as a
// literal where the dialect treats it so; false means nothing followed to join.
bool concatenate_string_literal_tokens() {
  if (curr_token.code != tok_string_literal)
    assertion_failed("concatenate_string_literal_tokens:", "current token is not a string literal");
  uint16_t next = peek_next_token_code();
  if (next != tok_string_literal && !function_name_token_is_string_literal(next)) return false;
  concat_adjacent_string_literals(true);
  return true;
}

// The result is an error operand, the routine's static array or a string literal; each path
// consumes the token exactly once.
void scan_function_name_token(operand* result) {
  uint16_t token = curr_token.code;
  source_position start = curr_token.start;
  bool literal_form = function_name_token_is_string_literal(token);
  if (current_routine()) {
    // An integral constant expression can use neither form, so this test comes before the choice
    // between array and literal.
    if (expr_stack && expr_stack->kind == ectx_integral_constant) {
      report_expr_error(cplusplus_mode() ? ec_expr_not_integral_or_enum : ec_expr_not_integral, &start);
      make_error_operand(result);
      get_token();
      return;
    }
    if (!literal_form) {
      source_position end = curr_token.end;
      make_variable_operand(function_name_variable(token), start, end, result, nullptr);
      set_operand_flags(nc_not_integral_constant, result);
      get_token();
      return;
    }
  } else if (!in_gnu_mode()) {
    if (expr_errors_not_suppressed(ds_error, ec_id_can_only_appear_in_function, &start))
      diag_with_string_at(ds_error, ec_id_can_only_appear_in_function, &start, spelling_for_function_name_token(token));
    make_error_operand(result);
    result->start_position = start;
    result->end_position = curr_token.end;
    get_token();
    return;
  } else {
    // Outside a routine the GNU modes give an empty literal even for __func__. Joining below still
    // asks the dialect test, so __func__ is not merged with a following literal.
    literal_form = true;
  }
  make_function_name_literal(function_name_token_is_string_literal(token));
  make_string_literal_operand(curr_token.constant, result);
  // Clears the operand's string-literal source mark, since the text comes from a name token.
  result->source_flags &= uint8_t(~src_string_literal);
  result->start_position = start;
  result->end_position = curr_token.end;
  set_operand_flags(nc_not_integral_constant, result);
  get_token();
}

// Tokens without a compound form return before any lookahead.
void join_compound_assignment_token() {
  uint16_t compound;
  switch (curr_token.code) {
    case tok_amp: compound = tok_amp_assign; break;
    case tok_star: compound = tok_star_assign; break;
    case tok_plus: compound = tok_plus_assign; break;
    case tok_minus: compound = tok_minus_assign; break;
    case tok_slash: compound = tok_slash_assign; break;
    case tok_percent: compound = tok_percent_assign; break;
    case tok_lshift: compound = tok_lshift_assign; break;
    case tok_rshift: compound = tok_rshift_assign; break;
    case tok_caret: compound = tok_caret_assign; break;
    case tok_bar: compound = tok_bar_assign; break;
    default: return;
  }
  // Peeking leaves the operator as it was when no "=" follows.
  if (peek_next_token_code() != tok_assign) return;
  source_position start = curr_token.start;
  // The "=" becomes the current token and is recoded, with its start moved back to the operator:
  // "a + = b" then reads as "a += b", the token running from "+" to "=".
  get_token();
  curr_token.code = compound;
  curr_token.start = start;
}
