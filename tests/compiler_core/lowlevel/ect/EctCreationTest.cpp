// Creation against forms worked out by hand: folding, the canonical operand order, the
// rules of each operator family, casts, replacement, carries and borrows, and the requests
// that are consistency failures.
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <functional>

namespace {

// Both overloads pass 10 as the last argument, so the cases below differ only in operator, size
// and operands.
Ref Create(int op, uint32_t size, const Ref& a, const Ref& b) { return EctValueNumber::Create(op, size, a, b, 10); }
// This overload takes no size, because a unary request works at the size of its operand. Only
// unary operators may come here; the last test of the file shows kAdd being refused.
Ref Create(int op, const Ref& a) { return EctValueNumber::Create(op, a, 10); }

// Both sides are closures, so nothing is created while a table is being built. Each request runs
// inside ExpectAll when its case is reached, and the closures read the fixture's unknowns by
// reference.
struct Case {
  const char* what;
  std::function<Ref()> made;
  std::function<Ref()> expected;
};

// Forms are compared, not numeric results. An expected side written with Node spells out operator,
// size and operands. One written with Create goes through creation itself, so it shows only that
// two requests end at the same value, not what that value looks like.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Ref made = c.made();
    const Ref expected = c.expected();
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // failing case of a table.
    EXPECT_TRUE(made.SameValue(expected)) << c.what << ": made " << made.Text() << ", expected " << expected.Text();
  }
}

// googletest constructs a new fixture object for each test, so no unknown is shared between tests.
// Members are initialised in declaration order, which makes x before y and b8 before c8. The
// expected forms put the earlier unknown first, as when c8 < b8 becomes b8 > c8, so check them
// before reordering these members.
class EctCreationTest : public testing::Test {
protected:
  Ref x = Unknown(16);
  Ref y = Unknown(16);
  Ref z = Unknown(16);
  // The 8-bit unknowns show where a rule depends on the operand's width and where on the
  // request's: b8 << 9 is 0 when asked at 8 bits but remains a shift when asked at 16.
  Ref b8 = Unknown(8);
  Ref c8 = Unknown(8);
  Ref p = Unknown(16);
  Ref q = Unknown(16);
};

// Constants carry no size, so sums are not cut to the request: 255 + 1 at 8 bits stays 256.
// Comparisons do cut their operands, so 256 == 0 at 8 bits is 1. A division by zero has no value
// to fold to and stays a node. The arithmetic shift of 0x8000 by 80 copies bit 15, the sign at 16
// bits, into all 64 bits.
TEST_F(EctCreationTest, FoldingOrderAndTheLoopOverFactories) {
  ExpectAll({
      {"-(-x)", [&] { return Create(Op::kNeg, Create(Op::kNeg, x)); }, [&] { return x; }},
      {"!0", [&] { return Create(Op::kNot, Constant(0)); }, [&] { return Constant(1); }},
      {"c + x puts the constant second", [&] { return Create(Op::kAdd, 16, Constant(7), x); },
       [&] { return Node(Op::kAdd, 16, x, Constant(7)); }},
      {"y + x is x + y", [&] { return Create(Op::kAdd, 16, y, x); }, [&] { return Create(Op::kAdd, 16, x, y); }},
      {"x * 8 is a shift", [&] { return Create(Op::kMul, 16, x, Constant(8)); },
       [&] { return Node(Op::kLSL, 16, x, Constant(3)); }},
      {"folding does not wrap", [&] { return Create(Op::kAdd, 8, Constant(255), Constant(1)); },
       [&] { return Constant(256); }},
      {"0 - 1 is all ones", [&] { return Create(Op::kSub, 8, Constant(0), Constant(1)); },
       [&] { return Constant(~uint64_t(0)); }},
      {"6 / 0 is made", [&] { return Create(Op::kDiv, 16, Constant(6), Constant(0)); },
       [&] { return Node(Op::kDiv, 16, Constant(6), Constant(0)); }},
      {"6 / 3", [&] { return Create(Op::kDiv, 16, Constant(6), Constant(3)); }, [&] { return Constant(2); }},
      {"x < y with the operands exchanged is y > x of size 1", [&] { return Create(Op::kCmpLt, 8, c8, b8); },
       [&] { return Node(Op::kCmpGt, 1, b8, c8); }},
      {"comparisons of constants take the size", [&] { return Create(Op::kCmpEq, 8, Constant(256), Constant(0)); },
       [&] { return Constant(1); }},
      {"a shift by 64 or more", [&] { return Create(Op::kLSR, 64, Constant(0x8000), Constant(80)); },
       [&] { return Constant(0); }},
      {"an arithmetic shift by 64 or more", [&] { return Create(Op::kASR, 16, Constant(0x8000), Constant(80)); },
       [&] { return Constant(~uint64_t(0)); }},
  });
}

