// The KOBIN module writer: whole modules against bytes worked out by hand from the format's
// tables (header, module attributes, segments declared once, positions, code, symbols, the
// end record and the file's closing byte), what the level changes, the end records of an
// entry, the records of calls and modes, and the writer's stops.
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "tests/compiler_core/output/kobin/KobinWriterTables.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

namespace {

TextDataItem ModuleLine(std::initializer_list<uint8_t> bytes) {
  TextDataItem line("\tcode", false);
  const ModuleBytes data(bytes);
  line.AttachBytes(uint32_t(data.size()), data.data(), "");
  return line;
}

class OgKobinModuleTest : public testing::Test, protected KobinWriterTables {
protected:
  OgKobinModuleTest() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
  }
  // A range in the module's one file, m.c.
  DiSourceRange InFile(uint32_t line, uint32_t column, uint32_t endLine, uint32_t endColumn) const {
    return DiSourceRange(DiSourcePosition(line, column, &sequence), DiSourcePosition(endLine, endColumn, &sequence));
  }
  // A writer with module functions of its own, for a test that writes more than one module.
  std::unique_ptr<OgKobinModule> FreshWriter(OgModuleFunctionsConcrete& functions) {
    stream.str("");
    functions.Done();
    return std::make_unique<OgKobinModule>(
        OgObjectWriterContext{tables.settings, tables.labels, description, runtimeModel, &tables.history,
                              &functions.CheckDone()},
        stream);
  }

  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
  GeRcPtr<DiFile> file{new DiFile("m.c", 0, 10)};
  OgSourceLineSequence sequence;
};

TEST_F(OgKobinModuleTest, ModuleIsItsGroupsInOrderThenTheEndAndTheClosingByte) {
  OgAsmLabelConcrete& main = *tables.labels.PublicLabel("main", false);
  OgAsmLabelConcrete& putchar = *tables.labels.ExternLabel("putchar", false);
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclareExternal(putchar, 0, {}, false);
  writer->DeclarePublic(main, std::nullopt, &code, 1, {}, true, false, 0);
  // A segment begun twice is declared once and positioned twice.
  ASSERT_TRUE(writer->BeginRelocSegment(code, 1, 2, 0, false));
  writer->Bytes(ModuleLine({0x9D}), 1);
  ASSERT_TRUE(writer->BeginRelocSegment(code, 1, 2, 0, false));
  writer->ModeChange(5);
  writer->Bytes(ModuleLine({0x81}), 1);
  writer->EndModule(true, false, nullptr, 0);

  const uint32_t index = code.Id();
  const ModuleBytes groups = Head() + ModuleBytes{0x4B, 0xA0} + ModuleU16(index) + ModuleBytes{0x21, 0x04} + ModuleText("CODE") +
                       ModuleBytes{0xA6, 0x05, 0x00, 0x00, 0, 0, 0, 0, 0x07} + ModuleText("putchar") + ModuleBytes{0, 0, 0, 0, 0} +
                       ModuleBytes{0xA6, 0x02} + ModuleU16(index) + ModuleBytes{0, 0, 0, 1, 0x04} + ModuleText("main") + ModuleBytes{0, 0, 0, 0, 0} +
                       ModuleBytes{0xC7} + ModuleU16(index) + ModuleBytes{0, 0, 0, 0, 0x9D} + ModuleBytes{0xC7} + ModuleU16(index) +
                       ModuleBytes{0, 0, 0, 0, 0xDE, 0x06, 0x81};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), groups.size() + 4);
  EXPECT_EQ(ModuleBytes(written.begin(), written.begin() + long(groups.size())), groups);
  EXPECT_EQ(written[groups.size()], 0x3F);
  EXPECT_EQ(written.back(), 0xFF);
}

TEST_F(OgKobinModuleTest, ModuleThatIsNotTheLastHasNoClosingByte) {
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->EndModule(false, false, nullptr, 0);
  const ModuleBytes expected = Head() + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 2);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 2), expected);
}

