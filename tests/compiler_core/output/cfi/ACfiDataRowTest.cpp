// Data blocks of the call-frame directives and the row builder: rows tied to the code offsets
// of their statements, what a block hands over, the checks at each new offset, and the
// location expressions of rule directives.
#include <gmock/gmock.h>

#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "tests/compiler_core/output/cfi/ACfiDirectiveFixture.h"

namespace {

using testing::ElementsAre;

class ACfiDataTest : public ACfiDirectiveTest {
 protected:
  // BeginData of block b over c, with its function, as statements at the offset.
  void Begin(std::uint32_t offset, const std::string& name = "b") {
    ASSERT_TRUE(Data().BeginData(out, name, "c", 1));
    out.Line(offset);
    In(Data(), [&] { return Data().Function(out, "f", false); }, OneOf(name));
    out.Line(offset);
  }
  void End(std::uint32_t offset, const std::string& name = "b") {
    EXPECT_TRUE(Data().EndData(out, name)) << testing::PrintToString(out.errors);
    out.Line(offset);
  }
  // With two blocks open each directive names its own.
  std::optional<std::string> OneOf(const std::string& name) {
    return name == "b" ? std::optional<std::string>() : std::optional<std::string>(name);
  }
  std::vector<std::string> Handed(std::size_t index = 0) {
    return index < out.handed.size() ? Replayed(out.handed[index].information) : std::vector<std::string>{"none"};
  }
};

TEST_F(ACfiDataTest, ABlockWithoutRulesHasOneRowAndTheCodeSizeOfItsStatements) {
  DeclareCommon();
  Begin(4);
  End(10);
  out.Place();
  EXPECT_EQ(static_cast<ACfiDataBlock*>(Data().FindBlock("b"))->RowCount(), 1);
  ASSERT_EQ(out.handed.size(), 1u);
  const RecordingCfiOutput::Handed& handed = out.handed[0];
  EXPECT_EQ(handed.kind, "function");
  EXPECT_EQ(handed.first, 4u);
  EXPECT_EQ(handed.function, "f");
  EXPECT_EQ(handed.information.CodeSize(), 6u);
  EXPECT_EQ(handed.information.GetCommon(), Common().FindCommon("c")->Common());
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ACfiDataTest, RowsAtOneCodeOffsetShareOneAdvance) {
  DeclareCommon();
  Begin(0);
  Offset(Data(), "CFA", "SP", 4);
  out.Line(2);
  Offset(Data(), "X", "CFA", -4);
  out.Line(2);
  Same(Data(), "X");
  out.Line(3);
  End(5);
  out.Place();
  EXPECT_THAT(Handed(), ElementsAre("Advance 2", "CfaOffset CFA SP 4", "SavedInFrame X CFA -4", "Advance 3",
                                    "SameValue X", "Advance 5"));
}

TEST_F(ACfiDataTest, AnOffsetOffTheCodeAlignmentIsReportedAndTheRowTakesThePreviousOne) {
  DeclareCommon(1, 2);
  Begin(2);
  Offset(Data(), "CFA", "SP", 4);
  out.Line(5);
  End(6);
  out.Place();
  EXPECT_THAT(out.TakeErrors(),
              ElementsAre("Code offset used for CFI not code-aligned (data block b, code offset into it is 5)"));
  EXPECT_THAT(Handed(), ElementsAre("CfaOffset CFA SP 4", "Advance 4"));
}

TEST_F(ACfiDataTest, AConcatenationOfUndefinedPartsIsReportedAtTheNextOffsetAndTheBlockEmitsNothing) {
  DeclareCommon();
  Begin(0);
  Row(Data(), "PC", [&] { return Data().Concat(out, "PC"); });
  out.Line(2);
  Row(Data(), "PCH", [&] { return Data().Samevalue(out, "PCH"); });
  out.Line(2);
  Row(Data(), "PC", [&] { return Data().Concat(out, "PC"); });
  out.Line(4);
  Undefined(Data(), "PCH");
  out.Line(4);
  End(7);
  out.Place();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("All resourceparts have the rule undefined when the resource PC has the "
                                            "rule concat (data block b, code offset into it is 4)"));
  EXPECT_TRUE(out.handed.empty());
}

TEST_F(ACfiDataTest, AValueOfAResourceBesideValuesOfItsPartsIsReported) {
  DeclareCommon();
  Begin(0);
  Row(Data(), "PCL", [&] { return Data().Samevalue(out, "PCL"); });
  out.Line(1);
  Row(Data(), "PC", [&] { return Data().Samevalue(out, "PC"); });
  out.Line(1);
  End(3);
  out.Place();
  EXPECT_TRUE(out.errors.empty()) << "a value for the whole undefines its parts";
  ACfiBuilderSet::Reset();
  out.handed.clear();
  DeclareCommon();
  Begin(0);
  Row(Data(), "PC", [&] { return Data().Samevalue(out, "PC"); });
  out.Line(1);
  Row(Data(), "PCL", [&] { return Data().Samevalue(out, "PCL"); });
  out.Line(1);
  End(3);
  out.Place();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Resource PC has a rule other than concat but one or more of its parts "
                                            "(PCL) has a rule other than undefined (data block b, code offset into it "
                                            "is 1)"));
}

