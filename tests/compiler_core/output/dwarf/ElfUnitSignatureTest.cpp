// Unit signatures: the CRC, the text of a signature, the combination of units that refer to
// each other, and a signed unit's COMDAT group as the writer makes it.
#include "compiler_core/output/dwarf/ElfUnitSignature.h"

#include <gtest/gtest.h>

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"

namespace {

uint64_t Crc(uint64_t value, const std::string& text) {
  return ElfUnitSignature::Crc64(value, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

uint64_t CrcOfValue(uint64_t value, uint64_t absorbed) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += char(absorbed >> (8 * i));
  return Crc(value, bytes);
}

TEST(UnitSignature, TheCrcIsTheEcma182One) { EXPECT_EQ(Crc(0, "123456789"), 0x6C40DF5F0B497347u); }

TEST(UnitSignature, TheTextTakesSixBitsPerCharacter) {
  for (auto [value, text] : {std::pair<uint64_t, const char*>{0, "11111111111"}, {uint64_t(1) << 32, "21111111111"},
                             {1, "11111211111"}, {uint64_t(1) << 63, "11111111119"}, {~uint64_t(0), "zzzzzzzzzzD"}})
    EXPECT_EQ(ElfUnitSignature::SignatureText(value), text) << value;
}

TEST(UnitSignature, UnitsReferringToEachOtherAbsorbEachOthersLatestValues) {
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  ElfObject::Symbol* symbolA = object.AddAbsoluteSymbol("a", ElfObject::kStbGlobal, 0, 0, 0);
  ElfObject::Symbol* symbolB = object.AddAbsoluteSymbol("b", ElfObject::kStbGlobal, 0, 0, 0);
  ElfObject::Symbol* symbolC = object.AddAbsoluteSymbol("c", ElfObject::kStbGlobal, 0, 0, 0);
  // Unit 0 is "b", unit 1 "a": the walk goes by name, a first.
  ElfUnitSignature b("b"), a("a"), alone("c");
  const uint8_t entry[] = {1, 2, 3};
  a.AbsorbEntry(false, 0x04, entry, 3);
  b.AbsorbEntry(true, 0x04, entry, 2);
  alone.AbsorbEntry(false, 0x04, entry, 1);
  const ElfUnitSignature::Unit unitB{0, &b, symbolB}, unitA{1, &a, symbolA}, unitC{2, &alone, symbolC};
  a.AbsorbReference(unitB);
  b.AbsorbReference(unitA);
  const uint64_t a0 = a.Value(), b0 = b.Value(), c0 = alone.Value();
  EXPECT_EQ(a0, Crc(Crc(0, std::string("\0\0\0\0\x04\x01\x02\x03", 8)), "b"));
  ElfUnitSignature::NameGroups({unitB, unitA, unitC});
  // Walk a, b; reversed b, a; twice: b takes a's value, then a takes b's new one.
  const uint64_t b1 = CrcOfValue(b0, a0), a1 = CrcOfValue(a0, b1);
  const uint64_t b2 = CrcOfValue(b1, a1), a2 = CrcOfValue(a1, b2);
  EXPECT_EQ(symbolA->Name(), "a." + ElfUnitSignature::SignatureText(a2));
  EXPECT_EQ(symbolB->Name(), "b." + ElfUnitSignature::SignatureText(b2));
  EXPECT_EQ(symbolC->Name(), "c." + ElfUnitSignature::SignatureText(c0));
}

struct Holder final : ElfOutputLineInfoHolder {
  uint32_t FileNumber(DiFile*) override { return 1; }
  ElfObject::Section LineSection() const override { return line; }
  ElfObject::Section VendorLineSection() const override { return {}; }
  ElfObject::Section line;
};

TEST(UnitSignature, ASignedUnitLivesInAGroupNamedAfterItsContents) {
  // The same unit written by two modules gets the same group name.
  std::vector<std::string> names;
  for (int module = 0; module < 2; ++module) {
    ElfObject object{"m.c", "", "", false, 0, 186, 1};
    TestServices services(object);
    Holder holder;
    holder.line = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    ElfDebugInfoWriter writer(object, 9, 0x7E, 0);
    ElfDebugInfoWriter::CompilationUnit::Description description;
    description.name = "m.c";
    description.lineHolder = &holder;
    description.signatureName = "__zrn_cc.E";
    ElfDebugInfoWriter::CompilationUnit unit(writer, services, description);
    ElfDebugInfoWriter::Entry enumeration(unit.NewEntryReference(), 0x04, false);
    enumeration.AddString(0x03, "E");
    unit.Insert(enumeration, "E");
    unit.Finish(KbLabel(), 0);
    writer.Finish();
    WrittenObject written(object);
    const ElfFileView::SectionHeader* group = written.view.Find(".group");
    ASSERT_NE(group, nullptr);
    const std::string& signature = written.view.symbols.at(group->info).name;
    EXPECT_EQ(signature.substr(0, 11), "__zrn_cc.E.");
    EXPECT_EQ(signature.size(), 22u);
    // The public names refer to the unit through the signature symbol.
    const ElfObject::Section pubnames = LastSection(object, ".debug_pubnames");
    EXPECT_EQ(written.Relocations(pubnames), (std::vector<RelocationEntry>{{6, 9, signature}}));
    names.push_back(signature);
  }
  EXPECT_EQ(names[0], names[1]);
}

}  // namespace
