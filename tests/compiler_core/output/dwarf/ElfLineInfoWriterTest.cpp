// The DWARF line tables of an ELF object: the line program's opcodes for every kind of
// advance, the section unit built from statement information, the generic unit, and the
// vendor line unit with its gate labels.
#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = SectionBytes;

using Row = ElfLineInfoWriter::Row;
using Step = OgStatementInfo::Step;
using testing::HasSubstr;

// Checks line tables on two levels: first the bare opcodes for a list of rows, then whole units
// that a section writer builds from statement information. The fixture maps line indices to two
// source files, and each section writer gets a new line section. DoStatementInfo adds one
// function's steps at its start address, and Finish gives the end address, after which the bytes
// are read back. Vendor units are compared with records encoded separately by the statement
// information writer, so these tests cover what the line writer puts around them.
TEST(LineProgram, EachAdvanceTakesTheShortestForm) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    uint32_t codeFactor;
    Bytes program;
  };
  const std::vector<Case> cases = {
      {"two rows", {{0, 1, 5, 0}, {3, 1, 6, 0}}, 1, {0x0E, 0x1A}},
      {"equal addresses", {{0, 1, 1, 0}, {0, 1, 2, 0}, {0, 1, 3, 0}}, 1, {0x0A, 0x0B, 0x0B}},
      {"line back by one", {{0, 1, 10, 0}, {2, 1, 9, 0}}, 1, {0x03, 0x05, 0x0E, 0x03, 0x7F, 0x14}},
      {"line on by seven", {{0, 1, 1, 0}, {1, 1, 8, 0}}, 1, {0x0A, 0x03, 0x03, 0x13}},
      {"address 49", {{0, 1, 1, 0}, {49, 1, 1, 0}}, 1, {0x0A, 0xFF}},
      {"address 49, line 1", {{0, 1, 1, 0}, {49, 1, 2, 0}}, 1, {0x0A, 0x08, 0x0B}},
      {"address 1000", {{0, 1, 1, 0}, {1000, 1, 1, 0}}, 1, {0x0A, 0x02, 0xB7, 0x07, 0xFF}},
      {"address 1000, line 2", {{0, 1, 1, 0}, {1000, 1, 3, 0}}, 1, {0x0A, 0x02, 0xB8, 0x07, 0xFC}},
      {"code factor 2", {{0, 1, 1, 0}, {98, 1, 1, 0}}, 2, {0x0A, 0xFF}},
      {"file and column", {{0, 2, 1, 3}}, 1, {0x04, 0x02, 0x05, 0x03, 0x0A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElfSectionBytes out(false);
    // The bare program sets no start address and has no end of sequence; the section writer adds
    // both.
    ElfWriteLineProgram(c.rows, c.codeFactor, out);
    EXPECT_EQ(out.Bytes().Bytes(), c.program);
  }
}

// An endIndex of 0 means that the range ends where it starts. The positions keep a pointer to the
// sequence, which must therefore outlive them.
DiSourceRange At(const DiSourceLineSequence& sequence, uint32_t index, uint32_t column = 0, uint32_t endIndex = 0) {
  return DiSourceRange(DiSourcePosition(index, column, &sequence),
                       DiSourcePosition(endIndex ? endIndex : index, column, &sequence));
}

class LineTables : public testing::Test {
 protected:
  LineTables() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, primary.Get());
    builder.EnterFile(12, 0, header.Get());
    builder.LeaveFile();
    builder.LeaveFile();
    settings.sequence = &sequence;
    settings.addressRelocation = 9;
  }

  ElfLineInfoWriter& Writer() {
    // Made on first use, so that a test can still change the settings before it. A test that
    // changes them again has to reset the writer first.
    if (!writer) writer = std::make_unique<ElfLineInfoWriter>(object, services, settings);
    return *writer;
  }
  ElfLineInfoWriter::SectionWriter NewSectionWriter(bool vendor = false) {
    // Each call replaces lineSection, so the bytes of an earlier section must be read before the
    // next call. vendorSection stays empty unless it is asked for.
    lineSection = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    if (vendor) vendorSection = object.AddSection(".zrn.debug_line", ElfObject::kShtProgbits, false, 0, 0);
    codeStart = object.AddAbsoluteSymbol("code", ElfObject::kStbLocal, ElfObject::kSttNotype, 0, 0);
    return Writer().CreateSectionWriter(lineSection, codeStart, vendorSection, NullHelper::Instance());
  }
  // A function's statement information with a statement step per line index.
  OgStatementInfo Statements(std::vector<std::pair<uint32_t, uint32_t>> addressesAndIndexes, uint32_t factor = 1) {
    OgStatementInfo info = OgStatementInfo::Create(100, factor, nullptr, false, true, 0);
    for (auto [address, index] : addressesAndIndexes) info.AddStep(address, Step(Step::Statement, At(sequence, index)));
    return info;
  }
  // The unit after its header: the set_address operand onwards is what the rows decide.
  Bytes ProgramAfterAddress(const Bytes& unit) {
    // The header length stands at 6, after 4 bytes of length and 2 of version, and counts from
    // offset 10. The 7 added below skip the set_address instruction: 3 bytes of opcode and 4 of
    // address.
    const uint32_t headerLength = uint32_t(unit[6]) << 24 | uint32_t(unit[7]) << 16 | uint32_t(unit[8]) << 8 | unit[9];
    return Tail(unit, 10 + headerLength + 7);
  }

  // Declared before the sequence and the writer, which work with plain pointers to the files, and
  // so destroyed after them.
  GeRcPtr<DiFile> primary = SourceFile("m.c", 20, 7);
  GeRcPtr<DiFile> header = SourceFile("inc/h.h", 3);
  OgSourceLineSequence sequence;  // m.c 1-12 at 1-12, inc/h.h 1-3 at 13-15, m.c 13-20 at 16-23
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  TestServices services{object};
  ElfLineInfoWriter::Settings settings;
  std::unique_ptr<ElfLineInfoWriter> writer;
  ElfObject::Section lineSection, vendorSection;
  ElfObject::Symbol* codeStart = nullptr;
};

