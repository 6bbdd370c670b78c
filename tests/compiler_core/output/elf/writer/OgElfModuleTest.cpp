// The ELF object writer: what a module's calls become in the written object (sections with
// their data and flags, symbols and their kinds, bindings and places, mode and annotation
// symbols, raw sections, the runtime model, call frame information), which symbols it leaves
// out, parts without sections (absolute ones, frame storage), its stops, and the object the
// output generator writes through it.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/writer/OgElfModule.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr uint16_t kShnAbs = 0xFFF1;
constexpr uint8_t kLocal = 0, kGlobal = 1, kWeak = 2;
constexpr uint8_t kNoType = 0, kObject = 1, kFunc = 2;

// A code part of `size` bytes whose section properties are set, as the code generator sets them.
std::unique_ptr<OgNormalSegmentPart> CodePart(uint32_t size) {
  auto part = std::make_unique<OgNormalSegmentPart>(".text", 1, 1, 0, 2, 0);
  part->MarkWritable(false);
  part->MarkExecutable(true);
  if (size != 0) part->AddText("\tcode", size);
  return part;
}

TextDataItem Line(std::initializer_list<uint8_t> bytes) {
  auto data = std::make_shared<ElfInstrData>();
  for (uint8_t byte : bytes) data->Append8(byte);
  TextDataItem line("\tcode", false);
  line.AttachElfData(data);
  return line;
}

class OgElfModuleTest : public testing::Test {
protected:
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgModuleDescription description;
  std::map<std::string, std::string> runtimeModel;
  OgModuleLabels labels{Naming(), nullptr};
  std::ostringstream stream;

  void SetUp() override {
    settings.SetFileFormat(1);
    settings.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
    settings.sourceName = "src\\m.c";
  }

  static OgModuleLabels::Naming Naming() {
    OgModuleLabels::Naming naming;
    naming.elf = naming.linkageNames = true;
    return naming;
  }
  std::unique_ptr<OgElfModule> Writer() {
    return std::make_unique<OgElfModule>(OgObjectWriterContext{settings, labels, description, runtimeModel}, stream);
  }
  // Declares public symbols at the start of the part, writes the part with `line` and ends.
  ElfFileView WriteModule(OgSegmentPartConcrete& part, const std::vector<std::string>& publics,
                          const TextDataItem& line) {
    std::unique_ptr<OgElfModule> writer = Writer();
    writer->EndSection(part);
    for (const std::string& name : publics)
      writer->DeclarePublic(*labels.PublicLabel(name, false), std::nullopt, &part, 0, {}, true, false, 1);
    if (part.BeginSegment(*writer)) writer->Bytes(line, part.Size());
    writer->EndModule(true, false, nullptr, 0);
    return ElfFileView(stream.str());
  }
};

