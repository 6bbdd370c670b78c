// The compiler list file: part headers in both object formats, code held back until the
// source lines it belongs after (by position with the sort option), labels and pure code
// lines, the owners of the size table, the two tables, and the stops.
#include "compiler_core/output/listing/OgCompilerListingFilter.h"
#include "compiler_core/output/listing/OgCompilerListTables.h"

#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "tests/compiler_core/assembler/AsSourceLines.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kUnused = OgFunctionRecord::kNoSize;

// A symbol this unit defines, external unless `internal`.
TestSymbolFacts DefinedHere(const std::string& name, const DiSourceRange& position = {}, bool internal = false) {
  TestSymbolFacts facts;
  facts.name = name;
  facts.external = !internal;
  facts.internal = internal;
  facts.definedHere = true;
  facts.position = position;
  return facts;
}

OgFunctionRecord FunctionOf(OgAsmLabelConcrete& label, const OgFrameSizes& args, const OgFrameSizes& locMax) {
  OgFunctionRecord record;
  record.label = &label;
  record.args = args;
  record.locMax = locMax;
  return record;
}

struct ListFile : testing::Test {
  PartTables tables;
  ListingHeaderStyle header;
  OgCompilerListingFilter::Options options;

  ListFile() { options.summary = false; }

  std::string Write(const std::function<void(OgCompilerListingFilter&)>& calls) {
    std::ostringstream out;
    {
      OgCompilerListingFilter filter(out, header, options, nullptr, tables.labels, tables.functions.CheckDone(),
                                     tables.settings);
      calls(filter);
    }
    return out.str();
  }
  // The code-line form of a header or label, with the columns of address and bytes.
  static std::string Code(const std::string& text) { return "   \\   " + std::string(18, ' ') + text + "\n"; }
  static std::string Header(const std::string& text) { return "\n" + Code(std::string(12, ' ') + "In " + text); }
};

TEST_F(ListFile, PartHeadersNameThePlacementOrderAndRoot) {
  struct Case {
    bool elf;
    int kind;  // 0 relocatable, 1 absolute, 2 common
    uint32_t value;
    int32_t order, root;
    const char* header;
  } cases[] = {
      {true, 0, 1, 2, 0, "section .near_func.text, align 1"},
      {true, 0, 2, 1, 1, "section .near_func.text, align 2, root"},
      {true, 0, 0, 0, 0, "section .near_func.text, keep-with-next"},
      {false, 0, 1, 1, 0, " segment .near_func.text, align 1, align-sorted"},
      {false, 1, 0x5000, 2, 1, " segment .near_func.text, at 0x5000, root"},
      {false, 2, 0x10, 2, 0, " segment .near_func.text, offset 0x10"},
  };
  tables.functions.Done();
  for (const Case& c : cases) {
    tables.settings.SetElfOutput(c.elf);
    OgNormalSegmentPart part(".near_func.text", 1, 1, 0, c.order, c.root);
    EXPECT_EQ(Write([&](auto& f) {
                bool listed = c.kind == 0   ? f.BeginRelocSegment(part, c.value, c.order, c.root, false)
                              : c.kind == 1 ? f.BeginAbsSegment(part, c.value, c.root, false)
                                            : f.BeginCommonSegment(part, 4, c.value, c.root, false);
                EXPECT_TRUE(listed);
              }),
              Header(c.header))
        << c.header;
  }
}

TEST_F(ListFile, APartNotListedAFrameKindAndAListWithoutCodeWriteNoHeader) {
  OgNormalSegmentPart stack("CSTACK", 1, 3, 0, 2, 0);
  tables.functions.CheckNotDone().AddStackFrameKind(stack, OgCfiFrameRef());
  tables.functions.Done();
  OgNormalSegmentPart code("CODE", 1, 1, 0, 2, 0);
  EXPECT_EQ(Write([&](auto& f) {
              EXPECT_FALSE(f.BeginRelocSegment(code, 1, 2, 0, true));
              EXPECT_TRUE(f.BeginRelocSegment(stack, 1, 2, 0, false));
            }),
            "");
  options.code = false;
  EXPECT_EQ(Write([&](auto& f) { EXPECT_TRUE(f.BeginRelocSegment(code, 1, 2, 0, false)); }), "");
}