TEST_F(LineTables, ASectionUnitHoldsItsHeaderFilesAndProgram) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
  section.DoStatementInfo(0, Statements({{0, 5}, {3, 6}}));
  // The last row is at 3 and the code ends at 5, so the program advances by 2 before it ends the
  // sequence.
  section.Finish(5);
  const Bytes expected = {
      0x00, 0x00, 0x00, 0x2B, 0x00, 0x02, 0x00, 0x00, 0x00, 0x17,  // length, version 2, header length
      0x01, 0x01, 0x00, 0x05, 0x0A, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,  // factor ... lengths
      0x00,                                                        // no directories
      'm',  '.',  'c',  0x00, 0x00, 0x07, 0x14, 0x00,              // m.c: directory 0, time 7, 20 lines
      0x00, 0x05, 0x02, 0x00, 0x00, 0x00, 0x00,                    // set_address
      0x0E, 0x1A, 0x02, 0x02, 0x00, 0x01, 0x01};
  WrittenObject written(object);
  EXPECT_EQ(written.Contents(lineSection), expected);
  // The header ends at 33 and the address operand comes 3 bytes into set_address, hence 36.
  EXPECT_EQ(written.Relocations(lineSection), (std::vector<RelocationEntry>{{36, 9, "code"}}));
}

TEST_F(LineTables, RowsComeFromStatementsAssemblyAndTheEndOfAFunctionBegin) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
  OgStatementInfo info = OgStatementInfo::Create(20, 1, nullptr, false, true, 0);
  // The range runs from index 2 to index 4, and the row takes its end.
  info.AddStep(0, Step(Step::FuncBegin, At(sequence, 2, 1, 4)));  // a row for line 4
  info.AddStep(1, Step(Step::DirectCall, At(sequence, 7)));     // calls and returns give none
  info.AddStep(2, Step(Step::Assembly, At(sequence, 14)));     // inc/h.h line 2, file 2
  info.AddStep(3, Step(Step::Return, At(sequence, 9)));
  // The start 10 is added to each step's address, which puts the assembly row at 12. The end at 20
  // then leaves the final advance of 8.
  section.DoStatementInfo(10, info);
  section.Finish(20);
  // Column 1, line 4 at 10 (special 3 + 5 x 10 + 10); file 2, column 0, line 2 at 12; advance
  // to 20.
  EXPECT_EQ(ProgramAfterAddress(BytesOf(lineSection)),
            (Bytes{0x05, 0x01, 0x3F, 0x04, 0x02, 0x05, 0x00, 0x03, 0x7E, 0x14, 0x02, 0x08, 0x00, 0x01, 0x01}));
}

// A part whose code comes in units of 3 bytes, after one in single bytes: the section's
// program still counts single bytes, so its rows are those of two byte-counted parts.
TEST_F(LineTables, APartWithACoarserFactorLeavesTheSectionInBytes) {
  auto program = [&](uint32_t secondFactor) {
    ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
    section.DoStatementInfo(0, Statements({{0, 5}, {2, 6}}));
    // The same step addresses are passed for both factors and the same bytes are expected, so
    // AddStep takes addresses in bytes whatever the factor is. The 3 is a multiple of the coarser
    // unit.
    section.DoStatementInfo(5, Statements({{0, 7}, {3, 8}}, secondFactor));
    section.Finish(11);
    // Copied out inside the lambda, because the second run replaces lineSection.
    return BytesOf(lineSection);
  };
  const Bytes bytes = program(1);
  EXPECT_EQ(program(3), bytes);
  EXPECT_EQ(bytes[10], 0x01) << "minimum instruction length";
}

