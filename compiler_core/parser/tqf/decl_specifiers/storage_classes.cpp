/* Storage classes (`auto`, `extern`, `register`, `static`, `typedef`, `mutable`) and function
   specifiers (`friend`, `virtual`, `explicit`, `inline`) checked against the declaration
   context and recorded in the `decl_parse_state`; `auto` is a storage class or, under the
   auto-type option, a type specifier with a placeholder type. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

namespace {

/* The front-end check of the MISRA C rule against the register storage class. */
constexpr int32_t misra_register_check = 20;

// Templates and explicit specializations share this test: for both, storage_class_refused turns
// away keywords other than these two.
bool is_storage_keyword_static_or_extern(uint16_t keyword) {
  return keyword == tok_kw_static || keyword == tok_kw_extern;
}

/* 935 for `typedef` in C++, else 80. */
int32_t storage_not_allowed_message(uint16_t keyword) {
  return keyword == tok_kw_typedef && cplusplus_mode() ? ec_typedef_not_allowed : ec_storage_class_not_allowed;
}

// Unlike storage_not_allowed_message, this picks the typedef message in C as well as in C++.
int32_t typedef_or_storage_message(uint16_t keyword) {
  return keyword == tok_kw_typedef ? ec_typedef_not_allowed : ec_storage_class_not_allowed;
}

// The depth is tested first because it can be negative, and the stack must not be indexed then.
bool in_for_init_declaration() {
  return scope_depth >= 0 && (scope_stack[scope_depth].flags[3] & sf3_for_init_scope);
}

// `mutable` has no case here: storage_class_refused returns true for it on every path, so it does
// not get as far as record_storage_class.
uint8_t storage_class_of_keyword(uint16_t keyword) {
  switch (keyword) {
    case tok_kw_auto: return dsc_auto;
    case tok_kw_extern: return dsc_extern;
    case tok_kw_register: return dsc_register;
    case tok_kw_static: return dsc_static;
    case tok_kw_typedef: return dsc_typedef;
    default: diag_internal_error("decl_specifiers: bad storage class");
  }
}

/* Where the message about a storage-class keyword goes: a deferred `auto` is reported at its
   own position, every other keyword is the current token. */
source_position keyword_position(const specifier_scan& scan, uint16_t keyword) {
  return keyword == tok_kw_auto ? scan.state->auto_position : curr_token.start;
}

// Setting the seen bit is what makes a second storage class a duplicate in storage_class_refused.
// The `positions` record is optional, the position in the state is not.
void record_storage_class(specifier_scan& scan, uint16_t keyword, const source_position& position) {
  scan.seen |= ssb_storage_class;
  scan.state->storage_position = position;
  if (scan.positions) scan.positions->second = position;
  scan.state->specified_storage_class = storage_class_of_keyword(keyword);
}

