// The module debug step on T8 modules: code no function shares keeps its code and loses only
// the sync points nothing needs; an entry into shared code gets its outline call point, the
// statement current at the entry in the shared code, a label to return to and the records of
// its outline points, and the caller goes on with the statement the called code ended at.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkModuleDebugInfoTest : public ModuleFixture {
protected:
  // A subroutine graph of cross call placed after `after`, entered at `label` (an
  // interprocedural label).
  EbkGraph& Subroutine(EbkGraph& after, const std::string& label) {
    EbkGraph& piece = *new EbkGraph(after, 3, nullptr);
    handler->GraphOrder().InsertGraphAfter(&piece, &after, true);
    Place(piece, label)->Label()->AddFlags(EbkLabel::kKept);
    return piece;
  }

  static const DiStatement* Continued(const EbkNode* node) {
    const EbkSyncNode* sync = node ? node->AsSyncNode() : nullptr;
    if (!sync || !sync->Info() || sync->Info()->Continuations().empty()) return nullptr;
    return ResolveStatementContinuation(sync->Info()->Continuations().back()->AsStatement());
  }

  DiSimpleStatement caller{1, DiSourceRange()}, callee{1, DiSourceRange()};
  const uint32_t crossCall = EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall;
};

TEST_F(EbkModuleDebugInfoTest, CodeNoFunctionSharesKeepsItsCodeAndLosesOnlyUnneededSyncPoints) {
  EbkGraph& f = Function("f");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  f.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  f.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* ret = Emit(f, "RET");
  f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkGraph& g = Function("g");
  EbkSyncNode* first = g.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* call = g.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* callF = Emit(g, "CALL f");
  EbkSyncNode* back = g.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* gRet = Emit(g, "RET");
  Done();
  EXPECT_EQ(ModuleDebugInfo(handler->GraphOrder()), 2u) << "each graph is solved once";
  EXPECT_THAT(Nodes(f), ElementsAre(statement, ret));
  EXPECT_THAT(Nodes(g), ElementsAre(first, call, callF, back, gRet));
}

TEST_F(EbkModuleDebugInfoTest, AFunctionThatRunsIntoAnotherOneKeepsItsOutline) {
  EbkGraph& f = Function("f");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({&caller}), nullptr);
  EbkCodeNode* nop = Emit(f, "NOP");
  EbkGraph& g = Function("g");
  EbkCodeNode* ret = Emit(g, "RET");
  Done();
  ModuleDebugInfo(handler->GraphOrder());
  EXPECT_THAT(Nodes(f), ElementsAre(statement, nop));
  EXPECT_THAT(Nodes(g), ElementsAre(ret));
}