TEST_F(OgKobinModuleTest, EntryEndsTheModuleWhereItIs) {
  OgAbsoluteSegmentPart absolute("ABS", 0x5000, 2, 0, 1);
  OgAsmLabelConcrete& start = *tables.labels.PublicLabel("start", false);
  tables.labels.Define(start, &code, 4, 0);
  OgAsmLabelConcrete& fixed = *tables.labels.PublicLabel("fixed", false);
  tables.labels.Define(fixed, nullptr, 0x8000, 0);
  struct Case {
    const char* what;
    OgAsmLabelConcrete* label;
    ModuleBytes end;
  };
  const Case cases[] = {
      {"in a segment: the label's offset plus the entry offset", &start,
       ModuleBytes{0xC8} + ModuleU16(code.Id()) + ModuleBytes{0, 0, 0, 6}},
      {"at an absolute label", &fixed, {0x3D, 0x00, 0x00, 0, 0, 0x80, 0x02}},
      {"without a label: the entry offset", nullptr, {0x3D, 0x00, 0x00, 0, 0, 0, 0x02}},
  };
  for (const Case& c : cases) {
    OgModuleFunctionsConcrete functions{tables.finder};
    std::unique_ptr<OgKobinModule> writer = FreshWriter(functions);
    writer->BeginModule("m", true);
    // An absolute part positions at 0 whatever its address.
    ASSERT_TRUE(writer->BeginAbsSegment(absolute, 0x5000, 1, false));
    writer->EndModule(false, true, c.label, 2);
    const ModuleBytes groups = Head() + ModuleBytes{0xC5} + ModuleU16(absolute.Id()) + ModuleBytes{0x22, 0, 0, 0x50, 0, 0x03} +
                         ModuleText("ABS") + ModuleBytes{0xC7} + ModuleU16(absolute.Id()) + ModuleBytes{0, 0, 0, 0};
    const ModuleBytes written = Written();
    ASSERT_EQ(written.size(), groups.size() + c.end.size() + 2) << c.what;
    EXPECT_EQ(ModuleBytes(written.begin() + long(groups.size()), written.end() - 2), c.end) << c.what;
  }
}

