// Names and common blocks of the call-frame directives: declarations, lookups, the names
// table built from them, the checks of rules against their block, and the closing checks.
#include <gmock/gmock.h>

#include "tests/compiler_core/output/cfi/ACfiDirectiveFixture.h"
#include "tests/support/ConsoleStop.h"

namespace {

using testing::ElementsAre;

// EndNames looks up the base of each stack frame only at closing, so StackFrame accepts a base
// that is declared later or not at all. A refused close leaves the block open, which is what lets
// the missing resources still be added.
TEST_F(ACfiDirectiveTest, ANamesBlockClosesOnlyOnceItsStackFramesHaveTheirBases) {
  Names().BeginNames(out, "n");
  Names().StackFrame(out, "CFA1", "A", 3);
  Names().StackFrame(out, "CFA2", "B", 3);
  EXPECT_FALSE(Names().EndNames(out, "n"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("StackFrame(s) not declared as a resource: A, B"));
  // The frame asked for "A". Lookups ignore letter case, so "a" serves as its base and the close
  // below succeeds.
  Names().Resource(out, "a", 8, false);
  Names().Resource(out, "B", 8, false);
  // A wrong name is refused without closing anything: the next call, with the right name, still
  // finds the block open.
  EXPECT_FALSE(Names().EndNames(out, "m"));
  EXPECT_TRUE(Names().EndNames(out, "n"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Wrong name used to close this name block"));
  // The successful close left no current block, so even the correct name is refused now.
  EXPECT_FALSE(Names().EndNames(out, "n"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("No open names block"));
}

// Resources and frames share one set of names, compared without regard to case. A name taken by
// either kind is refused for the other, and the error quotes the spelling of the refused
// directive, not the one stored first: "Already defined SP" although "sp" was declared.
TEST_F(ACfiDirectiveTest, NamesDifferingInLetterCaseAreOneName) {
  Names().BeginNames(out, "n");
  Names().Resource(out, "sp", 16, false);
  EXPECT_FALSE(Names().Resource(out, "SP", 16, false));
  EXPECT_FALSE(Names().StackFrame(out, "Sp", "SP", 3));
  EXPECT_TRUE(Names().StackFrame(out, "cfa", "Sp", 3));
  EXPECT_FALSE(Names().BaseAddress(out, "CFA", 3));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Already defined SP as a resource", "Already defined Sp as a resource",
                                            "Already defined CFA as a cfa"));
  EXPECT_TRUE(Names().EndNames(out, "n"));
  ACfiNamesBlock& names = *Names().Find("n");
  // The frame was declared over "Sp" and the resource as "sp"; both lead to the one entry, so no
  // second resource arises from a different spelling.
  EXPECT_EQ(names.FindResource("Sp"), names.CfaBaseResource(*names.FindCFA("CFA")));
}

// Lookups in an extension fall through to its base and return the base's own entries. Names
// declared in the extension must therefore be free in the base as well as in the extension itself.
TEST_F(ACfiDirectiveTest, AnExtensionSeesItsBaseButInsertsCheckItOnlyForBaseAddressesAndFrameCells) {
  DeclareNames();
  ASSERT_TRUE(Names().ExtendNames(out, "e", "n"));
  ACfiNamesBlock& extension = *Names().Current();
  EXPECT_EQ(extension.FindResource("pch"), Names().Find("n")->FindResource("PCH"));
  EXPECT_EQ(extension.FindCFA("cfa"), Names().Find("n")->FindCFA("CFA"));
  EXPECT_FALSE(Names().BaseAddress(out, "CFA", 3));
  // A is declared only in the base n, yet the extension refuses it as the name of a frame cell.
  EXPECT_FALSE(Names().FrameCell(out, "A", "CFA", -2, 8));
  EXPECT_TRUE(Names().BaseAddress(out, "BASE", 3));
  EXPECT_TRUE(Names().FrameCell(out, "SAVED", "BASE", 4, 8));
  // This clash is with the extension's own SAVED from the line above, not with an entry of the
  // base.
  EXPECT_FALSE(Names().FrameCell(out, "saved", "CFA", 0, 8));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Already defined CFA as a cfa", "Already defined A as a resource",
                                            "Already defined saved as a resource"));
  EXPECT_TRUE(Names().EndNames(out, "e"));
  // The extension's table numbers its own entries after the base's.
  const OgCfiNamesRef table = extension.Names();
  // The base has six resources (A, X, PCH, PCL, SP, PC) with the indices 0 to 5, so SAVED becomes
  // index 6 and the count 7. The frames are the base's CFA and the extension's BASE.
  EXPECT_EQ(table.ResourceCount(), 7u);
  EXPECT_EQ(table.FrameCount(), 2u);
  EXPECT_EQ(extension.FindResource("SAVED")->handle.Index(), 6u);
  EXPECT_TRUE(extension.FindResource("SAVED")->handle.IsFrameCell());
}

// Indices follow the order of declaration, not the order of names. The names here are chosen to
// sort differently, so that a table built from a sorted container would fail the test.
TEST_F(ACfiDirectiveTest, TheTableNumbersResourcesInDeclarationOrderAndFramesAfterThem) {
  Names().BeginNames(out, "n");
  for (const char* name : {"X", "SP", "A"}) Names().Resource(out, name, 16, false);
  // F2 comes first although F1 sorts before it and although its base A was declared after SP.
  // Frames count from 0 on their own, separately from resources.
  Names().StackFrame(out, "F2", "A", 3);
  Names().StackFrame(out, "F1", "SP", 4);
  Names().EndNames(out, "n");
  ACfiNamesBlock& names = *Names().Find("n");
  const OgCfiNamesRef table = names.Names();
  EXPECT_EQ(table.Resource(0).StoredName(), "X");
  EXPECT_EQ(table.Resource(1).StoredName(), "SP");
  EXPECT_EQ(table.Resource(2).StoredName(), "A");
  EXPECT_EQ(names.FindCFA("F2")->handle.Index(), 0u);
  EXPECT_EQ(names.FindCFA("F1")->handle.Index(), 1u);
  EXPECT_EQ(names.FindCFA("F1")->handle.BaseResource(), names.FindResource("SP")->handle);
  EXPECT_EQ(names.FindCFA("F1")->handle.SegmentType(), 4);
  // Asking for the table again must give the same one, because handles stored in the entries refer
  // to it.
  EXPECT_TRUE(names.Names().IsSame(table)) << "built once";
}

// Each case runs one faulty directive against a fresh block and expects a refusal with exactly one
// message, so a directive must stop at its first error.
TEST_F(ACfiDirectiveTest, NamesDirectivesCheckTheirDeclarations) {
  const struct {
    // The builder and the output are parameters, so the table can be written before the loop opens
    // the block that a case runs against.
    std::function<bool(ACfiNamesBuilder&, ACfiOutput&)> directive;
    const char* error;
  } cases[] = {
      {[](auto& n, auto& o) { return n.Resource(o, "R", 0, false); }, "Expected a size larger than zero"},
      {[](auto& n, auto& o) { return n.Resource(o, "CFA", 8, false); }, "Already defined CFA as a cfa"},
      {[](auto& n, auto& o) { return n.ResourceParts(o, "Q", {"A", "X"}); }, "The resource Q is not defined"},
      {[](auto& n, auto& o) { return n.ResourceParts(o, "PC", {"A", "X"}); },
       "The resource PC already has a resourceparts definition"},
      {[](auto& n, auto& o) { return n.ResourceParts(o, "SP", {"A"}); }, "Must have two or more resource parts"},
      {[](auto& n, auto& o) { return n.ResourceParts(o, "SP", {"A", "Q"}); }, "The resource Q is not defined"},
      {[](auto& n, auto& o) { return n.ResourceParts(o, "SP", {"A", "SP"}); },
       "The size of the sum of the resource parts doesn't match the parted resource size"},
      {[](auto& n, auto& o) { return n.StackFrame(o, "F", "SP", 0); }, "Expected a segment"},
      {[](auto& n, auto& o) { return n.StackFrame(o, "CFA", "SP", 3); }, "Already defined CFA as a CFA"},
      {[](auto& n, auto& o) { return n.StaticOverlayFrame(o, "F", "NOSUCH"); }, "Expected a segment"},
      {[](auto& n, auto& o) { return n.StaticOverlayFrame(o, "CFA", "OVERLAY"); }, "Already defined CFA as a cfa"},
      {[](auto& n, auto& o) { return n.BaseAddress(o, "A", 3); }, "Already defined A as a resource"},
      {[](auto& n, auto& o) { return n.FrameCell(o, "C", "CFA", 0, 8); },
       "FrameCell is allowed only in an extended names block (names block n)"},
  };
  for (const auto& c : cases) {
    // The block of the previous case is never closed. Without the reset, declaring "n" and its
    // resources again would meet the earlier declarations.
    ACfiBuilderSet::Reset();
    // Only OVERLAY is known as a segment type. NOSUCH is missing from the map, so
    // SegmentTypeByName returns false and the directive reports "Expected a segment".
    out.segmentTypes["OVERLAY"] = 9;
    Names().BeginNames(out, "n");
    Names().Resource(out, "A", 8, false);
    Names().Resource(out, "X", 8, false);
    Names().Resource(out, "SP", 16, false);
    Names().Resource(out, "PC", 16, false);
    // The sizes of the parts must add up to that of the whole: A and X give 8 + 8 = 16 bits for
    // PC. The case that parts SP into A and SP fails because 8 + 16 = 24 is not 16.
    Names().ResourceParts(out, "PC", {"A", "X"});
    Names().StackFrame(out, "CFA", "SP", 3);
    // The setup must be free of errors, or its messages would mix with the one expected from the
    // case.
    ASSERT_TRUE(out.TakeErrors().empty());
    EXPECT_FALSE(c.directive(Names(), out)) << c.error;
    EXPECT_THAT(out.TakeErrors(), ElementsAre(c.error));
  }
}

// The names F, R and V are all free, so the refusals come from the block being an extension and
// not from a clash of names.
TEST_F(ACfiDirectiveTest, DeclarationsAnExtensionCannotHoldAreRefused) {
  DeclareNames();
  Names().ExtendNames(out, "e", "n");
  out.segmentTypes["OVERLAY"] = 9;
  EXPECT_FALSE(Names().StackFrame(out, "F", "SP", 3));
  EXPECT_FALSE(Names().StaticOverlayFrame(out, "F", "OVERLAY"));
  EXPECT_FALSE(Names().Resource(out, "R", 8, false));
  // The last argument makes the resource virtual; the message then names VirtualResource instead
  // of Resource.
  EXPECT_FALSE(Names().Resource(out, "V", 8, true));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("StackFrame is not allowed in an extended names block (names block e)",
                                            "StaticOverlayFrame is not allowed in an extended names block (names block e)",
                                            "Resource is not allowed in an extended names block (names block e)",
                                            "VirtualResource is not allowed in an extended names block (names block e)"));
  // Resources() of an extension includes those of its base. Six is the base's own number, so
  // neither R nor V was added.
  EXPECT_EQ(Names().Current()->Resources().size(), 6u);
}