TEST_F(LineTables, WithoutRowsTheProgramOnlyAdvancesToTheEnd) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
  section.Finish(4);
  EXPECT_EQ(ProgramAfterAddress(BytesOf(lineSection)), (Bytes{0x02, 0x04, 0x00, 0x01, 0x01}));
  ElfLineInfoWriter::SectionWriter empty = NewSectionWriter();
  empty.Finish(0);
  // With the end at the start address even the advance is left out, and only the end of the
  // sequence remains.
  EXPECT_EQ(ProgramAfterAddress(BytesOf(lineSection)), (Bytes{0x00, 0x01, 0x01}));
}

TEST_F(LineTables, AFileAskedForAfterTheLastRowIsStillListed) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
  section.DoStatementInfo(0, Statements({{0, 5}}));
  // The row has already made m.c file 1, so the header becomes the next file. Asking for a known
  // file gives its number again and adds no entry.
  EXPECT_EQ(section.FileNumber(header.Get()), 2u);
  EXPECT_EQ(section.FileNumber(primary.Get()), 1u);
  section.Finish(1);
  // Offset 24 is where the directories begin: 10 bytes up to the header length and 14 of fixed
  // fields. An empty string ends the directories, and a single zero ends the files.
  const Bytes unit = BytesOf(lineSection);
  // One directory, inc/; files m.c (directory 0) and h.h (directory 1).
  EXPECT_EQ(Bytes(unit.begin() + 24, unit.begin() + 45),
            (Bytes{'i', 'n', 'c', '/', 0, 0, 'm', '.', 'c', 0, 0, 7, 20, 'h', '.', 'h', 0, 1, 0, 3, 0}));
}

TEST_F(LineTables, DirectoryNamesCanUseSlashesAndLoseTheirLastSeparator) {
  GeRcPtr<DiFile> windows = SourceFile("C:\\src\\inc\\x.h", 1);
  for (auto [slashes, drop, written] : {std::tuple{false, false, "C:\\src\\inc\\"}, std::tuple{true, true, "C:/src/inc"},
                                         std::tuple{false, true, "C:\\src\\inc"}}) {
    settings.forwardSlashes = slashes;
    settings.dropTrailingSeparator = drop;
    // Drops the writer made with the previous settings; Writer() then builds one with the new
    // ones.
    writer.reset();
    ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
    section.FileNumber(windows.Get());
    section.Finish(0);
    const Bytes unit = BytesOf(lineSection);
    EXPECT_EQ(std::string(unit.begin() + 24, unit.begin() + 24 + std::string(written).size()), written);
  }
}

TEST_F(LineTables, TheGenericUnitListsEveryFileOfTheSequence) {
  ElfObject::Section generic = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
  OgSourceFileMap files;
  Writer().WriteGenericLineTable(generic, files);
  // The header length 0x23 reaches from offset 10 to 45, the end of the unit, so there is no line
  // program at all. h.h is listed before m.c, although m.c was entered first.
  EXPECT_EQ(BytesOf(generic), (Bytes{0x00, 0x00, 0x00, 0x29, 0x00, 0x02, 0x00, 0x00, 0x00, 0x23, 0x01, 0x01, 0x00,
                                     0x05, 0x0A, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 'i',  'n',
                                     'c',  '/',  0x00, 0x00, 'h',  '.',  'h',  0x00, 0x01, 0x00, 0x03, 'm',  '.',
                                     'c',  0x00, 0x00, 0x07, 0x14, 0x00}));
  // The map counts from 0, whereas the file numbers of a line unit start at 1.
  EXPECT_EQ(files.NumberOf(header.Get()), 0u);
  EXPECT_EQ(files.NumberOf(primary.Get()), 1u);
}

TEST_F(LineTables, StepsWithoutALineMeaningStop) {
  for (std::int32_t kind : {Step::Undefined, Step::SubStatement}) {
    ElfLineInfoWriter::SectionWriter section = NewSectionWriter();
    OgStatementInfo info = OgStatementInfo::Create(4, 1, nullptr, false, true, 0);
    info.AddStep(0, Step(kind, At(sequence, 3)));
    // The stop comes while the steps are taken in, before Finish. Each kind gets its own section
    // writer, so the first stop can't affect the second.
    EXPECT_THAT(StopReport([&] { section.DoStatementInfo(0, info); }), HasSubstr("Unknown OgStatementInfo::Step"));
  }
}

