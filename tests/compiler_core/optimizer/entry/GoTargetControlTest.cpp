// The generic target controls: the questions a target must answer itself, the defaults that
// consult the target settings or the nodes, and the delegation pair that lets a target's
// overrides be reached from the defaults.
#include "compiler_core/optimizer/entry/GoClusterKeys.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

// Builds small expression trees and puts the target controls' questions to them, first with the
// generic controls and then with a target that overrides some answers. Several defaults depend on
// operation types registered in the shared target, so tests ask before and after registering to
// show the difference. Others look only at the nodes: their kind, type, constants or the
// expression around them. The last control tests follow a question from the generic companion
// object back to the overriding target, and a final test covers the numbering of cluster keys.
class GoTargetControlTest : public EntryFixture {
protected:
  GoCvmAdapter Adapt(const GoCvm* node) { return GoCvmAdapter(node); }
  // int + 1 over the address of an int: a node whose first operand is a pointer.
  GoExprCvm* PointerSum() { return maker.MakeBinaryTyped(go_add, sint, address_of(temporary()), constant(1, sint)); }

  GoTargetControl control;
  // Built from control, so control has to be declared before it.
  GoTargetControlAdvanced advanced{control, nullptr, go_goal_balanced, go_level_high, false};
};

TEST_F(GoTargetControlTest, QuestionsATargetMustAnswerStop) {
  // The tests hold the root of a tree in a unique_ptr, because the maker returns a raw pointer.
  std::unique_ptr<GoExprCvm> node(constant(1, sint));
  EXPECT_NE(StopText([&] { control.IndirectOffsetRangeOf(Adapt(node.get()), nullptr); })
                .find("[GoTargetControl::IndirectOffsetRange]: Must override this if enabling eitherCSE Pointer "
                      "ranges or static clustering."),
            std::string::npos);
  EXPECT_NE(StopText([&] { advanced.MemoryForConstants(); })
                .find("[GoTargetControl::MemoryForConstants]: Must override this function!"),
            std::string::npos);
  EXPECT_NE(StopText([&] { advanced.GetUnalignedAccessIntrinsic(1, 2, 3); })
                .find("[GoTargetControlAdvanced::GetUnalignedAccessIntrinsic]: Must override this function!"),
            std::string::npos);
  EXPECT_THAT(StopText([&] { advanced.GetVectorizationController(); }), testing::HasSubstr(InternalErrorReport("GoTargetControlAdvanced::GetVectorizationController- must override this method "
                                "to use the default vectorizer")));
}

TEST_F(GoTargetControlTest, OperationsAreSupportedOnlyAsRegistered) {
  std::unique_ptr<GoExprCvm> sum(PointerSum());
  EXPECT_FALSE(advanced.AllowsUpdateAccess(14, Adapt(sum.get())));
  EXPECT_FALSE(advanced.HasOperationEntries());
  GoSetupAccessorConcrete accessor(target(), nullptr, nullptr);
  // The sum has type int, so registering operation 14 for int is enough to change the answer.
  // Operation 15 stays refused below.
  accessor.AddOperationType(14, sint->Parst());
  EXPECT_TRUE(advanced.AllowsUpdateAccess(14, Adapt(sum.get())));
  EXPECT_TRUE(advanced.IsOperationSupportedForTypes(14, 0, sint, intPointer));
  EXPECT_FALSE(advanced.AllowsUpdateAccess(15, Adapt(sum.get())));
  EXPECT_TRUE(advanced.HasOperationEntries());
}

TEST_F(GoTargetControlTest, MultiplicationOrUnsignedDivision) {
  struct Case {
    int32_t kind;
    PaType* type;
    bool answer;
  };
  // Signed division is the exception because a shift rounds differently: -7 / 2 is -3, while an
  // arithmetic shift right by one gives -4. Multiplication passes even when signed.
  for (const Case& c : {Case{go_div, sint, false}, Case{go_div, uint, true}, Case{go_mul, sint, true},
                        Case{go_add, uint, false}}) {
    std::unique_ptr<GoExprCvm> node(maker.MakeBinaryTyped(c.kind, c.type, constant(6, c.type), constant(3, c.type)));
    EXPECT_EQ(advanced.MayUseShifts(Adapt(node.get())), c.answer) << c.kind;
  }
}

