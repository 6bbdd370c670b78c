// The lowering tests' fixture: a type system, IL memory and a small text form of expression
// trees and statement lists, so that a test states the shape it expects in one line.
#pragma once

#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <string>
#include <vector>

class LoweringFixture : public TypeSystemFixture {
protected:
  LoweringFixture() {
    fe_adapter_hooks.check_variable_declaration = [](variable_entry*, bool) {};
    fe_adapter_hooks.mark_routine_nounwind = [](routine_entry*) {};
    // The target's check gives a routine its code memory; here it only records which it saw.
    CheckedRoutines().clear();
    fe_adapter_hooks.check_routine_declaration = [](routine_entry* routine) {
      CheckedRoutines().push_back(routine);
      return true;
    };
    // What the lowering keeps per unit (cached types, made variants, tables) points into IL
    // memory the fixture frees: each test starts as a new compilation and leaves none behind.
    lower_il_init_for_compilation();
    reset_lowering_contexts();
    lowering_routine_scope = nullptr;
    front_end_error_count = 0;  // the lowering skips a unit with errors
  }
  ~LoweringFixture() override {
    fe_adapter_hooks.check_routine_declaration = nullptr;
    lower_il_init_for_compilation();
    reset_lowering_contexts();
    lowering_routine_scope = nullptr;
    curr_object_lifetime = nullptr;
    front_end_error_count = 0;
  }

  static std::vector<routine_entry*>& CheckedRoutines() {
    static std::vector<routine_entry*> routines;
    return routines;
  }
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static type_entry* Long() { return cached_integer_type(ik_long); }
  static variable_entry* Variable(const char* name, type_entry* type = nullptr) {
    variable_entry* variable = alloc_variable(1);
    variable->type = type ? type : Int();
    variable->header.name = name;
    return variable;
  }
  static expr_node* Value(const char* name) { return make_variable_node(Variable(name)); }
  static statement_entry* ExprStatement(const char* name) { return make_expr_statement(Value(name)); }
  static statement_entry* Block(statement_entry* first = nullptr) {
    statement_entry* block = alloc_statement(stmk_block);
    block->part_a = first;
    return block;
  }

  // Variables by name (temporaries as "t"), operations by their operator, commas as (a, b).
  static std::string Text(const expr_node* node) {
    switch (node->kind) {
      case enk_variable: return node->variable->header.name ? node->variable->header.name : "t";
      case enk_constant: return "k";
      case enk_operation: break;
      default: return "?";
    }
    const expr_node* first = first_operand(node);
    switch (node->operation.op) {
      case eok_comma: return "(" + Text(first) + ", " + Text(first->next) + ")";
      case eok_assign: return Text(first) + " = " + Text(first->next);
      case eok_ne: return Text(first) + " != " + Text(first->next);
      case eok_add: return Text(first) + " + " + Text(first->next);
      case eok_cast: return "(cast)" + Text(first);
      case eok_indirect: return "*" + Text(first);
      case eok_address_of: return "&" + Text(first);
      default: return "op" + std::to_string(node->operation.op);
    }
  }
  // The statements of a list, each by its expression's text (other kinds by their kind).
  static std::string ListText(const statement_entry* first) {
    std::string text;
    for (const statement_entry* statement = first; statement; statement = statement->next) {
      if (!text.empty()) text += "; ";
      text += statement->kind == stmk_expression ? Text(statement->expr) : "kind" + std::to_string(statement->kind);
    }
    return text;
  }
};
