/* Keyword registration per language mode and the recognition rules applied when the scanner
   meets a keyword symbol. */
#include "compiler_core/parser/tqf/lexical/keywords.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstdio>
#include <cstring>

namespace {

/* A keyword whose availability message was issued reads as an identifier from then on. */
constexpr int32_t availability_reported = 2390;

// A row of the registration tables below. Where a spelling occurs in more than one table, the
// registration that runs last decides its code.
struct spelling_and_code {
  const char* spelling;
  uint16_t code;
};

/* One keyword symbol per spelling: a later registration takes over the existing one. */
symbol_entry* keyword_symbol(const char* spelling, uint16_t code) {
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(spelling, std::strlen(spelling), &identifier);
  symbol_entry* existing = keyword_symbol_of_identifier(identifier);
  if (!existing) return register_keyword(code, spelling);
  // Everything that restricts a keyword is cleared along with the new code, or a spelling first
  // registered as C++ only or as an extension would stay so. Callers that want a restriction
  // therefore set it after this function returns.
  existing->value.token_code = code;
  existing->word3.byte = 0;
  existing->flags_d &= uint8_t(~sfd_extended_keyword);
  existing->word4 = 0;
  return existing;
}

// Carries no restriction of its own: such a keyword is an identifier in directives that do not ask
// for keywords, and the remaining limits depend on its code in keyword_token_code.
void keyword(const char* spelling, uint16_t code) { keyword_symbol(spelling, code); }

// Lacks the flag for directives, so a word such as "class" in #if is read as an identifier and
// counts as 0.
void cplusplus_keyword(const char* spelling, uint16_t code) {
  register_cplusplus_keyword(spelling, kwf_cplusplus_only, code);
}

bool gnu_c() { return type_language.gnu_c_mode; }
bool gnu_cplusplus() { return type_language.gnu_cplusplus_mode; }

void register_always_keywords() {
  static const spelling_and_code table[] = {
      {"auto", tok_kw_auto},         {"break", tok_kw_break},       {"case", tok_kw_case},
      {"char", tok_kw_char},         {"continue", tok_kw_continue}, {"default", tok_kw_default},
      {"do", tok_kw_do},             {"double", tok_kw_double},     {"else", tok_kw_else},
      {"enum", tok_kw_enum},         {"extern", tok_kw_extern},     {"float", tok_kw_float},
      {"for", tok_kw_for},           {"goto", tok_kw_goto},         {"if", tok_kw_if},
      {"int", tok_kw_int},           {"long", tok_kw_long},         {"register", tok_kw_register},
      {"return", tok_kw_return},     {"short", tok_kw_short},       {"sizeof", tok_kw_sizeof},
      {"static", tok_kw_static},     {"struct", tok_kw_struct},     {"switch", tok_kw_switch},
      {"typedef", tok_kw_typedef},   {"union", tok_kw_union},       {"unsigned", tok_kw_unsigned},
      {"void", tok_kw_void},         {"while", tok_kw_while},
  };
  for (const auto& entry : table) keyword(entry.spelling, entry.code);
}

void register_cplusplus_keywords() {
  static const spelling_and_code table[] = {
      {"catch", tok_kw_catch},          {"class", tok_kw_class},
      {"friend", tok_kw_friend},        {"inline", tok_kw_inline},
      {"mutable", tok_kw_mutable},      {"operator", tok_kw_operator},
      {"private", tok_kw_private},      {"protected", tok_kw_protected},
      {"public", tok_kw_public},        {"template", tok_kw_template},
      {"this", tok_kw_this},            {"throw", tok_kw_throw},
      {"try", tok_kw_try},              {"virtual", tok_kw_virtual},
      {"const_cast", tok_kw_const_cast}, {"static_cast", tok_kw_static_cast},
      {"reinterpret_cast", tok_kw_reinterpret_cast},
  };
  for (const auto& entry : table) cplusplus_keyword(entry.spelling, entry.code);
  // These two, like the operator words below, are preprocessing operators in C++ and keep their
  // codes inside directives.
  register_cplusplus_keyword("delete", kwf_cplusplus_only | kwf_in_directives, tok_kw_delete);
  register_cplusplus_keyword("new", kwf_cplusplus_only | kwf_in_directives, tok_kw_new);

  const lexical_settings_record& s = lexical_settings;
  if (s.cfront_2_1) cplusplus_keyword("overload", tok_kw_overload);
  if (type_language.wchar_t_is_keyword) cplusplus_keyword("wchar_t", tok_kw_wchar_t);
  if (s.bool_keyword) {
    cplusplus_keyword("bool", tok_kw_bool);
    cplusplus_keyword("false", tok_kw_false);
    cplusplus_keyword("true", tok_kw_true);
  }
  if (s.alternative_tokens) {
    // The words share the codes of the symbols, so the parser sees no difference: "and" in an #if
    // arrives as tok_amp_amp.
    static const spelling_and_code operators[] = {
        {"and", tok_amp_amp},  {"and_eq", tok_amp_assign}, {"bitand", tok_amp},         {"bitor", tok_bar},
        {"compl", tok_tilde},  {"not", tok_exclam},        {"not_eq", tok_not_equal},   {"or", tok_bar_bar},
        {"or_eq", tok_bar_assign}, {"xor", tok_caret},     {"xor_eq", tok_caret_assign},
    };
    for (const auto& entry : operators)
      register_cplusplus_keyword(entry.spelling, kwf_cplusplus_only | kwf_in_directives, entry.code);
  }

  cplusplus_keyword("dynamic_cast", tok_kw_dynamic_cast);
  // With a feature off, its word is still registered, as a reserved keyword: meeting it gives one
  // message, and it reads as an identifier.
  if (s.rtti) cplusplus_keyword("typeid", tok_kw_typeid);
  else register_reserved_keyword("typeid", ec_unimplemented_keyword);
  if (s.namespaces) {
    cplusplus_keyword("namespace", tok_kw_namespace);
    cplusplus_keyword("using", tok_kw_using);
  } else {
    register_reserved_keyword("namespace", ec_unimplemented_keyword);
    register_reserved_keyword("using", ec_unimplemented_keyword);
  }
  if (s.typename_keyword) cplusplus_keyword("typename", tok_kw_typename);
  else register_reserved_keyword("typename", ec_unimplemented_keyword);
  if (s.explicit_keyword) cplusplus_keyword("explicit", tok_kw_explicit);
  if (s.export_feature) cplusplus_keyword("export", tok_kw_export);
  if (s.static_assertion) cplusplus_keyword("static_assert", tok_kw_static_assert);
  if (s.decltype_feature) {
    // Three outcomes: GNU C++ without C++0x gets __decltype alone, GNU C++ with C++0x gets both
    // spellings, and other C++ gets decltype alone.
    if (gnu_cplusplus()) cplusplus_keyword("__decltype", tok_kw_decltype);
    // GNU C++ without C++0x knows only the underscored spelling.
    if (!gnu_cplusplus() || s.cpp0x) cplusplus_keyword("decltype", tok_kw_decltype);
  }
  if (s.nullptr_keyword) cplusplus_keyword("nullptr", tok_kw_nullptr);
  if (!s.export_feature) register_reserved_keyword("export", ec_unimplemented_keyword);
}

void register_gnu_keywords() {
  keyword("__extension__", tok_kw_extension);
  // Gives __typeof and __typeof__, and the bare typeof where nonstandard GNU keywords are allowed.
  register_gnu_keyword("typeof", tok_kw_typeof);
  if (gnu_cplusplus() && type_language.gnu_version >= 30400) register_gnu_keyword("__offsetof", tok_kw_INTADDR);
  if (type_language.gnu_version >= 40000) keyword("__builtin_offsetof", tok_kw_builtin_offsetof);
  register_gnu_keyword("__builtin_types_compatible_p", tok_kw_builtin_types_compatible_p);
  register_gnu_keyword("__inline", tok_kw_inline);
  register_gnu_keyword("__asm", tok_kw_asm);
  register_gnu_keyword("__const", tok_kw_const);
  register_gnu_keyword("__signed", tok_kw_signed);
  register_gnu_keyword("__volatile", tok_kw_volatile);
  // Just this spelling is added, because init_keywords registers __alignof__ in every mode.
  keyword("__alignof", tok_kw_ALIGNOF);
}

// Registered in every mode; whether a word counts is decided when it is met, in
// keyword_token_code. Several spellings share a code, so later stages cannot tell __sfb from
// __section_begin by the code.
void register_segment_keywords() {
  static const spelling_and_code table[] = {
      {"asm", tok_kw_asm},
      {"__asm", tok_kw_asm},
      {"__sfb", tok_kw_segment_begin},
      {"__segment_begin", tok_kw_segment_begin},
      {"__section_begin", tok_kw_segment_begin},
      {"__sfe", tok_kw_segment_end},
      {"__segment_end", tok_kw_segment_end},
      {"__section_end", tok_kw_segment_end},
      {"__sfs", tok_kw_segment_size},
      {"__segment_size", tok_kw_segment_size},
      {"__section_size", tok_kw_segment_size},
      {"__constrange", tok_kw_constrange},
  };
  for (const auto& entry : table) keyword(entry.spelling, entry.code);
}

// Asked when a keyword is met, not when it is registered, so a change of mode takes effect without
// registering again.
bool extended_language() { return extension_mode != 0; }

/* Codes 127 to 129: the target's qualifiers and attributes, which may be unavailable. */
uint16_t extended_attribute_code(symbol_entry* keyword, const source_position* position) {
  // word4 holds the keyword's availability: ec_zrn_disabled_keyword makes it unavailable in any
  // mode, ec_zrn_keyword only outside the extended language, and availability_reported means that
  // the user has been told. With another value, 0 included, the keyword's code is returned.
  int32_t message = keyword->word4;
  if (message == availability_reported) return 0;
  bool unavailable = message == ec_zrn_disabled_keyword || (message == ec_zrn_keyword && !extended_language());
  if (!unavailable) return keyword->value.token_code;
  const char* spelling = keyword->identifier->spelling;
  // A spelling without a leading underscore may well be the program's own name, so it earns a mere
  // remark. An underscored one is an error in the extended language and a warning outside it.
  diag_severity severity = spelling[0] != '_' ? ds_remark
                           : extended_language() ? ds_discretionary_error
                                                 : ds_warning;
  const char* hint = static_cast<const char*>(keyword->word2.template_member);
  diag_with_strings_at(severity, extended_language() ? ec_zrn_disabled_keyword : ec_zrn_keyword, position, spelling,
                       hint ? hint : "");
  // Written after the message, so that one message is given per keyword. The spelling stays an
  // identifier even if the extended language is turned on later, unless its availability is set
  // again or it is registered anew.
  keyword->word4 = availability_reported;
  return 0;
}

}  // namespace