TEST_F(GoTargetControlTest, VectorTypePairs) {
  auto make = [&](int32_t kind) { return std::unique_ptr<GoExprCvm>(maker.MakeBinaryTyped(kind, sint, constant(1, sint), constant(2, sint))); };
  std::unique_ptr<GoExprCvm> shl1 = make(go_shl), shl2 = make(go_shl), mul = make(go_mul), add = make(go_add),
                             sub = make(go_sub);
  // The order of the arguments matters: in these four pairs the answer is no when the second node
  // is a left shift, whatever comes first.
  EXPECT_FALSE(advanced.MayCancelDifferentFactors(Adapt(shl1.get()), Adapt(shl2.get())));
  EXPECT_TRUE(advanced.MayCancelDifferentFactors(Adapt(shl1.get()), Adapt(mul.get())));
  EXPECT_FALSE(advanced.MayCancelDifferentFactors(Adapt(add.get()), Adapt(shl2.get())));
  EXPECT_TRUE(advanced.MayCancelDifferentFactors(Adapt(add.get()), Adapt(sub.get())));
}

TEST_F(GoTargetControlTest, WideEnough) {
  std::unique_ptr<GoExprCvm> one(constant(1, sint)), two(constant(2, sint)), sum(PointerSum());
  // Two constants can take on the wider type, so long is accepted here. With the sum in place of
  // one constant, types up to the width of int pass and long does not.
  EXPECT_TRUE(advanced.ConvertsInsideAlternatives(Adapt(one.get()), Adapt(two.get()), slong));  // two constants
  EXPECT_TRUE(advanced.ConvertsInsideAlternatives(Adapt(sum.get()), Adapt(one.get()), uchar));
  EXPECT_TRUE(advanced.ConvertsInsideAlternatives(Adapt(sum.get()), Adapt(one.get()), uint));
  EXPECT_FALSE(advanced.ConvertsInsideAlternatives(Adapt(sum.get()), Adapt(one.get()), slong));
}

TEST_F(GoTargetControlTest, PointerStepsFeedAnAccessOfTheStepsSize) {
  GoExprCvm* pointer = maker.MakeBinaryTyped(go_addr_add, intPointer, address_of(temporary()), constant(0, sint));
  // The load is what gives the pointer step an access to feed; the questions below pass only the
  // pointer.
  std::unique_ptr<GoExprCvm> load(maker.MakeLoad(sint, pointer, nullptr));
  GoSetupAccessorConcrete accessor(target(), nullptr, nullptr);
  EXPECT_FALSE(advanced.AllowsAutoModify(Adapt(pointer), 0, 14, 2, 0));
  // The entry is for the pointer type, since that is the type of the node being stepped.
  accessor.AddOperationType(14, intPointer->Parst());
  EXPECT_TRUE(advanced.AllowsAutoModify(Adapt(pointer), 0, 14, 2, 0));
  EXPECT_TRUE(advanced.AllowsAutoModify(Adapt(pointer), 0, 14, -2, 0));
  // The step must match the size of the int being loaded, in either direction: 2 and -2 pass, 1
  // does not.
  EXPECT_FALSE(advanced.AllowsAutoModify(Adapt(pointer), 0, 14, 1, 0));
}

TEST_F(GoTargetControlTest, CountersMustBeTestedAgainstTheirEnd) {
  GoSetupAccessorConcrete accessor(target(), nullptr, nullptr);
  accessor.AddOperationType(15, uchar->Parst());
  struct Case {
    int32_t compare;
    int64_t bound;
    int32_t step;
    bool answer;
  };
  // The step counts in the counter's 8 bits, where 255 is the same as -1 but 65535 is not
  // accepted. The test must tell zero from the rest: for an unsigned value >= 1 means != 0,
  // whereas >= 0 is true for any value, < 0 for none, and == 1 asks about another value.
  for (const Case& c : {Case{go_ne, 0, -1, true}, Case{go_eq, 0, 255, true}, Case{go_ge, 1, -1, true},
                        Case{go_ne, 0, 65535, false}, Case{go_eq, 1, -1, false}, Case{go_ge, 0, -1, false},
                        Case{go_lt, 0, -1, false}}) {
    // An 8-bit unsigned counter computed from a pointer operand, tested against its bound.
    GoExprCvm* counter = maker.MakeBinaryTyped(go_sub, uchar, address_of(temporary()), constant(1, uchar));
    // Only the counter is passed to the question, yet the answer depends on this comparison and
    // its bound, so the tree must be complete before the call.
    std::unique_ptr<GoExprCvm> test(maker.MakeCompareTyped(c.compare, sint, counter, constant(c.bound, uchar)));
    EXPECT_EQ(advanced.AllowsAutoModify(Adapt(counter), 0, 15, c.step, 0), c.answer)
        << c.compare << " " << c.bound << " " << c.step;
  }
}

