// The generic controllers: the unroll decision, the choice of an induction variable, the
// CSE controller's rarity rule and the vectorization masks.
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

GoUnrollController Controller(int32_t requested, bool flag, int32_t budget, int32_t countLimit) {
  return GoUnrollController(requested, flag, budget, countLimit, go_unroll_limit_confirmation1,
                            go_unroll_limit_confirmation2);
}

// `items` of the first class, recorded as plain items that allow partial unrolling.
void RecordBody(GoUnrollController& controller, int items) {
  for (int i = 0; i < items; ++i) controller.RecordFirstClass(nullptr, true, false, false);
}

TEST(GoUnrollController, FactorWithoutRequest) {
  struct Case {
    int32_t budget, countLimit, body;
    int32_t factor;
  };
  for (Case c : {Case{25, 3, 20, 0}, Case{25, 3, 5, 3}, Case{25, 3, 12, 2}, Case{25, 3, 13, 0}, Case{10, 1, 1, 1},
                 Case{50, 4, 0, 4}, Case{25, 0, 5, 0}}) {
    GoUnrollController controller = Controller(-1, false, c.budget, c.countLimit);
    RecordBody(controller, c.body);
    EXPECT_EQ(controller.UnrollFactor(), c.factor) << c.budget << " " << c.countLimit << " " << c.body;
  }
  GoUnrollController withCall = Controller(-1, false, 25, 3);
  RecordBody(withCall, 2);
  withCall.RecordThirdClass(nullptr);
  EXPECT_EQ(withCall.UnrollFactor(), 0);
}

TEST(GoUnrollController, RequestThatFitsWhole) {
  GoUnrollController controller = Controller(4, false, 25, 3);
  RecordBody(controller, 5);
  EXPECT_EQ(controller.UnrollFactor(), 4);
  EXPECT_EQ(controller.StoredFactor(), 5);
  EXPECT_TRUE(controller.WholeFactorFits());
  EXPECT_FALSE(controller.BudgetTrimmed());
}

TEST(GoUnrollController, RequestTooLargeTakesADivisor) {
  // Request 9 (stored as given) is more than twice the limit of 3, which divides it.
  GoUnrollController divisor = Controller(9, true, 60, 3);
  RecordBody(divisor, 5);
  EXPECT_EQ(divisor.UnrollFactor(), 2);
  EXPECT_FALSE(divisor.WholeFactorFits());

  // Request 7 fits no divisor: the budget is trimmed by one body and the request by one.
  GoUnrollController trimmed = Controller(7, true, 20, 3);
  RecordBody(trimmed, 2);
  EXPECT_EQ(trimmed.UnrollFactor(), 2);
  EXPECT_TRUE(trimmed.BudgetTrimmed());
  EXPECT_EQ(trimmed.Budget(), 18);
  EXPECT_EQ(trimmed.StoredFactor(), 6);

  // A body that never set the recorded flag is not unrolled partly.
  GoUnrollController unflagged = Controller(9, true, 60, 3);
  for (int i = 0; i < 5; ++i) unflagged.RecordFourthClass(nullptr);
  EXPECT_EQ(unflagged.UnrollFactor(), 0);
}

// The answer is an exponent: 2^factor bodies stay below the budget.
TEST(GoUnrollController, SecondaryFactor) {
  struct Case {
    int32_t countLimit, budget, body, factor;
  };
  for (Case c : {Case{1, 100, 1, 0}, Case{13, 100, 6, 4}, Case{13, 100, 7, 3}, Case{7, 100, 13, 2},
                 Case{3, 100, 30, 1}, Case{2, 100, 13, 1}, Case{3, 100, 50, 0}}) {
    GoUnrollController controller = Controller(-1, false, c.budget, c.countLimit);
    RecordBody(controller, c.body);
    EXPECT_EQ(controller.SecondaryFactor(), c.factor) << c.countLimit << " " << c.body;
  }
}

TEST(GoUnrollController, ItemsKeepTheirKindsInOrder) {
  GoUnrollController controller = Controller(-1, false, 25, 3);
  controller.RecordFirstClass(nullptr, false, true, false);
  controller.RecordFirstClass(nullptr, true, false, true);
  controller.RecordFirstClass(nullptr, true, false, false);
  controller.RecordFirstClass(nullptr, false, false, true);
  controller.RecordSecondClass(nullptr, false, 0);
  controller.RecordFifthClass(nullptr);
  controller.RecordSixthClass(nullptr, true);
  controller.RecordSixthClass(nullptr, false);
  controller.RecordFourthClass(nullptr);
  controller.RecordThirdClass(nullptr);
  std::vector<int32_t> kinds;
  for (const auto& item : controller.Items()) kinds.push_back(item.first);
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 2, 1, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(controller.ScaleBudget(3), 75);
}