symbol_entry* register_cplusplus_keyword(const char* spelling, uint8_t flags, uint16_t code) {
  symbol_entry* symbol = keyword_symbol(spelling, code);
  // Set after keyword_symbol, which clears the flags of a symbol it takes over.
  symbol->word3.byte = flags;
  return symbol;
}

// The message number waits in word4 until the word is first met; keyword_token_code reports it and
// sets the number to 0.
symbol_entry* register_reserved_keyword(const char* spelling, int32_t message) {
  symbol_entry* symbol = keyword_symbol(spelling, tok_unimplemented);
  symbol->word4 = message;
  return symbol;
}

symbol_entry* register_extension_keyword(const char* spelling, uint16_t code) {
  symbol_entry* symbol = keyword_symbol(spelling, code);
  // The word is recognized only while extension_mode is nonzero; otherwise keyword_token_code
  // answers 0 and it remains an identifier.
  symbol->flags_d |= sfd_extended_keyword;
  return symbol;
}

void register_gnu_keyword(const char* spelling, uint16_t code) {
  constexpr size_t buffer_size = 50;
  size_t length = std::strlen(spelling);
  bool underscored = spelling[0] == '_';
  // The 5 covers two underscores in front, two behind and the terminating null, so a plain
  // spelling may have up to 44 characters. For an underscored one the limit is 41.
  if (length + 5 + (underscored ? 3 : 0) >= buffer_size) assertion_failed("register_gnu_keyword:", "spelling too long");
  char buffer[buffer_size];
  // An underscored spelling gets one more form: "__inline" also gives "__inline__". A plain one
  // gets "__x" and "__x__" forms, and its bare form only if the setting allows it.
  if (underscored) {
    keyword(spelling, code);
    std::snprintf(buffer, buffer_size, "%s__", spelling);
    keyword(buffer, code);
    return;
  }
  if (lexical_settings.nonstd_gnu_keywords) keyword(spelling, code);
  std::snprintf(buffer, buffer_size, "__%s", spelling);
  keyword(buffer, code);
  std::snprintf(buffer, buffer_size, "__%s__", spelling);
  keyword(buffer, code);
}

