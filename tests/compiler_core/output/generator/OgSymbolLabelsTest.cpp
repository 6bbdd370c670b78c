// The labels of front-end symbols: their names under linkage names and display names, the
// prefix and unique local names, public, local and external kinds, the cache, segment
// operator expressions, weak symbols of ELF and library requirement symbols.
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/compiler_core/output/generator/LabelTableSupport.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The naming holds a function to ask, not a value, so a test changes the answer through this
// variable. It outlives the test, and whoever sets it has to put it back.
bool gMultiUnit = false;
bool MultiUnit() { return gMultiUnit; }

// One flag switches ELF and linkage names together, so these tests cover two modes: ELF with
// linkage names, and display names without ELF. The level 1 option is used with display names
// only.
OgModuleLabels::Naming Naming(bool linkageNames, bool kobinLevel1 = false) {
  OgModuleLabels::Naming naming;
  naming.elf = linkageNames;
  naming.linkageNames = linkageNames;
  naming.kobinLevel1 = kobinLevel1;
  naming.labelPrefix = "_";
  naming.multiUnitModule = &MultiUnit;
  return naming;
}

// The same facts can give different labels for a function and a variable: with display names "x"
// becomes "_x" while a function "f" stays "f".
std::unique_ptr<TestSymbol> MakeSymbol(const TestSymbolFacts& facts, bool function) {
  if (function) return std::make_unique<TestFunction>(facts);
  return std::make_unique<TestSymbol>(facts);
}

// Sets no linkage and no definition; a symbol made from this alone is neither external nor
// internal, and the callers add what their case needs.
TestSymbolFacts Facts(const std::string& name) {
  TestSymbolFacts facts;
  facts.name = name;
  return facts;
}

// External and defined in this module, which makes a public label; leaving out the definition
// makes an external one instead.
TestSymbolFacts ExternalDefined(const std::string& name) {
  TestSymbolFacts facts = Facts(name);
  facts.external = facts.definedHere = true;
  return facts;
}

TestSymbolFacts Internal(const std::string& name) {
  TestSymbolFacts facts = Facts(name);
  facts.internal = facts.definedHere = true;
  return facts;
}

