// A converter for one routine over the IR text tool's small compilation, with helpers that
// build lowered IL by hand (constants, expressions, statements) and print what was built.
#pragma once

#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/builder/ListText.h"
#include "tests/compiler_core/optimizer/builder/RecordingInput.h"
#include "tests/support/FrontEndSetup.h"
#include "tools/goir/GoIrText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes down the leave kinds of each function handed on, in body order.
class LeaveRecordingInput : public RecordingInput {
public:
  void AddFunction(PaSymbol* symbol, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                   const GoFunctionEntry& arguments) override {
    RecordingInput::AddFunction(symbol, std::move(function), entry, arguments);
    std::string kinds;
    for (const GoRootCvm* root = entry->Next(); root != entry; root = root->Next())
      if (const GoLeaveCvm* leave = root->AsLeave(go_any_leave)) kinds += std::to_string(leave->LeaveKind());
    leaves.push_back(kinds);
  }
  std::vector<std::string> leaves;
};

class Il2cvmFixture : public testing::Test {
protected:
  Il2cvmFixture() { PaPointerType::InsertIndexType(near_memory, type("int")); }
  ~Il2cvmFixture() override { PaPointerType::ClearIndexTypes(); }

  PaType* type(const char* name) const { return universe.TypeNamed(name); }
  static type_entry* intType() { return cached_integer_type(ik_int); }

  static constant_entry* integer(uint64_t value, uint8_t kind = ik_int) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, kind);
    return constant;
  }
  static expr_node* node(constant_entry* constant) {
    expr_node* result = alloc_expr_node(enk_constant);
    result->constant = constant;
    result->type = constant->type;
    return result;
  }
  static statement_entry* statement(uint8_t kind, statement_entry* next = nullptr) {
    statement_entry* result = alloc_statement(kind);
    result->next = next;
    return result;
  }
  // A block without a scope holding the statements.
  static statement_entry* block(statement_entry* first) {
    statement_entry* result = statement(stmk_block);
    result->part_a = first;
    return result;
  }

  // A call of the member routine `member` on the object a variable of `pointerType` points to,
  // with `rest` after the object pointer; the call has `result`'s type.
  static expr_node* memberCall(routine_entry* member, PaType* pointerType, expr_node* rest, type_entry* result) {
    variable_entry* object = alloc_variable(2);
    object->type = pointerType->FrontEndType();
    expr_node* name = alloc_expr_node(enk_routine);
    name->routine = member;
    name->type = member->type;
    name->flags |= enf_lvalue;
    expr_node* objectPointer = alloc_expr_node(enk_variable);
    objectPointer->variable = object;
    objectPointer->type = object->type;
    name->next = objectPointer;
    objectPointer->next = rest;
    return make_operator_node(eok_call, result, name);
  }

  std::string text(GoBuildList& list) const { return ListText(list, universe); }
  std::string text(const GoBuildValue& value) const { return GoIrPrintExpr(value.node, universe); }

  GoIrUniverse universe;
  RecordingInput input;
  DiDebugStuff debug{di_language_c, true};
  GoModuleBuilder module{input, debug, GoModuleInfo{}};
  routine_entry* routine = alloc_routine();
  // The routine's body region takes what the tests make from here on.
  il_scope* body = new_il_region(function_body_scope_kind, 2, routine);
  Il2cvm converter{routine, DiSourceRange(), DiSourceRange(), module};
};
