// Global CSE over whole functions of the IR text form: which expressions become groups, how
// constants of several types meet, what a rejecting controller leaves, and the kind it stops on.
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "tests/compiler_core/optimizer/gcse/GcseFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <functional>
#include <regex>

namespace {

using Gcse = GcseFixture;

TEST_F(Gcse, EqualExpressionsOfTwoArmsShareOneTemporaryStoredBeforeTheBranch) {
  CseRecord::Current().policy = CsePolicy::generic;
  const std::string out = Run(Diamond("", Store("int", 4, Product(1, 2)), Store("int", 5, Product(1, 2))));
  // The product, and the loads of v1 and v2 that are not worth a temporary of their own.
  EXPECT_EQ(CseRecord::Current().groups.size(), 3u);
  EXPECT_EQ(Count(out, "(dstore"), 1u) << out;
  EXPECT_EQ(Count(out, "(dload"), 2u) << out;
  // The store stands in the first block, before its jumps.
  EXPECT_LT(out.find("(dstore"), out.find("jumpt")) << out;
}

TEST_F(Gcse, WithGlobalCseClearedAloneThePassesOfferNoGroup) {
  // The passes after it remove the function's dead stores, so the controller's record shows
  // whether temporaries were made.
  const std::string in = Diamond("", Store("int", 4, Product(1, 2)), Store("int", 5, Product(1, 2)));
  for (const bool gcse : {true, false}) {
    CseRecord::Current() = CseRecord{};
    Use(go_goal_balanced, true, gcse);
    Build(in);
    Shared().Phase3Passes();
    EXPECT_EQ(CseRecord::Current().groups.empty(), !gcse) << gcse;
  }
}

TEST_F(Gcse, ASingleOccurrenceWithoutALoopMarkIsDropped) {
  const std::string in = Diamond("", Store("int", 4, Product(1, 2)), Store("int", 5, Load("int", 6)));
  EXPECT_EQ(Run(in), Built(in));
  EXPECT_TRUE(CseRecord::Current().groups.empty());
}

TEST_F(Gcse, ExpressionsWithAWriteBetweenStayApart) {
  // v1 is written in the first arm between the two products of that arm.
  const std::string then = Store("int", 4, Product(1, 2)) + Store("int", 1, "(const int 9)") + Store("int", 5, Product(1, 2));
  const std::string out = Run(Diamond("", then, Store("int", 6, "(const int 0)")));
  // Two values: no temporary holds a product.
  EXPECT_FALSE(std::regex_search(out, std::regex(R"(\(dload [^()]*\(varaddr [^()]*\) \(mul)"))) << out;
}

TEST_F(Gcse, ARejectingControllerLeavesTheFunctionAsItWas) {
  CseRecord::Current().policy = CsePolicy::reject_all;
  const std::string nested = "(add int " + Product(1, 2) + " (const int 5))";
  const std::string in = Diamond(Store("int", 7, "(const int 5)"), Store("int", 4, nested) + Store("int", 6, nested),
                                 Store("int", 5, nested));
  EXPECT_EQ(Run(in), Built(in));
  EXPECT_FALSE(CseRecord::Current().groups.empty());
}

TEST_F(Gcse, TheGenericControllerKeepsProductsAndReleasesConstants) {
  CseRecord::Current().policy = CsePolicy::generic;
  const std::string in = Diamond(Store("int", 7, "(const int 5)"), Store("int", 4, Product(1, 2)) + Store("int", 8, "(const int 5)"),
                                 Store("int", 5, Product(1, 2)));
  const std::string out = Run(in);
  EXPECT_EQ(Count(out, "(dload"), 2u) << out;
  EXPECT_FALSE(std::regex_search(out, std::regex(R"(\(dload [^()]*\(varaddr [^()]*\) \(const)"))) << out;
}

// The candidates of a run on `text`, by value number, with `renumber` applied to the function's
// constants before the search.
class GcseCandidates : public GcseFixture {
protected:
  std::vector<std::string> Candidates(const std::string& text, const std::function<void(GoGcseImpl&)>& renumber = {}) {
    Build(text);
    GoGcseImpl gcse(Shared());
    if (renumber) renumber(gcse);
    gcse.CollectPass();
    std::vector<std::string> entries;
    for (const auto& [number, entry] : gcse.Candidates()) {
      std::string text;
      for (const GoExprCvm* node : entry.occurrences) text += GoIrPrintExpr(node, Universe()) + " ";
      entries.push_back(text);
    }
    return entries;
  }
  // Gives every constant of the value a number of its own, as if each came from elsewhere.
  static std::function<void(GoGcseImpl&)> Apart(int64_t value) {
    return [value](GoGcseImpl& gcse) {
      uint32_t next = 100000;
      for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
        for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
          if (root->Op1())
            GoGcseForEachNode(root->Op1(), [&](GoExprCvm* node) {
              if (node->AsConst() && node->AsConst()->Value64() == value) gcse.SetNumber(node, next++);
            });
    };
  }
};

TEST_F(GcseCandidates, ConstantsOfOneValueMergeWhenTheControllerAgrees) {
  const std::string text = "enter\n" + Store("int", 1, "(const int 5)") + Store("int", 2, "(const int 5)") +
                           Store("uchar", 20, "(const uchar 5)") + Store("uchar", 21, "(const uchar 5)") + "leave 2\n";
  EXPECT_EQ(Candidates(text, Apart(5)).size(), 0u);
  // Each 16-bit 5 with each other, the 8-bit ones with each other, and the pairs across widths.
  EXPECT_THAT(CseRecord::Current().offers, testing::Contains("16s:5~16s:5"));
  EXPECT_THAT(CseRecord::Current().offers, testing::Contains("8u:5~16s:5"));
  CseRecord::Current() = CseRecord{};
  CseRecord::Current().mergeConstants = true;
  const std::vector<std::string> merged = Candidates(text, Apart(5));
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged.front(), "(const uchar 5) (const uchar 5) (const int 5) (const int 5) ");
}

