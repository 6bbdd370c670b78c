// The arithmetic instructions against a reference written differently from the executor:
// overflow from the signed result's range, half carry from the carry into bit 4 (bit 8 for
// words) seen in a XOR b XOR result, carry and borrow from unsigned ranges. All 8-bit
// operands with both carry-ins, and the word forms over a dense sample, executed as real
// instructions.
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint8_t V = TdCc::V, H = TdCc::H, N = TdCc::N, Z = TdCc::Z, C = TdCc::C;
constexpr uint32_t kPc = 0x8000;

enum class Op { Add, Adc, Sub, Sbc, Cp, Neg, Inc, Dec };

struct Outcome {
  uint32_t result;
  uint8_t cc;
};

// The flags each operation writes; the others must keep their value.
uint8_t Written(Op op, bool word) {
  switch (op) {
  case Op::Add:
  case Op::Adc: return V | H | N | Z | C;
  case Op::Sub:
  case Op::Sbc: return V | N | Z | C | (word ? H : 0);
  case Op::Cp:
  case Op::Neg: return V | N | Z | C;
  case Op::Inc:
  case Op::Dec: return V | N | Z;
  }
  return 0;
}

Outcome Reference(Op op, bool word, uint32_t a, uint32_t b, uint8_t cc) {
  const int bits = word ? 16 : 8;
  const uint32_t mask = (1u << bits) - 1;
  const int32_t min = -(1 << (bits - 1)), max = (1 << (bits - 1)) - 1;
  auto sign = [&](uint32_t v) { return int32_t(v << (32 - bits)) >> (32 - bits); };
  const uint32_t carry = (cc & C) ? 1 : 0;
  int64_t wide = 0, signedWide = 0;
  bool isSub = false;
  switch (op) {
  case Op::Add: wide = int64_t(a) + b; signedWide = int64_t(sign(a)) + sign(b); break;
  case Op::Adc: wide = int64_t(a) + b + carry; signedWide = int64_t(sign(a)) + sign(b) + carry; break;
  case Op::Sub:
  case Op::Cp: wide = int64_t(a) - b; signedWide = int64_t(sign(a)) - sign(b); isSub = true; break;
  case Op::Sbc: wide = int64_t(a) - b - carry; signedWide = int64_t(sign(a)) - sign(b) - carry; isSub = true; break;
  case Op::Neg: wide = -int64_t(a); signedWide = -int64_t(sign(a)); b = a; a = 0; isSub = true; break;
  case Op::Inc: wide = int64_t(a) + 1; signedWide = int64_t(sign(a)) + 1; b = 1; break;
  case Op::Dec: wide = int64_t(a) - 1; signedWide = int64_t(sign(a)) - 1; b = 1; isSub = true; break;
  }
  const uint32_t r = uint32_t(wide) & mask;
  uint8_t fresh = 0;
  if (signedWide < min || signedWide > max)
    fresh |= V;
  if ((a ^ b ^ r) & (word ? 0x100 : 0x10))
    fresh |= H;
  if (r >> (bits - 1))
    fresh |= N;
  if (r == 0)
    fresh |= Z;
  if (isSub ? wide < 0 : wide > int64_t(mask))
    fresh |= C;
  const uint8_t written = Written(op, word);
  return {op == Op::Cp ? a : r, uint8_t((cc & ~written) | (fresh & written))};
}

// The instruction for an operation: A or X with an immediate, or the register alone.
std::vector<uint8_t> Encoding(Op op, bool word, uint32_t b) {
  if (word) {
    switch (op) {
    case Op::Add: return {0x1C, uint8_t(b >> 8), uint8_t(b)};
    case Op::Sub: return {0x1D, uint8_t(b >> 8), uint8_t(b)};
    case Op::Cp: return {0xA3, uint8_t(b >> 8), uint8_t(b)};
    case Op::Neg: return {0x50};
    case Op::Inc: return {0x5C};
    case Op::Dec: return {0x5A};
    default: return {};
    }
  }
  switch (op) {
  case Op::Add: return {0xAB, uint8_t(b)};
  case Op::Adc: return {0xA9, uint8_t(b)};
  case Op::Sub: return {0xA0, uint8_t(b)};
  case Op::Sbc: return {0xA2, uint8_t(b)};
  case Op::Cp: return {0xA1, uint8_t(b)};
  case Op::Neg: return {0x40};
  case Op::Inc: return {0x4C};
  case Op::Dec: return {0x4A};
  }
  return {};
}

Outcome Execute(TdStandaloneCore& core, Op op, bool word, uint32_t a, uint32_t b, uint8_t cc) {
  TdState& state = core.State();
  core.Load(kPc, Encoding(op, word, b));
  state.SetPc(kPc);
  state.SetRegister(word ? TdRegX : TdRegA, a, word ? 16 : 8);
  state.SetRegister(TdRegCC, cc, 8);
  EXPECT_EQ(0, core.Step());
  return {uint32_t(word ? state.X() : state.A()), state.CC()};
}

const char* Name(Op op) {
  static const char* const kNames[] = {"ADD", "ADC", "SUB", "SBC", "CP", "NEG", "INC", "DEC"};
  return kNames[int(op)];
}

// Every flag pattern matters for the flags kept; two complementary ones cover each bit
// both ways, and carry in both ways.
const uint8_t kStartFlags[] = {0x00 | 0x20, V | H | N | Z | C | 0x08};

// Executes the operation over every pair of the operand lists and both start flag
// patterns; reports the first few differences from the reference.
void Sweep(Op op, bool word, const std::vector<uint32_t>& as, const std::vector<uint32_t>& bs) {
  const bool unary = op == Op::Neg || op == Op::Inc || op == Op::Dec;
  const std::vector<uint32_t> none = {0};
  TdStandaloneCore core;
  int failures = 0;
  for (uint32_t a : as)
    for (uint32_t b : unary ? none : bs)
      for (uint8_t cc : kStartFlags) {
        Outcome want = Reference(op, word, a, b, cc);
        Outcome got = Execute(core, op, word, a, b, cc);
        if ((got.result != want.result || got.cc != want.cc) && ++failures <= 5)
          ADD_FAILURE() << Name(op) << (word ? "W" : "") << " a=" << a << " b=" << b << " cc=" << int(cc)
                        << ": got " << got.result << "/" << int(got.cc) << ", want " << want.result << "/"
                        << int(want.cc);
      }
  EXPECT_EQ(0, failures) << Name(op) << (word ? "W" : "");
}

TEST(TdAluSweep, ByteOperationsOverEveryOperandPair) {
  std::vector<uint32_t> bytes(256);
  for (uint32_t i = 0; i < 256; ++i)
    bytes[i] = i;
  for (Op op : {Op::Add, Op::Adc, Op::Sub, Op::Sbc, Op::Cp, Op::Neg, Op::Inc, Op::Dec})
    Sweep(op, false, bytes, bytes);
}

TEST(TdAluSweep, WordOperationsOverADenseSample) {
  std::vector<uint32_t> sample = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x101, 0x0FFF, 0x1000, 0x7FFE, 0x7FFF,
                                  0x8000, 0x8001, 0x80FF, 0xFF00, 0xFF7F, 0xFF80, 0xFFFE, 0xFFFF};
  uint32_t seed = 12345;
  while (sample.size() < 150) {
    seed = seed * 1103515245 + 12345;
    sample.push_back((seed >> 8) & 0xFFFF);
  }
  for (Op op : {Op::Add, Op::Sub, Op::Cp, Op::Neg, Op::Inc, Op::Dec})
    Sweep(op, true, sample, sample);
}

}  // namespace
