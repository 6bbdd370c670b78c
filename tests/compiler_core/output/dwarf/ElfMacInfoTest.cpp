// ".debug_macinfo": the start and end of every file and the line directives, numbered as the
// generic line table numbers files; macro records only decide where entries stand.
#include <gtest/gtest.h>

#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"

namespace {

using Bytes = SectionBytes;

class MacroInformation : public testing::Test {
 protected:
  Bytes Written(const DiDebugStuffBasic* records = nullptr) {
    ElfLineInfoWriter::Settings settings;
    settings.sequence = &sequence;
    ElfLineInfoWriter writer(object, services, settings);
    ElfObject::Section section = object.AddSection(".debug_macinfo", ElfObject::kShtProgbits, false, 0, 0);
    writer.WriteMacInfo(section, records);
    return BytesOf(section);
  }

  // The vendor entry of a line directive on `line` that sets `newLine` of file number `file`.
  static Bytes SetFile(uint64_t file, uint64_t newLine, uint64_t line) {
    ByteVector entry{0xFF};
    OgKobinPutULeb128(file + newLine * 65536 + line * (uint64_t(1) << 40), entry);
    entry.AppendString("ZRN set_file");
    entry.Push(0);
    return entry.Bytes();
  }

  OgSourceLineSequence sequence;
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  TestServices services{object};
};

TEST_F(MacroInformation, AUnitWithoutInclusionsStartsAndEndsItsFile) {
  GeRcPtr<DiFile> primary = SourceFile("m.c", 4);
  OgSourceLineSequence::Builder builder(sequence);
  builder.EnterFile(0, 0, primary.Get());
  builder.LeaveFile();
  EXPECT_EQ(Written(), (Bytes{0x03, 0x00, 0x01, 0x04, 0x00}));
}

TEST_F(MacroInformation, ALineDirectiveIsAVendorEntryAndFilesAreNumberedByPath) {
  // z.c sorts after a.c, so the generic table gives a.c 1 and z.c 2.
  GeRcPtr<DiFile> primary = SourceFile("z.c", 20), renamed = SourceFile("a.c", 200), header = SourceFile("h.h", 2);
  {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, primary.Get());
    builder.LineDirective(7, renamed.Get(), 100);
    builder.EnterFile(103, 0, header.Get());
    builder.LeaveFile();
    builder.LineDirective(110, renamed.Get(), 1u << 24);  // does not fit: left out alone
    builder.LeaveFile();
  }
  Bytes expected = {0x03, 0x00, 0x03};
  const Bytes directive = SetFile(1, 100, 7);
  expected.insert(expected.end(), directive.begin(), directive.end());
  for (uint8_t byte : {0x03, 0x67, 0x02, 0x04, 0x04, 0x00}) expected.push_back(byte);
  EXPECT_EQ(Written(), expected);
  // Macro records fall between the entries and change nothing.
  DiDebugStuff records(0, false);
  for (uint32_t index : {1u, 8u, 30u, 5000u}) {
    const DiSourceRange at(DiSourcePosition(index, 1, &sequence), DiSourcePosition(index, 1, &sequence));
    records.DefineMacro("M", "", "1", at);
    records.UndefineMacro("M", at);
  }
  EXPECT_EQ(Written(&records), expected);
}

}  // namespace
