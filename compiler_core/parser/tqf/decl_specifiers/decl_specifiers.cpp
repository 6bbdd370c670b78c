/* The specifier loop: each token among the specifiers goes to the routine of its family, which
   records it in the accumulation state; when the specifiers end, the state becomes the
   specifier type, the qualifier sets and the flags of the `decl_parse_state`. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The highest token code that can be a specifier; anything above ends them at once. */
constexpr uint16_t last_specifier_token = tok_kw_overload;

bool gnu_mode_any() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* The tokens that may continue a qualifier sequence after a declarator part. */
bool continues_qualifier_sequence(uint16_t code, uint32_t options) {
  // These two codes pass before `dso_attributes_only` is looked at, so under that option they
  // still continue the sequence while a `const` ends it.
  if (code == tok_zrn_type_qualifier || code == tok_zrn_memory_attribute) return true;
  if (options & dso_attributes_only) return false;
  return code == tok_kw_const || code == tok_kw_volatile || code == tok_kw_restrict || code == tok_kw_gnu_restrict;
}

/* Type keywords at which the loop stops after a class or enum definition, so that a missing
   ";" after the body does not run the next declaration into this one. */
bool is_type_keyword_after_definition(uint16_t code) {
  if (is_basic_type_word(code)) return true;
  switch (code) {
    case tok_kw_struct:
    case tok_kw_union:
    case tok_kw_class:
    case tok_kw_enum:
    case tok_kw_typename:
    case tok_kw_typeof:
    case tok_kw_decltype: return true;
    // `auto` is a type keyword only while `auto_type` is on; with it off, an `auto` after a body
    // does not stop the loop.
    case tok_kw_auto: return front_end_settings.auto_type != 0;
    default: return false;
  }
}

/* Ends the current keyword: the specifier range grows to it and the next token is read. */
void consume_specifier_keyword(specifier_scan& scan) {
  // The end is taken before `get_token` replaces the current token. For the same reason a routine
  // that reads the keyword's code or position has to run before this one.
  if (scan.positions) scan.positions->ranges[1].end = curr_token.end;
  get_token();
}

/* `__typeof__` and `decltype` name a type as a typedef name does; a type word before them is
   an invalid combination. */
void take_type_query(specifier_scan& scan, type_entry* type, const source_position& start, const source_position& end) {
  // A sign or a size counts without a basic kind: after `unsigned` alone `basic_kind` may still be
  // `btk_none`, and a `decltype` that follows is still a bad combination.
  bool type_words_given = scan.basic_kind != btk_none || scan.sign != sign_none || scan.size != size_none;
  // A query that already gave the error type gets no second message for the same specifier.
  if (!type_is_error(type) && type_words_given) {
    diag_at(ds_error, ec_bad_combination_of_type_specifiers, &start);
    type = cached_error_type();
    // Sign and size are cleared with the type, so that the later combination step sees a type name
    // alone and does not meet the same conflict again.
    scan.sign = sign_none;
    scan.size = size_none;
  }
  scan.type = type;
  scan.basic_kind = btk_type_name;
  scan.seen |= ssb_type;
  if (scan.positions) scan.positions->ranges[1].end = end;
}

void scan_type_query_keyword(specifier_scan& scan) {
  // The start is saved first because the scan below moves past the whole query; the scan itself
  // fills in `end`.
  source_position start = curr_token.start;
  source_position end;
  bool is_decltype = curr_token.code == tok_kw_decltype;
  type_entry* type = is_decltype ? scan_decltype_specifier(&end) : scan_typeof_specifier(&end);
  take_type_query(scan, type, start, end);
}

void scan_restrict_keyword(specifier_scan& scan) {
  // Only the GNU spelling is reported, and only in a GNU mode with the extension report on. Both
  // spellings record the same qualifier, and the keyword is left for the dispatcher to consume.
  if (curr_token.code == tok_kw_gnu_restrict && gnu_mode_any() && front_end_settings.report_gnu_extensions)
    diag_at(ds_warning, ec_gnu_restrict_is_nonstandard, &curr_token.start);
  scan_cv_qualifier(scan, tq_restrict);
}

