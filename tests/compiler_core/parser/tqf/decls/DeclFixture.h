// Shared by the tests of the declaration spine and the declarators: source text scanned by the
// real lexer, the file scope pushed, the real declaration specifiers, constant expressions and
// entity completion, function bodies that are only parsed, and stand-ins for the target's
// declaration checks that accept every entity. A unit answers the entities it declared in the
// file scope, their types read as English ("pointer to array[3] of int").
#pragma once

#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/exprutil/exprutil_init.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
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
  symbol_entry* symbol;
};

class DeclFixture : public LexerFixture {
protected:
  DeclFixture() {
    decl_parse_state_one_time_init();
    MsConsole::Instance().SetRemarksEnabled(true);
    stop_tokens_init_for_compilation();
    push_stop_token_stack();
    scope_stack_one_time_init();
    push_file_scope(false);
    declaration_services = {};
    fe_adapter_hooks.check_variable_declaration = [](variable_entry*, bool) {};
    fe_adapter_hooks.record_il_scope = [](il_scope*) {};
    fe_adapter_hooks.check_routine_declaration = [](routine_entry*) { return true; };
    // A closed body whose routine need not be emitted is left to the target, which drops it.
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return true; };
    // Messages name symbols and types through the adapter's objects; any distinct pointer will do.
    fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
    fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
    // Function bodies here are only parsed.
    skip_back_end = true;
  }
  ~DeclFixture() override {
    declaration_services = {};
    fe_adapter_hooks = {};
    fe_console_hooks.symbol_for = nullptr;
    fe_console_hooks.type_for = nullptr;
    skip_back_end = false;
    type_language.vla_enabled = false;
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

  // Reads the whole source as a translation unit in the mode given; `declared_` gets the
  // entities it declared in the file scope.
  void ParseUnit(const std::string& text, language_dialect_kind dialect, bool c99, bool gnu, uint32_t gnu_version) {
    Mode(dialect, c99, gnu, gnu_version);
    decls_init_for_compilation();
    // As at a unit's start: the freed operand nodes, pending references and constant copy
    // records of an earlier unit lie in released memory.
    exprutil_init_for_translation_unit();
    reset_constant_copy_assoc_free_list();
    Source(text);
    // The file scope outlives the unit, so the symbols of an earlier unit stay in its list.
    symbol_entry* before = pointers_block_of(scope_stack[scope_depth])->last_symbol;
    try {
      parse_translation_unit();
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    check_all_stop_token_entries_are_reset(curr_stop_tokens());
    declared_.clear();
    symbol_entry* first = before ? before->scope_next : pointers_block_of(scope_stack[scope_depth])->first_symbol;
    for (symbol_entry* symbol = first; symbol; symbol = symbol->scope_next) Record(symbol);
  }

  // Reads the whole source as a translation unit; answers the declared names and types.
  std::vector<std::string> Unit(const std::string& text, language_dialect_kind dialect = ld_ansi_c,
                                bool c99 = false) {
    ParseUnit(text, dialect, c99, false, 40000);
    std::vector<std::string> entities;
    for (const DeclaredEntity& entity : declared_) entities.push_back(entity.name + ": " + entity.type);
    return entities;
  }

  static std::string Describe(type_entry* type);

  std::vector<DeclaredEntity> declared_;

private:
  void Record(symbol_entry* symbol) {
    type_entry* type = nullptr;
    switch (symbol->kind) {
    case sk_variable: type = symbol->value.variable->type; break;
    case sk_routine: type = symbol->value.routine->type; break;
    case sk_type:
      // A typedef name; tags and other type names are not declarators' entities.
      if (symbol->value.type->kind != tk_typeref) return;
      type = symbol->value.type->typeref.referenced_type;
      break;
    default: return;
    }
    declared_.push_back({symbol->identifier->spelling, Describe(type), symbol});
  }
};
