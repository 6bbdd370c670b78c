// Pointer-addition chains in a loop, regrouped by invariance: shapes the C front end never
// delivers (it moves a constant offset outermost itself).
#include "compiler_core/optimizer/looptransforms/GoReassociator.h"
#include "tests/compiler_core/optimizer/looptransforms/UnrollFixture.h"

namespace {

using namespace loop_text;

// p (v4) and k (v5) stay unchanged in the loop; i (v1) counts.
const std::string kBase = "(load int* var=v4 off=0 (varaddr int** v4))";
std::string AddressAdd(const std::string& a, const std::string& b) { return "(addradd int* " + a + " " + b + ")"; }

class ReassociatorTest : public UnrollFixture {
protected:
  std::string Reassociated(const std::string& address) {
    const std::string text = HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Load(2)),
                                            Store(3, Op("add", Load(3), "(load int " + address + ")")),
                                            Store(1, Op("add", Load(1), Const(1))));
    Analyse(text);
    GoLoop* root = Shared().ControlFlow()->LoopTree();
    GoAttachLoopInformation(root, analysis.get(), Shared(), nullptr);
    GoLoopOptimizerState state(Shared());
    // Advanced to the state of the per-loop passes, where a change is taken.
    while (state.State() != 4) state.Event(0);
    GoReassociateLoops(Shared(), state, root, *analysis);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};

TEST_F(ReassociatorTest, TheInvariantOffsetGoesNextToTheBaseAndAConstantStaysOutside) {
  const std::string i = Load(1);
  const std::string k = Load(5);
  const std::string four = Const(4);
  struct Case {
    std::string name;
    std::string address;
    std::string wanted;
  };
  const std::vector<Case> cases = {
      // The constant in the middle: k moves next to p, i outermost.
      {"((p + i) + 4) + k", AddressAdd(AddressAdd(AddressAdd(kBase, i), four), k),
       AddressAdd(AddressAdd(AddressAdd(kBase, k), four), i)},
      // A constant outermost stays there, the rest sorted below it.
      {"((p + i) + k) + 4", AddressAdd(AddressAdd(AddressAdd(kBase, i), k), four),
       AddressAdd(AddressAdd(AddressAdd(kBase, k), i), four)},
      {"((p + k) + i) + 4", AddressAdd(AddressAdd(AddressAdd(kBase, k), i), four),
       AddressAdd(AddressAdd(AddressAdd(kBase, k), i), four)},
  };
  for (const Case& c : cases) {
    const std::string result = Reassociated(c.address);
    EXPECT_NE(result.find(c.wanted), std::string::npos) << c.name << "\n" << result;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoDeleteDeferred();
  }
}

}  // namespace
