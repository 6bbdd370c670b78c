/* Basic type words (`void`, `char`, `int`, `float`, `double`, `wchar_t`, `bool`, the sign and
   size words, the target's extended integer keywords, `_Complex` and `_Imaginary`): each word
   is checked against the words already seen and accumulated; when the specifiers end the
   accumulated words become one type, to which the specifiers' qualifiers are applied. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include "compiler_core/parser/tqf/decl_specifiers/declared_type_attributes.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

bool cfront_modes() { return lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0; }
// Versions are compared as numbers, with 40000 standing for 4.0. Outside GNU C mode the answer is
// false, GNU C++ included.
bool gnu_c_below(uint32_t version) { return type_language.gnu_c_mode && type_language.gnu_version < version; }
bool gnu_any() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* Integer kinds by size word (rows) for no or `signed` sign, and for `unsigned`. */
constexpr uint8_t int_kind_by_size[10][2] = {
    {ik_int, ik_unsigned_int},
    {ik_short, ik_unsigned_short},
    {ik_extended_1, ik_unsigned_extended_1},
    {ik_extended_2, ik_unsigned_extended_2},
    {ik_extended_3, ik_unsigned_extended_3},
    {ik_extended_4, ik_unsigned_extended_4},
    {ik_extended_5, ik_unsigned_extended_5},
    {ik_extended_6, ik_unsigned_extended_6},
    {ik_long, ik_unsigned_long},
    {ik_long_long, ik_unsigned_long_long},
};

void report_combination(specifier_scan& scan) {
  diag_at(ds_error, ec_bad_combination_of_type_specifiers, &curr_token.start);
  scan.combination_error = true;
}

/* GNU C before 4.0 reports a second type word only when the specifiers are complete. */
bool defer_combination_message(specifier_scan& scan) {
  if (!gnu_c_below(40000)) return false;
  // Only the first clash is kept, with its position; later ones are swallowed. `combination_error`
  // is not set on this path.
  if (!scan.deferred_message) {
    scan.deferred_message = ec_bad_combination_of_type_specifiers;
    scan.deferred_position = curr_token.start;
  }
  return true;
}

uint8_t basic_kind_of_keyword(uint16_t keyword) {
  switch (keyword) {
    case tok_kw_void: return btk_void;
    case tok_kw_char: return btk_char;
    case tok_kw_wchar_t: return btk_wchar_t;
    case tok_kw_bool:
    case tok_kw_Bool: return btk_bool;
    case tok_kw_int: return btk_int;
    case tok_kw_float: return btk_float;
    case tok_kw_double: return btk_double;
    default: diag_internal_error("decl_specifiers: bad type specifier");
  }
}

void scan_basic_word(specifier_scan& scan, uint16_t keyword) {
  uint8_t kind = basic_kind_of_keyword(keyword);
  // Sign and size words are kept in their own fields, so `unsigned int` and `long double` both
  // arrive here with no basic kind yet. Whether the parts suit each other is checked later by
  // combine_type_specifiers.
  if (scan.basic_kind == btk_none) {
    scan.basic_kind = kind;
    // The position must be recorded before `seen` gets `ssb_type`, because
    // record_first_type_position does nothing once that bit is set.
    record_first_type_position(scan);
    // A `void` that comes before anything else is marked with its own bit instead of `ssb_type`,
    // so it can be told apart from other type words.
    if (keyword == tok_kw_void && !scan.processed && scan.seen == 0) {
      scan.seen = ssb_leading_void;
    } else {
      scan.seen |= ssb_type;
    }
    return;
  }
  // In old C, the second type word of `typedef int void;` ends the specifiers without a message.
  if (language_dialect == ld_old_c && keyword == tok_kw_void && scan.state->specified_storage_class == dsc_typedef) {
    scan.ended = true;
    return;
  }
  if (!defer_combination_message(scan)) report_combination(scan);
}

