// The code and tables of the six STM8 switch generators, their estimates and where they decline.
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/switch/TaSwitchSink.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

namespace G = TaSwitch::Generators;
using Lines = std::vector<std::string>;

// Fixture that builds analyzers from plain value lists, clones a prototype generator over them and
// captures what it emits. The table segment and data model it touches are process-wide settings,
// so the constructor and destructor bracket each test with them. Nodes and labels live in members
// because generators, cases and switch nodes refer to them by address after the helper that made
// them has returned.
class TaSwitchGeneratorsTest : public TaEmitFixture {
protected:
  TaSwitchGeneratorsTest() {
    Function();
    TaSwitch::SetTableSegment(&tableSegment);
    fallback.EnsureSymbol("default", output);
  }
  // Runs before the members are destroyed, so the global segment pointer is dropped while
  // tableSegment still exists. The data model goes back to 1 even when a test changed it.
  ~TaSwitchGeneratorsTest() override {
    TaSwitch::SetTableSegment(nullptr);
    TaSetDataModel(1);
  }

  // A switch on the values, the case of value v going to the label Lv.
  std::unique_ptr<TtSwitchAnalyzer> Cases(uint16_t type, const std::vector<uint64_t>& values) {
    std::vector<TtSwitchAnalyzer::Case> cases;
    for (uint64_t value : values) {
      // The case keeps this address, so the container must not move its elements as it grows;
      // emplace_back on a deque leaves references to existing elements valid, which a vector would
      // not. The symbol uses the value in decimal: 0x1234 shows up in expected lines as L4660.
      EbkLabel& label = labels.emplace_back(0);
      label.EnsureSymbol("L" + std::to_string(value), output);
      cases.push_back({value, &label});
    }
    return std::make_unique<TtSwitchAnalyzer>(cases, &fallback, type, uint32_t(TcType::BitSize(type)));
  }
  std::unique_ptr<TtSwitchGenerator> Make(const TtSwitchGenerator& prototype, uint16_t type,
                                          const std::vector<uint64_t>& values) {
    // The prototypes are shared objects, so the test works on a clone that carries its own
    // analyzer. The width is not checked here: a type the generator cannot serve is accepted now
    // and stops later, when code or data is generated.
    return prototype.Clone(Cases(type, values), nullptr);
  }
  // The lines the generator emits; the bytes it answers must be those of its instructions.
  Lines Code(TtSwitchGenerator& generator, uint32_t* bytes = nullptr) {
    TaSwitchSink code(output);
    // The sink receives emitted instructions only while this scope is alive, so it must be in
    // place before DoGenerateCode runs.
    const TaTransceiver::Scope scope(&code);
    // Calls the generating step directly because it returns the byte count. The cast is unchecked,
    // so the generator must derive from GeneratorBase.
    const uint32_t made = static_cast<G::GeneratorBase&>(generator).DoGenerateCode();
    EXPECT_EQ(made, code.Bytes());
    if (bytes) *bytes = made;
    Lines lines = code.Lines();
    // The sink dies on return; moving its switch nodes out lets a test inspect their tables
    // afterwards. Each call replaces the nodes of the previous one, so references into an earlier
    // table end here.
    switches = std::move(code.switches);
    return lines;
  }
  // Estimates from the generator's own analyzer, which must therefore be present. The table size
  // is discarded, so the result can be compared with the emitted instruction bytes alone.
  static uint32_t CodeEstimate(const TtSwitchGenerator& generator) {
    uint32_t code = 0, data = 0;
    EXPECT_TRUE(generator.SizeEstimate(*generator.Analyzer(), code, data));
    return code;
  }

  BeSegment tableSegment{".near_func.text", 1, 2, 0, 0};
  std::deque<EbkLabel> labels;
  EbkLabel fallback{0};
  // Owns the switch nodes of the latest Code call.
  std::vector<std::unique_ptr<EbkSwitchNode>> switches;
};