TEST_F(ACfiDataTest, CallsGetTheFrameSizeOfTheirRowAndFunctionsWithoutCallsTheLargest) {
  DeclareCommon();
  Begin(0);
  Offset(Data(), "CFA", "SP", 5);
  out.Line(1);
  In(Data(), [&] { return Data().FunCall(out, "g"); });
  Offset(Data(), "CFA", "SP", 7);
  out.Line(2);
  Offset(Data(), "CFA", "SP", 2);
  out.Line(3);
  In(Data(), [&] { return Data().NoCalls(out); });
  End(4);
  out.Place();
  EXPECT_THAT(out.calls, ElementsAre("call f -> g CFA 5", "nocall f CFA 7"));
}

TEST_F(ACfiDataTest, ACallWhereTheFrameIsAnExpressionHasNoFrameSize) {
  DeclareCommon();
  Begin(0);
  OgLocationExprRef sp(new OgLocationRegister(Names().Find("n")->FindResource("SP")->handle));
  Row(Data(), "CFA", [&] { return Data().Assign(out, "CFA", sp); });
  out.Line(1);
  EXPECT_FALSE(In(Data(), [&] { return Data().FunCall(out, "g"); }));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Cannot get frame size here"));
}

TEST_F(ACfiDataTest, AConditionalBlockHandsOverTheLabelsDefinedHere) {
  DeclareCommon();
  out.labels["L1"] = 0x10;
  out.labels["L3"] = 0x30;
  Begin(0);
  In(Data(), [&] { return Data().Conditional(out, {"L1", "L2", "L3"}); });
  EXPECT_FALSE(In(Data(), [&] { return Data().Picker(out); }));
  End(2);
  out.Place();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Can't both be a picker and a conditional data block",
                                            "Label L2 hasn't been defined locally"));
  ASSERT_EQ(out.handed.size(), 1u);
  EXPECT_EQ(out.handed[0].kind, "conditional");
  EXPECT_THAT(out.handed[0].labels, ElementsAre("L1@16", "L3@48"));
}

TEST_F(ACfiDataTest, EndDataWantsAFunctionAndBalancedStates) {
  DeclareCommon();
  ASSERT_TRUE(Data().BeginData(out, "b", "c", 1));
  EXPECT_FALSE(Data().EndData(out, "b"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Function must be set prior to any data directives"));
  In(Data(), [&] { return Data().State(out, 0); });
  EXPECT_FALSE(Data().EndData(out, "b"));
  In(Data(), [&] { return Data().State(out, 1); });
  EXPECT_FALSE(In(Data(), [&] { return Data().State(out, 1); }));
  EXPECT_FALSE(In(Data(), [&] { return Data().State(out, 2); }));
  EXPECT_FALSE(In(Data(), [&] { return Data().Function(out, "g", false); }));
  EXPECT_TRUE(Data().EndData(out, "b"));
  EXPECT_FALSE(Data().EndData(out, "b"));
  EXPECT_FALSE(Data().BeginData(out, "b", "c", 1));
  EXPECT_FALSE(Data().BeginData(out, "b2", "none", 1));
  EXPECT_THAT(out.TakeErrors(),
              ElementsAre("Unmatched RememberState encountered", "Restoring state when there is no remembered state",
                          "Neither REMEMBERSTATE nor RESTORESTATE as action.", "Function already set for this data-block",
                          "Data block 'b' is not open", "The data block b has already been defined",
                          "The common block none hasn't been defined"));
}

TEST_F(ACfiDataTest, WithTwoBlocksOpenEachDirectiveNamesItsBlock) {
  DeclareCommon();
  Begin(0);
  EXPECT_TRUE(Offset(Data(), "CFA", "SP", 4));
  EXPECT_FALSE(Row(Data(), "CFA", [&] { return Data().Offset(out, "CFA", "SP", 4); }, std::string("b")));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("You may NOT use a thread id when there is only one open data block."));
  Begin(0, "b2");
  EXPECT_FALSE(Offset(Data(), "CFA", "SP", 4));
  EXPECT_TRUE(Row(Data(), "CFA", [&] { return Data().Offset(out, "CFA", "SP", 4); }, std::string("b2")));
  EXPECT_FALSE(Row(Data(), "CFA", [&] { return Data().Offset(out, "CFA", "SP", 4); }, std::string("b3")));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("You HAVE to use a thread id when there is more than one open data block.",
                                            "No data block with the name 'b3' open."));
}