/* The checks that refuse the keyword outright; true when one of them reported. */
bool storage_class_refused(specifier_scan& scan, uint16_t keyword, const source_position& at) {
  // True tells the caller to stop, and that covers two accepted cases as well: a permitted
  // `typedef` on a parameter and a valid `mutable` are recorded right here. The order of the tests
  // decides which message a keyword gets when several apply.
  uint32_t options = scan.options;
  auto refuse = [&](diag_severity severity, int32_t message) {
    diag_at(severity, message, &at);
    scan.error = true;
    return true;
  };
  if (!(options & dso_storage_allowed)) return refuse(ds_error, storage_not_allowed_message(keyword));
  // `mutable` counts as a storage class for this test, so `static mutable` and `mutable static`
  // both end here, and the two seen bits are not set together.
  if (scan.seen & (ssb_storage_class | ssb_mutable)) {
    source_position where = at;
    // A deferred `auto` can be handled after a keyword that follows it in the source. In `auto
    // static x`, `static` is already recorded when `auto` arrives, so the message moves to
    // `static`, the later of the two.
    if (keyword == tok_kw_auto && compare_source_positions(scan.state->storage_position, at) > 0)
      where = scan.state->storage_position;
    diag_at(ds_error, ec_mult_storage_classes, &where);
    scan.error = true;
    return true;
  }
  // On a parameter, `register` goes on to the later checks, and so does `auto` in C++. `typedef`
  // needs its own option and is otherwise an error.
  if ((options & dso_parameter) && keyword != tok_kw_register && !(keyword == tok_kw_auto && cplusplus_mode())) {
    if (keyword != tok_kw_typedef) return refuse(ds_error, ec_bad_param_storage_class);
    if (!(options & dso_parameter_typedef)) return refuse(ds_error, ec_typedef_not_allowed);
    scan.seen |= ssb_storage_class;
    scan.state->specified_storage_class = dsc_typedef;
    return true;
  }
  // This sees an `inline` that came before the keyword, as in `inline extern`. The order `extern
  // inline` is tested in scan_function_specifier, so a change to the rule has to be made in both
  // places.
  if (cplusplus_mode() && (scan.seen & ssb_inline) && keyword != tok_kw_static &&
      !(keyword == tok_kw_extern && front_end_settings.extern_inline))
    return refuse(ds_error, ec_bad_storage_class_with_inline);
  if (keyword == tok_kw_mutable) {
    if (!(options & dso_member) || (scan.seen & ssb_friend)) return refuse(ds_error, ec_mutable_not_allowed);
    // The message does not set the scan's error mark, and the member is still recorded as mutable.
    if (front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus)
      diag_at(ds_discretionary_error, ec_mutable_in_embedded_cplusplus, &at);
    scan.seen |= ssb_mutable;
    // The position is kept because a later `friend` cancels `mutable` and reports it there. The
    // specified storage class is left alone: `mutable` lives in the specifier flags.
    scan.state->storage_position = at;
    scan.state->specifier_flags |= dsf_mutable;
    return true;
  }
  // Here `friend` came first and the storage class is refused. When the storage class came first,
  // scan_function_specifier keeps `friend` and drops the storage class.
  if (scan.seen & ssb_friend) return refuse(ds_error, ec_storage_class_in_friend_decl);
  if ((options & dso_explicit_specialization) && !is_storage_keyword_static_or_extern(keyword))
    return refuse(ds_error, typedef_or_storage_message(keyword));
  // `mutable` was dealt with above, so what is left for a member is `static` or `typedef`. In C,
  // another keyword must have been stopped by an earlier test, and getting here is an internal
  // error.
  if ((options & dso_member) && keyword != tok_kw_static && keyword != tok_kw_typedef) {
    if (!cplusplus_mode()) diag_internal_error("scan_storage_class_specifier: member storage class outside C++");
    return refuse(ds_error, ec_bad_member_storage_class);
  }
  if ((options & dso_typedef_only) && keyword != tok_kw_typedef && !type_language.gnu_cplusplus_mode)
    return refuse(ds_error, ec_storage_class_not_allowed);
  if ((options & dso_template) && !is_storage_keyword_static_or_extern(keyword))
    return refuse(ds_error, keyword == tok_kw_typedef ? ec_typedef_not_allowed : ec_bad_storage_class_on_template_decl);
  return false;
}

/* C at file scope: `auto` is dropped in GNU C, refused elsewhere; `register` only in GNU C. */
bool file_scope_storage_refused(specifier_scan& scan, uint16_t keyword, const source_position& at) {
  // Depth 0 is the file scope. C++ skips these checks altogether.
  if (cplusplus_mode() || scope_depth != 0) return false;
  if (keyword == tok_kw_auto) {
    // True without the error mark: the keyword is dropped and nothing is recorded, so a storage
    // class after it does not count as a second one.
    if (type_language.gnu_c_mode) {
      diag_at(ds_warning, ec_auto_ignored, &at);
      return true;
    }
    diag_at(ds_error, ec_bad_file_scope_storage_class, &at);
    scan.error = true;
    return true;
  }
  if (keyword == tok_kw_register && !type_language.gnu_c_mode) {
    diag_at(ds_error, ec_bad_file_scope_storage_class, &at);
    scan.error = true;
    return true;
  }
  return false;
}

/* Contexts that tolerate a storage class without recording one. */
void tolerate_storage_class(specifier_scan& scan, uint16_t keyword, const source_position& at) {
  diag_severity severity = ds_error;
  // Message 0 means silence: `auto` and `register` pass without a word unless strict mode is on.
  int32_t message = 0;
  if (keyword == tok_kw_auto || keyword == tok_kw_register) {
    if (strict_mode) {
      severity = strict_severity_or(ds_error);
      message = ec_storage_class_not_allowed;
    }
  } else {
    message = typedef_or_storage_message(keyword);
  }
  if (message) diag_at(severity, message, &at);
  // A strict severity that comes out as a warning or less leaves the declaration free of the error
  // mark.
  if (message && severity > ds_warning) scan.error = true;
  // The seen bit is set without recording a class, so a second storage class is still reported as
  // a duplicate while the declaration itself gets none.
  scan.seen |= ssb_storage_class;
}

}  // namespace