// The register is reduced step by step, so each case subtracts its distance from the previous
// value: for 5, 6, 300 that is 5, 1 and 294 (0x126). A distance of 1 becomes a decrement, and a
// first value of 0 needs just a test for zero.
TEST_F(TaSwitchGeneratorsTest, TheSubtractChainStepsByTheDifferences) {
  struct Row {
    uint16_t type;
    std::vector<uint64_t> values;
    Lines code;
    uint32_t bytes;
  };
  // Branches and the final jump count two bytes each. For 1, 2, 3 in A this gives 3 * (1 + 2) + 2
  // = 11; for 5, 6, 300 in X it gives (3 + 2) + (1 + 2) + (3 + 2) + 2 = 15.
  const std::vector<Row> rows = {
      {TcType::kUnsignedChar,
       {1, 2, 3},
       {"DEC A", "JREQ L:L1", "DEC A", "JREQ L:L2", "DEC A", "JREQ L:L3", "JP L:default"},
       11},
      {TcType::kUnsignedChar, {0, 10}, {"TNZ A", "JREQ L:L0", "SUB A, #0xa", "JREQ L:L10", "JP L:default"}, 9},
      {TcType::kUnsignedShort,
       {5, 6, 300},
       {"SUBW X, #0x5", "JREQ L:L5", "DECW X", "JREQ L:L6", "SUBW X, #0x126", "JREQ L:L300", "JP L:default"},
       15},
      {TcType::kUnsignedShort, {0}, {"TNZW X", "JREQ L:L0", "JP L:default"}, 5},
  };
  for (const Row& row : rows) {
    auto generator = Make(G::SubSwitch8_16(), row.type, row.values);
    uint32_t bytes = 0;
    EXPECT_EQ(Code(*generator, &bytes), row.code);
    EXPECT_EQ(bytes, row.bytes);
    EXPECT_EQ(CodeEstimate(*generator), row.bytes) << "the size walk mirrors the code";
  }
}

TEST_F(TaSwitchGeneratorsTest, CompareChainsOfEachWidth) {
  uint32_t bytes = 0;
  // 0xF0 does not fit a signed char as a positive number, so the operand prints as -0x10 while the
  // label still carries the unsigned 240.
  auto byte = Make(G::IfSwitch8_16(), TcType::kChar, {7, 0xF0});
  EXPECT_EQ(Code(*byte, &bytes), (Lines{"CP A, #0x7", "JREQ L:L7", "CP A, #-0x10", "JREQ L:L240", "JP L:default"}));
  EXPECT_EQ(bytes, 10u);
  auto word = Make(G::IfSwitch8_16(), TcType::kShort, {0x1234});
  EXPECT_EQ(Code(*word, &bytes), (Lines{"CPW X, #0x1234", "JREQ L:L4660", "JP L:default"}));
  EXPECT_EQ(bytes, 7u);
  auto wide = Make(G::IfSwitch32(), TcType::kUnsignedLong, {0x12345678});
  // A 32-bit value is compared one word at a time, low word ?w1 first. A mismatch there skips the
  // high word by jumping to N0, where the next case would begin; the case is taken only if both
  // words match.
  EXPECT_EQ(Code(*wide, &bytes), (Lines{"LDW X, S:?w1", "CPW X, #0x5678", "JRNE L:N0", "LDW X, S:?w0", "CPW X, #0x1234",
                                        "JREQ L:L305419896", "label N0", "JP L:default"}));
  EXPECT_EQ(bytes, 16u);
  // A huge function may cross a 64 KiB boundary: far branches and jumps to 24-bit addresses.
  Function(TaFunctionTraits{.far = true, .huge = true});
  auto huge = Make(G::SubSwitch8_16(), TcType::kUnsignedChar, {1});
  EXPECT_EQ(Code(*huge, &bytes), (Lines{"DEC A", "JREQ L1", "JPF default"}));
}

