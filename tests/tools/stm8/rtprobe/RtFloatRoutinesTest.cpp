// The floating-point routines in each library and flavour against the host's binary32
// arithmetic: the four operations in every form over the cross product of 64 corner values
// and seeded random values, the compares' flags over every ordered pair of corners, the
// conversions over all 16-bit integers, the 32-bit and range edges and random values. Each
// call is checked against the routine's contract as well.
#include "tests/tools/stm8/rtprobe/RtFlavours.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Zeros, subnormals, the normal range's ends, values one ulp apart, sums and products that
// fall exactly halfway, overflow and underflow thresholds, infinities and NaNs of both
// signs and several payloads.
const uint32_t kCorners[] = {
    0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x00000002, 0x00000003, 0x007FFFFF, 0x807FFFFF,
    0x00400000, 0x00800000, 0x80800000, 0x00800001, 0x00FFFFFF, 0x01000000, 0x7F7FFFFF, 0xFF7FFFFF,
    0x7F7FFFFE, 0x3F800000, 0xBF800000, 0x3F800001, 0x3F7FFFFF, 0xBF800001, 0x3F7FFFFE, 0x40000000,
    0x3F000000, 0x3FC00000, 0x40400000, 0x3FFFFFFF, 0x33800000, 0x33800001, 0x337FFFFF, 0x34400000,
    0x34000000, 0x3F800800, 0x3F801000, 0x3F800003, 0x7F000000, 0x7E800000, 0x5F800000, 0x5F7FFFFF,
    0x1F800000, 0x20000000, 0x1F000000, 0x0C000000, 0x4B000000, 0x4B7FFFFF, 0x4B800000, 0xCB800001,
    0x4F000000, 0xCF000000, 0x40490FDB, 0xC0490FDB, 0x3DCCCCCD, 0xBDCCCCCD, 0x42C80000, 0x501502F9,
    0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFFFFFFF, 0x7FBFFFFF, 0x7FC00001,
};
static_assert(sizeof kCorners / sizeof kCorners[0] == 64);

struct FloatCase {
  uint32_t a = 0, b = 0;  // the first and second operand (a conversion's input in a)
};

// Where a routine finds its operands, from its name.
struct Form {
  std::string first, second;  // "l0", "l1", "0x", "dc32", "x", "fzero"
};

Form FormOf(const std::string& routine) {
  const size_t last = routine.rfind('_'), before = routine.rfind('_', last - 1);
  // A conversion's name puts its result before its one operand.
  if (routine.rfind("?fcast", 0) == 0) return {routine.substr(last + 1), ""};
  return {routine.substr(before + 1, last - before - 1), routine.substr(last + 1)};
}

// The case on a random background of registers, flags and memory.
RtState PlaceFloatCase(const Form& form, const FloatCase& c, std::mt19937_64& random, std::vector<uint8_t>& data) {
  RtState in;
  const uint64_t bits = random();
  in.a = uint8_t(bits);
  in.x = uint16_t(bits >> 8);
  in.y = uint16_t(bits >> 24);
  in.cc = uint8_t(bits >> 40);
  for (uint8_t& byte : in.vregs) byte = uint8_t(random());
  in.SetMemory32(uint32_t(random()));
  data.clear();
  auto put = [&](const std::string& where, uint32_t value) {
    if (where == "l0") in.SetLong(0, value);
    else if (where == "l1") in.SetLong(1, value);
    else if (where == "x") in.x = uint16_t(value);
    else if (where == "0x") {
      in.x = RtBench::kOperand;
      in.SetMemory32(value);
    } else if (where == "dc32") {
      for (int shift = 24; shift >= 0; shift -= 8) data.push_back(uint8_t(value >> shift));
    }
  };
  put(form.first, c.a);
  put(form.second, c.b);
  return in;
}

// A random float: any bit pattern, or (for pairs) one whose exponent is near the first's,
// where additions cancel and every rounding case comes up.
uint32_t RandomNear(uint32_t a, std::mt19937_64& random) {
  const uint32_t exponent = (a >> 23) & 0xFF;
  const int32_t near = int32_t(exponent) + int32_t(random() % 53) - 26;
  const uint32_t e = uint32_t(std::clamp(near, 0, 254));
  return (uint32_t(random()) & 0x807FFFFF) | e << 23;
}

std::vector<FloatCase> ArithmeticCases(bool registerForm, uint64_t randomCases, std::mt19937_64& random) {
  std::vector<FloatCase> cases;
  for (uint32_t a : kCorners)
    for (uint32_t b : kCorners) cases.push_back({a, b});
  // Every form shares the register form's code: the other forms take a sample.
  const uint64_t count = registerForm ? randomCases : randomCases / 50;
  for (uint64_t i = 0; i < count; ++i) {
    const uint32_t a = uint32_t(random());
    cases.push_back({a, i % 2 ? uint32_t(random()) : RandomNear(a, random)});
  }
  return cases;
}

std::vector<FloatCase> CompareCases(uint64_t randomCases, std::mt19937_64& random) {
  std::vector<FloatCase> cases;
  for (uint32_t a : kCorners)
    for (uint32_t b : kCorners) cases.push_back({a, b});
  for (uint64_t i = 0; i < randomCases / 50; ++i) {
    const uint32_t a = uint32_t(random());
    cases.push_back({a, i % 4 == 0 ? a ^ 0x80000000 : i % 4 == 1 ? a : RandomNear(a, random)});
  }
  return cases;
}