// `friend` and `inline` are masked out, so `inline static` still counts as first, while `struct S
// static` does not, because the tag has set the type bit.
bool storage_class_would_be_first(const specifier_scan& scan) {
  return (scan.seen & ~uint32_t(ssb_friend | ssb_inline)) == 0;
}

// Refusals come before the tolerated case, and that before the style messages, so a keyword that
// is not going to be recorded draws no remark about its place. `first` is passed in because a
// deferred `auto` has to be judged by what preceded it, not by what has been seen since.
void scan_storage_class_specifier(specifier_scan& scan, uint16_t keyword, bool first) {
  source_position at = keyword_position(scan, keyword);
  if (scan.options & dso_secondary) {
    diag_at(ds_warning, ec_secondary_specifier_ignored, &at);
    return;
  }
  if (storage_class_refused(scan, keyword, at)) return;
  if (file_scope_storage_refused(scan, keyword, at)) return;
  if (scan.options & dso_storage_tolerated) {
    tolerate_storage_class(scan, keyword, at);
    return;
  }
  // C99 limits a declaration in a `for` head to `auto` and `register` objects. The class is
  // recorded all the same after the message.
  if (c99_mode && keyword != tok_kw_auto && keyword != tok_kw_register && in_for_init_declaration())
    diag_at(ds_error, ec_invalid_storage_class_in_for_init, &at);
  // An earlier error in the specifiers silences this message about mere order.
  if (language_dialect != ld_old_c && !scan.error && !first)
    diag_at(strict_mode ? ds_warning : ds_remark, ec_storage_class_not_first, &at);
  if (keyword == tok_kw_register)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_no_register_storage_class, misra_register_check, &at);
  record_storage_class(scan, keyword, at);
}

// With both meanings of `auto` enabled the choice has to wait for the other specifiers. Until
// scan_auto_specifier runs, the position, the flag and `auto_first` hold what it needs; with one
// meaning enabled it runs at once.
void scan_auto_keyword(specifier_scan& scan) {
  decl_parse_state* state = scan.state;
  // The flag stays set while an `auto` waits or has become a type. Once it is taken as a storage
  // class the flag is cleared, and a repeat is left to storage_class_refused.
  if (state->context_flags_3 & dc3_auto_type_used) {
    diag_at(ds_error, scan.repeated_auto_is_combination ? ec_bad_combination_of_type_specifiers : ec_mult_storage_classes,
            &curr_token.start);
    return;
  }
  state->auto_position = curr_token.start;
  state->context_flags_3 |= dc3_auto_type_used;
  // This has to be worked out now, before later specifiers add their bits to `seen`.
  scan.auto_first = storage_class_would_be_first(scan);
  if (!(front_end_settings.auto_storage && front_end_settings.auto_type)) scan_auto_specifier(scan, scan.auto_first);
}

void scan_auto_specifier(specifier_scan& scan, bool first) {
  decl_parse_state* state = scan.state;
  bool type_seen = scan.seen & ssb_type;
  // With both options on, `auto struct S x` has a type already and makes `auto` a storage class,
  // while `auto x = 1` has none and gets the placeholder.
  if (!front_end_settings.auto_type ||
      (front_end_settings.auto_storage && (type_seen || !(scan.options & dso_types_allowed)))) {
    state->context_flags_3 &= uint8_t(~dc3_auto_type_used);
    scan_storage_class_specifier(scan, tok_kw_auto, first);
    return;
  }
  if (!first || type_seen) {
    diag_at(ds_error, first ? ec_bad_combination_of_type_specifiers : ec_auto_not_allowed_here, &state->auto_position);
    scan.basic_kind = btk_error;
    mark_specifier_error(scan);
    // No placeholder was made, so the flag must not claim that one is in use.
    state->context_flags_3 &= uint8_t(~dc3_auto_type_used);
  } else {
    scan.basic_kind = btk_auto;
    make_auto_placeholder_type(state);
    scan.type = state->auto_placeholder;
  }
  // Set after an error too, so that the declaration counts as having its type.
  scan.seen |= ssb_type;
}