TEST_F(OgElfModuleTest, ModuleBecomesSectionsSymbolsAndVendorSections) {
  settings.modeNames = {"", "$t"};
  settings.forwardSlashes = true;
  runtimeModel = {{"__core", "stm8"}};
  std::unique_ptr<OgNormalSegmentPart> code = CodePart(2);
  std::unique_ptr<OgElfModule> writer = Writer();
  writer->EndSection(*code);
  writer->DeclareExternal(*labels.ExternLabel("putchar", false), 0, {}, false);
  writer->DeclarePublic(*labels.PublicLabel("main", false), std::nullopt, code.get(), 0, {}, true, false, 1);
  writer->DeclarePublic(*labels.PublicLabel("table", false), std::nullopt, code.get(), 1, {}, true, false, 9);
  ASSERT_TRUE(writer->BeginRelocSegment(*code, 1, 2, 0, false));
  writer->ModeChange(1);
  writer->Bytes(Line({0x9D}), 1);
  writer->Annotation("checked");
  writer->Bytes(Line({0x81}), 1);
  writer->SectionGroup(".note.kv", 7, {1, 2, 3});
  writer->EndModule(true, false, nullptr, 0);

  const ElfFileView file(stream.str());
  const ElfFileView::SectionHeader* text = file.Find(".text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(file.Contents(*text), "\x9D\x81");
  EXPECT_EQ(text->flags, 0x6u);  // SHF_ALLOC | SHF_EXECINSTR
  const ElfFileView::SectionHeader* note = file.Find(".note.kv");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->type, 7u);
  EXPECT_EQ(note->flags, 0u);
  EXPECT_EQ(file.Contents(*note), std::string("\1\2\3"));
  const ElfFileView::SectionHeader* model = file.Find(".zrn.rtmodel");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(file.Contents(*model), std::string("__core\0stm8\0", 12));

  struct Expected {
    std::string name;
    uint32_t value;
    uint8_t binding, type;
  };
  for (const Expected& e : std::vector<Expected>{{"main", 0, kGlobal, kFunc},
                                                 {"table", 1, kGlobal, kObject},
                                                 {"putchar", 0, kGlobal, kNoType},
                                                 {"$t", 0, kLocal, kNoType},
                                                 {"__zrn_annotation$$checked", 1, kLocal, kNoType}}) {
    const ElfFileView::SymbolEntry* symbol = file.FindSymbol(e.name);
    ASSERT_NE(symbol, nullptr) << e.name;
    EXPECT_EQ(symbol->value, e.value) << e.name;
    EXPECT_EQ(symbol->binding, e.binding) << e.name;
    EXPECT_EQ(symbol->type, e.type) << e.name;
  }
  EXPECT_EQ(file.FindSymbol("putchar")->shndx, 0) << "an external is undefined";
  EXPECT_EQ(file.FindSymbol("main")->shndx, file.FindSymbol("$t")->shndx);
  ASSERT_NE(file.FindSymbol("src/m.c"), nullptr) << "the file symbol names the source with forward slashes";
}

// Value 1 is the usage of frame kind 0 (the stack), value 2 that of kind 1; the records go
// out only with call-graph output. Statements do nothing without debug information.
TEST_F(OgElfModuleTest, CallsAndFunctionsWithoutCallsGiveTheirStackUsage) {
  for (const bool callGraph : {false, true}) {
    if (callGraph) settings.SetElfFlagB();
    stream.str("");
    OgModuleLabels table{Naming(), nullptr};
    std::unique_ptr<OgNormalSegmentPart> code = CodePart(0);
    OgAsmLabelConcrete& main = *table.PublicLabel("main", false);
    OgAsmLabelConcrete& f = *table.PublicLabel("f", false);
    table.Define(main, code.get(), 0, 1);
    table.Define(f, code.get(), 2, 1);
    auto writer = std::make_unique<OgElfModule>(OgObjectWriterContext{settings, table, description, runtimeModel},
                                                stream);
    writer->EndSection(*code);
    writer->DeclarePublic(main, std::nullopt, code.get(), 0, {}, true, false, 1);
    writer->DeclarePublic(f, std::nullopt, code.get(), 2, {}, true, false, 1);
    ASSERT_TRUE(writer->BeginRelocSegment(*code, 1, 2, 0, false));
    const DiSimpleStatement statement(di_expression, DiSourceRange());
    writer->Statement2(statement, 0);
    writer->Bytes(Line({0x9D, 0x9D}), 2);
    writer->FunctionCalls(&main, {5, 2}, &f, {7});
    writer->DoNoCall(f, {3}, false);
    writer->Bytes(Line({0x81}), 1);
    writer->EndModule(true, false, nullptr, 0);
    const ElfFileView file(stream.str());
    const ElfFileView::SectionHeader* usage = file.Find(".zrn.stackusage");
    if (!callGraph) {
      EXPECT_EQ(usage, nullptr);
      continue;
    }
    ASSERT_NE(usage, nullptr);
    // main: one call of 5 and 2 bytes to the symbol f; f: its own 3 and 0 bytes.
    EXPECT_EQ(file.Contents(*usage), std::string("\x03\x02\x01\x05\x02\x02\x00"
                                                 "\x03\x02\x01\x03\x00\x01",
                                                 13));
  }
}

