/* The lexer's language switches and the answers derived from them. */
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"

lexical_settings_record lexical_settings;

void reset_lexical_settings() {
  // Clears every switch first, so one not named below starts off and values set before this call
  // are lost.
  lexical_settings = {};
  lexical_settings.trigraphs = true;
  lexical_settings.alternative_tokens = true;
  lexical_settings.bool_keyword = true;
  lexical_settings.rtti = true;
  lexical_settings.namespaces = true;
  lexical_settings.typename_keyword = true;
  lexical_settings.explicit_keyword = true;
  lexical_settings.universal_character_names = true;
  lexical_settings.variadic_macros = true;
}

bool universal_character_names_enabled() {
  // The reset turns the setting on, so clearing it matters only outside C99 and C++.
  return lexical_settings.universal_character_names || c99_mode || cplusplus_mode();
}

bool mixed_string_kinds_enabled() {
  // C++ mode alone is not enough here: without `cpp0x` the setting decides, and it starts off.
  return lexical_settings.mixed_string_kinds_allowed || c99_mode || lexical_settings.cpp0x;
}

bool line_comments_enabled() {
  if (cplusplus_mode() || c99_mode || gnu_mode()) return true;
  // Strictness counts only for what the line above let through; strict C99 has already answered
  // true.
  return language_dialect == ld_ansi_c && !strict_mode;
}

diag_severity strict_severity_or(diag_severity otherwise) {
  // `strict_warnings` alone also selects the strict severity, and `otherwise` is then ignored.
  return strict_mode || lexical_settings.strict_warnings ? fold_settings.strict_mode_severity : otherwise;
}
