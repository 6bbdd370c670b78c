// A graph's write-out into its output block: the lines of its nodes with the byte count
// checked, the note of the graph it falls into, tables written outside the code, labels of
// exception tables, the symbols the block refers to, the entry row every graph has and the
// links between the steps of a debug record.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkDebugEmission.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds nothing to the module fixture. Most tests here build graphs, call Done() and then write
// them out, reading the blocks back through Written(n), where n is the order of writing.
class EbkGraphEmissionTest : public ModuleFixture {};

// Writes two bytes where its size says one.
class TwoBytesSizedOne final : public EbkInstruction {
public:
  // False even against itself, so a search for equal code that asks this method never finds a
  // match for it.
  bool Equals(const EbkInstruction&) const override { return false; }
  EbkInstruction* Clone() const override { return new TwoBytesSizedOne; }
  uint32_t ByteSize() const override { return 1; }
  // The 2 passed with the text is what counts as written, while ByteSize() answers 1. The two byte
  // count tests rest on this difference of one.
  void Generate(OgSegmentPart& output, EbkGraph*, EbkCodeNode&) const override { output.AddText("NOP\nNOP", 2); }
  void Print(std::ostream&) const override {}
};

// Matches a whole event at any position, for tests where neither the order nor the other events
// matter.
bool HasEvent(const RecordingPart& part, const std::string& event) {
  return std::find(part.Events().begin(), part.Events().end(), event) != part.Events().end();
}

TEST_F(EbkGraphEmissionTest, AGraphThatFallsIntoTheNextNamesItInTheListing) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Emit(f, "LD A, #1");
  Place(f, "back");
  Emit(f, "JREQ back");
  Emit(g, "LD A, #2");
  Done();
  EXPECT_TRUE(GraphFallsThrough(f)) << "a conditional branch at the end continues";
  EXPECT_FALSE(GraphFallsThrough(g)) << "the last graph of a group never does";
  // The result is the graph's size in bytes: LD (2) and JREQ (2) give 4, so the note about the
  // fall-through adds nothing to it.
  EXPECT_EQ(f.GenerateCode(*handler), 4);
  EXPECT_EQ(g.GenerateCode(*handler), 2);
  EXPECT_THAT(Written(0).Lines(), ElementsAre("LD        A, #1|2", "JREQ      back|2",
                                              "annotation // Fall through to label g"));
  EXPECT_THAT(Written(1).Lines(), ElementsAre("LD        A, #2|2"));
  // Labels show up among the events but not among the lines, so this needs a check of its own.
  EXPECT_TRUE(HasEvent(Written(0), "label back"));
  EXPECT_EQ(Written(0).Description(), "relocatable align=1 kind=0 type=2 flag=0");
  // Writing g came last, so its block is still the current one.
  EXPECT_EQ(handler->CurrentOutputBlock(), &Written(1));
}

TEST_F(EbkGraphEmissionTest, ABlockThatWritesOtherBytesThanItsSizeStopsAtTheNextCode) {
  EbkGraph& f = Function("f");
  Emit(f, "LD A, #1");
  f.EmitInstruction(new TwoBytesSizedOne);
  Emit(f, "RET");
  Done();
  // By size the code so far has 2 + 1 = 3 bytes, but 2 + 2 = 4 were written. The RET is in neither
  // number: a check made only at the end of the graph would report 4 against 5.
  EXPECT_THAT(StopReport([&] { f.GenerateCode(*handler); }), HasSubstr("1: bad byte count for graph (3 vs. 4)"));
}

// No further code follows here to trigger the check, so a mismatch in the last instruction shows
// only if the count is compared once more after the last node.
TEST_F(EbkGraphEmissionTest, TheLastCodeOfAGraphIsCountedAtItsEnd) {
  EbkGraph& f = Function("f");
  f.EmitInstruction(new TwoBytesSizedOne);
  Done();
  EXPECT_THAT(StopReport([&] { f.GenerateCode(*handler); }), HasSubstr("bad byte count for graph (1 vs. 2)"));
}

TEST_F(EbkGraphEmissionTest, ALabelInFrontOfAnExceptionTableIsNotDefinedByTheGraph) {
  EbkGraph& f = Function("f");
  Emit(f, "NOP");
  Place(f, "handlers");
  f.EmitExceptionSwitch({{0, 0, Label("f")}}, 0, 0);
  Place(f, "after");
  Emit(f, "RET");
  Done();
  f.GenerateCode(*handler);
  EXPECT_FALSE(HasEvent(Written(0), "label handlers"));
  // The label behind the table is still defined, so it is the place directly in front of the table
  // that makes the difference.
  EXPECT_TRUE(HasEvent(Written(0), "label after"));
}