TEST_F(OgElfModuleTest, CallFrameInformationIsKeptAtTheLocationCounter) {
  CfiTestTable t;
  const ElfResourceNames columns = CfiTestColumns();
  const OgCallFrameInfo f(CfiTestCommon(t, columns), 2, {nullptr, "f"});
  std::unique_ptr<OgNormalSegmentPart> code = CodePart(0);
  OgAsmLabelConcrete& gate = *labels.PublicLabel("gate", false);
  labels.Define(gate, code.get(), 3, 1);
  std::unique_ptr<OgElfModule> writer = Writer();
  writer->EndSection(*code);
  writer->DeclarePublic(gate, std::nullopt, code.get(), 3, {}, true, false, 1);
  ASSERT_TRUE(writer->BeginRelocSegment(*code, 1, 2, 0, false));
  writer->Bytes(Line({0x9D, 0x9D}), 2);
  writer->CallFrameInfo(f, {});
  writer->Bytes(Line({0x9D, 0x81}), 2);
  // A copy under conditions goes to the vendor records; their index table resolves symbols,
  // never bare names.
  EXPECT_NE(StopReport([&] { writer->CallFrameInfo(f, {&gate, &gate}); })
                .find("KbToSymbolIndex::SymbolIndex(std::string const &) called"),
            std::string::npos);
  writer->CallFrameInfo(OgCallFrameInfo(f.GetCommon(), 2, {}), {&gate, &gate});
  // Only the information without labels is kept, at the location counter it came at.
  ASSERT_EQ(writer->CallFrameRows().size(), 1u);
  EXPECT_EQ(writer->CallFrameRows()[0].position, KbLabel(KbLabel::kLocal, code->Id(), 2));
  EXPECT_FALSE(writer->CallFrameRows()[0].information.HasConditions());
  writer->EndModule(true, false, nullptr, 0);

  const ElfFileView file(stream.str());
  const ElfFileView::SectionHeader* frames = file.Find(".debug_frame");
  ASSERT_NE(frames, nullptr);
  // The CIE, then the one FDE: code at offset 2, 2 bytes long.
  const uint32_t fde = frames->offset + 4 + file.U32(frames->offset);
  EXPECT_EQ(file.U32(fde + 8), 2u);
  EXPECT_EQ(file.U32(fde + 12), 2u);
  EXPECT_EQ(fde + 4 + file.U32(fde), frames->offset + frames->size);
  // The vendor data record: its code and common references, then the module's index table
  // (nothing asked of it: two zero counts), then the one symbol its conditions refer to.
  const auto record = std::find_if(file.sections.begin(), file.sections.end(), [&](const auto& section) {
    return section.name == ".zrn.debug_frame" && file.Byte(section.offset + 5) == 5;
  });
  ASSERT_NE(record, file.sections.end());
  EXPECT_EQ(file.U32(record->offset + 10), 1u);
  EXPECT_EQ(file.U32(record->offset + 18), 0u);
  EXPECT_EQ(file.U32(record->offset + 22), 0u);
  EXPECT_EQ(file.U32(record->offset + 26), 1u);

  std::unique_ptr<OgElfModule> unplaced = Writer();
  OgAsmLabelConcrete& nowhere = *labels.PublicLabel("nowhere", false);
  EXPECT_NE(StopReport([&] { unplaced->CallFrameInfo(f, {&nowhere}); }).find("a condition label is not in a segment part"),
            std::string::npos);
}

