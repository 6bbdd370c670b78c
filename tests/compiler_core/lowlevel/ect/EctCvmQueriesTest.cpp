// The code-tree queries over a small tree of stand-in nodes that answer the accessors the
// queries use: equality of trees built apart, constants through casts, runs of one-bits, the
// alignment of symbols and of symbols plus offsets, rotates.
#include "compiler_core/lowlevel/ect/EctCvmQueries.h"
#include "compiler_core/lowlevel/ect/EctCvmTrees.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Builds small trees by hand and puts them to the code-tree queries, so that each answer can be
// checked without a code generator. A node is plain data, and a view of static accessors is the
// template argument through which the queries read it. The fixture owns every node, and its makers
// return plain pointers that become operands of larger nodes. The tests build leaves first,
// combine them, then compare the returned flag and the output arguments with values worked out by
// hand.
struct TreeNode {
  int kind = 0;
  uint16_t parst = 0;
  // Operands are borrowed from the fixture's store. Null means that the operand is absent, as in
  // leaves and in the second place of a cast.
  const TreeNode* first = nullptr;
  const TreeNode* second = nullptr;
  uint64_t constant = 0;
  int location = 0;  // the symbol a reference names
  uint16_t fromType = 0;
};

struct TreeView {
  using Node = TreeNode;
  static int Kind(const Node& n) { return n.kind; }
  static uint16_t Parst(const Node& n) { return n.parst; }
  static const Node* First(const Node& n) { return n.first; }
  static const Node* Second(const Node& n) { return n.second; }
  // Word 0 is the low half and word 1 the high half. For 15 << 32, word 0 reads 0 and word 1 reads
  // 15.
  static uint32_t Constant(const Node& n, int word) { return uint32_t(n.constant >> (32 * word)); }
  static int Location(const Node& n) { return n.location; }
  static uint16_t FromType(const Node& n) { return n.fromType; }
  static int Update(const Node&) { return 0; }
  static int IntrinsicNumber(const Node&) { return 0; }
  // Symbol 1 is aligned to 4 and points to 2-byte objects; symbol 2 answers nothing.
  static std::optional<unsigned> SymbolAlignment(const Node& n) {
    return n.location == 1 ? std::optional<unsigned>(4) : std::nullopt;
  }
  static std::optional<unsigned> PointedToAlignment(const Node& n) {
    return n.location == 1 ? std::optional<unsigned>(2) : std::nullopt;
  }
};

using Queries = EctCvmQueries<TreeView>;
constexpr int kAdd = 10;

class EctCvmQueriesTest : public testing::Test {
protected:
  // A deque keeps references to its elements valid while it grows at the end, so operand pointers
  // taken earlier stay good. A vector could move its nodes and leave those pointers dangling.
  const TreeNode* Make(TreeNode node) { return &nodes_.emplace_back(node); }
  const TreeNode* Constant(uint64_t value) { return Make({EctCvmKind::kConstant, 1, nullptr, nullptr, value}); }
  const TreeNode* Symbol(int location) { return Make({EctCvmKind::kSymbol, 2, nullptr, nullptr, 0, location}); }
  // Kind comes from the caller and is not checked against the operands, so a one-operand node such
  // as an access can pass null for b.
  const TreeNode* Binary(int kind, const TreeNode* a, const TreeNode* b) { return Make({kind, 1, a, b}); }
  const TreeNode* Cast(const TreeNode* a, uint16_t from) { return Make({EctCvmKind::kCast, 1, a, nullptr, 0, 0, from}); }

private:
  std::deque<TreeNode> nodes_;
};

TEST_F(EctCvmQueriesTest, TreesBuiltApartAreEqualWhenEveryNodeIs) {
  const TreeNode* xPlusOne = Binary(kAdd, Symbol(1), Constant(1));
  EXPECT_TRUE(Queries::TreesEqual(xPlusOne, Binary(kAdd, Symbol(1), Constant(1))));
  EXPECT_FALSE(Queries::TreesEqual(xPlusOne, Binary(kAdd, Symbol(1), Constant(2))));
  // Operands are compared by position: 1 + x does not equal x + 1, although addition commutes.
  EXPECT_FALSE(Queries::TreesEqual(xPlusOne, Binary(kAdd, Constant(1), Symbol(1))));
  EXPECT_FALSE(Queries::TreesEqual(xPlusOne, Binary(kAdd, Symbol(2), Constant(1))));
  // The two casts differ only in the type they convert from, 3 against 4, and that alone separates
  // them.
  EXPECT_FALSE(Queries::TreesEqual(Cast(Symbol(1), 3), Cast(Symbol(1), 4)));
  // Null is accepted on either side and equals only null, so a missing operand can be compared
  // without a test beforehand.
  EXPECT_FALSE(Queries::TreesEqual(xPlusOne, nullptr));
  EXPECT_TRUE(Queries::TreesEqual(nullptr, nullptr));
}

