// Loads read a round ahead when a loop is unrolled by its run-time trip count: only a load
// that every round evaluates may be read ahead.
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/looptransforms/UnrollFixture.h"
#include "tools/goir/GoIrPromotingController.h"

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace loop_text;

// A controller that reads up to two loads ahead and unrolls up to 4 times.
struct PromotingAnswer {};
class PromotingControl final : public GoTargetControlAdvanced {
public:
  PromotingControl(GoTargetControl& control, PromotingAnswer&) : GoTargetControlAdvanced(control, nullptr, 1, 3, false) {}
  GoUnrollController* CreateUnrollController(int32_t factor, const GoFunction&, bool flag) override {
    return new GoIrPromotingController(factor, flag, 400, 4, go_unroll_limit_confirmation1,
                                       go_unroll_limit_confirmation2);
  }
};

class LoopPromotionTest : public UnrollFixture {
protected:
  LoopPromotionTest() {
    GoMain::Instance().TargetSettings().SetTargetControl(new GoAnsweringTarget<PromotingControl, PromotingAnswer>(answer_));
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_speed, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
  }
  ~LoopPromotionTest() override {
    GoMain::Instance().TargetSettings().SetTargetControl(new GoTargetControl);
    Shared().SetEntryInfo(nullptr, {}, GoOptimizeSettings{}, nullptr, {}, 0, {});
  }

private:
  PromotingAnswer answer_;
};

// The load through the pointer vP and its step vP = vP + 2.
std::string Walk(int p) { return "(load int " + Load(p, "int*") + ")"; }
std::string Step(int p) {
  return "sync Expression\n" + Store(p, "(addradd int* " + Load(p, "int*") + " " + Const(2) + ")", "int*");
}

// v1 = v4, guarded by v1 < v2 so that the loop is entered; then from v1 to below v2, `body`.
std::string EnteredLoop(const std::string& body) {
  return "enter\n" + Store(1, Load(4)) + "jump L5\nlabel L5\njumpt L6 " + Op("lt", Load(1), Load(2)) +
         "\njump L3\nlabel L6\njump L1\nlabel L1 unroll=4\njumpt L3 " + Op("ge", Load(1), Load(2)) + "\njump L2\nlabel L2\n" +
         body + "sync Expression\n" + Store(1, Op("add", Load(1), Const(1))) + "jump L1\nlabel L3\nleave 2\n";
}

TEST_F(LoopPromotionTest, ALoadThatAConditionalOperatorMaySkipIsNotReadAhead) {
  struct Case {
    std::string name;
    // v3 += the value, which loads through v6 under a conditional operator.
    std::string value;
  };
  const std::vector<Case> cases = {
      {"an arm of ?:", "(qmark int " + Load(5) + " (alt int " + Walk(6) + " " + Const(0) + "))"},
      {"the right of &&", "(land int " + Load(5) + " " + Walk(6) + ")"},
      {"the right of ||", "(lor int " + Load(5) + " " + Walk(6) + ")"},
  };
  // Read ahead through vP: a temporary's store of the load itself.
  const auto readsAhead = [](const std::string& result, int p) {
    return std::regex_search(result, std::regex("\\(varaddr int\\* v[0-9]+\\) \\(load int \\(load int\\* var=v" +
                                                std::to_string(p) + " "));
  };
  for (const Case& c : cases) {
    const std::string body = "sync Expression\n" + Store(3, Op("add", Load(3), c.value)) + Step(6) +
                             "sync Expression\n" + Store(7, Op("add", Load(7), Walk(8))) + Step(8);
    const std::string result = Unrolled(EnteredLoop(body));
    // The unconditional load through v8 beside it is read ahead, so the loop took the form.
    EXPECT_TRUE(readsAhead(result, 8)) << c.name << "\n" << result;
    EXPECT_FALSE(readsAhead(result, 6)) << c.name << "\n" << result;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoDeleteDeferred();
  }
}

}  // namespace
