// Segment parts as sections: sharing, bases, groups, reservations, modes, markers and
// annotations, and the stops of operations outside a part.
#include "tests/compiler_core/output/elf/module/ElfOutputFixture.h"

#include "tests/support/ConsoleStop.h"

namespace {

using ElfOutputTest = ElfOutputFixture;

std::string Stop(const std::string& text) { return InternalErrorReport(text) + " Fatal error detected, aborting."; }

TEST_F(ElfOutputTest, AModuleStartsWithItsFixedSectionsAndSymbols) {
  Out().AddRuntimeModelAttribute("__rt_version", "1");
  Out().AddRuntimeModelAttribute("__code_model", "small");
  const ElfFileView view = Write();
  std::vector<std::string> names;
  for (const auto& section : view.sections) names.push_back(section.name);
  EXPECT_EQ(names, (std::vector<std::string>{"", ".shstrtab", ".symtab", ".strtab", ".comment", ".zrn.rtmodel"}));
  EXPECT_EQ(view.Contents(*view.Find(".zrn.rtmodel")), std::string("__rt_version\0001\0__code_model\0small\0", 34));
  const ElfFileView::SymbolEntry* module = view.FindSymbol("__zrn_systems$$module");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->shndx, 0xFFF1);
  EXPECT_EQ(module->binding, ElfObject::kStbLocal);
}

