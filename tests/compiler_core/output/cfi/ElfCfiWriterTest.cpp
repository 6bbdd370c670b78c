// The ELF call frame information sections: which functions go to ".debug_frame" and which to
// the vendor records, the CIE and FDE layout, and the order and shape of the vendor records.
#include "compiler_core/output/cfi/ElfCfiWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Common = OgCallFrameInfo::Common;
using testing::HasSubstr;

// The relocation type handed to every writer here; the tests expect the same number back in each
// relocation entry they read.
constexpr uint8_t kReloc = 9;

class CallFrameSections : public testing::Test {
 protected:
  // Asks for the common anew on each call, which lets a test pass a second common that is equal in
  // content to the first.
  OgCallFrameInfo::CommonRef Base(bool noAbi = false) { return CfiTestCommon(t, columns, noAbi); }
  // The body has a single row change, at offset 2, where the CFA becomes SP plus 5. The size is
  // only the function's code size and does not have to agree with the advances.
  OgCallFrameInfo Function(const OgCallFrameInfo::CommonRef& common, uint32_t size = 8) {
    OgCallFrameInfo info(common, size, {nullptr, ""});
    info.Advance(2);
    info.CfaOffset(t.cfa, t.sp, 5);
    return info;
  }
  // Each call adds another ".text" section with a local symbol named after its section index, so a
  // relocation's symbol tells which code section it refers to. Without a helper the writer
  // receives null, which is enough as long as no function needs vendor records.
  ElfCfiWriter::SectionWriter& NewSectionWriter(bool withHelper = true) {
    ElfObject::Section code = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
    ElfObject::Symbol* symbol = object.AddDefinedSymbol("code" + std::to_string(code.Index()), ElfObject::kStbLocal,
                                                        ElfObject::kSttNotype, code, 0, 0);
    return writer.NewSectionWriter(code, symbol, withHelper ? std::make_unique<NullHelper>() : nullptr);
  }
  // Sections may share a name, so all matches are returned in index order. The tests rely on that
  // order: element 0 belongs to the writer finished first, and back() is the section added last.
  std::vector<ElfObject::Section> Sections(const std::string& name) const {
    std::vector<ElfObject::Section> found;
    for (uint32_t i = 0; i < object.SectionCount(); ++i)
      if (object.SectionAt(i).Name() == name) found.push_back(object.SectionAt(i));
    return found;
  }

  CfiTestTable t;
  ElfResourceNames columns = CfiTestColumns();
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  // Declared after the object it writes into, so it is destroyed before that object.
  ElfCfiWriter writer{ElfCfiWriter::kDwarf3, object, kReloc};
};

TEST_F(CallFrameSections, PlainFunctionsGoToOneFrameSectionPerPartWithOneCie) {
  const OgCallFrameInfo::CommonRef common = Base();
  ElfCfiWriter::SectionWriter& first = NewSectionWriter();
  ElfCfiWriter::SectionWriter& second = NewSectionWriter();
  first.Add(Function(common), 0, {});
  first.Add(Function(Base(), 6), 8, {});  // an equal common shares the CIE
  second.Add(Function(common), 0, {});
  // Both writers finish before any frame section is looked up or its bytes are read.
  first.Done();
  second.Done();
  const std::vector<ElfObject::Section> frames = Sections(".debug_frame");
  // One frame section for each code section, although both use the same common. Sharing a CIE
  // therefore works within a section and not across sections.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(Sections(".zrn.debug_frame").empty());
  const SectionBytes frame = BytesOf(frames[0]);
  // CIE: length, id, version 3, augmentation "", code 1, data -1, return address column 4.
  ASSERT_GT(frame.size(), 13u);
  // The range skips the four length bytes. The data factor -1 is the single signed LEB128 byte
  // 0x7F.
  EXPECT_EQ(SectionBytes(frame.begin() + 4, frame.begin() + 13), (SectionBytes{0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 1, 0x7F, 4}));
  // The length is big-endian and does not count its own four bytes. Reading just its low byte is
  // enough while a record stays below 256 bytes; the same shortcut is used for the FDE.
  const uint32_t cieSize = 4 + frame[3];
  // Two FDEs: each points at the CIE (offset 0 in place), at its function and its size.
  const uint32_t fdeSize = 4 + frame[cieSize + 3];
  // The exact total leaves no room for a second CIE, and it also requires both FDEs to have the
  // same size.
  ASSERT_EQ(frame.size(), cieSize + 2 * fdeSize);
  EXPECT_EQ(SectionBytes(frame.begin() + cieSize + 4, frame.begin() + cieSize + 16), (SectionBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}));
  // The second function was added at offset 8 with size 6. Its offset stands in the field itself,
  // and the relocation supplies the section symbol.
  EXPECT_EQ(SectionBytes(frame.begin() + cieSize + fdeSize + 4, frame.begin() + cieSize + fdeSize + 16),
            (SectionBytes{0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 6}));
  WrittenObject written(object);
  // Two relocations for each FDE: at byte 4 the reference to the CIE, at byte 8 the function's
  // address. Lengths and sizes are plain numbers and have none, and neither has the CIE.
  EXPECT_EQ(written.Relocations(frames[0]),
            (std::vector<RelocationEntry>{{cieSize + 4, kReloc, ".debug_frame6"},
                                          {cieSize + 8, kReloc, "code4"},
                                          {cieSize + fdeSize + 4, kReloc, ".debug_frame6"},
                                          {cieSize + fdeSize + 8, kReloc, "code4"}}));
}