TEST_F(EctCvmQueriesTest, ACastOfAConstantIsAConstantOnlyWhenAskedToLookThrough) {
  const TreeNode* cast = Cast(Constant(0x12345678), 2);
  int32_t word = 0;
  // The flag decides whether casts are looked through. The last argument picks the 32-bit word,
  // here the low one.
  EXPECT_FALSE(Queries::ConstantWord(*cast, false, word, 0));
  EXPECT_TRUE(Queries::ConstantWord(*cast, true, word, 0));
  EXPECT_EQ(word, 0x12345678);
  // Looking through casts ends at a symbol here, which holds no constant, so the answer is null.
  EXPECT_EQ(Queries::AsConstant(*Cast(Symbol(1), 2), true), nullptr);
}

TEST_F(EctCvmQueriesTest, RunsOfOneBits) {
  int width = 0;
  int shift = 0;
  // The run of four ones starts at bit 32, so both words have to be considered. The low word alone
  // would read as zero.
  EXPECT_TRUE(Queries::IsBitRun(*Constant(uint64_t(15) << 32), false, width, shift));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(shift, 32);
  // 5 is binary 101, two ones with a gap between them. Zero has no ones and so is no run either.
  EXPECT_FALSE(Queries::IsBitRun(*Constant(5), false, width, shift));
  EXPECT_FALSE(Queries::IsBitRun(*Constant(0), false, width, shift));
  // A run that fills all 64 bits is the boundary case, since a 64-bit shift by 64 is undefined in
  // C++.
  EXPECT_TRUE(Queries::IsBitRun(*Constant(~uint64_t(0)), false, width, shift));
  EXPECT_EQ(width, 64);
}

TEST_F(EctCvmQueriesTest, AlignmentOfSymbolsAccessesAndOffsets) {
  unsigned alignment = 0;
  // The result is the smaller of the symbol's alignment and the lowest set bit of the offset. For
  // symbol 1 and offset 6 that is min(4, 2) = 2.
  EXPECT_TRUE(Queries::Alignment(*Binary(EctCvmKind::kSymbolPlusOffset, Symbol(1), Constant(6)), alignment));
  EXPECT_EQ(alignment, 2u);
  // Offset 5 is odd and leaves 1, while 8 would allow 8 but is capped by the symbol's 4. The first
  // pair fixes the element type as unsigned int, so -2 arrives as 0xFFFFFFFE, whose lowest set bit
  // is still 2.
  for (auto [offset, expected] : {std::pair{5u, 1u}, {12u, 4u}, {8u, 4u}, {4u, 4u}, {uint64_t(-2), 2u}}) {
    ASSERT_TRUE(Queries::Alignment(*Binary(EctCvmKind::kSymbolPlusOffset, Symbol(1), Constant(offset)), alignment));
    EXPECT_EQ(alignment, expected) << offset;
  }
  EXPECT_TRUE(Queries::Alignment(*Symbol(1), alignment));
  EXPECT_EQ(alignment, 4u);
  // An access takes the alignment of the object pointed to, 2, and not the symbol's own 4.
  EXPECT_TRUE(Queries::Alignment(*Binary(EctCvmKind::kSymbolAccess, Symbol(1), nullptr), alignment));
  EXPECT_EQ(alignment, 2u);
  // Neither a symbol without a known alignment nor a bare constant gives an answer, even though 4
  // is itself a multiple of 4.
  EXPECT_FALSE(Queries::Alignment(*Symbol(2), alignment));
  EXPECT_FALSE(Queries::Alignment(*Constant(4), alignment));
}

TEST_F(EctCvmQueriesTest, ARotateShiftsOneValueBothWaysByTheWidth) {
  // The shifted value is passed twice so that a test can give the two shifts different operands.
  // The first shift goes left and the second right.
  auto rotate = [&](const TreeNode* value, const TreeNode* other, const TreeNode* left, const TreeNode* right) {
    return Binary(EctCvmKind::kRotate, Binary(EctCvmKind::kShiftLeft, value, left),
                  Binary(EctCvmKind::kShiftRight, other, right));
  };
  // The amounts must add up to the width: 3 + 5 = 8 is accepted, while 3 + 4 = 7 below is not.
  EXPECT_TRUE(Queries::IsRotate(*rotate(Symbol(1), Symbol(1), Constant(3), Constant(5)), 8));
  EXPECT_FALSE(Queries::IsRotate(*rotate(Symbol(1), Symbol(2), Constant(3), Constant(5)), 8));
  EXPECT_FALSE(Queries::IsRotate(*rotate(Symbol(1), Symbol(1), Constant(3), Constant(4)), 8));
  // With a variable amount the right shift must be the width minus that same amount. The
  // subtraction gets its own Symbol(3) node, so the amounts match as trees and not as pointers.
  // Subtracting from 8 at width 16 fails.
  const TreeNode* amount = Symbol(3);
  EXPECT_TRUE(Queries::IsRotate(
      *rotate(Symbol(1), Symbol(1), amount, Binary(EctCvmKind::kSubtraction, Constant(16), Symbol(3))), 16));
  EXPECT_FALSE(Queries::IsRotate(
      *rotate(Symbol(1), Symbol(1), amount, Binary(EctCvmKind::kSubtraction, Constant(8), Symbol(3))), 16));
}

}  // namespace