// CreateCast takes the target size first, then the number of source bits. From 8 bits, 0x1FF keeps
// only 0xFF. Signed, 0x80 has bit 7 set, so bits 8 to 15 are filled and the result is 0xFF80, cut
// at the 16-bit target. Replace simplifies again after substituting: x + 2 with 3 for x folds to
// 5.
TEST_F(EctCreationTest, CastsAndReplacement) {
  ExpectAll({
      {"unsigned cast of 0x1FF from 8", [&] { return EctValueNumber::CreateCast(16, 8, false, Constant(0x1FF), 10); },
       [&] { return Constant(0xFF); }},
      {"signed cast of 0x80 from 8", [&] { return EctValueNumber::CreateCast(16, 8, true, Constant(0x80), 10); },
       [&] { return Constant(0xFF80); }},
      {"a signed cast of what is no wider", [&] { return EctValueNumber::CreateCast(16, 16, true, x, 10); },
       [&] { return x; }},
      {"an unsigned cast to the value's own size is a mask", [&] { return x.Cast(16, 8, false); },
       [&] { return Node(Op::kAnd, 16, x, Constant(0xFF)); }},
      {"the low bits of a mask are an 8-bit mask", [&] { return Node(Op::kAnd, 16, x, Constant(0xFF)).LowBits(8); },
       [&] { return Node(Op::kAnd, 8, x, Constant(0xFF)); }},
      {"the low bits of a sum", [&] { return (x + y).LowBits(8); },
       [&] { return Node(Op::kAnd, 8, x + y, Constant(0xFF)); }},
      {"x + 2 with x as 3", [&] { return Create(Op::kAdd, 16, x, Constant(2)).Replace(x, Constant(3)); },
       [&] { return Constant(5); }},
      {"x + 1 with x as y", [&] { return Create(Op::kAdd, 16, x, Constant(1)).Replace(x, y); },
       [&] { return Create(Op::kAdd, 16, y, Constant(1)); }},
  });
}

// Whether a constant counts as -1 depends on the size: 255 is all ones at 8 bits, so the product
// is a negation, but at 16 bits it is an ordinary factor. Subtracted constants turn into added
// ones modulo 2^size: x - 5 adds 0x10000 - 5 = 0xFFFB, and (x - 3) + 5 adds 0xFFFD + 5 = 0x10002,
// which is 2 at 16 bits.
TEST_F(EctCreationTest, UnaryMultiplicativeAndAdditiveRules) {
  ExpectAll({
      {"x * 1", [&] { return Create(Op::kMul, 16, x, Constant(1)); }, [&] { return x; }},
      {"x * 255 at 8 bits", [&] { return Create(Op::kMul, 8, b8, Constant(255)); },
       [&] { return Node(Op::kNeg, 8, b8); }},
      {"x * 255 at 16 bits", [&] { return Create(Op::kMul, 16, x, Constant(255)); },
       [&] { return Node(Op::kMul, 16, x, Constant(255)); }},
      {"x / 4", [&] { return Create(Op::kDiv, 16, x, Constant(4)); },
       [&] { return Node(Op::kLSR, 16, x, Constant(2)); }},
      {"x % 8", [&] { return Create(Op::kMod, 16, x, Constant(8)); },
       [&] { return Node(Op::kAnd, 16, x, Constant(7)); }},
      {"signed x % 1 is made", [&] { return Create(Op::kSMod, 16, x, Constant(1)); },
       [&] { return Node(Op::kSMod, 16, x, Constant(1)); }},
      {"signed x / -1 at 16 bits", [&] { return x.SDiv(Ref::FromConstant(-1), 16); },
       [&] { return Node(Op::kSDiv, 16, x, Constant(0xFFFF)); }},
      {"x + x", [&] { return Create(Op::kAdd, 16, x, x); }, [&] { return Node(Op::kLSL, 16, x, Constant(1)); }},
      {"x * 3 + x * 5",
       [&] { return Create(Op::kAdd, 16, Create(Op::kMul, 16, x, Constant(3)), Create(Op::kMul, 16, x, Constant(5))); },
       [&] { return Node(Op::kLSL, 16, x, Constant(3)); }},
      {"x - 5", [&] { return Create(Op::kSub, 16, x, Constant(5)); },
       [&] { return Node(Op::kAdd, 16, x, Constant(0xFFFB)); }},
      {"(x + y) - (x + z)",
       [&] { return Create(Op::kSub, 16, Create(Op::kAdd, 16, x, y), Create(Op::kAdd, 16, x, z)); },
       [&] { return Create(Op::kSub, 16, y, z); }},
      {"(x - 3) + 5", [&] { return Create(Op::kAdd, 16, Create(Op::kSub, 16, x, Constant(3)), Constant(5)); },
       [&] { return Node(Op::kAdd, 16, x, Constant(2)); }},
      {"!(x < y)", [&] { return Create(Op::kNot, Create(Op::kCmpLt, 16, x, y)); },
       [&] { return Node(Op::kCmpGe, 1, x, y); }},
      {"!x", [&] { return Create(Op::kNot, x); }, [&] { return Node(Op::kCmpEq, 1, x, Constant(0)); }},
      {"-(p - q)", [&] { return Create(Op::kNeg, Create(Op::kSub, 16, p, q)); },
       [&] { return Create(Op::kSub, 16, q, p); }},
  });
  // At 64 bits the divisor -1 keeps its full width and the division becomes a negation. The 16-bit
  // case in the table keeps the division, with 0xFFFF as its divisor.
  Ref wide = Unknown(64);
  EXPECT_TRUE(wide.SDiv(Ref::FromConstant(-1), 64).SameValue(Node(Op::kNeg, 64, wide)));
}