// Each call allocates a type of its own, under a fresh unnamed identifier that no name in the
// source can match. Type and symbol are linked both ways.
void make_auto_placeholder_type(decl_parse_state* state) {
  type_entry* type = alloc_type(tk_template_param);
  id_locator locator = locator_template;
  locator.identifier = fresh_unnamed_identifier();
  symbol_entry* symbol = make_symbol(sk_type, locator.identifier, state->auto_position);
  symbol->value.type = type;
  type->header.symbol = symbol;
  type->header.position = state->auto_position;
  // The identity -1 is what marks a template parameter type as the auto placeholder.
  type->template_param.supplement->identity = -1;
  type->template_param.supplement->position = 1;
  set_type_size(type);
  state->auto_placeholder = type;
}

void scan_function_specifier(specifier_scan& scan, uint16_t keyword) {
  decl_parse_state* state = scan.state;
  uint32_t options = scan.options;
  const source_position at = curr_token.start;
  auto refuse = [&](int32_t message) {
    diag_at(ds_error, message, &at);
    scan.error = true;
  };
  // Parameters take none of the four keywords, so this comes before the tests for each one.
  if (options & dso_parameter) return refuse(ec_bad_param_specifier);
  switch (keyword) {
    case tok_kw_friend:
      if (!(options & dso_member)) return refuse(ec_bad_specifier_outside_class_decl);
      if (scan.seen & ssb_friend) return refuse(ec_dupl_decl_specifier);
      state->specifier_flags |= dsf_friend;
      scan.seen |= ssb_friend;
      // `friend` wins: the storage class is taken back from both the state and the seen bits, and
      // the declaration goes on as a friend.
      if (scan.seen & ssb_storage_class) {
        diag_at(ds_error, ec_storage_class_in_friend_decl, &at);
        state->specified_storage_class = dsc_none;
        scan.seen &= ~uint32_t(ssb_storage_class);
      } else if (scan.seen & ssb_mutable) {
        diag_at(ds_error, ec_mutable_not_allowed, &state->storage_position);
        scan.seen &= ~uint32_t(ssb_mutable);
        state->specifier_flags &= ~uint32_t(dsf_mutable);
      }
      return;
    case tok_kw_virtual:
      if (scan.seen & ssb_friend) return refuse(ec_virtual_not_allowed);
      if (!(options & dso_member)) return refuse(ec_bad_specifier_outside_class_decl);
      if (options & dso_template) return refuse(ec_virtual_function_template);
      if (scan.seen & ssb_virtual) return refuse(ec_dupl_decl_specifier);
      state->specifier_flags |= dsf_virtual;
      state->virtual_position = at;
      scan.seen |= ssb_virtual;
      return;
    case tok_kw_explicit:
      // After `explicit`, a repeated `auto` is reported as multiple storage classes instead of a
      // bad combination of types. This holds even when `explicit` itself is refused below.
      scan.repeated_auto_is_combination = false;
      if (!(options & dso_member)) return refuse(ec_explicit_not_allowed);
      if (scan.seen & ssb_explicit) return refuse(ec_dupl_decl_specifier);
      state->specifier_flags |= dsf_explicit;
      scan.seen |= ssb_explicit;
      return;
    case tok_kw_inline:
      if (options & dso_qualifiers_only) diag_internal_error("decl_specifiers: inline in a qualifier sequence");
      // The counterpart of the `inline` test in storage_class_refused, for `extern` written first.
      if (!(options & dso_inline_allowed) ||
          (cplusplus_mode() && !front_end_settings.extern_inline && state->specified_storage_class == dsc_extern)) {
        // The GNU modes warn and ignore the keyword; elsewhere it is an error. Neither way records
        // `inline`.
        bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
        diag_at(gnu ? ds_warning : ds_error, ec_inline_not_allowed, &at);
        if (!gnu) scan.error = true;
        return;
      }
      if (scan.seen & ssb_inline) {
        // C99 permits a repeated function specifier, hence the mere warning there.
        diag_at(c99_mode ? ds_warning : ds_error, ec_dupl_decl_specifier, &at);
        if (!c99_mode) scan.error = true;
        return;
      }
      state->specifier_flags |= dsf_inline;
      state->inline_position = at;
      scan.seen |= ssb_inline;
      return;
    default: diag_internal_error("scan_function_specifier: bad keyword");
  }
}