TEST_F(ListFile, CodeFollowsTheSourceLineItWasMadeFor) {
  tables.functions.Done();
  FileLines lines(std::vector<std::string>(5, ""), 0, "m.c");
  auto at = [&](uint32_t line) { return DiSourcePosition(line, 1, &lines); };
  OgNormalSegmentPart part("CODE", 0, 1, 0, 2, 0);
  TextDataItem a("LD A, #1", false), b("LD A, #2", false), c("LD A, #3", false), d("RET", false);
  auto write = [&](auto& f) {
    f.BeginRelocSegment(part, 0, 2, 0, false);
    f.SourcePosition(at(4));
    f.Bytes(a, 1);
    f.SourcePosition(at(2));  // earlier: stays with line 4
    f.Bytes(b, 1);
    f.SourcePosition(at(5));
    f.Bytes(c, 1);
    f.Bytes(d, 1);
  };
  const std::string number = std::string(10, ' ');
  EXPECT_EQ(Write(write), Header(" segment CODE") + "m.c\n      1" + number + "\n      2" + number + "\n      3" +
                              number + "\n      4" + number + "\n" + Code("        LD A, #1") +
                              Code("        LD A, #2") + "      5" + number + "\n" + Code("        LD A, #3") +
                              Code("        RET"));

  // By source position, equal positions in the order they came; pure lines have no columns
  // for address and bytes.
  options.sorted = true;
  options.pure = true;
  const DiSimpleStatement three(di_expression, DiSourceRange(at(3), at(3))),
      five(di_expression, DiSourceRange(at(5), at(5)));
  auto sorted = [&](auto& f) {
    f.BeginRelocSegment(part, 0, 2, 0, false);
    f.Statement(three);
    f.Bytes(a, 1);
    f.Statement(five);
    f.Bytes(b, 1);
    f.SourcePosition(at(2));  // not a statement: stays with line 5
    f.Bytes(d, 1);
    f.Statement(three);
    f.Bytes(c, 1);
  };
  const std::string pureCode = "   \\   ";
  EXPECT_EQ(Write(sorted), "\n" + pureCode + std::string(12, ' ') + "In  segment CODE\nm.c\n      1 \n      2 \n"
                                "      3 \n" + pureCode + "        LD A, #1\n" + pureCode + "        LD A, #3\n"
                                "      4 \n      5 \n" + pureCode + "        LD A, #2\n" + pureCode + "        RET\n");
}

TEST_F(ListFile, LabelsAndPureTextIndentation) {
  tables.functions.Done();
  OgAsmLabelConcrete& start = *tables.labels.PublicLabel("start", false);
  options.pure = true;
  TextDataItem tab("\tNOP", true), short_("  NOP", true), deep("          NOP", true), twoLines("NOP\nRET", true);
  EXPECT_EQ(Write([&](auto& f) {
              f.DefineLabel(start);
              for (const TextDataItem* line : {&tab, &short_, &deep, &twoLines}) f.Bytes(*line, 1);
            }),
            "   \\   start:\n   \\           NOP\n   \\           NOP\n   \\             NOP\n"
            "   \\           NOP\n   \\           RET\n");
  options.code = false;
  EXPECT_EQ(Write([&](auto& f) { f.DefineLabel(start); f.Bytes(tab, 1); }), "");
}