// Many of these rules rest on which bits can be nonzero. An 8-bit value shifted right by 4 fits in
// 4 bits, so the extension mask 0xFF narrows to 0xF. Shifting left and back by 3 clears the top
// three bits, leaving the mask 0xFFFF >> 3 = 0x1FFF. Operands with no bit in common turn xor into
// or, and a value whose bit 7 is known zero extends the same way signed or unsigned.
TEST_F(EctCreationTest, BitwiseShiftComparisonAndCastRules) {
  ExpectAll({
      {"x & 0xFFFF", [&] { return Create(Op::kAnd, 16, x, Constant(0xFFFF)); }, [&] { return x; }},
      {"x & 0xFF is made", [&] { return Create(Op::kAnd, 16, x, Constant(0xFF)); },
       [&] { return Node(Op::kAnd, 16, x, Constant(0xFF)); }},
      {"x & ~x", [&] { return Create(Op::kAnd, 16, x, Create(Op::kInv, x)); }, [&] { return Constant(0); }},
      {"(x << 8) & 0xFF", [&] { return Create(Op::kAnd, 16, Create(Op::kLSL, 16, x, Constant(8)), Constant(0xFF)); },
       [&] { return Constant(0); }},
      {"zero extension of x from 8", [&] { return Create(Op::kUCast, 16, x, Constant(8)); },
       [&] { return Node(Op::kAnd, 16, x, Constant(0xFF)); }},
      {"zero extension of an 8-bit x >> 4",
       [&] { return Create(Op::kUCast, 16, Create(Op::kLSR, 8, b8, Constant(4)), Constant(8)); },
       [&] { return Node(Op::kAnd, 16, Node(Op::kLSR, 8, b8, Constant(4)), Constant(0xF)); }},
      {"x << 70", [&] { return Create(Op::kLSL, 16, x, Constant(70)); }, [&] { return Constant(0); }},
      {"x << 9 at 8 bits", [&] { return Create(Op::kLSL, 8, b8, Constant(9)); }, [&] { return Constant(0); }},
      {"x << 9 of an 8-bit x at 16 bits", [&] { return Create(Op::kLSL, 16, b8, Constant(9)); },
       [&] { return Node(Op::kLSL, 16, b8, Constant(9)); }},
      {"(x << 3) >> 3", [&] { return Create(Op::kLSR, 16, Create(Op::kLSL, 16, x, Constant(3)), Constant(3)); },
       [&] { return Node(Op::kAnd, 16, x, Constant(0x1FFF)); }},
      {"(x & 0xF0) | (x & 0x0F)",
       [&] {
         // Both halves mask the same x, so the masks can be joined: 0xF0 | 0x0F = 0xFF.
         return Create(Op::kIor, 16, Create(Op::kAnd, 16, x, Constant(0xF0)), Create(Op::kAnd, 16, x, Constant(0x0F)));
       },
       [&] { return Node(Op::kAnd, 16, x, Constant(0xFF)); }},
      {"(x & 0x0F) ^ 0xF0", [&] { return Create(Op::kXor, 8, Create(Op::kAnd, 8, b8, Constant(0x0F)), Constant(0xF0)); },
       [&] { return Node(Op::kIor, 8, Node(Op::kAnd, 8, b8, Constant(0x0F)), Constant(0xF0)); }},
      {"5 < x", [&] { return Create(Op::kCmpLt, 8, Constant(5), b8); },
       [&] { return Node(Op::kCmpGt, 1, b8, Constant(5)); }},
      {"x == x", [&] { return Create(Op::kCmpEq, 8, b8, b8); }, [&] { return Constant(1); }},
      {"a 16-bit value compared at 8 bits is cut to them", [&] { return Create(Op::kCmpEq, 8, x, Constant(3)); },
       [&] { return Node(Op::kCmpEq, 1, Node(Op::kAnd, 8, x, Constant(0xFF)), Constant(3)); }},
      {"sign extension of x & 0x7F from 8",
       [&] { return Create(Op::kSCast, 16, Create(Op::kAnd, 16, x, Constant(0x7F)), Constant(8)); },
       [&] { return EctValueNumber::CreateCast(16, 8, false, Create(Op::kAnd, 16, x, Constant(0x7F)), 10); }},
  });
}