void write_keyword_list() {
  // The test is on the symbol's kind alone, so words that the current mode does not recognize,
  // such as reserved ones, are listed too.
  for (const symbol_entry* symbol = unscoped_symbols_first; symbol; symbol = symbol->scope_next)
    if (symbol->kind == sk_keyword) std::fprintf(keyword_list_output, "%s\n", symbol->identifier->spelling);
  std::fflush(keyword_list_output);
}

// Must follow the keyword's registration, because registering a spelling again clears the message.
// The hint is stored as a pointer and not copied, so its text has to live as long as the keyword.
void set_keyword_availability(symbol_entry* keyword, int32_t message, const char* hint) {
  keyword->word4 = message;
  keyword->word2.template_member = const_cast<char*>(hint);
}

bool spelling_matches_with_gnu_underscores(const char* name, const char* text) {
  if (std::strcmp(name, text) == 0) return true;
  size_t name_length = std::strlen(name);
  size_t text_length = std::strlen(text);
  // For the name "packed" both "packed" and "__packed__" match, while "__packed" does not. The
  // length is compared first, which keeps the offsets after it inside the text.
  return text_length == name_length + 4 && std::strncmp(text, "__", 2) == 0 &&
         std::strncmp(text + 2, name, name_length) == 0 && std::strcmp(text + 2 + name_length, "__") == 0;
}