// f calls the subroutine without an outline call point: the call gets one listing a new
// outline of the subroutine, that outline starts with a copy of f's statement, f goes on after
// the call with the statement that outline ended at, behind a new label to return to, and the
// subroutine's return gets an outline return point back to f's outline.
TEST_F(EbkModuleDebugInfoTest, ACrossCallEntersItsSubroutineUnderAnOutlineOfItsOwn) {
  EbkGraph& f = Function("f");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({&caller}), nullptr);
  EbkCodeNode* call = Emit(f, "CALL sub", crossCall);
  EbkCodeNode* nop = Emit(f, "NOP");
  EbkCodeNode* ret = Emit(f, "RET");
  EbkGraph& piece = Subroutine(f, "sub");
  EbkOutline* own = piece.DefaultOutline();
  EbkSyncNode* inner = piece.EmitStatementSync(EbkSyncInfo::New({&callee}), own);
  EbkCodeNode* back = Emit(piece, "RET", EbkCodeNode::kLocalReturn);
  Done();
  ModuleDebugInfo(handler->GraphOrder());

  const std::vector<EbkNode*> inF = Nodes(f);
  ASSERT_EQ(inF.size(), 7u);
  EXPECT_EQ(inF[0], statement);
  const EbkOutlineCallPointSyncNode* entry = inF[1]->AsOutlineCallPointSyncNode();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Outline(), f.DefaultOutline());
  ASSERT_EQ(entry->OutlineList().size(), 1u);
  EbkOutline* shared = entry->OutlineList().front();
  EXPECT_EQ(shared->Container(), &piece);
  EXPECT_EQ(inF[2], call);
  ASSERT_NE(inF[3]->AsLabelNode(), nullptr) << "the call returns to a label of its own";
  EXPECT_EQ(inF[4]->AsStatementSyncNode()->Outline(), f.DefaultOutline());
  EXPECT_EQ(Continued(inF[4]), &caller) << "the new outline ends at the statement it started with";
  EXPECT_EQ(inF[5], nop);
  EXPECT_EQ(inF[6], ret);
  ASSERT_EQ(entry->Info()->Gates().size(), 1u);
  EXPECT_EQ(entry->Info()->Outline(), f.DefaultOutline()->Number());

  const std::vector<EbkNode*> sub = Nodes(piece);
  ASSERT_EQ(sub.size(), 5u);
  EXPECT_EQ(sub[0]->AsLabelNode()->Outlines(), std::vector<EbkOutline*>{shared});
  EXPECT_EQ(sub[1]->AsStatementSyncNode()->Outline(), shared);
  EXPECT_EQ(Continued(sub[1]), &caller) << "the entry carries f's statement in";
  EXPECT_EQ(sub[2], inner);
  const EbkOutlineReturnPointSyncNode* leave = sub[3]->AsOutlineReturnPointSyncNode();
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(leave->Outline(), shared);
  EXPECT_EQ(leave->OutlineList(), std::vector<EbkOutline*>{f.DefaultOutline()});
  EXPECT_EQ(sub[4], back);
}

// The cross-call pass left a call point listing the subroutine's outline, which has a
// statement of its own: f goes on after the call with a copy of that statement, and the
// subroutine's outline, which starts with a statement, gets no copy of f's.
TEST_F(EbkModuleDebugInfoTest, AfterACrossCallTheCallerGoesOnWithTheCalledOutlinesLastStatement) {
  EbkGraph& f = Function("f");
  EbkGraph& piece = Subroutine(f, "sub");
  EbkOutline* shared = piece.NewOutline();
  f.EmitStatementSync(EbkSyncInfo::New({&caller}), nullptr);
  EbkNode* entry = f.EmitOutlineCallPointSync({shared}, f.DefaultOutline());
  EbkCodeNode* call = Emit(f, "CALL sub", crossCall);
  Emit(f, "RET");
  piece.First()->AsLabelNode()->AddOutline(shared);
  EbkSyncNode* inner = piece.EmitStatementSync(EbkSyncInfo::New({&callee}), shared);
  Emit(piece, "RET", EbkCodeNode::kLocalReturn);
  Done();
  ModuleDebugInfo(handler->GraphOrder());
  const std::vector<EbkNode*> inF = Nodes(f);
  ASSERT_EQ(inF.size(), 6u);
  EXPECT_EQ(inF[1], entry);
  EXPECT_EQ(inF[2], call);
  EXPECT_NE(inF[3]->AsLabelNode(), nullptr);
  EXPECT_EQ(Continued(inF[4]), &callee);
  EXPECT_EQ(Nodes(piece)[1], inner);
  EXPECT_NE(Nodes(piece)[2]->AsOutlineReturnPointSyncNode(), nullptr);
}

TEST_F(EbkModuleDebugInfoTest, OutlinePointsOfTwoOutlinesInOneRecordStop) {
  EbkSyncInfo record;
  record.AddOverlayGate(1, 0, 0);
  EXPECT_THAT(StopReport([&] { record.AddOverlayGate(2, 1, 0); }),
              HasSubstr("Combinding debug info from different source outlines."));
}

}  // namespace
