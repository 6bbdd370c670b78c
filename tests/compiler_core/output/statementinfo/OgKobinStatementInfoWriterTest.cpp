// The KOBIN encoding of statement information, checked against bytes worked out by hand from
// the opcode tables: the COMMON block, the function header and each kind of instruction.
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/compiler_core/output/statementinfo/StatementInfoExample.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Step = OgStatementInfo::Step;
using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;

// Symbols are numbered by a table; types have none here.
struct Indices : KbToIndex {
  // A symbol that is not in the table makes at() throw, so a test has to use only the function and
  // the callee entered by the fixture.
  std::map<const void*, std::uint32_t> symbols;
  std::uint32_t SymbolIndex(const void* symbol) const override { return symbols.at(symbol); }
  std::uint32_t TypeIndex(const PaType*) const override { return 0; }
};

// Only the address is used, as a key of the symbol table.
alignas(8) char callee[1];

class StatementInfoRecords : public testing::Test {
 protected:
  StatementInfoRecords() { indices.symbols = {{ExampleFunction(), 0}, {callee, 5}}; }

  // The writer lives as long as the test, so a second call with the same code factor gives the
  // function record alone.
  Bytes Written(const OgStatementInfo& info) {
    ByteVector out;
    writer.Write(info, out);
    return out.Bytes();
  }
  // The program of a function with a COMMON already written: after D5, length and header.
  Bytes Program(const OgStatementInfo& info) {
    ByteVector out;
    // The COMMON block goes into a buffer of its own, which leaves only the function in out.
    // WriteFunction starts at the sub tag 0x02, without the record tag and length that Write puts
    // before it.
    writer.WriteFunction(info, writer.WriteCommon(info.CodeFactor(), common), out);
    // The header has ten bytes only while each of its numbers fits in one byte, that is, stays
    // below 128. A test with a larger size, line or column would cut at the wrong place.
    return Bytes(out.Bytes().begin() + 10, out.Bytes().end());  // the headers here are 10 bytes
  }

  // Declared before the writer, which is constructed from it. The constructor body fills the table
  // afterwards, before any test writes.
  Indices indices;
  OgKobinStatementInfoWriter writer{indices};
  ByteVector common;
};

TEST_F(StatementInfoRecords, TheFirstFunctionOfAModuleBringsItsCommonBlock) {
  const Bytes common = {0xD5, 0x19, 0x01, 0x00, 0x01, 0x01, 0x00, 0x05, 0x78, 0x11, 0x6C, 0x29, 0x0E, 0x00,
                        0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x01};
  // The length 0x15 is 21: ten header bytes and eleven of program. 0x7E is -2, the exit as seen
  // from step 1: an exit counts as target -1, and the operand is the target less the step's own
  // index.
  const Bytes function = {0xD5, 0x15, 0x02, 0x00, 0x06, 0x01, 0x00, 0x00, 0x0A, 0x01, 0x01, 0x02,
                          0x03, 0x06, 0x1B, 0x79, 0x09, 0x0A, 0x7E, 0x08, 0x0C, 0x45, 0x47};
  Bytes both = common;
  both.insert(both.end(), function.begin(), function.end());
  EXPECT_EQ(Written(Example()), both);
  EXPECT_EQ(Written(Example()), function);  // the same factor: COMMON id 0 again
  Bytes second = Written(Example(2));       // a new factor: COMMON id 1, then the function
  ASSERT_GT(second.size(), 4u);
  EXPECT_EQ(Bytes(second.begin(), second.begin() + 4), (Bytes{0xD5, 0x19, 0x01, 0x01}));
  // The COMMON record takes 27 bytes, tag and length included, so the function record starts at
  // offset 27. Its fourth byte names COMMON id 1.
  EXPECT_EQ(Bytes(second.begin() + 27, second.begin() + 31), (Bytes{0xD5, 0x15, 0x02, 0x01}));
}

