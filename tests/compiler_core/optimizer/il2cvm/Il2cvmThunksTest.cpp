// A routine that borrows another's body (a thunk its target's, a routine made from a base
// routine that routine's): which routines do, the thunk call (or the call of the routine whose
// body is borrowed) that becomes that body in place (its returns end the expansion, not the
// routine), the borrowing routine's parameters standing for the other's, and the call points of
// routines made from a base routine.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/types.h"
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
            "expr (store int var=v1 off=0 (varaddr int* v1) (load int var=v2 off=0 (varaddr int* v2))); "
            "jump L1; label L1} (load int var=v1 off=0 (varaddr int* v1)))");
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

// A routine made from a base routine: it borrows the base routine's body when its type carries
// the variant mark and the base routine is defined here, whatever the thunk option says.
TEST_F(Il2cvmThunks, ARoutineMadeFromABaseRoutineBorrowsItsBodyWhenItsTypeCarriesTheVariantMark) {
  routine->thunk_target = nullptr;
  routine->type = make_routine_type_with_params(intType(), intType());
  routine->base_routine = target;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, false), nullptr);
  routine->type->routine.supplement->variant_mark = true;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, false), target);
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, true), target);
  target->body_region = 0;
  EXPECT_EQ(Il2cvm::SourceRoutine(routine, false), nullptr);
}

// The body of such a routine calls its base routine with its own parameters; that call becomes
// the base routine's body, in which a call of the base routine (a recursion) stays a call.
TEST_F(Il2cvmThunks, TheCallOfTheBorrowedBodysRoutineBecomesThatBodyOnceNotWithinIt) {
  auto callOf = [](routine_entry* callee, expr_node* argument) {
    expr_node* name = leaf(enk_routine, callee->type);
    name->routine = callee;
    name->flags |= enf_lvalue;
    name->next = argument;
    return make_operator_node(eok_call, intType(), name);
  };
  targetBody->statement = block(returning(callOf(target, use(targetParameter))));
  Il2cvm variant(routine, DiSourceRange(), DiSourceRange(), module, target);
  variant.MapParameters(body->parameters);
  GoBuildValue expanded = variant.GenerateValue(callOf(target, use(parameter)));
  const GoStmtExprCvm* statements = expanded.node->AsStmtExpr();
  ASSERT_NE(statements, nullptr);
  // The return stores the inner call's value in the result temporary; the routine's own
  // parameter is the base routine's.
  const GoRootCvm* root = statements->Statement();
  while (!root->AsRootExpr(go_any_kind)) root = root->Next();
  const GoExprCvm* stored = root->AsRootExpr(go_any_kind)->Expr();
  const GoCallCvm* inner = stored->Op2() ? stored->Op2()->AsCall(go_any_kind) : nullptr;
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(static_cast<const GoFuncAddrCvm*>(inner->Op1())->Function(), FunctionSymbolFor(target));
  EXPECT_EQ(text(variant.GenerateValue(use(parameter))), text(variant.GenerateValue(use(targetParameter))));
  // Another routine's call is not expanded.
  routine_entry* other = alloc_routine();
  other->type = target->type;
  EXPECT_NE(variant.GenerateValue(callOf(other, use(parameter))).node->AsCall(go_any_kind), nullptr);
}

// A direct call of a routine made from a base routine without the variant mark is the base
// routine's call to the debug information, unless the routine's class keeps its own.
TEST_F(Il2cvmThunks, ADirectCallOfARoutineMadeFromABaseRoutineNamesTheBaseUnlessTheMarkOrItsClassSaySo) {
  type_entry* owner = alloc_type(tk_class);
  il_scope* classScope = alloc_il_scope(sk_class, 0, nullptr);
  classScope->assoc = owner;
  struct Case {
    bool base;
    bool mark;
    bool member;
    bool ownCalls;
    bool namesBase;
  };
  const Case cases[] = {
      {false, false, false, false, false}, {true, false, false, false, true}, {true, true, false, false, false},
      {true, false, true, false, true},    {true, false, true, true, false},  {true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << c.mark << c.member << c.ownCalls);
    routine_entry* made = alloc_routine();
    made->type = make_routine_type_with_params(intType());
    made->type->routine.supplement->variant_mark = c.mark;
    made->base_routine = c.base ? target : nullptr;
    if (c.member) {
      made->header.flags_b |= header_class_member;
      made->header.parent_scope = classScope;
    }
    owner->class_type.class_flags[0] = c.ownCalls ? cf1_own_variant_calls : 0;
    EXPECT_EQ(Il2cvm::CallPointRoutine(made), c.namesBase ? target : made);
    expr_node* name = leaf(enk_routine, made->type);
    name->routine = made;
    name->flags |= enf_lvalue;
    GoBuildValue called = converter.GenerateValue(make_operator_node(eok_call, intType(), name));
    ASSERT_EQ(called.pendingCalls.size(), 1u);
    EXPECT_EQ(called.pendingCalls[0]->Callee(), FunctionSymbolFor(c.namesBase ? target : made));
  }
}

}  // namespace
