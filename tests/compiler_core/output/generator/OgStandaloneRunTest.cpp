// What a standalone assembler run hands the output driver: its segment parts of every kind
// with their placement and ELF section attributes, the labels of its symbols defined in a part
// or as absolute values, the section group and link of a part, as the writers see them, and
// the functions and calls the parts record.
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/SymbolRecord.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Members are initialized in the order they are declared, and two pairs depend on it: the option
// values come before the settings built from them, and the folder before the path taken from it.
// Each test builds its own output, so it can still change the settings first.
class OgStandaloneRunTest : public testing::Test {
protected:
  void SetUp() override {
    // The memory summaries of the modules the tests end are not what they check.
    MsConsole::Instance().SetSilent(true);
    settings.moduleName = "mod";
    settings.objectPath = dir + "/mod.o";
  }

  // Whether the writers saw the line.
  bool Logged(const std::string& line) const {
    // The line must match in full, so a changed number or an extra field in the log makes the test
    // fail.
    return std::find(writers.log.begin(), writers.log.end(), line) != writers.log.end();
  }

  ClAny hook, kobin, elf, both;
  // Built from the four options above, which therefore have to be declared first and live as long
  // as the settings.
  OgSettingsConcrete settings{hook, kobin, elf, both};
  LoggingWriters writers;
  TemporaryFolder folder{"ogstandalone"};
  const std::string dir = folder.path().string();
};

// Fills in what the requests have in common; the tests change the rest field by field. The kind
// decides which part is begun: 0 is absolute, 1 relocatable and 2 common.
AsOutputPartRequest Request(const std::string& name, int32_t kind) {
  AsOutputPartRequest request;
  request.name = name;
  request.kind = kind;
  request.type = 1;
  return request;
}

// The ids come from declarations made before any part exists and are tied to a place later. The
// log is checked once the module has ended.
TEST_F(OgStandaloneRunTest, PartsOfEveryKindAndTheirLabels) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  const int32_t entry = output.DeclarePublic("entry", 0);
  const int32_t vector = output.DeclarePublic("vector", 0);
  const int32_t size = output.DeclarePublic("size", 0);

  // Alignment, order and root flag all turn up in the relocatable part's line of the log.
  AsOutputPartRequest code = Request("CODE", 1);
  code.alignment = 2;
  code.order = 1;
  code.root = false;
  AcSegmentOutput* relocatable = output.BeginOutputPart(code);
  // ORG moved the part before the label.
  relocatable->SetOffset(4);
  output.DefineOutputLabel(*relocatable, entry);
  AsOutputPartRequest vectors = Request("VECTORS", 0);
  // The start is the address of an absolute part; the log prints 0x8000 in decimal as 32768. The
  // label in it is still reported relative to the part, as VECTORS+0.
  vectors.start = 0x8000;
  // The weak mark is on the request for the part. The label defined in it is nevertheless declared
  // with weak=0.
  vectors.weak = true;
  output.DefineOutputLabel(*output.BeginOutputPart(vectors), vector);
  AsOutputPartRequest common = Request("SHARED", 2);
  common.alignment = 1;
  output.BeginOutputPart(common);
  // No part is involved here: the value itself is the definition, and the writers see it as
  // ABS+42.
  output.DefineAbsoluteOutputLabel(size, 42);
  output.EndModule(true, true);

  EXPECT_TRUE(Logged("BeginRelocSegment CODE align=2 order=1 root=0")) << testing::PrintToString(writers.log);
  EXPECT_TRUE(Logged("BeginAbsSegment VECTORS at=32768"));
  EXPECT_TRUE(Logged("BeginCommonSegment SHARED align=1 origin=0"));
  EXPECT_TRUE(Logged("DeclarePublic entry in CODE+4 public=1 weak=0"));
  EXPECT_TRUE(Logged("DeclarePublic size in ABS+42 public=1 weak=0"));
  EXPECT_TRUE(Logged("DeclarePublic vector in VECTORS+0 public=1 weak=0"));
}

