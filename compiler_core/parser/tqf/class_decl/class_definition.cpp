/* The class body. Members are parsed until "}" or the end of the source; each member that
   fails stops only itself, and the stop-token sets let parsing resume at the next ";" or
   "}". */
#include "compiler_core/parser/tqf/class_decl/class_definition.h"


#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/base_clause.h"
#include "compiler_core/parser/tqf/class_decl/class_completion.h"
#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/data_members.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/class_decl/member_declarations.h"
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/static_assertions.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/asm_statement.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/templates/template_driver.h"

#include <strings.h>

namespace {

const char* file_name_of(const source_position& position) {
  uint32_t line = 0;
  bool at_end = false;
  source_file_entry* file = conv_seq_to_file_and_line(position.seq, &line, &at_end, slm_presumed);
  return file ? file->file_name : nullptr;
}

/* A ";" where a member should be: a lone one before "}" in a class without members is a
   member declaration of its own (which reports it), any other is extra. */
void scan_extra_semicolon(class_def_state* state, bool* parse_as_member) {
  *parse_as_member = !cplusplus_mode() && (state->flags & cdf_no_data_member_yet) && peek_next_token_code() == tok_rbrace;
  if (*parse_as_member) return;
  diag_at(discretionary_strict_severity_or(ds_warning), ec_extra_semicolon, &curr_token.start);
  reject_pending_pragmas();
  get_token();
}

void finish_member_declaration(bool done) {
  if (done) return;
  if (curr_token.code == tok_rbrace) {
    if (language_dialect == ld_old_c) return;
    diag_severity severity = strict_mode ? discretionary_strict_severity_or(ds_warning)
                                         : (cplusplus_mode() ? ds_discretionary_error : ds_warning);
    diag_at(severity, ec_exp_semicolon, &curr_token.start);
    return;
  }
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
}

/* "public:", "protected:" and "private:", as many as follow one another; a missing ":" is
   reported and the member after it is read all the same. */
bool scan_access_specifiers(class_def_state* state) {
  bool consumed = false;
  for (;;) {
    uint8_t access;
    if (!access_keyword(curr_token.code, &access)) return consumed;
    state->access = access;
    consumed = true;
    get_token();
    if (!consume_token_if(tok_colon)) {
      uint16_t code = curr_token.code;
      bool member_follows = code == tok_identifier || starts_declaration(0) || code == tok_tilde ||
                            code == tok_kw_static || code == tok_kw_typedef || code == tok_kw_public ||
                            code == tok_kw_protected || code == tok_kw_private;
      if (member_follows)
        diag_at(ds_error, ec_exp_colon, &curr_token.start);
      else
        diag_error_then_recover(ec_exp_colon);
    }
    // A pragma written before the specifier binds to the member after it, with those written
    // after the specifier.
    select_curr_construct_pragmas(true);
  }
}

/* "overload" is a keyword only in the cfront 2.1 mode, which no option or dialect sets up. */
void refuse_special_cplusplus_members() {
  if (curr_token.code == tok_kw_overload) assertion_failed("class member:", "an overload declaration outside cfront 2.1");
}

/* A member template: the ";" that ends it is expected unless a body ended it. */
void member_template_declaration() {
  uint16_t terminator = tok_semicolon;
  template_entry_declaration(&terminator, 0, curr_token.start);
  if (terminator == tok_semicolon && expect_token_with_recovery(tok_semicolon, ec_exp_semicolon)) get_token();
}

void scan_member(class_def_state* state) {
  if (cplusplus_mode() && scan_access_specifiers(state) && curr_token.code == tok_rbrace) {
    reject_pending_pragmas();
    return;
  }
  if (curr_token.code == tok_semicolon) {
    bool parse_as_member = false;
    scan_extra_semicolon(state, &parse_as_member);
    if (!parse_as_member) return;
  }
  if (curr_token.code == tok_kw_asm || curr_token.code == tok_asm_string) {
    asm_declaration(true, false);
    return;
  }
  if (cplusplus_mode() && curr_token.code == tok_kw_using) return member_using_declaration(state, false);
  if (cplusplus_mode() && curr_token.code == tok_kw_static_assert) return static_assert_declaration(false);
  if (cplusplus_mode() && starts_access_declaration()) return member_using_declaration(state, true);
  if (cplusplus_mode() && (curr_token.code == tok_kw_template || curr_token.code == tok_kw_export))
    return member_template_declaration();
  if (cplusplus_mode()) refuse_special_cplusplus_members();
  bool done = false;
  class_member_declaration(state, &done);
  finish_member_declaration(done);
}

void scan_member_list(class_def_state* state) {
  stop_token_set& stops = curr_stop_tokens();
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source) {
    ++stops.counts[tok_semicolon];
    select_curr_construct_pragmas(false);
    scan_member(state);
    --stops.counts[tok_semicolon];
  }
  if (!cplusplus_mode() && !(state->flags & cdf_named_member))
    diag_at(discretionary_strict_severity_or(ds_warning), ec_no_named_fields, &curr_token.start);
}

