// Reading statement information back: the records the writer produces decode to the
// statement information it was given, the dump of the format's example, and input that is
// wrong, or ends too soon, stops with the fixed texts instead of being read past its end.
#include "compiler_core/output/statementinfo/OgKobinStatementInfoReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler_core/output/statementinfo/OgKobinStatementInfoCodes.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"
#include "tests/compiler_core/diag/TestLineSequence.h"
#include "tests/compiler_core/output/statementinfo/StatementInfoExample.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Step = OgStatementInfo::Step;
using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;

// Only the addresses of these bytes count. They stand in for symbols and types behind casts, so
// their contents are never read here.
alignas(8) char readCallee[1], readOther[1], readType[1];

// Both directions of one numbering of symbols and types.
struct Numbering : KbToIndex, KbFromIndex {
  // The four numbers differ, so each maps back to one object. 101 is printed in hexadecimal by the
  // dump, as 0065. An object outside the table makes at() throw std::out_of_range.
  std::map<const void*, std::uint32_t> numbers{{ExampleFunction(), 0}, {readCallee, 5}, {readOther, 6}, {readType, 101}};
  std::uint32_t SymbolIndex(const void* symbol) const override { return numbers.at(symbol); }
  std::uint32_t TypeIndex(const PaType* type) const override { return numbers.at(type); }
  // Searches by value, since the map is keyed by object. It takes the first match, which is the
  // only one while the numbers stay distinct, and an unknown number gives null.
  void* Object(std::uint32_t index) const {
    for (const auto& [object, number] : numbers)
      if (number == index) return const_cast<void*>(object);
    return nullptr;
  }
  // Symbols and types share one table, so nothing here checks that a number is asked for as the
  // right sort: Symbol(101) would give readType's address.
  PaSymbol* Symbol(std::uint32_t index) const override { return static_cast<PaSymbol*>(Object(index)); }
  PaType* Type(std::uint32_t index) const override { return static_cast<PaType*>(Object(index)); }
};

// Every kind of step, gaps beyond a special opcode, lines going back and far forward, a
// branch, and the flags.
OgStatementInfo EveryKind(std::uint32_t codeFactor) {
  // All addresses and the size are multiples of the factor, so the gaps between steps are the same
  // number of code units whatever the factor is.
  const std::uint32_t f = codeFactor;
  OgStatementInfo info = OgStatementInfo::Create(200 * f, f, ExampleFunction(), true, true, 5);
  info.AddStep(0, Step(Step::FuncBegin, Lines(3, 1, 3, 30)));
  info.AddStep(3 * f, Step(Step::DirectCall, Lines(4, 5, 4, 9), readCallee));
  // The same callee as in the step before. The writer then names no function again, so the decoder
  // has to keep the last one from step to step.
  info.AddStep(6 * f, Step(Step::DirectCall, Lines(4, 5, 4, 9), readCallee));
  info.AddStep(50 * f, Step(Step::IndirectCall, Lines(20, 2, 22, 60), readType));
  // The first range goes back three lines, from 20 to 17. The other two lie further back still and
  // travel as separate source ranges.
  info.AddStep(60 * f, Step(Step::Statement, {Lines(17, 1, 17, 4), Lines(12, 3, 12, 4), Lines(14, 5, 15, 6)}));
  info.AddStep(70 * f, Step(Step::Assembly, Lines(18, 1, 18, 2)));
  // A gate has a label and an overlay but no range, so the lines of the next step count from the
  // step before the gate.
  info.AddStep(80 * f, Step(KbLabel(KbLabel::kLocal, 3, 0x10), 2));
  info.AddStep(81 * f, Step(Step::InlinedCall, Lines(18, 1, 18, 2), readOther));
  info.AddStep(90 * f, Step(Step::VirtualCall, Lines(18, 1, 18, 2), readCallee));
  info.AddStep(91 * f, Step(Step::PmfCall, Lines(18, 1, 18, 2), readType));
  info.AddStep(92 * f, Step(Step::ContinuationStmt, Lines(18, 1, 18, 2)));
  info.AddStep(93 * f, Step(Step::SubStatement, Lines(18, 1, 18, 2)));
  // 20 units after the previous step, a gap between the reach of a special opcode alone and that
  // of a separate address advance.
  info.AddStep(113 * f, Step(Step::Return, Lines(30, 1, 30, 2)));
  // Steps 0 to 11 each lead to the next one, the successor that the encoding takes for granted.
  for (int i = 0; i < 12; ++i) info.AddSuccessor(i, i + 1);
  // Step 3 now has two successors, 4 and 12. Step 12 both loops back to step 0 and leaves the
  // function, so an exit and an ordinary successor must survive side by side.
  info.AddSuccessor(3, 12);
  info.AddSuccessor(12, 0);
  info.AddExit(12);
  return info;
}

