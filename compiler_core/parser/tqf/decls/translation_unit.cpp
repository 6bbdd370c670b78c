/* The declaration spine: `parse_translation_unit` reads the unit's declarations to the end of the
   source, and `parse_declaration` carries one declaration from its first token through the
   special-declaration dispatch, the specifiers and each declarator to its terminator, giving
   back every stop token it raised on whatever path it leaves. */
#include "compiler_core/parser/tqf/decls/translation_unit.h"

#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"

#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/class_decl/cfront_needed_types.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage_specification.h"
#include "compiler_core/parser/tqf/decls/namespace_definitions.h"
#include "compiler_core/parser/tqf/decls/using_declarations.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarations_without_declarators.h"
#include "compiler_core/parser/tqf/decls/static_assertions.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/entity_declarators.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/misra_specifier_types.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/asm_statement.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/template_driver.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Set by `terminator_step` to the end of the terminator it consumes, and reset by
// `decls_init_for_compilation`. Paths that go straight to `final_step` do not update it here.
source_position last_declaration_end = null_source_position;

namespace {

/* Set by `block_scope_declaration` for the one declaration it reads. */
attribute_entry* handed_leading_attributes = nullptr;

/* The held-stop flag of each token a declaration may add to the stop-token set. */
struct held_stop {
  // `code` indexes the counts of `curr_stop_tokens()`; `flag` is the bit of `context_flags_4` that
  // says this declaration has raised that count.
  uint16_t code;
  uint8_t flag;
};
// `release_decl_stop_tokens` walks this same table, so a token added here is also released at the
// end of a declaration. Each entry needs a bit of its own, or holding one token would make the
// other look held.
constexpr held_stop held_stops[] = {{tok_semicolon, dc4_stop_semicolon},
                                    {tok_comma, dc4_stop_comma},
                                    {tok_assign, dc4_stop_equals},
                                    {tok_lbrace, dc4_stop_lbrace},
                                    {tok_at, dc4_stop_at}};

// Nothing is returned after the loop, so this relies on `assertion_failed` not coming back: a
// token outside the table must never be passed in.
uint8_t held_flag_of(uint16_t code) {
  for (const held_stop& stop : held_stops)
    if (stop.code == code) return stop.flag;
  assertion_failed("hold_stop_token:", "not a declaration stop token");
}

// The flag makes a second hold by the same declaration a no-op. After a stray "{" the semicolon is
// held by `dispatch_stray_token` and asked for again by `ordinary_declaration`, yet its count
// rises by one only, which matches the single decrement later. Enclosing constructs keep their own
// share in the count.
void hold_stop_token(decl_parse_state* state, uint16_t code) {
  uint8_t flag = held_flag_of(code);
  if (state->context_flags_4 & flag) return;
  ++curr_stop_tokens().counts[code];
  state->context_flags_4 |= flag;
}

// Lowers the count only if this declaration raised it, so it may be called on any path and more
// than once without taking away a hold that belongs to an enclosing construct.
void give_back_stop_token(decl_parse_state* state, uint16_t code) {
  uint8_t flag = held_flag_of(code);
  if (!(state->context_flags_4 & flag)) return;
  --curr_stop_tokens().counts[code];
  state->context_flags_4 &= ~flag;
}

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* Any input file except the internal pre-include counts for the empty-unit check. */
bool position_in_counting_file(const source_position& position) {
  source_file_entry* file = top_level_file_of_seq(position.seq);
  return file && !(file->attributes & sfa_not_primary);
}

void diag_empty_translation_unit() {
  if (!cplusplus_mode() && strict_mode) diag(strict_discretionary_severity(), 96);
}

void drop_leading_attributes(decl_parse_state* state) { reject_attributes_here(&state->attributes); }

// Last resort of `dispatch_declaration_start`, for a token that begins no declaration. The result
// decides what happens next: `dsr_consume_terminator` lets `terminator_step` swallow a ";" if one
// is current, `dsr_ordinary` reads a declaration from here, and `dsr_complete` reads nothing more.
int dispatch_stray_token(decl_parse_state* state) {
  switch (curr_token.code) {
  case tok_semicolon:
    if (state->context_flags_3 & dc3_linkage_spec_single) {
      diag(ds_discretionary_error, 169);
    } else if (!(cplusplus_mode() && lexical_settings.cpp0x)) {
      diag(strict_mode ? strict_discretionary_severity() : ds_remark, 381);
    }
    reject_pending_pragmas();
    // The ";" is still the current token; `terminator_step` takes it, because the context's
    // terminator starts out as `tok_semicolon`.
    return dsr_consume_terminator;
  case tok_lbrace: {
    hold_stop_token(state, tok_semicolon);
    diag(ds_error, 169);
    flush_until_matching_token();
    consume_token_if(tok_rbrace);
    // After the braced text has been skipped, a declaration that follows is read with this same
    // state, so it needs no new call of `parse_declaration`. Otherwise only a ";" right behind the
    // "}" is taken.
    return starts_declaration(sdo_identifier_declarator) ? dsr_ordinary : dsr_consume_terminator;
  }
  case tok_rbrace:
    // A stray "}" (one too many closing a block) is the error alone: what follows it is
    // the next declaration.
    if (!(state->context_flags_3 & dc3_namespace_scope)) break;
    diag(ds_error, 169);
    discard_curr_construct_pragmas();
    // Reading past the "}" guarantees progress; without it the loop in `parse_translation_unit`
    // would meet the same token again. A ";" behind it is left to the next declaration.
    get_token();
    return dsr_complete;
  default:
    break;
  }
  // A stray construct ends at its ";": the declarations after it are still read.
  hold_stop_token(state, tok_semicolon);
  diag_error_then_recover(169);
  discard_curr_construct_pragmas();
  return dsr_consume_terminator;
}

/* A declaration without specifiers at namespace scope: implicit int. */
bool starts_declarator_without_specifiers() {
  // Asked only at namespace scope, once `starts_declaration` has said no. It accepts starts such
  // as `x;`, `*p;` or `(f)();`, and in C++ also "&" and "operator"; "&&" counts only while rvalue
  // references are enabled.
  switch (curr_token.code) {
  case tok_identifier:
    if (!cplusplus_mode()) return true;
    return figis(0, nullptr) && !(curr_token.locator.state_flags & lsf_erroneous);
  case tok_star:
  case tok_lparen:
    return true;
  case tok_amp:
  case tok_kw_operator:
    return cplusplus_mode();
  case tok_amp_amp:
    return cplusplus_mode() && type_language.rvalue_references_enabled;
  default:
    return false;
  }
}

/* How a template declaration ends, from the terminator it handed back. */
int template_declaration_end(uint16_t terminator) {
  // `template_body_read` means nothing is left to consume. A semicolon goes through
  // `expect_semicolon`, with its diagnostic and recovery; for any other terminator
  // `terminator_step` consumes the token if it is current and says nothing if it is not.
  if (terminator == template_body_read) return dsr_complete;
  return terminator == tok_semicolon ? dsr_expect_semicolon : dsr_consume_terminator;
}

/* "extern" or "inline" in front of "template": read, and the template declaration follows. */
int prefixed_template_declaration(uint16_t* terminator, uint8_t prefix) {
  // The position is saved before `get_token` replaces the current token, so the template
  // declaration is given the place of its prefix and not that of "template".
  source_position position = curr_token.start;
  get_token();
  template_entry_declaration(terminator, prefix, position);
  return template_declaration_end(*terminator);
}

int dispatch_cplusplus_declaration(uint16_t* terminator, decl_parse_state* state,
                                   parameter_decl_record* kr_identifier_list) {
  // A result of -1 means the token was not claimed here, and the caller goes on with its remaining
  // tests. "extern" and "inline" need a peek at the next token, since by themselves they are
  // ordinary specifiers.
  switch (curr_token.code) {
  case tok_kw_extern:
    if (peek_next_token_code() == tok_string_literal) {
      linkage_specification(state, kr_identifier_list);
      return dsr_complete;
    }
    if (peek_next_token_code() == tok_kw_template) return prefixed_template_declaration(terminator, tpx_extern);
    return -1;
  case tok_kw_inline:
    if (peek_next_token_code() == tok_kw_template) return prefixed_template_declaration(terminator, tpx_inline);
    return -1;
  case tok_kw_template:
  case tok_kw_export:
    template_entry_declaration(terminator, 0, curr_token.start);
    return template_declaration_end(*terminator);
  case tok_kw_namespace:
    // The definition receives a pointer to the context's terminator, so `terminator_step` compares
    // the current token with whatever is stored there after this call.
    namespace_definition(terminator);
    return dsr_consume_terminator;
  case tok_kw_using:
    using_declaration_or_directive();
    return dsr_expect_semicolon;
  case tok_semicolon:
    if (!lexical_settings.cpp0x) return -1;
    reject_pending_pragmas();
    // An attribute declaration: its attributes appertain to no entity.
    state->entity = nullptr;
    apply_declaration_attributes(state, false);
    return dsr_expect_semicolon;
  case tok_kw_overload:
    if (read_overload_anachronism()) {
      reject_pending_pragmas();
      return dsr_expect_semicolon;
    }
    return -1;
  default:
    return -1;
  }
}

/* The expected ";" of a construct: 11 when it is there, 12 when recovery failed. */
bool expect_semicolon() { return expect_token_with_recovery(tok_semicolon, 65); }

// `step_terminator` runs `terminator_step` and then `final_step`; `step_final` skips the first,
// for a declaration whose end is already read or could not be found.
enum declaration_step { step_terminator, step_final };

// The working data of one `parse_declaration` call, passed by reference through the steps so that
// each can see the state and change the terminator.
struct declaration_context {
  decl_parse_state state;
  // A ";" unless the template, namespace or routine code stores another token through the pointer
  // it is handed.
  uint16_t terminator = tok_semicolon;
  bool namespace_scope;
  bool kr_parameters;
  bool header_stop_allowed;
  // True once this declaration has set the scope's deferral flag, so that `final_step` clears only
  // what this call set.
  bool deferred_access = false;
  parameter_decl_record* kr_identifier_list;
};

void run_declarators(declaration_context& c, uint32_t options);

// Reads the specifiers, turns them into declarator options and runs the declarator loop. The
// semicolon is held first, so that it already counts as a stop token while the specifiers are
// read.
declaration_step ordinary_declaration(declaration_context& c) {
  decl_parse_state* state = &c.state;
  decl_positions positions;
  clear_decl_positions(&positions);
  hold_stop_token(state, tok_semicolon);
  decl_specifiers(decl_specifier_options(state), state, &positions);
  if (state->specified_storage_class == dsc_typedef)
    misra_check_typedef_specifier_type(state->specifier_type, &state->type_specifier_position);
  else if (state->specifier_flags & dsf_type_given)
    misra_check_specifier_type(state->specifier_type, &state->type_specifier_position);
  uint32_t options = 0;
  switch (prepare_declarator_options(state, &options)) {
  case 0:
    break;
  case 1:
    return expect_semicolon() ? step_terminator : step_final;
  case 3:
    // No declarator follows and the current token is not known to be ";", so none is demanded
    // here: `terminator_step` takes one if it is there and otherwise leaves the token alone.
    return step_terminator;
  default:
    assertion_failed("parse_declaration:", "bad declarator option result");
  }
  run_declarators(c, options);
  return c.state.context_flags_4 & dc4_no_declarators_handled ? step_final : step_terminator;
}

/* The declarator loop. Leaves the state's no-declarators bit set when the declaration must
   skip its terminator step. */
void run_declarators(declaration_context& c, uint32_t options) {
  decl_parse_state* state = &c.state;
  // Kept because the specifiers apply to every declarator of the list: in `const int a, b;` the
  // state is reset before `b`, and these copies give it the same `const` and position that `a`
  // had.
  qualifier_set saved_qualifiers = state->specifier_qualifiers;
  source_position saved_qualifier_position = state->qualifier_position;
  decl_positions positions;
  clear_decl_positions(&positions);
  for (bool first = true;; first = false) {
    if (!first) {
      // Must come before the reset, since these actions belong to the declarator just finished.
      // Those of the last declarator are run by `final_step`.
      run_pending_actions(state);
      reset_state_for_next_declarator(state);
      state->specifier_qualifiers = saved_qualifiers;
      state->qualifier_position = saved_qualifier_position;
      if (c.kr_parameters) state->context_flags_3 |= dc3_kr_parameters;
      // Attributes standing right after the comma belong to the declarator that follows, so they
      // are collected only after the reset.
      scan_trailing_gnu_attributes(state);
    }
    // These stops last for the declarator itself. The next round takes them again, because each is
    // given back below once its part has been read; "{" is a stop only at namespace scope.
    hold_stop_token(state, tok_comma);
    if (extension_mode) hold_stop_token(state, tok_at);
    hold_stop_token(state, tok_assign);
    if (c.namespace_scope) hold_stop_token(state, tok_lbrace);
    id_locator locator = locator_template;
    func_info info;
    init_func_info(&info);
    declarator(options, state, nullptr, &locator, &info, &positions);
    // A typedef of a function type, as in `typedef int f(int);`, is not a routine here and takes
    // the typedef branch. An old-style parameter declared as a function takes the object branch.
    bool routine = state->effective_storage_class != dsc_typedef && !c.kr_parameters &&
                   type_is_routine(state->declared_type);
    if (gnu_mode()) parse_asm_name(state);
    scan_trailing_gnu_attributes(state);
    if (c.kr_parameters) declare_kr_parameter(&locator, state, c.kr_identifier_list);
    check_type_definition_in_return_type(state);
    if ((scope_language.cfront_mode || lexical_settings.cfront_2_1) && routine &&
        reject_member_function_typedef(state->declared_type, &state->start_position)) {
      // With all three types set to the error type and `routine` cleared, the rejected declarator
      // still gets declared, but through the typedef or object branch and not as a function.
      state->specifier_type = state->declarator_type = state->declared_type = cached_error_type();
      routine = false;
    }
    // The declarator is complete, so "{" and "=" stop being stop tokens before the branches below
    // go on to what follows it. Comma and semicolon stay held during that work.
    give_back_stop_token(state, tok_lbrace);
    give_back_stop_token(state, tok_assign);
    if (routine) {
      int result = entity_declarators::process_routine_declarator(state, &info, &locator, &positions, &c.terminator);
      // Both early returns leave the comma, and "@" in extension mode, still held;
      // `release_decl_stop_tokens` gives them back in `final_step`. With this result
      // `terminator_step` follows and compares the current token with the terminator handed to the
      // routine code.
      if (result == dsr_consume_terminator) return;
      if (result == dsr_complete) {
        state->context_flags_4 |= dc4_no_declarators_handled;
        return;
      }
    } else if (state->effective_storage_class == dsc_typedef) {
      entity_declarators::process_typedef_declarator(state, &locator, &positions);
    } else {
      entity_declarators::process_object_declarator(state, &locator, &positions);
    }
    give_back_stop_token(state, tok_at);
    free_decl_list_nodes(info.parameters);
    give_back_stop_token(state, tok_comma);
    if (curr_token.code == tok_comma) {
      get_token();
      continue;
    }
    // When recovery finds no semicolon, the bit makes `ordinary_declaration` return `step_final`,
    // so no terminator is looked for a second time.
    if (!expect_semicolon()) state->context_flags_4 |= dc4_no_declarators_handled;
    return;
  }
}

void terminator_step(declaration_context& c) {
  decl_parse_state* state = &c.state;
  // The linkage is popped before `get_token` reads on, so the token after the terminator is
  // already read outside the linkage specification. Clearing the bit keeps `final_step` from
  // popping a second time.
  if (state->context_flags_3 & dc3_linkage_spec_single) {
    pop_linkage();
    state->context_flags_5 &= ~dc5_pop_linkage_spec;
  }
  if (curr_token.code == c.terminator) {
    last_declaration_end = curr_token.end;
    get_token();
  }
}

// Runs at the end of every declaration, whichever step came before, and undoes what
// `parse_declaration` and its helpers set up: pending actions, deferred access checks, pushed
// linkage and held stop tokens.
void final_step(declaration_context& c) {
  decl_parse_state* state = &c.state;
  run_pending_actions(state);
  if (state->context_flags_3 & dc3_meaningless_qualifiers_pending) {
    diag_at(ds_warning, 1805, &state->qualifier_position);
    state->context_flags_3 &= ~dc3_meaningless_qualifiers_pending;
    state->specifier_qualifiers = empty_qualifier_set;
  }
  if (c.deferred_access && cplusplus_mode()) {
    // Deferral is switched off before the collected list is checked, so the list is worked through
    // with the scope no longer marked as deferring.
    scope_stack[deferred_access_scope_depth].flags[2] &= ~sf2_defers_access_checks;
    if (scope_stack[deferred_access_scope_depth].deferred_access_checks_head) check_deferred_access_list();
  }
  // Reached with the bit still set only when `terminator_step` was skipped, for example after a
  // failed recovery or a completed function body.
  if (state->context_flags_5 & dc5_pop_linkage_spec) {
    pop_linkage();
    state->context_flags_5 &= ~dc5_pop_linkage_spec;
  }
  release_decl_stop_tokens(state);
}

}  // namespace

