// Flat profiling: the range table built from the program's code ranges and labels, the
// attribution of a pc, and the "Trace (flat)" source counting a fragment's rows.
#include "driver/ui/profiling/DbuFlatProfiling.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuSamplingProfiler.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// A fragment of rows at the given addresses; 0 stands for a row without a location.
class Fragment final : public DbuTraceDataProviderFragment {
public:
  explicit Fragment(std::initializer_list<uint32_t> addresses) {
    for (uint32_t address : addresses)
      steps.push_back({address, address ? 1u : 1u | DbuTraceStep::kNoLocation});
  }
  uint64_t GetRowCount() const override { return steps.size(); }
  bool GetRow(uint64_t, DkLocation&, std::vector<std::string>*, bool*) const override { return false; }
};

// main [0x100, 0x140) and a range [0x180, 0x1A0) that main and f share (f inlined into
// main), f alone [0x140, 0x180); labels at 0x120 (inside main), 0x200 and 0x210, 0x300.
ProgramRanges Program() {
  const RangeSymbol main{1, "main"}, f{2, "f"};
  ProgramRanges program;
  program.code = {{0x180, 0x1A0, {main, f}}, {0x100, 0x140, {main}}, {0x140, 0x180, {f}}, {0x1A0, 0x1B0, {main, f}}};
  program.labels = {{0x120, {10, "inside"}}, {0x210, {12, "later"}}, {0x200, {11, "loop"}}, {0x200, {13, "top"}},
                    {0x300, {14, "last"}}};
  return program;
}

struct FlatProfilingTest : profiling_test::ProfilingTest {
  void SetUp() override {
    ProfilingTest::SetUp();
    SetProgramRangeLister(Program);
  }
  void TearDown() override {
    SwitchTraceFlatSource(false);
    SetProgramRangeLister(nullptr);
    ProfilingTest::TearDown();
  }
  static std::vector<std::string> Names() {
    std::vector<DbuProfiler*> live;
    CopyProfilerList(live);
    std::vector<std::string> names;
    for (const DbuProfiler* profiler : live)
      names.push_back(profiler->GetName());
    return names;
  }
  static std::string At(uint32_t pc) {
    const DbuSamplingProfiler* profiler = FindRangeProfiler(pc);
    return profiler ? profiler->GetName() : "none";
  }
};

TEST_F(FlatProfilingTest, RangesWithTheSameFunctionsShareOneProfiler) {
  ASSERT_TRUE(SwitchTraceFlatSource(true));
  // The code ranges' profilers in the kernel's order, then the labels' outside them, then
  // the two named ones; the label inside main and the last label make none.
  EXPECT_THAT(Names(), ElementsAre("main, f", "main", "f", "loop, top", "later", "<No function>", "<Idle>"));
  EXPECT_EQ(At(0x180), At(0x1AF));
}

TEST_F(FlatProfilingTest, APcIsAttributedToTheRangeThatHoldsIt) {
  ASSERT_TRUE(SwitchTraceFlatSource(true));
  const struct {
    uint32_t pc;
    const char* profiler;
  } cases[] = {
      {0x0FF, "<No function>"}, {0x100, "main"},    {0x120, "main"},          {0x13F, "main"},
      {0x140, "f"},  // main's end is f's start
      {0x1B0, "<No function>"},  // the last code range's end
      {0x200, "loop, top"},      {0x20F, "loop, top"}, {0x210, "later"}, {0x2FF, "later"},
      {0x300, "<No function>"},  // the last label starts no range
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.profiler, At(c.pc)) << std::hex << c.pc;
  SwitchTraceFlatSource(false);
  EXPECT_EQ("none", At(0x100)) << "no table while the source is off";
}

// The clock counts the rows counted: an excluded range's rows and rows without a location
// make no share at all.
TEST_F(FlatProfilingTest, ExcludedRangesCountNothingAndTheTotalCountsTheRest) {
  ASSERT_TRUE(SwitchTraceFlatSource(true));
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  live[2]->excluded = true;  // f
  CountFlatRows(Fragment{0x100, 0x104, 0x140, 0x144, 0, 0x180, 0x400});
  std::vector<DbuProfiler*> snapshot;
  SnapshotProfilers(snapshot);
  std::vector<std::string> rows;
  for (DbuProfiler* profiler : snapshot) {
    std::vector<std::string> cells;
    profiler->GetCells(cells, GetProfilingTotal(), false);
    rows.push_back(testing::PrintToString(cells));
    delete profiler;
  }
  EXPECT_EQ(4u, GetProfilingTotal());
  EXPECT_THAT(rows, ElementsAre(R"({ "main, f", "1", "25.00" })", R"({ "main", "2", "50.00" })",
                                R"({ "f", "0", " 0.00" })", R"({ "loop, top", "0", " 0.00" })",
                                R"({ "later", "0", " 0.00" })", R"({ "<No function>", "1", "25.00" })",
                                R"({ "<Idle>", "0", " 0.00" })"));
}

}  // namespace
