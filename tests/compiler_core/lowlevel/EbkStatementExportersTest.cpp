// Statement stepping along the flow on T8 graphs: a statement is repeated before code that
// the statement placed last does not reach, the receiver learns which statement follows
// which and where the code exits, and the block's sync writer places each statement once.
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"

#include "compiler_core/lowlevel/EbkDebugEmission.h"
#include "compiler_core/lowlevel/EbkStatementExporters.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class EbkStatementExportersTest : public GraphFixture {
protected:
  EbkGraph& f = NewGraph("f");
  DiSimpleStatement first{0, DiSourceRange()}, second{0, DiSourceRange()};

  EbkSyncNode* Statement(DiSimpleStatement& step) { return f.EmitStatementSync(EbkSyncInfo::New({&step}), nullptr); }
  static std::string Step(const EbkSyncNode* node) {
    return std::to_string(node->Info()->Continuations().back()->CreationNumber());
  }
};

// s1; JREQ other; s2; JRA done; other: NOP; done: RET. The NOP is reached from s1 only, but
// s2 stands last before it.
TEST_F(EbkStatementExportersTest, CodeReachedFromAnotherStatementGetsACopyOfItBefore) {
  EbkSyncNode* s1 = Statement(first);
  Emit(f, "JREQ other");
  EbkSyncNode* s2 = Statement(second);
  Emit(f, "JRA done");
  EbkLabelNode* other = Place(f, "other");
  EbkCodeNode* nop = Emit(f, "NOP");
  Place(f, "done");
  Emit(f, "RET");
  f.SetDone(false);
  LinearizeStatements(f);
  EbkStatementSyncNode* copy = other->Next()->AsStatementSyncNode();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Next(), nop);
  EXPECT_EQ(copy->Outline(), s1->AsStatementSyncNode()->Outline());
  ASSERT_NE(copy->Info(), nullptr);
  EXPECT_NE(copy->Info(), s1->Info());
  EXPECT_EQ(copy->Info()->Continuations().size(), 1u);
  EXPECT_NE(copy->Info()->Continuations()[0], s2->Info()->Continuations()[0]);
  // Nothing more to repeat once the layout agrees with the flow.
  const size_t nodes = Nodes(f).size();
  LinearizeStatements(f);
  EXPECT_EQ(Nodes(f).size(), nodes);
}

TEST_F(EbkStatementExportersTest, TheReceiverLearnsSuccessorsAndExits) {
  EbkSyncNode* s1 = Statement(first);
  Emit(f, "JREQ done");
  EbkSyncNode* s2 = Statement(second);
  Emit(f, "NOP");
  Place(f, "done");
  Emit(f, "RET");
  f.SetDone(false);
  RecordingPart part("p", "");
  EbkDebugReceiver receiver(part);
  ReportStatementReachability(f, receiver);
  EXPECT_THAT(part.Events(), UnorderedElementsAre("edge " + Step(s1) + " " + Step(s2), "exit " + Step(s1),
                                                  "exit " + Step(s2)));
}

// Sync points carry continuations: the block gets each continuation, and the statement itself
// only after its first one, so that the line table has one row per statement.
TEST_F(EbkStatementExportersTest, TheSyncWriterPlacesAStatementAtItsFirstContinuationOnly) {
  RecordingPart part("p", "");
  RecordingOutput output;
  EbkBlockSyncWriter writer(&part, output);
  std::unique_ptr<EbkSyncInfo> at(EbkSyncInfo::New({&first})), again(at->Copy()), other(EbkSyncInfo::New({&second}));
  for (const EbkSyncInfo* info : {at.get(), again.get(), other.get()})
    writer.Step(info->Continuations().front(), 0);
  auto number = [](const DiStep* step) { return "statement " + std::to_string(step->CreationNumber()); };
  EXPECT_THAT(part.Events(), ElementsAre(number(at->Continuations().front()), number(&first),
                                         number(again->Continuations().front()),
                                         number(other->Continuations().front()), number(&second)));
  EbkBlockSyncWriter quiet(nullptr, output);
  quiet.Step(at->Continuations().front(), 0);
  EXPECT_EQ(part.Events().size(), 5u) << "without a block nothing is written";
}

}  // namespace
