// The language set-ups: each writes the front end's language switches for C, Embedded C++,
// Extended Embedded C++ or C++.
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/PaLanguageModes.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

namespace {

struct C99Dialect {
  bool given = false;
  uint8_t variableLengthArrays = 0;
  uint8_t cplusplusInline = 0;
};

C99Dialect c99Dialect;

struct CppValues {
  bool exceptions = false;
  bool runTimeTypeInformation = false;
};

CppValues cppValues;
bool cplusplusLibraryOffered = false;

// String literals are const in C++ and plain arrays in C unless the options say otherwise.
bool stringLiteralsConst(bool languageDefault) {
  return FrontEndSwitches().constStringLiterals.value_or(languageDefault);
}

void noteLanguage(bool cplusplus, bool embedded) {
  PaLanguageFacts& facts = pa_language_facts();
  facts.cplusplus = cplusplus;
  facts.embeddedCplusplus = embedded;
  facts.cplusplusLibrary = cplusplus && cplusplusLibraryOffered;
  facts.exceptions = type_language.exceptions_enabled;
}

// Parameter packs, their expansions and the macro that announces them come together.
void setVariadicTemplates(bool on) {
  front_end_settings.variadic_templates = on;
  pack_settings.variadic_templates = on;
  predefined_macro_settings.variadic_templates = on;
}

void setCplusplusMacros() {
  predefined_macro_settings_record& m = predefined_macro_settings;
  m.embedded_cplusplus = front_end_settings.embedded_cplusplus != 0;
  m.extended_embedded_cplusplus = front_end_settings.extended_embedded_cplusplus != 0;
  m.wchar_t_keyword = type_language.wchar_t_is_keyword;
  m.array_new_and_delete = front_end_settings.array_new_and_delete != 0;
  m.exceptions = type_language.exceptions_enabled;
  m.long_long = front_end_settings.long_long != 0;
}

}  // namespace

void pa_set_cpp_values(bool exceptions, bool runTimeTypeInformation) {
  cppValues = {exceptions, runTimeTypeInformation};
}

void pa_set_cplusplus_library(bool offered) { cplusplusLibraryOffered = offered; }

void pa_set_c99_dialect(uint8_t variableLengthArrays, uint8_t cplusplusInline) {
  c99Dialect = {true, variableLengthArrays, cplusplusInline};
}

void pa_language_defaults() {
  language_dialect = ld_ansi_c;
  c99_mode = false;
  type_language.exceptions_enabled = false;
  type_language.rvalue_references_enabled = false;
  type_language.wchar_t_is_keyword = false;
  type_language.char16_char32_enabled = false;
  type_language.enum_types_are_integral = true;
  type_language.vla_enabled = false;
  lexical_settings.rtti = false;
  lexical_settings.namespaces = false;
  lexical_settings.bool_keyword = false;
  lexical_settings.alternative_tokens = false;
  lexical_settings.typename_keyword = false;
  lexical_settings.explicit_keyword = false;
  lexical_settings.export_feature = false;
  lexical_settings.cpp0x = false;
  lexical_settings.decltype_feature = false;
  lexical_settings.cpp0x_attributes = false;
  lexical_settings.nullptr_keyword = false;
  front_end_settings.embedded_cplusplus = 0;
  front_end_settings.extended_embedded_cplusplus = 0;
  front_end_settings.multiple_inheritance = 1;
  front_end_settings.designators = 0;
  front_end_settings.compound_literals = 0;
  front_end_settings.long_long = 0;
  setVariadicTemplates(false);
  type_query_settings.local_types_as_template_args = false;
}

void pa_setup_c() {
  pa_language_defaults();
  bool c99 = c99Dialect.given;
  c99_mode = c99;
  // C99 brings its designators, compound literals, long long and variadic macros.
  front_end_settings.designators = c99;
  front_end_settings.compound_literals = c99;
  front_end_settings.long_long = c99 || extension_mode != 0;
  lexical_settings.variadic_macros = c99 || extension_mode != 0;
  type_language.vla_enabled = c99 && c99Dialect.variableLengthArrays != 0;
  type_language.string_literals_const = stringLiteralsConst(false);
  PaLanguageModeState& s = pa_language_mode_state();
  s.languageValue = 0;
  s.c99 = c99;
  noteLanguage(false, false);
  recompute_language_flags();
}

void pa_common_cpp_settings() {
  language_dialect = ld_cplusplus;
  c99_mode = false;
  pa_language_mode_state().c99 = false;
  type_language.vla_enabled = false;
  // C++ has its own keywords for bool and wchar_t, and enumerations are types of their own.
  type_language.wchar_t_is_keyword = true;
  type_language.enum_types_are_integral = false;
  type_language.string_literals_const = stringLiteralsConst(true);
  lexical_settings.bool_keyword = true;
  lexical_settings.alternative_tokens = true;
  lexical_settings.namespaces = true;
  lexical_settings.typename_keyword = true;
  lexical_settings.explicit_keyword = true;
  // "export" is read as a keyword so that the template code can report it as unsupported.
  lexical_settings.export_feature = true;
  // The dialect keywords stay keywords in Embedded C++ so that its restriction messages can
  // name them.
  lexical_settings.rtti = true;
  front_end_settings.long_long = extension_mode != 0;
  lexical_settings.variadic_macros = extension_mode != 0;
}