// Floats at the ends of every integer type's range, just inside and beyond, and the
// fractions that truncate to zero.
const uint32_t kIntegerEdges[] = {
    0x3F000000, 0xBF000000, 0x3F7FFFFF, 0xBF7FFFFF, 0x3FC00000, 0xBFC00000, 0x4EFFFFFF, 0x4F000000,
    0xCF000000, 0xCF000001, 0xCEFFFFFF, 0x4F7FFFFF, 0x4F800000, 0x4F800001, 0x46FFFE00, 0x46FFFFFE,
    0x47000000, 0xC7000000, 0xC7000080, 0xC7000100, 0x477FFF00, 0x477FFF80, 0x47800000, 0xC77FFF00,
};

std::vector<FloatCase> ToIntegerCases(uint64_t randomCases, std::mt19937_64& random) {
  std::vector<FloatCase> cases;
  for (uint32_t a : kCorners) cases.push_back({a, 0});
  for (uint32_t a : kIntegerEdges) cases.push_back({a, 0});
  // Every 16-bit integer back from its float.
  for (int32_t i = -32768; i < 65536; ++i) cases.push_back({RtFloatBits(float(i)), 0});
  for (uint64_t i = 0; i < randomCases; ++i) {
    // Half any pattern, half within the 32-bit range where truncation has work to do.
    const uint32_t bits = uint32_t(random());
    cases.push_back({i % 2 ? bits : (bits & 0x807FFFFF) | uint32_t(127 + random() % 34) << 23, 0});
  }
  return cases;
}

std::vector<FloatCase> FromIntegerCases(bool wide, uint64_t randomCases, std::mt19937_64& random) {
  std::vector<FloatCase> cases;
  if (!wide) {
    for (uint32_t i = 0; i < 65536; ++i) cases.push_back({i, 0});
    return cases;
  }
  // Both sides of 2^24 (where rounding starts) and 2^25, halfway cases, the ends of the range.
  for (uint32_t i = (1u << 24) - 1; i <= (1u << 24) + 3; ++i) cases.push_back({i, 0});
  for (uint32_t i : {0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, (1u << 25) + 1, (1u << 25) + 2,
                     (1u << 25) + 3, (1u << 25) + 6, 0x7FFFFFC0u, 0x7FFFFF40u, 0xFFFFFF80u, 0xFFFFFE80u,
                     0x00FFFFFFu, 0xFF000001u, 0xFEFFFFFFu})
    cases.push_back({i, 0});
  for (uint64_t i = 0; i < randomCases; ++i) cases.push_back({uint32_t(random() >> (random() % 32)), 0});
  return cases;
}

std::vector<FloatCase> CasesOf(const std::string& routine, uint64_t randomCases, std::mt19937_64& random) {
  if (routine.rfind("?fcmp", 0) == 0) return CompareCases(randomCases, random);
  if (routine.rfind("?fcastf32", 0) == 0) return FromIntegerCases(routine.compare(10, 2, "32") == 0, randomCases, random);
  if (routine.rfind("?fcast", 0) == 0) return ToIntegerCases(randomCases, random);
  return ArithmeticCases(FormOf(routine).second == "l1" && FormOf(routine).first == "l0", randomCases, random);
}

std::string DescribeFloatCase(const RtState& in, const std::vector<uint8_t>& data) {
  std::ostringstream text;
  text << std::hex << "a=" << int(in.a) << " x=" << in.x << " y=" << in.y << " cc=" << int(in.cc)
       << " l0=" << in.Long(0) << " l1=" << in.Long(1) << " mem=" << in.Memory32() << " data=";
  for (uint8_t byte : data) text << int(byte) << " ";
  return text.str();
}

class RtFloatRoutinesTest : public testing::TestWithParam<std::string> {};

TEST_P(RtFloatRoutinesTest, MatchesTheHostAndKeepsItsContract) {
  const std::string& routine = GetParam();
  const RtContract* contract = RtFindContract(routine);
  ASSERT_NE(contract, nullptr);
  std::mt19937_64 random(std::hash<std::string>()(routine));
  const std::vector<FloatCase> cases = CasesOf(routine, RtRandomCases(), random);
  const Form form = FormOf(routine);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = RtSharedBench(flavour.library);
    int32_t failures = 0;
    std::vector<uint8_t> data;
    for (size_t i = 0; i < cases.size() && failures < 5; ++i) {
      const RtState in = PlaceFloatCase(form, cases[i], random, data);
      const RtOrigin origin = flavour.far ? RtOrigin(i % 3) : RtOrigin::kRam;
      const RtRun run = bench.Call(*contract, flavour.far, in, data, origin);
      std::vector<std::string> faults = run.faults;
      for (const std::string& difference : RtCompare(RtFloatReference(routine, in, data), run.out))
        faults.push_back(difference);
      if (faults.empty()) continue;
      ++failures;
      std::string all;
      for (const std::string& fault : faults) all += "\n  " + fault;
      ADD_FAILURE() << flavour.name << " " << routine << " from origin " << int(origin) << " on "
                    << DescribeFloatCase(in, data) << all;
    }
  }
}

std::vector<std::string> FloatRoutines() {
  std::vector<std::string> names;
  for (const RtContract& contract : RtContracts())
    if (contract.name.rfind("?f", 0) == 0) names.push_back(contract.name);
  return names;
}

std::string FloatTestName(const testing::TestParamInfo<std::string>& info) { return info.param.substr(1); }

INSTANTIATE_TEST_SUITE_P(Library, RtFloatRoutinesTest, testing::ValuesIn(FloatRoutines()), FloatTestName);

}  // namespace
