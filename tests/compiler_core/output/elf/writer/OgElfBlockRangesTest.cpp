// Block ranges from statement records: stretches open at the first statement inside a block
// and close at the first outside it, records in code order whatever their order of arrival,
// blocks still open closed at the part's end, several parts, and nesting deeper than the call
// stack.
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Found by the test's messages.
static std::ostream& operator<<(std::ostream& stream, const OgElfCodeRange& r) {
  return stream << "{" << r.segment << ", " << r.start << ", " << r.end << "}";
}

namespace {

using Ranges = std::vector<OgElfCodeRange>;

class OgElfBlockRangesTest : public testing::Test {
protected:
  DiBlock& Function() {
    return *blocks.emplace_back(std::make_unique<DiFunctionBlock>(nullptr, 0, nullptr, nullptr, 0));
  }
  DiBlock& Inner(DiBlock& parent) { return *blocks.emplace_back(std::make_unique<DiInnerBlock>(nullptr, 1, &parent)); }
  static OgElfStatementRecord At(const DiBlock& block, uint32_t offset) { return {{&block, 0}, offset}; }
  Ranges Of(const DiBlock& block) const {
    const Ranges* ranges = computed.RangesOf({&block, 0});
    return ranges ? *ranges : Ranges{};
  }

  std::vector<std::unique_ptr<DiBlock>> blocks;
  OgElfBlockRanges computed{&OgElfBlockRanges::ParentInInstance};
};

TEST_F(OgElfBlockRangesTest, AStretchRunsFromTheFirstStatementInsideToTheFirstOutside) {
  DiBlock& f = Function();
  DiBlock& outer = Inner(f);
  DiBlock& nested = Inner(outer);
  DiBlock& other = Inner(f);
  DiBlock& idle = Inner(f);
  // Arrival order is not code order; statements at one offset keep their order.
  computed.Add({1, 20, {At(f, 0), At(outer, 2), At(outer, 16), At(nested, 4), At(outer, 6), At(other, 8), At(f, 8),
                        At(f, 12)}});
  computed.Add({2, 4, {At(f, 0)}});
  EXPECT_EQ(Of(f), (Ranges{{1, 0, 20}, {2, 0, 4}}));
  EXPECT_EQ(Of(outer), (Ranges{{1, 2, 8}, {1, 16, 20}}));
  EXPECT_EQ(Of(nested), (Ranges{{1, 4, 6}}));
  // Opened and closed at 8: no code.
  EXPECT_EQ(Of(other), Ranges{});
  EXPECT_EQ(computed.RangesOf({&idle, 0}), nullptr);
  // Instances of one block are blocks of their own.
  EXPECT_EQ(computed.RangesOf({&f, 1}), nullptr);
}

TEST_F(OgElfBlockRangesTest, NestingFarDeeperThanTheCallStack) {
  DiBlock* block = &Function();
  DiBlock& f = *block;
  for (int i = 0; i < 20000; ++i) block = &Inner(*block);
  computed.Add({1, 6, {At(f, 0), At(*block, 2), At(f, 4)}});
  EXPECT_EQ(computed.All().size(), 20001u);
  EXPECT_EQ(Of(*block), (Ranges{{1, 2, 4}}));
  EXPECT_EQ(Of(f), (Ranges{{1, 0, 6}}));
}

}  // namespace