// Carry is handed the result as its last argument. At 8 bits, 0x80 + 0x80 is 0x100, so the result
// byte is 0 while both top bits are 1, which means a carry left the byte.
TEST_F(EctCreationTest, CarriesAndBorrowsAreOneBitValuesOfTheTopBits) {
  ExpectAll({
      {"0x80 + 0x80 = 0", [&] { return Ref::Carry(Op::kAdd, 8, Constant(0x80), Constant(0x80), Constant(0)); },
       [&] { return Constant(1); }},
      {"1 + 2 = 3", [&] { return Ref::Carry(Op::kAdd, 8, Constant(1), Constant(2), Constant(3)); },
       [&] { return Constant(0); }},
      {"a - a = 0", [&] { return Ref::Carry(Op::kSub, 8, b8, b8, Constant(0)); }, [&] { return Constant(0); }},
  });
  // With unknown operands the carry cannot fold to a constant. Only its outermost operator and its
  // size are checked, so the form below the or is free to change.
  Ref r = b8 + c8;
  Ref carry = Ref::Carry(Op::kAdd, 8, b8, c8, r);
  EXPECT_TRUE(carry.IsOperator(Op::kIor)) << carry.Text();
  EXPECT_EQ(carry.Size(), 1u);
  // Every pair of top bits and result bit gives the carry of an addition and the borrow of a
  // subtraction.
  for (uint64_t a = 0; a < 256; a += 17)
    for (uint64_t b = 0; b < 256; b += 13) {
      // The expected carry is bit 8 of the uncut sum, since + binds tighter than >> and >> tighter
      // than &. For a = 238 and b = 26 the sum is 264: the result byte is 8 and the carry 1.
      EXPECT_TRUE(Ref::Carry(Op::kAdd, 8, Constant(a), Constant(b), Constant((a + b) & 0xFF))
                      .IsConstantEqual((a + b) >> 8 & 1));
      // A borrow is needed exactly when a < b, unsigned. For a = 17 and b = 26 the difference
      // wraps, its low byte is 0xF7 and the borrow is 1.
      EXPECT_TRUE(Ref::Carry(Op::kSub, 8, Constant(a), Constant(b), Constant((a - b) & 0xFF)).IsConstantEqual(a < b));
    }
  // Only kAdd and kSub are used for carries here; a multiplication must stop with an internal
  // error. The message is searched for inside the report, so other text around it does not matter.
  const std::string report = StopReport([&] { Ref::Carry(Op::kMul, 8, b8, c8, r); });
  EXPECT_NE(report.find(InternalErrorReport("EctValueNumberFactory::CreateCarry - Illegal operator")),
            std::string::npos)
      << report;
}