TEST(OgElfLanguageCode, FollowsTheLanguageOfTheDebugRecords) {
  struct Case {
    uint32_t language;
    bool c99;
    uint8_t code;
  };
  for (const Case& c : std::vector<Case>{{di_language_c, false, 0x1}, {di_language_c, true, 0xc},
                                         {di_language_embedded_cpp, false, 0x4}, {2, false, 0x4},
                                         {di_language_cpp, true, 0x4}, {4, false, 0}}) {
    const DiDebugStuff debug(c.language, c.c99);
    EXPECT_EQ(OgElfLanguageCode(&debug), c.code) << c.language << " " << c.c99;
  }
  EXPECT_EQ(OgElfLanguageCode(nullptr), 0);
}

TEST_F(OgElfModuleTest, FrameStoragePartsGetNoSection) {
  TableFinder finder{labels};
  OgModuleFunctionsConcrete functions{finder};
  std::unique_ptr<OgNormalSegmentPart> code = CodePart(2);
  auto stack = std::make_unique<OgNormalSegmentPart>(".near.stack", 1, 1, 0, 2, 0);
  stack->AddText("\tframe", 4);
  functions.AddStackFrameKind(*stack, OgCfiFrameRef());
  OgElfModule writer(OgObjectWriterContext{settings, labels, description, runtimeModel, nullptr, &functions}, stream);
  writer.EndSection(*code);
  writer.EndSection(*stack);  // neither its missing properties nor its size matter
  ASSERT_TRUE(writer.BeginRelocSegment(*code, 1, 2, 0, false));
  writer.Bytes(Line({0x9D, 0x81}), 2);
  EXPECT_FALSE(writer.BeginRelocSegment(*stack, 1, 2, 0, false));
  writer.EndModule(true, false, nullptr, 0);
  const ElfFileView file(stream.str());
  EXPECT_NE(file.Find(".text"), nullptr);
  EXPECT_EQ(file.Find(".near.stack"), nullptr);
}

TEST_F(OgElfModuleTest, LocalLabelsAreSymbolsOnlyWhenSomethingAsksForThem) {
  struct Case {
    std::string name;
    uint64_t attribute;
    bool defined;
  };
  for (const Case& c : std::vector<Case>{{"plain", 0, false},
                                         {"__zrn_init$$done", 0, true},
                                         {"__zrn_init$$done_more", 0, true},
                                         {"__zrn_init$$don", 0, false},
                                         {"with_attributes", 0x100000002, true}}) {
    OgModuleLabels table(Naming(), nullptr);
    std::ostringstream out;
    std::unique_ptr<OgNormalSegmentPart> code = CodePart(1);
    OgElfModule writer({settings, table, description, runtimeModel}, out);
    writer.EndSection(*code);
    OgAsmLabelConcrete* label = table.LocalLabel(c.name);
    table.SetSymbolSize(*label, c.attribute);
    writer.DeclarePublic(*label, std::nullopt, code.get(), 0, {}, false, false, 0);
    writer.EndModule(true, false, nullptr, 0);
    EXPECT_EQ(ElfFileView(out.str()).FindSymbol(c.name) != nullptr, c.defined) << c.name;
  }
}

TEST_F(OgElfModuleTest, AbsolutePartsWithoutSectionsGiveWeakAbsoluteSymbols) {
  auto port = std::make_unique<OgAbsoluteSegmentPart>(".abs", 0x5000, 3, 0, 0);
  const ElfFileView file = WriteModule(*port, {"PORT"}, Line({0}));
  EXPECT_EQ(file.Find(".abs"), nullptr);
  const ElfFileView::SymbolEntry* symbol = file.FindSymbol("PORT");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->shndx, kShnAbs);
  EXPECT_EQ(symbol->value, 0x5000u);
  EXPECT_EQ(symbol->binding, kWeak);
}

TEST_F(OgElfModuleTest, AbsolutePartsGetSectionsWhenTheTargetAllowsThem) {
  settings.SetElfValue(0x80000000);
  auto port = std::make_unique<OgAbsoluteSegmentPart>(".abs", 0x5000, 3, 0, 0);
  port->MarkWritable(true);
  port->MarkExecutable(false);
  port->AddText("\tDS8\t1", 1);
  const ElfFileView file = WriteModule(*port, {"PORT"}, Line({0x2A}));
  const ElfFileView::SectionHeader* section = file.Find(".abs");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->address, 0x5000u);
  EXPECT_EQ(file.Contents(*section), "\x2A");
  EXPECT_EQ(file.FindSymbol("PORT")->binding, kGlobal);
}