void parse_declaration(bool namespace_scope, bool kr_parameters, bool header_stop_allowed, bool extension_consumed,
                       parameter_decl_record* kr_identifier_list, const linkage_spec_positions* linkage_positions) {
  if (!extension_consumed && gnu_mode()) consume_token_if(tok_kw_extension);
  curr_token.diagnostic = curr_token.start;
  declaration_context c;
  init_decl_parse_state(&c.state, curr_token.start);
  c.namespace_scope = namespace_scope;
  c.kr_parameters = kr_parameters;
  c.header_stop_allowed = header_stop_allowed;
  c.kr_identifier_list = kr_identifier_list;
  decl_parse_state* state = &c.state;
  if (namespace_scope) state->context_flags_3 |= dc3_namespace_scope;
  if (kr_parameters) state->context_flags_3 |= dc3_kr_parameters;
  if (header_stop_allowed) state->context_flags_3 |= dc3_header_stop_allowed;
  if (front_end_settings.auto_type) state->context_flags_3 |= dc3_auto_is_type_specifier;
  // Non-null positions mark the form without braces, such as `extern "C" int x;`. The pop bit
  // makes this declaration end that linkage exactly once, in `terminator_step` or, failing that,
  // in `final_step`.
  if (linkage_positions) {
    state->context_flags_3 |= dc3_linkage_spec_single;
    state->context_flags_5 |= dc5_pop_linkage_spec;
    state->attribute_record.flags |= eaf_linkage_spec_single;
    state->source_ranges[0] = {linkage_positions->start, linkage_positions->string_end};
  } else if (namespace_scope) {
    select_curr_construct_pragmas(false);
  }
  if (namespace_scope && cplusplus_mode()) {
    if (deferred_access_scope_depth == -1) assertion_failed("parse_declaration:", "no access-check scope");
    scope_stack[deferred_access_scope_depth].flags[2] |= sf2_defers_access_checks;
    c.deferred_access = true;
  }
  // The handed attributes come first, ahead of those read here. The pointer is cleared at once,
  // because declarations nested in this one, such as those in a function body, come through here
  // too and must not pick them up again.
  append_attribute_list(&state->attributes, handed_leading_attributes);
  handed_leading_attributes = nullptr;
  append_attribute_list(&state->attributes, read_attribute_list(1));

  // Stays `step_final` for `dsr_complete`, where the construct has already read its own end.
  declaration_step next = step_final;
  switch (dispatch_declaration_start(&c.terminator, state, kr_identifier_list)) {
  case dsr_ordinary:
    next = ordinary_declaration(c);
    break;
  case dsr_expect_semicolon:
    next = expect_semicolon() ? step_terminator : step_final;
    break;
  case dsr_consume_terminator:
    next = step_terminator;
    break;
  case dsr_complete:
    break;
  default:
    assertion_failed("parse_declaration:", "bad declaration start result");
  }
  if (next == step_terminator) terminator_step(c);
  final_step(c);
}

