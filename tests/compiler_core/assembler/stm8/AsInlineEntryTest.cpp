// Lines of segment parts through the assembler interface the output generator keeps: sizes,
// the code and listing text attached to the line, the names a line resolves and the reports
// of faulty user lines.
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/Stm8Interface.h"

#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

std::string Hex(const TextDataItem& line) {
  ByteVector bytes;
  line.WriteData(bytes);
  std::string text;
  for (size_t i = 0; i < bytes.Size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%s%02X", i ? " " : "", bytes.Data()[i]);
    text += byte;
  }
  return text;
}

class AsInlineEntryTest : public testing::Test {
protected:
  AsInlineEntryTest() {
    InstallMessageGroups();
    RegisterOgMessages();
  }
  ~AsInlineEntryTest() override { AcCore::Destroy(); }

  std::unique_ptr<OgAssemblerInterface> Interface(AsObjectOutput& output) {
    AsInterfaceRequest request;
    request.elf = output.IsElf();
    request.relocations = Stm8Relocations().get();
    return factory.CreateInterface(output, request);
  }

  AsFactory factory{Stm8Backend(), &Stm8AssemblerLanguage()};
  FakeObjectOutput kobinOutput{false};
  FakeObjectOutput elfOutput{true};
  TableResolver resolver;
  AsMessageRecorder recorder{AsMessageRecorder::kEveryGroup};
};

// In KOBIN mode a line carries the code records the KOBIN writer copies into the module.
TEST_F(AsInlineEntryTest, KobinLinesAreSizedAlikeAndAssembledWithTheirCodeAndListing) {
  auto assembler = Interface(kobinOutput);
  resolver.symbols["ext"] = {true, 5, 0, -1};
  const struct {
    const char* text;
    int32_t size;
    const char* records;
  } cases[] = {
      {"\tLD\tA, (X)", 1, "36 F6"},
      {"        LD      A, (0,X)", 1, "36 F6"},
      {"\tLDW\tX, (300,X)", 3, "36 DE 37 01 2C"},
      {"\tDC8\t\"AB\"", 3, "36 41 36 42 36 00"},
      {"\tDS16\t3", 6, "C7 00 02 00 00 00 16"},
      {"\tJRA\t$", 2, "36 20 36 FE"},
      {"\tCLRW\tY", 2, "37 90 5F"},
      {"\tLDF\tA, 70000", 4, "36 BC A3 01 11 70 00"},
      // The requirement of extern 5, checked by the linker.
      {"\tREQUIRE\text", 0, "5D 00 05 00 00 00 00 9C"},
  };
  for (const auto& c : cases) {
    TextDataItem line(c.text, false);
    EXPECT_EQ(assembler->MeasureSize(1, 0, line, resolver), c.size) << c.text;
    EXPECT_FALSE(line.HasData()) << c.text;
    EXPECT_EQ(assembler->Assemble(false, 2, 0x10, 1, line, resolver, nullptr), c.size) << c.text;
    EXPECT_EQ(Hex(line), c.records) << c.text;
  }
  EXPECT_EQ(recorder.Take(), Lines{});

  // A second assembly replaces what the first attached.
  TextDataItem line("\tNOP", false);
  assembler->Assemble(false, 2, 0x1F, 1, line, resolver, nullptr);
  assembler->Assemble(false, 2, 0x1F, 1, line, resolver, nullptr);
  EXPECT_EQ(Hex(line), "36 9D");
  Lines listing;
  line.ForEachListingLine([&](const std::string& text) { listing.push_back(text); });
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].substr(0, 9), "00001F 9D");
  EXPECT_NE(listing[0].find("NOP"), std::string::npos) << listing[0];
}

// A line's expressions go with the line: kept on the module's list, each later line's layout
// would walk every earlier line's again.
TEST_F(AsInlineEntryTest, ALineLeavesNoExpressionsBehind) {
  auto assembler = Interface(kobinOutput);
  resolver.symbols["ext"] = {true, 5, 0, -1};
  TextDataItem first("\tLDW\tX, (300,X)", false);
  assembler->Assemble(false, 2, 0, 1, first, resolver, nullptr);
  const size_t pending = AcCore::Instance().Pending().Current()->size();
  for (const char* text : {"\tLDW\tX, (300,X)", "\tLDF\tA, 70000", "\tJRA\t$", "\tDC8\t\"AB\"", "\tREQUIRE\text"}) {
    TextDataItem line(text, false);
    assembler->MeasureSize(1, 0, line, resolver);
    assembler->Assemble(false, 2, 0, 1, line, resolver, nullptr);
    EXPECT_EQ(AcCore::Instance().Pending().Current()->size(), pending) << text;
  }
  EXPECT_EQ(recorder.Take(), Lines{});
}

