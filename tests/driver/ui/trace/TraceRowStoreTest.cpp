// The row store's lines, their codes and texts, the dropping of old fragments, the
// call lines and the lookups, read through a host that knows a few code addresses.
#include "driver/ui/trace/DbuTraceRowStore.h"
#include "tests/driver/ui/trace/TraceTestFragment.h"

#include <gmock/gmock.h>

#include <random>

using testing::ElementsAre;

using namespace trace_test;

namespace {

class TestHost final : public TraceStoreHost {
public:
  uint64_t limit = 100000;
  std::map<uint32_t, SourceLines> code;
  std::map<uint32_t, std::string> functions;
  int loads = 0;

  uint64_t GetRowLimit() const override { return limit; }
  void LoadCodeText(const DkLocation& location, const TraceLayout&, SourceLines& lines) override {
    ++loads;
    const auto found = code.find(static_cast<uint32_t>(location.GetAddress()));
    if (found != code.end())
      lines = found->second;
  }
  std::optional<std::string> CallLabel(const DkLocation& location, int32_t indent, const TraceLayout&) override {
    const auto found = functions.find(static_cast<uint32_t>(location.GetAddress()));
    if (found == functions.end())
      return std::nullopt;
    return std::string(static_cast<size_t>(indent), ' ') + found->second;
  }
};

struct StoreTest : testing::Test {
  TestHost host;
  TraceRowStore store{host, kZone};
  uint64_t cycles = 0;

