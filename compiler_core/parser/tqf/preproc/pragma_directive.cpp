/* The #pragma directive and the handlers of the pragmas that act while preprocessing, and of
   the GCC pragmas. */
#include "compiler_core/parser/tqf/preproc/pragma_directive.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/preproc/directives.h"
#include "compiler_core/parser/tqf/preproc/include_directive.h"
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"

#include <cstring>
#include <string>

namespace {

constexpr uint8_t system_include_kind = 52;
constexpr uint8_t include_alias_kind = 59;
constexpr uint8_t system_attribute = 0x02;

/* The kind named by the next token, or null. */
pragma_kind_description* find_pragma_descriptor(source_position* name_position) {
  uint16_t code = get_token();
  *name_position = curr_token.start;
  if (!is_name_token(code)) return nullptr;
  std::string name(curr_token.text_start, curr_token.text_length);
  if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
    diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
  for (pragma_kind_description* description = named_pragma_kinds; description; description = description->next_kind)
    if (name == pragma_kind_names[description->kind]) return description;
  return nullptr;
}

/* The text form of a kept pragma: its name and then each token's spelling, one blank where
   white space or a comment came between. Replayed tokens have no spelling to copy. */
class kept_pragma_text {
public:
  void add_curr_token() {
    if (!curr_token.text_start) return;
    if (previous_end && curr_token.text_start > previous_end) text += ' ';
    text.append(curr_token.text_start, curr_token.text_length);
    previous_end = curr_token.text_start + curr_token.text_length;
  }
  /* Kept in file-scope memory: the IL entry the pragma becomes points at it. */
  const char* copy() const { return alloc_file_scope_string(text.c_str()); }

private:
  std::string text;
  const char* previous_end = nullptr;
};

/* The pragma's tokens up to the line end, cached for the handler that runs when it binds. */
void record_pragma(pragma_kind_description* description, const source_position& pragma_position) {
  pending_pragma* pragma = alloc_pending_pragma(description);
  pragma->position = pragma_position;
  if (description->binding == pb_preprocessor_immediate) {
    // The handler reads the rest of the directive while it is still in the line buffer.
    if (description->flags & pf_keep_text) pragma->text = scan_pointer;
    get_token();
    description->handler(pragma, nullptr, nullptr);
    free_pending_pragma(pragma);
    return;
  }
  bool saved_expansion = lexer_state.macro_expansion_enabled;
  lexer_state.macro_expansion_enabled = (description->flags & pf_expand_macros) != 0;
  kept_pragma_text text;
  text.add_curr_token();
  // The line's end is not the pragma's: its handler reads up to an end of source instead.
  for (get_token(); curr_token.code != tok_newline && curr_token.code != tok_end_of_source; get_token()) {
    cache_curr_token(&pragma->tokens);
    text.add_curr_token();
  }
  if (description->flags & pf_keep_text) pragma->text = text.copy();
  pragma->end_position = curr_token.start;
  pragma->flags |= ppf_owns_tokens;
  lexer_state.macro_expansion_enabled = saved_expansion;
  queue_curr_token_pragma(pragma);
  process_directive_pragmas();
}

/* Reads the pragma of a _Pragma operator up to the unbalanced ")" that ends the operator (or
   the end of the line), leaving that token current. */
void read_operator_pragma_tokens(pending_pragma* pragma) {
  int depth = 0;
  for (uint16_t code = get_token();; code = get_token()) {
    if (code == tok_newline || code == tok_end_of_source) break;
    if (code == tok_rparen && depth-- == 0) break;
    if (code == tok_lparen) ++depth;
    if (pragma) cache_curr_token_without_pragmas(&pragma->tokens);
  }
}

/* The pragma of a _Pragma operator: handled in a compiling run like a #pragma line, except that
   the kinds that only a directive can carry are refused. */
void operator_pragma(const source_position& operator_position) {
  source_position name_position;
  pragma_kind_description* description = find_pragma_descriptor(&name_position);
  if (curr_token.code == tok_rparen) return;
  if (!description) {
    diag_at(ds_warning, ec_unrecognized_pragma, &name_position);
    read_operator_pragma_tokens(nullptr);
    return;
  }
  if (description->binding == pb_preprocessor_immediate) {
    if (!(description->flags2 & pf2_operator_allowed)) {
      diag_at(ds_error, ec_invalid_pragma_operator, &name_position);
    } else {
      pending_pragma* pragma = alloc_pending_pragma(description);
      pragma->position = operator_position;
      pragma->flags |= ppf_from_operator;
      get_token();
      description->handler(pragma, nullptr, nullptr);
      free_pending_pragma(pragma);
      // include_alias stops on its own ")", the others on the token after their name.
      if (description->kind == include_alias_kind && curr_token.code == tok_rparen) get_token();
    }
    if (curr_token.code != tok_rparen) read_operator_pragma_tokens(nullptr);
    return;
  }
  pending_pragma* pragma = alloc_pending_pragma(description);
  pragma->position = operator_position;
  pragma->flags |= ppf_owns_tokens | ppf_from_operator;
  lexer_state.macro_expansion_enabled = (description->flags & pf_expand_macros) != 0;
  read_operator_pragma_tokens(pragma);
  lexer_state.macro_expansion_enabled = false;
  pragma->end_position = curr_token.start;
  queue_curr_token_pragma(pragma);
  process_directive_pragmas();
}

void handle_pragma(pragma_kind_description* description, const source_position& pragma_position,
                   const source_position& name_position) {
  if (description) {
    record_pragma(description, pragma_position);
  } else {
    diag_at(ds_warning, ec_unrecognized_pragma, &name_position);
  }
  skip_rest_of_directive();
}

void once_pragma(pending_pragma*, void*, statement_entry*) {
  if (!include_stack.empty() && include_stack.back().header) {
    set_top_guard_state(4);
    include_stack.back().header->flags |= hrf_once;
  }
}

/* No precompiled header is ever made or scanned for its stop point here, so hdrstop and
   no_pch leave nothing behind: the rest of their line is skipped. */
void header_stop_pragma(pending_pragma*, void*, statement_entry*) {}

void system_include_pragma(pending_pragma*, void*, statement_entry*) {
  if (include_stack.empty()) return;
  include_stack.back().flags |= ief_system_header;
  include_stack.back().file_entry->attributes |= system_attribute;
}

void include_alias_pragma(pending_pragma*, void*, statement_entry*) {
  if (curr_token.code != tok_lparen) {
    diag_at(ds_error, ec_exp_lparen, &curr_token.start);
    return;
  }
  if (!scan_header_name()) {
    diag_at(ds_error, ec_exp_file_name, &curr_token.start);
    return;
  }
  bool first_system = curr_token.text_start[0] == '<';
  std::string from = file_name_from_literal(curr_token.text_start, curr_token.text_length, false);
  if (get_token() != tok_comma) {
    diag_at(ds_error, ec_exp_comma, &curr_token.start);
    return;
  }
  if (!scan_header_name()) {
    diag_at(ds_error, ec_exp_file_name, &curr_token.start);
    return;
  }
  bool second_system = curr_token.text_start[0] == '<';
  std::string to = file_name_from_literal(curr_token.text_start, curr_token.text_length, false);
  if (first_system != second_system) {
    diag_at(ds_error, ec_zrn_bad_include_alias, &curr_token.start);
    return;
  }
  pa_add_include_alias(first_system ? 1 : 0, from.c_str(), to.c_str());
  if (get_token() != tok_rparen) diag_at(ds_error, ec_exp_rparen, &curr_token.start);
}

void include_handling_pragma(pending_pragma* pragma, void* entity, statement_entry* statement) {
  if (pragma->description->kind == include_alias_kind) {
    include_alias_pragma(pragma, entity, statement);
  } else {
    system_include_pragma(pragma, entity, statement);
  }
}

/* The GCC pragmas (diagnostic push and pop, poison, system_header, ...) have no effect here:
   each is reported once, at its first token, and its tokens are read to the end. */
void gcc_pragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  diag_at(ds_warning, ec_unrecognized_gcc_pragma, &curr_token.start);
  end_rescan_of_pragma_tokens(true);
}

}  // namespace