TEST(OgSymbolLabels, NamesAndKindsFollowLinkageAndNamingMode) {
  struct Case {
    const char* what;
    TestSymbolFacts facts;
    bool function = false;
    bool linkageNames = false;
    bool kobinLevel1 = false;
    bool multiUnit = false;
    // Empty means the symbol's own label is asked for. Otherwise a named label is, and the key is
    // put behind the symbol's name, as in "_s$t".
    std::string keyName;
    std::string name;
    OgAsmLabelConcrete::Kind kind;
  };
  TestSymbolFacts mangled = ExternalDefined("f");
  mangled.linkageName = "_Z1fv";
  TestSymbolFacts undefined = Facts("g");
  undefined.external = true;
  TestSymbolFacts localStatic = Facts("count");
  localStatic.localStatic = true;
  localStatic.definedHere = true;
  TestSymbolFacts namespaced = ExternalDefined("n");
  namespaced.inNamespace = true;
  TestSymbolFacts noLinkage = Facts("v");
  noLinkage.definedHere = true;
  TestSymbolFacts builtin = Internal("b");
  builtin.builtin = true;
  TestSymbolFacts renamedStatic = localStatic;
  renamedStatic.linkageName = "count.1";

  const Case cases[] = {
      // Linkage names.
      {"external variable", ExternalDefined("x"), false, true, false, false, "", "_x", OgAsmLabelConcrete::kPublic},
      {"external function", mangled, true, true, false, false, "", "__Z1fv", OgAsmLabelConcrete::kPublic},
      {"undefined external", undefined, true, true, false, false, "", "_g", OgAsmLabelConcrete::kExternal},
      {"internal variable", Internal("s"), false, true, false, false, "", "??s", OgAsmLabelConcrete::kLocal},
      {"local static", localStatic, false, true, false, false, "", "??count", OgAsmLabelConcrete::kLocal},
      {"keyed internal", Internal("s"), false, true, false, false, "$t", "_s$t", OgAsmLabelConcrete::kLocal},
      {"no linkage", noLinkage, false, true, false, false, "", "_v", OgAsmLabelConcrete::kLocal},
      {"no linkage, several units", noLinkage, false, true, false, true, "", "??v", OgAsmLabelConcrete::kLocal},
      // Display names.
      {"external variable", ExternalDefined("x"), false, false, false, false, "", "_x", OgAsmLabelConcrete::kPublic},
      {"external function", ExternalDefined("f"), true, false, false, false, "", "f", OgAsmLabelConcrete::kPublic},
      {"function at level 1", ExternalDefined("f"), true, false, true, false, "", "??f",
       OgAsmLabelConcrete::kPublic},
      {"variable at level 1", ExternalDefined("x"), false, false, true, false, "", "_x",
       OgAsmLabelConcrete::kPublic},
      {"namespace member", namespaced, false, false, false, false, "", "n", OgAsmLabelConcrete::kPublic},
      {"internal variable", Internal("s"), false, false, false, false, "", "??_s", OgAsmLabelConcrete::kLocal},
      {"internal builtin", builtin, true, false, false, false, "", "??_b", OgAsmLabelConcrete::kLocal},
      {"local static with a linkage name", renamedStatic, false, false, false, false, "", "count",
       OgAsmLabelConcrete::kLocal},
      {"local static", localStatic, false, false, false, false, "", "??count", OgAsmLabelConcrete::kLocal},
      {"keyed external", ExternalDefined("x"), false, false, false, false, "$t", "??_x$t",
       OgAsmLabelConcrete::kPublic},
      {"no linkage, several units", noLinkage, false, false, false, true, "", "??_v", OgAsmLabelConcrete::kLocal},
  };
  for (const Case& c : cases) {
    // Set before the label is asked for, since the name of a symbol without linkage depends on it.
    gMultiUnit = c.multiUnit;
    // A fresh table for each case: names such as "x" and "s" come up several times and must not
    // meet labels left by an earlier case.
    OgModuleLabels labels(Naming(c.linkageNames, c.kobinLevel1), nullptr);
    std::unique_ptr<TestSymbol> symbol = MakeSymbol(c.facts, c.function);
    OgAsmLabelConcrete* label =
        c.keyName.empty() ? labels.LabelForSymbol(*symbol) : labels.LabelForNamedSymbol(c.keyName, *symbol);
    const std::string mode = c.linkageNames ? "linkage names: " : "display names: ";
    EXPECT_EQ(label->Name(), c.name) << mode << c.what;
    EXPECT_EQ(label->LabelKind(), c.kind) << mode << c.what;
  }
  // Later tests expect a module of one unit.
  gMultiUnit = false;
}

TEST(OgSymbolLabels, SymbolLabelsAreDecidedOncePerKey) {
  OgModuleLabels labels(Naming(false), nullptr);
  TestSymbol symbol(Internal("s"));
  // Looking up does not create: nothing is found until LabelForSymbol has decided on a label.
  EXPECT_EQ(labels.FindLabel(symbol), nullptr);
  OgAsmLabelConcrete* own = labels.LabelForSymbol(symbol);
  EXPECT_EQ(labels.LabelForSymbol(symbol), own);
  EXPECT_EQ(labels.FindLabel(symbol), own);
  EXPECT_EQ(labels.SymbolOf(*own), &symbol);

  // A named label is a label of its own, and not the symbol's own label.
  OgAsmLabelConcrete* named = labels.LabelForNamedSymbol("$init", symbol);
  // The cache goes by key and symbol together, so one symbol can have several labels, and asking
  // again with the same key gives the same one.
  EXPECT_NE(named, own);
  EXPECT_EQ(labels.LabelForNamedSymbol("$init", symbol), named);
  // The way back to the symbol exists for its own label only. The named label keeps its key in its
  // definition instead.
  EXPECT_EQ(labels.SymbolOf(*named), nullptr);
  EXPECT_EQ(labels.DefinitionOf(*named).keyName, "$init");

  // The definition request decides anew each time: asking twice for a name that is not
  // made unique defines it twice.
  TestSymbol global(ExternalDefined("x"));
  OgAsmLabelConcrete* definition = labels.DefinitionLabelForNamedSymbol("", global);
  EXPECT_EQ(definition->Name(), "_x");
  // The definition label is not entered as the symbol's own, so a lookup still finds nothing. That
  // is why the second request cannot return the first label and runs into the name "_x", already
  // taken.
  EXPECT_EQ(labels.FindLabel(global), nullptr);
  EXPECT_EQ(StopReport([&] { labels.DefinitionLabelForNamedSymbol("", global); }),
            InternalErrorReport("OgModuleLabels -- label _x already defined") + " Fatal error detected, aborting.");
}