void init_type_trait_keywords() {
  static const spelling_and_code table[] = {
      {"__has_nothrow_assign", tok_kw_has_nothrow_assign},
      {"__has_nothrow_constructor", tok_kw_has_nothrow_constructor},
      {"__has_nothrow_copy", tok_kw_has_nothrow_copy},
      {"__has_trivial_assign", tok_kw_has_trivial_assign},
      {"__has_trivial_constructor", tok_kw_has_trivial_constructor},
      {"__has_trivial_copy", tok_kw_has_trivial_copy},
      {"__has_trivial_destructor", tok_kw_has_trivial_destructor},
      {"__has_virtual_destructor", tok_kw_has_virtual_destructor},
      {"__is_abstract", tok_kw_is_abstract},
      {"__is_base_of", tok_kw_is_base_of},
      {"__is_class", tok_kw_is_class},
      {"__is_convertible_to", tok_kw_is_convertible_to},
      {"__is_empty", tok_kw_is_empty},
      {"__is_enum", tok_kw_is_enum},
      {"__is_pod", tok_kw_is_pod},
      {"__is_polymorphic", tok_kw_is_polymorphic},
      {"__is_union", tok_kw_is_union},
      {"__is_trivial", tok_kw_is_trivial},
      {"__is_standard_layout", tok_kw_is_standard_layout},
  };
  for (const auto& entry : table) keyword(entry.spelling, entry.code);
}