TEST_F(StatementInfoRecords, EachInstructionCarriesWhatTheSpecialOpcodeCannot) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, Step>> steps;  // step 0 leads to step 1, the last to nothing
    Bytes program;
  };
  const Step statement(Step::Statement, Lines(10, 1, 10, 20));
  // Worked out: (0x1B - 14) * 256 + 0x79 = 3449 = 4 + 5 * (9 + 17 * 40). With the bases -8 and -20
  // that is line +4, start column +1, end column +20 and no advance.
  const Bytes first = {0x03, 0x06, 0x1B, 0x79};  // advance_line 6, special (line 4, columns 1-20)
  auto after = [&](Bytes rest) {
    rest.insert(rest.begin(), first.begin(), first.end());
    return rest;
  };
  // A special opcode moves 0 to 4 lines, and const_add_pc stands for 17 units. So 40 units are
  // advance_pc 23 and 17 in the special opcode, while 20 are const_add_pc and 3. Line -3 is
  // advance_line -3 (0x7D) and +0, line +9 is advance_line 5 and +4. The 0x09 clears the default
  // successor, since the last step leads nowhere.
  const std::vector<Case> cases = {
      {"extra ranges",
       {{0, Step(Step::Statement, {Lines(10, 1, 10, 20), Lines(12, 3, 12, 4), Lines(14, 5, 15, 6)})}},
       {0x09, 0x00, 0x05, 0x03, 0x0C, 0x03, 0x00, 0x04, 0x00, 0x05, 0x03, 0x0E, 0x05, 0x01, 0x06, 0x03, 0x06,
        0x1B, 0x79}},
      {"gap of 40", {{0, statement}, {40, statement}}, after({0x09, 0x02, 0x17, 0xFC, 0x39})},
      {"gap of 20", {{0, statement}, {20, statement}}, after({0x09, 0x07, 0x3D, 0xA3})},
      {"line -3", {{0, statement}, {2, Step(Step::Statement, Lines(7, 1, 7, 20))}}, after({0x09, 0x03, 0x7D, 0x30, 0x06})},
      {"line +9", {{0, statement}, {2, Step(Step::Statement, Lines(19, 1, 19, 20))}}, after({0x09, 0x03, 0x05, 0x30, 0x0A})},
      {"two lines", {{0, Step(Step::Statement, Lines(10, 1, 12, 20))}}, {0x09, 0x04, 0x02, 0x03, 0x06, 0x1B, 0x79}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OgStatementInfo info = OgStatementInfo::Create(60, 1, ExampleFunction(), false, false, 0);
    for (const auto& [address, step] : c.steps) info.AddStep(address, step);
    // With this successor step 0 needs no reachability instruction. A single step has none, so
    // there the 0x09 comes first.
    if (c.steps.size() > 1) info.AddSuccessor(0, 1);
    EXPECT_EQ(Program(info), c.program);
  }
}

TEST_F(StatementInfoRecords, ASecondCallOfTheSameCalleeSetsOnlyTheKind) {
  OgStatementInfo info = OgStatementInfo::Create(6, 1, ExampleFunction(), false, false, 0);
  info.AddStep(0, Step(Step::Statement, Lines(10, 1, 10, 20)));
  info.AddStep(2, Step(Step::DirectCall, Lines(10, 1, 10, 20), callee));
  info.AddStep(4, Step(Step::DirectCall, Lines(10, 1, 10, 20), callee));
  info.AddSuccessor(0, 1);
  info.AddSuccessor(1, 2);
  info.AddExit(2);
  // Setting the function (0x0D 0x05) also makes the step a direct call. The kind does not last
  // beyond its step, but the function does, so the third step needs only 0x08 0x04. Its exit is -1
  // - 2 = -3, written 0x7D.
  EXPECT_EQ(Program(info), (Bytes{0x03, 0x06, 0x1B, 0x79, 0x0D, 0x05, 0x30, 0x06, 0x09, 0x0A, 0x7D, 0x08, 0x04,
                                  0x30, 0x06}));
}

TEST_F(StatementInfoRecords, AGateNamesItsLabelAndMovesNoLine) {
  OgStatementInfo info = OgStatementInfo::Create(6, 1, ExampleFunction(), false, false, 0);
  info.AddStep(0, Step(Step::Statement, Lines(10, 1, 10, 20)));
  info.AddStep(3, Step(KbLabel(KbLabel::kLocal, 2, 4), 7));
  info.AddSuccessor(0, 1);
  // Leads back to step 0, so the stored distance is 0 - 1 = -1, after a clear that drops the
  // default successor.
  info.AddSuccessor(1, 0);
  // add_reachable -1, set_label_and_overlay_index (kind 1, segment 2, offset 4, overlay 7),
  // set_step_kind 11, special (line, columns unchanged; 3 units).
  EXPECT_EQ(Program(info), (Bytes{0x03, 0x06, 0x1B, 0x79, 0x09, 0x0A, 0x7F, 0x00, 0x05, 0x04, 0x01, 0x02, 0x04,
                                  0x07, 0x08, 0x0B, 0x3D, 0xA3}));
}

TEST_F(StatementInfoRecords, AKindWithoutAnEncodingStops) {
  // The values just below and just above the kinds that can be encoded, 1 to 12. The step itself
  // accepts them, and the stop comes from writing.
  for (std::int32_t kind : {0, 13}) {
    OgStatementInfo info = OgStatementInfo::Create(6, 1, nullptr, false, false, 0);
    info.AddStep(0, Step(kind, Lines(10, 1, 10, 2)));
    EXPECT_THAT(StopReport([&] { Written(info); }), HasSubstr("Unknown OgStatementInfo::Step (1)")) << kind;
  }
}

}  // namespace
