// The generic plug-ins: what a target that overrides nothing gets, the answers only a target
// can give, and the module handler's ownership of what is installed.
#include "tests/compiler_core/lowlevel/GraphFixture.h"

#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"

namespace {

using testing::HasSubstr;

class EbkHandlersTest : public GraphFixture {};

TEST_F(EbkHandlersTest, TheGenericAnswers) {
  EbkHandler handler;
  EbkCrossCallHandler& crossCall = *handler.CrossCall();
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* load = Emit(graph, "LD A, #1");
  EbkCodeNode* branch = Emit(graph, "JREQ f");
  std::vector<EbkCodeNode*> extra;
  EXPECT_FALSE(crossCall.MayOutline(*load) || crossCall.IsOutlinable(*load, true, extra)) << "nothing to outline";
  EXPECT_TRUE(crossCall.VetoHoisting(branch, load)) << "no hoisting";
  EXPECT_FALSE(crossCall.UseTailSearch());
  EXPECT_EQ(crossCall.MaxCrossCallRounds(), -1);
  EXPECT_EQ(crossCall.MinCrossJumpCandidateSize(), 7u);
  EXPECT_EQ(crossCall.MinCrossJumpMatchSize(), 5u);
  EXPECT_TRUE(crossCall.TailEndsIncludeJumpsOut() && crossCall.RestrictEmptyFill());
  EXPECT_FALSE(crossCall.MakeTailJump(&graph, load, branch));
  EXPECT_TRUE(crossCall.SizeNotSmaller(*load, *branch));
  EXPECT_TRUE(crossCall.AttachedSetsEqual(*load, *branch));
  EXPECT_TRUE(crossCall.InstrEquals(&graph, &graph, load, load, *load->Instruction(), *load->Instruction()));

  BareOptimizationHandler hooks;
  EbkGraphGroup group;
  EXPECT_FALSE(hooks.TargetFlag() || hooks.OptionalQuery(&graph) || hooks.RedoGraphForDebugInfo(graph));
  EXPECT_FALSE(hooks.BeforeLayout(graph) || hooks.AfterLayout(graph) || hooks.BeforeJumpSizing(graph) ||
               hooks.AfterJumpSizing(graph) || hooks.BeforeUnreachable(graph) || hooks.AfterUnreachable(graph));
  EXPECT_FALSE(hooks.BeforeGroupStep(group) || hooks.AfterGroupStep(group) || hooks.BeforeModuleSteps() ||
               hooks.AfterModuleSteps() || hooks.BeforeOutput() || hooks.AfterOutput());
  EXPECT_EQ(hooks.FilterFirst(3, 4) + hooks.FilterSecond(5, 6) + hooks.FilterThird(7, 8), 15u);
  EbkInterproceduralCrossJumpHelper helper;
  EXPECT_TRUE(helper.PairAllowed(load, branch) && helper.FurtherTailAllowed(load, &graph, 0, 1));
  EXPECT_EQ(helper.PlaceTailGraphAfter({&graph}), nullptr);
}

TEST_F(EbkHandlersTest, TheMiddleOfAList) {
  EbkCrossCallHandler crossCall;
  EbkGraph& a = NewGraph("a");
  EbkGraph& b = NewGraph("b");
  EbkGraph& c = NewGraph("c");
  EbkGraph& d = NewGraph("d");
  EXPECT_EQ(crossCall.ChooseSubroutineGraph({&a}), &a);
  EXPECT_EQ(crossCall.ChooseSubroutineGraph({&a, &b, &c, &d}), &c);
  EXPECT_EQ(crossCall.ChooseSubroutineGraph({}), nullptr);
  EbkNode* nodes[] = {Emit(a, "NOP"), Emit(a, "INC A"), Emit(a, "DEC A"), Emit(a, "RET")};
  EXPECT_EQ(crossCall.PickMedian({nodes[0]}), nodes[0]);
  EXPECT_EQ(crossCall.PickMedian({nodes[0], nodes[1], nodes[2], nodes[3]}), nodes[2]);
}

TEST_F(EbkHandlersTest, WhatOnlyATargetCanAnswer) {
  EbkCrossCallHandler crossCall;
  BareInstructionHandler instructions;
  EbkGraph& graph = NewGraph("f");
  EXPECT_THAT(StopReport([&] { crossCall.MaxJumpSize(); }),
              HasSubstr(At("EbkCrossCallHandler::MaxJumpSize", "Must define this")));
  EXPECT_THAT(StopReport([&] { instructions.MakeUncondJump(&graph, &graph, graph.EntryLabel()); }),
              HasSubstr(At("EbkInstructionHandler::MakeUncondJump", "Must define this")));
  EXPECT_THAT(StopReport([&] { instructions.MakeJump(&graph, &graph, graph.EntryLabel(), nullptr); }),
              HasSubstr(At("EbkInstructionHandler::MakeUncondJump", "Must define this")))
      << "a jump is an unconditional jump unless the target says more";
  EXPECT_THAT(StopReport([&] { crossCall.MakeLocalCall(graph, &graph, graph.EntryLabel()); }),
              HasSubstr(At("EbkCrossCallHandler::MakeLocalCall", "Must define this")));
  EXPECT_THAT(StopReport([&] { crossCall.EmitLocalReturn(graph); }),
              HasSubstr(At("EbkCrossCallHandler::MakeLocalReturn", "Must define this")));
  EXPECT_THAT(StopReport([&] { crossCall.FcnJumpToSwitchTable(&graph, nullptr); }),
              HasSubstr(At("EbkCrossCallHandler::FcnJumpToSwitchTable", "Must define this")));
  EXPECT_THAT(StopReport([&] { crossCall.Picker(&graph); }), HasSubstr("Picker shouldn't be called"));
  EbkGraph subroutine(graph, 3, nullptr);
  subroutine.EmitInstruction(Instruction("RET"));
  EXPECT_THAT(StopReport([&] { crossCall.LocalCallSize(subroutine); }),
              HasSubstr("Couldn't find a label in the subroutine"));
}

// A handler owns what is installed in it, deletes what it replaces, and is each plug-in's
// owner.
TEST_F(EbkHandlersTest, InstalledPluginsBelongToTheHandler) {
  struct Counted final : BareOptimizationHandler {
    explicit Counted(int& deleted) : deleted_(deleted) {}
    ~Counted() override { ++deleted_; }
    int& deleted_;
  };
  int deleted = 0;
  {
    EbkHandler handler;
    EXPECT_EQ(handler.CrossCall()->Owner(), &handler);
    EXPECT_EQ(handler.Optimization(), nullptr);
    handler.InstallOptimization(std::make_unique<Counted>(deleted));
    EXPECT_EQ(handler.Optimization()->Owner(), &handler);
    handler.InstallOptimization(std::make_unique<Counted>(deleted));
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
