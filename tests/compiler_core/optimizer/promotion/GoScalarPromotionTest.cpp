// Scalar promotion over functions of globals: the webs the scan builds (what keeps a value in
// memory) and the chains of stores in one block whose intermediate values go to a temporary.
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/promotion/GoPromotionWeb.h"
#include "compiler_core/optimizer/promotion/GoScalarPromotionScan.h"
#include "tests/compiler_core/optimizer/ir/SymbolFunctionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace go_scalar_promotion_test {

class ScalarPromotion : public SymbolFunctionFixture {
public:
  NamedVariableSymbol& Global(const std::string& name) { return Object(name, sint, false); }
  GoExprCvm* Plus(GoExprCvm* left, int64_t value) { return build->MakeBinary16(left, Constant(value)); }
  void If(GoExprCvm* condition, const std::function<void()>& then) { IfElse(condition, then, nullptr); }

  // Ends the function with its blocks, trees and data flow current.
  GoFunctionImpl& Finish() {
    GoFunctionImpl& made = End();
    made.UpdateControlFlow(false);
    made.UpdateDataFlow();
    return made;
  }
  // The pipeline's step on the finished function: it always reports success.
  bool Step() {
    GoFunctionImpl& made = Finish();
    GoFunction::SetCurrent(&made);
    const bool answer = GoPassRegistry::Instance().Run(GoPassId::scalar_promotion, made, {});
    GoFunction::SetCurrent(nullptr);
    return answer;
  }
  // The scan alone over the finished function.
  void Scan() {
    GoFunctionImpl& made = Finish();
    GoFunction::SetCurrent(&made);
    GoScalarPromotionScan scan(made, webs);
    GoFunction::SetCurrent(nullptr);
  }
  // The web of the n-th whole store (from 0, in statement order) of the global.
  const GoPromotionWeb* StoreWeb(const NamedVariableSymbol& object, int n) const {
    for (const GoWebKey& key : webs.Order()) {
      const GoPromotionWeb* web = webs.Find(key);
      if (!web->stores.empty() && web->variable->Symbol() == &object && n-- == 0) return web;
    }
    return nullptr;
  }

  GoPromotionWebMap webs;
};

TEST_F(ScalarPromotion, ThreeStoresReadOnlyByTheNextKeepOnlyTheLast) {
  NamedVariableSymbol& x = Global("x");
  Begin();
  Store(x, Constant(3));
  Store(x, Plus(Load(x), 4));
  Store(x, build->MakeBinary(go_mul, Load(x), Constant(5)));
  Return(Load(x));
  EXPECT_TRUE(Step());
  EXPECT_EQ(Text(), "3 store temporary; load temporary 4 store temporary; load temporary 5 store x; load x");
}

// Each of these reads or may read the middle value where the chain cannot see it, so every
// store stays in memory; the pass still reports success.
TEST_F(ScalarPromotion, AChainAMiddleValueEscapesStays) {
  struct Case {
    const char* what;
    std::function<void(ScalarPromotion&, NamedVariableSymbol&, NamedVariableSymbol&)> middle;
    const char* text;
  };
  const Case cases[] = {
      {"a call that may read it", [](ScalarPromotion& t, auto&, auto&) { t.CallCallee(); },
       "1 store x; load x 2 store x; load x"},
      {"read in another block", [](ScalarPromotion& t, auto& x, auto& y) {
         t.If(t.Load(y), [&] { t.Store(y, t.Load(x)); });
       }, "1 store x; load y; load x store y; load x 2 store x; load x"},
      {"read by another statement", [](ScalarPromotion& t, auto& x, auto& y) { t.Store(y, t.Load(x)); },
       "1 store x; load x store y; load x 2 store x; load x"},
      {"a volatile read, in another statement", [](ScalarPromotion& t, auto& x, auto& y) {
         t.Store(y, t.Load(x, true));
       }, "1 store x; load x store y; load x 2 store x; load x"},
  };
  for (const Case& c : cases) {
    NamedVariableSymbol &x = Global("x"), &y = Global("y");
    Begin();
    Store(x, Constant(1));
    c.middle(*this, x, y);
    Store(x, Plus(Load(x), 2));
    Return(Load(x));
    EXPECT_TRUE(Step()) << c.what;
    EXPECT_EQ(Text(), c.text) << c.what;
  }
}

TEST_F(ScalarPromotion, TheScanMarksWhatKeepsAValueInMemory) {
  NamedVariableSymbol &x = Global("x"), &y = Global("y");
  Begin();
  Store(x, Constant(1));
  Store(y, Constant(2));
  CallCallee();
  Store(y, Plus(Load(y), 1));
  Return(Load(x));
  Scan();
  // The callee may read both values; neither is redefined by the call in the scan's eyes as a
  // whole store, so the next read of y is reached by the call's web.
  ASSERT_TRUE(StoreWeb(x, 0));
  EXPECT_TRUE(StoreWeb(x, 0)->Has(GoPromotionWeb::kOpaque));
  ASSERT_TRUE(StoreWeb(y, 0));
  EXPECT_TRUE(StoreWeb(y, 0)->Has(GoPromotionWeb::kOpaque));
  // The store after the call reads the value the call may have left.
  const GoPromotionWeb* last = StoreWeb(y, 1);
  ASSERT_TRUE(last);
  ASSERT_EQ(last->links.size(), 1u);
  const GoPromotionWeb* read = webs.Find(last->links.begin()->first);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->stores.empty());
  EXPECT_NE(read->defRoot, nullptr);
}

// Both arms store x and the join is followed by another store before any read: x is dead on
// entry to the join, so its merge makes no web.
TEST_F(ScalarPromotion, AMergeOfADeadValueMakesNoWeb) {
  NamedVariableSymbol &x = Global("x"), &c = Global("c");
  Begin();
  If(Load(c), [&] { Store(x, Constant(1)); });
  Store(x, Constant(2));
  Store(x, Plus(Load(x), 3));
  Return(Load(x));
  Scan();
  for (const GoWebKey& key : webs.Order()) EXPECT_FALSE(webs.Find(key)->Has(GoPromotionWeb::kPhi));
}

// while (c) { x = x + 1; c = c + -1; } with `middle` in the body: both globals live in
// temporaries while the loop runs, stored back where it is left.
TEST_F(ScalarPromotion, ALoopHoldsTheGlobalsItUpdatesInTemporaries) {
  struct Case {
    const char* what;
    bool call;
    const char* text;
  };
  const Case cases[] = {
      {"nothing else in the loop", false,
       "1 store x; load x store temporary; load c store temporary; load temporary; load temporary 1 store temporary; "
       "load temporary -1 store temporary; load temporary store x; load temporary store c; load x"},
      {"a call that may reach both", true,
       "1 store x; load c; load x 1 store x; load c -1 store c; load x"},
  };
  for (const Case& c : cases) {
    NamedVariableSymbol &x = Global("x"), &count = Global("c");
    Begin();
    Store(x, Constant(1));
    GoLabelCvm* head = build->MakeLabel(0);
    GoLabelCvm* done = build->MakeLabel(0);
    Add(head);
    Add(build->MakeJumpOfKind(go_jump_if_false, done, Load(count)));
    Store(x, Plus(Load(x), 1));
    if (c.call) CallCallee();
    Store(count, Plus(Load(count), -1));
    Add(build->MakeJump(head));
    Add(done);
    Return(Load(x));
    EXPECT_TRUE(Step()) << c.what;
    EXPECT_EQ(Text(), c.text) << c.what;
  }
}

}  // namespace go_scalar_promotion_test