void scan_size_word(specifier_scan& scan, uint16_t keyword) {
  if (scan.size == size_none) {
    scan.size = keyword == tok_kw_short ? size_short : size_long;
    record_first_type_position(scan);
    scan.seen |= ssb_type;
    return;
  }
  // This pair is tested before the deferral below, so a valid `long long` is never taken for a
  // clash. A third `long` finds `size_long_long` and falls through to the combination error.
  if (scan.size == size_long && keyword == tok_kw_long) {
    scan.size = size_long_long;
    if (strict_mode && !front_end_settings.long_long)
      diag_at(discretionary_strict_severity_or(ds_discretionary_error), ec_nonstd_long_long, &curr_token.start);
    if (target_types.long_long_type.size == 0) diag_at(ds_error, ec_zrn_no_long_long, &curr_token.start);
    return;
  }
  if (defer_combination_message(scan)) return;
  // A repeated `short` keeps the size and does not set `combination_error`, unlike `short long` or
  // `long short`.
  if (scan.size == size_short && keyword == tok_kw_short) {
    diag_at(cfront_modes() ? ds_warning : ds_error, ec_dupl_decl_specifier, &curr_token.start);
    return;
  }
  report_combination(scan);
}

void scan_sign_word(specifier_scan& scan, uint16_t keyword) {
  uint8_t sign = keyword == tok_kw_signed ? sign_signed : sign_unsigned;
  if (scan.sign == sign_none) {
    scan.sign = sign;
    record_first_type_position(scan);
    scan.seen |= ssb_type;
    return;
  }
  // Opposite signs are a combination error, whereas a repeated sign is only a duplicate, and older
  // dialects get just a warning for it. In both cases the first sign stays in force.
  if (scan.sign != sign) {
    report_combination(scan);
    return;
  }
  bool lenient = cfront_modes() || gnu_c_below(30300) ||
                 (gnu_c_below(40000) && scan.state->specified_storage_class == dsc_typedef);
  diag_at(lenient ? ds_warning : ds_error, ec_dupl_decl_specifier, &curr_token.start);
}

void scan_extended_integer_word(specifier_scan& scan, uint16_t keyword) {
  // A sign may come before an extended keyword, but a basic or size word may not. As the keyword
  // sets both the kind and the size, a later `int` is reported as a clash too.
  if (scan.basic_kind != btk_none || scan.size != size_none) {
    report_combination(scan);
    return;
  }
  scan.basic_kind = btk_int;
  // The extended keywords must be consecutive tokens in the same order as the size codes, since
  // the offset from the first keyword gives the size, which later selects the row of
  // `int_kind_by_size`.
  scan.size = uint8_t(size_first_extended + (keyword - tok_kw_zrn_si1));
  record_first_type_position(scan);
  scan.seen |= ssb_type;
}

void scan_complex_word(specifier_scan& scan, uint16_t keyword) {
  if (keyword == tok_kw_Complex && !(c99_mode || gnu_any()))
    diag_internal_error("decl_specifiers: _Complex outside C99 and the GNU modes");
  if (keyword == tok_kw_Imaginary && !c99_mode) diag_internal_error("decl_specifiers: _Imaginary outside C99");
  uint8_t state = keyword == tok_kw_Complex ? complex_complex : complex_imaginary;
  // Neither the basic kind nor `seen` is touched, so `_Complex` may come before or after `double`.
  // repair_complex_specifier deals with a missing or unsuitable basic word.
  if (scan.complex == complex_none) {
    scan.complex = state;
    return;
  }
  if (scan.complex == state) {
    diag_at(ds_error, ec_dupl_decl_specifier, &curr_token.start);
    return;
  }
  report_combination(scan);
}

type_entry* integer_type_for(uint8_t size, uint8_t sign) {
  if (size > size_long_long) diag_internal_error("combine_type_specifiers: bad size for int");
  // The size code is the row, so the table must keep the order of the size codes. `unsigned long`
  // takes row `size_long`, column 1, giving `ik_unsigned_long`. Plain and `signed` share column 0
  // and differ only in the constructor used below.
  uint8_t kind = int_kind_by_size[size][sign == sign_unsigned ? 1 : 0];
  return sign == sign_signed ? signed_integer_type(kind) : cached_integer_type(kind);
}

type_entry* char_type_for(uint8_t sign) {
  switch (sign) {
    case sign_none: return cached_integer_type(ik_char);
    case sign_signed: return cached_integer_type(ik_signed_char);
    case sign_unsigned: return cached_integer_type(ik_unsigned_char);
    default: diag_internal_error("combine_type_specifiers: bad value for a_type_sign");
  }
}

