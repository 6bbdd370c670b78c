// What floating-point rewriting answers its callers: whether a rule changed the function, both
// from the pass itself and from the pipeline's table of passes.
#include "compiler_core/optimizer/fprewrite/GoRewritePass.h"

#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "tests/compiler_core/optimizer/fprewrite/FloatRewriteFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST_F(FloatRewrites, AnswersWhetherARuleFired) {
  struct Case {
    const char* what;
    std::function<GoExprCvm*()> build;
    bool fired;
    int32_t kindAfter;
  };
  auto scaled = [&](int32_t inner, const char* c1, int32_t outer, const char* c2) {
    GoExprCvm* first = maker.MakeBinaryTyped(inner, single, Load(single), Float(c1));
    return maker.MakeBinaryTyped(outer, single, first, Float(c2));
  };
  const Case cases[] = {
      {"x / 4.0 by its reciprocal", [&] { return maker.MakeBinaryTyped(go_div, single, Load(single), Float("4.0")); },
       true, go_mul},
      {"x / 3.0", [&] { return maker.MakeBinaryTyped(go_div, single, Load(single), Float("3.0")); }, false, go_div},
      {"(x * 4.0) * 2.0 folded", [&] { return scaled(go_mul, "4.0", go_mul, "2.0"); }, true, go_mul},
      {"(x * 4.0) * 0.5", [&] { return scaled(go_mul, "4.0", go_mul, "0.5"); }, false, go_mul},
      {"an int i / 4", [&] { return maker.MakeBinaryTyped(go_div, sint, Load(sint), constant(4, sint)); }, false,
       go_div},
  };
  for (const Case& c : cases) {
    Returned(c.build());
    EXPECT_EQ(GoRewritePass::Run(function), c.fired) << c.what;
    EXPECT_EQ(ReturnedNow()->Kind(), c.kindAfter) << c.what;
    // A second run finds nothing left to do.
    EXPECT_FALSE(GoRewritePass::Run(function)) << c.what;
  }
  // The folded scaling is one multiplication by 8.
  Returned(scaled(go_mul, "4.0", go_mul, "2.0"));
  ASSERT_TRUE(GoRewritePass::Run(function));
  EXPECT_EQ(ReturnedNow()->Op1()->Kind(), go_load);
  EXPECT_TRUE(ReturnedNow()->Op2()->AsConst()->ValueStorage() == SsValue::FromText(singleScalar_, "8.0"));
}

// The pipeline repeats and updates by what a pass answers; the table's entry answers the same.
TEST_F(FloatRewrites, ThePassTableAnswersWhatThePassDid) {
  Returned(maker.MakeBinaryTyped(go_div, single, Load(single), Float("2.0")));
  EXPECT_TRUE(GoPassRegistry::Instance().Run(GoPassId::fp_rewrite, function, {}));
  EXPECT_FALSE(GoPassRegistry::Instance().Run(GoPassId::fp_rewrite, function, {}));
}

}  // namespace
