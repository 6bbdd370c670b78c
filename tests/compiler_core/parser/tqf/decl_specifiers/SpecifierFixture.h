// Shared by the declaration-specifier tests: a translation unit in a chosen language mode with
// its file scope pushed, the STM8 memory keywords and object and type attributes registered,
// and a run of `decl_specifiers` over a line of source that reports the record it filled.
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"
#include "tests/support/ConsoleStop.h"

#include <functional>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Memory attribute numbers of the data memories, as the target set-up numbers them.
enum TestMemory : uint32_t { kTiny = 1, kNear = 2, kFar = 3, kHuge = 4, kEeprom = 5 };
inline constexpr uint32_t kNoInitBit = 0;
inline constexpr uint32_t kInterruptBit = 3;

class SpecifierFixture : public LexerFixture {
protected:
  SpecifierFixture() : savedSettings_(front_end_settings) {
    reset_front_end_settings_record();
    // The target's answers the attribute checks read: the memories here all hold data (so
    // none holds routines), and the type attributes suit any type.
    fe_adapter_hooks.memory_holds_data = [](uint32_t) { return true; };
    fe_adapter_hooks.type_attribute_fits = [](uint32_t, bool) { return true; };
    fe_adapter_hooks.memory_attribute_keyword = &MemoryKeyword;
  }
  ~SpecifierFixture() override {
    recording_.reset();
    fe_console_hooks = savedConsoleHooks_;
    fe_adapter_hooks = savedAdapterHooks_;
    front_end_settings = savedSettings_;
    strict_mode = false;
    c99_mode = false;
    lexical_settings.strict_warnings = false;
    scope_language = {};
  }

  // A translation unit in the mode; keywords, the target's extended keywords, the file scope.
  void Start(language_dialect_kind dialect, bool c99 = false, bool gnu = false, uint32_t gnu_version = 40000) {
    lexical_init_for_compilation();
    Mode(dialect, c99, gnu, gnu_version);
    Extended(tok_zrn_memory_attribute, "__tiny", kTiny);
    Extended(tok_zrn_memory_attribute, "__near", kNear);
    Extended(tok_zrn_memory_attribute, "__far", kFar);
    Extended(tok_zrn_memory_attribute, "__huge", kHuge);
    Extended(tok_zrn_memory_attribute, "__eeprom", kEeprom);
    Extended(tok_zrn_object_attribute, "__no_init", kNoInitBit);
    Extended(tok_zrn_type_qualifier, "__interrupt", kInterruptBit);
    scope_stack_one_time_init();
    il_header.file_scope = new_il_region(file_scope_kind, curr_trans_unit_number, nullptr);
    push_file_scope(false);
    decl_parse_state_one_time_init();
  }

  // Runs the specifiers over `text` (its first line) with the caller options; `prepare` acts
  // as the declaration code before them (on the record, at the first token).
  decl_parse_state& Specifiers(const std::string& text, uint32_t options,
                               const std::function<void(decl_parse_state&)>& prepare = {}) {
    lexical_init_for_compilation();  // drops what a look-ahead into the last source left waiting
    push_stop_token_stack();
    curr_stop_tokens().counts[tok_semicolon] = 1;
    Source(text);
    get_token();
    state_ = std::make_unique<decl_parse_state>();
    init_decl_parse_state(state_.get(), curr_token.start);
    if (prepare) prepare(*state_);
    positions_ = {};
    decl_specifiers(options, state_.get(), &positions_);
    return *state_;
  }

  // A typedef of `type` named `name`, declared at file scope.
  type_entry* Typedef(const char* name, type_entry* type) {
    type_entry* typedef_type = alloc_type(tk_typeref);
    typedef_type->typeref.referenced_type = type;
    typedef_type->header.name = name;
    id_locator locator = locator_template;
    find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
    declare_typedef_symbol(typedef_type, &locator, 0);
    return typedef_type;
  }

  // The report of a stop, which the console prints on its standard stream; the test's later
  // messages are not captured any more, so a stop comes last in a test.
  static std::string Stop(const std::function<void()>& action) {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    return StopReport(action);
  }

  // Records composed texts instead of composing them, for messages with symbol fill-ins.
  void RecordTexts() {
    fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
    recording_ = std::make_unique<RecordingApplication>();
  }
  const std::vector<std::string>& Composed() const { return recording_->composed; }

  static type_entry* Skipped(const decl_parse_state& state) { return f_skip_typerefs(state.specifier_type); }
  static qualifier_set TypeQualifiers(const decl_parse_state& state) {
    return cumulative_type_qualifiers(state.specifier_type, false);
  }

  // The messages as "Level[Id]", without their line numbers.
  std::vector<std::string> Messages() {
    std::vector<std::string> found;
    for (const std::string& line : Reported()) found.push_back(line.substr(line.find(' ') + 1));
    return found;
  }

  static constexpr uint32_t kDeclaration = dso_storage_allowed | dso_types_allowed | dso_inline_allowed |
                                           dso_definition_allowed;
  static constexpr uint32_t kParameter = dso_types_allowed | dso_parameter | dso_may_be_empty;

  decl_positions positions_{};

private:
  static const char* MemoryKeyword(uint32_t memory) {
    static const char* const kKeywords[] = {"", "__tiny", "__near", "__far", "__huge", "__eeprom"};
    return memory < std::size(kKeywords) ? kKeywords[memory] : "";
  }
  static void Extended(uint16_t code, const char* spelling, uint32_t number) {
    set_extended_keyword_number(register_keyword(code, spelling), number);
  }

  front_end_settings_record savedSettings_;
  fe_console_hook_table savedConsoleHooks_ = fe_console_hooks;
  fe_adapter_hook_table savedAdapterHooks_ = fe_adapter_hooks;
  std::unique_ptr<RecordingApplication> recording_;
  std::unique_ptr<decl_parse_state> state_;
};