TEST_F(LineTables, WithoutStatementInformationTheVendorUnitIsOfVersion1AndEmpty) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter(true);
  section.Finish(0);
  WrittenObject written(object);
  // The length 6 covers the 2 bytes of version and the 4 of the code address, which is the one
  // relocated field, at 6.
  EXPECT_EQ(written.Contents(vendorSection), (Bytes{0, 0, 0, 6, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(written.Relocations(vendorSection), (std::vector<RelocationEntry>{{6, 9, "code"}}));
}

TEST_F(LineTables, VendorRecordsCarryTheStatementInformationAsTheKobinWriterEncodesIt) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter(true);
  const OgStatementInfo info = Statements({{0, 5}, {3, 6}});
  // The start 0x90 doesn't fit in seven bits, so it appears below as the two bytes 0x90 0x01,
  // which makes 4 bytes before the records. With a start of 0, as in the gate test, there are only
  // 3.
  section.DoStatementInfo(0x90, info);
  section.Finish(0xA0);
  ByteVector records;
  OgKobinStatementInfoWriter(NullHelper::Instance()).Write(info, records);
  // The length is written as a single byte, so the statements here must stay few enough to keep
  // the unit's length below 256.
  Bytes expected = {0, 0, 0, uint8_t(6 + 4 + records.Size()), 0, 1, 0, 0, 0, 0, 0x51, 0x01, 0x90, 0x01};
  expected.insert(expected.end(), records.Bytes().begin(), records.Bytes().end());
  EXPECT_EQ(BytesOf(vendorSection), expected);
  EXPECT_TRUE(services.requests.empty());  // no gate, no label table
}

TEST_F(LineTables, GateLabelsBecomeIndicesOfTheSegmentsInOrderOfFirstUse) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter(true);
  OgStatementInfo info = OgStatementInfo::Create(10, 1, nullptr, false, true, 0);
  // Segment 7 is used first and gets index 0, segment 3 gets 1, and the third step finds 7 again
  // and reuses 0. The offsets 2, 4 and 6 stay in the labels, as the rewritten copy below shows.
  info.AddStep(0, Step(KbLabel(KbLabel::kLocal, 7, 2), 1));
  info.AddStep(1, Step(KbLabel(KbLabel::kLocal, 3, 4), 1));
  info.AddStep(2, Step(KbLabel(KbLabel::kLocal, 7, 6), 1));
  section.DoStatementInfo(0, info);
  section.Finish(10);
  OgStatementInfo rewritten = OgStatementInfo::Create(10, 1, nullptr, false, true, 0);
  rewritten.AddStep(0, Step(KbLabel(KbLabel::kLocal, 0, 2), 1));
  rewritten.AddStep(1, Step(KbLabel(KbLabel::kLocal, 1, 4), 1));
  rewritten.AddStep(2, Step(KbLabel(KbLabel::kLocal, 0, 6), 1));
  ByteVector records;
  OgKobinStatementInfoWriter(NullHelper::Instance()).Write(rewritten, records);
  // 6 bytes of version and code address, 4 of segment count, 8 for two segment addresses, and 3
  // before the records.
  const uint8_t length = uint8_t(6 + 4 + 8 + 3 + records.Size());
  Bytes expected = {0, 0, 0, length, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0x51, 0x01, 0x00};
  expected.insert(expected.end(), records.Bytes().begin(), records.Bytes().end());
  WrittenObject written(object);
  EXPECT_EQ(written.Contents(vendorSection), expected);
  // The count stands at 10, so the segment addresses are at 14 and 18. Their symbols are for
  // offset 0, the start of each segment, and not for the gate's own offset.
  EXPECT_EQ(written.Relocations(vendorSection),
            (std::vector<RelocationEntry>{{6, 9, "code"}, {14, 9, "L1_7_0"}, {18, 9, "L1_3_0"}}));
  // The statement information handed in keeps its own labels.
  EXPECT_EQ(info.GetStep(0).GateLabel(), KbLabel(KbLabel::kLocal, 7, 2));
}

TEST_F(LineTables, AGateIntoAnythingButASegmentStops) {
  ElfLineInfoWriter::SectionWriter section = NewSectionWriter(true);
  OgStatementInfo info = OgStatementInfo::Create(10, 1, nullptr, false, true, 0);
  // The same number and offset as a gate accepted in the test above; only the kind differs, so the
  // kind alone must cause the stop.
  info.AddStep(0, Step(KbLabel(KbLabel::kExternal, 7, 2), 1));
  EXPECT_THAT(StopReport([&] { section.DoStatementInfo(0, info); }),
              HasSubstr("ElfLineInfoWriter: Unsupported label kind"));
}

}  // namespace