// Subtracting the lowest value turns 5..7 into 0..2, and one unsigned compare with 3 then rejects
// both sides: 4 wraps to 0xFFFF and 8 becomes 3. SLLW doubles the index because an entry is a
// two-byte address.
TEST_F(TaSwitchGeneratorsTest, TheIndexTableHasAnEntryForEveryValueOfTheRange) {
  uint32_t bytes = 0;
  auto generator = Make(G::IndexSwitch16(), TcType::kUnsignedShort, {5, 7});
  EXPECT_EQ(Code(*generator, &bytes), (Lines{"SUBW X, #0x5", "CPW X, #0x3", "JRNC L:default", "SLLW X",
                                             "LDW X, (L:??switch_table_0,X)", "JP (X)", "table"}));
  EXPECT_EQ(bytes, 13u);
  ASSERT_EQ(switches.size(), 1u);
  const EbkSwitchTable& table = *switches[0]->Table();
  EXPECT_TRUE(table.IsOutside());
  EXPECT_EQ(table.OutsideSize(), 6u);
  EXPECT_EQ(table.Segment(), &tableSegment);
  EXPECT_TRUE(table.Label()->Flags() & EbkLabel::kJumpTable);
  // The value 6 lies inside the range without a case, so it takes a slot holding the default's
  // address. Three slots of two bytes make the six bytes checked above.
  ASSERT_EQ(table.EntryCount(), 3u) << "the two cases and the default";
  // The node leads back to the very generator that made it, so the generator has to outlive the
  // use of this link.
  EXPECT_EQ(&TaSwitch::Info::Of(*switches[0]).Generator(), generator.get());
  EXPECT_EQ(TaSwitch::Info::Of(*switches[0]).TableLabel(), table.Label());

  TaSwitchLines data;
  // Table contents are produced by a separate call, after the code has created the table and its
  // label.
  generator->GenerateData(data);
  EXPECT_EQ(data.lines, (Lines{"mode 9", "DC16      LWRD(L5)", "mode 9", "DC16      LWRD(default)", "mode 9",
                               "DC16      LWRD(L7)"}));
  EXPECT_EQ(data.bytes, 6u);

  // With a lowest value of 0 there is nothing to subtract, which saves the three bytes of SUBW: 10
  // instead of 13. This Code call also replaces the switch nodes, so table must not be read from
  // here on.
  auto fromZero = Make(G::IndexSwitch16(), TcType::kUnsignedShort, {0, 1});
  EXPECT_EQ(Code(*fromZero, &bytes).front(), "CPW X, #0x2");
  EXPECT_EQ(bytes, 10u);
}

// The code passes the table address, in X for a byte and in Y for a word, and jumps to the address
// the routine leaves in X. Entries pair a value with a two-byte address, three bytes for a byte
// switch and four for a word switch; the closing entry has 0 in its value field and the default's
// address.
TEST_F(TaSwitchGeneratorsTest, LookupTablesEndWithTheDefaultsEntry) {
  uint32_t bytes = 0;
  auto byte = Make(G::TableSwitch8VLT(), TcType::kUnsignedChar, {3, 9});
  EXPECT_EQ(Code(*byte, &bytes), (Lines{"LDW X, #??switch_table_0", "CALLF ?switch8vlt_0x_a_0x", "JP (X)", "table"}));
  EXPECT_EQ(bytes, 8u) << "library calls are far in the medium code model";
  // Two cases plus the closing entry: 3 * 3 = 9 bytes.
  EXPECT_EQ(switches.at(0)->Table()->OutsideSize(), 9u);
  TaSwitchLines data;
  byte->GenerateData(data);
  EXPECT_EQ(data.lines, (Lines{"DC8       0x3", "DC16      LWRD(L3)", "DC8       0x9", "DC16      LWRD(L9)",
                               "DC8       0x0", "DC16      LWRD(default)"}));
  EXPECT_EQ(data.bytes, 9u);

  // The register holding the value decides where the table address goes: X is taken here, so Y is
  // loaded, and that instruction is one byte longer, 9 against 8.
  auto word = Make(G::TableSwitch16VLT(), TcType::kUnsignedShort, {0x1234});
  EXPECT_EQ(Code(*word, &bytes), (Lines{"LDW Y, #??switch_table_1", "CALLF ?switch16vlt_0x_x_0y", "JP (X)", "table"}));
  EXPECT_EQ(bytes, 9u);
  TaSwitchLines words;
  word->GenerateData(words);
  EXPECT_EQ(words.lines, (Lines{"DC16      0x1234", "DC16      LWRD(L4660)", "DC16      0x0", "DC16      LWRD(default)"}));
  EXPECT_EQ(words.bytes, 8u);
}

