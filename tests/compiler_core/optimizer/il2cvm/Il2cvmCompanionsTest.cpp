// Companion routines: which routines get one, that a routine keeps one companion and each new
// companion takes the next number, the function the routine becomes (it passes its parameters
// on to its companion, which gets the body), and the thunk call that forwards to its target's
// companion where there is no body to expand.
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A target that may refuse companions.
class CompanionTarget : public PaTargetControl {
public:
  bool RoutineTypeQuery(PaType*) override { return agrees; }
  bool agrees = true;
};

int CompanionNumber(const routine_entry* companion) {
  const std::string name = companion->header.name;
  const std::string prefix = "cvr function ";
  EXPECT_EQ(name.substr(0, prefix.size()), prefix);
  return std::stoi(name.substr(prefix.size()));
}

class Il2cvmCompanions : public Il2cvmFixture {
protected:
  Il2cvmCompanions() {
    // The control outlives the test: the target stays installed after it.
    static CompanionTarget control;
    target = &control;
    target->agrees = true;
    PaTargetStuff::Install(control);
    Il2cvm::ForgetCompanions();
    routine->header.name = "f";
    routine->type = make_routine_type_with_params(intType(), intType());
    routine->flags[0] |= rf0_needs_companion;
    parameter->type = intType();
    body->parameters = parameter;
  }

  CompanionTarget* target = nullptr;
  variable_entry* parameter = alloc_variable(2);
};

TEST_F(Il2cvmCompanions, ARoutineKeepsOneCompanionAndEachNewOneTakesTheNextNumber) {
  routine_entry* companion = Il2cvm::CompanionRoutine(routine);
  ASSERT_NE(companion, routine);
  EXPECT_EQ(Il2cvm::CompanionRoutine(routine), companion);
  EXPECT_EQ(companion->type, routine->type);
  EXPECT_TRUE(companion->flags[0] & rf0_companion);
  EXPECT_TRUE(companion->flags[1] & rf1_compiler_generated);
  // A companion needs none of its own.
  EXPECT_EQ(Il2cvm::CompanionRoutine(companion), companion);

  routine_entry* other = alloc_routine();
  other->type = routine->type;
  other->flags[0] |= rf0_needs_companion;
  EXPECT_EQ(CompanionNumber(Il2cvm::CompanionRoutine(other)), CompanionNumber(companion) + 1);
}

TEST_F(Il2cvmCompanions, ARoutineIsItsOwnCompanionWithoutTheMarkOrWhereTheTargetRefuses) {
  routine_entry* unmarked = alloc_routine();
  unmarked->type = routine->type;
  EXPECT_EQ(Il2cvm::CompanionRoutine(unmarked), unmarked);
  target->agrees = false;
  routine_entry* refused = alloc_routine();
  refused->type = routine->type;
  refused->flags[0] |= rf0_needs_companion;
  EXPECT_EQ(Il2cvm::CompanionRoutine(refused), refused);
  EXPECT_FALSE(Il2cvm::NeedsCompanion(refused));
}

// The routine becomes a function that forwards its parameter to the companion and returns what
// it returns; the companion gets the body and the companion flag.
TEST_F(Il2cvmCompanions, ARoutineThatNeedsACompanionForwardsToItAndTheCompanionGetsTheBody) {
  statement_entry* returned = statement(stmk_return);
  returned->expr = node(integer(1));
  body->statement = block(returned);
  static_cast<block_record*>(body->statement->part_b)->scope = body;
  LeaveRecordingInput recorded;
  GoModuleBuilder own{recorded, debug, GoModuleInfo{}};
  Il2cvmSymbolSet emitted;
  Il2cvm::GenerateRoutine(body, emitted, own, debug);
  own.Flush();
  const std::string companion = Il2cvm::CompanionRoutine(routine)->header.name;
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"module 0", "function f params 1 forwards 1 companion 0",
                                                       "function " + companion + " params 1 forwards 0 companion 1",
                                                       "run"}));
  EXPECT_EQ(recorded.leaves, (std::vector<std::string>{"2", "2"}));
}

// With exceptions on, a call of the companion that may throw lands where the routine is left.
TEST_F(Il2cvmCompanions, TheForwardingFunctionLandsWhereTheRoutineIsLeftWhenItsCallMayThrow) {
  for (bool exceptions : {false, true}) {
    SCOPED_TRACE(exceptions);
    LeaveRecordingInput recorded;
    GoModuleBuilder own{recorded, debug, GoModuleInfo{}};
    type_language.exceptions_enabled = exceptions;
    Il2cvm::QueueCompanionWrapper(routine, body, own);
    type_language.exceptions_enabled = false;
    own.Flush();
    EXPECT_THAT(recorded.calls, testing::Contains("function f params 1 forwards 1 companion 0"));
    EXPECT_EQ(recorded.leaves, std::vector<std::string>{exceptions ? "23" : "2"});
  }
}

// A thunk call with no body to expand calls the target's companion when the target is converted
// here (with its own parameters), and the target itself otherwise, whose function forwards to the
// companion its unit makes; it lands where its calls land when the call may throw.
TEST_F(Il2cvmCompanions, AThunkCallWithNoBodyToExpandForwardsToTheTargetsCompanionOrTheTarget) {
  routine_entry* thunkTarget = alloc_routine();
  thunkTarget->type = routine->type;
  thunkTarget->flags[0] |= rf0_needs_companion;
  routine->thunk_target = thunkTarget;
  routine->thunk_adjustments[0] = -2;
  for (bool bodyHere : {true, false}) {
    thunkTarget->body_region = bodyHere ? 1 : 0;  // any region: only whether it has one counts
    for (bool exceptions : {false, true}) {
      SCOPED_TRACE(testing::Message() << "body here " << bodyHere << ", exceptions " << exceptions);
      Il2cvm thunk(routine, DiSourceRange(), DiSourceRange(), module);
      thunk.Builder().RegisterParameter(VariableSymbolFor(parameter));
      thunk.SetUnwindTarget();
      type_language.exceptions_enabled = exceptions;
      expr_node* call = alloc_expr_node(enk_leaf_b);
      call->type = intType();
      GoBuildValue value = thunk.GenerateValue(call);
      type_language.exceptions_enabled = false;
      const GoCallCvm* made = value.node->AsCall(go_any_kind);
      ASSERT_NE(made, nullptr);
      routine_entry* callee = bodyHere ? Il2cvm::CompanionRoutine(thunkTarget) : thunkTarget;
      EXPECT_EQ(made->Op1()->AsFuncAddr()->Function(), FunctionSymbolFor(callee));
      EXPECT_EQ(made->LinkedRoot(), exceptions ? thunk.UnwindTarget() : nullptr);
    }
  }
}

}  // namespace