void scan_template_keyword(specifier_scan& scan) {
  diag_at(ds_error, ec_template_not_allowed, &curr_token.start);
  curr_token.locator.state_flags |= lsf_erroneous;
  // The next token is peeked while `template` is still current. With a `<` after it, everything up
  // to a stop token is dropped; otherwise only the keyword goes, and the loop carries on with the
  // token after it.
  uint16_t next = peek_next_token_code();
  if (next == tok_less) {
    get_token();
    skip_to_current_stop_tokens();
  } else {
    get_token();
  }
  scan.error = true;
  // A type name already taken keeps its kind and has its type replaced by the error type; in the
  // other cases the kind itself becomes the error.
  if (scan.basic_kind == btk_type_name) {
    scan.type = cached_error_type();
  } else {
    scan.basic_kind = btk_error;
  }
}

void scan_destructor_tilde(specifier_scan& scan) {
  if (!cplusplus_mode() || !(scan.options & dso_member)) {
    scan.ended = true;
    return;
  }
  scan.state->specifier_flags |= dsf_destructor;
  // `dsf_no_type` is set here only when the tilde comes first. In `virtual ~X()` the loop has
  // already set `processed`, so the flag stays as it was, though the kind below can still become
  // `btk_no_type`.
  if (!scan.processed) scan.state->specifier_flags |= dsf_no_type;
  // `btk_no_type` rather than `btk_none` records that the type is absent on purpose;
  // `build_specifier_type` treats neither as a given type.
  if (scan.basic_kind == btk_none) scan.basic_kind = btk_no_type;
  scan.repeated_auto_is_combination = false;
  // The destructor's name is the declarator; the declaration is settled, not missing specifiers.
  scan.processed = true;
  // The tilde stays the current token, so the loop leaves at its unchanged-token test before it
  // would set `processed`. That is why `processed` is set in this routine: without it a lone
  // `~X()` would reach the missing-specifier report.
  scan.ended = true;
}

