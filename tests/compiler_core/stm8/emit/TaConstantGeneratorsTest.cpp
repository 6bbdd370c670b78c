// The constant super-optimizer: the sequences of the edge cases, the loads of virtual words
// and longs without X, the stops, and an oracle that compares the size of every chosen
// sequence with the smallest of all the candidates, worked out here from the forms' sizes.
#include "compiler_core/stm8/emit/TaConstantGenerators.h"

#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

// Every test run works with the whole set of generators.
const bool kCleared = unsetenv("KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER") == 0;

class TaConstantGeneratorsTest : public TaEmitFixture {
protected:
  // The P_LDC variant of the flags, made apart from the fixture's sink.
  static std::unique_ptr<TaInstr> Load(const TaOp& dst, int64_t value, bool scratchA, bool scratchX) {
    // The leaking sink is the current one only while the node is built, so the returned pointer is
    // its sole owner and the fixture's sink records nothing.
    TaTransceiver::Leaking leaking;
    const TaTransceiver::Scope scope(&leaking);
    // The immediate takes its width from the destination: 16 bits for X, 32 for ?l0.
    return std::unique_ptr<TaInstr>(F::P_LDC(dst, TaOp::MakeImm(dst.SizeInBits(), value), scratchA, scratchX));
  }
  static Lines Expanded(const TaOp& dst, int64_t value, bool scratchA, bool scratchX) {
    return ExpandedLines(*Load(dst, value, scratchA, scratchX));
  }
};

