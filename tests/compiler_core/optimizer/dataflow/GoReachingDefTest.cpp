// The reaching-definition scan over small functions of the IR text form: what a hook sees as
// the last full definition and the latest clobber of a variable at each statement, with both
// kinds of context, along the dominator tree and at the merge definitions of successors.
#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Writes, for every statement it visits, what reaches it for one variable: "b2.1" names the
// second statement of block 2, "phi@b3" a merge definition of block 3, "-" nothing.
class Recorder final : public GoReachingDef {
public:
  Recorder(GoDataFlowImpl& flow, const GoVar& watched, bool detailed)
      : GoReachingDef(flow, flow.Universe(), detailed), watched_(watched) {
    for (const GoBasicBlock* block = DataFlowFixture::Shared().Blocks().First(); block; block = block->NextBlock()) {
      int index = 0;
      for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        names_[root] = "b" + std::to_string(block->Number()) + "." + std::to_string(index++);
      for (const GoPhiCvm* phi : flow.MergeTable().At(block->Number()))
        names_[phi] = "phi v" + std::to_string(phi->Variable()->CommonPart()->Serial()) + "@b" +
                      std::to_string(block->Number());
    }
  }
  std::vector<std::string> log;
  bool askList = false;
  bool askDeadMerge = false;

private:
  void Visit(const GoRootCvm& root) override {
    log.push_back(Name(&root) + ": full " + Name(LastFullDefinition(watched_)) + " clobber " +
                  Name(LatestClobber(watched_)) + " reaching " + Name(ReachingDefinition(watched_)));
    if (askList) (void)DefinitionList(static_cast<uint32_t>(watched_.Number()));
    if (!askDeadMerge) return;
    const GoBasicBlock* merged = DeadMergeSince(watched_, ReachingDefinition(watched_));
    log.back() += merged ? " dead merge at b" + std::to_string(merged->Number()) : "";
  }
  std::string Name(const GoRootCvm* root) const { return root ? names_.at(root) : "-"; }

  const GoVar& watched_;
  std::map<const GoRootCvm*, std::string> names_;  // looked up only
};

using ReachingDef = DataFlowFixture;

std::string StoreConstant(int v, int value) {
  return "expr (store int var=v" + std::to_string(v) + " off=0 (varaddr int* v" + std::to_string(v) + ") (const int " +
         std::to_string(value) + "))\n";
}
const std::string kTest = "(load int var=v2 off=0 (varaddr int* v2))";

std::vector<std::string> Scan(GoDataFlowImpl& flow, const GoVar& watched, bool detailed) {
  Recorder recorder(flow, watched, detailed);
  recorder.Scan(GoDominatorNode(DataFlowFixture::Shared().Blocks().First()));
  return recorder.log;
}

TEST_F(ReachingDef, StatementsOfOneBlock) {
  struct Case {
    const char* name;
    std::string statements;
    std::vector<std::string> log;  // from the second statement on
  };
  const std::string escape = "expr (fcall int (funcaddr int* g) (arg int* (argend void) (varaddr int* v1)))\n";
  const std::string pointerStore = "expr (store int (load int* var=v5 off=0 (varaddr int** v5)) (const int 3))\n";
  const Case cases[] = {
      {"nothing defined yet", "expr (load int var=v1 off=0 (varaddr int* v1))\n",
       {"b1.1: full - clobber - reaching -"}},
      {"a direct store defines", StoreConstant(1, 1) + StoreConstant(2, 2),
       {"b1.1: full - clobber - reaching -", "b1.2: full b1.1 clobber - reaching b1.1"}},
      {"a store through a pointer after a direct store clobbers",
       escape + StoreConstant(1, 1) + pointerStore + StoreConstant(2, 2),
       {"b1.1: full - clobber - reaching -", "b1.2: full - clobber b1.1 reaching b1.1",
        "b1.3: full b1.2 clobber - reaching b1.2", "b1.4: full b1.2 clobber b1.3 reaching b1.3"}},
  };
  for (bool detailed : {false, true})
    for (const Case& c : cases) {
      GoDataFlowImpl& flow = Compute("enter\n" + c.statements + "leave 2\n");
      std::vector<std::string> log = Scan(flow, Var(1), detailed);
      log.erase(log.begin());  // the entry
      log.resize(c.log.size());
      EXPECT_EQ(log, c.log) << c.name << (detailed ? ", detailed" : ", simple");
    }
}