TEST_F(GcseCandidates, TheEightBitMinusOneMeetsTheSixteenBitTwoFiftyFive) {
  const std::string text = "enter\n" + Store("int", 1, "(const int 255)") + Store("int", 2, "(const int -1)") +
                           Store("int", 3, "(const int -1)") + Store("uchar", 20, "(const schar -1)") +
                           Store("uchar", 21, "(const schar -1)") + "leave 2\n";
  Candidates(text);
  const std::vector<std::string>& offers = CseRecord::Current().offers;
  EXPECT_THAT(offers, testing::Contains(testing::HasSubstr("8s:-1~16s:255")));
  EXPECT_THAT(offers, testing::Not(testing::Contains(testing::HasSubstr("8s:-1~16s:-1"))));
}

// Volatile reads are covered by goir/gcse.test: the text form has no volatile types.
TEST_F(GcseCandidates, CallsNeverTakePart) {
  const std::string call = "(mul int (fcall int (funcaddr int* g) (argend void)) " + Load("int", 2) + ")";
  const std::vector<std::string> entries = Candidates(Diamond("", Store("int", 4, call), Store("int", 6, call)));
  EXPECT_FALSE(entries.empty());
  for (const std::string& entry : entries) EXPECT_EQ(entry.find("fcall"), std::string::npos) << entry;
}

TEST_F(GcseCandidates, AZeroUnderAnAddressAdditionIsNoCandidate) {
  const std::string address = "(addradd int* (varaddr int* v9) (const int 0))";
  const std::string text = "enter\n" + Store("int", 1, "(load int var=v9 " + address + ")") +
                           Store("int", 2, "(load int var=v9 " + address + ")") + "leave 2\n";
  const std::vector<std::string> entries = Candidates(text);
  EXPECT_FALSE(entries.empty());
  for (const std::string& entry : entries) EXPECT_EQ(entry.find("(const int 0) "), std::string::npos) << entry;
}

TEST_F(Gcse, AKindNoCandidateMayHoldStops) {
  const std::string text = "enter\n" + Store("int", 1, "(gt int " + Load("int", 2) + " " + Load("int", 3) + ")") + "leave 2\n";
  EXPECT_EXIT(RunAsTheCompiler([&] { Run(text); }), testing::ExitedWithCode(3),
              "GoGcseImpl::CollectAllCandidates.*bad cvm");
}

}  // namespace
