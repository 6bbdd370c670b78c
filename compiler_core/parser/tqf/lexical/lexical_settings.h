/* The language switches the lexer reads: which spellings are tokens or keywords, which
   translation phases apply, and how preprocessed output is written. The adapter sets them from
   the command line and the language mode before the first source line is read. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>

struct lexical_settings_record {
  bool dollar_in_identifiers;
  bool trigraphs;
  bool alternative_tokens;
  /* "u" and "U" prefixes of character and string literals. */
  bool uliterals;
  bool variadic_macros;
  bool multibyte_chars;
  bool old_style_preprocessing;
  bool strict_warnings;
  bool hex_floats;
  /* A plain string literal may be joined with a prefixed one without a message. */
  bool mixed_string_kinds_allowed;
  bool universal_character_names;
  /* Keyword options of the language mode. */
  bool restrict_keyword;
  bool gnu_restrict_spelling;
  bool gnu_attribute_spelling;
  bool nonstd_gnu_keywords;
  bool type_traits_helpers;
  bool cfront_2_1;
  bool bool_keyword;
  bool rtti;
  bool namespaces;
  bool typename_keyword;
  bool explicit_keyword;
  bool export_feature;
  bool static_assertion;
  bool decltype_feature;
  bool nullptr_keyword;
  bool cpp0x;
  bool cpp0x_attributes;
  bool right_angle_brackets;
  /* Preprocessed output: produced (the scanner then yields preprocessing tokens), with comments
     kept, without line directives. */
  bool preprocess_output;
  /* Preprocessed output is written while the unit is compiled from ordinary tokens. */
  bool pp_output_alongside_compilation;
  bool keep_comments;
  bool no_line_commands;
};

extern lexical_settings_record lexical_settings;

/* The defaults of a compilation: trigraphs, alternative tokens in C++, the C++ keywords. */
void reset_lexical_settings();

/* C99 and C++ made universal character names standard; the setting asks for them elsewhere. */
bool universal_character_names_enabled();

/* C99 and C++0x join a plain string literal with a prefixed one (the result takes the prefix);
   the setting asks for it elsewhere. */
bool mixed_string_kinds_enabled();
/* Line comments: in C++, C99 and the GNU modes, and in C89 unless strict or K&R. */
bool line_comments_enabled();
/* The strict-mode severity in strict mode, `otherwise` outside it. */
diag_severity strict_severity_or(diag_severity otherwise);
