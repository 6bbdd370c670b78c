// The module's label table and its label objects: unique names, definitions, externals and
// their numbers, the shared weak labels of ELF and what the visitors hand to a writer.
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/compiler_core/output/generator/LabelTableSupport.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

TEST(OgAsmLabel, OutputNameIsQuotedAndMarksTheLabelUsed) {
  // The quoter encloses a name with a space in backquotes; each label gets a pointer to it, so it
  // has to outlive them.
  SpaceQuoter quoter;
  OgAsmLabelConcrete plain("plain", &quoter, OgAsmLabelConcrete::kLocal);
  OgAsmLabelConcrete spaced("a b", &quoter, OgAsmLabelConcrete::kPublic);
  OgAsmLabelConcrete expression("(SFE(a b)-SFB(a b))", &quoter, OgAsmLabelConcrete::kExpression);
  EXPECT_EQ(spaced.Name(), "a b");
  // Reading Name leaves the label unused; OutputName is the call with the side effect, so swapping
  // one for the other changes which labels count as used.
  EXPECT_FALSE(spaced.IsUsed());
  EXPECT_EQ(spaced.OutputName(), "`a b`");
  EXPECT_TRUE(spaced.IsUsed());
  EXPECT_EQ(plain.OutputName(), "plain");
  // The expression contains spaces as well, but its kind keeps it from being quoted; quotes around
  // the whole text would turn it into a single name.
  EXPECT_EQ(expression.OutputName(), "(SFE(a b)-SFB(a b))");
  // The numbers are compared with each other and not with fixed values, so the test does not
  // depend on where the count starts.
  EXPECT_EQ(spaced.CreationNumber(), plain.CreationNumber() + 1);
  EXPECT_EQ(expression.CreationNumber(), spaced.CreationNumber() + 1);
  EXPECT_TRUE(spaced.IsPublic());
  EXPECT_EQ(expression.LabelKind(), OgAsmLabelConcrete::kExpression);
}

TEST(OgModuleLabels, UniqueNamesCountPerBase) {
  OgModuleLabels labels({}, nullptr);
  labels.LocalLabel("??taken");
  // Exactly 45 characters, the length that a base name keeps.
  const std::string long45(45, 'x');
  struct Case {
    std::string source;
    bool forceSuffix;
    std::string name;
  };
  // The rows build on each other, so their order matters. The third f is forced to take a suffix
  // and continues the count with 2, while g is forced on its first use and starts at 0. A source
  // that begins with a digit or a sign gets one question mark instead of two. The last two sources
  // differ only in their 46th character, which is cut off, so the second needs the suffix _1.
  for (const Case& c : std::vector<Case>{{"f", false, "??f"},
                                         {"f", false, "??f_1"},
                                         {"f", true, "??f_2"},
                                         {"g", true, "??g_0"},
                                         {"1x", false, "?1x"},
                                         {"+y", false, "?+y"},
                                         {"", true, "?_0"},
                                         {"taken", false, "??taken_1"},
                                         {long45 + "a", false, "??" + long45},
                                         {long45 + "b", false, "??" + long45 + "_1"}})
    EXPECT_EQ(labels.MakeUniqueName(c.source, c.forceSuffix), c.name) << c.source;
  // A unique label takes its name, so the next request skips it.
  EXPECT_EQ(labels.NewLocalLabel("h", false)->Name(), "??h");
  // The first request entered its label in the table, so the same source now yields the next
  // suffix.
  EXPECT_EQ(labels.NewLocalLabel("h", false)->Name(), "??h_1");
  EXPECT_TRUE(labels.DefinitionOf(*labels.FindByName("??h")).flags & OgModuleLabels::Def::kGenerated);
}

TEST(OgModuleLabels, ExternalsAreNumberedWhenUsedOrFoundAndVisitedByNumber) {
  OgModuleLabels labels({}, nullptr);
  labels.ExternLabel("zeta", false);
  labels.ExternLabel("alpha", true);
  labels.ExternLabel("never", false);
  ASSERT_NE(labels.FindByName("zeta"), nullptr);  // number 0, before any other
  // Asking again for alpha returns the label made above, and OutputName marks it used. The label
  // never is neither used nor found, so it gets no number and is not visited.
  labels.ExternLabel("alpha", true)->OutputName();
  // Has to come before the visit, after the last use of an external label, so that the used ones
  // have their numbers.
  labels.AssignExternIndices();
  EXPECT_EQ(Visited(labels), (std::vector<std::string>{"DeclareExternal zeta #0 weak=0",
                                                       "DeclareExternal alpha #1 weak=1"}));
  EXPECT_EQ(labels.FindByName("nothing"), nullptr);
}