// The records of a module with the functions' statement information, one after the other.
Bytes Records(const std::vector<OgStatementInfo>& infos, const Numbering& numbering) {
  // One writer serves all the functions, because it remembers which COMMON blocks it has written.
  // A writer for each function would repeat them.
  OgKobinStatementInfoWriter writer(numbering);
  ByteVector out;
  for (const OgStatementInfo& info : infos) writer.Write(info, out);
  return out.Bytes();
}

// Reads every record of the bytes, the tag first; answers the function blocks.
std::vector<OgKobinStatementInfoA1> ReadAll(OgKobinStatementInfoReader& reader, const Bytes& records) {
  std::istringstream in(std::string(records.begin(), records.end()));
  std::vector<OgKobinStatementInfoA1> functions;
  // peek() looks for the end without taking a byte, so the tag is still there for get().
  while (in.peek() != std::char_traits<char>::eof()) {
    // The tag has to be consumed here, since ReadRecord starts at the length that follows it.
    EXPECT_EQ(in.get(), OgKobinStatementInfoWriter::kRecordTag);
    // A COMMON record yields no function. It stays in the reader, which is why the caller passes
    // the reader in and can look at its blocks afterwards.
    if (std::optional<OgKobinStatementInfoA1> function = reader.ReadRecord(in)) functions.push_back(*function);
  }
  return functions;
}

// Compares through the public queries only. The ASSERT checks need a void function, and they leave
// just this helper, so a caller's loop goes on with its next function.
void ExpectSameSteps(const OgStatementInfo& decoded, const OgStatementInfo& written) {
  EXPECT_EQ(decoded.CodeSize(), written.CodeSize());
  EXPECT_EQ(decoded.CodeFactor(), written.CodeFactor());
  EXPECT_EQ(decoded.Function(), written.Function());
  EXPECT_EQ(decoded.IsInlined(), written.IsInlined());
  EXPECT_EQ(decoded.IsPrimary(), written.IsPrimary());
  EXPECT_EQ(decoded.OverlayIndex(), written.OverlayIndex());
  // Must be fatal: the loop below indexes both sides by the written count.
  ASSERT_EQ(decoded.StepCount(), written.StepCount());
  for (std::size_t i = 0; i < written.StepCount(); ++i) {
    SCOPED_TRACE(i);
    const Step a = decoded.GetStep(i), b = written.GetStep(i);
    EXPECT_EQ(decoded.Address(i), written.Address(i));
    EXPECT_EQ(a.Kind(), b.Kind());
    // Fatal for the same reason, as Range(r) is asked of both steps up to the written count.
    ASSERT_EQ(a.RangeCount(), b.RangeCount());
    for (std::uint32_t r = 0; r < b.RangeCount(); ++r) EXPECT_EQ(a.Range(r), b.Range(r));
    EXPECT_EQ(a.Callee(), b.Callee());
    EXPECT_EQ(a.CalleeType(), b.CalleeType());
    EXPECT_EQ(a.GateLabel(), b.GateLabel());
    EXPECT_EQ(a.GateOverlay(), b.GateOverlay());
  }
  EXPECT_EQ(decoded.SuccessorPairs(), written.SuccessorPairs());
  EXPECT_EQ(decoded.Exits(), written.Exits());
  EXPECT_EQ(decoded.SourceRange(), written.SourceRange());
}

