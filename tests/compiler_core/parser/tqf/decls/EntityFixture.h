// Shared by the tests of declared entities: messages composed with their fill-in markers, and a
// stand-in for the target's variable check that records the variables it sees.
#pragma once

#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"

class EntityFixture : public DeclFixture {
protected:
  EntityFixture() {
    checked_variables().clear();
    fe_adapter_hooks.check_variable_declaration = [](variable_entry* variable, bool) {
      checked_variables().push_back(variable);
    };
  }
  ~EntityFixture() override {
    strict_mode = false;
    fold_settings.strict_mode_severity = ds_warning;
  }

  // Messages are composed with their fill-in markers as written.
  RecordingApplication application_;

  static std::vector<variable_entry*>& checked_variables() {
    static std::vector<variable_entry*> variables;
    return variables;
  }

  // Reads the text as a whole translation unit; answers the messages.
  std::vector<std::string> Unit(const std::string& text, language_dialect_kind dialect = ld_ansi_c, bool c99 = false,
                                bool gnu = false, uint32_t gnu_version = 40000) {
    ParseUnit(text, dialect, c99, gnu, gnu_version);
    return Reported();
  }

  // Opens the body of a routine "f"; answers the routine.
  static routine_entry* OpenBody() {
    routine_entry* routine = alloc_routine();
    routine->header.name = "f";
    push_scope_of_kind(sk_function_body, -1, nullptr, routine);
    return routine;
  }

  // The declarations of the current source up to its end, at the current (block) scope.
  void ReadBlockDeclarations() {
    try {
      get_token();
      while (curr_token.code != tok_end_of_source) block_scope_declaration(false, nullptr);
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
  }

  // The declarations of the current source up to its end, read in a function body.
  void BlockDeclarations() {
    OpenBody();
    ReadBlockDeclarations();
    pop_scope();
  }

  // The file-scope declarations of the text.
  void FileDeclarations(const std::string& text) {
    Source(text);
    get_token();
    while (curr_token.code != tok_end_of_source) parse_declaration(true, false, true, false, nullptr, nullptr);
  }

  // Reads the body's declarations in one function body after the file-scope declarations.
  std::vector<std::string> InFunction(const std::string& file_scope, const std::string& body,
                                      language_dialect_kind dialect = ld_ansi_c) {
    Mode(dialect);
    FileDeclarations(file_scope);
    Source(body);
    BlockDeclarations();
    return Reported();
  }

  // The visible symbol of the name in the ordinary name space.
  static symbol_entry* Visible(const char* name) {
    identifier_entry* identifier = identifier_of_spelling(name, std::strlen(name));
    for (symbol_entry* symbol = identifier ? identifier->active : nullptr; symbol; symbol = symbol->next)
      if (name_space_of_kind[symbol->kind] == nsk_ordinary) return symbol;
    return nullptr;
  }
  static variable_entry* VariableOf(const char* name) {
    symbol_entry* symbol = Visible(name);
    return symbol && symbol->kind == sk_variable ? symbol->value.variable : nullptr;
  }
  static routine_entry* RoutineOf(const char* name) {
    symbol_entry* symbol = Visible(name);
    return symbol && symbol->kind == sk_routine ? symbol->value.routine : nullptr;
  }
};
