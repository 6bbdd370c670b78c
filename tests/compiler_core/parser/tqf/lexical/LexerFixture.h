// Shared by the lexer's tests: the STM8 type system and literal conversion of the folding
// tests, a fresh identifier table, the lexer's default switches, and the keywords of the
// language mode a test chooses.
#pragma once

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <cstring>

class LexerFixture : public FoldingFixture {
protected:
  LexerFixture() {
    FreshIdentifiers();
    reset_lexical_settings();
    reset_literal_settings();
    extension_mode = 1;
    curr_token = {};
  }
  ~LexerFixture() override {
    reset_lexical_settings();
    reset_literal_settings();
    extension_mode = 0;
    language_dialect = ld_ansi_c;
    type_language = {};
  }

  static void FreshIdentifiers() {
    sym_tbl_one_time_init();
    sym_tbl_init();
    sym_tbl_reset_for_trans_unit();
    declare_reset_for_trans_unit();
  }

  // The language mode: the dialect, C99, GNU C or GNU C++; then, in a fresh identifier table,
  // the keywords of that mode.
  void Mode(language_dialect_kind dialect, bool c99 = false, bool gnu = false, uint32_t gnu_version = 40000) {
    language_dialect = dialect;
    c99_mode = c99;
    type_language.gnu_c_mode = gnu && dialect != ld_cplusplus;
    type_language.gnu_cplusplus_mode = gnu && dialect == ld_cplusplus;
    type_language.gnu_version = gnu_version;
    fill_character_tables(lexical_settings.dollar_in_identifiers, dialect == ld_cplusplus);
    FreshIdentifiers();
    init_keywords();
  }

  static symbol_entry* KeywordOf(const char* spelling) {
    identifier_entry* identifier = identifier_of_spelling(spelling, std::strlen(spelling));
    return identifier ? keyword_symbol_of_identifier(identifier) : nullptr;
  }
};