// A target that overrides two questions and keeps the rest of the defaults.
class Target final : public GoTracingTargetControlAdvanced {
public:
  using GoTracingTargetControlAdvanced::GoTracingTargetControlAdvanced;
  int32_t MemoryForConstants() override { return 5; }
  // Overrides the single-number form; the default IndirectOffsetRange turns 300 into the range
  // from 0 to 300.
  int32_t IndirectOffsetRangeOf(GoCvmAdapter) override { return 300; }
};

TEST_F(GoTargetControlTest, DefaultsReachTheTargetsOverrides) {
  Target targetControl(control, nullptr, go_goal_speed, go_level_high, true);
  GoTargetControlAdvanced& companion = targetControl.Companion();
  // Both objects name the companion as self, so code that keeps the result of Self() holds the
  // same object whichever it started from.
  EXPECT_EQ(targetControl.Self(), &companion);
  EXPECT_EQ(companion.Self(), &companion);
  EXPECT_EQ(targetControl.MemoryForConstants(), 5);
  // The companion is of the generic class, yet it answers 5 and does not stop, because it hands
  // the question back to the target.
  EXPECT_EQ(companion.MemoryForConstants(), 5);
  // Declared after targetControl and so destroyed before it, which matters because the controller
  // refers to the companion.
  std::unique_ptr<GoCseController> cse(targetControl.CreateCseController(nullptr, nullptr));
  EXPECT_EQ(&cse->Advanced(), &companion);
  EXPECT_EQ(cse->Advanced().MemoryForConstants(), 5);
  std::unique_ptr<GoExprCvm> node(constant(1, sint));
  EXPECT_EQ(targetControl.IndirectOffsetRange(Adapt(node.get())), (GoOffsetRange{0, 300}));
  EXPECT_EQ(companion.IndirectOffsetRange(Adapt(node.get())), (GoOffsetRange{0, 300}));
  EXPECT_EQ(companion.Goal(), go_goal_speed);
  // The last constructor argument comes back as this answer.
  EXPECT_TRUE(companion.NoSizeConstraints());
}

TEST_F(GoTargetControlTest, RoutinesAskWhatSelfAnswers) {
  GoAdvancedControl generic = control.CreateAdvancedFor(nullptr, go_goal_size, go_level_medium, false);
  // Without overrides the object answers for itself, so the one to ask and the one that is owned
  // are the same.
  EXPECT_EQ(generic.asked, generic.owner.get());
  EXPECT_EQ(generic.asked->LevelClass(), go_level_medium);
  EXPECT_EQ(&generic.asked->Control(), &control);

  class TargetControl final : public GoTargetControl {
  public:
    GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass, bool flag) override {
      // Returns a raw pointer that CreateAdvancedFor places in the owner of its result.
      return new Target(*this, routine, goal, levelClass, flag);
    }
  } targetControl;
  GoAdvancedControl traced = targetControl.CreateAdvancedFor(nullptr, go_goal_size, go_level_medium, false);
  // Here the two differ: the owner is the Target and questions go to its companion, so a caller
  // must keep the owner while it uses asked. The cast throws if the owner is of another class.
  EXPECT_EQ(traced.asked, &dynamic_cast<Target&>(*traced.owner).Companion());
  EXPECT_EQ(traced.asked->MemoryForConstants(), 5);
}

TEST(GoClusterKeys, PairsAreNumberedInOrderOfFirstUse) {
  GoClusterKeys keys;
  // Without a name the number comes back unchanged and uses up no key, so the first named pair
  // still gets 0.
  EXPECT_EQ(keys.KeyOf(std::nullopt, -3), -3);
  EXPECT_EQ(keys.KeyOf(std::string("DATA"), -3), 0);
  // The name and the number form the key together: "DATA" with -1 is a new pair and gets 1.
  EXPECT_EQ(keys.KeyOf(std::string("DATA"), -1), 1);
  EXPECT_EQ(keys.KeyOf(std::string("CONST"), -2), 2);
  // A pair seen before gets its old key back, 0 and not 3.
  EXPECT_EQ(keys.KeyOf(std::string("DATA"), -3), 0);
  EXPECT_EQ(keys.KeyOf(std::nullopt, -4), -4);
}

}  // namespace