// The sign of the data alignment tells on which side of the frame the saved values lie. An offset
// of the CFA from its base resource must have the sign of the alignment, and an offset of a saved
// resource from the CFA the opposite sign. With alignment 1, SP + 2 and CFA - 2 are accepted; with
// -1 both signs turn round. The size must fit too: -3 has the right sign for alignment 2 but is
// not a multiple of it.
TEST_F(ACfiDirectiveTest, TheOffsetRuleChecksTheSideOfTheFrameByTheDataAlignment) {
  const struct {
    std::int32_t align;
    const char* target;
    const char* base;
    std::int32_t offset;
    const char* error;  // null: accepted
  } cases[] = {
      {1, "CFA", "SP", 2, nullptr},
      {1, "CFA", "SP", -2, "Offset not correctly data-aligned (wrong sign)"},
      {1, "A", "CFA", -2, nullptr},
      {1, "A", "CFA", 2, "Offset not correctly data-aligned (wrong sign)"},
      {-1, "CFA", "SP", -2, nullptr},
      {-1, "CFA", "SP", 2, "Offset not correctly data-aligned (wrong sign)"},
      {-1, "A", "CFA", 2, nullptr},
      {-1, "A", "CFA", -2, "Offset not correctly data-aligned (wrong sign)"},
      {2, "A", "CFA", -3, "Offset not correctly data-aligned"},
      {1, "A", "SP", 0, "This is not a value expression"},
      {1, "CFA", "CFA", 0, "CFA CFA not legal here"},
      {1, "A", "Q", 0, "A is not a resource or CFA identifier"},
      {1, "Q", "SP", 0, "Q is not a resource or CFA identifier"},
  };
  for (const auto& c : cases) {
    ACfiBuilderSet::Reset();
    // Every case needs new blocks, since a data alignment can be set only once in a common block.
    DeclareNames();
    Common().BeginCommon(out, "c", "n");
    // The alignment must come before the offset rule: the rule reads the factor, and reading fixes
    // it.
    InCommon([&] { return Common().DataAlign(out, c.align); });
    EXPECT_EQ(Offset(Common(), c.target, c.base, c.offset), c.error == nullptr) << c.target << c.offset;
    // Accepted cases are checked for silence as well, so a rule may not succeed and still report
    // something.
    EXPECT_EQ(out.TakeErrors(), c.error ? Errors{c.error} : Errors{}) << c.target << " " << c.offset;
  }
}

