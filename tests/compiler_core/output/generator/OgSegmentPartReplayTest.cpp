// The replay of a segment part into a filter and the statement information it builds: where
// labels, call frame information, statement information, statements and calls come among
// the lines, and which steps the part's statements become.
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "tests/compiler_core/output/generator/PartTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;
using Step = OgStatementInfo::Step;

// A range within one line, from column 1 to column 9. Its start is what a source position such as
// 7:1 shows.
DiSourceRange Line(uint32_t line) { return DiSourceRange(DiSourcePosition(line, 1, nullptr), DiSourcePosition(line, 9, nullptr)); }

class Replay : public testing::Test {
protected:
  Replay() { part.UseServices(tables.Services()); }

  OgAsmLabelConcrete& Local(const std::string& name) { return *tables.labels.LocalLabel(name); }
  OgCallFrameInfo Frame() { return OgCallFrameInfo(); }
  // The filter calls of the part's content (after its Begin...Segment).
  Lines Content() {
    // Replays the part anew on each call and drops everything up to and including the Begin line,
    // hence also a SourcePosition in front of it. The log must hold a Begin line, as the iterator
    // is advanced without a check.
    Lines log = tables.Replay(part);
    auto begin = std::find_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("Begin", 0) == 0; });
    return Lines(begin + 1, log.end());
  }

  PartTables tables;
  OgNormalSegmentPart part{"CODE", 1, 1, 0, 2, 0};
};

TEST_F(Replay, AnOriginMovesWhereTheLinesAfterItStart) {
  part.SetOffset(10);
  part.AddText("JRA x", 2);
  // The origin line and the text behind it both start at 10, and the last entry is the end of the
  // part, 10 + 2.
  EXPECT_EQ(part.LineOffsets(), (std::vector<uint32_t>{10, 10, 12}));
}

// Labels at the part's very start stand in front of what is told at offset 0.
TEST_F(Replay, LabelsOfLineZeroComeFirstAndLaterOnesAfterTheirOffset) {
  OgAsmLabelConcrete& start = Local("start");
  OgAsmLabelConcrete& next = Local("next");
  OgAsmLabelConcrete& quiet = Local("quiet");
  // Asking for the output name is what marks a label as used. It is not done for quiet, whose
  // definition is therefore left out of the log.
  start.OutputName();
  next.OutputName();
  part.AddCallFrameInfo(0, Frame());
  part.AddCallFrameInfo(1, Frame());
  part.DefineLabel(start, 0);
  part.DefineLabel(quiet, 0);
  part.AddStatement(di_expression, Line(3));
  part.AddText("NOP", 1);
  part.DefineLabel(next, 0);
  part.AddText("NOP", 1);
  // Gives the labels their places, which the definition of quiet below is read from. At offset 0
  // the label precedes the frame information, at offset 1 it follows it.
  tables.Emit(part);
  EXPECT_EQ(Content(), (Lines{"DefineLabel start", "CallFrameInfo", "StatementInfo steps=1", "Statement 0",
                              "Bytes '        NOP' 1", "CallFrameInfo", "DefineLabel next", "Bytes '        NOP' 1"}))
      << "a label nobody used is not defined";
  EXPECT_EQ(tables.labels.DefinitionOf(quiet).offset, 0u) << "but it has its place";
  EXPECT_EQ(Content(), Content()) << "a second replay is the first";
}

TEST_F(Replay, CallsAtOneOffsetComeInTheOrderTheyWereRecorded) {
  OgAsmLabelConcrete& f = Local("f");
  OgAsmLabelConcrete& g = Local("g");
  OgAsmLabelConcrete& h = Local("h");
  part.SetFunctionLabel(f);
  part.AddText("NOP", 1);
  part.AddCallSite(1, f, {}, DiCall::NewToLabel(h.AsCallLabel(), nullptr));
  part.AddCallSite(1, f, {}, DiCall::NewToLabel(g.AsCallLabel(), nullptr));
  // Recorded after the two sites at offset 1 but told before them, since the offset decides first.
  // An unknown callee is printed as "?".
  part.AddCallSite(0, g, {}, DiCall::NewUnknown(nullptr));
  // Names no caller, so the call is told for f, the label given to SetFunctionLabel. That makes
  // three lines for f at offset 1.
  part.AddCalls({}, &g, {});
  part.AddText("CALL g", 3);
  EXPECT_EQ(Content(), (Lines{"FunctionCalls g -> ?", "Bytes '        NOP' 1", "FunctionCalls f -> g",
                              "FunctionCalls f -> h", "FunctionCalls f -> g", "Bytes '        CALL g' 3"}));
}