void pa_setup_embedded_cpp() {
  pa_language_defaults();
  pa_common_cpp_settings();
  front_end_settings.embedded_cplusplus = 1;
  front_end_settings.multiple_inheritance = 0;
  pa_language_mode_state().languageValue = 2;
  noteLanguage(true, true);
  setCplusplusMacros();
  recompute_language_flags();
}

void pa_setup_extended_embedded_cpp() {
  pa_setup_embedded_cpp();
  front_end_settings.extended_embedded_cplusplus = 1;
  // The extended form has multiple inheritance exactly when the target offers it.
  front_end_settings.multiple_inheritance = PaHandedOver().multipleInheritance;
  setCplusplusMacros();
  recompute_language_flags();
}

void pa_setup_cpp(bool extensions) {
  pa_language_defaults();
  pa_common_cpp_settings();
  type_language.exceptions_enabled = cppValues.exceptions;
  special_member_settings.exception_specifications = cppValues.exceptions;
  lexical_settings.rtti = cppValues.runTimeTypeInformation;
  pa_language_mode_state().languageValue = 2;
  if (extensions) {
    // The language extensions bring the C99 additions that C++ lacks.
    front_end_settings.long_long = 1;
    front_end_settings.designators = 1;
    front_end_settings.compound_literals = 1;
    lexical_settings.variadic_macros = true;
  }
  noteLanguage(true, false);
  setCplusplusMacros();
  recompute_language_flags();
}

void PaConfigureLanguage(const PaLanguageMode& written, bool fixedPointPreInclude) {
  PaLanguageMode mode = written;
  if (fixedPointPreInclude && mode.cplusplusLevel == 0) {
    pa_set_pre_include_end_callback(nullptr);
    mode.cplusplusLevel = 1;
  }
  PaLanguageModeState& s = pa_language_mode_state();
  s.languageValue = mode.cplusplusLevel != 0 ? 2 : 0;
  (mode.cplusplusLevel != 0 ? s.strictOtherKinds : s.strictKind0) = mode.strict;
  if (mode.c99) pa_set_c99_dialect(mode.vla, mode.useCplusplusInline);
  set_default_extension_mode(mode.languageExtensions);
  set_default_ansi_mode(mode.strict);
  set_default_preprocessor_extension_mode(mode.migrationPreprocessorExtensions);
  extension_mode = mode.languageExtensions;
  strict_mode = mode.strict;
  // "#pragma language=default" (the pre-include text ends with one) returns to these.
  pragma_settings.command_line_extension_mode = mode.languageExtensions;
  pragma_settings.command_line_strict_mode = mode.strict;
  pragma_settings.command_line_migration_extensions = mode.migrationPreprocessorExtensions;
  switch (mode.cplusplusLevel) {
    case 0: pa_setup_c(); break;
    case 1: pa_setup_embedded_cpp(); break;
    case 2: pa_setup_extended_embedded_cpp(); break;
    default:
      pa_setup_cpp(mode.languageExtensions);
      // "c++0x" turns on the C++0x mode: "= default", "= delete", static assertions, variadic
      // templates and the rules keyed on the mode.
      lexical_settings.cpp0x = mode.cplusplus0x;
      setVariadicTemplates(mode.cplusplus0x);
      // Local types may be template arguments from C++0x on.
      type_query_settings.local_types_as_template_args = mode.cplusplus0x;
      lexical_settings.static_assertion = mode.cplusplus0x;
      lexical_settings.decltype_feature = mode.cplusplus0x;
      lexical_settings.cpp0x_attributes = mode.cplusplus0x;
      // Only C++0x reads `&&` in a declarator, `nullptr`, a deduced `auto` and `auto f() -> T`;
      // the other modes keep `auto` a storage class.
      type_language.rvalue_references_enabled = mode.cplusplus0x;
      lexical_settings.nullptr_keyword = mode.cplusplus0x;
      front_end_settings.auto_type = mode.cplusplus0x;
      front_end_settings.trailing_return_types = mode.cplusplus0x;
      break;
  }
  if (mode.gnuCompatibility) pa_enable_gnu_compatibility(mode.cplusplusLevel != 0);
}

void pa_enable_gnu_compatibility(bool cplusplus) {
  type_language.gnu_c_mode = !cplusplus;
  type_language.gnu_cplusplus_mode = cplusplus;
  // GNU C++ knows `__decltype` whatever the C++ mode.
  if (cplusplus) lexical_settings.decltype_feature = true;
  // The GNU modes bring the GNU spellings: `__attribute__((...))` and `__restrict`.
  lexical_settings.gnu_attribute_spelling = true;
  lexical_settings.gnu_restrict_spelling = true;
}
