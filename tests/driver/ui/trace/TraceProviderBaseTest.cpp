// What every trace provider inherits: the located-row walks stop at a row that cannot be
// read, a selected row becomes the browsed location, and the function of a location comes
// from its source, else from the nearest label or function not excluded.
#include "driver/ui/trace/DbuTraceDataProviderBase.h"

#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>

namespace {

// A row is its code address, 0 for a row without a location, or none for a row the
// provider cannot read.
class ListProvider final : public DbuTraceDataProvider {
public:
  explicit ListProvider(std::vector<std::optional<uint64_t>> rows) : rows_(std::move(rows)) {}
  uint64_t GetRowCount() override { return rows_.size(); }
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>*, bool* noLocation) override {
    if (row >= rows_.size() || !rows_[row])
      return false;
    location = DkLocation(0, *rows_[row]);
    if (noLocation)
      *noLocation = *rows_[row] == 0;
    return true;
  }
  void GetSettingsInfo(TraceSettingsInfo&) override {}
  void Clear() override { rows_.clear(); }
  bool IsExcludedFunction(const std::string& name) override { return excluded.count(name) != 0; }

  std::set<std::string> excluded;

private:
  std::vector<std::optional<uint64_t>> rows_;
};

TEST(TraceProviderBaseTest, LocatedRowWalksStopAtARowThatCannotBeRead) {
  ListProvider provider({0x8000, 0, std::nullopt, 0, 0x8004, 0});
  struct Case {
    uint64_t row;
    uint64_t next;
    uint64_t previous;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {3, 4, 3}, {4, 4, 4}, {5, 5, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(provider.NextLocatedRow(c.row), c.next) << c.row;
    EXPECT_EQ(provider.PreviousLocatedRow(c.row), c.previous) << c.row;
  }
}

TEST(TraceProviderBaseTest, ASelectedRowBecomesTheBrowsedLocation) {
  ListProvider provider({0x8010, std::nullopt});
  int32_t answer = 0;
  DkLocation browsed;
  EXPECT_TRUE(provider.SelectRow(0));
  answer = provider.GetRemapper()->GetRemappedLocation(browsed);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(browsed.GetAddress(), 0x8010u);
  EXPECT_FALSE(provider.SelectRow(1));
  EXPECT_FALSE(provider.SelectRow(2));
  provider.GetRemapper()->GetRemappedLocation(browsed);
  EXPECT_EQ(browsed.GetAddress(), 0x8010u) << "a row that cannot be read leaves the browsed location";
}

struct FindFunctionTest : FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
  }
  std::string NameAt(uint64_t address) {
    const DkSymbol symbol = provider.FindFunction(DkLocation(0, address));
    return symbol.GetHandle() == 0 ? "(none)" : symbol.GetName();
  }
  ListProvider provider{{}};
};

TEST_F(FindFunctionTest, TheSourcesFunctionElseTheNearestSymbolAfter) {
  struct Case {
    uint64_t address;
    const char* excluded;
    const char* name;
  };
  const Case cases[] = {
      {0x80fb, "", "bump"},
      {0x8100, "bump", "bump"},  // the source's function, excluded or not
      {0x810d, "", "main"},
      {0x8080, "", "bump"},  // start-up code without source: the next function
      {0x8080, "bump", "main"},
      {0x8121, "", "(none)"},
      {0xff00, "", "(none)"},
  };
  for (const Case& c : cases) {
    provider.excluded = {c.excluded};
    EXPECT_EQ(NameAt(c.address), c.name) << std::hex << c.address << " excluding " << c.excluded;
  }
}

}  // namespace