TEST_F(CallFrameSections, WithoutDwarf3TheCieIsOfVersion1) {
  // The flags are 0 here instead of kDwarf3, which is the only setting that differs from the
  // fixture's writer.
  ElfCfiWriter plain(0, object, kReloc);
  ElfObject::Section code = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  // A plain function is written without a helper, and null is accepted for the code symbol too.
  ElfCfiWriter::SectionWriter& section = plain.NewSectionWriter(code, nullptr, nullptr);
  section.Add(Function(Base()), 0, {});
  section.Done();
  // The version is byte 8, after four length bytes and four id bytes.
  EXPECT_EQ(BytesOf(Sections(".debug_frame").at(0))[8], 1);
}

TEST_F(CallFrameSections, ANoAbiCommonIsMarkedAndWrittenOncePerSection) {
  const OgCallFrameInfo::CommonRef common = Base(true);
  ElfCfiWriter::SectionWriter& first = NewSectionWriter();
  ElfCfiWriter::SectionWriter& second = NewSectionWriter();
  first.Add(Function(common), 0, {});
  second.Add(Function(common), 0, {});
  first.Done();
  second.Done();
  const std::vector<ElfObject::Section> frames = Sections(".debug_frame");
  ASSERT_EQ(frames.size(), 2u);
  const SectionBytes a = BytesOf(frames[0]), b = BytesOf(frames[1]);
  // The augmentation string starts right after the version byte. For an ordinary common, byte 9 is
  // already the terminating 0.
  EXPECT_EQ(SectionBytes(a.begin() + 9, a.begin() + 13), (SectionBytes{'Z', 'R', 'N', 0}));
  // Both sections hold the same CIE byte for byte, so each section has a full copy of its own and
  // does not refer to the other's.
  EXPECT_EQ(SectionBytes(a.begin(), a.begin() + 4 + a[3]), SectionBytes(b.begin(), b.begin() + 4 + b[3]));
}