TEST_F(OgStandaloneRunTest, SectionAttributesOfAnElfPart) {
  // Set before the output is constructed from these settings.
  settings.SetElfOutput(true);
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  const int32_t group = output.DeclareLocalLabel("group");
  const int32_t link = output.DeclareLocalLabel("link");
  // Leaves flags and allocation as the request has them by default, which the checks below expect
  // to mean no flags and an allocated section.
  AsOutputPartRequest typed = Request(".text", 1);
  typed.sectionType = 1;
  AsOutputPartRequest note = Request(".note", 1);
  note.allocate = false;
  note.sectionType = 7;
  note.sectionFlags = 0x30;
  // BeginOutputPart hands back the assembler's interface, while the section attributes are read
  // from the concrete part, hence the casts and the assertion before either pointer is used.
  auto* text = dynamic_cast<OgSegmentPartConcrete*>(output.BeginOutputPart(typed));
  auto* notes = dynamic_cast<OgSegmentPartConcrete*>(output.BeginOutputPart(note));
  ASSERT_TRUE(text && notes);
  // The flag chooses what the label becomes: true makes it the section's group, false its link.
  // The two are kept apart, so the second call must not replace the first.
  output.SetSectionGroupOrLink(*notes, true, group);
  output.SetSectionGroupOrLink(*notes, false, link);

  EXPECT_EQ(text->SectionType(), 1u);
  EXPECT_EQ(text->SectionFlags(), 0u);
  EXPECT_TRUE(text->IsAllocated());
  EXPECT_EQ(notes->SectionType(), 7u);
  EXPECT_EQ(notes->SectionFlags(), 0x30u);
  EXPECT_FALSE(notes->IsAllocated());
  ASSERT_NE(notes->SectionGroup(), nullptr);
  EXPECT_EQ(notes->SectionGroup()->Name(), "group");
  ASSERT_NE(notes->SectionLink(), nullptr);
  EXPECT_EQ(notes->SectionLink()->Name(), "link");
  // Group and link belong to the part they were set on; the other part of the module has none.
  EXPECT_EQ(text->SectionGroup(), nullptr);
}