// Clears `*ok` for a sign or an unsuitable size but still returns a type, which
// combine_type_specifiers then replaces with the error type.
type_entry* floating_type_for(specifier_scan& scan, bool* ok) {
  uint8_t kind = scan.basic_kind == btk_float ? fk_float : fk_double;
  if (scan.sign != sign_none) *ok = false;
  if (scan.size == size_long) {
    if (kind == fk_float && strict_mode)
      diag_at(strict_severity_or(ds_warning), ec_bad_combination_of_type_specifiers, &curr_token.start);
    // `long` moves the kind up one step: `long float` is read as double and `long double` as long
    // double. The complex and imaginary forms below use the raised kind.
    kind = kind == fk_float ? fk_double : fk_long_double;
  } else if (scan.size != size_none) {
    *ok = false;
  }
  switch (scan.complex) {
    case complex_complex: return cached_complex_type(kind);
    case complex_imaginary: return cached_imaginary_type(kind);
    default: return cached_float_type(kind);
  }
}

/* In C, a qualifier that the typedef's type has already is reported again; in C++ a
   reference typedef takes no cv-qualifiers. Answers false when an error was reported. */
bool check_qualifiers_on_typedef(specifier_scan& scan) {
  type_entry* type = scan.type;
  // Only a typeref with a name is a typedef; other types have nothing to check here.
  if (!type || type->kind != tk_typeref || !type->header.name) return true;
  if (cplusplus_mode()) {
    if (!type_is_reference(type)) return true;
    qualifier_set kept = restrict_qualifiers(scan.qualifiers, tq_restrict);
    if (!same_qualifiers(kept, scan.qualifiers)) scan.state->context_flags_3 |= 0x01;
    scan.qualifiers = kept;
    return true;
  }
  qualifier_set existing = cumulative_type_qualifiers(type, false);
  if (!qualifiers_intersect(existing, scan.qualifiers.qualifiers & tq_cvr)) return true;
  // For `typedef const int T; const T x;` this is a remark outside strict mode and in C99. Only a
  // severity of at least `ds_discretionary_error` makes the specifiers fail.
  diag_severity severity = !strict_mode || c99_mode ? ds_remark : strict_severity_or(ds_remark);
  diag_at(severity, ec_dupl_type_qualifier, &scan.state->qualifier_position);
  return severity < ds_discretionary_error;
}

}  // namespace

bool is_basic_type_word(uint16_t code) {
  switch (code) {
    case tok_kw_void:
    case tok_kw_char:
    case tok_kw_wchar_t:
    case tok_kw_bool:
    case tok_kw_Bool:
    case tok_kw_int:
    case tok_kw_float:
    case tok_kw_double:
    case tok_kw_short:
    case tok_kw_long:
    case tok_kw_signed:
    case tok_kw_unsigned:
    case tok_kw_Complex:
    case tok_kw_Imaginary: return true;
    // The extended integer keywords are recognized as one token range, which must match the range
    // tested in scan_basic_type_keyword.
    default: return code >= tok_kw_zrn_si1 && code <= tok_kw_zrn_ll2;
  }
}

void record_first_type_position(specifier_scan& scan) {
  if (!(scan.seen & ssb_type) && scan.positions) scan.positions->third = curr_token.start;
}

// Records the word but does not advance past it; the current token is also where its messages
// point. Where types are not allowed, the word is reported and not accumulated.
void scan_basic_type_keyword(specifier_scan& scan, uint16_t keyword) {
  if (!(scan.options & dso_types_allowed)) {
    diag_at(ds_error, ec_type_specifier_not_allowed, &curr_token.start);
    scan.error = true;
    return;
  }
  switch (keyword) {
    case tok_kw_short:
    case tok_kw_long: return scan_size_word(scan, keyword);
    case tok_kw_signed:
    case tok_kw_unsigned: return scan_sign_word(scan, keyword);
    case tok_kw_Complex:
    case tok_kw_Imaginary: return scan_complex_word(scan, keyword);
    default:
      if (keyword >= tok_kw_zrn_si1 && keyword <= tok_kw_zrn_ll2) return scan_extended_integer_word(scan, keyword);
      return scan_basic_word(scan, keyword);
  }
}

