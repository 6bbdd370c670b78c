// Chains of operators with constants over one variable, the shapes that constant gathering
// and shift combining walk down (sums under products and shifts, masks under ors, shifts
// under masks and sums, changes of signedness between them), simplified under random
// demands: they keep the demanded bits on every input, exhaustively at 8 bits and by Z3's
// proof at 16 and 32 bits.
#include "tests/compiler_core/optimizer/peephole/PeepholeFixture.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <memory>
#include <random>

namespace {

// The integer type of the same width and the other signedness.
PaType* Counterpart(PaType* type) {
  return type->IsSigned() ? static_cast<PaType*>(type->UnsignedType()) : type->SignedType();
}

class ChainGenerator {
public:
  ChainGenerator(GoMakerBase& maker, PaType* count, uint32_t seed) : maker_(maker), count_(count), random_(seed) {}

  // Operators with a constant operand around the leaf, innermost first; the type may change
  // to its counterpart of the other signedness on the way.
  GoExprCvm* Chain(GoExprCvm* leaf, int length) {
    GoExprCvm* node = leaf;
    for (int i = 0; i < length; ++i) node = Around(node);
    return node;
  }
  uint64_t Mask(PaType* type) {
    const int bits = GoPeepholeBits(type);
    const uint64_t full = GoBitWidthMask(bits);
    switch (Pick(0, 3)) {
    case 0: return full;
    case 1: return full >> Pick(1, bits - 1);
    case 2: return (full << Pick(1, bits - 1)) & full;
    default: return (random_() | 1) & full;
    }
  }

private:
  GoExprCvm* Around(GoExprCvm* node) {
    PaType* type = node->Type();
    const int bits = GoPeepholeBits(type);
    switch (Pick(0, 9)) {
    case 0: case 1: {
      GoExprCvm* count = maker_.MakeConst(Pick(1, bits - 1), count_);
      return maker_.MakeBinaryTyped(Pick(0, 1) ? go_shl : go_shr, type, node, count);
    }
    case 2: return maker_.MakeBinaryTyped(go_add, type, node, Constant(type));
    case 3: return maker_.MakeBinaryTyped(go_mul, type, node, Constant(type));
    case 4: return maker_.MakeBinaryTyped(go_and, type, node, Constant(type));
    case 5: return maker_.MakeBinaryTyped(go_or, type, node, Constant(type));
    case 6: return maker_.MakeBinaryTyped(go_xor, type, node, Constant(type));
    case 7: return maker_.MakeBinaryTyped(go_sub, type, Constant(type), node);
    case 8: return maker_.MakeUnary(node, Counterpart(type), 1);
    default: {
      // A run of ones at any place: the masks shifts leave behind.
      const int low = Pick(0, bits - 1);
      const uint64_t run = GoBitWidthMask(Pick(1, bits - low)) << low;
      return maker_.MakeBinaryTyped(Pick(0, 1) ? go_and : go_or, type, node,
                                    maker_.MakeConst(GoPeepholeWiden(run, type), type));
    }
    }
  }
  GoExprCvm* Constant(PaType* type) {
    const int bits = GoPeepholeBits(type);
    uint64_t value = random_();
    if (Pick(0, 1)) value = uint64_t{1} << Pick(0, bits - 1);
    if (Pick(0, 2) == 0) value = static_cast<uint64_t>(Pick(0, 7)) << Pick(0, bits - 3);
    return maker_.MakeConst(GoPeepholeWiden(value, type), type);
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  GoMakerBase& maker_;
  PaType* count_;
  std::mt19937 random_;
};

class PeepholeChains : public PeepholeFixture {
protected:
  // `trees` chains of up to five operators over the variable of `name`, in its type and in
  // the counterpart of the other signedness.
  void Check(const char* name, int trees, uint32_t seed) {
    Build("enter\nexpr " + Expand(name) + "\nleave 2\n");
    GoMakerBase& maker = Universe().Maker();
    ChainGenerator generator(maker, Universe().TypeNamed("uchar"), seed);
    const GoExprCvm* load = Statement(1, 1).Op1();
    GoPeephole peephole(Shared());
    for (int tree = 0; tree < trees; ++tree) {
      GoExprCvm* leaf = load->Clone(maker);
      if (tree % 2) leaf = maker.MakeUnary(leaf, Counterpart(leaf->Type()), 1);
      std::unique_ptr<GoRootCvm> holder(maker.MakeRootExpr(generator.Chain(leaf, 2 + tree % 4)));
      const std::unique_ptr<GoExprCvm> original(holder->Op1()->Clone(maker));
      const uint64_t mask = generator.Mask(original->Type());
      int changes = 0;
      while (peephole.SimplifiesWithValue(holder->Op1(), mask)) ASSERT_LT(++changes, 1000) << Printed(original.get());
      std::string why;
      ASSERT_TRUE(KeepsDemandedBits(original.get(), holder->Op1(), mask, &why))
          << Printed(original.get()) << "\nbecame " << Printed(holder->Op1()) << "\nunder mask " << mask << ": "
          << why;
    }
  }
};

TEST_F(PeepholeChains, BytesKeepTheirDemandedBitsOnEveryInput) { Check("xc", 20000, 34); }

TEST_F(PeepholeChains, WordsKeepTheirDemandedBitsByProof) {
  Check("xu", 400, 35);
  Check("xl", 200, 36);
}

}  // namespace