TEST_F(EbkGraphEmissionTest, AnOutsideTableWritesNothingInItsGraphAndFollowsItsLabelLater) {
  EbkGraph& f = Function("f");
  Emit(f, "LD A, #1");
  EbkSwitchPlacement placement;
  placement.outside = true;
  // Two entries of 2 bytes each, matching the two DC16 lines expected below.
  placement.size = 4;
  placement.segment = &Segment("TABLES");
  EbkSwitchNode* table = f.EmitSwitch(Switch("one", {"two"}), placement, nullptr);
  Place(f, "one");
  Emit(f, "RET");
  Place(f, "two");
  Emit(f, "RET");
  Done();
  // The whole module is run instead of f alone, because the table goes to a second part, written
  // after the code of f.
  handler->ModuleRun();
  ASSERT_EQ(output.PartCount(), 2u);
  EXPECT_THAT(Written(0).Lines(), ElementsAre("LD        A, #1|2", "RET|1", "RET|1"));
  // The label given to Switch() first, "one", comes last in the table, behind the listed "two".
  EXPECT_THAT(Written(1).Events(), ElementsAre("label <Jumptable for f>", "DC16      two|2", "DC16      one|2"));
  EXPECT_EQ(Written(1).Description(), "relocatable align=1 kind=0 type=2 flag=0");
  (void)table;
}

TEST_F(EbkGraphEmissionTest, ABlockRefersToTheGraphsItRunsInto) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Emit(f, "LD A, #1");
  Emit(g, "RET");
  f.AddGraphLink(&g);
  // A graph of kind 3 that gets no nodes, and so has no label a reference could name.
  EbkGraph& piece = *new EbkGraph(f, 3, nullptr);
  handler->GraphOrder().InsertGraphAfter(&piece, &g, true);
  piece.SetDone(true);
  // Linking, Done() and the write-out all run inside the guarded call, so the test accepts the
  // stop from any of the three.
  EXPECT_THAT(StopReport([&] {
                f.AddGraphLink(&piece);
                Done();
                f.GenerateCode(*handler);
              }),
              HasSubstr("Must have a label here"));
}

TEST_F(EbkGraphEmissionTest, EveryGraphHasItsEntryRow) {
  EbkGraph& f = Function("f");
  // The piece is neither put into the graph order nor marked done, so its row depends on neither.
  EbkGraph piece(f, 3, nullptr);
  ASSERT_NE(f.EntryRow(), nullptr);
  EXPECT_EQ(f.EntryRow()->RowKind(), EbkBacktraceRow::kEntry);
  EXPECT_EQ(piece.EntryRow()->RowKind(), EbkBacktraceRow::kEntry);
  EXPECT_EQ(piece.EntryRow()->Origin(), f.FunctionSymbol()) << "the function the piece belongs to";
  const auto& rows = handler->Backtrace().RowTable().Rows();
  EXPECT_EQ(rows.size(), 2u);
  // Serials follow the order in which the graphs were made, f before its piece.
  EXPECT_LT(f.EntryRow()->Serial(), piece.EntryRow()->Serial());
}

TEST_F(EbkGraphEmissionTest, TheStepsOfADebugRecordAreLinkedInOrder) {
  DiSimpleStatement first(0, DiSourceRange()), second(0, DiSourceRange()), third(0, DiSourceRange());
  std::unique_ptr<EbkSyncInfo> one(EbkSyncInfo::New({&first}));
  std::unique_ptr<EbkSyncInfo> three(EbkSyncInfo::New({&first}));
  std::unique_ptr<EbkSyncInfo> more(EbkSyncInfo::New({&second}));
  std::unique_ptr<EbkSyncInfo> last(EbkSyncInfo::New({&third}));
  // Appends the steps of the other records in call order, so this record ends up with first,
  // second, third.
  three->TakeContinuations(*more);
  three->TakeContinuations(*last);
  RecordingPart part("p", "");
  EbkDebugReceiver receiver(part);
  EmitSyncDebugRecord(*one, part, 0, receiver);
  // Numbers are read from the steps the records hold and not written out as constants, so the test
  // does not depend on how many steps were created before.
  const auto number = [](const DiSourceStep* step) { return std::to_string(step->CreationNumber()); };
  const std::string a = number(one->Continuations()[0]);
  EXPECT_THAT(part.Events(), ElementsAre("statement " + a)) << "one step links nothing";
  RecordingPart linked("q", "");
  EbkDebugReceiver linking(linked);
  EmitSyncDebugRecord(*three, linked, 0, linking);
  const std::string b = number(three->Continuations()[0]), c = number(three->Continuations()[1]),
                    d = number(three->Continuations()[2]);
  // Each edge follows the statement it leads to, so both its ends are already known by then: three
  // steps give two edges, b to c and c to d.
  EXPECT_THAT(linked.Events(), ElementsAre("statement " + b, "statement " + c, "edge " + b + " " + c,
                                           "statement " + d, "edge " + c + " " + d));
  // The record was emitted through the other receiver, yet its exit goes to the part of the
  // receiver that is asked.
  linking.MarkExit(*one);
  EXPECT_EQ(linked.Events().back(), "exit " + a);
}

}  // namespace