TEST_F(ReachingDef, AWholeStoreDefinesTheSubVariablesAndASmallerOneClobbersThem) {
  GoVar::Common& whole = Var(60);
  GoVarTab& table = Shared().VarTab();
  GoVar::Common* low = table.NewSubVariable(&whole, Universe().TypeNamed("uchar"), "low", 0);
  table.AdmitPending();
  const std::string text = "enter\nexpr (store int var=v60 off=0 (varaddr int* v60) (const int 1))\n"
                           "expr (store uchar var=v60 off=1 (varaddr uchar* v60) (const uchar 2))\n"
                           "expr (const int 0)\nleave 2\n";
  for (bool detailed : {false, true}) {
    GoDataFlowImpl& flow = Compute(text);
    const std::vector<std::string> log = Scan(flow, *low, detailed);
    EXPECT_EQ(log[2], "b1.2: full b1.1 clobber - reaching b1.1");
    EXPECT_EQ(log[3], "b1.3: full b1.1 clobber b1.2 reaching b1.2");
  }
}

TEST_F(ReachingDef, ABlockShowsTheMergesOfEachSuccessorAndSiblingsStayApart) {
  // Block 1 -> 3, 2; block 2: v1 = 2, -> 3, 4; block 3: read v1, v1 = 3, -> 4; block 4: read
  // v1. Blocks 3 and 4 merge v1, live at both.
  const std::string read = "expr (load int var=v1 off=0 (varaddr int* v1))\n";
  const std::string text = "enter\njumpt L1 " + kTest + "\njump L3\nlabel L3\n" + StoreConstant(1, 2) + "jumpt L1 " +
                           kTest + "\njump L2\nlabel L1\n" + read + StoreConstant(1, 3) + "jump L2\nlabel L2\n" +
                           "expr (load int var=v1 off=0 (varaddr int* v1))\nleave 2\n";
  GoDataFlowImpl& flow = Compute(text);
  const std::vector<std::string> log = Scan(flow, Var(1), false);
  std::string all;
  for (const std::string& line : log) all += line + "\n";
  // Block 2 (v1 = 2) goes on to blocks 4 and 3, both with a merge of v1.
  EXPECT_NE(all.find("b2.3: full b2.1 clobber - reaching b2.1\n"
                     "phi v1@b4: full b2.1 clobber - reaching b2.1\nphi v1@b3: full b2.1 clobber - reaching b2.1\n"),
            std::string::npos)
      << all;
  // Block 3 (v1 = 3), a sibling of block 2 below block 1, starts from its own merge, never
  // from its sibling's store.
  EXPECT_NE(all.find("b3.0: full phi v1@b3 clobber - reaching phi v1@b3\nb3.1: full phi v1@b3"), std::string::npos)
      << all;
  EXPECT_NE(all.find("b4.1: full phi v1@b4 clobber - reaching phi v1@b4\n"), std::string::npos) << all;
}

TEST_F(ReachingDef, AMergeOfAVariableDeadThereStillChangesIt) {
  // 1: v1 = 1.  2 (loop head): read v2; v1 = 2; if (v2) goto 2.  3: return. v1 is never read:
  // block 2 merges it without a merge definition, so the store of block 1 seems to reach the
  // read of v2 on every round; the dead merge says it has changed since, until the store of
  // block 2 itself.
  const std::string text = "enter\n" + StoreConstant(1, 1) + "jump L1\nlabel L1\nexpr " + kTest + "\n" +
                           StoreConstant(1, 2) + "jumpt L1 " + kTest + "\njump L2\nlabel L2\nleave 2\n";
  GoDataFlowImpl& flow = Compute(text);
  ASSERT_TRUE(flow.MergeTable().At(2).empty());
  Recorder recorder(flow, Var(1), false);
  recorder.askDeadMerge = true;
  recorder.Scan(GoDominatorNode(Shared().Blocks().First()));
  std::string all;
  for (const std::string& line : recorder.log) all += line + "\n";
  EXPECT_NE(all.find("b1.2: full b1.1 clobber - reaching b1.1\n"), std::string::npos) << all;
  EXPECT_NE(all.find("b2.1: full b1.1 clobber - reaching b1.1 dead merge at b2\n"
                     "b2.2: full b1.1 clobber - reaching b1.1 dead merge at b2\n"
                     "b2.3: full b2.2 clobber - reaching b2.2\n"),
            std::string::npos)
      << all;
}

TEST_F(ReachingDef, OnlyTheDetailedContextKeepsTheDefinitionList) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  GoDataFlowImpl& flow = Compute("enter\n" + StoreConstant(1, 1) + "leave 2\n");
  Recorder detailed(flow, Var(1), true);
  detailed.askList = true;
  detailed.Scan(GoDominatorNode(Shared().Blocks().First()));
  EXPECT_EXIT(RunAsTheCompiler([&] {
                Recorder simple(flow, Var(1), false);
                simple.askList = true;
                simple.Scan(GoDominatorNode(Shared().Blocks().First()));
              }),
              testing::ExitedWithCode(3), "GoReachingDef SimpleContext should not be[[:space:]]+called");
}

}  // namespace