TEST_F(Replay, FunctionsWithoutCallsAreToldOnlyWithCallGraphOutput) {
  OgAsmLabelConcrete& f = Local("f");
  part.SetFunctionLabel(f);
  part.AddStackUsage(f, {4});
  part.AddText("RET", 1);
  EXPECT_EQ(Content(), (Lines{"Bytes '        RET' 1"}));
  // The part is unchanged between the two replays, so the setting is read when replaying and not
  // when recording.
  tables.settings.SetElfFlagB();
  EXPECT_EQ(Content(), (Lines{"DoNoCall f", "Bytes '        RET' 1"}));
}

TEST_F(Replay, APartWithSourceTellsItsPositionUnlessItMayNot) {
  part.AddStatement(di_expression, Line(7));
  part.AddText("NOP", 1);
  // Looks at the whole log because the position stands in front of the Begin line, which Content()
  // cuts off. Once suppressed, the Begin line itself comes first.
  EXPECT_EQ(tables.Replay(part).front(), "SourcePosition 7:1");
  part.SuppressSourcePosition();
  EXPECT_EQ(tables.Replay(part).front().rfind("BeginRelocSegment", 0), 0u);
}

// The statement information of the part's one function, built at the first replay.
class PartSteps : public Replay {
protected:
  // The replay must come first, as it builds the information. The returned reference points into
  // the part, and exactly one function is expected before the first entry is taken.
  const OgStatementInfo& Only() {
    tables.Replay(part);
    EXPECT_EQ(part.StatementInformation().size(), 1u);
    return part.StatementInformation().begin()->second;
  }
  // Lists the kinds in step order, so an index into this list is the index the tests pass to
  // GetStep, Successors and Address.
  std::vector<int32_t> Kinds(const OgStatementInfo& info) {
    std::vector<int32_t> kinds;
    for (const OgStatementInfo::Entry& entry : info.Entries()) kinds.push_back(entry.step.Kind());
    return kinds;
  }
};

TEST_F(PartSteps, TheCodeFactorDividesEverySizeAndAddress) {
  struct Case {
    std::vector<uint32_t> sizes;
    uint32_t origin;  // set in front of the last line, 0 for none
    uint32_t factor;
  };
  // Sizes 2, 4, 6 share the factor 2, and 4, 8 share 4. In the third case all sizes are 2, but the
  // origin puts the last line at 5, which 2 does not divide, so the factor falls to 1.
  for (const Case& c : std::vector<Case>{{{2, 4, 6}, 0, 2}, {{0, 0}, 0, 1}, {{2, 2, 2}, 5, 1}, {{4, 8}, 0, 4}}) {
    OgNormalSegmentPart one("CODE", 1, 1, 0, 2, 0);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      if (c.origin && i + 1 == c.sizes.size()) one.SetOffset(c.origin);
      one.AddStatement(di_expression, Line(static_cast<uint32_t>(i + 1)));
      one.AddText("NOP", c.sizes[i]);
    }
    tables.Replay(one);
    // Two cases have factor 1. The size test picks the one without code, which has no entry whose
    // factor could be read.
    if (c.factor == 1 && c.sizes[0] == 0) {
      EXPECT_TRUE(one.StatementInformation().empty()) << "no code, nothing stored";
      continue;
    }
    ASSERT_EQ(one.StatementInformation().size(), 1u);
    EXPECT_EQ(one.StatementInformation().begin()->second.CodeFactor(), c.factor) << testing::PrintToString(c.sizes);
  }
}

TEST_F(PartSteps, AFunctionIsEnteredThroughAContinuationTheCleanUpMayDrop) {
  part.AddStatement(di_func_begin, Line(1));
  part.AddText("NOP", 1);
  part.AddStatement(di_expression, Line(2));
  part.AddText("NOP", 1);
  const OgStatementInfo& info = Only();
  EXPECT_EQ(Kinds(info), (std::vector<int32_t>{Step::ContinuationStmt, Step::FuncBegin, Step::Statement}));
  // The continuation takes no code, so the function begin behind it is still at address 0 and is
  // its one successor.
  EXPECT_EQ(info.Address(1), 0u);
  EXPECT_EQ(info.Successors(0), (std::vector<int32_t>{1}));

  // The same without a function begin: the continuation is gone, and one statement covers the
  // single byte.
  OgNormalSegmentPart plain("CODE", 1, 1, 0, 2, 0);
  plain.AddStatement(di_expression, Line(2));
  plain.AddText("NOP", 1);
  tables.Replay(plain);
  const OgStatementInfo& cleaned = plain.StatementInformation().begin()->second;
  EXPECT_EQ(Kinds(cleaned), (std::vector<int32_t>{Step::Statement})) << "dropped in front of a statement";
  EXPECT_EQ(cleaned.CodeSize(), 1u);
}