// A definition several modules make (weakness 2) is a COMDAT group of its own, named by its
// first public label, whose symbols are weak: a link keeps one module's copy.
TEST_F(OgElfModuleTest, MultiplyDefinedPartsAreWeakComdatGroups) {
  auto table = std::make_unique<OgNormalSegmentPart>(".near.rodata", 1, 3, kMultiplyDefinedWeakness, 2, 0);
  table->MarkWritable(false);
  table->MarkExecutable(false);
  table->AddText("\tDC8\t1", 1);
  OgAsmLabelConcrete* name = labels.PublicLabel("_ZTV5Shape", false);
  labels.Define(*name, table.get(), 0, 0);
  table->SetSectionGroup(name);
  const ElfFileView file = WriteModule(*table, {"_ZTV5Shape"}, Line({1}));
  const ElfFileView::SectionHeader* group = file.Find(".group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(file.Words(*group).at(0), 1u);  // GRP_COMDAT
  EXPECT_EQ(group->info, file.SymbolIndex("_ZTV5Shape"));
  EXPECT_EQ(file.FindSymbol("_ZTV5Shape")->binding, kWeak);
}

TEST_F(OgElfModuleTest, ModulesTheFormatCannotHoldStop) {
  struct Case {
    std::string stop;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"Writable property not set on section .data",
       [this] {
         OgNormalSegmentPart part(".data", 1, 3, 0, 2, 0);
         Writer()->EndSection(part);
       }},
      {"Executable property not set on section .data",
       [this] {
         OgNormalSegmentPart part(".data", 1, 3, 0, 2, 0);
         part.MarkWritable(true);
         Writer()->EndSection(part);
       }},
      {"OgElfModule: Common segments not supported.",
       [this] {
         OgCommonSegmentPart part(".common", 1, 0, 3, 0, 0);
         Writer()->BeginCommonSegment(part, 1, 0, 0, false);
       }},
      {"DoNewOffset shouldn't be called", [this] { Writer()->DoNewOffset(4); }},
      // Last: it takes the machine away.
      {"OgElfModule::Impl - ELF machine type not set up",
       [this] {
         settings.SetElfHeaderValues(0, 0, 1, 1, 0, -1);
         Writer();
       }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StopReport(c.action),
              InternalErrorReport(c.stop) + " Fatal error detected, aborting.");
}

TEST(OgElfModuleOutput, OutputGeneratorWritesTheModuleAsAnElfObject) {
  const TemporaryFolder folder("ogelf");
  const std::string dir = folder.path().string();
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  settings.SetFileFormat(1);
  settings.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
  settings.objectPath = dir + "/m.o";
  {
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    output.BeginModule(nullptr);
    OgSegmentPart* code = output.CreateSegmentPart(".text", 1, 1, 2, 0);
    code->MarkWritable(false);
    code->MarkExecutable(true);
    OgAsmLabelConcrete* main = output.PublicLabel("main", false);
    code->DefineLabel(*main, 0);
    code->AddText("\tCALL\t" + output.CalledExternLabel("putchar", false)->OutputName(), 3);
    output.EndModule(true, true);
  }
  std::ifstream file(dir + "/m.o", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const ElfFileView object(bytes.str());
  ASSERT_NE(object.Find(".text"), nullptr);
  EXPECT_EQ(object.Find(".text")->size, 3u);
  ASSERT_NE(object.FindSymbol("main"), nullptr);
  EXPECT_EQ(object.FindSymbol("main")->binding, kGlobal);
  ASSERT_NE(object.FindSymbol("putchar"), nullptr);
  EXPECT_EQ(object.FindSymbol("putchar")->shndx, 0);
}

}  // namespace
