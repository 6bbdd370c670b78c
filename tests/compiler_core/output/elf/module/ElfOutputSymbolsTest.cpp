// The symbol a relocation against a label uses: chosen among the symbols defined there, or
// made once (section symbols, part symbols, absolute and range symbols).
#include "tests/compiler_core/output/elf/module/ElfOutputFixture.h"

#include "tests/support/ConsoleStop.h"

namespace {

using ElfOutputSymbolsTest = ElfOutputFixture;
using Reloc = ElfOutputFixture::Reloc;

std::string Stop(const std::string& text) { return InternalErrorReport(text) + " Fatal error detected, aborting."; }

TEST_F(ElfOutputSymbolsTest, PreferLocalChoosesBetweenSymbolsAtOneLabel) {
  Declare(1, ".text", 8);
  Out().BeginSegmentPart(1);
  Define("local", KbLabel(KbLabel::kLocal, 1, 4), false);
  Define("global", KbLabel(KbLabel::kLocal, 1, 4), true);
  Reference(KbLabel(KbLabel::kLocal, 1, 4), 1, false);
  Reference(KbLabel(KbLabel::kLocal, 1, 4), 1, true);
  const ElfFileView view = Write();
  EXPECT_EQ(Relocations(view, ".rel.text"), (std::vector<Reloc>{{0, "global", 1}, {2, "local", 1}}));
}

TEST_F(ElfOutputSymbolsTest, PartStartsUseSectionSymbolsOrNamedPartSymbols) {
  Declare(1, ".text", 8);
  Declare(5, ".data", 8);
  Declare(6, ".data", 4, 4);
  Declare(3, ".data", 4);
  Out().BeginSegmentPart(1);
  Reference(KbLabel(KbLabel::kLocal, 5, 0));
  Reference(KbLabel(KbLabel::kLocal, 6, 0));
  Reference(KbLabel(KbLabel::kLocal, 6, 0));
  for (uint32_t segment : {5, 6, 3}) Out().BeginSegmentPart(segment);
  const ElfFileView view = Write();
  // .text is section 6 and .data section 7; the start of segment 6 lies at 8 in .data.
  EXPECT_EQ(Relocations(view, ".rel.text"), (std::vector<Reloc>{{0, ".data7", 1}, {2, ".data_6", 1}, {4, ".data_6", 1}}));
  EXPECT_EQ(view.FindSymbol(".data_6")->value, 8u);
  EXPECT_EQ(view.FindSymbol(".data_6")->binding, ElfObject::kStbLocal);
  EXPECT_EQ(view.FindSymbol(".text6")->type, ElfObject::kSttSection);
  size_t partSymbols = 0;
  for (const auto& symbol : view.symbols) partSymbols += symbol.name == ".data_6";
  EXPECT_EQ(partSymbols, 1u);
}

TEST_F(ElfOutputSymbolsTest, RangeAbsoluteAndExternalTargets) {
  Declare(3, ".text", 16);
  Out().DeclareExternal("printf", 0, 1, false);
  Out().DeclareExternal("maybe", 2, 2, true);
  Out().BeginSegmentPart(3);
  Reference(KbLabel(KbLabel::kSegmentEnd, 3, 0));
  Reference(KbLabel(KbLabel::kSegmentEnd, 3, 0));
  Reference(KbLabel(KbLabel::kSegmentBegin, 3, 0));
  Reference(KbLabel(KbLabel::kExternal, 0, 0));
  Reference(KbLabel(KbLabel::kExternal, 2, 0));
  Reference(KbLabel(KbLabel::kAbsolute, 1, 0x8000));
  Reference(KbLabel(KbLabel::kAbsolute, 1, 0x8000));
  Reference(KbLabel(KbLabel::kExternal, 9, 0));  // no such external: symbol 0
  const ElfFileView view = Write();
  const std::vector<Reloc> relocs = Relocations(view, ".rel.text");
  ASSERT_EQ(relocs.size(), 8u);
  EXPECT_EQ(relocs[0].symbol, ".text$$Limit");
  EXPECT_EQ(relocs[1].symbol, ".text$$Limit");
  EXPECT_EQ(relocs[2].symbol, ".text$$Base");
  EXPECT_EQ(relocs[3].symbol, "printf");
  EXPECT_EQ(relocs[4].symbol, "maybe");
  EXPECT_EQ(relocs[7].symbol, "");
  EXPECT_EQ(view.Words(*view.Find(".rel.text"))[15] >> 8, 0u);
  const ElfFileView::SymbolEntry* limit = view.FindSymbol(".text$$Limit");
  EXPECT_EQ(limit->binding, ElfObject::kStbGlobal);
  EXPECT_EQ(limit->shndx, 0);
  EXPECT_EQ(view.FindSymbol("maybe")->binding, ElfObject::kStbWeak);
  EXPECT_EQ(view.FindSymbol("printf")->type, ElfObject::kSttFunc);
  // Both absolute references use one unnamed absolute function symbol.
  const uint32_t first = view.Words(*view.Find(".rel.text"))[11] >> 8;
  EXPECT_EQ(view.Words(*view.Find(".rel.text"))[13] >> 8, first);
  EXPECT_EQ(view.symbols[first].shndx, 0xFFF1);
  EXPECT_EQ(view.symbols[first].value, 0x8000u);
  EXPECT_EQ(view.symbols[first].type, ElfObject::kSttFunc);
}

TEST_F(ElfOutputSymbolsTest, RunTimeSystemNamesAreNeverChosenAtTheirLabel) {
  struct Case {
    const char* name;
    bool chosen;
  };
  const Case cases[] = {
      {"__zrn_init$$done", false},
      {"__zrn_init$$done_later", false},
      {"__zrn_library$$system", false},
      {"__zrn_library$$system2", true},
  };
  for (const Case& c : cases) {
    output.reset();
    Declare(1, ".text", 8);
    Out().BeginSegmentPart(1);
    Define(c.name, KbLabel(KbLabel::kLocal, 1, 2), true);
    EXPECT_EQ(Out().FindSymbol(KbLabel(KbLabel::kLocal, 1, 2)) != nullptr, c.chosen) << c.name;
  }
}

TEST_F(ElfOutputSymbolsTest, NumberedLabelsAndAbsoluteDefinitions) {
  Declare(1, ".text", 8);
  Out().BeginSegmentPart(1);
  ElfOutput::LabelDefinition definition;
  definition.name = "exported";
  definition.label = KbLabel(KbLabel::kLocal, 1, 2);
  definition.isPublic = true;
  definition.kind = 2;
  definition.size = 4;
  Out().DefineNumberedLabel(definition, 4);
  EXPECT_EQ(Out().FindSymbol(KbLabel(KbLabel::kExternal, 4, 0)), Out().RelocatableSymbol(KbLabel(KbLabel::kExternal, 4, 0), false, false));
  // A numbered definition is the external symbol only, not a symbol at its label.
  EXPECT_EQ(Out().FindSymbol(KbLabel(KbLabel::kLocal, 1, 2)), nullptr);

  definition.name = "port";
  definition.label = KbLabel(KbLabel::kAbsolute, 2, 0x5000);
  definition.weak = true;
  Out().DefineLabel(definition);
  Reference(KbLabel(KbLabel::kAbsolute, 2, 0x5000));
  const ElfFileView view = Write();
  EXPECT_EQ(view.FindSymbol("exported")->type, ElfObject::kSttObject);
  EXPECT_EQ(view.FindSymbol("exported")->size, 4u);
  const ElfFileView::SymbolEntry* port = view.FindSymbol("port");
  EXPECT_EQ(port->shndx, 0xFFF1);
  EXPECT_EQ(port->binding, ElfObject::kStbWeak);
  EXPECT_EQ(Relocations(view, ".rel.text"), (std::vector<Reloc>{{0, "port", 1}}));
}

TEST_F(ElfOutputSymbolsTest, AliasOfARootSegmentWithoutSection) {
  ElfOutput::PartDeclaration absolute = Part(2, ".abs", 2);
  absolute.absolute = true;
  absolute.root = true;
  Out().DeclareSegmentPart(absolute);
  Declare(1, ".text", 8);
  Out().BeginSegmentPart(1);
  ElfOutput::LabelDefinition definition;
  definition.name = "entry";
  definition.label = KbLabel(KbLabel::kLocal, 1, 0);
  definition.alias = KbLabel(KbLabel::kLocal, 2, 0);
  Out().DefineLabel(definition);
  const ElfFileView view = Write();
  const ElfFileView::SymbolEntry* root = view.FindSymbol("__zrn_section$$root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->shndx, 0xFFF1);
}

TEST_F(ElfOutputSymbolsTest, RootPartsMarkTheirStart) {
  ElfOutput::PartDeclaration root = Part(1, ".text", 8);
  root.root = true;
  Declare(0, ".text", 3);
  Out().DeclareSegmentPart(root);
  Out().BeginSegmentPart(0);
  Out().BeginSegmentPart(1);
  const ElfFileView view = Write();
  const ElfFileView::SymbolEntry* symbol = view.FindSymbol("__zrn_section$$root");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->value, 3u);
  EXPECT_EQ(symbol->shndx, 6);
}

TEST_F(ElfOutputSymbolsTest, LabelFailuresStop) {
  Declare(1, ".text", 8);
  EXPECT_EQ(StopReport([&] { Define("x", KbLabel(KbLabel::kExternal, 1, 0), true); }),
            Stop("ElfOutput: Illegal label kind"));
  EXPECT_EQ(StopReport([&] { Out().RelocatableSymbol(KbLabel(KbLabel::kLocal, 1, 4), false, false); }),
            Stop("ElfOutput - missing symbol for relocatable value"));
  EXPECT_EQ(Out().RelocatableSymbol(KbLabel(KbLabel::kEmpty, 0, 0), true, false), nullptr);
}

}  // namespace
