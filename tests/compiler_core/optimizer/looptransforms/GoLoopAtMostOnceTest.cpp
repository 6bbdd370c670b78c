// Loops whose trip bound lets them run at most once: which lose their back edges, and what
// becomes of their exit tests.
#include "tests/compiler_core/optimizer/looptransforms/UnrollFixture.h"

namespace {

using namespace loop_text;

const std::string kStep = Store(1, Op("add", Load(1), Const(1)));
const std::string kBody = "sync Expression\n" + Store(3, Op("add", Load(3), Load(1)));
// v2 & 3: a limit from 0 to 3.
const std::string kLimit = Op("and", Load(2), Const(3));

using LoopAtMostOnceTest = UnrollFixture;

TEST_F(LoopAtMostOnceTest, BackEdgesGoToTheExitWhereTheBoundAllows) {
  struct Case {
    std::string name;
    std::string text;
    // What the result holds, in order, as printed (labels named afresh by their order).
    std::vector<std::string> parts;
  };
  const std::string headTest = Op("ge", Load(1), kLimit);
  // The end of the body's last statement, the step v1 + 1.
  const std::string stepEnd = "(const int 1)))\n";
  const std::vector<Case> cases = {
      // From 2 to below v2 & 3: runs once at most, and the test still decides whether.
      {"top-tested, bound 1", HeadTestedLoop(Store(1, Const(2)), headTest, kBody, kStep),
       {"label L1\njumpt L2 (ge int (load int var=v1", stepEnd + "jump L2\nblock 4\nlabel L2\nleave"}},
      // From 3: never runs, but with its test first the loop is left to other passes.
      {"top-tested, bound 0", HeadTestedLoop(Store(1, Const(3)), headTest, kBody, kStep),
       {"label L1\njumpt L2 (ge int (load int var=v1", stepEnd + "jump L1\nblock 4"}},
      // Tested at the bottom after the step, from 3 to below (v2 & 3) + 1: one run.
      {"bottom-tested, bound 0",
       "enter\n" + Store(1, Const(3)) + "jump L1\nlabel L1\n" + kBody + kStep + "jumpt L1 " +
           Op("lt", Load(1), Op("add", kLimit, Const(1))) + "\njump L3\nlabel L3\nleave 2\n",
       {stepEnd + "jumpt L2 (const int 0)\njump L2\nblock 3\nlabel L2\nleave"}},
      // Code in the header before a test that never goes on: the test leaves at once.
      {"header code, bound 0",
       "enter\n" + Store(1, Const(5)) + "jump L1\nlabel L1\n" + kBody + "jumpt L3 " +
           Op("ge", Load(1), Op("add", kLimit, Const(2))) + "\njump L2\nlabel L2\n" + kStep +
           "jump L1\nlabel L3\nleave 2\n",
       {"jumpt L2 (const int 1)\njump L3", stepEnd + "jump L2\nblock 4\nlabel L2\nleave"}},
  };
  for (const Case& c : cases) {
    const std::string result = Unrolled(c.text);
    size_t at = 0;
    for (const std::string& part : c.parts) {
      at = result.find(part, at);
      EXPECT_NE(at, std::string::npos) << c.name << ": " << part << "\n" << result;
      if (at == std::string::npos) break;
    }
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoDeleteDeferred();
  }
}

}  // namespace