TEST_F(CallFrameSections, ReferencesAndExtendedCommonsNeedTheVendorRecords) {
  const OgCallFrameInfo::CommonRef base = Base();
  // The frame cell goes into an extension, so the names table used by the base common stays as it
  // was.
  OgCfiNamesRef cells = OgCfiNames::CreateExtension(t.names);
  const OgCfiResourceRef cell = cells.AddFrameCell(t.cfa, -1, 8);
  OgCallFrameInfoData own(cells);
  own.SameValue(cell);
  const OgCallFrameInfo::CommonRef extended = Common::CreateExtended(base, cells, own);
  ElfCfiWriter::SectionWriter& section = NewSectionWriter();
  ElfObject::Symbol* target = object.AddAbsoluteSymbol("target", ElfObject::kStbGlobal, 0, 0, 0);
  section.Add(Function(extended), 0, {});
  // This function has the ordinary base common; its symbol reference alone is what sends it to the
  // vendor records.
  section.Add(Function(base), 8, {{target, 4}});
  // Looked up before Done: the four records for commons and names exist as soon as the functions
  // have been added, while the functions' own data follows with Done.
  EXPECT_TRUE(Sections(".debug_frame").empty());
  // The extended common's record, its names (an extension), their parent, the base common.
  std::vector<uint8_t> kinds;
  for (const ElfObject::Section& record : Sections(".zrn.debug_frame")) kinds.push_back(BytesOf(record).at(5));
  EXPECT_EQ(kinds, (SectionBytes{4, 2, 1, 3}));
  for (const ElfObject::Section& record : Sections(".zrn.debug_frame")) {
    const SectionBytes bytes = BytesOf(record);
    EXPECT_EQ(uint32_t(bytes[3]) + 4, bytes.size()) << "each length counts the record's own fields only";
  }
  // Done appends the data record, which is why back() finds it below.
  section.Done();
  const SectionBytes data = BytesOf(Sections(".zrn.debug_frame").back());
  // Kind 5; code; one... two commons; NullHelper's empty table; one symbol; then the first
  // function's block without a location entry (it starts at 0), the second's after 51 01 08.
  ASSERT_GT(data.size(), 30u);
  // The offsets add up as follows: code address at 6, count of commons at 10, two four-byte
  // references at 14 and 18, count of symbols at 22, one symbol at 26. The first function's block
  // therefore opens at 30.
  EXPECT_EQ(data[5], 5);
  EXPECT_EQ(SectionBytes(data.begin() + 10, data.begin() + 14), (SectionBytes{0, 0, 0, 2}));
  EXPECT_EQ(SectionBytes(data.begin() + 22, data.begin() + 26), (SectionBytes{0, 0, 0, 1}));
  EXPECT_EQ(data[30], 0xD4);
  const SectionBytes location = {0x51, 0x01, 0x08, 0xD4};
  // The 08 in the location entry agrees with the offset 8 at which the second function was added.
  EXPECT_NE(std::search(data.begin() + 31, data.end(), location.begin(), location.end()), data.end());
  WrittenObject written(object);
  const std::vector<RelocationEntry> relocations = written.Relocations(Sections(".zrn.debug_frame").back());
  // One for the code, two for the commons and one for the symbol, in the order of the fields.
  ASSERT_EQ(relocations.size(), 4u);
  EXPECT_EQ(relocations[0], (RelocationEntry{6, kReloc, "code4"}));
  EXPECT_EQ(relocations[3], (RelocationEntry{26, kReloc, "target"}));
}

TEST_F(CallFrameSections, AVendorFunctionWithoutAHelperStops) {
  ElfCfiWriter::SectionWriter& section = NewSectionWriter(false);
  // The addend is 0, yet the reference still makes this a vendor function. The stop comes from Add
  // itself and does not wait for Done.
  ElfObject::Symbol* target = object.AddAbsoluteSymbol("target", ElfObject::kStbGlobal, 0, 0, 0);
  EXPECT_THAT(StopReport([&] { section.Add(Function(Base()), 0, {{target, 0}}); }),
              HasSubstr("ElfCfiWriter::SectionWriter - vendor call frame information without a helper"));
}

// A section writer destroyed with data it never wrote: the object would lack those functions.
void DestroyWithoutDone() {
  // Everything is local to this function, because the stop is expected while these objects are
  // destroyed on return.
  CfiTestTable t;
  ElfResourceNames columns = CfiTestColumns();
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  ElfCfiWriter writer(ElfCfiWriter::kDwarf3, object, kReloc);
  ElfObject::Section code = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, 3);
  OgCallFrameInfo info(Common::CreateBase(t.names, &columns, 1, 1, t.ret, 1, initial, false), 4, {});
  ElfObject::Symbol* target = object.AddAbsoluteSymbol("target", ElfObject::kStbGlobal, 0, 0, 0);
  // The reference makes the function vendor data, and Done is never called on the returned section
  // writer, so its data is still pending when the locals go away.
  writer.NewSectionWriter(code, nullptr, std::make_unique<NullHelper>()).Add(info, 0, {{target, 0}});
}

TEST(CallFrameSectionsDeath, VendorDataWithoutDoneStops) {
  // EXPECT_DEATH runs the statement in a child process, so a stop inside a destructor does not end
  // the whole test run.
  EXPECT_DEATH(DestroyWithoutDone(), "ElfCfiWriter::SectionWriter - Done not");
}

}  // namespace