/* One specifier at the current token; sets `ended` when the token is not one. */
void dispatch_specifier(specifier_scan& scan) {
  // Each branch must either move past its token or set `ended`, or the loop would meet the same
  // token for ever. Branches that do not call `consume_specifier_keyword` leave the advancing to
  // the routine they call.
  uint16_t code = curr_token.code;
  switch (code) {
    case tok_identifier:
      scan_identifier_specifier(scan);
      return;
    case tok_colon_colon:  // a name from the global scope, a type's or the declarator's
      if (cplusplus_mode()) scan_identifier_specifier(scan);
      else scan.ended = true;
      return;
    case tok_lbracket: {
      uint16_t second = 0;
      // One `[` ends the specifiers and is left for the caller; two in a row open an attribute
      // list. The setting is tested first, so nothing is peeked when such attributes are off.
      if (lexical_settings.cpp0x_attributes && peek_two(tok_lbracket, &second) == tok_lbracket) {
        scan_specifier_attribute_list(scan);
        return;
      }
      scan.ended = true;
      return;
    }
    case tok_tilde:
      scan_destructor_tilde(scan);
      return;
    case tok_ellipsis:
      // After a type, as in `int... x`, the ellipsis belongs to what follows the specifiers and is
      // no error here. It ends the loop in both cases.
      if (front_end_settings.variadic_templates && !(scan.seen & ssb_type)) {
        diag_at(ds_error, ec_parameter_pack_decl_not_allowed, &curr_token.start);
        scan.error = true;
      }
      scan.ended = true;
      return;
    case tok_kw_auto:
      scan_auto_keyword(scan);
      consume_specifier_keyword(scan);
      return;
    case tok_kw_extern:
      // For `extern "C"` among the specifiers, `get_token` makes the string current and the
      // consume call then extends the range over it and steps past it. Scanning goes on, but the
      // error is kept.
      if (cplusplus_mode() && peek_next_token_code() == tok_string_literal) {
        diag_at(ds_error, ec_linkage_specifier_not_allowed, &curr_token.start);
        scan.error = true;
        get_token();
        consume_specifier_keyword(scan);
        return;
      }
      scan_storage_class_specifier(scan, code, storage_class_would_be_first(scan));
      consume_specifier_keyword(scan);
      return;
    case tok_kw_typedef:
      // Outside strict mode a `typedef` leaves `definition_allowed` as it was for the specifier
      // after it; in strict mode it clears it as other specifiers do.
      if (!strict_mode) scan.keeps_definition_allowed = true;
      [[fallthrough]];
    case tok_kw_register:
    case tok_kw_static:
    case tok_kw_mutable:
      scan_storage_class_specifier(scan, code, storage_class_would_be_first(scan));
      consume_specifier_keyword(scan);
      return;
    case tok_kw_const:
      scan_cv_qualifier(scan, tq_const);
      consume_specifier_keyword(scan);
      return;
    case tok_kw_volatile:
      scan_cv_qualifier(scan, tq_volatile);
      consume_specifier_keyword(scan);
      return;
    case tok_kw_restrict:
    case tok_kw_gnu_restrict:
      scan_restrict_keyword(scan);
      consume_specifier_keyword(scan);
      return;
    case tok_zrn_type_qualifier:
    case tok_zrn_memory_attribute:
    case tok_zrn_object_attribute:
      scan_extended_attribute_keyword(scan, code);
      consume_specifier_keyword(scan);
      return;
    case tok_kw_constrange:
      scan_constrange(scan);
      return;
    case tok_kw_attribute:
      scan_specifier_attribute_list(scan);
      return;
    case tok_kw_struct:
    case tok_kw_union:
    case tok_kw_class:
      scan_class_specifier(scan);
      return;
    case tok_kw_enum:
      scan_enum_specifier(scan);
      return;
    case tok_kw_typename:
      scan_typename_keyword(scan);
      return;
    case tok_kw_decltype:
    case tok_kw_typeof:
      scan_type_query_keyword(scan);
      return;
    case tok_kw_operator:
      scan_identifier_specifier(scan);
      return;
    case tok_kw_friend:
    case tok_kw_virtual:
    case tok_kw_explicit:
    case tok_kw_inline:
      scan_function_specifier(scan, code);
      consume_specifier_keyword(scan);
      return;
    case tok_kw_template:
      scan_template_keyword(scan);
      return;
    case tok_kw_overload:
      // Even at error severity `scan.error` is not set, so the type given by the other specifiers
      // survives.
      diag_at(anachronism_severity(), ec_overload_anachronism, &curr_token.start);
      scan.seen |= ssb_overload;
      scan.repeated_auto_is_combination = false;
      consume_specifier_keyword(scan);
      return;
    default:
      if (!is_basic_type_word(code)) {
        scan.ended = true;
        return;
      }
      scan_basic_type_keyword(scan, code);
      // The routine may refuse the word and set `ended`; the word must then stay current for
      // whoever reads on.
      if (!scan.ended) consume_specifier_keyword(scan);
      return;
  }
}

/* After each specifier: the qualifier-mode and after-definition stops. */
void check_loop_continues(specifier_scan& scan, bool defined_now) {
  uint16_t code = curr_token.code;
  // In this mode the after-definition stop is never reached: only the next token's fitness to
  // continue the qualifiers counts.
  if (scan.options & dso_qualifiers_only) {
    if (!continues_qualifier_sequence(code, scan.options)) scan.ended = true;
    return;
  }
  // `defined_now` holds just for the round that read the body. With the option set, `struct S { }
  // int x;` stops at `int`, and `stopped_at_type_keyword` later becomes
  // `dsf_no_declarator_construct`.
  if (!defined_now || !(scan.options & dso_stop_after_definition)) return;
  if (scan.state->specified_storage_class == dsc_typedef && type_language.gnu_c_mode) return;
  if (!is_type_keyword_after_definition(code)) return;
  // In C that is neither C99 nor GNU, `_Bool` does not stop the loop.
  if (code == tok_kw_Bool && !cplusplus_mode() && !c99_mode && !type_language.gnu_c_mode) return;
  scan.stopped_at_type_keyword = true;
  scan.ended = true;
}