// The order of the tests matters: constructs with their own keyword are claimed first, then the
// general question whether a declaration starts here, then implicit int at namespace scope. What
// remains is treated as stray.
int dispatch_declaration_start(uint16_t* terminator, decl_parse_state* state,
                               parameter_decl_record* kr_identifier_list) {
  bool namespace_scope = state->context_flags_3 & dc3_namespace_scope;
  if (curr_token.code == tok_kw_static_assert) {
    static_assert_declaration(true);
    return dsr_expect_semicolon;
  }
  if (cplusplus_mode()) {
    if (curr_token.code == tok_kw_extern || curr_token.code == tok_kw_template || curr_token.code == tok_kw_export ||
        curr_token.code == tok_kw_namespace || curr_token.code == tok_kw_using)
      drop_leading_attributes(state);
    int result = dispatch_cplusplus_declaration(terminator, state, kr_identifier_list);
    if (result >= 0) return result;
    // Asked again about whatever token is current once the C++ dispatch has declined it.
    if (curr_token.code == tok_kw_static_assert) {
      static_assert_declaration(true);
      return dsr_expect_semicolon;
    }
  }
  // Without a "(" behind it, "asm" at namespace scope is read among the specifiers. The flag set
  // here makes `decl_specifier_options` start from 0x800002 in place of 0x800803.
  if (curr_token.code == tok_kw_asm && namespace_scope && peek_next_token_code() != tok_lparen) {
    state->context_flags_3 |= dc3_asm_not_declaration;
    return dsr_ordinary;
  }
  if (curr_token.code == tok_kw_asm || curr_token.code == tok_asm_string) {
    hold_stop_token(state, tok_semicolon);
    asm_declaration(!kr_identifier_list, false);
    return dsr_complete;
  }
  if (starts_declaration(sdo_identifier_declarator)) return dsr_ordinary;
  if (namespace_scope && starts_declarator_without_specifiers()) return dsr_ordinary;
  return dispatch_stray_token(state);
}