TEST(GoUnrollController, DirectLimitsNeedTheConfirmationPair) {
  EXPECT_THAT(StopReport([] { GoUnrollController(2, false, 25, 3, 0, 0); }), testing::HasSubstr(InternalErrorReport("GoUnrollController::GoUnrollController: Read the comment!")));
}

class GoControllerNodesTest : public EntryFixture {
protected:
  // Candidates of the sizes 1, 2, 2: an unsigned char and two ints.
  void AddCandidates(GoInductionController& controller, uint8_t flag) {
    nodes_.emplace_back(constant(1, uchar));
    nodes_.emplace_back(constant(2, sint));
    nodes_.emplace_back(constant(3, sint));
    for (size_t i = 0; i < nodes_.size(); ++i)
      controller.AddCandidate(GoCvmAdapter(nodes_[i].get()), i == 0 ? flag : 0, int64_t(i + 10));
  }

private:
  std::vector<std::unique_ptr<GoExprCvm>> nodes_;
};

TEST_F(GoControllerNodesTest, SizePreferenceFollowsTheFlags) {
  std::unique_ptr<GoInductionController> controller(GoTargetControl().CreateInductionController());
  AddCandidates(*controller, 0);
  EXPECT_EQ(controller->ChooseCandidate(), 10);
  controller->Reset();
  AddCandidates(*controller, 1);
  EXPECT_EQ(controller->ChooseCandidate(), 11);
}

TEST_F(GoControllerNodesTest, CandidatesNeedADataType) {
  GoInductionControllerImpl controller;
  // A statement has no type at all.
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(constant(1, sint)));
  EXPECT_THAT(StopText([&] { controller.AddCandidate(GoCvmAdapter(statement.get()), 0, 0); }), testing::HasSubstr(InternalErrorReport("Expression must have a data type!")));
}

TEST_F(GoControllerNodesTest, RareCseCandidates) {
  GoTargetControl control;
  GoTargetControlAdvanced advanced(control, nullptr, go_goal_balanced, go_level_high, false);
  GoCseController cse(nullptr, nullptr, advanced);
  std::unique_ptr<GoExprCvm> small(constant(1, sint)), large(constant(2, sint));
  large->SetAttributes(0x20);  // size class 4
  std::vector<GoCvmAdapter> one{GoCvmAdapter(small.get())};
  EXPECT_FALSE(cse.IsTooRare(one, true));
  EXPECT_TRUE(cse.IsTooRare(one, false));
  std::vector<GoCvmAdapter> three(3, GoCvmAdapter(large.get()));
  EXPECT_TRUE(cse.IsTooRare(three, true));
  three.push_back(GoCvmAdapter(large.get()));
  EXPECT_FALSE(cse.IsTooRare(three, false));
}

TEST_F(GoControllerNodesTest, CseOccurrencesNotWorthATemporary) {
  GoTargetControl control;
  GoTargetControlAdvanced advanced(control, nullptr, go_goal_balanced, go_level_high, false);
  GoCseController cse(nullptr, nullptr, advanced);
  auto local = [&] { return address_of(temporary()); };  // a temporary: automatic storage
  auto loadOf = [&](PaType* type) { return maker.MakeLoad(type, local(), nullptr); };
  struct Case {
    const char* what;
    GoExprCvm* value;
    bool notWorthy;
  };
  for (const Case& c : {
           Case{"constant", constant(4, sint), true},
           Case{"local address", local(), true},
           Case{"narrowing a wider load", maker.MakeBinaryTyped(go_convert, uchar, loadOf(sint), nullptr), true},
           Case{"widening a load", maker.MakeBinaryTyped(go_convert, slong, loadOf(sint), nullptr), false},
           Case{"load of a local", loadOf(sint), true},
           Case{"load through local + 0",
                maker.MakeLoad(sint, maker.MakeBinaryTyped(go_addr_add, intPointer, local(), constant(0, sint)), nullptr),
                true},
           Case{"local + 2", maker.MakeBinaryTyped(go_addr_add, intPointer, local(), constant(2, sint)), true},
           Case{"sum", maker.MakeBinaryTyped(go_add, sint, loadOf(sint), constant(2, sint)), false},
       }) {
    std::unique_ptr<GoExprCvm> occurrence(maker.MakeBinaryTyped(go_add, sint, constant(0, sint), c.value));
    EXPECT_EQ(cse.IsNotWorthy(GoCvmAdapter(occurrence.get())), c.notWorthy) << c.what;
  }
}

TEST(GoVectorizationController, Masks) {
  EXPECT_EQ(GoVectorizationController::WidthClass(12), 4);
  EXPECT_EQ(GoVectorizationController::WidthClass(6), 3);
  EXPECT_EQ(GoVectorizationController::WidthClass(1), 1);
  EXPECT_EQ(GoVectorizationController::WidthClass(0), 0);
  EXPECT_EQ(GoVectorizationController::CombineMasks(255, 31), 15u);
  EXPECT_EQ(GoVectorizationController::CombineMasks(6, 3), 2u);
}

}  // namespace
