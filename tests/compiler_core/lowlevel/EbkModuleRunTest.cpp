// The module steps as a whole: what runs without the module passes, where jump tables placed
// outside the code are written, the checks before anything is written, and that flows and
// layouts are made again only when a change made them stale.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/util/GePhaseTimer.h"

#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The phase trace of the whole program goes here once a test asks for it.
std::ostringstream& Trace() {
  static std::ostringstream trace;
  static const bool enabled = [] {
    GeTracerSetStream(&trace);
    GeTracerEnableTrace();
    return true;
  }();
  (void)enabled;
  return trace;
}

class WithoutModulePasses : public ModuleFixture {
protected:
  WithoutModulePasses() : ModuleFixture(0x1000) {}
};

TEST_F(WithoutModulePasses, OnlyTheUnreachableCodeStepAndTheFinalLayoutRun) {
  std::ostringstream& trace = Trace();
  trace.str("");
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Emit(f, "JP inside");
  Place(f, "inside");
  Emit(f, "JP g", EbkCodeNode::kLeavesGraph);
  Emit(f, "NOP");
  Emit(g, "NOP");
  Emit(g, "NOP");
  g.EmitPad(2);
  Emit(g, "RET");
  Done();
  handler->ModuleRun();
  EXPECT_THAT(trace.str(), Not(HasSubstr("inter-jump")));
  EXPECT_THAT(Written(0).Lines(), ElementsAre("JP        g|3"))
      << "the unreachable-code step drops the jump to the next label and the code after the jump out; no "
         "sizing and no joining: the jump out stays as made";
  EXPECT_THAT(Written(1).Lines(), ElementsAre("NOP|1", "NOP|1", "DS8       1|1", "RET|1")) << "the pad became padding";
  EXPECT_TRUE(handler->GraphOrder().Empty());
}

class EbkModuleRunTest : public ModuleFixture {
protected:
  // An outside table of one case, two bytes a line, in TABLES.
  EbkSwitchNode* OutsideTable(EbkGraph& graph, const std::string& target, bool keepWithGroup) {
    EbkSwitchPlacement placement;
    placement.outside = true;
    placement.size = 4;
    placement.segment = &Segment("TABLES");
    placement.keepWithGroup = keepWithGroup;
    EbkSwitchNode* node = graph.EmitSwitch(Switch(target, {target}), placement, nullptr);
    Place(graph, target);
    Emit(graph, "RET");
    return node;
  }
  std::vector<std::string> PartsWritten() {
    std::vector<std::string> parts;
    for (size_t index = 0; index < output.PartCount(); ++index)
      parts.push_back(Written(index).Name() + " " + Written(index).Description().substr(Written(index).Description().find("type=")));
    return parts;
  }
};

// a's table follows a; b falls into c, so b's table waits until after c; c's table goes to
// the end of the group, as it does not keep with it.
TEST_F(EbkModuleRunTest, TablesOutsideTheCodeFollowTheirGraphOrTheGroup) {
  EbkGraph& a = Function("a");
  EbkGraph& b = Function("b");
  EbkGraph& c = Function("c");
  OutsideTable(a, "ta", true);
  OutsideTable(b, "tb", true);
  OutsideTable(c, "tc", false);
  Done();
  b.SetFallsIntoNext(true);
  handler->ModuleRun();
  EXPECT_THAT(PartsWritten(), ElementsAre("CODE type=0 flag=0", "TABLES type=2 flag=0", "CODE type=0 flag=0",
                                          "CODE type=2 flag=0", "TABLES type=2 flag=0", "TABLES type=2 flag=0"));
  EXPECT_EQ(Written(1).Events().front(), "label <Jumptable for a>");
  EXPECT_EQ(Written(4).Events().front(), "label <Jumptable for b>");
  EXPECT_EQ(Written(5).Events().front(), "label <Jumptable for c>");
}

TEST_F(WithoutModulePasses, NothingIsWrittenWithABranchOutOfRange) {
  EbkGraph& f = Function("f");
  Emit(f, "JREQ far");
  for (int i = 0; i < 130; ++i) Emit(f, "NOP");
  Place(f, "far");
  Emit(f, "RET");
  Done();
  EXPECT_THAT(StopReport([&] { handler->ModuleRun(); }),
              HasSubstr(At("EbkHandler::ModuleRun", "branch out of range in f to far")));
  EXPECT_EQ(output.PartCount(), 0u);
}

TEST_F(EbkModuleRunTest, AShortBranchOutOfItsGroupIsNeverSafe) {
  EbkGraph& main = Function("main", "CODE", true);
  Function("g");
  Emit(main, "CALL g");
  Emit(main, "JRA g", EbkCodeNode::kLeavesGraph);
  Done();
  EXPECT_THAT(StopReport([&] { handler->ModuleRun(); }), HasSubstr("branch out of range in main to g"));
}

TEST_F(EbkModuleRunTest, AGraphLinkMustNameAGraphOfTheModule) {
  EbkGraph& f = Function("f");
  Emit(f, "RET");
  EbkGraph gone(f, 3, nullptr);
  f.AddGraphLink(&gone);
  Done();
  EXPECT_THAT(StopReport([&] { handler->ModuleRun(); }), HasSubstr("f links a graph no longer in the module order"));
}

// 200 functions of 80 nodes with 25 branches and calls, some of which grow: the flows and
// layouts are made a fixed number of times per graph, however many nodes and branches it has.
TEST_F(EbkModuleRunTest, FlowsAndLayoutsAreMadeOnlyWhenStale) {
  const int functions = 200;
  std::vector<EbkGraph*> graphs;
  for (int n = 0; n < functions; ++n) graphs.push_back(&Function("f" + std::to_string(n)));
  for (int n = 0; n < functions; ++n) {
    EbkGraph& graph = *graphs[n];
    const std::string top = "top" + std::to_string(n);
    Place(graph, top);
    for (int i = 0; i < 12; ++i) {
      Emit(graph, "LDW X, #1");
      Emit(graph, "JRNE " + top);
    }
    for (int i = 0; i < 40; ++i) Emit(graph, "LDW X, #2");
    Emit(graph, "JREQ " + top);
    if (n + 1 < functions) Emit(graph, "CALL f" + std::to_string(n + 1));
    Emit(graph, "RET");
  }
  Done();
  const EbkLayoutCounts before = EbkGraph::Counts();
  handler->ModuleRun();
  const uint64_t flows = EbkGraph::Counts().flowBuilds - before.flowBuilds;
  const uint64_t layouts = EbkGraph::Counts().layouts - before.layouts;
  // Flows: once after the spans start short, once after they grew. Layouts: the group's chain
  // for each sizing pass (two grow, one is quiet), the final layout and the write-out.
  EXPECT_LE(flows, 2u * functions);
  EXPECT_LE(layouts, 5u * functions);
  EXPECT_THAT(Written(0).Lines(), testing::Contains("JP        top0|3"));
  EXPECT_THAT(Written(0).Lines(), testing::Contains("CALLR     f1|2"));
}

}  // namespace