// Faults of a user's line are reported once, by the emission pass, in the output generator's
// terms for syntax and unknown names; a compiler-made line keeps the assembler's own report.
TEST_F(AsInlineEntryTest, FaultyLinesAreReportedOnceByTheAssemblyOnly) {
  auto assembler = Interface(kobinOutput);
  const struct {
    const char* text;
    bool user;
    Lines reports;
  } cases[] = {
      {"\tLDX A, B", true, {"Og006 Syntax error in inline assembly: \"LDX A, B\""}},
      {"\tLDX A, B", false, {"As001 Invalid syntax"}},
      {"\tDC8 nosuch, nosuch+1", true, {"Og005 Unknown symbol in inline assembly: \"nosuch\""}},
      {"\tADD A, #256", true,
       {"As025 Limit exceeded: Allowed range is 0xffffff80 - 0xff (-128 - 255), value is 0x100 (256)"}},
  };
  for (const auto& c : cases) {
    TextDataItem line(c.text, c.user);
    assembler->MeasureSize(1, 0, line, resolver);
    EXPECT_EQ(recorder.Take(), Lines{}) << c.text;
    assembler->Assemble(false, 2, 0, 1, line, resolver, nullptr);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  // The next line starts afresh.
  TextDataItem next("\tDC8 nosuch", true);
  assembler->Assemble(false, 2, 0, 1, next, resolver, nullptr);
  EXPECT_EQ(recorder.Take(), Lines{"Og005 Unknown symbol in inline assembly: \"nosuch\""});
}

// A name in a compiler-made line is the compiler's own: one the output never declared is a
// fault of the compiler, not of the user, and must stop the run instead of becoming a
// relocation against no symbol (or a value of 0).
TEST_F(AsInlineEntryTest, ACompilerLineNamingAnUndeclaredSymbolStopsTheRun) {
  resolver.symbols["ext"] = {true, 5, 0, -1};
  const struct {
    bool elf;
    const char* text;
  } cases[] = {
      {true, "\tCALL nosuch"},
      {true, "\tLD A, S:?b9"},
      {true, "\tLDW X, #nosuch + 2"},
      {true, "\tREQUIRE nosuch"},
      {false, "\tCALL nosuch"},
      {false, "\tDC16 nosuch"},
  };
  for (const auto& c : cases) {
    auto assembler = Interface(c.elf ? elfOutput : kobinOutput);
    TextDataItem line(c.text, false);
    assembler->MeasureSize(1, 0, line, resolver);
    const std::string report = StopReport([&] { assembler->Assemble(c.elf, 2, 0, 1, line, resolver, nullptr); });
    const std::string name = std::string(c.text).find("?b9") != std::string::npos ? "?b9" : "nosuch";
    EXPECT_NE(report.find("Internal error: [AsInterfaceConcrete::Assemble]: symbol '" + name +
                          "' is not declared to the output"),
              std::string::npos)
        << c.text << ": " << report;
    EXPECT_EQ(recorder.Take().size(), 1u) << c.text;
    AcCore::Destroy();
  }
  // A declared name in the same forms passes.
  auto assembler = Interface(elfOutput);
  TextDataItem line("\tCALL ext", false);
  assembler->MeasureSize(1, 0, line, resolver);
  EXPECT_EQ(assembler->Assemble(true, 2, 0, 1, line, resolver, nullptr), 3);
  EXPECT_EQ(recorder.Take(), Lines{});
}

TEST_F(AsInlineEntryTest, NamesResolveToExternsLabelsAndConstantsInElfMode) {
  auto assembler = Interface(elfOutput);
  resolver.symbols["ext"] = {true, 5, 0, -1};
  resolver.symbols["here"] = {false, 2, 4, 2};
  resolver.symbols["seven"] = {false, 0, 7, -1, true};
  auto described = [&](const std::string& text, int32_t offset) {
    TextDataItem line(text, true);
    assembler->Assemble(true, 2, offset, 1, line, resolver, nullptr);
    Lines lines;
    for (const auto& data : line.ElfData())
      for (const std::string& text : Describe(*data)) lines.push_back(text);
    return lines;
  };
  EXPECT_EQ(described("\tCALL ext", 0),
            (Lines{"data 1 0xcd", "data 2 0x0", "reloc 13 at 1 kind 2 index 5 second 0 bytes 2 addend 0"}));
  // A label of the same part at a known distance needs no relocation.
  EXPECT_EQ(described("\tJRA here", 8), (Lines{"data 1 0x20", "data 1 0xfa"}));
  EXPECT_EQ(described("\tLD A, #seven", 0), (Lines{"data 1 0xa6", "data 1 0x7"}));
  // The linker keeps the part with what REQUIRE names; the line takes no room.
  EXPECT_EQ(described("\tREQUIRE ext", 0), (Lines{"reloc 0 at 0 kind 2 index 5 second 0 bytes 0 addend 0"}));
  EXPECT_EQ(recorder.Take(), Lines{});
  // An unknown name is reported once and the requirement names nothing.
  EXPECT_EQ(described("\tREQUIRE nosuch", 0), (Lines{"reloc 0 at 0 kind 0 index 0 second 0 bytes 0 addend 0"}));
  EXPECT_EQ(recorder.Take(), Lines{"Og005 Unknown symbol in inline assembly: \"nosuch\""});
  // A section's group or link must be a symbol of the module; an unknown one is reported once.
  EXPECT_EQ(described("\tSECTION_GROUP nosuch", 0), Lines{});
  EXPECT_EQ(recorder.Take(), Lines{"Og005 Unknown symbol in inline assembly: \"nosuch\""});
  described("\tSECTION_LINK ext", 0);
  EXPECT_EQ(recorder.Take(), Lines{"As059 Extern label 'ext' not permitted here"});
}

// A standalone run hands the output its items themselves: each is sized and written as that
// run laid it out, with its own symbols, and a skipped item leaves nothing.
class AsInstructionItemTest : public testing::TestWithParam<bool> {
protected:
  AsInstructionItemTest() : output(GetParam()) {
    InstallMessageGroups();
    RegisterAsMessages();
    AcCore::CreateStandalone(output, settings, &symbols, segments);
    AsInterfaceRequest request;
    request.elf = GetParam();
    request.relocations = Stm8Relocations().get();
    request.coreSupplied = true;
    assembler = factory.CreateInterface(output, request);
  }
  ~AsInstructionItemTest() override { AcCore::Destroy(); }

  std::vector<AcInstruction*> Items(const std::string& text, int64_t address) {
    AcCore::Instance().SetCurrentSegment(1);
    AsTextAssembly::Parse(text, nullptr, DiSourcePosition());
    AsTextAssembly::Layout(address);
    std::vector<AcInstruction*> items;
    for (AcAsmListItem* item : AcCore::Instance().AsmList().Items())
      if (AcInstruction* instruction = item->AsInstruction(); instruction && instruction->HasCode())
        items.push_back(instruction);
    return items;
  }

  AsMessageRecorder recorder{AsMessageRecorder::kEveryGroup};
  FakeObjectOutput output;
  AsSettingsConcrete settings;
  TableSegments segments;
  AcSymbolTable symbols;
  AsFactory factory{Stm8Backend(), &Stm8AssemblerLanguage()};
  std::unique_ptr<OgAssemblerInterface> assembler;
  TableResolver resolver;
};

TEST_P(AsInstructionItemTest, ItemsAreSizedAndWrittenAsTheirRunLaidThemOut) {
  const bool elf = GetParam();
  const std::vector<AcInstruction*> items = Items("\tLDW X, (300,X)\nback:\tNOP\n\tJRA back\n\tLDW Y, #0x1234", 0x8000);
  ASSERT_EQ(items.size(), 4u);
  const struct {
    int32_t size;
    const char* kobin;
    Lines elf;
    const char* address;
  } expected[] = {
      {3, "36 DE 37 01 2C", {"data 1 0xde", "data 2 0x12c"}, "008000"},
      {1, "36 9D", {"data 1 0x9d"}, "008003"},
      {2, "36 20 36 FD", {"data 1 0x20", "data 1 0xfd"}, "008004"},
      {4, "37 90 AE 37 12 34", {"data 2 0x90ae", "data 2 0x1234"}, "008006"},
  };
  for (size_t i = 0; i < items.size(); ++i) {
    TextDataItem line(items[i], false);
    EXPECT_EQ(assembler->MeasureSize(1, 0, line, resolver), expected[i].size) << i;
    // The offset the part gives is not the run's address.
    EXPECT_EQ(assembler->Assemble(elf, 2, 0x40, 1, line, resolver, nullptr), expected[i].size) << i;
    if (elf) {
      ASSERT_EQ(line.ElfData().size(), 1u) << i;
      EXPECT_EQ(Describe(*line.ElfData()[0]), expected[i].elf) << i;
    } else {
      EXPECT_EQ(Hex(line), expected[i].kobin) << i;
    }
    Lines listing;
    line.ForEachListingLine([&](const std::string& text) { listing.push_back(text); });
    ASSERT_EQ(listing.size(), 1u) << i;
    EXPECT_EQ(listing[0].substr(0, 6), expected[i].address) << listing[0];
  }
  EXPECT_EQ(resolver.used, Lines{});

  items[1]->SetSkip(true);
  TextDataItem skipped(items[1], false);
  EXPECT_EQ(assembler->MeasureSize(1, 0, skipped, resolver), 0);
  EXPECT_EQ(assembler->Assemble(elf, 2, 0x40, 1, skipped, resolver, nullptr), 0);
  EXPECT_FALSE(skipped.HasData());
  EXPECT_TRUE(skipped.ElfData().empty());
  EXPECT_EQ(AcCore::Instance().OutputPass(), 0);
  EXPECT_EQ(recorder.Take(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(BothFormats, AsInstructionItemTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Elf" : "Kobin"; });

}  // namespace