TEST(OgKobinStatementInfoReader, TheExampleReadsBackToItsSteps) {
  const Numbering numbering;
  OgKobinStatementInfoReader reader;
  const std::vector<OgKobinStatementInfoA1> functions = ReadAll(reader, Records({Example()}, numbering));
  ASSERT_EQ(reader.Commons().size(), 1u);
  ASSERT_TRUE(reader.Commons()[0]);
  // The writer's parameters are the defaults, with the code factor and the operand counts.
  OgKobinStatementInfoCommon expected = OgKobinStatementInfoCommon::Default();
  // The expected block is built from the defaults, so a changed default shows up as a difference
  // from what the writer really wrote.
  expected.codeFactor = 1;
  expected.operandCounts.assign(std::begin(OgKobinStatementInfoCodes::kOperandCounts),
                                std::end(OgKobinStatementInfoCodes::kOperandCounts));
  EXPECT_EQ(*reader.Commons()[0], expected);
  // Both sides must agree on this advance. const_add_pc carries no operand, so a different value
  // in the reader would shift each address after it.
  EXPECT_EQ(expected.MaxSpecialAdvance(), OgKobinStatementInfoWriter::kMaxSpecialAdvance);
  ASSERT_EQ(functions.size(), 1u);
  EXPECT_EQ(functions[0].codeSize, 6u);
  // Without position checks no line sequence is needed, so null will do.
  const OgStatementInfo decoded = functions[0].Decode(numbering, nullptr, false);
  ExpectSameSteps(decoded, Example());
  // The program holds no instruction for this successor. It is the default that applies when a
  // step's reachable set is not cleared.
  EXPECT_EQ(decoded.Successors(0), std::vector<std::int32_t>{1});
  EXPECT_TRUE(decoded.IsExit(1));
  // The whole range runs from the start of the first step's range to the end of the last one's.
  EXPECT_EQ(decoded.SourceRange(), Lines(10, 1, 11, 2));
}

TEST(OgKobinStatementInfoReader, WhatTheWriterWritesDecodesToWhatItWasGiven) {
  const Numbering numbering;
  // The factors come as 1, 1, 2, 2, so the second and the fourth function must find the COMMON
  // block that the one before them brought.
  const std::vector<OgStatementInfo> written = {Example(), EveryKind(1), EveryKind(2), Example(2)};
  OgKobinStatementInfoReader reader;
  const std::vector<OgKobinStatementInfoA1> functions = ReadAll(reader, Records(written, numbering));
  EXPECT_EQ(reader.Commons().size(), 2u);  // one per code factor
  ASSERT_EQ(functions.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameSteps(functions[i].Decode(numbering, nullptr, false), written[i]);
  }
}

TEST(OgKobinStatementInfoReader, TheDumpOfTheExample) {
  const Numbering numbering;
  OgKobinStatementInfoReader reader;
  const std::vector<OgKobinStatementInfoA1> functions = ReadAll(reader, Records({Example()}, numbering));
  ASSERT_EQ(functions.size(), 1u);
  const TestLineSequence lines;
  std::ostringstream dump;
  functions[0].Dump(dump, &lines);
  EXPECT_EQ(dump.str(),
            "code factor 1, total bytes 6\n"
            "fun N0000 o0 [10:1-11:2]\n"
            "    advance_line 6\n"
            "    Special(pc 0, line 4, scol 1, ecol 20)\n"
            "  0 @0 Statement([10:1-20])\n"
            "    clear_reachable\n"
            "    add_reachable exit\n"
            "    set_step_kind 12\n"
            "    Special(pc 4, line 1, scol 0, ecol -18)\n"
            "  1 @0x4 Return([11:1-2])\n");
}