TEST_F(TaSwitchGeneratorsTest, TablesDeclineWhereTheirAddressesCannotReach) {
  struct Row {
    const char* where;
    std::function<void()> setting;
    // Size and speed estimates of the 8-bit lookup, the 16-bit lookup and the index table.
    bool lookupSize, lookupSpeed, index;
  };
  // In a __ramfunc the lookups still offer a size estimate but refuse a speed estimate, while the
  // index table offers both.
  const std::vector<Row> rows = {
      {"near function", [] {}, true, true, true},
      {"huge function", [this] { Function(TaFunctionTraits{.far = true, .huge = true}); }, false, false, false},
      {"large data model", [] { TaSetDataModel(2); }, false, false, false},
      {"__ramfunc", [this] { Function(TaFunctionTraits{.ramfunc = true}); }, true, false, true},
  };
  for (const Row& row : rows) {
    // The setting must be applied before the estimates, which read the current function and data
    // model.
    row.setting();
    // The estimated numbers are ignored here; the returned flag alone says whether a generator
    // offers itself.
    uint32_t a = 0, b = 0, c = 0;
    auto byte = Cases(TcType::kUnsignedChar, {1, 2});
    auto word = Cases(TcType::kUnsignedShort, {1, 2});
    EXPECT_EQ(G::TableSwitch8VLT().SizeEstimate(*byte, a, b), row.lookupSize) << row.where;
    EXPECT_EQ(G::TableSwitch8VLT().SpeedEstimate(*byte, a, b, c), row.lookupSpeed) << row.where;
    EXPECT_EQ(G::TableSwitch16VLT().SizeEstimate(*word, a, b), row.lookupSize) << row.where;
    EXPECT_EQ(G::TableSwitch16VLT().SpeedEstimate(*word, a, b, c), row.lookupSpeed) << row.where;
    EXPECT_EQ(G::IndexSwitch16().SizeEstimate(*word, a, b), row.index) << row.where;
    EXPECT_EQ(G::IndexSwitch16().SpeedEstimate(*word, a, b, c), row.index) << row.where;
    // The chains use no table, so they remain available in every row; a switch can thus be
    // generated where the tables decline.
    EXPECT_TRUE(G::IfSwitch8_16().SizeEstimate(*word, a, b)) << row.where;
    EXPECT_TRUE(G::SubSwitch8_16().SpeedEstimate(*byte, a, b, c)) << row.where;
    // Undoes the large data model, so that the __ramfunc row is judged under model 1.
    TaSetDataModel(1);
  }
}