// A is never offered as scratch here; the cases vary only whether X may be used.
TEST_F(TaConstantGeneratorsTest, TheCheapestSequenceOfTheEdgeCases) {
  ASSERT_TRUE(kCleared);
  const TaOp w0 = R(TaReg::kW0), l0 = R(TaReg::kL0), b0 = R(TaReg::kB0);
  struct Case {
    const char* what;
    TaOp dst;
    int64_t value;
    bool scratchX;
    Lines lines;
  };
  // The low part is written first: ?w0 is ?b0 (high) and ?b1 (low), and ?l0 is ?w0 (high) and ?w1
  // (low). For 0x12343412 X is loaded with 0x3412 and stored in ?w1, then SWAPW makes it 0x1234
  // for ?w0. For 5:6 one DECW turns 6 into 5.
  const Case cases[] = {
      {"16-bit 0 into X", kX, 0, false, {"CLRW X"}},
      {"16-bit 1 into X", kX, 1, false, {"CLRW X", "INCW X"}},
      {"16-bit 0xFFFF into X", kX, 0xFFFF, false, {"CLRW X", "DECW X"}},
      {"16-bit 2 into X", kX, 2, false, {"LDW X, #0x2"}},
      {"8-bit into A", kA, 0x12, false, {"LD A, #0x12"}},
      {"8-bit 0 into A", kA, 0, false, {"CLR A"}},
      {"8-bit into ?b0", b0, 0x80, false, {"MOV S:?b0, #-0x80"}},
      {"16-bit 0 into ?w0", w0, 0, false, {"CLR S:?b1", "CLR S:?b0"}},
      {"0x1234 into ?w0 without X", w0, 0x1234, false, {"MOV S:?b1, #0x34", "MOV S:?b0, #0x12"}},
      {"0x1200 into ?w0 without X", w0, 0x1200, false, {"CLR S:?b1", "MOV S:?b0, #0x12"}},
      {"0x1234 into ?w0 through X", w0, 0x1234, true, {"LDW X, #0x1234", "LDW S:?w0, X"}},
      {"5:5 into ?l0 through X", l0, 0x00050005, true, {"LDW X, #0x5", "LDW S:?w1, X", "LDW S:?w0, X"}},
      {"5:6 into ?l0 through X", l0, 0x00050006, true, {"LDW X, #0x6", "LDW S:?w1, X", "DECW X", "LDW S:?w0, X"}},
      {"swapped halves into ?l0", l0, 0x12343412, true,
       {"LDW X, #0x3412", "LDW S:?w1, X", "SWAPW X", "LDW S:?w0, X"}},
      {"0x12345678 into ?l0 without X", l0, 0x12345678, false,
       {"MOV S:?b3, #0x78", "MOV S:?b2, #0x56", "MOV S:?b1, #0x34", "MOV S:?b0, #0x12"}},
      {"0x12340000 into ?l0 without X", l0, 0x12340000, false,
       {"CLR S:?b3", "CLR S:?b2", "MOV S:?b1, #0x34", "MOV S:?b0, #0x12"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Expanded(c.dst, c.value, false, c.scratchX), c.lines) << c.what;
}

TEST_F(TaConstantGeneratorsTest, RequestsWithoutASequenceStop) {
  // The three requests stop at different points: 24 bits finds no generator, 32 bits reaches the
  // halves generator, which rejects X as destination, and 12 bits is refused as a size.
  EXPECT_STOP(TaGenerateConstant(R(TaReg::kE0), 5, 0, 24, true, true), "No suitable constant generator found.");
  EXPECT_STOP(TaGenerateConstant(kX, 5, 0, 32, true, true),
              "`anonymous-namespace'::GeneratorHalves::TryGenerate: unexpected dest kind");
  EXPECT_STOP(TaGenerateConstant(kX, 5, 0, 12, false, false), "Unexpected size.");
  EXPECT_TRUE(sink.nodes.empty()) << "the measurements emit nothing here";
}

// The sizes of every candidate sequence, from the sizes of their forms.
class Oracle {
public:
  // The sizes come from TaInstr itself, so the oracle judges the choice between sequences, not the
  // sizes of the forms.
  static uint32_t Size(int32_t opcode, const TaOp& first, const TaOp& second = {}) {
    return TaInstr::SizeOf(opcode, first, second);
  }

  // A register is loaded with LD and a virtual byte with MOV; CLR competes only for the value 0.
  static uint32_t Byte(const TaOp& dst, uint32_t v) {
    const uint32_t load = Size(dst.IsReg() ? kLd : kMov, dst, Imm8(v));
    return v == 0 ? std::min(load, Size(kClr, dst)) : load;
  }

  static uint32_t X16(uint32_t v) {
    uint32_t best = Size(kLdw, kX, Imm16(v));
    if (v == 0) best = std::min(best, Size(kClrw, kX));
    // 1 is reached by CLRW and INCW, 0xFFFF by CLRW and DECW; the size of INCW stands for both.
    if (v == 1 || v == 0xFFFF) best = std::min(best, Size(kClrw, kX) + Size(kIncw, kX));
    return best;
  }

  // A register destination is taken to be X. Otherwise the bytes are costed separately, so 0x1200
  // pairs a CLR with a MOV, and with X as scratch a load of X plus one store competes with that.
  static uint32_t Word(const TaOp& dst, uint32_t v, bool scratchX) {
    if (dst.IsReg()) return X16(v);
    uint32_t best = Byte(dst.Low(), v & 0xFF) + Byte(dst.High(), v >> 8);
    if (v == 0) best = std::min(best, Size(kClr, dst.Low()) + Size(kClr, dst.High()));
    if (scratchX) best = std::min(best, X16(v) + Size(kLdw, dst, kX));
    return best;
  }

  // The fewest one-instruction operations on X that turn `from` into `to`, up to two.
  static int Steps(uint16_t from, uint16_t to) {
    // The successors are increment, decrement, complement, negation, left shift, logical and
    // arithmetic right shift, and byte swap. The casts wrap to 16 bits, so 0xFFFF + 1 is 0, and
    // the int16_t cast makes the last right shift keep the sign.
    const auto next = [](uint16_t v) {
      return std::vector<uint16_t>{uint16_t(v + 1), uint16_t(v - 1), uint16_t(~v),          uint16_t(-v),
                                   uint16_t(v << 1), uint16_t(v >> 1), uint16_t(int16_t(v) >> 1),
                                   uint16_t(v << 8 | v >> 8)};
    };
    if (from == to) return 0;
    // Single steps are tried before pairs, so the result is the smallest count: 0x3412 to 0x1234
    // is 1, by the byte swap.
    for (uint16_t once : next(from)) {
      if (once == to) return 1;
    }
    for (uint16_t once : next(from))
      for (uint16_t twice : next(once))
        if (twice == to) return 2;
    // Not reachable in two steps; the caller skips a negative count.
    return -1;
  }

  // The baseline loads the halves independently. With X as scratch, one load can serve both halves
  // if a few steps turn the first into the second.
  static uint32_t Long(const TaOp& dst, uint32_t v, bool scratchX) {
    const uint16_t low = uint16_t(v), high = uint16_t(v >> 16);
    uint32_t best = Word(dst.Low(), low, scratchX) + Word(dst.High(), high, scratchX);
    if (!scratchX) return best;
    // The size of the store into the low word is used for both stores.
    const uint32_t transfer = Size(kLdw, dst.Low(), kX);
    // Both orders are tried, as steps need not be reversible: 0x8001 shifted left gives 0x0002,
    // but 0x0002 shifted right gives 0x0001. The first half may also be cheaper to load in one
    // order. Each step counts with the size of INCW.
    for (auto [first, second] : {std::pair{low, high}, std::pair{high, low}})
      if (const int steps = Steps(first, second); steps >= 0)
        best = std::min(best, X16(first) + 2 * transfer + uint32_t(steps) * Size(kIncw, kX));
    return best;
  }
};

// Sizes are compared and not lines, because different sequences may tie for the smallest.
TEST_F(TaConstantGeneratorsTest, EveryChosenSequenceIsAsSmallAsTheBestCandidate) {
  const TaOp b0 = R(TaReg::kB0), w0 = R(TaReg::kW0), l0 = R(TaReg::kL0);
  // Bit 0 of flags offers A and bit 1 offers X, so all four combinations run. The oracle has no
  // parameter for A: offering it must not change a size.
  for (int flags = 0; flags < 4; ++flags) {
    const bool scratchA = flags & 1, scratchX = flags & 2;
    for (uint32_t v = 0; v < 256; ++v) {
      ASSERT_EQ(Load(kA, v, scratchA, scratchX)->ByteSize(), Oracle::Byte(kA, v)) << v;
      ASSERT_EQ(Load(b0, v, scratchA, scratchX)->ByteSize(), Oracle::Byte(b0, v)) << v;
    }
    // Every 16-bit value is tried, for X and for ?w0; longs are too many for that and are sampled
    // below.
    for (uint32_t v = 0; v < 65536; ++v) {
      ASSERT_EQ(Load(kX, v, scratchA, scratchX)->ByteSize(), Oracle::X16(v)) << v;
      ASSERT_EQ(Load(w0, v, scratchA, scratchX)->ByteSize(), Oracle::Word(w0, v, scratchX)) << v << " " << flags;
    }
  }
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937 random(97);
  for (int i = 0; i < 100000; ++i) {
    // Half the values have related halves, which the pair search finds.
    uint32_t v = uint32_t(random());
    // For odd i the high half becomes the low half plus -2 to 2, wrapped to 16 bits: a low half of
    // 0 with -2 gives 0xFFFE. Such halves are at most two steps apart.
    if (i % 2) v = (v & 0xFFFF) | uint32_t(uint16_t((v & 0xFFFF) + (i % 5) - 2) << 16);
    // These bits of i are independent of its lowest bit, so related and unrelated halves both meet
    // every combination of scratch registers.
    const bool scratchA = i & 4, scratchX = i & 8;
    ASSERT_EQ(Load(l0, v, scratchA, scratchX)->ByteSize(), Oracle::Long(l0, v, scratchX)) << std::hex << v;
  }
}

}  // namespace