// Returns 0 with `options` filled in when declarators are to be read, 1 when there is none and the
// ";" is current, and 3 when there is none and the terminator is taken only if present. `options`
// is left unset for 1 and 3.
int prepare_declarator_options(decl_parse_state* state, uint32_t* options) {
  if (state->specifier_flags & dsf_incomplete)
    assertion_failed("prepare_declarator_options:", "specifiers incomplete");
  if (state->context_flags_3 & dc3_linkage_spec_single) state->attribute_record.flags |= eaf_linkage_spec_single;
  if (!(state->context_flags_4 & dc4_no_type_no_attributes) && declaration_without_declarator(state) &&
      !(state->context_flags_4 & dc4_no_declarators_handled))
    return curr_token.code == tok_semicolon ? 1 : 3;
  // Old C only: a "void" left over after the typedef specifiers and directly before ";" draws a
  // warning. It is skipped, which leaves the ";" current for `terminator_step`.
  if (language_dialect == ld_old_c && state->specified_storage_class == dsc_typedef && curr_token.code == tok_kw_void &&
      peek_next_token_code() == tok_semicolon) {
    diag(ds_warning, 232);
    reject_pending_pragmas();
    get_token();
    return 3;
  }
  uint32_t word = dof_id_allowed;
  // The three C++ words build on each other: 0x201 for a typedef, 0x209 with bit 0x8 added for
  // other declarations, and 0x20d with bit 0x4 as well at namespace scope or when
  // `decl_scope_depth` is 0.
  if (cplusplus_mode()) {
    if (state->specified_storage_class == dsc_typedef) word = 0x201;
    else if (decl_scope_depth == namespace_scope_depth || decl_scope_depth == 0) word = 0x20d;
    else word = 0x209;
  }
  bool namespace_scope = state->context_flags_3 & dc3_namespace_scope;
  if (state->context_flags_3 & dc3_kr_parameters) {
    word |= dof_parameter;
    if (type_language.vla_enabled) word |= dof_vla_bound;
  } else if (type_language.vla_enabled && !namespace_scope) {
    word |= dof_vla_after_nested;
    // In strict mode a block-scope `static int a[n];` or its `extern` form does not get
    // `dof_vla_bound`; outside strict mode it does.
    bool static_or_extern = state->specified_storage_class == dsc_static || state->specified_storage_class == dsc_extern;
    if (!(strict_mode && static_or_extern)) word |= dof_vla_bound;
  }
  if (!(state->specifier_flags & dsf_type_given) && no_qualifiers(state->specifier_qualifiers))
    word |= dof_no_type_specifier;
  *options = word;
  return 0;
}