TEST(OgKobinStatementInfoReader, TheDumpNamesEveryInstruction) {
  const Numbering numbering;
  OgKobinStatementInfoReader reader;
  // Factor 2 makes code units and bytes differ, so a dump that mixed them up would fail on the
  // addresses.
  const std::vector<OgKobinStatementInfoA1> functions = ReadAll(reader, Records({EveryKind(2)}, numbering));
  ASSERT_EQ(functions.size(), 1u);
  const TestLineSequence lines;
  std::ostringstream dump;
  functions[0].Dump(dump, &lines);
  const std::string text = dump.str();
  // Addresses are in bytes: step 2 is at 6 * 2 = 0xc, step 4 at 60 * 2 = 0x78, step 6 at 80 * 2 =
  // 0xa0 and step 12 at 113 * 2 = 0xe2. The gap of 44 units before step 3 needs advance_pc, the
  // gap of 20 before step 12 const_add_pc. Successors are printed as step indexes, not as the
  // distances that are stored.
  for (const char* line : {"code factor 2, total bytes 400\n", "fun N0000 INLINED PRIMARY o5 [3:1-30:2]\n",
                           "    direct_call N0005\n", "  2 @0xc Direct call([4:5-9])\n", "    set_type [0065]\n",
                           "    set_extra_lines 2\n", "    const_add_pc\n", "    advance_pc ",
                           "    add_source_range [12:3-4]\n", "    add_source_range [14:5-15:6]\n",
                           "  4 @0x78 Statement([17:1-4],[12:3-4],[14:5-15:6])\n",
                           "    set_label_and_overlay_index <Loc 3:0x10>, 2\n", "  6 @0xa0 Source overlay gate to <Loc 3:0x10> o2\n",
                           "    set_function N0006\n", "    add_reachable 12\n", "    add_reachable 0\n",
                           " 12 @0xe2 Return([30:1-2])\n"})
    EXPECT_THAT(text, HasSubstr(line));
}

TEST(OgKobinStatementInfoReader, CommonIdsMayComeInAnyOrder) {
  OgKobinStatementInfoReader reader;
  // The second byte is the id, 3 here, although no block with a lower id has been read.
  Bytes common = {0x01, 0x03, 0x01, 0x01, 0x00, 0x05, 0x78, 0x11, 0x6C, 0x29, 0x0E,
                  0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01};
  EXPECT_FALSE(reader.ReadPayload(common));
  // The list is indexed by id, so id 3 makes it four long and leaves ids 0 to 2 as empty places.
  ASSERT_EQ(reader.Commons().size(), 4u);
  EXPECT_FALSE(reader.Commons()[0]);
  EXPECT_TRUE(reader.Commons()[3]);
  // The same block under id 0 fills its empty place. That is not a duplicate, and id 1 stays
  // empty.
  common[1] = 0x00;
  EXPECT_FALSE(reader.ReadPayload(common));
  EXPECT_TRUE(reader.Commons()[0]);
  EXPECT_FALSE(reader.Commons()[1]);
}

TEST(OgKobinStatementInfoReader, PositionsAtTheEndOfTheSourceFailACheckingDecode) {
  const Numbering numbering;
  OgKobinStatementInfoReader reader;
  const std::vector<OgKobinStatementInfoA1> functions = ReadAll(reader, Records({Example()}, numbering));
  ASSERT_EQ(functions.size(), 1u);
  TestLineSequence lines;
  lines.endLine = 11;
  EXPECT_THROW(functions[0].Decode(numbering, &lines, true), std::range_error);
  // The same function and line sequence decode in full once checking is off, so the throw comes
  // from the check and not from the record.
  EXPECT_EQ(functions[0].Decode(numbering, &lines, false).StepCount(), 2u);
}