TEST(OgSymbolLabels, ExternalsCarryTheirSymbol) {
  OgModuleLabels labels(Naming(true), nullptr);
  TestSymbolFacts facts = Facts("ext");
  facts.external = true;
  TestFunction function(facts);
  OgAsmLabelConcrete* label = labels.LabelForSymbol(function);
  EXPECT_TRUE(label->IsExternal());
  EXPECT_EQ(labels.SymbolOf(*label), &function);
  // The named external of a defined symbol is an external all the same.
  TestSymbol defined(ExternalDefined("d"));
  EXPECT_TRUE(labels.ExternalLabelForNamedSymbol("$x", defined)->IsExternal());
  // Outputting the name marks the label as used. The other external, "d" with its key, is never
  // output and is missing from the declarations below, where "_ext" gets index 0.
  label->OutputName();
  labels.AssignExternIndices();
  EXPECT_EQ(Visited(labels), std::vector<std::string>{"DeclareExternal _ext #0 weak=0"});
}

// Kind 1 is the start of the segment, 2 its end and 3 its size. ELF has SIZEOF for the size;
// otherwise it is written as end minus start, in parentheses so that it stays one value inside a
// larger expression.
TEST(OgSymbolLabels, SegmentOperatorsAreExpressionsOverTheQuotedSegmentName) {
  SpaceQuoter quoter;
  struct Case {
    int32_t kind;
    bool elf;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{{1, false, "SFB(`my seg`)"},
                                         {2, true, "SFE(`my seg`)"},
                                         {3, true, "SIZEOF(`my seg`)"},
                                         {3, false, "(SFE(`my seg`)-SFB(`my seg`))"}}) {
    OgModuleLabels labels(Naming(c.elf), &quoter);
    // The symbol's own name does not show up in the label, which is built from the segment and the
    // kind alone.
    TestSymbolFacts facts = Facts("__segment_operator");
    facts.segmentKind = c.kind;
    facts.segment = "my seg";
    TestSymbol symbol(facts);
    OgAsmLabelConcrete* label = labels.LabelForSymbol(symbol);
    EXPECT_EQ(label->OutputName(), c.name);
    EXPECT_TRUE(label->IsExpression());
    // Another constant for the same operator gets the same label.
    TestSymbol again(facts);
    // A different symbol object, so this match cannot come from the cache by symbol; it has to be
    // found through the expression.
    EXPECT_EQ(labels.LabelForSymbol(again), label);
    std::vector<std::string> segments;
    labels.VisitSegmentNames([&](const std::string& name) { segments.push_back(name); });
    // The visitor gets the name without quotes, and once, although two symbols referred to the
    // segment.
    EXPECT_EQ(segments, std::vector<std::string>{"my seg"});
    EXPECT_TRUE(Visited(labels).empty()) << "expression labels are never declared";
  }
}

TEST(OgSymbolLabels, UnknownSegmentOperatorStops) {
  OgModuleLabels labels(Naming(true), nullptr);
  TestSymbolFacts facts = Facts("op");
  // One past the kinds that exist. It must stop the run and not fall back to an ordinary label
  // named after the symbol.
  facts.segmentKind = 4;
  TestSymbol symbol(facts);
  EXPECT_EQ(StopReport([&] { labels.LabelForSymbol(symbol); }),
            InternalErrorReport("OgModuleLabels::SymbolLabelHelper - unknown segment symbol kind") +
                " Fatal error detected, aborting.");
}