// Builds the word from a base plus scope bits. An ordinary namespace-scope declaration gives
// 0x800803 | 0x80 | 0x30 = 0x8008b3, a C99 block declaration 0x8008a3 and an old-style parameter
// 0x80180b, each before the attribute bits are added.
uint32_t decl_specifier_options(const decl_parse_state* state) {
  uint32_t options;
  if (state->context_flags_3 & dc3_asm_not_declaration) options = 0x800002;
  else if (state->context_flags_3 & dc3_linkage_spec_single) options = 0x804803;
  else options = 0x800803;
  if (state->context_flags_3 & dc3_kr_parameters) {
    options |= 0x1008;
  } else {
    options |= 0x80;
    if (state->context_flags_3 & dc3_namespace_scope) options |= 0x30;
    else if (c99_mode) options |= 0x20;
  }
  if (lexical_settings.cpp0x_attributes) options |= 0x8000000;
  if (lexical_settings.gnu_attribute_spelling) options |= 0x400000;
  return options;
}

void scan_trailing_gnu_attributes(decl_parse_state* state) {
  if (!lexical_settings.gnu_attribute_spelling || curr_token.code != tok_kw_attribute) return;
  append_attribute_list(&state->declarator_attributes, read_gnu_attribute_list(10));
}

// Ties a declaration between an old-style parameter list and the body to the name in that list.
// Only a first, valid declaration of a listed name fills in the record; in all other cases
// `kr_parameter_entry` ends up null.
void declare_kr_parameter(id_locator* locator, decl_parse_state* state, parameter_decl_record* identifier_list) {
  parameter_decl_record* bound = nullptr;
  if (state->effective_storage_class == dsc_typedef) {
    bool error = strict_mode && strict_severity_or(ds_warning) == ds_error;
    diag_at(error ? ds_error : ds_warning, 99, &state->start_position);
    if (error) {
      *locator = locator_template;
      locator->position = curr_token.diagnostic;
      locator->state_flags |= lsf_erroneous;
    }
  } else if (!(locator->state_flags & lsf_erroneous)) {
    parameter_decl_record* record = find_parameter_record(locator->identifier, identifier_list);
    if (!record) {
      diag(ds_error, 99);
    } else if (record->type) {
      diag_with_string_and_position_at(ds_error, 101, &locator->position, locator->identifier->spelling,
                                       &record->position);
      // The parameter keeps its first declaration; declaring the name again would report it twice.
      source_position position = locator->position;
      *locator = locator_template;
      // The position was copied first because assigning the template wipes the whole locator, and
      // later steps still need the place of the name.
      locator->position = position;
      locator->state_flags |= lsf_erroneous;
    } else {
      type_entry* type = state->declared_type;
      adjust_parameter_type(&type);
      type_entry* skipped = f_skip_typerefs(type);
      // In old C a `float` parameter becomes `double`. The test looks through typerefs, so a
      // typedef of `float` is widened as well.
      if (language_dialect == ld_old_c && skipped->kind == tk_float && skipped->floating.float_kind == fk_float)
        type = cached_float_type(fk_double);
      record->type = type;
      record->position = locator->position;
      if (symbol_entry* symbol = record->symbol) {
        symbol->position = locator->position;
        // The symbol may exist before its declaration is seen. Clearing the flag as it is entered
        // in the current scope makes sure that this happens only once.
        if (symbol->flags_a & sfa_not_entered) {
          symbol->flags_a &= ~sfa_not_entered;
          enter_and_link_symbol(symbol, scope_depth, false);
        }
      }
      // The adjusted type replaces the declared one, so the object branch that runs next works
      // with the same type as the record.
      state->declared_type = type;
      bound = record;
    }
  }
  state->kr_parameter_entry = bound;
}

