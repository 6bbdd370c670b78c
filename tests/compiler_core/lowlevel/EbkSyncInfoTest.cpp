// Sync information: one entry per variable and part, records that copies do not share,
// overlay gates of one outline, what the sync writer hands the debug writer, and the symbol
// a backtrace return point in front of a cross call resolves to.
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/lowlevel/EbkBacktraceReturnPoints.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"

#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Variables are known by their identity only.
const DiVariable* Variable(int n) {
  static int variables[4];
  return reinterpret_cast<const DiVariable*>(&variables[n]);
}

TEST(EbkSyncInfo, OneEntryPerVariableAndPart) {
  std::unique_ptr<EbkSyncInfo> info(EbkSyncInfo::New({}));
  BeStackKey key(0);
  info->SetFrameSlot(Variable(0), 0, &key, 4, 2);
  info->SetLocation(Variable(0), 0, OgLocationExpr::MakeLiteral(7));
  info->SetOwnLocation(Variable(0), 1);
  info->SetUnavailable(Variable(1), 0);
  ASSERT_EQ(info->Variables().size(), 3u);
  const EbkVariableLocationEntry& first = info->Variables()[0];
  EXPECT_EQ(first.kind, EbkVariableLocationEntry::kExplicit) << "the second location in place of the first";
  EXPECT_EQ(first.stackKey, nullptr);
  EXPECT_TRUE(first.location == OgLocationExpr::MakeLiteral(7));
  EXPECT_EQ(info->Variables()[1].part, 1);
  EXPECT_EQ(info->Variables()[1].kind, EbkVariableLocationEntry::kOwnLocation);
  EXPECT_EQ(info->Variables()[2].kind, EbkVariableLocationEntry::kUnavailable);
}

TEST(EbkSyncInfo, ContinuationsAndGates) {
  const DiSimpleStatement early(di_expression, DiSourceRange());
  const DiSimpleStatement late(di_return, DiSourceRange(DiSourcePosition(7, 1, nullptr)));
  const DiSourceOverlayGate gate(1, 2);
  std::unique_ptr<EbkSyncInfo> info(EbkSyncInfo::New({&early, &late, &gate}));
  ASSERT_EQ(info->Continuations().size(), 1u);
  const DiStatement* continuation = info->Continuations()[0]->AsStatement();
  ASSERT_NE(continuation, nullptr);
  EXPECT_TRUE(continuation->IsContinuation());
  EXPECT_EQ(ResolveStatementContinuation(continuation), &late) << "the last step that has a statement";
  EXPECT_EQ(LastSourcePosition(*info), late.SourceRange());
  std::unique_ptr<EbkSyncInfo> none(EbkSyncInfo::New({&gate}));
  EXPECT_THAT(none->Continuations(), ElementsAre(nullptr));
  EXPECT_EQ(LastSourcePosition(*none), DiSourceRange());

  info->AddOverlayGate(5, 3, 6);
  info->AddOverlayGate(8, 3, 9);
  EXPECT_EQ(info->Outline(), 3);
  EXPECT_EQ(info->Gates().size(), 2u);
  EXPECT_THAT(StopReport([&] { info->AddOverlayGate(1, 4, 1); }),
              HasSubstr(InternalErrorReport("Combinding debug info from different source outlines.")));
  std::unique_ptr<EbkSyncInfo> copy(info->Copy());
  EXPECT_EQ(copy->Gates(), info->Gates()) << "the gates are shared";
  EXPECT_EQ(copy->Outline(), 3);
  ASSERT_EQ(copy->Continuations().size(), 1u);
  EXPECT_NE(copy->Continuations()[0], info->Continuations()[0]) << "a continuation of its own";
  EXPECT_EQ(ResolveStatementContinuation(copy->Continuations()[0]->AsStatement()), &late);
  std::unique_ptr<EbkSyncInfo> copyOfNone(none->Copy());
  EXPECT_TRUE(copyOfNone->Continuations().empty()) << "a null continuation is left out";
}

class EbkSyncNodeCopyTest : public GraphFixture {};

TEST_F(EbkSyncNodeCopyTest, ACopiedSyncNodeHasItsOwnRecord) {
  EbkGraph& graph = NewGraph("f");
  EbkSyncNode* node = graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  node->Info()->SetOwnLocation(Variable(0), 0);
  node->AsStatementSyncNode()->SetStatementFlag(1);
  std::unique_ptr<EbkNode> copy(node->Clone());
  EbkStatementSyncNode* statement = copy->AsStatementSyncNode();
  EXPECT_EQ(statement->StatementFlag(), 1);
  EXPECT_EQ(statement->Outline(), node->AsStatementSyncNode()->Outline());
  statement->Info()->SetUnavailable(Variable(0), 0);
  statement->Info()->SetUnavailable(Variable(1), 0);
  ASSERT_EQ(node->Info()->Variables().size(), 1u);
  EXPECT_EQ(node->Info()->Variables()[0].kind, EbkVariableLocationEntry::kOwnLocation);
  EXPECT_EQ(statement->Info()->Variables().size(), 2u);
}

class RecordingWriter final : public EbkSyncDebugWriter {
public:
  std::ostringstream log;
  void Step(const DiSourceStep* step, int32_t outline) override {
    log << "step " << (step ? "continuation" : "none") << " " << outline << "\n";
  }
  void Gate(const DiSourceOverlayGate&, int32_t outline) override { log << "gate " << outline << "\n"; }
  void FrameSlot(const BeStackKey& key, uint32_t size) override {
    log << "slot " << key.Index() << " " << size << "\n";
  }
  void Variable(const DiVariable* variable, int32_t part, const EbkSyncLocation& location, int32_t) override {
    log << "variable " << (variable == ::Variable(0) ? 0 : 1) << "." << part << " kind " << int(location.kind);
    if (location.kind == EbkSyncLocation::kFrame)
      log << " key " << location.stackKey->Index() << " at " << location.offset;
    log << "\n";
  }
};

