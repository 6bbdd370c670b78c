// Shared by the tests of C++ objects' initializations: whole C++ units read by the real
// declaration code, with the hooks the special members and function bodies need, and the
// dynamic initialization a variable ends with described in a word or two.
#pragma once

#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class CplusplusObjectFixture : public CplusplusClassFixture {
protected:
  CplusplusObjectFixture() {
    declaration_services.function_body = function_body;
    declaration_services.function_definition = function_definition;
    special_member_hooks.record_reference = record_special_member_reference;
    special_member_hooks.declare_implicit_default_constructor = [](type_entry*) -> routine_entry* { return nullptr; };
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
    // An initializer in error ends as the error constant, made through the adapter's pool.
    UseAdapterConstantPool();
    // Constructor bodies are parsed to their end, where the statements' branch checks run.
    statements_one_time_init();
  }
  ~CplusplusObjectFixture() override {
    finish_function_branch_checks = saved_branch_checks_;
    declaration_services.function_body = nullptr;
    declaration_services.function_definition = nullptr;
    special_member_hooks = {};
    pending_ref_hooks.record_symbol_reference_full = nullptr;
    type_language.exceptions_enabled = false;
    ForgetFreeLists();
  }

  void (*saved_branch_checks_)(il_scope*) = finish_function_branch_checks;

  // The free jump descriptors and operand nodes of a unit lie in its memory, released after it.
  static void ForgetFreeLists() {
    statements_init_for_compilation();
    reset_operand_free_list();
    reset_structured_statement_stack();
  }

  Strings CplusplusUnit(const std::string& text) {
    ForgetFreeLists();
    return CplusplusClassFixture::CplusplusUnit(text);
  }

  // "ctor", "copy" (of a value), "none", "repeat N of ctor", each with "~" when a destructor is
  // registered; "no initializer" when the variable has none.
  static std::string Initialization(const char* name) {
    variable_entry* variable = VariableOf(name);
    if (!variable) return "no variable";
    if (variable->init_kind != 2) return "no initializer";
    return Describe(static_cast<dynamic_init*>(variable->initializer));
  }

  static class_symbol_supplement* Info(const char* tag) { return Tag(tag)->header.symbol->word2.class_info; }

  static std::string Describe(dynamic_init* record) {
    std::string destructor = record->routine ? " ~" : "";
    switch (record->kind) {
    case dik_constructor:
      return std::string("ctor") + (record->constructor.constructor ? "" : " without routine") + destructor;
    case dik_expression:
      return "copy" + destructor;
    case dik_none:
      return "none" + destructor;
    case dik_nonconstant_aggregate: {
      constant_entry* repeat = record->constant->aggregate.first;
      if (repeat->kind != ck_init_repeat || repeat->repeat.element->kind != ck_dynamic_init) return "odd aggregate";
      return "repeat " + std::to_string(repeat->repeat.count) + " of " + Describe(repeat->repeat.element->init) +
             destructor;
    }
    default:
      return "kind " + std::to_string(record->kind);
    }
  }
};
