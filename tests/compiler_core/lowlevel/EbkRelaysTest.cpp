// The relay step of the inter-jump step on T8 groups: without the module's relay bit (STM8's
// word) nothing happens; with it, three long jumps to one function get a relay between the
// graphs, two do not, and a jump of a graph without its own relay bit keeps its way.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkJumpInfo.h"
#include "compiler_core/lowlevel/EbkRelays.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <sstream>

namespace {

using Flags = EbkOptimizationHandler;

class EbkRelaysTest : public ModuleFixture {
protected:
  EbkRelaysTest() : ModuleFixture(T8OptimizationHandler::kStm8ModuleFlags | Flags::kRelays) {}

  EbkGraphGroup& Group() { return *handler->GraphOrder().GroupList().front(); }

  // dest, 200 bytes of other code, then one function per entry that jumps to dest (each with
  // its own relay bit as given) after a byte of its own.
  std::vector<EbkCodeNode*> Module(const std::vector<bool>& relayBits) {
    EbkGraph& dest = Function("dest");
    Emit(dest, "RET");
    EbkGraph& far = Function("far");
    for (int i = 0; i < 100; ++i) Emit(far, "LDW X,?w0");
    Emit(far, "RET");
    std::vector<EbkCodeNode*> jumps;
    for (size_t index = 0; index < relayBits.size(); ++index) {
      EbkGraph& graph = Function("f" + std::to_string(index));
      Emit(graph, "NOP");
      jumps.push_back(Emit(graph, "JRA dest", EbkCodeNode::kLeavesGraph));
    }
    Done();
    for (size_t index = 0; index < relayBits.size(); ++index) {
      EbkGraph& graph = *jumps[index]->Graph();
      const uint32_t options = graph.OptionFlags() | EbkGraph::kRelayFlag;
      graph.SetOptionFlags(relayBits[index] ? options : options & ~EbkGraph::kRelayFlag);
    }
    return jumps;
  }
  std::vector<EbkGraph*> Relays() const {
    std::vector<EbkGraph*> relays;
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs())
      if (graph->Kind() != EbkGraph::kFunction) relays.push_back(graph);
    return relays;
  }
  static EbkLabel* Target(const EbkCodeNode& jump) { return jump.Instruction()->Destination(); }
};

TEST_F(EbkRelaysTest, ThreeLongJumpsToOneFunctionShareARelay) {
  const std::vector<EbkCodeNode*> jumps = Module({true, true, true});
  EbkInterJump(*handler, Group());
  ASSERT_EQ(Relays().size(), 1u);
  EbkGraph& relay = *Relays().front();
  EbkLabel* entry = relay.FirstObjectNode()->AsLabelNode()->Label();
  for (EbkCodeNode* jump : jumps) {
    EXPECT_EQ(Target(*jump), entry);
    EXPECT_EQ(jump->Size(), 2u) << "short to the relay";
  }
  const EbkCodeNode& far = *relay.LastObjectNode()->AsCodeNode();
  EXPECT_EQ(Target(far), Label("dest"));
  EXPECT_EQ(far.Size(), 3u);
  EXPECT_EQ(handler->GraphOrder().NextGraphInGroup(&relay), jumps.front()->Graph())
      << "placed where the jumps still reach it, nearest to where they go";
}

TEST_F(EbkRelaysTest, TwoLongJumpsGetNoRelay) {
  const std::vector<EbkCodeNode*> jumps = Module({true, true});
  EbkInterJump(*handler, Group());
  EXPECT_TRUE(Relays().empty());
  for (EbkCodeNode* jump : jumps) EXPECT_EQ(Target(*jump), Label("dest"));
}

TEST_F(EbkRelaysTest, AJumpOfAGraphWithoutItsRelayBitKeepsItsWay) {
  const std::vector<EbkCodeNode*> jumps = Module({true, false, true, true});
  EbkInterJump(*handler, Group());
  ASSERT_EQ(Relays().size(), 1u);
  EXPECT_EQ(Target(*jumps[1]), Label("dest"));
  EXPECT_EQ(jumps[1]->Size(), 3u);
  for (size_t index : {0u, 2u, 3u}) EXPECT_NE(Target(*jumps[index]), Label("dest")) << index;
}

// STM8's module word lacks the relay bit: the step does nothing and says so.
TEST_F(EbkRelaysTest, WithoutTheModulesRelayBitNothingHappens) {
  Module({true, true, true});
  Flags::ClearFlags(Flags::kRelays);
  std::ostringstream trace;
  GeTracerSetStream(&trace);
  GeTracerEnableTrace();
  EXPECT_FALSE(EbkRelayModule(*handler, Group()));
  EbkInterJump(*handler, Group());
  static std::ostream quiet(nullptr);
  GeTracerSetStream(&quiet);
  EXPECT_TRUE(Relays().empty());
  EXPECT_EQ(trace.str().find("Relay"), std::string::npos) << trace.str();
}

}  // namespace