TEST_F(EctCreationTest, TheHandleOperatorsAndBitTests) {
  // Comparing two handles with == gives a one-or-zero value, not a bool, which is why the result
  // is tested with IsConstantEqual.
  EXPECT_TRUE((Constant(3) == Constant(3)).IsConstantEqual(1));
  EXPECT_TRUE((Constant(3) != Constant(3)).IsConstantEqual(0));
  // SignBit takes a width while Bit takes a position counted from 0: width 8 reads bit 7, which is
  // 0x80.
  EXPECT_TRUE(Constant(0x80).SignBit(8).IsConstantEqual(1));
  EXPECT_TRUE(Constant(0x40).Bit(6).IsConstantEqual(1));
  EXPECT_TRUE(Constant(0x40).InvertedBit(6).IsConstantEqual(0));
  // 0x100 has only bit 8 set, just above the eight bits tested.
  EXPECT_TRUE(Constant(0x100).LowBitsZero(8).IsConstantEqual(1));
  // The arithmetic shift keeps the sign of an 8-bit value, the plain one shifts in zeros.
  EXPECT_EQ(Constant(0x80).Asr(Constant(1), 8).GetValue64(64, false), 0xFFFFFFFFFFFFFFC0);
  EXPECT_TRUE((Constant(0x80) >> Constant(1)).IsConstantEqual(0x40));
  // The compound assignment works on a second handle, leaving x as the reference to compare with.
  Ref sum = x;
  sum += Constant(0);
  EXPECT_TRUE(sum.SameValue(x));
  // With a zero operand and a zero third argument, both three-operand forms must reduce to x
  // itself rather than leave a node behind.
  EXPECT_TRUE(AddC(x, Constant(0), Constant(0), 16).SameValue(x));
  EXPECT_TRUE(SubC(x, Constant(0), Constant(0), 16).SameValue(x));
}

TEST_F(EctCreationTest, SplittingAnAddressIntoItsObjectAndOffset) {
  Ref base = Ref::MakeBaseAddress(24, "CSTACK", false);
  Ref found;
  Ref offset;
  // The two constants are gathered into one offset, 4 + 2 = 6. ASSERT is used because the checks
  // after it read the outputs of the split.
  ASSERT_TRUE(((base + Constant(4)) + Constant(2)).SplitBaseAddress(found, offset));
  EXPECT_TRUE(found.SameValue(base));
  EXPECT_TRUE(offset.IsConstantEqual(6));
  const PaLocation place = PaLocation::ForNamedPlace("buffer", 0, 0);
  // The output starts as a different place, so the equality below holds only if SplitLocation has
  // really written it.
  PaLocation location = PaLocation::ForNamedPlace("other", 0, 0);
  ASSERT_TRUE((Ref::MakeLocation(24, place) + Constant(3)).SplitLocation(location, offset));
  EXPECT_TRUE(location == place);
  EXPECT_TRUE(offset.IsConstantEqual(3));
  // An unknown offset makes the split answer false, even though the sum does contain a location.
  EXPECT_FALSE((Ref::MakeLocation(24, place) + x).SplitLocation(location, offset));
}

TEST_F(EctCreationTest, RequestsThatAreConsistencyFailures) {
  EXPECT_INTERNAL_ERROR(Create(Op::kAdd, x), "EctValueNumber::Create(op, vn)", "Not a unary operator");
  // SubB exists as a function but has no meaning as a three-operand request, so the error comes
  // from the three-operand Create.
  EXPECT_INTERNAL_ERROR(SubB(x, y, z, 16), "EctValueNumber::Create(3)", "Illegal operator");
  EXPECT_INTERNAL_ERROR(EctValueNumber::GetFactory(Op::kLAnd), "EctValueNumber::GetFactory", "Not a binary operator");
  // The report names GetFactory although the call is to Create: binary creation looks up the
  // operator's factory, and that lookup is what refuses kSatAdd.
  EXPECT_INTERNAL_ERROR(Create(Op::kSatAdd, 16, x, y), "EctValueNumber::GetFactory", "Not a binary operator");
  // Flipping is defined for comparisons only, as when an exchange of operands turns < into >.
  EXPECT_INTERNAL_ERROR(EctValueNumber::FlipCondition(Op::kAdd), "EctValueNumber::FlipCondition",
                        "Not a conditional operator");
  EXPECT_INTERNAL_ERROR(EctValueNumber::CmpFactory(Op::kAdd, Constant(1), Constant(2)), "EctValueNumber::CmpFactory",
                        "Illegal operator");
}

}  // namespace