TEST_F(ACfiDataTest, FrameReferencesLoadFromTheFrameAtAnAlignedOffset) {
  DeclareCommon(2);
  Begin(0);
  Set().rows.StartRow(out, {}, &Data(), "A");
  OgLocationExprRef load;
  ASSERT_TRUE(Set().rows.FrameReference("cfa", 2, 4, load));
  EXPECT_FALSE(Set().rows.FrameReference("CFA", 2, 3, load));
  EXPECT_FALSE(Set().rows.FrameReference("SP", 2, 4, load));
  Set().rows.EndRow();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Offset not correctly data-aligned", "SP is not a CFA identifier!"));
  ASSERT_NE(load->AsLoad(), nullptr);
  EXPECT_EQ(load->AsLoad()->Size(), 2);
  EXPECT_EQ(load->AsLoad()->SegmentType(), 3);
  const OgLocationBinaryOp* sum = load->AsLoad()->Address()->AsBinaryOp();
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->Operator(), 1);
  ASSERT_NE(sum->Left()->AsFrameAddress(), nullptr);
  EXPECT_EQ(sum->Left()->AsFrameAddress()->Frame().Name(), "CFA");
  EXPECT_EQ(sum->Right()->AsLiteral()->Value(), 4u);
}

TEST_F(ACfiDataTest, NamesInExpressionsAreResourcesOrFramesOfResourceRules) {
  DeclareCommon();
  Begin(0);
  ACfiRowBuilder& rows = Set().rows;
  OgLocationExprRef node;
  rows.StartRow(out, {}, &Data(), "CFA");
  ASSERT_TRUE(rows.IdentifierReference("sp", node));
  EXPECT_EQ(node->AsRegister()->Resource().StoredName(), "SP");
  EXPECT_FALSE(rows.IdentifierReference("CFA", node));
  EXPECT_FALSE(rows.IdentifierReference("Q", node));
  rows.StartRow(out, {}, &Data(), "A");
  ASSERT_TRUE(rows.IdentifierReference("CFA", node));
  EXPECT_EQ(node->AsFrameAddress()->Frame().Name(), "CFA");
  rows.EndRow();
  EXPECT_FALSE(rows.IdentifierReference("A", node)) << "no row";
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Refering to CFA CFA in an expression for CFA CFA", "Unknown operator Q"));
}

TEST_F(ACfiDataTest, AFrameReferenceWithoutASelectedBlockIsRefused) {
  DeclareCommon();
  Begin(0);
  Begin(0, "b2");
  ACfiRowBuilder& rows = Set().rows;
  OgLocationExprRef node;
  rows.StartRow(out, {}, &Data(), "A");
  EXPECT_FALSE(rows.FrameReference("CFA", 1, 0, node));
  rows.EndRow();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("You HAVE to use a thread id when there is more than one open data block.",
                                            "No block currently open"));
}

TEST_F(ACfiDataTest, RememberedStatesComeBackInTheRowsAndTheRuleMap) {
  // PC concatenated and PCL kept at offset 1, that state remembered, and restored at offset 2.
  const auto rememberThenRestore = [&] {
    DeclareCommon();
    Begin(0);
    In(Data(), [&] { return Data().State(out, 0); });
    out.Line(1);
    Row(Data(), "PC", [&] { return Data().Concat(out, "PC"); });
    out.Line(1);
    Row(Data(), "PCL", [&] { return Data().Samevalue(out, "PCL"); });
    out.Line(1);
    In(Data(), [&] { return Data().State(out, 1); });
    out.Line(2);
  };
  rememberThenRestore();
  Row(Data(), "PC", [&] { return Data().Samevalue(out, "PC"); });
  out.Line(3);
  End(4);
  out.Place();
  EXPECT_TRUE(out.errors.empty()) << testing::PrintToString(out.errors);
  EXPECT_THAT(Handed(), ElementsAre("Advance 1", "RememberState", "Concat PC", "SameValue PCL", "Advance 2", "RestoreState",
                                    "Advance 3", "SameValue PC", "Undefined PCH", "Undefined PCL", "Advance 4"));

  // Restoring brings PC's value back: a part's value beside it is reported.
  ACfiBuilderSet::Reset();
  rememberThenRestore();
  Row(Data(), "PCH", [&] { return Data().Samevalue(out, "PCH"); });
  out.Line(2);
  End(4);
  out.Place();
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Resource PC has a rule other than concat but one or more of its parts "
                                            "(PCH) has a rule other than undefined (data block b, code offset into it "
                                            "is 2)"));
}

TEST_F(ACfiDataTest, ValidityAndPickersReachTheInformation) {
  DeclareCommon();
  Begin(0);
  In(Data(), [&] { return Data().Valid(out, false); });
  out.Line(2);
  In(Data(), [&] { return Data().Picker(out); });
  End(3);
  out.Place();
  ASSERT_EQ(out.handed.size(), 1u);
  EXPECT_EQ(out.handed[0].kind, "picker");
  EXPECT_THAT(Handed(), ElementsAre("Advance 2", "Invalid", "Advance 3"));
}

}  // namespace
