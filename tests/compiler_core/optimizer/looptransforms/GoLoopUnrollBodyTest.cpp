// What a loop body may hold for the unroller to copy it under #pragma unroll.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/looptransforms/UnrollFixture.h"

namespace {

using namespace loop_text;

// From 0 to 8 by 1, one block tested at the bottom, asked to unroll by 2.
const std::string kPragmaLoop = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1 unroll=2\nsync Expression\n" +
                          Store(3, Op("add", Load(3), Load(1))) + Store(1, Op("add", Load(1), Const(1))) +
                          "jumpt L1 " + Op("lt", Load(1), Const(8)) + "\njump L3\nlabel L3\nleave 2\n";

using LoopUnrollBodyTest = UnrollFixture;

// The copier cannot copy an exception switch (its handlers belong to one try statement), so a
// body holding one is left alone even under a pragma, where the compiler would otherwise stop.
TEST_F(LoopUnrollBodyTest, AnExceptionSwitchKeepsTheLoopEvenUnderAPragma) {
  struct Case {
    std::string name;
    bool exceptionSwitch;
    size_t bodies;
  };
  const std::vector<Case> cases = {{"plain body", false, 2}, {"exception switch", true, 1}};
  for (const Case& c : cases) {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_speed, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    const std::string result = Unrolled(kPragmaLoop, [&](GoLoop* loop) {
      if (!c.exceptionSwitch) return;
      GoBasicBlock* header = loop->Header();
      (new GoExceptionSwitchCvm(true, true))->InsertBefore(header->NextRoot(header->Roots().First()));
    });
    size_t bodies = 0;
    for (size_t at = result.find("sync Expression"); at != std::string::npos; at = result.find("sync Expression", at + 1))
      ++bodies;
    EXPECT_EQ(bodies, c.bodies) << c.name << "\n" << result;
    EXPECT_EQ(result.find("exswitch") != std::string::npos, c.exceptionSwitch) << c.name << "\n" << result;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoDeleteDeferred();
  }
}

}  // namespace