TEST_F(PartSteps, CallPointsFlowEdgesAndExits) {
  // Named objects instead of a kind and a range, because the edges and the exit below refer to the
  // statements by object.
  const DiSimpleStatement first(di_expression, Line(1));
  DiCallPoint& call = *DiCallPointConcrete::Create(Line(1), di_call_indirect, static_cast<PaType*>(nullptr));
  DiCallPoint& back = *call.MakeReturnPoint();
  const DiSimpleStatement last(di_return, Line(2));
  part.AddStatement(first, 0);
  part.AddText("NOP", 1);
  part.AddStatement(call, 0);
  part.AddText("CALL (X)", 1);
  part.AddStatement(back, 0);
  // No text lies between back and last, so both stand at offset 2 and their order of recording
  // keeps them apart. The edges then join step 0 to 1 and step 2 to 3.
  part.AddStatement(last, 0);
  part.AddText("RET", 1);
  part.AddFlowEdge(first, call);
  part.AddFlowEdge(call, back);
  part.AddFlowEdge(back, last);
  part.AddExit(last);
  const OgStatementInfo& info = Only();
  ASSERT_EQ(Kinds(info), (std::vector<int32_t>{Step::Statement, Step::IndirectCall, Step::Return, Step::Statement}));
  EXPECT_EQ(info.GetStep(2).Callee(), nullptr);
  EXPECT_EQ(info.Successors(0), (std::vector<int32_t>{1}));
  EXPECT_EQ(info.Successors(2), (std::vector<int32_t>{3}));
  EXPECT_TRUE(info.IsExit(3));
  EXPECT_EQ(info.StatementAt(1), 0u);
}

// Shared code leads back to each caller through gates: each becomes a step of the pieces of
// its own overlay that hold its place, naming where its label is and the overlay beyond.
TEST_F(PartSteps, AGateBecomesAStepOfItsOverlayAtWhereItsLabelIs) {
  OgNormalSegmentPart home("CODE", 1, 1, 0, 2, 0);
  home.UseServices(tables.Services());
  OgAsmLabelConcrete& back = Local("back");
  home.AddText("NOP", 3);
  home.DefineLabel(back, 0);
  home.AddText("RET", 1);
  OgAsmLabelConcrete& nowhere = Local("nowhere");
  // A gate holds the label's creation number plus one, which leaves 0 to mean no label, as in
  // none.
  const DiSourceOverlayGate gate(back.CreationNumber() + 1, 4), otherOverlay(back.CreationNumber() + 1, 5),
      undefined(nowhere.CreationNumber() + 1, 4), none(0, 4);
  part.AddStatement(di_expression, Line(1));
  part.AddText("NOP", 2);
  part.AddStatement(gate, 0);
  // Added with 7 where the other gates have 0, so it gives no step although its label is defined.
  part.AddStatement(otherOverlay, 7);
  part.AddStatement(undefined, 0);
  part.AddStatement(none, 0);
  part.AddText("RET", 1);
  // Must run before the steps of part are built, since a gate whose label has no definition yet is
  // dropped, as happens to the one for nowhere.
  tables.Emit(home);
  const OgStatementInfo& info = Only();
  ASSERT_EQ(Kinds(info), (std::vector<int32_t>{Step::Statement, Step::SourceOverlayGate}))
      << "a gate of another overlay or without a defined label gives no step";
  EXPECT_EQ(info.Address(1), 2u);
  // The label is given as the part that holds it and the offset there, 3 behind the NOP of home,
  // while the step's own address 2 is its place in this part.
  EXPECT_EQ(info.GetStep(1).GateLabel(), KbLabel(KbLabel::kLocal, home.Id(), 3));
  EXPECT_EQ(info.GetStep(1).GateOverlay(), 4);
}

}  // namespace