TEST_F(OgKobinModuleTest, NamesMoveIntoNameRecordsFromLevelOne) {
  tables.settings.SetKobinVersion(1);
  OgAsmLabelConcrete& main = *tables.labels.PublicLabel("main", false);
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclarePublic(main, std::nullopt, &code, 1, {}, true, false, 0);
  writer->EndModule(true, false, nullptr, 0);
  const ModuleBytes names = ModuleBytes{0xCD, 0, 0, 0, 13, 0x01, 0, 0, 0, 4} + ModuleText("main") + ModuleBytes{0xFF, 0xFF, 0xFF, 0xFF};
  const ModuleBytes symbol = ModuleBytes{0xCE, 0, 0, 0, 16, 0x02} + ModuleU16(code.Id()) + ModuleBytes{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const ModuleBytes expected = Head() + names + symbol + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

TEST_F(OgKobinModuleTest, CallsCarryTheFramesAtTheCallAndThoseItPasses) {
  OgAsmLabelConcrete& caller = *tables.labels.PublicLabel("caller", false);
  OgNormalSegmentPart stack("CSTACK", 1, 2, 0, 0, 1);
  tables.functions.AddStackFrameKind(stack, {});
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->FunctionCalls(&caller, {4}, nullptr, {OgFunctionRecord::kNoSize});
  writer->EndModule(true, false, nullptr, 0);
  const ModuleBytes calls = ModuleBytes{0xCB, 0, 0, 0, 0, 0, 1} + ModuleBytes{0xC4, 0, 0, 0, 1} + ModuleBytes{0xCA} + ModuleU16(stack.Id()) +
                      ModuleBytes{0, 0, 0, 4, 0, 0} + ModuleBytes{0xC4, 0, 0, 0, 0};
  const ModuleBytes expected = Head() + calls + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

// No nops record, no file, statement or function records, below level 2 and from it.
TEST_F(OgKobinModuleTest, WithoutDebugInformationFunctionsAndStatementsLeaveNoRecords) {
  const DiSimpleStatement statement(12, InFile(1, 1, 1, 5));
  for (int32_t level : {1, 2}) {
    tables.settings.SetKobinVersion(level);
    OgModuleFunctionsConcrete functions{tables.finder};
    std::unique_ptr<OgKobinModule> writer = FreshWriter(functions);
    writer->BeginModule("m", true);
    writer->BeginFunction({}, 0, 0);
    writer->Statement(statement);
    writer->EndFunction({}, 0, 0);
    writer->EndModule(false, false, nullptr, 0);
    const ModuleBytes written = Written();
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 2), Head() + ModuleBytes{0x3F}) << "level " << level;
  }
}

// Below level 2 a statement names its file only when the file changes.
TEST_F(OgKobinModuleTest, StatementsInOneFileNameItOnce) {
  tables.settings.debugInfo = true;
  const DiSimpleStatement first(12, InFile(1, 1, 1, 5));
  const DiSimpleStatement second(9, InFile(2, 3, 3, 2));
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->Statement(first);
  writer->Statement(second);
  writer->EndModule(true, false, nullptr, 0);
  // The file record (index 0, the name, the time 0 as seconds, minutes, hours, day, month and
  // year), one 186, then the two statements with their lines, columns and kinds.
  const ModuleBytes fileRecord = ModuleBytes{0xB9, 0, 0, 0, 3} + ModuleText("m.c") + ModuleBytes{0, 0, 0, 1, 1, 70};
  const ModuleBytes statements = ModuleBytes{0xBA, 0, 0} + ModuleBytes{0x47, 0, 1, 0, 1, 0, 1, 0, 5, 12} +
                                 ModuleBytes{0x47, 0, 2, 0, 3, 0, 3, 0, 2, 9};
  const ModuleBytes expected = Head() + ModuleBytes{0x52, 0x00} + fileRecord + statements + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

// The replay opens an inlined instance without naming its function: the begin records still
// come, so that every function end closes a begin.
TEST_F(OgKobinModuleTest, InlinedInstanceOpensWhatItsEndCloses) {
  tables.settings.debugInfo = true;
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->BeginFunction({}, 1, 2);
  writer->EndFunction({}, 1, 2);
  writer->EndModule(true, false, nullptr, 0);
  const ModuleBytes function = ModuleBytes{0xC4, 0, 0, 0, 0} + ModuleBytes{0x48, 0, 0} + ModuleBytes{0x49};
  const ModuleBytes expected = Head() + ModuleBytes{0x52, 0x00} + function + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

TEST_F(OgKobinModuleTest, StopsWithTheirTexts) {
  OgAsmLabelConcrete& function = *tables.labels.PublicLabel("f", false);
  std::unique_ptr<OgKobinModule> writer = Writer();
  EXPECT_NE(StopReport([&] { writer->DoNoCall(function, {2}, false); }).find("OgKobinModule::DoNoCall"),
            std::string::npos);
  // An entry at a label the module never defined.
  writer->BeginModule("m", true);
  EXPECT_NE(StopReport([&] { writer->EndModule(true, true, &function, 0); })
                .find("OgKobinModule::EndModule - the entry label is not defined"),
            std::string::npos);
  EXPECT_TRUE(stream.str().empty());
  tables.settings.debugInfo = true;
  tables.settings.SetOutputParameterD(5);
  EXPECT_NE(StopReport([&] {
              OgModuleFunctionsConcrete functions{tables.finder};
              functions.Done();
              OgKobinModule({tables.settings, tables.labels, description, runtimeModel, &tables.history,
                             &functions.CheckDone()},
                            stream)
                  .BeginModule("m", true);
            }).find("Nops setting invalid"),
            std::string::npos);
}

// Below level 2 a statement names its file; a position with no file behind it has none to
// name, so the writer stops rather than write an index no file record stands for.
TEST_F(OgKobinModuleTest, StatementWithoutAFileStops) {
  tables.settings.debugInfo = true;
  const DiSimpleStatement lost(12, DiSourceRange(DiSourcePosition(1, 1, nullptr), DiSourcePosition(1, 5, nullptr)));
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  EXPECT_NE(StopReport([&] { writer->Statement(lost); }).find("Unregistered file"), std::string::npos);
}

// From level 2 the files are the module's source lines: a function declared in a file they do
// not hold would name an index that no file record stands for.
TEST_F(OgKobinModuleTest, FunctionInAFileOutsideTheSourceLinesStops) {
  tables.settings.debugInfo = true;
  tables.settings.SetKobinVersion(2);
  GeRcPtr<DiFile> file(new DiFile("other.c", 0, 10));
  OgSourceLineSequence elsewhere;
  {
    OgSourceLineSequence::Builder builder(elsewhere);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
  }
  TestSymbolFacts facts;
  facts.name = "f";
  facts.internal = true;
  facts.definedHere = true;
  facts.position = DiSourceRange(DiSourcePosition(3, 1, &elsewhere), DiSourcePosition(3, 9, &elsewhere));
  TestFunction f(facts);
  OgNormalSegmentPart code("CODE", 1, 1, 0, 2, 0);
  OgAsmLabelConcrete& label = *tables.labels.LabelForSymbol(f);
  tables.labels.Define(label, &code, 0, 0);
  tables.functions.DeclareFunction({&label, 0, {}, {}, {}, 0}, &code, 0);
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  EXPECT_NE(StopReport([&] { writer->DeclarePublic(label, std::nullopt, &code, 0, {"", &f}, true, false, 0); })
                .find("Unregistered file"),
            std::string::npos);
}

TEST_F(OgKobinModuleTest, PublicInMultiplyDefinedPartNeedsTheNewestLevel) {
  OgNormalSegmentPart shared("CODE", 1, 1, 2, 2, 0);
  OgAsmLabelConcrete& label = *tables.labels.PublicLabel("inline_f", false);
  tables.settings.SetKobinVersion(2);
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  EXPECT_NE(StopReport([&] { writer->DeclarePublic(label, std::nullopt, &shared, 0, {}, true, false, 0); })
                .find("Cannot use Multweak symbols in KOBIN before 10.0.1"),
            std::string::npos);
}

}  // namespace
