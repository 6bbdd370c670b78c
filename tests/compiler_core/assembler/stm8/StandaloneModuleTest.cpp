// A whole source assembled by a standalone run into an object through the output driver: the
// object-code pass hands each module's parts, labels and functions to the output, the output
// assembles every item again at its final offset, and the ELF object holds the code, the
// symbols and the relocations. Its own program: an error counted by another test would keep
// the object from being written.
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgAssemblerModuleWriter.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/support/ConsoleCounts.h"
#include "tests/support/Stm8Interface.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class StandaloneModuleTest : public testing::Test {
protected:
  StandaloneModuleTest() {
    MsConsoleTestCounts::Reset();
    InstallMessageGroups();
    UseStm8ElfObject(settings, std::make_shared<Stm8StandaloneAssemblerFactory>(), dir + "/m.o");
  }
  // What the module's end queued in the console (its memory summary) goes out with this test,
  // not inside the next test's stop report.
  ~StandaloneModuleTest() override { MsConsole::Instance().SendMessage(nullptr); }

  // Assembles the text as a whole source and writes its modules through the output driver.
  void Write(const std::string& text) {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    AcSymbolTable symbols;
    AcSegmentHandlerStandalone parts;
    AsSettingsConcrete assemblerSettings;
    AcCore& core = AcCore::CreateStandalone(output, assemblerSettings, &symbols, parts);
    // The call-frame names are the target's business; none are needed here.
    core.SetElfResourceNamesReady(true);
    AsTextAssembly::Parse(text, nullptr, DiSourcePosition());
    AsTextAssembly::Layout(0);
    AsTextAssembly::Encode();
    OgAssemblerModuleWriter writer(output);
    AcProcessAssembler pass;
    pass.Run(core.AsmList().Items(), writer, writer);
    AcCore::Destroy();
  }

  ElfFileView Object() const {
    std::ifstream file(dir + "/m.o", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return ElfFileView(bytes.str());
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  TemporaryFolder folder{"asstandalone"};
  const std::string dir = folder.path().string();
};

TEST_F(StandaloneModuleTest, TheObjectHoldsTheSourcesCodeSymbolsAndRelocations) {
  Write("; whole\n"
        "        PUBLIC main\n"
        "        EXTERN ext\n"
        "        SECTION .text:CODE\n"
        "main:   NOP\n"
        "        CALL ext\n"
        "loop:   JRA main\n"
        "        SECTION .data:DATA\n"
        "value:  DC8 7\n");
  const ElfFileView object = Object();
  ASSERT_NE(object.Find(".text"), nullptr);
  // JRA back to main within the section needs no relocation.
  EXPECT_EQ(object.Contents(*object.Find(".text")), std::string("\x9D\xCD\x00\x00\x20\xFA", 6));
  ASSERT_NE(object.Find(".data"), nullptr);
  EXPECT_EQ(object.Contents(*object.Find(".data")), "\x07");
  ASSERT_NE(object.FindSymbol("main"), nullptr);
  ASSERT_NE(object.FindSymbol("ext"), nullptr);
  const ElfFileView::SectionHeader* relocations = object.Find(".rela.text");
  ASSERT_NE(relocations, nullptr);
  const std::vector<uint32_t> words = object.Words(*relocations);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], 2u);
  EXPECT_EQ(words[1] & 0xFF, 13u);  // R_STM8_DIR16_LWRD
  EXPECT_EQ(words[1] >> 8, object.SymbolIndex("ext"));
}

}  // namespace