TEST_F(ListFile, PartsAreOwnedByTheirLowestLabel) {
  tables.functions.Done();
  tables.settings.SetElfOutput(true);
  options.summary = true;
  OgNormalSegmentPart code("CODE", 0, 1, 0, 2, 0), data("DATA", 0, 3, 0, 2, 0), loose("DATA", 0, 3, 0, 2, 0);
  code.AddText("NOP", 12);
  data.AddText("DS8 3", 3);
  loose.AddText("DS8 5", 5);
  OgAsmLabelConcrete& late = *tables.labels.PublicLabel("late", false);
  OgAsmLabelConcrete& early = *tables.labels.PublicLabel("early", false);
  OgAsmLabelConcrete& table = *tables.labels.PublicLabel("table", false);
  const std::string file = Write([&](auto& f) {
    f.DeclarePublic(late, std::nullopt, &code, 4, {}, true, false, 0);
    f.DeclarePublic(early, std::nullopt, &code, 0, {}, true, false, 0);
    f.DeclarePublic(table, std::nullopt, &data, 0, {}, true, false, 0);
    options.code = false;
    for (OgNormalSegmentPart* part : {&code, &data, &loose}) f.BeginRelocSegment(*part, 0, 2, 0, false);
  });
  EXPECT_NE(file.find("      12  early\n"), std::string::npos) << file;
  EXPECT_NE(file.find("       3  table\n"), std::string::npos) << file;
  EXPECT_NE(file.find("       5  -- Other\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("late"), std::string::npos) << file;
}

// A function's use of a stack is its largest locals plus its arguments; through a call, the
// caller's locals there plus what the callee needs (the arguments passed, for an unknown one).
TEST_F(ListFile, StackUsageComesFromTheFunctionTable) {
  options.summary = true;
  OgNormalSegmentPart stack("CSTACK", 1, 3, 0, 2, 0), overlay("OVERLAY", 1, 3, 0, 2, 0), code("CODE", 0, 1, 0, 2, 0);
  TestFunction fSymbol(DefinedHere("f"));
  TestFunction mainSymbol(DefinedHere("main"));
  OgAsmLabelConcrete& f = *tables.labels.LabelForSymbol(fSymbol);
  OgAsmLabelConcrete& main = *tables.labels.LabelForSymbol(mainSymbol);
  OgModuleFunctions& functions = tables.functions.CheckNotDone();
  functions.AddStackFrameKind(stack, OgCfiFrameRef());
  functions.AddStaticOverlayFrameKind(overlay, OgCfiFrameRef());
  functions.DeclareFunction(FunctionOf(f, {2}, {5, 9}), &code, 0);
  functions.DeclareFunction(FunctionOf(main, {}, {3}), &code, 8);
  const DiCall* toF = DiCall::NewToLabel(f.AsCallLabel(), nullptr);
  functions.AddCall(OgCallRecord{&main, {4}, toF, {2}}, &code, 9);
  functions.AddCall(OgCallRecord{&main, {1}, toF, {2}}, &code, 12);
  functions.AddCall(OgCallRecord{&main, {2}, DiCall::NewUnknown(nullptr), {6}}, &code, 15);
  tables.functions.Done();
  const std::string file = Write([&](auto& filter) {
    filter.DeclarePublic(f, std::nullopt, &code, 0, {"", &fSymbol}, true, false, 0);
    filter.DeclarePublic(main, std::nullopt, &code, 8, {"", &mainSymbol}, true, false, 0);
  });
  EXPECT_NE(file.find("   Maximum stack usage in bytes:\n\n"
                      "   CSTACK Function\n"
                      "      7   f\n"
                      "      3   main\n"
                      "        8   -- Indirect call\n"
                      "       11   -> f\n"),
            std::string::npos)
      << file;
  tables.settings.listStackUsage = false;
  EXPECT_EQ(Write([&](auto& filter) { filter.DeclarePublic(f, std::nullopt, &code, 0, {"", &fSymbol}, true, false, 0); })
                .find("Maximum stack usage"),
            std::string::npos);
}

// The declaration of a symbol whose declaration the listed source does not show beside its
// label (declared nowhere, in an included file, or as the symbol before) precedes the label.
TEST_F(ListFile, LabelsOfSymbolsDeclaredOutOfSightGetTheirDeclaration) {
  tables.functions.Done();
  FileLines lines(std::vector<std::string>(6, ""), 4, "m.c");
  const DiSourceRange mainFile(DiSourcePosition(2, 1, &lines)), header(DiSourcePosition(5, 1, &lines));
  TestSymbol nowhere(DefinedHere("nowhere"));
  TestSymbol here(DefinedHere("here", mainFile));
  TestSymbol sameAsHere(DefinedHere("same", mainFile));
  TestSymbol included(DefinedHere("included", header));
  TestSymbol local(DefinedHere("local", {}, true));
  std::string expected;
  std::vector<OgAsmLabelConcrete*> labels;
  for (const auto* symbol : {&nowhere, &here, &sameAsHere, &included, &local}) {
    labels.push_back(tables.labels.LabelForSymbol(*symbol));
    const bool described = symbol != &here && symbol != &local;
    expected += (described ? "   \\   " + symbol->Name() + "\n" : "") + Code(labels.back()->Name() + ":");
  }
  EXPECT_EQ(Write([&](auto& f) {
              for (OgAsmLabelConcrete* label : labels) f.DefineLabel(*label);
            }),
            expected);
}

TEST(CompilerListTables, StackUsageByFunctionWithTheDeepestOfEqualCalls) {
  const std::vector<OgStackKind> stacks{{"CSTACK", 0}, {"RSTACK", 1}};
  std::vector<OgStackUsageRow> functions{
      {"main", {4, kUnused}, {{"  -> f", {9, kUnused}}, {"  -- Indirect call", {6, kUnused}}, {"  -> f", {11, kUnused}}}},
      {"f", {7}, {}},
  };
  EXPECT_EQ(OgStackUsageTable(stacks, functions),
            "\n   Maximum stack usage in bytes:\n\n"
            "   CSTACK Function\n"
            "      7   f\n"
            "      4   main\n"
            "        6   -- Indirect call\n"
            "       11   -> f\n");
  // No stack used at all: the first one is the column.
  EXPECT_EQ(OgStackUsageTable(stacks, {{"g", {}, {}}}),
            "\n   Maximum stack usage in bytes:\n\n   CSTACK Function\n      0   g\n");
  EXPECT_EQ(OgStackUsageTable(stacks, {}), "");
}

TEST(CompilerListTables, PartSizesByOwnerThenSizeWithTheRestAsOther) {
  EXPECT_EQ(OgPartSizesTable({{"main", 17}, {"a", 12}, {"a", 2}}, 5, true),
            "\n   Section sizes:\n\n"
            "   Bytes  Function/Label\n"
            "   -----  --------------\n"
            "       2  a\n"
            "      12  a\n"
            "      17  main\n"
            "       5  -- Other\n");
  EXPECT_EQ(OgPartSizesTable({{"x", 2}}, 0, false),
            "\n   Segment part sizes:\n\n   Bytes  Function/Label\n   -----  --------------\n       2  x\n");
  EXPECT_EQ(OgPartSizesTable({}, 0, true), "");
}

TEST_F(ListFile, UnknownOrderAndRootStopWithStatusThree) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  tables.functions.Done();
  OgNormalSegmentPart part("CODE", 0, 1, 0, 3, 0);
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.BeginRelocSegment(part, 0, 3, 0, false); }); }),
              testing::ExitedWithCode(3), "Unknown order type");
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.BeginRelocSegment(part, 0, 2, 2, false); }); }),
              testing::ExitedWithCode(3), "Unknown root type");
}

}  // namespace