void scan_specifier_loop(specifier_scan& scan) {
  // A code outside the range leaves the loop without a dispatch, and `ended` then stays false.
  while (!scan.ended && curr_token.code >= 1 && curr_token.code <= last_specifier_token) {
    bool defined_before = scan.defined_with_body;
    scan.keeps_definition_allowed = false;
    uint32_t tsn_before = curr_token.tsn;
    dispatch_specifier(scan);
    // An unchanged sequence number shows that the last token was no specifier, so it must not
    // count as processed. With `*` first, `processed` stays false and the missing specifiers are
    // reported; in `int *` it is already true from `int`. A routine that consumed something and
    // then ended still counts.
    if (scan.ended && curr_token.tsn == tsn_before) break;
    scan.processed = true;
    // The permission lasts to the next specifier only if this one asked to keep it, so by default
    // only the first specifier has it.
    if (!scan.keeps_definition_allowed) scan.definition_allowed = false;
    if (!scan.ended) check_loop_continues(scan, scan.defined_with_body && !defined_before);
  }
}

void report_missing_specifiers(specifier_scan& scan) {
  if (scan.processed) return;
  // An empty sequence is legal under this option and is marked as having no type; otherwise it is
  // an error and the kind becomes `btk_error`, which leads to the error type.
  if (scan.options & dso_may_be_empty) {
    scan.state->specifier_flags |= dsf_no_type;
    return;
  }
  diag_error_then_recover(ec_exp_type_specifier);
  scan.error = true;
  scan.basic_kind = btk_error;
}

void issue_deferred_message(specifier_scan& scan) {
  if (!scan.deferred_message) return;
  // A typedef that ends at `;` has no declarator, so the message is only a warning and the type is
  // kept. The test relies on the current token being the one right after the specifiers.
  if (scan.state->specified_storage_class == dsc_typedef && curr_token.code == tok_semicolon) {
    diag_at(ds_warning, scan.deferred_message, &scan.deferred_position);
    return;
  }
  diag_at(ds_error, scan.deferred_message, &scan.deferred_position);
  scan.error = true;
}

void set_tag_only_flags(specifier_scan& scan) {
  decl_parse_state* state = scan.state;
  // This is an equality, not a bit test: a leading `void` with anything else recorded in `seen` is
  // not `void` alone.
  if (scan.seen == ssb_leading_void) {
    state->specifier_flags |= dsf_void_only;
    return;
  }
  if (!scan.tag_specifier_processed) return;
  bool friend_alone = (scan.seen & ssb_friend) && curr_token.code == tok_semicolon;
  // `struct S` alone is bare, while `const struct S` or `static struct S` is not. `friend class
  // X;` qualifies through the other test, whatever else is set.
  bool bare = !scan.error && !scan.defined_with_body &&
              !(scan.seen & (ssb_storage_class | ssb_qualifier | ssb_virtual | ssb_inline));
  if (!friend_alone && !bare) return;
  state->specifier_flags |= dsf_tag_only;
  if (scan.basic_kind == btk_typename) state->specifier_flags |= dsf_typename_tag;
}

void close_empty_specifier_range(specifier_scan& scan) {
  // The single linkage specification is left out here because `decl_specifiers` sets no range
  // start for it either.
  if (!scan.positions || scan.processed || (scan.state->context_flags_3 & dc3_linkage_spec_single)) return;
  const attribute_list& leading = scan.state->attributes;
  if (!leading.head) {
    scan.positions->ranges[1].start = null_source_position;
    return;
  }
  // Only attributes came: the range ends with the last of them, after its arguments.
  const attribute_entry* last = leading.tail;
  source_position end = last->end_position;
  // The walk ends on the last argument; an attribute without arguments keeps its own end position.
  for (const attribute_arg_entry* argument = last->arguments; argument; argument = argument->next) end = argument->end;
  scan.positions->ranges[1].end = end;
}

void build_specifier_type(specifier_scan& scan) {
  decl_parse_state* state = scan.state;
  if (scan.options & dso_types_allowed) {
    // This is read before the repair, which works on the same scan, so that a complex specifier
    // counts as a given type whatever the repair leaves behind.
    bool complex_repaired = scan.complex != complex_none;
    repair_complex_specifier(scan);
    if ((scan.basic_kind != btk_none && scan.basic_kind != btk_no_type) || scan.sign != sign_none ||
        scan.size != size_none || complex_repaired)
      state->specifier_flags |= dsf_type_given;
    if (scan.stopped_at_type_keyword) state->specifier_flags |= dsf_no_declarator_construct;
    if (!scan.combination_error) {
      // The words are combined first, since the qualifiers apply to the resulting type. Both steps
      // are skipped when a bad combination is already known.
      if (!combine_type_specifiers(scan)) scan.error = true;
      if (!apply_specifier_qualifiers(scan)) scan.error = true;
    }
    if (scan.combination_error) scan.error = true;
    if (scan.error) scan.type = cached_error_type();
  }
  // This stands outside the `dso_types_allowed` test, and an error sets the flag just as a
  // declared tag does.
  if (scan.error || scan.tag_declared) state->specifier_flags |= dsf_tag_declared;
}

