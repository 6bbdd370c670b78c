// The compiler's folding of float constants and the library's routines agree bit for bit:
// an operation the compiler folds in the STM8 float type and the same operation left to the
// routine (the constant after the call, as compiled code passes it) give the same bits over
// corner values crossed and seeded random values, a NaN as the routine's quiet NaN; and so
// do the conversions of integers.
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/data/TcuSsTypeHandler.h"
#include "tests/tools/stm8/rtprobe/RtFlavours.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Crossed with itself in the arithmetic test: 21 values give 441 ordered pairs, so each value
// appears as first and as second operand, which matters for subtraction and division.
const uint32_t kValues[] = {
    0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x7F7FFFFF, 0xFF7FFFFF, 0x3F800000,
    0xBF800001, 0x3F7FFFFF, 0x33800000, 0x34400000, 0x3F800800, 0x5F800000, 0x1F800000, 0x40490FDB,
    0x3DCCCCCD, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFF800001,
};

// Entry 0 of the global type table must be set before Image or a fold runs, as both work on float
// kind 0. The constructor sets it for each test and the destructor clears it again, so no test
// leaves its type behind for another.
class RtFloatFoldingTest : public testing::Test {
protected:
  RtFloatFoldingTest() {
    pa_float_kind_types[0] = TcuTypeHandler().SsTypeOf(TcType::kFloat);
  }
  ~RtFloatFoldingTest() override { pa_float_kind_types[0] = nullptr; }

  // The type handler takes bytes in target order, high byte first: 0x3F800000 goes in as 3F 80 00
  // 00. Static, yet it relies on the table entry the constructor sets.
  static pa_float_image Image(uint32_t bits) {
    const uint8_t bytes[4] = {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
    SsValueData data;
    pa_float_kind_types[0]->FromTargetBytes(data, bytes);
    return {pa_float_kind_types[0], data.words};
  }
  // The bits a DC32 directive of the folded constant holds.
  static uint32_t Bits(const pa_float_image& image) {
    // Any NaN counts as the one the routines return, so sign and payload of a folded NaN are not
    // compared.
    if (pa_float_is_nan(image)) return kRtQuietNan;
    uint8_t bytes[4];
    SsValueData data;
    data.words = image.words;
    image.type->ToTargetBytes(data, bytes);
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  }
  // The first operand goes in ?l0, where the result is read back too. The constant is passed as
  // data after the call only when the routine's row has data bits; the conversions have none, so
  // their 0 is dropped.
  uint32_t Routine(const std::string& name, uint32_t first, uint32_t constant) {
    const RtContract* contract = RtFindContract(name);
    RtState in;
    in.SetLong(0, first);
    const std::vector<uint8_t> data = {uint8_t(constant >> 24), uint8_t(constant >> 16), uint8_t(constant >> 8),
                                       uint8_t(constant)};
    const RtRun run = bench_.Call(*contract, false, in, contract->dataBits ? data : std::vector<uint8_t>{});
    EXPECT_TRUE(run.faults.empty()) << name;
    return run.out.Long(0);
  }

  RtBench& bench_ = RtSharedBench(RtBench::Library::kSmall);
};

TEST_F(RtFloatFoldingTest, FoldedArithmeticIsTheRoutines) {
  using Fold = void (*)(int, const pa_float_image&, const pa_float_image&, pa_float_image*, int*, int*);
  const std::pair<const char*, Fold> operations[] = {{"?fadd32_l0_l0_dc32", pa_fp_add},
                                                     {"?fsub32_l0_l0_dc32", pa_fp_subtract},
                                                     {"?fmul32_l0_l0_dc32", pa_fp_multiply},
                                                     {"?fdiv32_l0_l0_dc32", pa_fp_divide}};
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t a : kValues)
    for (uint32_t b : kValues) pairs.push_back({a, b});
  // The fixed seed repeats the same pairs on every run: 441 crossed and 2000 random, 2441 for each
  // operation.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) pairs.push_back({uint32_t(random()), uint32_t(random())});
  for (const auto& [routine, fold] : operations) {
    int32_t failures = 0;
    for (const auto& [a, b] : pairs) {
      pa_float_image folded;
      int error = 0, inexact = 0;
      // The error and inexact flags are required by the signature but not checked; only the
      // resulting bits count.
      fold(0, Image(a), Image(b), &folded, &error, &inexact);
      const uint32_t compiled = Bits(folded), run = Routine(routine, a, b);
      // The counter rises only on a mismatch, and reports stop after five for each operation.
      if (compiled != run && ++failures <= 5)
        ADD_FAILURE() << std::hex << routine << " of " << a << " and " << b << ": folded " << compiled << ", routine "
                      << run;
    }
  }
}

TEST_F(RtFloatFoldingTest, FoldedConversionsOfIntegersAreTheRoutines) {
  // A float holds 24 significant bits, so larger values may need rounding: 0x01000001 and
  // 0x01000003 each lie halfway between two floats.
  const uint32_t integers[] = {0, 1, 0xFFFFFFFF, 0x00FFFFFF, 0x01000001, 0x01000003, 0x7FFFFFFF, 0x80000000,
                               0x80000001, 0xFEFFFFFF, 0x02000006, 0x7FFFFFC0};
  for (uint32_t n : integers) {
    pa_float_image image;
    int error = 0;
    // The integer is passed as two words, the upper one the sign extension: 0xFFFFFFFF with upper
    // word 0xFFFFFFFF is -1 here, while the unsigned conversion below passes 0 and gets
    // 4294967295.
    pa_float_from_integer(0, n, n & 0x80000000 ? 0xFFFFFFFF : 0, &image, &error);
    EXPECT_EQ(Bits(image), Routine("?fcastf32s32_l0_l0", n, 0)) << std::hex << n;
    pa_float_from_unsigned(0, n, 0, &image, &error);
    EXPECT_EQ(Bits(image), Routine("?fcastf32u32_l0_l0", n, 0)) << std::hex << n;
  }
}

}  // namespace