TEST(OgKobinStatementInfoReader, WrongInputStops) {
  // Byte 1 is the id, byte 2 the version and byte 5 the line range, which the helpers below
  // overwrite. The operand counts start at byte 11, one for each opcode from 0 to 13.
  const Bytes common = {0x01, 0x00, 0x01, 0x01, 0x00, 0x05, 0x78, 0x11, 0x6C, 0x29, 0x0E,
                        0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01};
  // A function of 6 code units for function index 0 from line 10 on, then its program.
  auto function = [](Bytes program) {
    // Ten header bytes. The last four give the range 10:1 to 11:2, with the third of them counting
    // the lines after the first.
    Bytes payload = {0x02, 0x00, 0x06, 0x01, 0x00, 0x00, 0x0A, 0x01, 0x01, 0x02};
    payload.insert(payload.end(), program.begin(), program.end());
    return payload;
  };
  auto versioned = [&](std::uint8_t version) {
    Bytes bytes = common;
    bytes[2] = version;
    return bytes;
  };
  auto truncated = [](Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  // Special opcodes are taken apart by dividing by the ranges, so a range of 0 has to be refused
  // when the block is read.
  auto withRanges = [&](std::uint8_t lineRange) {
    Bytes bytes = common;
    bytes[5] = lineRange;
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<Bytes> payloads;  // read in order, the last one decoded
    const char* report;
  };
  // Numbers use seven bits a byte, low bits first: 0xE8 0x07 is 104 + 7 * 128 = 1000, and a lone
  // 0x80 promises a byte that never comes. An extended instruction is 0, a length and that many
  // bytes including the sub-opcode. In the source range case the length 2 covers only 0x03 0x01,
  // so the decoder must stop there although more program bytes follow.
  const std::vector<Case> cases = {
      {"function before its COMMON", {function({})}, "No Common block defined for id 0"},
      {"COMMON twice", {common, common}, "Multiple statement info COMMON blocks with id 0"},
      {"version 2", {versioned(2)}, "Cannot read statement info in format version other than 1"},
      {"sub tag 3", {{0x03}}, "Unknown statement info sub tag"},
      {"empty payload", {{}}, "Statement info record ends early"},
      {"COMMON id far beyond those seen", {{0x01, 0xE8, 0x07, 0x01}}, "Statement info COMMON id 1000 out of range"},
      {"a line range of 0", {withRanges(0)}, "Statement info COMMON block with an empty range"},
      {"COMMON cut in its operand counts", {truncated(common, 20)}, "Statement info record ends early"},
      {"COMMON cut in a number", {{0x01, 0x80}}, "Statement info record ends early"},
      {"function cut in its header", {common, truncated(function({}), 5)}, "Statement info record ends early"},
      {"extended sub-opcode 5", {common, function({0x00, 0x01, 0x05})}, "Unknown statement info extended instruction"},
      {"extended longer than the program", {common, function({0x00, 0x09, 0x03})}, "Statement info record ends early"},
      {"source range cut inside its extended length",
       {common, function({0x00, 0x02, 0x03, 0x01, 0x02, 0x03, 0x04})}, "Statement info record ends early"},
      {"step kind 13", {common, function({0x08, 0x0D, 0x01})}, "Unknown step kind"},
      {"step kind 0", {common, function({0x08, 0x00, 0x01})}, "Unknown step kind"},
      {"special opcode without its second byte", {common, function({0x1B})}, "Statement info record ends early"},
      {"operand cut", {common, function({0x03})}, "Statement info record ends early"},
  };
  const Numbering numbering;
  for (const Case& c : cases) {
    // A new reader for each case, as a COMMON block left from an earlier case would change the
    // outcome of the next.
    OgKobinStatementInfoReader reader;
    const std::string report = StopReport([&] {
      std::optional<OgKobinStatementInfoA1> last;
      for (const Bytes& payload : c.payloads) last = reader.ReadPayload(payload);
      // Faults inside a program may show only on decoding, so a function block that was read is
      // decoded too. A COMMON block leaves nothing to decode.
      if (last) last->Decode(numbering, nullptr, false);
    });
    EXPECT_THAT(report, HasSubstr(c.report)) << c.what;
  }
}

TEST(OgKobinStatementInfoReader, ARecordLongerThanItsStreamStopsWithoutWaitingOrAllocatingIt) {
  // Each case starts at the length, after the tag: a length of 4294967295 with nothing behind it,
  // a length of 5 with two bytes, a length cut after its first byte, and no length at all.
  const Bytes cases[] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, {0x05, 0x01, 0x00}, {0x80}, {}};
  for (const Bytes& bytes : cases) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    OgKobinStatementInfoReader reader;
    EXPECT_THAT(StopReport([&] { reader.ReadRecord(in); }), HasSubstr("Statement info record ends early"))
        << bytes.size();
  }
}

}  // namespace
