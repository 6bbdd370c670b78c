// Block ranges from statement records: stretches open at the first statement inside a block
// and close at the first outside it, records in code order whatever their order of arrival,
// blocks still open closed at the part's end, several parts, nesting deeper than the call
// stack, and code that several functions' statements lie in left out of all of them.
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

TEST_F(OgElfBlockRangesTest, CodeTheStatementsOfTwoFunctionsLieInBelongsToNeither) {
  DiBlock& f = Function();
  DiBlock& loop = Inner(f);
  DiBlock& g = Function();
  DiBlock& h = Function();
  DiBlock& all = Function();
  // Part 3 holds code f and g share from offset 4 on; f's loop runs from part 1 into it.
  computed.Add({1, 10, {At(f, 0), At(loop, 6)}});
  computed.Add({2, 8, {At(g, 0)}});
  computed.Add({3, 12, {At(f, 0), At(loop, 2), At(f, 6)}});
  computed.Add({3, 12, {At(g, 4)}});
  computed.Add({4, 6, {At(h, 0)}});
  // A function of shared code alone: from part 5 on, g's statements too.
  computed.Add({5, 4, {At(all, 0)}});
  computed.Add({5, 4, {At(g, 0)}});
  computed.ExcludeShared();
  EXPECT_EQ(Of(f), (Ranges{{1, 0, 10}, {3, 0, 4}}));
  EXPECT_EQ(Of(loop), (Ranges{{1, 6, 10}, {3, 2, 4}}));
  EXPECT_EQ(Of(g), (Ranges{{2, 0, 8}}));
  EXPECT_EQ(Of(h), (Ranges{{4, 0, 6}})) << "code no other function holds stays";
  ASSERT_NE(computed.RangesOf({&all, 0}), nullptr) << "the function keeps its entry";
  EXPECT_EQ(Of(all), Ranges{});
}

TEST_F(OgElfBlockRangesTest, WithoutSharedCodeTheRangesStayAsAdded) {
  DiBlock& f = Function();
  DiBlock& g = Function();
  computed.Add({2, 6, {At(f, 0)}});
  computed.Add({1, 4, {At(f, 0)}});
  computed.Add({3, 8, {At(g, 0)}});
  computed.ExcludeShared();
  EXPECT_EQ(Of(f), (Ranges{{2, 0, 6}, {1, 0, 4}}));
  EXPECT_EQ(Of(g), (Ranges{{3, 0, 8}}));
}

}  // namespace
