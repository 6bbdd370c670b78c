// Shared by the pragma tests: the file scope pushed, the pragma kinds registered for C, and
// pending pragmas made with their arguments as cached tokens.
#pragma once

#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <string>

class Pragmas : public LexerFixture {
protected:
  Pragmas() {
    Mode(ld_ansi_c);
    skip_back_end = true;
    scope_stack_one_time_init();
    il_header.file_scope = new_il_region(file_scope_kind, 1, nullptr);
    push_file_scope(false);
    stop_tokens_init_for_compilation();
    token_replay_init_for_compilation();
    push_lexical_state();
    pragma_settings = {};
    pragma_init_for_compilation();
    add_pragma_kind_description();
    Source(Padded(""));
    get_token();
  }
  ~Pragmas() override { skip_back_end = false; }

  // Text with enough lines after it for the positions the tests give their pragmas.
  static std::string Padded(const std::string& text) { return text + std::string(12, '\n'); }

  // A pending pragma of `kind` at line `line`, its tokens scanned from `arguments`.
  pending_pragma* Pragma(uint8_t kind, uint32_t line, const std::string& arguments = "") {
    pending_pragma* pragma = alloc_pending_pragma(pragma_descriptions[kind]);
    pragma->position = pragma->end_position = {line, 9, line, 9, -1};
    if (!arguments.empty()) {
      Source(Padded(arguments));
      while (get_token() != tok_end_of_source) cache_curr_token_without_pragmas(&pragma->tokens);
    }
    return pragma;
  }
  pending_pragma* TextPragma(uint8_t kind, uint32_t line, const char* text) {
    pending_pragma* pragma = Pragma(kind, line);
    pragma->text = text;
    return pragma;
  }
  static statement_entry* AStatement() {
    static char statement;
    return reinterpret_cast<statement_entry*>(&statement);
  }
  static void* AnEntity() {
    static char entity;
    return &entity;
  }
};