// Frame bytes as the debug records count them: one more than the code's.
class ShiftingContext final : public EbkGraphDebugContext {
public:
  bool fromEnd = false;
  uint32_t ConvertByteCount(uint32_t bytes) const override { return bytes + 1; }
  bool OffsetsFromSlotEnd() const override { return fromEnd; }
};

TEST(EbkSyncInfo, WhatTheWriterIsHanded) {
  std::unique_ptr<EbkSyncInfo> info(EbkSyncInfo::New({}));
  BeStackKey own(1), function(9);
  info->AddOverlayGate(1, 0, 1);
  info->SetFrameSlot(Variable(0), 0, &own, 10, 4);
  info->SetFrameSlot(Variable(0), 1, nullptr, 10, 4);
  info->SetLocation(Variable(1), 0, OgLocationExpr::MakeLiteral(1));
  info->SetOwnLocation(Variable(1), 1);
  info->SetUnavailable(Variable(1), 2);
  ShiftingContext context;
  RecordingWriter writer;
  WriteSyncInfo(*info, nullptr, writer, &function, 5, context);
  // From the slot's start: the converted start (10 - 4) plus the converted size.
  EXPECT_EQ(writer.log.str(),
            "step none 5\ngate 5\n"
            "slot 1 5\nvariable 0.0 kind 2 key 1 at 12\n"
            "slot 9 5\nvariable 0.1 kind 2 key 9 at 12\n"
            "variable 1.0 kind 3\nvariable 1.1 kind 1\nvariable 1.2 kind 0\n");
  context.fromEnd = true;
  info->SetFrameSlot(Variable(1), 0, nullptr, 6, 2);
  RecordingWriter fromEnd;
  WriteSyncInfo(*info, nullptr, fromEnd, nullptr, 0, context);
  EXPECT_THAT(fromEnd.log.str(), HasSubstr("slot 1 5\nvariable 0.0 kind 2 key 1 at 11\nvariable 0.1 kind 0\n"
                                           "variable 1.0 kind 0\n"))
      << "a slot without any stack key has no location";
}

class EbkBacktraceReturnPointsTest : public GraphFixture {
protected:
  EbkBacktraceReturnPointsTest() {
    output.BeginModule(nullptr);
    ConnectOutputGenerator(&output);
  }
  ~EbkBacktraceReturnPointsTest() override { ConnectOutputGenerator(nullptr); }

  static constexpr uint32_t kCrossCall = EbkCodeNode::kCrossCall | EbkCodeNode::kLeavesGraph;
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output{settings, OgCompilerObjectWriters()};
};

TEST_F(EbkBacktraceReturnPointsTest, ACrossCallReturnsToTheLabelAfterIt) {
  EbkGraph& graph = NewGraph("f");
  EbkGraph& shared = NewGraph("shared");
  EbkBacktraceReturnPointSyncNode* toLabel = graph.EmitBacktraceReturnPointSync(Label("back"));
  graph.EmitComment("between");
  Emit(graph, "CALL shared", kCrossCall);
  Place(graph, "back")->Label()->EnsureSymbol("back", output);
  EbkBacktraceReturnPointSyncNode* noSymbol = graph.EmitBacktraceReturnPointSync(Label("plain"));
  Emit(graph, "CALL shared", kCrossCall);
  Place(graph, "plain");
  EbkBacktraceReturnPointSyncNode* notCrossCall = graph.EmitBacktraceReturnPointSync(Label("x"));
  Emit(graph, "CALL shared");
  EbkBacktraceReturnPointSyncNode* atEnd = graph.EmitBacktraceReturnPointSync(Label("y"));
  Emit(graph, "CALL shared", kCrossCall);
  ResolveBacktraceReturnPoints({&graph, &shared});
  ASSERT_NE(toLabel->ReturnSymbol(), nullptr);
  EXPECT_EQ(toLabel->ReturnSymbol()->Name(), "back");
  EXPECT_FALSE(toLabel->ReturnsToSharedLabel());
  EXPECT_NE(noSymbol->ReturnSymbol()->Name().find("__CCRETURN"), std::string::npos);
  EXPECT_TRUE(noSymbol->ReturnsToSharedLabel());
  EXPECT_EQ(notCrossCall->ReturnSymbol(), nullptr);
  ASSERT_NE(atEnd->ReturnSymbol(), nullptr);
  EXPECT_TRUE(atEnd->ReturnsToSharedLabel());
  EXPECT_NE(atEnd->ReturnSymbol(), noSymbol->ReturnSymbol()) << "two calls return to two addresses";
  EXPECT_NE(atEnd->ReturnSymbol()->Name(), noSymbol->ReturnSymbol()->Name());
}

TEST_F(EbkBacktraceReturnPointsTest, OneReturnPointPerCrossCall) {
  EbkGraph& graph = NewGraph("f");
  NewGraph("shared");
  graph.EmitBacktraceReturnPointSync(Label("a"));
  graph.EmitBacktraceReturnPointSync(Label("b"));
  Emit(graph, "CALL shared", kCrossCall);
  EXPECT_THAT(StopReport([&] { ResolveBacktraceReturnPoints({&graph}); }),
              HasSubstr(InternalErrorReport("Backtrace thread handling error found")));
}

}  // namespace
