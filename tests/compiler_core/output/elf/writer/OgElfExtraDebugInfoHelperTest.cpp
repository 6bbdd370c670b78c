// The index tables of vendor records: numbering by first request, the table's layout and size,
// entries that refer to debug entries, and addresses relocated only when the object already
// has a symbol for them.
#include "compiler_core/output/elf/writer/OgElfExtraDebugInfoHelper.h"

#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

constexpr uint8_t kAbsolute32 = 0x21;

// The front end's objects are only keys here.
const PaSymbol* Symbol(const char* at) { return reinterpret_cast<const PaSymbol*>(at); }
const PaType* Type(const char* at) { return reinterpret_cast<const PaType*>(at); }

struct RecordingOwner : OgElfExtraDebugInfoHelper::Owner {
  ElfDebugInfoWriter::EntryRef FunctionEntryOf(const PaSymbol& symbol) override {
    auto found = functionEntries.find(&symbol);
    return found == functionEntries.end() ? nullptr : found->second;
  }
  ElfDebugInfoWriter::EntryRef TypeEntry(const PaType& type) override {
    typesAsked.push_back(&type);
    return &typeEntries.at(&type);
  }
  ElfObject::Symbol* LabelSymbol(const PaSymbol& symbol) override {
    auto found = labelSymbols.find(&symbol);
    return found == labelSymbols.end() ? nullptr : found->second;
  }
  // The entry's offset as the debug writer writes it, without its relocation.
  void WriteEntryReference(ElfObject::Section section, ElfDebugInfoWriter::EntryRef entry) override {
    section.Data().PutU32(entry->value);
  }
  uint8_t AbsoluteRelocationType() const override { return kAbsolute32; }

  std::map<const PaSymbol*, ElfDebugInfoWriter::EntryRef> functionEntries;
  std::map<const PaType*, ElfDebugInfoWriter::EntrySlot> typeEntries;
  std::map<const PaSymbol*, ElfObject::Symbol*> labelSymbols;
  std::vector<const PaType*> typesAsked;
};

class OgElfExtraDebugInfoHelperTest : public ::testing::Test {
protected:
  std::string Table(const OgElfExtraDebugInfoHelper& helper) {
    helper.WriteExtra(section);
    const ByteVector& bytes = section.Data().Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
  }

  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  ElfObject::Section section = object.AddSection(".zrn.debug_frame", ElfObject::kShtProgbits, false, 0, 0);
  RecordingOwner owner;
};

TEST_F(OgElfExtraDebugInfoHelperTest, AHelperAskedForNothingWritesTwoEmptyCounts) {
  const OgElfExtraDebugInfoHelper helper(owner);
  EXPECT_EQ(helper.ExtraSize(), 8u);
  EXPECT_EQ(Table(helper), std::string(8, '\0'));
  EXPECT_NE(StopReport([&] { helper.SymbolIndex(std::string("f")); })
                .find("KbToSymbolIndex::SymbolIndex(std::string const &) called"),
            std::string::npos);
}

TEST_F(OgElfExtraDebugInfoHelperTest, IndicesRunInOrderOfFirstRequestAndTheTableResolvesThem) {
  const char f = 0, g = 0, t1 = 0, t2 = 0, t3 = 0;
  ElfDebugInfoWriter::EntrySlot fEntry{true, 0x2A};
  owner.functionEntries[Symbol(&f)] = &fEntry;
  owner.typeEntries[Type(&t1)].value = 0x101;
  owner.typeEntries[Type(&t2)].value = 0x102;
  owner.typeEntries[Type(&t3)].value = 0x103;

  const OgElfExtraDebugInfoHelper helper(owner);
  EXPECT_EQ(helper.SymbolIndex(Symbol(&g)), 1u);
  EXPECT_EQ(helper.SymbolIndex(Symbol(&f)), 2u);
  EXPECT_EQ(helper.SymbolIndex(Symbol(&g)), 1u);
  EXPECT_EQ(helper.SymbolIndex(static_cast<const void*>(nullptr)), 0u);
  EXPECT_EQ(helper.TypeIndex(Type(&t2)), 1u);
  EXPECT_EQ(helper.TypeIndex(Type(&t1)), 2u);
  EXPECT_EQ(helper.TypeIndex(Type(&t2)), 1u);
  EXPECT_EQ(helper.TypeIndex(Type(&t3)), 3u);
  EXPECT_EQ(helper.TypeIndex(nullptr), 0u);
  // Each type is given an entry when it is first numbered, before the units are completed.
  EXPECT_EQ(owner.typesAsked, (std::vector<const PaType*>{Type(&t2), Type(&t1), Type(&t2), Type(&t3)}));

  EXPECT_EQ(helper.ExtraSize(), 30u);
  const std::string expected("\0\0\0\2"
                             "\1\0\0\0\0"       // g: an address, no symbol for it
                             "\2\0\0\0\x2A"     // f: its function entry
                             "\0\0\0\3"
                             "\0\0\1\2\0\0\1\1\0\0\1\3",
                             30);
  EXPECT_EQ(Table(helper), expected);
}

TEST_F(OgElfExtraDebugInfoHelperTest, AnAddressIsRelocatedAgainstTheSymbolTheObjectHasForIt) {
  const char f = 0, g = 0;
  ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  owner.labelSymbols[Symbol(&f)] = object.AddDefinedSymbol("f", ElfObject::kStbGlobal, ElfObject::kSttFunc, text, 0, 2);
  const OgElfExtraDebugInfoHelper helper(owner);
  helper.SymbolIndex(Symbol(&g));
  helper.SymbolIndex(Symbol(&f));
  section.Data().PutByte(0xEE);  // the table goes after what the section holds
  EXPECT_EQ(Table(helper), std::string("\xEE\0\0\0\2\1\0\0\0\0\1\0\0\0\0\0\0\0\0", 19));

  std::ostringstream written;
  object.Write(written);
  const ElfFileView file(written.str());
  const ElfFileView::SectionHeader* relocations = file.Find(".rel.zrn.debug_frame");
  ASSERT_NE(relocations, nullptr);
  // One relocation, at f's address field: after the marker byte, the count and g's entry.
  EXPECT_EQ(file.Words(*relocations),
            (std::vector<uint32_t>{11, uint32_t(file.SymbolIndex("f") << 8 | kAbsolute32)}));
}

}  // namespace