/* "{" up to "}" in the class's own scope. */
source_position scan_class_body(class_def_state* state) {
  type_entry* class_type = state->class_type;
  il_scope* scope = push_scope_of_kind(sk_class, -1, class_type, nullptr);
  scope_stack[scope_depth].class_decl_word = state;
  class_type->class_type.supplement->scope = scope;
  if (cplusplus_mode()) {
    // Members of a `class` are private until an access specifier says otherwise.
    state->access = class_type->kind == tk_class ? ma_private : ma_public;
    if (symbol_entry* symbol = class_type->header.symbol) {
      make_injected_class_name_symbol(symbol);
      // The class's members are its symbol's scope list; a class that has them is being or has
      // been defined, and base class questions may be asked of it.
      class_type->class_type.supplement->members = &symbol->word2.class_info->pointers;
    }
  }
  push_stop_token_stack();
  get_token();
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_rbrace];
  if (curr_token.code == tok_rbrace && !cplusplus_mode()) {
    // GNU C takes an empty struct as it is; the layout gives it size 0.
    if (!type_language.gnu_c_mode) {
      diag_at(ds_error, ec_exp_declaration, &curr_token.start);
      declare_error_field(class_type, &state->last_field);
    }
  } else {
    scan_member_list(state);
  }
  process_curr_token_pragmas();
  source_position closing = curr_token.start;
  expect_token_or_diag(tok_rbrace, ec_exp_rbrace);
  if (any_gnu_mode() && curr_token.code == tok_kw_attribute) {
    attribute_entry* trailing = scan_gnu_attribute_list(al_after_class_body);
    mark_attributes_on_definition(trailing);
    attach_and_apply_attributes(trailing, class_type, iek_type);
  }
  warn_definition_at_end_of_file(closing);
  complete_class_definition(state);
  pop_scope();
  --stops.counts[tok_rbrace];
  pop_stop_token_stack();
  return closing;
}

}  // namespace

void warn_definition_at_end_of_file(const source_position& closing) {
  if (closing.seq == curr_token.start.seq && closing.column == curr_token.start.column) return;
  const char* closing_file = file_name_of(closing);
  const char* current_file = file_name_of(curr_token.start);
  if (!closing_file || !current_file || strcasecmp(closing_file, current_file) == 0) return;
  diag_at(ds_warning, ec_file_ends_with_unterminated_type_definition, &closing);
}

bool scan_class_definition(type_entry* class_type, bool local_class, source_position* closing) {
  nesting_level level(nk_class_definition, curr_token.start);
  class_def_state state{};
  state.class_type = class_type;
  state.flags = cdf_no_data_member_yet;
  state.second_flags = local_class ? cdf2_local_class : 0;
  state.access = ma_public;
  if (cplusplus_mode() && curr_token.code == tok_colon) parse_base_clause(&state);
  class_supplement* supplement = class_type->class_type.supplement;
  if (supplement->packing_alignment == 0) supplement->packing_alignment = curr_pack_alignment();
  source_position end = scan_class_body(&state);
  if (closing) *closing = end;
  if (symbol_entry* symbol = class_type->header.symbol) check_dependent_type_fixup_list(symbol);
  if (cplusplus_mode()) {
    note_completed_class(class_type);
    process_pending_class_fixups();
  }
  return true;
}
