// The debug units of a module: parts of one section sharing a debug entry unless addresses
// count from each part, a section unit whose first need decides its code range, namespace
// units opened and closed around their entries, one function unit per function, and every
// unit completed once, read back from the written object.
#include "compiler_core/output/elf/writer/OgElfDebugUnits.h"

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "tests/compiler_core/output/dwarf/DwarfInfoReader.h"
#include "tests/compiler_core/output/elf/module/ElfOutputFixture.h"
#include "tests/compiler_core/output/elf/writer/TestNamespaces.h"

namespace {

constexpr uint32_t kNamespaceTag = 0x39, kLowPcAttribute = 0x11;

class OgElfDebugUnitsTest : public ElfOutputFixture {
protected:
  OgElfDebugUnitsTest() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
    settings.sourceLines = &sequence;
    settings.absoluteRelocationType = 9;
  }

  OgElfDebugUnits& Units(bool partRelative = false) {
    if (!units) {
      writer = std::make_unique<ElfDebugInfoWriter>(Out().Object(), 9, kLinkOnly, 0);
      unitSettings.moduleName = "m.c";
      unitSettings.producer = "tool V1";
      unitSettings.language = 1;
      unitSettings.partRelativeAddresses = partRelative;
      units = std::make_unique<OgElfDebugUnits>(Out(), *writer, unitSettings, helpers);
    }
    return *units;
  }
  OgElfDebugUnits::SectionEntry& Part(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment = 1) {
    Declare(segment, name, size, alignment);
    return Units().DeclarePart(segment, name, size, alignment, ElfInstrData());
  }
  PaNamespace Namespace(const char* name, PaNamespace in = {}) { return namespaces.Declare(name, in); }
  // The units as written.
  DwarfInfoReader Read(const ElfObject::Section& info) {
    if (!written) {
      Units().Complete();
      std::ostringstream stream;
      Out().WriteModule(stream);
      written = std::make_unique<std::string>(stream.str());
    }
    const ElfFileView view(*written);
    const std::string abbreviations = view.Contents(*view.Find(".debug_abbrev"));
    const std::string bytes = view.Contents(view.sections.at(info.Index()));
    return DwarfInfoReader(SectionBytes(abbreviations.begin(), abbreviations.end()),
                           SectionBytes(bytes.begin(), bytes.end()), false);
  }
  static ElfObject::Section InfoOf(OgElfDebugUnits::Unit& unit) { return unit.TopEntry()->unit->info; }

  GeRcPtr<DiFile> file{new DiFile("m.c", 0, 30)};
  OgSourceLineSequence sequence;
  NullHelperFactory helpers;
  OgElfDebugUnits::Settings unitSettings;
  std::unique_ptr<ElfDebugInfoWriter> writer;
  std::unique_ptr<OgElfDebugUnits> units;
  std::unique_ptr<std::string> written;
  TestNamespaces namespaces;
};

TEST_F(OgElfDebugUnitsTest, PartsOfOneSectionShareAnEntryThatCoversThemAll) {
  OgElfDebugUnits::SectionEntry& first = Part(1, ".text", 3);
  OgElfDebugUnits::SectionEntry& second = Part(2, ".text", 2, 2);
  OgElfDebugUnits::SectionEntry& data = Part(3, ".data", 4);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(Units().EntryOf(2), &first);
  EXPECT_EQ(first.size, 6u);  // 3, aligned to 4, then 2
  EXPECT_EQ(first.low, KbLabel(KbLabel::kLocal, 1, 0));
  EXPECT_NE(&data, &first);
  EXPECT_EQ(Units().EntryOf(4), nullptr);
}

TEST_F(OgElfDebugUnitsTest, PartsCountingTheirOwnAddressesHaveEntriesOfTheirOwn) {
  Units(true);
  OgElfDebugUnits::SectionEntry& first = Part(1, ".text", 3);
  OgElfDebugUnits::SectionEntry& second = Part(2, ".text", 2, 2);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.size, 2u);
  EXPECT_EQ(second.low, KbLabel(KbLabel::kLocal, 2, 0));
}

TEST_F(OgElfDebugUnitsTest, TheFirstNeedOfASectionUnitDecidesItsCodeRange) {
  OgElfDebugUnits::SectionEntry& data = Part(1, ".data", 2);
  OgElfDebugUnits::SectionEntry& code = Part(2, ".text", 4);
  // A public variable first, then a function written into the same section: one unit.
  OgElfDebugUnits::Unit& dataUnit = Units().SectionUnit(data, false);
  EXPECT_EQ(&Units().SectionUnit(data, true), &dataUnit);
  OgElfDebugUnits::Unit& codeUnit = Units().SectionUnit(code, true);
  const ElfObject::Section dataInfo = InfoOf(dataUnit), codeInfo = InfoOf(codeUnit);
  EXPECT_FALSE(Read(dataInfo).Dies().front().Has(kLowPcAttribute));
  const DwarfDie top = Read(codeInfo).Dies().front();
  EXPECT_TRUE(top.Has(kLowPcAttribute));
  EXPECT_EQ(top.Name(), "m.c");
  EXPECT_EQ(top.Number(0x13), 1u);  // DW_AT_language
}

TEST_F(OgElfDebugUnitsTest, NamespaceUnitsOpenTheirNamespacesAndCloseThemWhenComplete) {
  const PaNamespace a = Namespace("a"), ab = Namespace("b", a);
  OgElfDebugUnits::Unit& unit = Units().NamespaceUnit(ab);
  EXPECT_EQ(&Units().NamespaceUnit(Namespace("b", Namespace("a"))), &unit);  // other records, one namespace
  EXPECT_EQ(Units().GlobalUnit(), nullptr);
  const DwarfInfoReader info = Read(InfoOf(unit));
  EXPECT_EQ(info.Count(kNamespaceTag), 2u);
  const std::vector<const DwarfDie*> outer = info.Children(info.Dies().front());
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0]->Name(), "a");
  EXPECT_EQ(info.Children(*outer[0]).at(0)->Name(), "b");
}

TEST_F(OgElfDebugUnitsTest, BlocksOfOneFunctionShareItsFunctionUnit) {
  DiFunctionBlock f(nullptr, 0, nullptr, nullptr, 0), g(nullptr, 0, nullptr, nullptr, 0);
  DiInnerBlock inner(nullptr, 1, &f), innermost(nullptr, 2, &inner);
  OgElfDebugUnits::Unit& unit = Units().FunctionUnit(innermost);
  EXPECT_EQ(&Units().FunctionUnit(f), &unit);
  EXPECT_NE(&Units().FunctionUnit(g), &unit);
  EXPECT_FALSE(Read(InfoOf(unit)).Dies().front().Has(kLowPcAttribute));
}

TEST_F(OgElfDebugUnitsTest, WithVendorLineInformationTheGlobalUnitIsMadeFirst) {
  unitSettings.vendorLineInformation = true;
  OgElfDebugUnits::SectionEntry& code = Part(1, ".text", 2);
  ASSERT_NE(Units().GlobalUnit(), nullptr);
  EXPECT_EQ(&Units().NamespaceUnit({}), Units().GlobalUnit());
  EXPECT_NE(&Units().SectionUnit(code, false), Units().GlobalUnit());
}

}  // namespace
