// What a routine's conversion hands on beside its code: the parameters its debug block
// describes, the operation results the front end marks, and the locals of a routine that keeps
// them all in static storage.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Writes down how many marked results each function comes with.
class MarkRecordingInput : public RecordingInput {
public:
  void AddFunction(PaSymbol* symbol, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                   const GoFunctionEntry& arguments) override {
    RecordingInput::AddFunction(symbol, std::move(function), entry, arguments);
    marked.push_back(arguments.markedResults.size());
  }
  std::vector<size_t> marked;
};

class Il2cvmRoutines : public Il2cvmFixture {
protected:
  Il2cvmRoutines() {
    routine->header.name = "f";
    routine->type = make_routine_type_with_params(intType(), intType(), intType());
    first->header.name = "a";
    first->type = intType();
    second->header.name = "b";
    second->type = intType();
    first->next = second;
    body->parameters = first;
  }

  static expr_node* use(variable_entry* variable) {
    expr_node* result = alloc_expr_node(enk_variable);
    result->variable = variable;
    result->type = variable->type;
    return result;
  }
  // The body: `return value;`, the block's scope the body's.
  void Returning(expr_node* value, statement_entry* before = nullptr) {
    statement_entry* returned = statement(stmk_return);
    returned->expr = value;
    if (before) before->next = returned;
    body->statement = block(before ? before : returned);
    static_cast<block_record*>(body->statement->part_b)->scope = body;
  }
  void Convert() {
    Il2cvmSymbolSet emitted;
    Il2cvm::GenerateRoutine(body, emitted, own, debug);
    own.Flush();
  }

  variable_entry* first = alloc_variable(2);
  variable_entry* second = alloc_variable(2);
  MarkRecordingInput recorded;
  GoModuleBuilder own{recorded, debug, GoModuleInfo{}};
};

// The function's debug block lists a parameter among its parameters, or, where the front end
// marks it (its second flag byte's 0x02), among the block's variables.
TEST_F(Il2cvmRoutines, AMarkedParameterIsDescribedAsAVariableOfTheBody) {
  second->flags[1] |= 0x02;
  Returning(use(first));
  Convert();
  PaSymbol* function = FunctionSymbolFor(routine);
  DiFunctionBlock* block = own.FunctionBlockFor(DiSourceRange(), function);
  EXPECT_THAT(block->Parameters(), testing::ElementsAre(VariableSymbolFor(first)));
  EXPECT_THAT(block->Symbols(), testing::Contains(VariableSymbolFor(second)));
  EXPECT_THAT(block->Symbols(), testing::Not(testing::Contains(VariableSymbolFor(first))));
}

// A unary operation whose second flag byte has 0x04 hands its result on with the function.
TEST_F(Il2cvmRoutines, TheResultsOfMarkedUnaryOperationsGoWithTheFunction) {
  for (bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    expr_node* negated = make_operator_node(eok_negate, intType(), use(first));
    if (marked) negated->operation.flags_b |= 0x04;
    expr_node* complemented = make_operator_node(eok_complement, intType(), use(second));
    negated->next = complemented;
    Returning(make_operator_node(eok_add, intType(), negated));
    recorded.marked.clear();
    Convert();
    EXPECT_EQ(recorded.marked, std::vector<size_t>{marked ? 1u : 0u});
  }
}

// An extern inline routine whose type keeps its locals in storage 2 or 3 makes every named
// local a static object of its own, queued as data with the others.
TEST_F(Il2cvmRoutines, AnExternInlineRoutineWhoseTypeAsksForItKeepsItsLocalsStatic) {
  struct Case {
    uint8_t storage;
    bool isInline;
    uint8_t localStorage;
    bool staticLocals;
  };
  const Case cases[] = {
      {lsk_external_definition, true, 2, true},  {lsk_external_definition, true, 3, true},
      {lsk_external_definition, true, 1, false}, {lsk_external_definition, false, 2, false},
      {lsk_static, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.storage) << c.isInline << int(c.localStorage));
    routine->storage_kind = c.storage;
    routine->flags[0] = c.isInline ? rf0_inline : 0;
    routine->type->routine.supplement->local_storage = c.localStorage;
    variable_entry* local = alloc_variable(lsk_automatic);
    local->header.name = "x";
    local->type = intType();
    body->auto_variables = local;
    auto* declared = static_cast<declared_entity*>(alloc_il(sizeof(declared_entity)));
    *declared = {nullptr, pa_entry_variable, local};
    statement_entry* declaration = statement(stmk_declaration);
    declaration->part_a = declared;
    Returning(use(local), declaration);
    recorded.calls.clear();
    Convert();
    EXPECT_EQ(local->storage_kind, c.staticLocals ? lsk_static : lsk_automatic);
    const std::string data = "data " + VariableSymbolFor(local)->UniqueName() + " 0 refs 0";
    EXPECT_EQ(testing::Value(recorded.calls, testing::Contains(data)), c.staticLocals);
  }
}

}  // namespace