void finish_specifiers(specifier_scan& scan) {
  decl_parse_state* state = scan.state;
  // When `auto` may be both a storage class and a type, its meaning is settled only now, with all
  // specifiers seen, and before the storage class and type are read below.
  if ((state->context_flags_3 & dc3_auto_type_used) && front_end_settings.auto_storage && front_end_settings.auto_type)
    scan_auto_specifier(scan, scan.auto_first);
  // This comes before the tag flags and the type are worked out, because it can set `scan.error`,
  // which both of them read.
  issue_deferred_message(scan);
  state->specifier_qualifiers = scan.qualifiers;
  set_tag_only_flags(scan);
  close_empty_specifier_range(scan);
  curr_token.diagnostic = state->type_specifier_position;
  build_specifier_type(scan);
  if (scan.defined_with_body) state->specifier_flags |= dsf_type_defined;
  // The error is copied only after the type is built, since building can itself fail.
  if (scan.error) state->context_flags_4 |= dc4_specifier_error;
  state->effective_storage_class = state->specified_storage_class;
  sort_decl_spec_attributes(scan);
  // All three type fields start out equal.
  state->specifier_type = scan.type;
  state->kept_specifier_type = scan.type;
  state->declared_type = scan.type;
  if ((state->specifier_flags & dsf_no_type) && !(state->context_flags_3 & dc3_linkage_spec_single) &&
      !state->attributes.head && !state->specifier_attributes.head)
    state->context_flags_4 |= dps4_no_type_no_attributes;
}

}  // namespace

diag_severity discretionary_strict_severity_or(diag_severity otherwise) {
  // `strict_warnings` wins over `strict_mode`: with both on the answer is a warning, and
  // `otherwise` is used only when both are off.
  if (lexical_settings.strict_warnings) return ds_warning;
  return strict_mode ? ds_discretionary_error : otherwise;
}

diag_severity anachronism_severity() { return front_end_settings.anachronisms ? ds_warning : ds_error; }

void mark_specifier_error(specifier_scan& scan) {
  // `basic_kind` is left alone here, unlike in `take_specifier_type`, which changes it to
  // `btk_error` along with the type.
  scan.error = true;
  scan.type = cached_error_type();
}

void take_specifier_type(specifier_scan& scan, type_entry* type, uint8_t basic_kind) {
  if (type_is_error(type)) {
    scan.basic_kind = btk_error;
    scan.error = true;
  } else {
    scan.basic_kind = basic_kind;
  }
  scan.type = type;
}

void decl_specifiers(uint32_t options, decl_parse_state* state, decl_positions* positions) {
  // Value initialization gives the flags, `seen` and the error marks a clean zero start;
  // `positions` may be null, and each use of it is tested.
  specifier_scan scan{};
  scan.options = options;
  scan.state = state;
  scan.positions = positions;
  scan.definition_allowed = (options & dso_definition_allowed) != 0;
  if (options & dso_after_extension) state->attribute_record.flags |= eaf_after_extension;
  scan.repeated_auto_is_combination = (state->context_flags_3 & dc3_auto_is_type_specifier) ||
                                      (state->context_flags_1 & dc1_cpp0x_features);
  state->type_specifier_position = curr_token.start;
  curr_token.diagnostic = curr_token.start;
  // Attributes read before this call belong to the range, so it then starts at the declaration's
  // start instead of at the first specifier.
  if (positions && !(state->context_flags_3 & dc3_linkage_spec_single))
    positions->ranges[1].start = state->attributes.head ? state->start_position : state->type_specifier_position;
  scan_specifier_loop(scan);
  // The report must run before the finish step, which turns the error and the kind it sets into
  // the final type and flags.
  report_missing_specifiers(scan);
  finish_specifiers(scan);
}