// Follows pointers and pointers to members down to the first other type, so `struct S { int i; }
// f();` and `struct S { int i; } (*p)();` are both reported, at the type specifier. Other types in
// the chain, arrays included, end the walk.
void check_type_definition_in_return_type(decl_parse_state* state) {
  if (!cplusplus_mode() || !(state->specifier_flags & dsf_type_defined)) return;
  for (type_entry* type = f_skip_typerefs(state->declared_type);; type = f_skip_typerefs(type)) {
    if (type->kind == tk_pointer) type = type->pointer.pointed_to_type;
    else if (type->kind == tk_ptr_to_member) type = type->ptr_to_member.member_type;
    else {
      if (type->kind == tk_routine) diag_at(ds_error, 305, &state->type_specifier_position);
      return;
    }
  }
}

void release_decl_stop_tokens(decl_parse_state* state) {
  for (const held_stop& stop : held_stops) give_back_stop_token(state, stop.code);
}

// `parse_declaration` expects its first token to be current already, hence the `get_token` up
// front; each declaration in turn leaves the next one's first token current.
void parse_translation_unit() {
  get_token();
  if (curr_token.code == tok_end_of_source) {
    diag_empty_translation_unit();
  } else {
    bool counted = false;
    while (curr_token.code != tok_end_of_source) {
      // Looked at before the declaration is read, while the current token is still its first. A
      // unit whose declarations all come from the internal pre-include leaves `counted` false and
      // is reported as empty.
      if (position_in_counting_file(curr_token.start)) counted = true;
      if (c99_mode) process_pending_stdc_pragmas();
      parse_declaration(true, false, true, false, nullptr, nullptr);
    }
    if (!counted) diag_empty_translation_unit();
  }
  if (c99_mode) process_pending_stdc_pragmas();
  process_curr_token_pragmas();
}