TEST_F(TaSwitchGeneratorsTest, EstimatesOfTheChainsAndTables) {
  struct Row {
    const TtSwitchGenerator* generator;
    uint16_t type;
    uint32_t code, data, fewest, typical, most;
  };
  // Five cases 1..5 of each width; library calls are far here.
  const std::vector<Row> rows = {
      {&G::IfSwitch8_16(), TcType::kUnsignedChar, 22, 0, 3, 5, 12},
      {&G::IfSwitch8_16(), TcType::kUnsignedShort, 27, 0, 4, 7, 17},
      {&G::IfSwitch32(), TcType::kUnsignedLong, 72, 0, 11, 13, 52},
      {&G::SubSwitch8_16(), TcType::kUnsignedChar, 17, 0, 3, 5, 12},
      {&G::SubSwitch8_16(), TcType::kUnsignedShort, 17, 0, 4, 7, 17},
      {&G::TableSwitch8VLT(), TcType::kUnsignedChar, 8, 18, 17, 35, 54},
      {&G::TableSwitch16VLT(), TcType::kUnsignedShort, 9, 24, 28, 55, 83},
      {&G::IndexSwitch16(), TcType::kUnsignedShort, 14, 10, 6, 11, 11},
  };
  for (const Row& row : rows) {
    // Estimates take the analyzer as an argument, so the shared prototypes can be asked directly
    // without cloning.
    auto analyzer = Cases(row.type, {1, 2, 3, 4, 5});
    uint32_t code = 0, data = 0, fewest = 0, typical = 0, most = 0;
    ASSERT_TRUE(row.generator->SizeEstimate(*analyzer, code, data)) << row.generator->Kind();
    ASSERT_TRUE(row.generator->SpeedEstimate(*analyzer, fewest, typical, most)) << row.generator->Kind();
    // Comparing the five numbers as one vector makes a failure print them together.
    EXPECT_EQ((std::vector<uint32_t>{code, data, fewest, typical, most}),
              (std::vector<uint32_t>{row.code, row.data, row.fewest, row.typical, row.most}))
        << row.generator->Kind() << " " << row.type;
  }
  // Each generator serves only its width.
  auto wide = Cases(TcType::kUnsignedLong, {1});
  uint32_t a = 0, b = 0;
  for (const TtSwitchGenerator* generator : {&G::IfSwitch8_16(), &G::SubSwitch8_16(), &G::TableSwitch8VLT(),
                                             &G::TableSwitch16VLT(), &G::IndexSwitch16()})
    EXPECT_FALSE(generator->SizeEstimate(*wide, a, b)) << generator->Kind();
  auto byte = Cases(TcType::kUnsignedChar, {1});
  EXPECT_FALSE(G::IfSwitch32().SizeEstimate(*byte, a, b));
}

TEST_F(TaSwitchGeneratorsTest, AnIndexRangeAbove32768IsNeverAnIndexSwitch) {
  // The values 1..32768 span exactly 32768 entries, the largest range accepted, and give 32768 * 2
  // = 65536 bytes of table.
  std::vector<uint64_t> dense(32768);
  for (uint64_t i = 0; i < dense.size(); ++i) dense[i] = i + 1;
  uint32_t code = 0, data = 0;
  EXPECT_TRUE(G::IndexSwitch16().SizeEstimate(*Cases(TcType::kUnsignedShort, dense), code, data));
  EXPECT_EQ(data, 65536u);
  // What counts is the span, not the number of cases: two cases from 0 to 32768 would need 32769
  // entries.
  EXPECT_FALSE(G::IndexSwitch16().SizeEstimate(*Cases(TcType::kUnsignedShort, {0, 32768}), code, data));

  std::vector<uint64_t> denser(40000);
  for (uint64_t i = 0; i < denser.size(); ++i) denser[i] = i;
  // The registry is shared by the whole process, so it is emptied before registering, which avoids
  // duplicates, and again afterwards.
  TtSwitchRegistry::Instance().Clear();
  TaSwitch::RegisterGenerators();
  // With the index table out, the subtract chain costs about 40000 * 3 + 2 = 120002 bytes, the
  // 16-bit lookup 9 + 40001 * 4 = 160013 and the compare chain 40000 * 5 + 2 = 200002.
  std::unique_ptr<TtSwitchGenerator> chosen =
      TtChooseSwitchGenerator(Cases(TcType::kUnsignedShort, denser), TtSwitchJudge(0));
  TtSwitchRegistry::Instance().Clear();
  EXPECT_NE(chosen->Kind(), 6);
  EXPECT_EQ(chosen->Kind(), 3) << "one DECW a case is the smallest left";
}

