// Functions of 20,000 blocks: a chain of ifs, 20,000 nested ifs and 20,000 nested loops are
// built, cleaned up, laid out and linearised without deep recursion anywhere.
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <sstream>

namespace {

constexpr int32_t kDepth = 20000;

// Labels of the text form are numbered: label `role` (0 to 3) of the i-th construct.
std::string L(int32_t role, int32_t i) { return "L" + std::to_string(i * 4 + role + 1); }

// if (x) s = i; for each i, one after the other.
std::string IfChain() {
  std::ostringstream text;
  text << "enter\n";
  for (int32_t i = 0; i < kDepth; ++i)
    text << "jumpt " << L(0, i) << ' ' << kLoadOfV1 << "\njump " << L(1, i) << "\nlabel " << L(0, i)
         << "\nexpr (store int var=v2 off=0 (varaddr int* v2) (const int " << i % 100 << "))\njump " << L(1, i)
         << "\nlabel " << L(1, i) << '\n';
  text << "leave 2\n";
  return text.str();
}

// if (x) { s = i; if (x) { ... } }, each if inside the one before.
std::string NestedIfs() {
  std::ostringstream text;
  text << "enter\n";
  for (int32_t i = 0; i < kDepth; ++i)
    text << "jumpt " << L(0, i) << ' ' << kLoadOfV1 << "\njump " << L(1, i) << "\nlabel " << L(1, i)
         << "\nexpr (store int var=v2 off=0 (varaddr int* v2) (const int 1))\n";
  for (int32_t i = kDepth - 1; i >= 0; --i) text << "jump " << L(0, i) << "\nlabel " << L(0, i) << '\n';
  text << "leave 2\n";
  return text.str();
}

// Each loop holds the next one: header H, inner loop, latch X, which leaves to the outer latch.
std::string NestedLoops() {
  std::ostringstream text;
  const std::string done = L(2, 0);
  text << "enter\njump " << L(0, 0) << '\n';
  for (int32_t i = 0; i < kDepth; ++i)
    text << "label " << L(0, i) << "\njumpt " << L(1, i) << ' ' << kLoadOfV1 << "\njump "
         << (i + 1 < kDepth ? L(0, i + 1) : L(1, i)) << '\n';
  for (int32_t i = kDepth - 1; i >= 0; --i)
    text << "label " << L(1, i) << "\nexpr (postinc int var=v2 off=0 step=1 (varaddr int* v2))\njumpt " << L(0, i)
         << ' ' << kLoadOfV1 << "\njump " << (i > 0 ? L(1, i - 1) : done) << '\n';
  text << "label " << done << "\nleave 2\n";
  return text.str();
}

class LargeFunctions : public FlowFixture {};

TEST_F(LargeFunctions, DeepAndLongGraphsAreBuiltCleanedAndLaidOut) {
  Settings(go_level_high);
  for (const std::string& text : {IfChain(), NestedIfs(), NestedLoops()}) {
    Reset();
    GoCtrlFlow& flow = Cleaned(text);
    ASSERT_NE(flow.LoopTree(), nullptr);
    function.SimplifyAndPrune(GoPassArgs{});
    flow.Linearize(function.RootList(), true, false);
    // The linearised function starts at its entry and ends every path in a transfer.
    const GoRootCvm* first = function.RootList().First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind(), go_enter);
    EXPECT_FALSE(function.TakeCapped());
  }
}

}  // namespace