// EndCommon makes its checks over all columns at once and reports every problem it finds among
// them, here a frame without a rule and a concatenation without content. A refused close leaves
// the block open for the missing rules.
TEST_F(ACfiDirectiveTest, ACommonBlockClosesOnceEveryColumnHasItsInitialRule) {
  DeclareNames();
  Common().BeginCommon(out, "c", "n");
  InCommon([&] { return Common().ReturnAddress(out, "PC", 1); });
  for (const char* resource : {"A", "X", "SP"}) Same(Common(), resource);
  // Concat is accepted before its parts have rules. Whether at least one part is defined can be
  // judged only at the close, when PCH and PCL have both turned out undefined.
  Row(Common(), "PC", [&] { return Common().Concat(out, "PC"); });
  Undefined(Common(), "PCH");
  Undefined(Common(), "PCL");
  EXPECT_FALSE(Common().EndCommon(out, "c"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("No initial setup for CFA CFA",
                                            "The concatenated resource PC Have only undefined parts"));
  EXPECT_EQ(Common().CurrentNamesBlock(), Names().Find("n")) << "still open";
  EXPECT_FALSE(Common().EndCommon(out, "d"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Wrong name used to close this common block"));
}

// A frame rule gives its base resource a meaning too, so it conflicts with a rule that the
// resource already has. The directive fails, but the frame is still recorded as not used.
TEST_F(ACfiDirectiveTest, ACfaOverAResourceThatAlreadyHasARuleIsNotUsed) {
  DeclareNames("n", "CFA_SP");
  Common().BeginCommon(out, "c", "n");
  InCommon([&] { return Common().ReturnAddress(out, "PC", 1); });
  Same(Common(), "SP");
  EXPECT_FALSE(Offset(Common(), "CFA_SP", "SP", 2));
  // Copy on a frame goes through the same check as Offset and ends in the same error.
  EXPECT_FALSE(Row(Common(), "CFA_SP", [&] { return Common().Copy(out, "CFA_SP", "SP"); }));
  EXPECT_THAT(out.TakeErrors(),
              ElementsAre("Initial setup for CFA CFA_SP failed, associated resource already assigned a value (or one "
                          "of its parts)",
                          "Initial setup for CFA CFA_SP failed, associated resource already assigned a value (or one "
                          "of its parts)"));
  // Each refused directive leaves its own Notused row. The frame prints as CFA and not as CFA_SP
  // because the recorder takes the name from the table's handle, not from the names block.
  EXPECT_THAT(Replayed(Common().FindCommon("c")->Rows()), ElementsAre("SameValue SP", "Notused CFA", "Notused CFA"));
}

// An extending common block takes the alignments and the return address from its base and may not
// set them again. It needs initial rules only for what its extended names block adds.
TEST_F(ACfiDirectiveTest, TheReturnAddressIsNeededToCloseAndAnExtensionTakesItFromItsBase) {
  DeclareNames();
  Common().BeginCommon(out, "c", "n");
  Offset(Common(), "CFA", "SP", 2);
  // PCH and PCL get no rule of their own: the rule of PC covers its parts, as the successful close
  // further down shows.
  for (const char* resource : {"A", "X", "SP", "PC"}) Same(Common(), resource);
  EXPECT_FALSE(Common().EndCommon(out, "c"));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Return address resource not set"));
  InCommon([&] { return Common().ReturnAddress(out, "PC", 1); });
  EXPECT_TRUE(Common().EndCommon(out, "c"));

  Names().ExtendNames(out, "e", "n");
  Names().BaseAddress(out, "BASE", 3);
  Names().EndNames(out, "e");
  // The arguments are the new block, the extended names block and the common block to extend. Both
  // of the latter must be closed before they can serve here.
  ASSERT_TRUE(Common().ExtendCommon(out, "x", "e", "c"));
  EXPECT_FALSE(InCommon([&] { return Common().CodeAlign(out, 2); }));
  EXPECT_FALSE(InCommon([&] { return Common().DataAlign(out, 2); }));
  EXPECT_FALSE(InCommon([&] { return Common().ReturnAddress(out, "A", 1); }));
  EXPECT_FALSE(Common().EndCommon(out, "x")) << "only the new frame needs a rule";
  EXPECT_THAT(out.TakeErrors(), ElementsAre("CodeAlign is not allowed in the extending common block x",
                                            "DataAlign is not allowed in the extending common block x",
                                            "ReturnAddress is not allowed in the extending common block x",
                                            "No initial setup for CFA BASE"));
  // Marking BASE as not used counts as its initial rule, which is all that the block was missing.
  InCommon([&] { return Common().Usage(out, "BASE", false); });
  EXPECT_TRUE(Common().EndCommon(out, "x")) << testing::PrintToString(out.errors);
  const OgCallFrameInfo::CommonRef extended = Common().FindCommon("x")->Common();
  EXPECT_TRUE(extended->IsExtended());
  // The address is the base's PC; the refused attempt to set A left no trace.
  EXPECT_EQ(extended->ReturnAddress().StoredName(), "PC");
}

// Code and data alignment can each be set once, and only before a rule has used them. Otherwise
// rows already checked against one factor would stand beside rows that follow another.
TEST_F(ACfiDirectiveTest, AFactorIsFixedOnceSetOrRead) {
  DeclareNames();
  Common().BeginCommon(out, "c", "n");
  EXPECT_TRUE(InCommon([&] { return Common().CodeAlign(out, 2); }));
  EXPECT_FALSE(InCommon([&] { return Common().CodeAlign(out, 1); }));
  // No data alignment was set, so this rule uses the default and thereby fixes it. The DataAlign
  // below is refused although it is the first one.
  Offset(Common(), "CFA", "SP", 2);
  EXPECT_FALSE(InCommon([&] { return Common().DataAlign(out, -1); }));
  // Both factors are fixed by now, yet zero brings the range error: the range is checked before
  // the question whether the factor may still change.
  EXPECT_FALSE(InCommon([&] { return Common().CodeAlign(out, 0); }));
  EXPECT_FALSE(InCommon([&] { return Common().DataAlign(out, 0); }));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("Code alignment already set or has been used",
                                            "Data alignment already set or has been used",
                                            "Expected a code-alignment in range [1, 256]",
                                            "Expected a data-alignment in range [-256, 256] and not 0"));
}

// A block can be built only on blocks that exist and are complete. The failed calls are listed in
// order with their messages, and each one reports just the first reason that applies.
TEST_F(ACfiDirectiveTest, BlocksAreRefusedOverBlocksTheyCannotUse) {
  Names().BeginNames(out, "bad");
  // SP is never declared in this block, so EndNames fails. That error is dropped below, and
  // BeginCommon then has to find the same defect by itself.
  Names().StackFrame(out, "CFA", "SP", 3);
  Names().EndNames(out, "bad");
  out.TakeErrors();
  EXPECT_FALSE(Common().BeginCommon(out, "c", "bad"));
  DeclareNames();
  Common().BeginCommon(out, "open", "n");
  // The missing return address is reported first. Once it is set, the same call gets as far as the
  // message that the block hasn't been closed.
  EXPECT_FALSE(Data().BeginData(out, "b", "open", 1));
  InCommon([&] { return Common().ReturnAddress(out, "PC", 1); });
  EXPECT_FALSE(Data().BeginData(out, "b", "open", 1)) << "columns without their initial rule";
  EXPECT_FALSE(Common().ExtendCommon(out, "c3", "n", "open"));
  Offset(Common(), "CFA", "SP", 2);
  for (const char* resource : {"A", "X", "SP", "PC"}) Same(Common(), resource);
  ASSERT_TRUE(Common().EndCommon(out, "open"));
  EXPECT_FALSE(Common().BeginCommon(out, "open", "n"));
  EXPECT_FALSE(Common().BeginCommon(out, "c2", "none"));
  // The names block n is not an extension either, but the common block is looked up first, so only
  // its absence is reported.
  EXPECT_FALSE(Common().ExtendCommon(out, "c3", "n", "none"));
  EXPECT_FALSE(Common().ExtendCommon(out, "c3", "none", "open"));
  // Now both blocks exist and "open" is closed, which leaves the last check: the names block must
  // itself be an extension.
  EXPECT_FALSE(Common().ExtendCommon(out, "c3", "n", "open"));
  EXPECT_THAT(out.TakeErrors(),
              ElementsAre("The names block bad can't be used: StackFrame(s) not declared as a resource: SP",
                          "The common block open can't be used: Return address resource not set",
                          "The common block open hasn't been closed",
                          "The common block that is to be extended open hasn't been closed",
                          "The common block open has already been defined", "The names block none hasn't been defined",
                          "The common block that is to be extended none hasn't been defined",
                          "The extended names block none hasn't been defined",
                          "The extended names block n isn't extended"));
}

// The names table is built when a common block first needs it, even if the names block is still
// open. Later declarations are accepted by the names block but get no place in the table, so rules
// can't refer to them.
TEST_F(ACfiDirectiveTest, DeclarationsAfterTheTableWasBuiltDoNotReachIt) {
  Names().BeginNames(out, "n");
  Names().Resource(out, "SP", 16, false);
  Names().Resource(out, "PC", 16, false);
  Names().StackFrame(out, "CFA", "SP", 3);
  // This builds the table with SP and PC only, which is why the count at the end is 2.
  Common().BeginCommon(out, "c", "n");
  Names().Resource(out, "A", 8, false);
  Names().Resource(out, "B", 8, false);
  Names().StackFrame(out, "LATE", "SP", 3);
  // The sizes would fit, 8 + 8 = 16, so the refusal comes only from SP being in the table already.
  EXPECT_FALSE(Names().ResourceParts(out, "SP", {"A", "B"}));
  EXPECT_FALSE(Undefined(Common(), "A"));
  EXPECT_FALSE(Offset(Common(), "LATE", "SP", 2));
  EXPECT_THAT(out.TakeErrors(), ElementsAre("The resource SP is in use already: its parts can't be changed",
                                            "A is not a resource identifier", "LATE is not a resource or CFA identifier"));
  EXPECT_EQ(Names().Find("n")->Names().ResourceCount(), 2u);
}

// Rules are refused if no block is open, if the block is of the wrong kind or if the name doesn't
// suit the rule. Each refusal is an ordinary error, and the builders stay usable for the next
// directive.
TEST_F(ACfiDirectiveTest, RuleDirectivesNeedAnOpenBlockOfTheirKind) {
  // A row without a builder stands for a rule outside any block.
  EXPECT_FALSE(Set().rows.StartRow(out, {}, nullptr, "A"));
  EXPECT_EQ(Common().SelectBlock(out, {}), nullptr);
  DeclareCommon();
  Common().BeginCommon(out, "d", "n");
  // Block "d" is open here, so it is the thread name alone that makes the selection fail.
  EXPECT_EQ(Common().SelectBlock(out, std::string("t")), nullptr);
  EXPECT_FALSE(InCommon([&] { return Common().Usage(out, "A", false); }));
  // An ordinary stack frame gets its value from an offset or an expression; marking it as used is
  // left to static overlay frames. Marking a frame as not used has no such limit.
  EXPECT_FALSE(InCommon([&] { return Common().Usage(out, "CFA", true); }));
  EXPECT_FALSE(Row(Common(), "Q", [&] { return Common().Undefined(out, "Q"); }));
  EXPECT_FALSE(Row(Common(), "A", [&] { return Common().Concat(out, "A"); }));
  EXPECT_FALSE(Row(Common(), "A", [&] { return Common().Copy(out, "A", "Q"); }));
  EXPECT_THAT(out.TakeErrors(),
              ElementsAre("No block currently open", "Common block directive outside common block.",
                          "Thread name 't' illegal for common blocks.", "A is not a CFA identifier!",
                          "Only static overlay CFA CFA can only have rule used", "Q is not a resource identifier",
                          "The rule concat is used on resource A which doesn't have resource parts",
                          "The resource Q is not defined"));
}

// These calls go past the directives, which would refuse the same requests with an ordinary error.
// Reaching the insert functions on the wrong kind of block means that the callers are
// inconsistent, and the run stops with an internal error.
TEST_F(ACfiDirectiveTest, InconsistenciesOfTheBuildersStopTheRun) {
  DeclareNames();
  Names().ExtendNames(out, "e", "n");
  ACfiNamesBlock& extension = *Names().Current();
  ACfiNamesBlock& names = *Names().Find("n");
  EXPECT_THAT(StopReport([&] { names.InsertFrameCell("C", nullptr, 0, 8); }),
              testing::HasSubstr(InternalErrorReport("InsertFrameCell not callable")));
  EXPECT_THAT(StopReport([&] { extension.InsertDynamicCFA("F", "SP", 3); }),
              testing::HasSubstr(InternalErrorReport("InsertDynamicCFA not callable")));
  OgLocationExprRef expression;
  // A frame expression belongs to a row, so FrameReference may be called only between StartRow and
  // EndRow.
  EXPECT_THAT(StopReport([&] { Set().rows.FrameReference("CFA", 1, 0, expression); }),
              testing::HasSubstr(InternalErrorReport(
                  "Inactive Row Builder. Please call StartRow before building frame expression.")));
}

}  // namespace
