// Shared by the tests of expressions read in whole translation units with function bodies:
// the real function definitions, statements and initializers, with the services the
// expression scanner takes from them installed.
#pragma once

#include "compiler_core/parser/tqf/decl_inits/compound_literal_initializers.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

class FunctionBodyFixture : public InitializerFixture {
protected:
  FunctionBodyFixture() {
    // Free lists of the expression scanner hold records of the IL memory of earlier tests.
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    declaration_services.function_definition = function_definition;
    braced_primary_services.compound_statement = compound_statement;
    braced_primary_services.scan_compound_literal_initializer = scan_compound_literal_initializer;
    fe_adapter_hooks.size_int_kind_for_type = [](type_entry*) { return uint8_t(ik_unsigned_int); };
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t) { return true; };
    fe_adapter_hooks.entity_has_current_pragma_attribute = [](routine_entry*) { return false; };
    fe_adapter_hooks.routine_is_nounwind = [](routine_entry*) { return false; };
    fe_adapter_hooks.check_static_address = [](constant_entry*, bool) { return false; };
    fe_adapter_hooks.promoted_argument_pointer_type = [](type_entry* pointer) { return pointer; };
    conversion_hooks.is_null_pointer_constant = [](expr_node* node) {
      return node && node->kind == enk_constant && is_null_pointer_constant(node->constant);
    };
    target_config.object_size_limit = 0xFFFF;
    // Unused parameters and the like are not what these tests look at.
    MsConsole::Instance().SetRemarksEnabled(false);
    // References mark what they name as used, as the expression utilities' set-up makes them.
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t kind, uint8_t entity_kind, void* entity, uint32_t,
                                                        const source_position* position) {
      source_corresp* header = entry_if_source_entry(entity, entity_kind);
      if (header && header->symbol) record_symbol_reference_full(kind, header->symbol, *position, true, header);
    };
    statements_one_time_init();
    statements_init_for_compilation();
    reset_structured_statement_stack();
  }
  ~FunctionBodyFixture() override {
    braced_primary_services = {};
    pending_ref_hooks = {};
    conversion_hooks.is_null_pointer_constant = nullptr;
    front_end_settings.compound_literals = 0;
    front_end_settings.designators = 0;
  }
};