TEST(OgModuleLabels, DefinitionsAreVisitedInNameOrder) {
  OgModuleLabels labels({}, nullptr);
  OgNormalSegmentPart part("CODE", 1, 1, 0, 0, 0);
  // main is defined before helper but visited after it. A definition without a part is absolute,
  // which the log shows as ABS+9, and pending, which is never defined, is announced as a plain
  // local label.
  labels.Define(*labels.PublicLabel("main", false), &part, 4, 0);
  labels.Define(*labels.PublicLabel("helper", true), &part, 0, 0);
  labels.LocalLabel("pending");
  labels.Define(*labels.LocalLabel("constant"), nullptr, 9, 0);
  EXPECT_EQ(Visited(labels), (std::vector<std::string>{"DeclarePublic constant in ABS+9 public=0 weak=0",
                                                       "DeclarePublic helper in CODE+0 public=1 weak=1",
                                                       "DeclarePublic main in CODE+4 public=1 weak=0",
                                                       "DeclareLocal pending"}));
}

TEST(OgModuleLabels, FindingALocalLabelByNameMarksIt) {
  OgModuleLabels labels({}, nullptr);
  OgAsmLabelConcrete* local = labels.LocalLabel("loc");
  EXPECT_FALSE(labels.DefinitionOf(*local).flags & OgModuleLabels::Def::kPublicOrFound);
  // The lookup is not a pure read: it sets kPublicOrFound on the label, as the checks before and
  // after it show.
  EXPECT_EQ(labels.FindByName("loc"), local);
  EXPECT_TRUE(labels.DefinitionOf(*local).flags & OgModuleLabels::Def::kPublicOrFound);
}

TEST(OgModuleLabels, WeakPublicOfElfIsOneLabelInBothTables) {
  OgModuleLabels labels(ElfNaming(), nullptr);
  OgAsmLabelConcrete* weak = labels.PublicLabel("w", true);
  // In ELF the weak definition and the external reference share one label object, so the reference
  // leads to the same symbol as the definition.
  EXPECT_EQ(labels.ExternLabel("w", false), weak);
  OgNormalSegmentPart part("CODE", 1, 1, 0, 0, 0);
  labels.Define(*weak, &part, 2, 0);
  labels.AssignExternIndices();
  // One line carries both the external number and the definition; no separate DeclareExternal
  // appears for w.
  EXPECT_EQ(Visited(labels), std::vector<std::string>{"DeclarePublic w #0 in CODE+2 public=1 weak=1"});
  // Once the label is defined, asking for it again as a weak public stops. The request above it
  // did not, because it went through the external table.
  EXPECT_EQ(StopReport([&] { labels.PublicLabel("w", true); }),
            InternalErrorReport("OgModuleLabels -- label w already defined") + " Fatal error detected, aborting.");
}

TEST(OgModuleLabels, WeakPublicOutsideElfIsAPlainDefinition) {
  OgModuleLabels labels({}, nullptr);
  OgAsmLabelConcrete* weak = labels.PublicLabel("w", true);
  // Without ELF naming the external w is a second label object beside the definition. The repeated
  // weak public is harmless here and returns the first one.
  EXPECT_NE(labels.ExternLabel("w", false), weak);
  EXPECT_EQ(labels.PublicLabel("w", true), weak);
}

TEST(OgModuleLabels, DefiningALabelTwiceStops) {
  OgModuleLabels labels({}, nullptr);
  OgAsmLabelConcrete* label = labels.LocalLabel("twice");
  labels.Define(*label, nullptr, 0, 0);
  // The second definition differs in its offset, and the stop names the label so that the
  // duplicate can be found.
  const std::string report = StopReport([&] { labels.Define(*label, nullptr, 1, 0); });
  EXPECT_NE(report.find("Label already defined: twice"), std::string::npos) << report;
}

TEST(OgModuleLabels, SymbolSizesDefaultToZero) {
  OgModuleLabels labels({}, nullptr);
  OgAsmLabelConcrete* label = labels.LocalLabel("sized");
  EXPECT_EQ(labels.SymbolSize(*label), 0u);
  // The cast comes before the shift: shifting a 32-bit 1 by 40 would be undefined. The value also
  // shows that sizes are kept in 64 bits.
  labels.SetSymbolSize(*label, uint64_t(1) << 40);
  EXPECT_EQ(labels.SymbolSize(*label), uint64_t(1) << 40);
}

}  // namespace