TEST_F(TaSwitchGeneratorsTest, TheSizeJudgeTakesTheSmallestGenerator) {
  TtSwitchRegistry::Instance().Clear();
  TaSwitch::RegisterGenerators();
  struct Row {
    uint16_t type;
    std::vector<uint64_t> values;
    int kind;
  };
  // Each row sits where another generator takes over. For the last, the lookup needs 9 + 15 * 4 =
  // 69 bytes, the subtract chain 3 + 13 * 5 + 2 = 70 and the compare chain 14 * 5 + 2 = 72. In the
  // row starting with 10 both chains come to 9 * 5 + 2 = 47, and the compare chain, kind 1, is the
  // one taken.
  const std::vector<Row> rows = {
      {TcType::kUnsignedChar, {1, 2, 3}, 3},
      {TcType::kChar, {0x80, 0x81}, 3},
      {TcType::kUnsignedLong, {1, 2}, 2},
      {TcType::kUnsignedShort, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 6},
      {TcType::kUnsignedShort, {10, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, 1},
      {TcType::kUnsignedShort, {1, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300}, 5},
  };
  // The kind numbers stand for the generators: 1 and 2 the compare chains, 3 the subtract chain, 5
  // the 16-bit lookup and 6 the index table.
  for (const Row& row : rows)
    EXPECT_EQ(TtChooseSwitchGenerator(Cases(row.type, row.values), TtSwitchJudge(0))->Kind(), row.kind) << row.values.size();
  TtSwitchRegistry::Instance().Clear();
}

TEST_F(TaSwitchGeneratorsTest, GeneratorsStopWithoutAnAnalyzerOrAtAnotherWidth) {
  struct Row {
    std::function<void()> action;
    const char* text;
  };
  const std::string where = "TaSwitch::`anonymous-namespace'::";
  // std::function needs a copyable callable, which a lambda owning a unique_ptr is not, so
  // ownership moves into a shared_ptr. Generation is delayed until the row runs, so the stop
  // happens inside EXPECT_STOP and not while the rows are built.
  auto code = [](std::unique_ptr<TtSwitchGenerator> generator) {
    return [shared = std::shared_ptr<TtSwitchGenerator>(std::move(generator))] { shared->GenerateCode(); };
  };
  auto data = [](std::unique_ptr<TtSwitchGenerator> generator) {
    return [shared = std::shared_ptr<TtSwitchGenerator>(std::move(generator))] {
      TaSwitchLines lines;
      shared->GenerateData(lines);
    };
  };
  // Clone accepts a null analyzer, and the stop comes at generation. The last row differs: a
  // subtract chain has no table, so asking it for data reaches the base class, whose stop is about
  // the call itself and not the width.
  const std::vector<Row> rows = {
      {code(G::IfSwitch8_16().Clone(nullptr, nullptr)), "TaIfSwitch8_16::DoGenerateCode: no analyzer"},
      {code(Make(G::IfSwitch8_16(), TcType::kLong, {1})), "TaIfSwitch8_16::DoGenerateCode: bad size"},
      {code(Make(G::IfSwitch32(), TcType::kShort, {1})), "TaIfSwitch32::DoGenerateCode: bad size"},
      {code(Make(G::SubSwitch8_16(), TcType::kLong, {1})), "TaSubSwitch8_16::DoGenerateCode: bad size"},
      {code(Make(G::TableSwitch8VLT(), TcType::kShort, {1})), "TaTableSwitch8VLT::DoGenerateCode: bad size"},
      {data(G::TableSwitch16VLT().Clone(nullptr, nullptr)), "TaTableSwitch16VLT::DoGenerateData: no analyzer"},
      {data(Make(G::IndexSwitch16(), TcType::kChar, {1})), "TaIndexSwitch16::DoGenerateData: bad size"},
      {data(Make(G::SubSwitch8_16(), TcType::kChar, {1})), "GeneratorBase::DoGenerateData: unexpected call"},
  };
  for (const Row& row : rows) EXPECT_STOP(row.action(), where + row.text);
}

}  // namespace
