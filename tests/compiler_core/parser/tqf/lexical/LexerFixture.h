// Shared by the lexer's tests: the STM8 type system and literal conversion of the folding
// tests, a fresh identifier table, the lexer's default switches, and the keywords of the
// language mode a test chooses.
#pragma once

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>


class LexerFixture : public FoldingFixture {
protected:
  LexerFixture() {
    FreshIdentifiers();
    reset_lexical_settings();
    reset_literal_settings();
    extension_mode = 1;
    curr_token = {};
    MsConsole::Instance().SetRemarksEnabled(false);
    source_position_init_for_compilation();
    lexical_one_time_init();
    lexical_init_for_compilation();
  }
  ~LexerFixture() override {
    reset_lexical_settings();
    reset_literal_settings();
    extension_mode = 0;
    language_dialect = ld_ansi_c;
    type_language = {};
    include_stack.clear();
    source_input_settings = {};
    pp_output_stream = nullptr;
  }

  // A file in the test's directory; its path.
  std::string File(const std::string& name, const std::string& text) {
    std::filesystem::path path = directory_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Starts a translation unit whose primary source is `text` (in "t.c"), ending with a
  // newline unless told otherwise.
  void Source(const std::string& text, bool final_newline = true) {
    source_position_init_for_compilation();
    lexical_init_for_translation_unit();
    bool add = final_newline && (text.empty() || text.back() != '\n');
    open_source_file(File("t.c", add ? text + "\n" : text).c_str(), -1, false, false);
  }

  // The codes of the tokens up to the end of the source.
  std::vector<uint16_t> Codes() {
    std::vector<uint16_t> codes;
    while (get_token() != tok_end_of_source && codes.size() < 10000) codes.push_back(curr_token.code);
    return codes;
  }
  // The tokens up to the end of the source, each as its name, identifiers as their spelling.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    while (get_token() != tok_end_of_source && names.size() < 10000)
      names.push_back(curr_token.code == tok_identifier ? curr_token.locator.identifier->spelling
                                                        : token_names[curr_token.code]);
    return names;
  }

  // Each message printed since the last call as "line: Level[Id]".
  std::vector<std::string> Reported() {
    std::string text = TakePrinted();
    std::vector<std::string> found;
    static const std::regex message(R"(",(\d+)\s+(Remark|Warning|Error|Fatal error)\[(P[aem]\d+)\])");
    for (std::sregex_iterator it(text.begin(), text.end(), message), end; it != end; ++it)
      found.push_back((*it)[1].str() + ": " + (*it)[2].str() + "[" + (*it)[3].str() + "]");
    return found;
  }

  const TemporaryFolder temporary_{"kvc-lex"};
  const std::filesystem::path& directory_ = temporary_.path();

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