TEST_F(OgStandaloneRunTest, FunctionsAndCallsStandAtTheirLabelsWithFramesByKind) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  // "unknown" never gets an output id from a declaration, which is what the last AddCalls relies
  // on.
  SymbolRecord f("f"), g("g"), unknown("unknown");
  f.outputId = output.DeclarePublic("f", 0);
  g.outputId = output.DeclareExternalFunction("g", 0);
  AcSegmentOutput* code = output.BeginOutputPart(Request("CODE", 1));
  AcSegmentOutput* stack = output.BeginOutputPart(Request("CSTACK", 1));
  AcSegmentOutput* overlay = output.BeginOutputPart(Request("OVERLAY", 1));
  auto* part = dynamic_cast<OgSegmentPartConcrete*>(code);
  ASSERT_NE(part, nullptr);
  part->AddText("\tNOP", 1);
  output.DefineOutputLabel(*code, f.outputId);
  part->AddText("\tRET", 1);

  using Frames = AsObjectOutput::Frames;
  // The stack becomes frame kind 0 with the arguments, the overlay kind 1 with the locals;
  // of two frames of one kind the larger counts.
  output.BeginFunction(0, code, f, Frames{{1, false, 2, stack}},
                       Frames{{2, true, 8, overlay}, {1, false, 5, stack}, {1, false, 3, stack}}, 1);
  output.AddCalls(0, code, Frames{{1, false, 4, stack}}, &g, Frames{{2, true, 6, overlay}});
  // A null callee is a call to something unknown. It is still recorded, unlike the call to an
  // undeclared symbol further down.
  output.AddCalls(0, code, Frames{}, nullptr, Frames{});
  // A callee the module did not declare is nothing the object can name.
  output.AddCalls(0, code, Frames{}, &unknown, Frames{});

  // The frame sizes are indexed by frame kind. The locals give {5, 8}: 5 is the larger of the two
  // stack frames, 8 the overlay. No call recorded sizes on entry, so that list is empty.
  ASSERT_EQ(part->Functions().size(), 1u);
  const auto& [function, line] = part->Functions()[0];
  EXPECT_EQ(function.label->Name(), "f");
  EXPECT_EQ(line, 1u);
  EXPECT_EQ(function.args, (OgFrameSizes{2}));
  EXPECT_EQ(function.enter, OgFrameSizes{});
  EXPECT_EQ(function.locMax, (OgFrameSizes{5, 8}));
  // Three callees were passed after the function began, but the undeclared one leaves no record.
  ASSERT_EQ(part->Calls().size(), 2u);
  const OgCallRecord& known = part->Calls()[0].first;
  // AddCalls was not told the caller; it is the function begun in the same part.
  EXPECT_EQ(known.caller->Name(), "f");
  ASSERT_EQ(known.callees->Kind(), DiCall::to_label);
  EXPECT_EQ(known.callees->TargetLabel()->Name(), "g");
  EXPECT_EQ(known.localFrames, (OgFrameSizes{4}));
  // The call has an argument frame on the overlay alone, which is kind 1, so the slot of kind 0 in
  // front of it is filled with the "no size" mark instead of 0.
  EXPECT_EQ(known.argumentFrames, (OgFrameSizes{OgFunctionRecord::kNoSize, 6}));
  EXPECT_EQ(part->Calls()[0].second, 2u);
  EXPECT_EQ(part->Calls()[1].first.callees->Kind(), DiCall::unknown);

  // A part with no function makes no calls.
  EXPECT_EQ(StopReport([&] { output.AddCalls(1, stack, Frames{}, nullptr, Frames{}); }),
            InternalErrorReport("OgSegmentPartConcrete::AddCalls: no function") + " Fatal error detected, aborting.");
}

// A statement remembers the number of text lines in front of it. The first is added to an empty
// part and gets 0, the second follows the NOP and gets 1.
TEST_F(OgStandaloneRunTest, StatementsAreKeptInFrontOfTheirLines) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  auto* part = dynamic_cast<OgSegmentPartConcrete*>(output.BeginOutputPart(Request("CODE", 1)));
  ASSERT_NE(part, nullptr);
  // Each position is a line and a column. The end columns differ, 12 and 9, so the last check can
  // tell which range was stored.
  const DiSourceRange first(DiSourcePosition(3, 1, nullptr), DiSourcePosition(3, 12, nullptr));
  const DiSourceRange second(DiSourcePosition(4, 1, nullptr), DiSourcePosition(4, 9, nullptr));
  part->AddStatement(15, first);
  part->AddText("\tNOP", 1);
  part->AddStatement(15, second);
  ASSERT_EQ(part->Statements().size(), 2u);
  EXPECT_EQ(part->Statements()[0].line, 0u);
  EXPECT_EQ(part->Statements()[1].line, 1u);
  // The record is a general one and has to be narrowed to a source step and then to a statement
  // before kind and range can be read.
  const auto* statement = part->Statements()[1].record->AsSourceStep()->AsStatement();
  EXPECT_EQ(statement->Kind(), 15);
  EXPECT_EQ(statement->Range(0).End().Column(), 9u);
}

TEST_F(OgStandaloneRunTest, AnIdTheModuleDidNotDeclareStops) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  // Declared but not defined; the module can end all the same.
  const int32_t label = output.DeclareLocalLabel("gone");
  output.EndModule(true, true);
  // The ids are the module's: after its end they name nothing.
  output.BeginModule(nullptr);
  // The second module has declared nothing, so the old id must stop the run instead of picking
  // some label.
  EXPECT_EQ(StopReport([&] { output.DefineAbsoluteOutputLabel(label, 1); }),
            InternalErrorReport("OG asm label not initialized") + " Fatal error detected, aborting.");
}

}  // namespace
