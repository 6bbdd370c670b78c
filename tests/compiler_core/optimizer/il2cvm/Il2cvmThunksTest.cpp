// A thunk that borrows its target's body: which routines do, the thunk call that becomes the
// target's body in place (its returns end the expansion, not the routine), and the thunk's
// parameters standing for the target's.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

// Puts the objects it is asked about in near memory, as a target does with the optimizer's
// temporaries.
class NearData : public PaTargetControl {
public:
  bool CheckDataDeclaration(bool, bool, PaSymbol* variable, PaSymbol*, const DiSourceRange&) override {
    variable_entry* entry = AsVariableSymbolTQF(variable)->Variable();
    entry->type = pa_type_for(entry->type)->WithMemoryAttribute(near_memory)->FrontEndType();
    return true;
  }
};

class Il2cvmThunks : public Il2cvmFixture {
protected:
  Il2cvmThunks() {
    PaTargetStuff::Install(nearData);
    // A value-less statement expression ends in a bool constant.
    PaTypeToOther::Instance().RegisterInteger(pa_type_for(cached_bool_type()), 2, &u8);
    routine->type = make_routine_type_with_params(intType(), intType());
    parameter->type = intType();
    body->parameters = parameter;
    // The target's region comes after the thunk's, as the lowering makes thunks after overriders.
    targetBody = new_il_region(function_body_scope_kind, 3, target);
    targetRegion = curr_il_region;
    target->body_region = targetRegion;
    target->type = routine->type;
    targetParameter->type = intType();
    targetBody->parameters = targetParameter;
    routine->thunk_target = target;
    routine->thunk_adjustments[0] = -2;
  }

  // A node of `kind` typed `type`: a thunk call (kind 18) needs nothing more.
  static expr_node* leaf(uint8_t kind, type_entry* type) {
    expr_node* result = alloc_expr_node(kind);
    result->type = type;
    return result;
  }
  static expr_node* use(variable_entry* variable) {
    expr_node* result = leaf(enk_variable, variable->type);
    result->variable = variable;
    return result;
  }
  static statement_entry* returning(expr_node* value, statement_entry* next = nullptr) {
    statement_entry* result = statement(stmk_return, next);
    result->expr = value;
    return result;
  }

  NearData nearData;
  const SsIntegralType u8{8, false};
  variable_entry* parameter = alloc_variable(2);
  routine_entry* target = alloc_routine();
  il_scope* targetBody = nullptr;
  int32_t targetRegion = 0;
  variable_entry* targetParameter = alloc_variable(2);
};

// The thunk's own use of its parameter and the target body's use of the target's parameter name
// one symbol: the target's, which the thunk registers in its place.
TEST_F(Il2cvmThunks, AThunkCallExpandsTheTargetsBodyWhoseReturnsEndTheExpansion) {
  // Two returns: the first jumps to the expansion's end; the second is never reached.
  targetBody->statement = block(returning(node(integer(1)), returning(use(targetParameter))));
  Il2cvm thunk(routine, DiSourceRange(), DiSourceRange(), module, target);
  thunk.MapParameters(body->parameters);
  GoBuildValue value = thunk.GenerateValue(leaf(enk_leaf_b, intType()));
  // Each return stores its value in the temporary v1 and jumps to the label that ends the
  // expansion, whose value is the temporary's; the parameter is the target's own (v2).
  EXPECT_EQ(text(value),
            "(stmtexpr int {expr (store int var=v1 off=0 (varaddr int* v1) (const int 1)); jump L1; "
            "expr (store int var=v1 off=0 (varaddr int* v1) (load int var=v2 off=0 (varaddr int* v2 flag=0))); "
            "jump L1; label L1 flag=1} (load int var=v1 off=0 (varaddr int* v1)))");
  // The thunk's own parameter converts as the target's.
  EXPECT_EQ(text(thunk.GenerateValue(use(parameter))), text(thunk.GenerateValue(use(targetParameter))));
}

TEST_F(Il2cvmThunks, AVoidThunkCallHasNoResultTemporary) {
  targetBody->statement = block(returning(nullptr));
  Il2cvm thunk(routine, DiSourceRange(), DiSourceRange(), module, target);
  GoBuildValue value = thunk.GenerateValue(leaf(enk_leaf_b, cached_void_type()));
  ASSERT_NE(value.node, nullptr);
  EXPECT_TRUE(value.node->Type()->AsVoid());
}

// A thunk call outside a thunk has no target to call.
TEST_F(Il2cvmThunks, AThunkCallOutsideAThunkIsAnInternalError) {
  routine->thunk_target = nullptr;
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(leaf(enk_leaf_b, intType())); }),
              testing::HasSubstr("Thunk call outside a thunk"));
}

// Only a thunk that adjusts `this`, whose target has a body here, borrows it, and only where the
// target's thunk option asks for that.
TEST_F(Il2cvmThunks, AThunkBorrowsItsTargetsBodyOnlyWhenItAdjustsAndTheOptionIsOn) {
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), target);
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, false), nullptr);
  routine->thunk_adjustments[0] = 0;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), nullptr);
  routine->thunk_adjustments[1] = 8;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), target);
  target->body_region = 0;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), nullptr);
  target->body_region = targetRegion;
  routine->thunk_target = nullptr;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), nullptr);
}

}  // namespace