// Has to run after the last type word and before combine_type_specifiers, since `_Complex` may
// precede its basic word. A lone `_Complex` becomes double in GNU C and is an error elsewhere;
// `_Complex int` is an error everywhere.
void repair_complex_specifier(specifier_scan& scan) {
  if (scan.complex == complex_none || scan.basic_kind == btk_float || scan.basic_kind == btk_double) return;
  if (scan.basic_kind == btk_none) {
    if (type_language.gnu_c_mode) {
      scan.basic_kind = btk_double;
      return;
    }
    diag_at(ds_error, ec_missing_floating_point_type, &curr_token.start);
  } else {
    diag_with_string_at(ds_error, ec_only_applies_to_float_types, &curr_token.start,
                        scan.complex == complex_complex ? "_Complex" : "_Imaginary");
  }
  scan.combination_error = true;
}

// Rewrites a typedef as the words that would spell its type, so that extra sign and size words can
// combine with them. With `typedef int T;`, `unsigned T` becomes `btk_int` with `sign_unsigned`,
// hence unsigned int. Combinations not accepted here leave the scan unchanged.
void basic_type_from_typedef(specifier_scan& scan) {
  type_entry* named = f_skip_typerefs(scan.type);
  uint8_t result = btk_type_name;
  uint8_t sign = scan.sign;
  uint8_t size = scan.size;
  if (named->kind == tk_integer && !(named->integer.int_flags & (if_enum | if_bool))) {
    switch (named->integer.int_kind) {
      case ik_char: result = btk_char; break;
      case ik_signed_char:
        // A written sign wins over the typedef's own, so `unsigned` on a signed char typedef gives
        // unsigned char.
        if (size == size_none) result = btk_char, sign = sign == sign_none ? uint8_t(sign_signed) : sign;
        break;
      case ik_unsigned_char:
        // A sign is accepted on an unsigned char typedef only where plain char is unsigned.
        if (size == size_none && (sign == sign_none || !int_kind_is_signed[ik_char]))
          result = btk_char, sign = sign == sign_none ? uint8_t(sign_unsigned) : sign;
        break;
      case ik_short:
        if (size == size_none) result = btk_int, size = size_short;
        break;
      case ik_unsigned_short: break;
      case ik_int: result = btk_int; break;
      case ik_unsigned_int:
        if (sign == sign_none) result = btk_int, sign = sign_unsigned;
        break;
      case ik_long:
        // In GNU C, `long` on a long typedef is absorbed: the size stays `size_long` and does not
        // become `size_long_long`.
        if (size == size_none || (type_language.gnu_c_mode && size == size_long)) result = btk_int, size = size_long;
        break;
      case ik_unsigned_long:
        if (type_language.gnu_c_mode && size == size_long) result = btk_int, sign = sign_unsigned, size = size_long;
        break;
      case ik_long_long:
        if (size == size_none) result = btk_int, size = size_long_long;
        break;
      case ik_unsigned_long_long: break;
      default: diag_internal_error("basic_type_from_typedef: bad typedef int kind");
    }
  } else if (named->kind == tk_float && (named->floating.float_kind == fk_float || named->floating.float_kind == fk_double)) {
    // The written sign and size are kept for floating_type_for to judge, so `long` on a double
    // typedef gives long double.
    result = named->floating.float_kind == fk_float ? btk_float : btk_double;
  }
  // Sign and size were changed only in local copies, so returning here leaves the scan as it was,
  // and combine_type_specifiers reports the extra words.
  if (result == btk_type_name) return;
  scan.basic_kind = result;
  scan.sign = sign;
  scan.size = size;
  // The typedef's type is dropped because combine_type_specifiers builds the type anew from the
  // words.
  scan.type = nullptr;
}

