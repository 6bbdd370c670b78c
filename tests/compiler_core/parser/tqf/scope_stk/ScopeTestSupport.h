// Shared by the tests of the symbol table and the scope stack: a fresh symbol table and scope
// stack over fresh IL memory, the file scope pushed in the chosen language, and helpers that
// declare names the way the declaration parser will.
#pragma once

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/support/FoldedText.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ScopeFixture : public DiagnosticsFixture {
protected:
  ScopeFixture()
      : savedDialect_(language_dialect), savedTypeLanguage_(type_language), savedAdapterHooks_(fe_adapter_hooks),
        savedUnitHooks_(fe_unit_hooks), savedBranchChecks_(finish_function_branch_checks) {
    fe_adapter_hooks.record_il_scope = [](il_scope*) {};
    // The target keeps every definition a closed body makes needed, as it does for C routines.
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return false; };
    // The statements module's goto checks: the scopes whose pending branches were dropped.
    BranchChecksFinished().clear();
    finish_function_branch_checks = [](il_scope* body) { BranchChecksFinished().push_back(body); };
  }
  ~ScopeFixture() override {
    finish_function_branch_checks = savedBranchChecks_;
    curr_object_lifetime = nullptr;
    fe_adapter_hooks = savedAdapterHooks_;
    fe_unit_hooks = savedUnitHooks_;
    language_dialect = savedDialect_;
    type_language = savedTypeLanguage_;
    scope_language = {};
    strict_mode = false;
    skip_back_end = false;
  }

  // A translation unit in `dialect` with its file scope pushed; a parse-only run unless told.
  void Start(language_dialect_kind dialect) {
    language_dialect = dialect;
    skip_back_end = true;
    sym_tbl_one_time_init();
    sym_tbl_init();
    sym_tbl_reset_for_trans_unit();
    declare_reset_for_trans_unit();
    scope_stack_one_time_init();
    il_header.file_scope = new_il_region(file_scope_kind, curr_trans_unit_number, nullptr);
    push_file_scope(false);
    errorsAtStart_ = Errors();
  }

  // Errors counted since Start (the console counts for the whole program).
  uint32_t NewErrors() const { return Errors() - errorsAtStart_; }

  // Records composed texts instead of composing them, for messages with symbol fill-ins.
  void RecordTexts() {
    fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
    recording_ = std::make_unique<RecordingApplication>();
  }
  const std::vector<std::string>& Composed() const { return recording_->composed; }

  // What the console printed when `action` stopped the compilation.
  std::string StopText(const std::function<void()>& action) {
    bool stopped = false;
    try {
      action();
    } catch (const MsConsoleException&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << "no stop; printed: " << Printed();
    return FoldedText(Printed());
  }

  static identifier_entry* Name(const char* spelling) { return identifier_of_spelling(spelling, std::strlen(spelling)); }

  // Declares `spelling` at `depth` (the innermost declarative scope by default).
  static symbol_entry* Declare(uint8_t kind, const char* spelling, source_position position, int32_t depth = -2,
                               bool quiet = false) {
    id_locator locator = locator_template;
    locator.identifier = Name(spelling);
    locator.position = position;
    return declare_symbol_from_locator(kind, &locator, depth == -2 ? decl_scope_depth : depth, quiet);
  }

  // A variable symbol with its IL entry, declared in the innermost declarative scope.
  static symbol_entry* DeclareVariable(const char* spelling, source_position position, uint8_t storage = 2) {
    variable_entry* variable = alloc_variable(storage);
    variable->header.name = Name(spelling)->spelling;
    if (function_scope_depth != -1) variable->header.flags_a |= scfa_local;
    symbol_entry* symbol = make_symbol(sk_variable, Name(spelling), position);
    symbol->value.variable = variable;
    variable->header.symbol = symbol;
    enter_and_link_symbol(symbol, decl_scope_depth, false);
    return symbol;
  }

  static symbol_entry* DeclareClass(const char* spelling, source_position position) {
    type_entry* type = alloc_type(tk_struct);
    symbol_entry* symbol = Declare(sk_class_or_struct, spelling, position);
    symbol->value.type = type;
    type->header.symbol = symbol;
    type->header.name = symbol->identifier->spelling;
    return symbol;
  }

  // The unnamed class of a lambda expression whose call operator takes parameters of `params`.
  static symbol_entry* Closure(std::initializer_list<type_entry*> params) {
    type_entry* type = alloc_type(tk_class);
    type->class_type.supplement->closure_flags |= ccf_closure;
    symbol_entry* symbol = make_symbol(sk_class_or_struct, shared_unnamed_identifier(), At(1, 1));
    symbol->value.type = type;
    type->header.symbol = symbol;
    routine_entry* call = alloc_routine();
    call->special_kind = rsk_operator;
    call->special.operator_kind = opk_call;
    call->type = alloc_type(tk_routine);
    call->type->routine.return_type = alloc_type(tk_void);
    param_type_entry** link = &call->type->routine.supplement->param_types;
    for (type_entry* param : params) {
      *link = alloc_param_type(param);
      link = &(*link)->next;
    }
    make_class_il_scope(type)->routines = call;
    return symbol;
  }
  static type_entry* Integer(uint8_t int_kind) {
    type_entry* type = alloc_type(tk_integer);
    type->integer.int_kind = int_kind;
    return type;
  }

  // Opens a function body for a new routine named `name`.
  static routine_entry* OpenFunction(const char* name) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    push_scope_of_kind(sk_function_body, -1, nullptr, routine);
    return routine;
  }

  static std::vector<il_scope*>& BranchChecksFinished() {
    static std::vector<il_scope*> finished;
    return finished;
  }

  static std::vector<symbol_entry*> ActiveChain(const char* spelling) {
    std::vector<symbol_entry*> chain;
    for (symbol_entry* symbol = Name(spelling)->active; symbol; symbol = symbol->next) chain.push_back(symbol);
    return chain;
  }

private:
  uint32_t errorsAtStart_ = 0;
  std::unique_ptr<RecordingApplication> recording_;
  language_dialect_kind savedDialect_;
  type_language_config savedTypeLanguage_;
  fe_adapter_hook_table savedAdapterHooks_;
  fe_unit_hook_table savedUnitHooks_;
  void (*savedBranchChecks_)(il_scope*);
};