TEST_F(ElfOutputTest, SharedPartsOfANameShareOneSection) {
  Declare(1, ".text", 3, 1);
  Declare(2, ".text", 4, 4);
  EXPECT_FALSE(Out().HasPartBase(1));
  EXPECT_TRUE(Out().HasPartBase(2));
  EXPECT_EQ(Out().PartOf(2).base, 4u);
  EXPECT_EQ(Out().PartOf(2).section, Out().PartOf(1).section);
  EXPECT_FALSE(Out().PartOf(9).section);
  Out().BeginSegmentPart(1);
  Bytes({1, 2, 3});
  Out().BeginSegmentPart(2);
  Bytes({4});
  const ElfFileView view = Write();
  const ElfFileView::SectionHeader* text = view.Find(".text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(view.Contents(*text), std::string("\1\2\3\0\4", 5));
  EXPECT_EQ(text->alignment, 4u);
  EXPECT_EQ(text->flags, ElfObject::kShfAlloc);
}

TEST_F(ElfOutputTest, AnUnsharedPartLeavesTheNextOneASectionOfItsOwn) {
  Declare(1, ".text", 3, 1, false);
  Declare(2, ".text", 4, 1, true);
  Declare(3, ".text", 4, 1, true);
  EXPECT_NE(Out().PartOf(2).section, Out().PartOf(1).section);
  EXPECT_EQ(Out().PartOf(3).section, Out().PartOf(2).section);
  EXPECT_EQ(Out().PartOf(3).base, 4u);
}

TEST_F(ElfOutputTest, GroupLabelsMakeComdatSectionsAndJoinGroups) {
  ElfOutput::PartDeclaration code = Part(1, ".text.f", 2);
  code.groupLabel = KbLabel(KbLabel::kLocal, 1, 0);
  code.exec = true;
  ElfOutput::PartDeclaration data = Part(2, ".data.f", 2);
  data.groupLabel = KbLabel(KbLabel::kLocal, 1, 0);
  data.write = true;
  data.linkSegment = 1;
  Out().DeclareSegmentPart(code);
  Out().DeclareSegmentPart(data);
  Out().BeginSegmentPart(1);
  Bytes({0x81, 0x81});
  Define("f", KbLabel(KbLabel::kLocal, 1, 0), true, 1);
  Define("g", KbLabel(KbLabel::kLocal, 1, 1), true, 1);
  Out().BeginSegmentPart(2);
  Bytes({0, 0});
  const ElfFileView view = Write();

  ASSERT_GE(view.sections.size(), 9u);
  EXPECT_EQ(view.sections[6].name, ".group");
  EXPECT_EQ(view.sections[7].name, ".text.f");
  EXPECT_EQ(view.sections[8].name, ".data.f");
  EXPECT_EQ(view.Words(view.sections[6]), (std::vector<uint32_t>{1, 7, 8}));
  EXPECT_EQ(view.sections[6].info, view.SymbolIndex("f"));
  EXPECT_EQ(view.sections[7].flags, ElfObject::kShfGroup | ElfObject::kShfAlloc | ElfObject::kShfExecinstr);
  EXPECT_EQ(view.sections[8].flags, ElfObject::kShfGroup | ElfObject::kShfAlloc | ElfObject::kShfWrite);
  EXPECT_EQ(view.sections[8].link, 7u);
}

// A COMDAT copy holds its own part alone: the shared parts of its name before and after it
// stay in the one section of the name.
TEST_F(ElfOutputTest, AGroupedPartTakesNoLaterPartsOfItsName) {
  Declare(1, ".text", 1, 1);
  ElfOutput::PartDeclaration copy = Part(2, ".text", 2);
  copy.groupLabel = KbLabel(KbLabel::kLocal, 2, 0);
  Out().DeclareSegmentPart(copy);
  Declare(3, ".text", 1, 1);
  EXPECT_NE(Out().PartOf(2).section, Out().PartOf(1).section);
  EXPECT_EQ(Out().PartOf(3).section, Out().PartOf(1).section);
  EXPECT_EQ(Out().PartOf(3).base, 1u);
}

TEST_F(ElfOutputTest, AbsolutePartsNeedAbsoluteSectionFlags) {
  ElfOutput::PartDeclaration absolute = Part(1, ".abs", 2);
  absolute.absolute = true;
  absolute.address = 0x5000;
  Out().DeclareSegmentPart(absolute);
  EXPECT_FALSE(Out().PartOf(1).section);

  settings.absoluteSectionFlags = 0x80000000;
  ElfOutput withSections(settings);
  withSections.DeclareSegmentPart(absolute);
  absolute.segment = 2;
  withSections.DeclareSegmentPart(absolute);  // absolute parts never share
  ElfObject::Section section = withSections.PartOf(1).section;
  ASSERT_TRUE(section);
  EXPECT_NE(withSections.PartOf(2).section, section);
  EXPECT_EQ(section.Address(), 0x5000u);
  EXPECT_EQ(section.Flags(), 0x80000000u | ElfObject::kShfAlloc);
}

TEST_F(ElfOutputTest, ReservationsTakeNoFileSpaceUntilBytesFollow) {
  Declare(1, ".bss", 6);
  Declare(2, ".data", 6);
  Out().BeginSegmentPart(1);
  Space(2);
  Space(4);
  Out().BeginSegmentPart(2);
  Space(2);
  Bytes({7});
  Space(3);
  const ElfFileView view = Write();
  const ElfFileView::SectionHeader* bss = view.Find(".bss");
  EXPECT_EQ(bss->type, ElfObject::kShtNobits);
  EXPECT_EQ(bss->size, 6u);
  const ElfFileView::SectionHeader* data = view.Find(".data");
  EXPECT_EQ(data->type, ElfObject::kShtProgbits);
  EXPECT_EQ(view.Contents(*data), std::string("\0\0\7\0\0\0", 6));
}

TEST_F(ElfOutputTest, ModesMarkersAndAnnotations) {
  Declare(1, ".text", 32);
  Out().BeginSegmentPart(1);
  Out().DoModeSymbol("$c", 1);
  Bytes({1, 2});
  Out().DoModeSymbol("$c", 1);
  Space(0);
  Bytes({3});
  Out().DoModeSymbol("$d", 2);
  Bytes({4});
  Out().DoModeSymbol("$d", 2);
  Bytes(std::initializer_list<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Out().DoAnnotation("abc");
  // Unnamed symbols made for relocations take the type of the mode at their place: before,
  // at and after the change to data at 3.
  Reference(KbLabel(KbLabel::kLocal, 1, 2));
  Reference(KbLabel(KbLabel::kLocal, 1, 3));
  Reference(KbLabel(KbLabel::kLocal, 1, 4));
  const ElfFileView view = Write();

  std::vector<std::pair<std::string, uint32_t>> markers;
  std::vector<uint8_t> unnamedTypes;
  for (const auto& symbol : view.symbols) {
    if (symbol.name == "$c" || symbol.name == "$d") markers.push_back({symbol.name, symbol.value});
    if (symbol.name.empty() && symbol.shndx == 6 && symbol.type != ElfObject::kSttSection) unnamedTypes.push_back(symbol.type);
  }
  EXPECT_EQ(markers, (std::vector<std::pair<std::string, uint32_t>>{{"$c", 0}, {"$d", 3}}));
  EXPECT_EQ(unnamedTypes, (std::vector<uint8_t>{ElfObject::kSttFunc, ElfObject::kSttFunc, ElfObject::kSttObject}));
  const ElfFileView::SymbolEntry* annotation = view.FindSymbol("__zrn_annotation$$abc");
  ASSERT_NE(annotation, nullptr);
  EXPECT_EQ(annotation->value, 16u);
  EXPECT_EQ(annotation->binding, ElfObject::kStbLocal);
  EXPECT_EQ(annotation->type, ElfObject::kSttNotype);
}

TEST_F(ElfOutputTest, OperationsOutsideAPartStop) {
  EXPECT_EQ(StopReport([&] { Bytes({1}); }), Stop("ElfOutput::DoData - No segment part active"));
  EXPECT_EQ(StopReport([&] { Out().DoAnnotation("x"); }), Stop("ElfOutput::DoAnnotation - No segment part active"));
  EXPECT_EQ(StopReport([&] { Out().DoModeSymbol("$c", 1); }), Stop("ElfOutput::DoModeSymbol - No segment part active"));
  EXPECT_EQ(StopReport([&] { Out().BeginSegmentPart(4); }), Stop("ElfOutput: No section for segment 4"));
}

TEST_F(ElfOutputTest, WritingIsDeterministic) {
  auto build = [&] {
    ElfOutput out(settings);
    ElfOutput::PartDeclaration part = Part(1, ".text", 4);
    out.DeclareSegmentPart(part);
    out.BeginSegmentPart(1);
    ElfInstrData data;
    data.Append16(0, 1, KbLabel(KbLabel::kSegmentEnd, 1, 0), false);
    data.Append16(0, 1, KbLabel(KbLabel::kLocal, 1, 2), false);
    out.DoData(data);
    std::ostringstream stream;
    out.WriteModule(stream);
    return stream.str();
  };
  EXPECT_EQ(build(), build());
}

}  // namespace