void declarations_to_end_of_source() {
  get_token();
  while (curr_token.code != tok_end_of_source) parse_declaration(true, false, false, false, nullptr, nullptr);
  process_curr_token_pragmas();
}

void block_scope_declaration(bool extension_consumed, attribute_entry* leading_attributes) {
  // `parse_declaration` has no parameter for these attributes, so they travel through the
  // file-level pointer, which it empties before it reads on.
  handed_leading_attributes = leading_attributes;
  parse_declaration(false, false, false, extension_consumed, nullptr, nullptr);
}

void wrap_up_file_scope() {
  // Every hold must have been given back by now; a count left above zero would point to a
  // declaration path that did not release its stop tokens.
  check_all_stop_token_entries_are_reset(curr_stop_tokens());
  bool preprocessing_only = preprocessing_only_run();
  if (scope_language.cfront_mode && !preprocessing_only) mark_needed_file_scope_types();
  // Popping checks the file's names; the unit's wrap-up still needs a file scope on the stack,
  // so it is pushed again in the form whose pop does not check them twice.
  if (!preprocessing_only) resolve_pending_aliases();
  pop_scope();
  push_file_scope(true);
  if (in_secondary_translation_unit && !preprocessing_only) end_of_unit_corresp();
  translation_unit_unique_id(nullptr);
}

void decls_one_time_init() {
  decl_parse_state_one_time_init();
  symbol_declaration_hooks.check_declared_name = check_misra_name_reuse;
}

void decls_init_for_compilation() {
  last_declaration_end = null_source_position;
  routine_decl_init_for_compilation();
  deferred_default_arguments_init_for_compilation();
}