// The order matters, since a later registration replaces an earlier one. C++ comes last, so that
// in C++ mode "inline", which the C modes may also have entered, ends with the C++ flag.
void init_keywords() {
  const lexical_settings_record& s = lexical_settings;
  bool cplusplus = cplusplus_mode();
  register_always_keywords();
  // In the old C dialect these three words remain ordinary identifiers.
  if (language_dialect != ld_old_c) {
    keyword("const", tok_kw_const);
    keyword("signed", tok_kw_signed);
    keyword("volatile", tok_kw_volatile);
  }
  if (c99_mode || gnu_c()) keyword("_Bool", tok_kw_Bool);
  keyword("__c99_generic", tok_kw_generic);
  keyword("__zrn_generic", tok_kw_zrn_generic);
  // With the feature off, the word still works in the extended language. With it on, the C++
  // registration supplies the word instead.
  if (!s.static_assertion) register_extension_keyword("static_assert", tok_kw_static_assert);
  if (c99_mode && !gnu_c() && !gnu_cplusplus()) {
    keyword("_Complex", tok_kw_Complex);
    keyword("_Imaginary", tok_kw_Imaginary);
    keyword("__I__", tok_kw_I);
  }
  if (c99_mode) keyword("inline", tok_kw_inline);
  keyword("__NAN__", tok_kw_NAN);
  keyword("__INFINITY__", tok_kw_INFINITY);
  keyword("__ALIGNOF__", tok_kw_ALIGNOF);
  keyword("__alignof__", tok_kw_ALIGNOF);
  keyword("__has_constructor", tok_kw_has_constructor);
  keyword("__has_destructor", tok_kw_has_destructor);
  keyword("__assignment_by_bitwise_copy_allowed", tok_kw_assignment_by_bitwise_copy_allowed);
  keyword("__construction_by_bitwise_copy_allowed", tok_kw_construction_by_bitwise_copy_allowed);
  if (!c99_mode) keyword("__func__", tok_kw_func);
  keyword("__INTADDR__", tok_kw_INTADDR);
  if (s.restrict_keyword) keyword("restrict", tok_kw_restrict);
  if (s.gnu_restrict_spelling) register_gnu_keyword("__restrict", tok_kw_gnu_restrict);
  // Together with the registration above this covers every mode, and where both apply the second
  // reuses the first one's symbol. Outside C99 the word is still recognized only in the extended
  // language.
  if (c99_mode || gnu_c() || gnu_cplusplus() || s.cpp0x) keyword("__func__", tok_kw_func);
  keyword("__FUNCTION__", tok_kw_FUNCTION);
  keyword("__PRETTY_FUNCTION__", tok_kw_PRETTY_FUNCTION);
  if (s.type_traits_helpers) init_type_trait_keywords();
  if (gnu_c() && !c99_mode) keyword("inline", tok_kw_inline);
  else if (gnu_cplusplus()) keyword("__null", tok_kw_null);
  if (gnu_c() || gnu_cplusplus()) register_gnu_keywords();
  if (s.gnu_attribute_spelling) register_gnu_keyword("__attribute", tok_kw_attribute);
  register_segment_keywords();
  if (cplusplus) register_cplusplus_keywords();
}

// Answers 0 when the spelling is to be read as an identifier. The tests on mode and place come
// before the code is returned, so a keyword may exist as a symbol and yet have no effect here.
uint16_t keyword_token_code(symbol_entry* keyword, const keyword_context& context, const source_position* position) {
  if (context.preprocessing_output) return 0;
  uint16_t code = keyword->value.token_code;
  // true and false lack the flag for directives but are needed in #if, so they are let through
  // there: "#if true" gets the value 1, while in other directives that do not want keywords the
  // word stays an identifier.
  bool truth_value = code == tok_kw_true || code == tok_kw_false;
  if (context.in_directive && !context.directive_wants_keywords && !(keyword->word3.byte & kwf_in_directives) &&
      !(truth_value && context.in_pp_if_expression))
    return 0;
  if ((keyword->flags_d & sfd_extended_keyword) && !extended_language()) return 0;
  if (code == tok_unimplemented) {
    if (keyword->word4 != 0) {
      // Reported once: clearing word4 makes later uses silent identifiers.
      diag_with_symbol_at(strict_severity_or(ds_remark), keyword->word4, position, keyword);
      keyword->word4 = 0;
    }
    return 0;
  }
  if ((keyword->word3.byte & kwf_cplusplus_only) && !cplusplus_mode()) return 0;
  if (code >= tok_zrn_type_qualifier && code <= tok_zrn_object_attribute)
    return extended_attribute_code(keyword, position);
  // In strict C the plain "asm" belongs to the program. The spelling has to be tested because
  // "asm" and "__asm" share one code.
  if (code == tok_kw_asm && strict_mode && !cplusplus_mode() && keyword->identifier->spelling[0] != '_') return 0;
  if (!extended_language()) {
    if ((code >= tok_kw_segment_begin && code <= tok_kw_segment_size) || code == tok_kw_constrange) return 0;
    if (code == tok_kw_func && !c99_mode) return 0;
  }
  if (truth_value) {
    // Reuses the record the scanner lent to the token, and allocates one only when the token has
    // none. The value is 1 for true and 0 for false, in the integer kind that represents bool on
    // the target, and the type bool is then set on it.
    constant_entry* constant = curr_token.constant ? curr_token.constant : alloc_constant(ck_integer);
    set_integer_constant_of_kind(constant, code == tok_kw_true, target_types.bool_int_kind);
    set_constant_type(constant, cached_bool_type());
    curr_token.constant = constant;
  }
  return code;
}
