// Shared by the tests of the declaration spine and the declarators: source text scanned by the
// real lexer, the file scope pushed, the real declaration specifiers and constant
// expressions, and a stand-in for the entity completion, which is not built yet: it records
// each declarator's name and type. The declared types read as English ("pointer to array[3]
// of int").
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/specifier_hooks.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <map>
#include <string>
#include <vector>

struct DeclaredEntity {
  std::string name;
  std::string type;
  uint8_t storage_class;
};

class DeclFixture : public LexerFixture {
protected:
  DeclFixture() {
    current = this;
    decl_parse_state_one_time_init();
    MsConsole::Instance().SetRemarksEnabled(true);
    stop_tokens_init_for_compilation();
    push_stop_token_stack();
    scope_stack_one_time_init();
    push_file_scope(false);
    declaration_services = {};
    specifier_hooks.restrict_allowed = &check_restrict_target;
    declaration_services.process_object_declarator = [](decl_parse_state* state, id_locator* locator,
                                                        decl_positions*) { current->Record(state, locator); };
    declaration_services.process_routine_declarator = [](decl_parse_state* state, func_info*, id_locator* locator,
                                                         decl_positions*, uint16_t*) {
      current->Record(state, locator);
      return 0;
    };
    declaration_services.process_typedef_declarator = [](decl_parse_state* state, id_locator* locator,
                                                         decl_positions*) {
      current->Record(state, locator);
      current->Typedef(locator->identifier->spelling, state->declared_type);
    };
  }
  ~DeclFixture() override {
    declaration_services = {};
    specifier_hooks = {};
    type_language.vla_enabled = false;
    current = nullptr;
  }

  // Starts reading `text` in C (or the mode given) at its first token.
  void Read(const std::string& text, language_dialect_kind dialect = ld_ansi_c, bool c99 = false, bool gnu = false) {
    Mode(dialect, c99, gnu);
    Source(text);
    get_token();
  }

  // A typedef name declared at file scope (after Read, whose mode starts a fresh identifier
  // table).
  void Typedef(const char* name, type_entry* type) {
    id_locator locator = locator_template;
    find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
    type_entry* typeref = alloc_type(tk_typeref);
    typeref->header.name = locator.identifier->spelling;
    typeref->typeref.referenced_type = type;
    declare_typedef_symbol(typeref, &locator, 0);
  }

  // One declarator over `specifier` at the current token, with the declaration's options.
  std::string Declarator(type_entry* specifier, uint32_t options = dof_id_allowed, std::string* name = nullptr,
                         func_info* info = nullptr) {
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    state.specifier_type = state.declared_type = specifier;
    state.specifier_flags = dsf_type_given;
    id_locator locator = locator_template;
    declarator(options, &state, nullptr, &locator, info, nullptr);
    if (name) *name = (locator.identifier && !(locator.state_flags & lsf_erroneous)) ? locator.identifier->spelling : "";
    return Describe(state.declared_type);
  }

  // Reads the whole source as a translation unit; answers the declared names and types.
  std::vector<std::string> Unit(const std::string& text, language_dialect_kind dialect = ld_ansi_c,
                                bool c99 = false) {
    Mode(dialect, c99);
    Source(text);
    declared_.clear();
    parse_translation_unit();
    check_all_stop_token_entries_are_reset(curr_stop_tokens());
    std::vector<std::string> entities;
    for (const DeclaredEntity& entity : declared_) entities.push_back(entity.name + ": " + entity.type);
    return entities;
  }

  static std::string Describe(type_entry* type);

  std::vector<DeclaredEntity> declared_;

private:
  static DeclFixture* current;

  void Record(decl_parse_state* state, id_locator* locator) {
    std::string name = locator->identifier && !(locator->state_flags & lsf_erroneous) ? locator->identifier->spelling
                                                                                     : "";
    declared_.push_back({name, Describe(state->declared_type), state->effective_storage_class});
  }

};