void pragma_directive(const source_position& pragma_position, bool diagnostics_suppressed_outside) {
  source_position name_position;
  pragma_kind_description* description = find_pragma_descriptor(&name_position);
  if (description) lexer_state.diagnostics_suppressed = diagnostics_suppressed_outside;
  bool output = scanning_pp_tokens();
  if (!description && !c99_mode && curr_token.code == tok_identifier && curr_token.text_length == 4 &&
      std::memcmp(curr_token.text_start, "STDC", 4) == 0) {
    // The STDC pragmas exist from C99 on.
    if (!output) diag_at(strict_severity_or(ds_warning), ec_unrecognized_stdc_pragma, &name_position);
    skip_rest_of_directive();
    if (output) echo_pp_output_for_curr_line();
    return;
  }
  if (output) {
    if (description && description->binding == pb_preprocessor_immediate) {
      handle_pragma(description, pragma_position, name_position);
      if (description->kind != system_include_kind) echo_pp_output_for_curr_line();
    } else {
      skip_rest_of_directive();
      echo_pp_output_for_curr_line();
    }
    return;
  }
  handle_pragma(description, pragma_position, name_position);
  // Output written alongside the compilation keeps the pragmas too.
  if (writing_pp_output() && !(description && description->kind == system_include_kind)) echo_pp_output_for_curr_line();
}

void pragma_directive_init_for_compilation() {
  pragma_handlers.once = once_pragma;
  pragma_handlers.header_stop = header_stop_pragma;
  pragma_handlers.include_handling = include_handling_pragma;
  pragma_handlers.gcc = gcc_pragma;
  read_pragma_operator = operator_pragma;
}