// In ELF the weak symbol gets an external label although it is defined here, and its definition
// carries the weak flag. Once it has a place, it is declared as public with weak=1 and still takes
// an external index, #0.
TEST(OgSymbolLabels, WeakDefinitionInElfIsTheExternalOfItsName) {
  OgModuleLabels labels(Naming(true), nullptr);
  TestSymbolFacts facts = ExternalDefined("w");
  facts.weak = true;
  TestSymbol weak(facts);
  OgAsmLabelConcrete* label = labels.LabelForSymbol(weak);
  EXPECT_TRUE(label->IsExternal());
  EXPECT_TRUE(labels.DefinitionOf(*label).flags & OgModuleLabels::Def::kWeak);
  OgNormalSegmentPart part("DATA", 1, 2, 0, 0, 0);
  // Gives the external label a place, which turns its declaration from an external into a public
  // one at DATA+6. Nothing outputs the name here; the definition is enough for it to be declared.
  labels.Define(*label, &part, 6, 0);
  labels.AssignExternIndices();
  EXPECT_EQ(Visited(labels), std::vector<std::string>{"DeclarePublic _w #0 in DATA+6 public=1 weak=1"});

  // Outside ELF a weak definition is a public label of its own.
  OgModuleLabels kobin(Naming(false), nullptr);
  // The same symbol can be used again because its labels belong to the table and not to the
  // symbol.
  EXPECT_EQ(kobin.LabelForSymbol(weak)->LabelKind(), OgAsmLabelConcrete::kPublic);
}

// The extra symbol appears for a routine's own label in ELF, not for a keyed label and not outside
// ELF. If both annotations are present, "provides" wins and the defaults are left out. The values
// are written in sorted order, so "b,a" comes out as <a,b>.
TEST(OgSymbolLabels, AnnotatedRoutinesDefineTheirLibraryRequirementSymbol) {
  RequirementValueSet words("b,a");
  RequirementValueSet open("x");
  // An undetermined set keeps the values it has and shows the word "unknown" along with them:
  // <unknown,x>.
  open.SetUndetermined();
  struct Case {
    std::optional<PaLibraryAnnotation> provides, defaults;
    bool elf;
    std::string keyName;
    std::string expected;  // empty: no requirement symbol
  };
  const Case cases[] = {
      {PaLibraryAnnotation{"printf", words}, PaLibraryAnnotation{"other", open}, true, "",
       "__zrn_provide$$_printf<a,b>_f"},
      {std::nullopt, PaLibraryAnnotation{"scanf", open}, true, "", "__zrn_default_requirements$$_scanf<unknown,x>_f"},
      {PaLibraryAnnotation{"printf", words}, std::nullopt, false, "", ""},
      {PaLibraryAnnotation{"printf", words}, std::nullopt, true, "$k", ""},
      {std::nullopt, std::nullopt, true, "", ""},
  };
  for (const Case& c : cases) {
    OgModuleLabels labels(Naming(c.elf), nullptr);
    TestSymbolFacts facts = ExternalDefined("f");
    facts.provides = c.provides;
    facts.defaultRequirements = c.defaults;
    TestFunction function(facts);
    OgAsmLabelConcrete* label =
        c.keyName.empty() ? labels.LabelForSymbol(function) : labels.LabelForNamedSymbol(c.keyName, function);
    OgNormalSegmentPart part("CODE", 1, 1, 0, 0, 0);
    // The routine goes into CODE, while the requirement symbol is expected as an absolute value,
    // at ABS+0.
    labels.Define(*label, &part, 0, 0);
    // "__zrn..." sorts before the routine's own name.
    std::vector<std::string> expected;
    if (!c.expected.empty()) expected.push_back("DeclarePublic " + c.expected + " in ABS+0 public=1 weak=0");
    // Taken from the label because the routine's name varies with the case: it is "_f" with
    // linkage names, "f" without, and has the key behind it when there is one.
    expected.push_back("DeclarePublic " + label->Name() + " in CODE+0 public=1 weak=0");
    EXPECT_EQ(Visited(labels), expected) << c.expected;
  }
}

}  // namespace