bool combine_type_specifiers(specifier_scan& scan) {
  // Only these dialects let sign and size words modify a typedef. Elsewhere the type name case
  // below rejects them.
  bool old_rules = language_dialect == ld_old_c || type_language.gnu_cplusplus_mode || gnu_c_below(30400);
  if (old_rules && scan.basic_kind == btk_type_name && (scan.sign != sign_none || scan.size != size_none)) {
    basic_type_from_typedef(scan);
    if (scan.basic_kind != btk_type_name && gnu_any() && front_end_settings.report_gnu_extensions)
      diag_at(ds_warning, ec_typedef_modification_is_nonstandard, &curr_token.diagnostic);
  }
  if (scan.basic_kind > btk_error) diag_internal_error("combine_type_specifiers: bad basic type");
  bool ok = true;
  switch (scan.basic_kind) {
    // With no basic word the type is int, which covers both `unsigned` alone and no type word at
    // all. `btk_no_type` is a separate case and gives the unknown type.
    case btk_none:
    case btk_int: scan.type = integer_type_for(scan.size, scan.sign); break;
    case btk_void:
      ok = scan.sign == sign_none && scan.size == size_none;
      scan.type = cached_void_type();
      break;
    case btk_char:
      ok = scan.size == size_none;
      scan.type = char_type_for(scan.sign);
      break;
    case btk_wchar_t:
    case btk_bool:
      ok = scan.sign == sign_none && scan.size == size_none;
      scan.type = scan.basic_kind == btk_bool ? cached_bool_type() : wchar_t_type();
      break;
    case btk_float:
    case btk_double: scan.type = floating_type_for(scan, &ok); break;
    case btk_type_name:
    case btk_class:
    case btk_enum:
    case btk_typename:
    case btk_auto:
      // For these kinds the type must already have been stored when the name or specifier was
      // scanned; nothing here can build it from words.
      if (!scan.type)
        diag_internal_error("combine_type_specifiers: null type ptr for class, struct, union, enum, or typedef");
      ok = scan.sign == sign_none && scan.size == size_none;
      break;
    case btk_no_type: scan.type = cached_unknown_type(); break;
    case btk_error: scan.type = cached_error_type(); break;
    default: diag_internal_error("combine_type_specifiers: bad basic type");
  }
  if (ok) return true;
  diag_at(ds_error, ec_bad_combination_of_type_specifiers, &curr_token.start);
  scan.type = cached_error_type();
  return false;
}

// Needs the type made by combine_type_specifiers. False means that a qualifier was rejected with
// an error; those that remain valid may still have been applied.
bool apply_specifier_qualifiers(specifier_scan& scan) {
  if (no_qualifiers(scan.qualifiers)) return true;
  bool ok = check_qualifiers_on_typedef(scan);
  type_entry* skipped = f_skip_typerefs(scan.type);
  if (cplusplus_mode() && (scan.qualifiers.qualifiers & tq_cvr)) {
    // Array types are looked through to their innermost element before testing for a function
    // type. The qualifiers are then emptied with just a warning, so the result does not become a
    // failure.
    type_entry* inner = skipped->kind == tk_array ? innermost_array_element_type(skipped) : skipped;
    if (f_skip_typerefs(inner)->kind == tk_routine) {
      bool restrict_only = (scan.qualifiers.qualifiers & tq_cvr) == tq_restrict;
      diag_at(ds_warning, ec_cv_qualified_function_type,
              restrict_only ? &scan.state->restrict_position : &scan.state->qualifier_position);
      scan.qualifiers = empty_qualifier_set;
    }
  }
  // Only `restrict` is removed when its target does not suit it, so a `const` written beside it
  // still reaches the type.
  if ((scan.qualifiers.qualifiers & tq_restrict) && !check_restrict_target(scan.type, &scan.state->restrict_position)) {
    scan.qualifiers = remove_qualifiers(scan.qualifiers, tq_restrict);
    ok = false;
  }
  if (!no_qualifiers(scan.qualifiers)) {
    // An unknown type becomes int once a qualifier remains to be applied, since the qualified type
    // is built on it.
    if (scan.type->kind == tk_unknown) scan.type = cached_integer_type(ik_int);
    bool fits = true;
    // Plain cv-qualifiers skip this check. Memory and extended attributes are checked by separate
    // rules for function types and for data types.
    if (scan.qualifiers.qualifiers & (tq_memory | tq_extended)) {
      fits = f_skip_typerefs(scan.type)->kind == tk_routine
                 ? check_function_type_attributes(scan.qualifiers, &scan.state->qualifier_position)
                 : check_data_type_attributes(scan.qualifiers, &scan.state->qualifier_position);
      // A misfit let pass as a warning leaves the type as written, so that nothing after it
      // meets an error type no error was counted for; the attributes stay in the specifier
      // qualifiers, where a routine declarator takes those that belong to functions.
      if (!fits && !forward_fe_message(ec_zrn_attribute_invalid_for_this_decl, ds_discretionary_error,
                                       &scan.state->qualifier_position))
        return ok;
    }
    if (fits) {
      scan.type = qualified_type(scan.type, scan.qualifiers.qualifiers, scan.qualifiers.extended);
    } else {
      ok = false;
    }
  }
  // On failure the reduced set is stored in the state, so a `restrict` rejected above does not
  // linger there.
  if (!ok) scan.state->specifier_qualifiers = scan.qualifiers;
  return ok;
}
