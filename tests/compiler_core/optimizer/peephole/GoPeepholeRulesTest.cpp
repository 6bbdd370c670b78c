// The peephole rules on one stored expression: each row gives the text before and after, and
// the two agree on the demanded bits for every input of the variables they load.
#include "tests/compiler_core/optimizer/peephole/PeepholeFixture.h"

#include "compiler_core/optimizer/ir/GoAnnotation.h"

#include <memory>

namespace {

struct Row {
  const char* type;  // of the stored value
  uint64_t mask;     // the bits demanded of it; 0 for all
  const char* in;
  const char* out;
};

class PeepholeRules : public PeepholeFixture {
protected:
  void Check(const Row& row) {
    Build(StoreOf(row.type, row.in));
    const std::unique_ptr<GoExprCvm> original(StoredValue()->Clone(Universe().Maker()));
    const uint64_t mask = row.mask ? row.mask : GoBitWidthMask(GoPeepholeBits(original->Type()));
    {
      GoPeephole peephole(Shared());
      if (row.mask == 0) {
        peephole.Optimize();
      } else {
        int changes = 0;
        while (peephole.SimplifiesWithValue(StoredValue(), row.mask)) ASSERT_LT(++changes, 100) << row.in;
      }
    }
    EXPECT_EQ(Printed(StoredValue()), Expand(row.out)) << row.in;
    std::string why;
    EXPECT_TRUE(KeepsDemandedBits(original.get(), StoredValue(), mask, &why)) << row.in << " " << why;
  }
};

TEST_F(PeepholeRules, RewritesKeepTheDemandedBits) {
  const Row rows[] = {
      // An operand that cannot change a demanded bit goes.
      {"int", 0xFF, "(add int xi (const int 256))", "xi"},
      {"uchar", 0, "(and uchar (or uchar xc (const uchar 240)) (const uchar 15))", "(and uchar xc (const uchar 15))"},
      {"uchar", 0, "(and uchar (or uchar xc (const uchar 15)) (const uchar 240))", "(and uchar xc (const uchar 240))"},
      {"int", 0, "(shl int xi (and uchar yc (const uchar 255)))", "(shl int xi yc)"},
      {"int", 0, "(xor int (and int xi (const int 15)) (and int yi (const int 240)))",
       "(xor int (and int xi (const int 15)) (and int yi (const int 240)))"},
      // The bits a signed right shift copies from the sign keep the operand's sign demanded.
      {"int", 0x8000, "(shr int (add int xi yi) (const uchar 2))", "(shr int (add int xi yi) (const uchar 2))"},
      {"uint", 0x8000, "(shr uint (add uint xu yu) (const uchar 2))", "(const uint 0)"},
      // Known values.
      {"int", 0, "(and int (shl int xi (const uchar 4)) (const int 15))", "(const int 0)"},
      {"uchar", 0, "(or uchar (or uchar xc (const uchar 15)) (const uchar 240))", "(const uchar 255)"},
      // Constants last, gathered, chains rotated.
      {"int", 0, "(add int (const int 3) xi)", "(add int xi (const int 3))"},
      {"int", 0, "(add int (add int xi (const int 3)) (const int 5))", "(add int xi (const int 8))"},
      {"int", 0, "(sub int (add int xi (const int 3)) (const int 5))", "(add int xi (const int -2))"},
      {"int", 0, "(add int (add int xi (const int 3)) yi)", "(add int (add int xi yi) (const int 3))"},
      {"int", 0, "(mul int (const int 3) (mul int xi (const int 5)))", "(mul int xi (const int 15))"},
      {"int", 0, "(addradd int* (addradd int* p (const int 4)) xi)", "(addradd int* (addradd int* p xi) (const int 4))"},
      // Shifts.
      {"int", 0, "(and int (shl int xi (const uchar 2)) (shl int yi (const uchar 2)))",
       "(shl int (and int xi yi) (const uchar 2))"},
      {"uint", 0, "(shl uint (shr uint xu (const uchar 4)) (const uchar 4))", "(and uint xu (const uint 65520))"},
      {"int", 0, "(shl int (shr int xi (const uchar 4)) (const uchar 4))", "(and int xi (const int -16))"},
      {"int", 0, "(shr int (shl int xi (const uchar 4)) (const uchar 4))",
       "(shr int (shl int xi (const uchar 4)) (const uchar 4))"},
      // Shifts of shifts: one shift, and a mask where they go opposite ways.
      {"uint", 0, "(shl uint (shl uint xu (const uchar 2)) (const uchar 3))", "(shl uint xu (const uchar 5))"},
      {"int", 0, "(shr int (shr int xi (const uchar 3)) (const uchar 4))", "(shr int xi (const uchar 7))"},
      {"int", 0, "(shr int (shr int xi (const uchar 9)) (const uchar 7))",
       "(shr int (shr int xi (const uchar 9)) (const uchar 7))"},
      {"uint", 0, "(shr uint (shr uint xu (const uchar 9)) (const uchar 7))", "(const uint 0)"},
      {"uint", 0, "(shr uint (shl uint xu (const uchar 4)) (const uchar 6))",
       "(and uint (shr uint xu (const uchar 2)) (const uint 1023))"},
      {"uint", 0, "(shr uint (shl uint xu (const uchar 6)) (const uchar 4))",
       "(and uint (shl uint xu (const uchar 2)) (const uint 4092))"},
      {"int", 0, "(shl int (shr int xi (const uchar 6)) (const uchar 4))",
       "(and int (shr int xi (const uchar 2)) (const int -16))"},
      {"int", 0, "(shl int (shr int xi (const uchar 2)) (const uchar 5))",
       "(and int (shl int xi (const uchar 3)) (const int -32))"},
      {"uchar", 0, "(shr uchar (shl uchar xc (const uchar 3)) (const uchar 1))",
       "(and uchar (shl uchar xc (const uchar 2)) (const uchar 124))"},
      {"uchar", 0, "(shl uchar (shr uchar xc (const uchar 1)) (const uchar 3))",
       "(and uchar (shl uchar xc (const uchar 2)) (const uchar 248))"},
      // Shifts meet through the operations between them, whose constants move across.
      {"uchar", 0, "(shl uchar (add uchar (shl uchar xc (const uchar 2)) (const uchar 4)) (const uchar 1))",
       "(shl uchar (add uchar xc (const uchar 1)) (const uchar 3))"},
      {"uchar", 0, "(shl uchar (add uchar (shl uchar xc (const uchar 2)) (const uchar 5)) (const uchar 1))",
       "(shl uchar (add uchar (shl uchar xc (const uchar 2)) (const uchar 5)) (const uchar 1))"},
      {"uint", 0, "(shl uint (and uint (shr uint xu (const uchar 3)) (const uint 31)) (const uchar 3))",
       "(and uint xu (const uint 248))"},
      {"int", 0, "(shl int (mul int (shl int xi (const uchar 2)) (const int 3)) (const uchar 1))",
       "(shl int (mul int xi (const int 3)) (const uchar 3))"},
      {"uint", 0, "(shl uint (conv uint (shl int xi (const uchar 2))) (const uchar 3))",
       "(shl uint (conv uint flag=1 xi) (const uchar 5))"},
      {"uchar", 0, "(shl uchar (or uchar (shl uchar xc (const uchar 4)) (const uchar 3)) (const uchar 2))",
       "(shl uchar (or uchar (shl uchar xc (const uchar 4)) (const uchar 3)) (const uchar 2))"},
      {"uchar", 0x1F, "(shr uchar (add uchar (shr uchar xc (const uchar 2)) (const uchar 3)) (const uchar 1))",
       "(shr uchar (add uchar xc (const uchar 12)) (const uchar 3))"},
      {"uchar", 0, "(shr uchar (add uchar (shr uchar xc (const uchar 2)) (const uchar 3)) (const uchar 1))",
       "(shr uchar (add uchar (shr uchar xc (const uchar 2)) (const uchar 3)) (const uchar 1))"},
      // A signed value shifted left and back right: one operand where the sign copies are not demanded.
      {"int", 0xFF, "(shr int (shl int xi (const uchar 8)) (const uchar 8))", "xi"},
      // A right shift of a bitwise operation with a constant shifts the constant.
      {"uint", 0, "(shr uint (and uint xu (const uint 65280)) (const uchar 8))", "(shr uint xu (const uchar 8))"},
      {"int", 0, "(shr int (or int xi (const int 4096)) (const uchar 4))",
       "(or int (shr int xi (const uchar 4)) (const int 256))"},
      {"int", 0, "(shr int (and int xi (const int -256)) (const uchar 8))", "(shr int xi (const uchar 8))"},
      {"uchar", 0, "(shr uchar (xor uchar xc (const uchar 165)) (const uchar 2))",
       "(xor uchar (shr uchar xc (const uchar 2)) (const uchar 41))"},
      // Constants gathered through the operators they pass: sums through products and
      // shifts, masks through ors and ors through masks, whatever the signedness.
      {"int", 0, "(add int (mul int (add int xi (const int 3)) (const int 5)) (const int 2))",
       "(add int (mul int xi (const int 5)) (const int 17))"},
      {"uint", 0, "(add uint (shl uint (add uint xu (const uint 3)) (const uchar 2)) (const uint 1))",
       "(add uint (shl uint xu (const uchar 2)) (const uint 13))"},
      {"int", 0, "(mul int (shl int (mul int xi (const int 3)) (const uchar 2)) (const int 5))",
       "(mul int (shl int xi (const uchar 2)) (const int 15))"},
      {"uchar", 0, "(or uchar (and uchar (or uchar xc (const uchar 1)) (const uchar 15)) (const uchar 16))",
       "(or uchar (and uchar xc (const uchar 15)) (const uchar 17))"},
      {"uchar", 0, "(xor uchar (and uchar (xor uchar xc (const uchar 5)) (const uchar 12)) (const uchar 1))",
       "(xor uchar (and uchar xc (const uchar 12)) (const uchar 5))"},
      {"uint", 0, "(add uint (conv uint (add int xi (const int 3))) (const uint 4))",
       "(add uint (conv uint flag=1 xi) (const uint 7))"},
      {"int", 0, "(add int (mul int (sub int (const int 5) xi) (const int 3)) (const int 1))",
       "(add int (mul int (neg int xi) (const int 3)) (const int 16))"},
      // An or of bits that cannot be set is an exclusive or, which then gathers.
      {"uchar", 0, "(or uchar (xor uchar (and uchar xc (const uchar 240)) (const uchar 3)) (const uchar 12))",
       "(xor uchar (and uchar xc (const uchar 240)) (const uchar 15))"},
      {"uchar", 0, "(or uchar (xor uchar xc (const uchar 3)) (const uchar 12))",
       "(or uchar (xor uchar xc (const uchar 3)) (const uchar 12))"},
      // A mask over ors of masked values and constants goes into their masks.
      {"uint", 0, "(and uint (or uint (and uint xu (const uint 15)) (and uint yu (const uint 3840))) (const uint 255))",
       "(and uint xu (const uint 15))"},
      {"uchar", 0,
       "(and uchar (or uchar (or uchar (and uchar xc (const uchar 60)) (const uchar 129)) (and uchar yc (const uchar 195))) "
       "(const uchar 15))",
       "(or uchar (or uchar (and uchar xc (const uchar 12)) (and uchar yc (const uchar 3))) (const uchar 1))"},
      {"uchar", 0, "(and uchar (or uchar (and uchar xc (const uchar 60)) yc) (const uchar 15))",
       "(and uchar (or uchar (and uchar xc (const uchar 60)) yc) (const uchar 15))"},
      // Negations and subtractions where they cancel; sums grown to the left.
      {"int", 0, "(neg int (sub int xi yi))", "(sub int yi xi)"},
      {"int", 0, "(neg int (mul int xi (const int 3)))", "(mul int xi (const int -3))"},
      {"int", 0, "(add int xi (neg int yi))", "(sub int xi yi)"},
      {"uchar", 0, "(add uchar (neg uchar xc) yc)", "(sub uchar yc xc)"},
      {"uchar", 0, "(sub uchar xc (neg uchar yc))", "(add uchar xc yc)"},
      {"int", 0, "(sub int (const int 0) xi)", "(neg int xi)"},
      {"uint", 0, "(sub uint (const uint 0) xu)", "(sub uint (const uint 0) xu)"},
      {"int", 0, "(sub int xi (add int yi (const int 3)))", "(add int (sub int xi yi) (const int -3))"},
      {"uchar", 0, "(sub uchar xc (sub uchar yc (const uchar 3)))", "(add uchar (sub uchar xc yc) (const uchar 3))"},
      {"int", 0, "(add int xi (sub int (const int 5) yi))", "(sub int (add int xi (const int 5)) yi)"},
      // Complements.
      {"int", 0, "(not int (and int (not int xi) (not int yi)))", "(or int xi yi)"},
      {"int", 0, "(or int (not int xi) (not int yi))", "(not int (and int xi yi))"},
      {"uchar", 0, "(xor uchar (not uchar xc) (not uchar yc))", "(xor uchar xc yc)"},
      {"int", 0, "(not int (xor int (not int xi) yi))", "(xor int xi yi)"},
      // Remainders by a power of two.
      {"uint", 0, "(rem uint xu (const uint 2))", "(and uint xu (const uint 1))"},
      {"int", 0, "(rem int xi (const int 2))", "(rem int xi (const int 2))"},
      // Narrowing: operations under a narrowing conversion, and those whose operands fit.
      {"uchar", 0, "(conv uchar (add int (conv int xc) (conv int yc)))", "(add uchar xc yc)"},
      {"uchar", 0, "(conv uchar (add int xi yi))", "(add uchar (conv uchar flag=1 xi) (conv uchar flag=1 yi))"},
      {"uchar", 0, "(conv uchar (mul int (shl int xi (const uchar 3)) (const int 321)))",
       "(mul uchar (shl uchar (conv uchar flag=1 xi) (const uchar 3)) (const uchar 65))"},
      {"uint", 0, "(conv uint (add int (conv int xu) (const int -1)))", "(add uint xu (const uint 65535))"},
      {"uint", 0, "(conv uint (shr int (conv int xu) (const uchar 1)))", "(conv uint (shr int (conv int xu) (const uchar 1)))"},
      {"uint", 0, "(rem uint (conv uint xc) (conv uint yc))", "(conv uint flag=1 (rem uchar xc yc))"},
      {"int", 0, "(div int (conv int xc) (const int 10))", "(conv int flag=1 (div uchar xc (const uchar 10)))"},
      {"int", 0, "(shr int (conv int xc) (const uchar 3))", "(conv int flag=1 (shr uchar xc (const uchar 3)))"},
      {"int", 0, "(div int (conv int xi) (const int 10))", "(div int xi (const int 10))"},
      {"int", 0, "(div int (conv int (conv schar xi)) (const int 3))",
       "(conv int flag=1 (div schar (conv schar xi) (const schar 3)))"},
      {"int", 0, "(rem int (conv int (conv schar xi)) (const int -7))",
       "(conv int flag=1 (rem schar (conv schar xi) (const schar -7)))"},
      {"int", 0, "(div int (conv int (conv schar xi)) (const int -1))", "(div int (conv int (conv schar xi)) (const int -1))"},
      {"int", 0, "(shr int (conv int (conv schar xi)) (const uchar 2))",
       "(conv int flag=1 (shr schar (conv schar xi) (const uchar 2)))"},
      // A zero-extended unsigned value keeps its bits, not its sign: 0xFFE0 as a long is not
      // negative, so its remainder stays unsigned.
      {"long", 0, "(rem long (conv long (not uint (shr uint xu (const uchar 11)))) (const long 11))",
       "(conv long flag=1 (rem uint (not uint (shr uint xu (const uchar 11))) (const uint 11)))"},
      // An unsigned right shift brings in zeros: it becomes signed only for a value that is not
      // negative or where the zeros fall beyond the new type.
      {"int", 0, "(conv int (shr uint (not uint (and uint xu (const uint 127))) (const uchar 2)))",
       "(conv int (shr uint (not uint (and uint xu (const uint 127))) (const uchar 2)))"},
      // A multiplication whose high byte is demanded keeps its width.
      {"int", 0, "(mul int xi (const int 320))", "(mul int xi (const int 320))"},
      {"int", 0, "(mul int (conv int xc) (const int 320))", "(mul int (conv int xc) (const int 320))"},
      // Conversions that change nothing, or that a nested one already did.
      {"int", 0, "(conv int xi)", "xi"},
      {"uchar", 0, "(conv uchar (conv int xc))", "xc"},
      {"long", 0, "(conv long (conv int xc))", "(conv long xc)"},
      {"uint", 0, "(conv uint (conv int xc))", "(conv uint xc)"},
      {"long", 0, "(conv long (conv uint xi))", "(conv long (conv uint xi))"},
      {"long", 0, "(conv long (conv uchar (shr uint xu (const uchar 9))))", "(conv long (shr uint xu (const uchar 9)))"},
  };
  for (const Row& row : rows) Check(row);
}

// A load through a conversion of its pointer to the same type loses the conversion; one that
// adds volatile keeps it, and with it the volatile access.
TEST_F(PeepholeRules, APointerConversionThatAddsVolatileStays) {
  PaType* pointer = Universe().TypeNamed("int*");
  PaType* volatilePointer = pointer->PointedToType()->AddVolatile()->PointerToAsIs();
  for (PaType* to : {pointer, volatilePointer}) {
    Build(StoreOf("int", "(load int (conv int* p))"));
    GoExprCvm* conversion = StoredValue()->Op1();
    GoMakerBase& maker = Universe().Maker();
    delete conversion->ReplaceWith(maker.MakeUnary(conversion->Op1()->Clone(maker), to, 1));
    GoPeephole(Shared()).Optimize();
    const GoExprCvm* address = StoredValue()->Op1();
    EXPECT_EQ(address->Kind() == go_convert, to == volatilePointer) << Printed(StoredValue());
    EXPECT_EQ(StoredValue()->AsIndExpr(go_any_kind)->IsVolatileAccess(), to == volatilePointer);
  }
}

// An offset moves out of a pointer sum only between sums that carry the same loop mark: one
// marked invariant to a loop keeps its operands where the mark says they are computed.
TEST_F(PeepholeRules, PointerOffsetsMoveOnlyBetweenSumsOfOneMark) {
  const GoAnnotation mark{1};
  for (const GoAnnotation* innerMark : {static_cast<const GoAnnotation*>(nullptr), &mark}) {
    Build(StoreOf("int*", "(addradd int* (addradd int* p (const int 4)) xi)"));
    StoredValue()->Op1()->SetAnnotation(innerMark);
    GoPeephole(Shared()).Optimize();
    EXPECT_EQ(Printed(StoredValue()), Expand(innerMark ? "(addradd int* (addradd int* p (const int 4)) xi)"
                                                       : "(addradd int* (addradd int* p xi) (const int 4))"));
  }
}

// At x = 256 the 16-bit product of x and 320 is 0x4000: every bit of it is kept.
TEST_F(PeepholeRules, WideProductKeepsItsHighByte) {
  Build(StoreOf("int", "(mul int xi (const int 320))"));
  GoPeephole(Shared()).Optimize();
  EXPECT_EQ(ValueWith(StoredValue(), [](const GoVar*) { return 256; }), 0x4000u);
}

}  // namespace