  StoreTest() { store.SetLayout(2, 2, {}); }
  // Files rows that follow the fragment before (or start a new stretch).
  DbuTraceDataProviderFragment* File(const std::vector<Row>& rows, bool continues = true,
                                     const std::vector<CallEvent>& calls = {}) {
    auto* fragment = new TestFragment(rows, continues ? 1 : 0, cycles);
    for (const Row& row : rows)
      cycles += row.cycles;
    store.AddFragmentWithCalls(fragment, calls);
    return fragment;
  }
  std::vector<std::string> ListLine(uint64_t n, TraceLineInfo* info = nullptr) {
    std::vector<std::string> cells;
    TraceLineInfo local;
    store.GetListLine(n, cells, info ? *info : local);
    return cells;
  }
  std::vector<std::string> CallLine(uint64_t n, TraceLineInfo* info = nullptr) {
    std::vector<std::string> cells;
    TraceLineInfo local;
    store.GetCallLine(n, cells, info ? *info : local);
    return cells;
  }
};

TEST_F(StoreTest, AnEmptyStoreHasNoLinesAndFindsNothing) {
  EXPECT_EQ(store.GetListLineCount(), 0u);
  EXPECT_EQ(store.GetCallLineCount(), 0u);
  uint64_t row = 7;
  EXPECT_FALSE(store.FindRowAtCycle(0, row, nullptr));
  EXPECT_EQ(row, 7u);
  EXPECT_EQ(store.FindListLine(0, true), -1);
  EXPECT_EQ(store.FindListLine(0, false), -1);
  std::vector<std::string> cells{"untouched"};
  TraceLineInfo info;
  info.line = 42;
  store.GetListLine(0, cells, info);
  store.GetRowInfo(0, cells, info);
  EXPECT_THAT(cells, ElementsAre("untouched"));
  EXPECT_EQ(info.line, 42);
}

TEST_F(StoreTest, LineCodesFollowTheStatementAndTheDisassembly) {
  host.code[0x8000] = {{"a = 1;", "b = 2;", "c = 3;"}, {"main:", "  LD A,#1"}};
  host.code[0x8002] = {{}, {"  NOP"}};
  SourceLines longStatement;
  longStatement.disassemblyLines = {"  RET"};
  for (int i = 0; i < 101; ++i)
    longStatement.sourceLines.push_back("line " + std::to_string(i));
  host.code[0x8003] = longStatement;
  File({{0x8000}, {0x8002}, {0, 1, false}});
  EXPECT_THAT(store.LineCodes(), ElementsAre(0, 1, 2, 100, 254, 254, 255));

  const std::vector<std::vector<std::string>> lines = {
      {"", "", "a = 1;"}, {"", "", "b = 2;"}, {"", "", "c = 3;"}, {"", "", "main:"},
      {"0", "32768", "  LD A,#1"}, {"1", "32770", "  NOP"}, {"2", "0", ""},
  };
  for (size_t n = 0; n < lines.size(); ++n)
    EXPECT_EQ(ListLine(n), lines[n]) << n;
  TraceLineInfo info;
  ListLine(6, &info);
  EXPECT_TRUE(info.isRowLine);
  EXPECT_FALSE(info.hasLocation);
  ListLine(0, &info);
  EXPECT_TRUE(info.isSourceLine);
  EXPECT_FALSE(info.isRowLine);

  File({{0x8003}});
  const std::vector<uint8_t> codes = store.LineCodes();
  ASSERT_EQ(codes.size(), 7u + 102u);
  EXPECT_EQ(codes[7 + 98], 98);
  EXPECT_EQ(codes[7 + 99], 99);
  EXPECT_EQ(codes[7 + 100], 99) << "the hundredth line on shows line 99";
  EXPECT_EQ(codes.back(), 254);
  EXPECT_EQ(ListLine(7 + 100).back(), "line 99");
}

TEST_F(StoreTest, MixedModeOffRenumbersListLinesAndKeepsCallLines) {
  host.code[0x8000] = {{"x++;"}, {"  INC X"}};
  host.limit = 2;
  File({{0x8000}, {0x8000}}, true, {{0, 0x8000, 0, CallEvent::Call, 0}});
  File({{0x8000}}, true, {{0, 0x8000, 1, CallEvent::Call, 0}});
  EXPECT_EQ(store.DroppedListLines(), 4u);
  EXPECT_EQ(store.GetCallLineCount(), 1u);
  store.SetMixedMode(false);
  EXPECT_EQ(store.GetListLineCount(), 1u);
  EXPECT_EQ(store.DroppedListLines(), 0u);
  EXPECT_EQ(store.DroppedCallLines(), 1u);
  EXPECT_EQ(store.GetCallLineCount(), 1u);
  EXPECT_EQ(ListLine(0)[2], "  INC X");
  EXPECT_EQ(host.loads, 1) << "one address is asked of the kernel once";
}

// The newest fragment stays whatever it holds; dropping an odd number of rows keeps the
// first visible row's stripe where it was.
TEST_F(StoreTest, DroppingKeepsTheNewestFragmentAndTheStripes) {
  host.limit = 2;
  File({{1}, {2}, {3}, {4}, {5}});
  EXPECT_EQ(store.GetRowCount(), 5u);
  File({{6}, {7}});
  EXPECT_EQ(store.GetRowCount(), 2u);
  EXPECT_EQ(store.DroppedRows(), 5u);
  TraceLineInfo info;
  EXPECT_EQ(ListLine(0, &info)[0], "5");
  EXPECT_FALSE(info.stripe);
  EXPECT_EQ(info.row, 0);
  ListLine(1, &info);
  EXPECT_TRUE(info.stripe);
  EXPECT_EQ(info.row, 1);
}

TEST_F(StoreTest, CallLinesAreIndentedFromTheLowestDepthKept) {
  host.functions[0x8000] = "main";
  host.functions[0x8100] = "f";
  File({{0x8000}, {0x8100}, {0x8105}, {0x8003}, {0x9000}},
       false,
       {{0, 0x8000, 0, CallEvent::Call, 0},
        {0, 0x8100, 1, CallEvent::Call, 1},
        {0, 0x8105, 1, CallEvent::FunctionReached, 2},
        {0, 0x8003, 0, CallEvent::Return, 3},
        {0, 0x8003, 0, CallEvent::Resumption, 3},
        {0, 0x9000, -1, CallEvent::InterruptEntry, 4}});
  ASSERT_EQ(store.GetCallLineCount(), 4u);
  EXPECT_EQ(CallLine(0)[2], " main");
  EXPECT_EQ(CallLine(1)[2], "  f");
  TraceLineInfo info;
  EXPECT_EQ(CallLine(3, &info)[2], "<unknown>");
  EXPECT_EQ(info.row, 4);
  EXPECT_TRUE(info.stripe);
  EXPECT_FALSE(CallLine(0, &info).empty());
  EXPECT_FALSE(info.contiguous) << "the fragment starts nothing before it";
}

TEST_F(StoreTest, RowInfoNamesTheRowsOwnLineAndTheCallBeforeIt) {
  host.code[0x8000] = {{"s;"}, {"l:", "  NOP"}};
  File({{0x8000}, {0x8000}}, true, {});
  File({{0x8000}, {0x8000}}, true, {{0, 0x8000, 0, CallEvent::Call, 1}});
  std::vector<std::string> cells;
  TraceLineInfo info;
  store.GetRowInfo(1, cells, info);
  EXPECT_EQ(info.line, 5);
  EXPECT_EQ(info.row, -1) << "no call before it";
  store.GetRowInfo(3, cells, info);
  EXPECT_EQ(info.line, 11);
  EXPECT_EQ(info.row, 0);
  EXPECT_THAT(cells, ElementsAre("3", "32768", "  NOP"));
}

TEST_F(StoreTest, RowsAtCycleCountsStopAtGaps) {
  File({{10, 2}, {11, 3}, {12, 1, false}, {13, 4}});  // ends at cycles 2, 5, 6, 10
  File({{20, 2}});                                    // 12
  struct Case {
    uint64_t cycles;
    bool withLocation;
    bool found;
    uint64_t row;
  };
  const Case cases[] = {
      {1, false, true, 0},  {2, false, true, 0},  {3, false, true, 1}, {6, false, true, 2},
      {6, true, true, 3},   {11, false, true, 4}, {12, false, true, 4}, {13, false, false, 0},
  };
  for (const Case& c : cases) {
    uint64_t row = 99;
    DkLocation location;
    EXPECT_EQ(store.FindRowAtCycle(c.cycles, row, c.withLocation ? &location : nullptr), c.found) << c.cycles;
    if (c.found) {
      EXPECT_EQ(row, c.row) << c.cycles;
    }
  }
  // A newer stretch that starts at or after the count hides the older ones.
  File({{30, 1}}, false);
  uint64_t row = 0;
  EXPECT_FALSE(store.FindRowAtCycle(11, row, nullptr));
  EXPECT_TRUE(store.FindRowAtCycle(13, row, nullptr));
}

TEST_F(StoreTest, GapsAreFoundForwardAndBackward) {
  File({{1}, {2}}, false);
  File({{3}, {4}}, true);
  File({{5}, {6}}, false);
  EXPECT_EQ(store.FindListLine(0, true), 4);
  EXPECT_EQ(store.FindListLine(4, true), -1);
  EXPECT_EQ(store.FindListLine(5, false), 4) << "a row inside a stretch goes to its start";
  EXPECT_EQ(store.FindListLine(4, false), 0) << "a stretch's first row goes to the one before";
  EXPECT_EQ(store.FindListLine(0, false), -1);
  EXPECT_EQ(store.FindListLine(6, true), -1);
}

TEST_F(StoreTest, ClearEmptiesTheStoreButKeepsTheMode) {
  store.SetMixedMode(false);
  File({{1}, {2}});
  store.Clear();
  EXPECT_EQ(store.GetRowCount(), 0u);
  EXPECT_EQ(store.GetListLineCount(), 0u);
  EXPECT_EQ(store.DroppedRows(), 0u);
  EXPECT_FALSE(store.IsMixedMode());
  std::vector<DbuTraceDataProviderFragment*> fragments;
  EXPECT_EQ(store.GetFragments(fragments), 0);
}

// Random fragment sizes and limits: the totals equal the sums over the kept fragments and
// the numbering goes on from what was dropped.
TEST(TraceRowStorePropertyTest, TotalsMatchTheKeptFragmentsAfterEveryFiling) {
  std::mt19937 random(154);
  for (int round = 0; round < 20; ++round) {
    TestHost host;
    host.limit = 1 + random() % 50;
    host.code[1] = {{"s1;", "s2;"}, {"  NOP"}};
    host.code[2] = {{}, {"l:", "  RET"}};
    TraceRowStore store(host, kZone);
    store.SetLayout(2, 2, {});
    uint64_t filed = 0;
    uint64_t filedLines = 0;
    for (int f = 0; f < 30; ++f) {
      std::vector<Row> rows;
      std::vector<CallEvent> calls;
      uint64_t lines = 0;
      const size_t count = 1 + random() % 20;
      for (size_t i = 0; i < count; ++i) {
        const uint32_t address = random() % 3;
        rows.push_back({address, 1, address != 0});
        lines += address == 0 ? 1 : address == 1 ? 3 : 2;
        if (random() % 4 == 0)
          calls.push_back({0, address, static_cast<int16_t>(random() % 5), CallEvent::Call, static_cast<int32_t>(i)});
      }
      auto* fragment = new TestFragment(rows, 1, filed);
      store.AddFragmentWithCalls(fragment, calls);
      filed += count;
      filedLines += lines;
      std::vector<DbuTraceDataProviderFragment*> kept;
      store.GetFragments(kept);
      ASSERT_FALSE(kept.empty());
      EXPECT_EQ(kept.back(), fragment);
      uint64_t rowsKept = 0;
      for (const auto* k : kept)
        rowsKept += k->GetRowCount();
      EXPECT_EQ(store.GetRowCount(), rowsKept);
      EXPECT_EQ(store.DroppedRows() + store.GetRowCount(), filed);
      EXPECT_EQ(store.DroppedListLines() + store.GetListLineCount(), filedLines);
      EXPECT_EQ(store.LineCodes().size(), store.GetListLineCount());
      EXPECT_EQ(kept.front()->firstRow, store.DroppedRows());
      EXPECT_TRUE(kept.size() == 1 || store.GetRowCount() <= host.limit);
      TraceLineInfo info;
      std::vector<std::string> cells;
      store.GetListLine(0, cells, info);
      EXPECT_EQ(info.row, 0);
      EXPECT_FALSE(info.stripe);
      store.GetListLine(store.GetListLineCount() - 1, cells, info);
      EXPECT_EQ(info.row, static_cast<int64_t>(store.GetRowCount() - 1));
      EXPECT_EQ(cells.at(0), std::to_string(filed - 1));
    }
  }
}

}  // namespace
