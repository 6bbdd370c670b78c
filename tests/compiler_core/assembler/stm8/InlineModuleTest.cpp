// A module of compiler-made lines through the output generator with the STM8 assembler: the
// size check assembles each line at its final offset, so the ELF object gets the code and
// relocations the assembler made, and a line of another size than recorded stops the run.
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/ConsoleCounts.h"
#include "tests/support/Stm8Interface.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class InlineModuleTest : public testing::Test {
protected:
  InlineModuleTest() {
    MsConsoleTestCounts::Reset();
    InstallMessageGroups();
    UseStm8ElfObject(settings, std::make_shared<AsFactory>(Stm8Backend(), &Stm8AssemblerLanguage()), dir + "/m.o");
  }
  // The module's memory summary waits in the console for the first delivery: it is handed
  // out here, or it would be printed inside the next test's stop report.
  ~InlineModuleTest() override {
    MsConsole::Instance().SendMessage(nullptr);
    AcCore::Destroy();
  }

  ElfFileView Object() {
    std::ifstream file(dir + "/m.o", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return ElfFileView(bytes.str());
  }

  // A code section with "main" at its start.
  static OgSegmentPart* CodePart(OgOutputConcrete& output) {
    OgSegmentPart* code = output.CreateSegmentPart(".text", 1, 1, 2, 0);
    code->MarkWritable(false);
    code->MarkExecutable(true);
    code->DefineLabel(*output.PublicLabel("main", false), 0);
    return code;
  }

  // The object's code section holds the bytes and one relocation of the type at the offset
  // against the symbol.
  void ExpectText(const std::string& bytes, uint32_t offset, uint32_t type, const std::string& symbol) {
    const ElfFileView object = Object();
    ASSERT_NE(object.Find(".text"), nullptr);
    EXPECT_EQ(object.Contents(*object.Find(".text")), bytes);
    const ElfFileView::SectionHeader* relocations = object.Find(".rela.text");
    ASSERT_NE(relocations, nullptr);
    const std::vector<uint32_t> words = object.Words(*relocations);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], offset);
    EXPECT_EQ(words[1] & 0xFF, type);
    EXPECT_EQ(words[1] >> 8, object.SymbolIndex(symbol));
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  TemporaryFolder folder{"asinline"};
  const std::string dir = folder.path().string();
};

TEST_F(InlineModuleTest, TheSizeCheckGivesTheObjectItsCodeAndRelocations) {
  {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    output.BeginModule(nullptr);
    OgSegmentPart* code = CodePart(output);
    const std::string main = output.PublicLabel("main", false)->OutputName();
    code->AddText("\tCALL\t" + output.CalledExternLabel("putchar", false)->OutputName(), 3);
    EXPECT_EQ(code->TextSize("\tJRA\t" + main), 2u);
    EXPECT_EQ(code->Size(), 3u);
    code->AddText("\tJRA\t" + main, 2);
    code->AddText("\tNOP", 1);
    output.EndModule(true, true);
  }
  ExpectText(std::string("\xCD\x00\x00\x20\xFB\x9D", 6), 1, 13, "putchar");  // R_STM8_DIR16_LWRD
}

// The output generator writes REQUIRE lines of its own; the object keeps the requirement as a
// relocation of the part against the required symbol.
TEST_F(InlineModuleTest, ARequiredLabelBecomesARelocationOfThePart) {
  {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    output.BeginModule(nullptr);
    OgSegmentPart* code = CodePart(output);
    code->Require(*output.CalledExternLabel("init", false));
    code->AddText("\tRET", 1);
    output.EndModule(true, true);
  }
  ExpectText("\x81", 0, 0, "init");
}

TEST_F(InlineModuleTest, ACompilerLineOfAnotherSizeStopsTheRun) {
  OgOutputConcrete output(settings, OgCompilerObjectWriters());
  output.BeginModule(nullptr);
  OgSegmentPart* code = output.CreateSegmentPart(".text", 1, 1, 2, 0);
  code->AddText("\tNOP", 1);
  code->AddText("\tLDW\tX, (300,X)", 2);
  EXPECT_EQ(StopReport([&] { output.EndModule(true, true); }),
            InternalErrorReport("Size mismatch for \" LDW X, (300,X)\", inserted as 2 bytes, assembled as 3 bytes") +
                " Fatal error detected, aborting.");
}

}  // namespace
