// The host's IEEE 754 float and double as oracle: random operands (bit patterns weighted
// toward the edges of the exponent range) go through our arithmetic, conversions and text
// conversion and through the host's, and the bits and flags must agree.
#include "ScalarTestSupport.h"

#include <cfenv>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace scalar_test;

namespace {

constexpr int kRounds = 20000;

uint32_t HostFlags() {
  int raised = std::fetestexcept(FE_ALL_EXCEPT);
  const std::pair<int, uint32_t> kinds[] = {{FE_OVERFLOW, kSsOverflow},
                                            {FE_UNDERFLOW, kSsUnderflow},
                                            {FE_DIVBYZERO, kSsDivisionByZero},
                                            {FE_INVALID, kSsInvalid},
                                            {FE_INEXACT, kSsInexact}};
  uint32_t flags = 0;
  for (const auto& [host, ours] : kinds)
    if (raised & host) flags |= ours;
  return flags;
}

// Random IEEE patterns: a random sign and fraction with an exponent field that is often at an
// edge (zero, one, the top, around the bias) and otherwise anywhere.
template <typename Bits>
class PatternSource {
public:
  PatternSource(unsigned exponentBits, unsigned fractionBits, uint64_t seed)
      : exponentBits_(exponentBits), fractionBits_(fractionBits), random_(seed) {}

  Bits Next() {
    uint64_t top = (uint64_t{1} << exponentBits_) - 1, bias = top / 2;
    uint64_t field;
    switch (random_() % 8) {
      case 0: field = random_() % 3; break;
      case 1: field = top - random_() % 3; break;
      case 2: field = bias - 30 + random_() % 60; break;
      default: field = random_() % (top + 1); break;
    }
    uint64_t fraction = random_() & ((uint64_t{1} << fractionBits_) - 1);
    // Short fractions make exact results and ties likely.
    if (random_() % 3 == 0) fraction &= ~((uint64_t{1} << (fractionBits_ - random_() % 6)) - 1);
    uint64_t sign = random_() % 2;
    return static_cast<Bits>((sign << (exponentBits_ + fractionBits_)) | (field << fractionBits_) | fraction);
  }

  std::mt19937_64& Random() { return random_; }

private:
  unsigned exponentBits_, fractionBits_;
  std::mt19937_64 random_;
};

template <typename Host, typename Bits>
Host FromHostBits(Bits bits) {
  Host h;
  std::memcpy(&h, &bits, sizeof h);
  return h;
}

template <typename Host>
Host HostOperation(int op, Host left, Host right) {
  volatile Host a = left, b = right, r;
  switch (op) {
    case 0: r = a + b; break;
    case 1: r = a - b; break;
    case 2: r = a * b; break;
    default: r = a / b; break;
  }
  return r;
}

SsValue OurOperation(int op, const SsValue& a, const SsValue& b) {
  SsValue r = a;
  r.ClearFlags();
  r.ApplyBinary(op == 3 ? 3 : op, b);
  return r;
}

template <typename Host, typename Bits>
void CheckArithmetic(const SsFloatType& type, unsigned exponentBits, unsigned fractionBits, uint64_t seed) {
  PatternSource<Bits> source(exponentBits, fractionBits, seed);
  const Host smallestNormal = std::numeric_limits<Host>::min();
  int failures = 0;
  for (int i = 0; i < kRounds && failures < 10; ++i) {
    Bits ab = source.Next(), bb = source.Next();
    Host a = FromHostBits<Host>(ab), b = FromHostBits<Host>(bb);
    SsValue x = FromBits(type, ab), y = FromBits(type, bb);
    for (int op = 0; op < 4; ++op) {
      std::feclearexcept(FE_ALL_EXCEPT);
      Host expected = HostOperation(op, a, b);
      uint32_t hostFlags = HostFlags();
      SsValue got = OurOperation(op, x, y);
      Bits gotBits = static_cast<Bits>(sizeof(Bits) == 4 ? Bits32(got) : Bits64(got));
      Bits expectedBits;
      std::memcpy(&expectedBits, &expected, sizeof expectedBits);
      bool same = std::isnan(expected) ? got.IsNaN() : gotBits == expectedBits;
      // NaN operands raise the host's invalid for signalling NaNs; ours stay quiet. The host
      // detects tininess after rounding, so a result rounded up to the smallest normal number
      // may differ in the underflow flag.
      uint32_t mask = 0xFF;
      if (std::fabs(expected) == smallestNormal) mask &= ~kSsUnderflow;
      if (!std::isnan(a) && !std::isnan(b) && (got.Flags() & mask) != (hostFlags & mask)) same = false;
      if (!same) {
        ++failures;
        ADD_FAILURE() << std::hexfloat << a << " op" << op << " " << b << ": host " << expected << " flags "
                      << hostFlags << ", ours " << FromHostBits<Host>(gotBits) << " flags " << got.Flags();
      }
    }
  }
}

TEST(SsFloatOracle, FloatArithmeticMatchesTheHost) { CheckArithmetic<float, uint32_t>(kF32, 8, 23, 1); }

TEST(SsFloatOracle, DoubleArithmeticMatchesTheHost) { CheckArithmetic<double, uint64_t>(kF64, 11, 52, 2); }

TEST(SsFloatOracle, ConversionsMatchTheHost) {
  PatternSource<uint64_t> source(11, 52, 3);
  int failures = 0;
  for (int i = 0; i < kRounds && failures < 10; ++i) {
    uint64_t bits = source.Next();
    volatile double d = FromHostBits<double>(bits);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile float narrowed = static_cast<float>(d);
    uint32_t hostFlags = HostFlags();
    SsValue ours = SsValue::Convert(FromBits(kF64, bits), kF32);
    bool same = std::isnan(d) ? ours.IsNaN() : ToFloat(ours) == narrowed && std::signbit(ToFloat(ours)) == std::signbit(narrowed);
    uint32_t mask = std::fabs(narrowed) == FLT_MIN ? 0xFF & ~kSsUnderflow : 0xFF;
    if (!std::isnan(d) && (ours.Flags() & mask) != (hostFlags & mask)) same = false;
    if (!same) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << "double " << d << " to float: host " << narrowed << " flags " << hostFlags
                    << ", ours " << ToFloat(ours) << " flags " << ours.Flags();
    }
    float f = static_cast<float>(d);
    if (!std::isnan(f)) {
      EXPECT_EQ(ToDouble(SsValue::Convert(FromFloat(f), kF64)), static_cast<double>(f)) << std::hexfloat << f;
    }
    // Integers to floating values and back, truncating toward zero.
    int64_t integer = static_cast<int64_t>(source.Random()()) >> (source.Random()() % 64);
    EXPECT_EQ(ToDouble(SsValue::Convert(SsValue::FromU64(kS64, static_cast<uint64_t>(integer)), kF64)),
              static_cast<double>(integer))
        << integer;
    EXPECT_EQ(ToFloat(SsValue::Convert(SsValue::FromU64(kS64, static_cast<uint64_t>(integer)), kF32)),
              static_cast<float>(integer))
        << integer;
    uint64_t unsignedInteger = source.Random()() >> (source.Random()() % 64);
    EXPECT_EQ(ToDouble(SsValue::Convert(SsValue::FromU64(kU64, unsignedInteger), kF64)),
              static_cast<double>(unsignedInteger))
        << unsignedInteger;
    if (std::isfinite(d) && std::fabs(d) < 9.2e18) {
      SsValue truncated = SsValue::Convert(FromBits(kF64, bits), kS64);
      EXPECT_EQ(static_cast<int64_t>(truncated.ToValue(0) | uint64_t{truncated.ToValue(1)} << 32),
                static_cast<int64_t>(d))
          << std::hexfloat << d;
      EXPECT_EQ(truncated.Flags(), 0u);
    }
  }
}

// Splits printed scientific text into its significant digits (no trailing zeros) and exponent.
std::pair<std::string, long> Scientific(const std::string& text) {
  std::string digits;
  std::size_t i = text[0] == '-' ? 1 : 0;
  long exponent = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i)
    if (text[i] != '.') digits += text[i];
  if (i < text.size()) exponent = std::strtol(text.c_str() + i + 1, nullptr, 10);
  // A text without exponent ("12.5", "0.0625") is brought to the same shape.
  std::size_t point = text.find('.');
  if (text.find_first_of("eE") == std::string::npos && point != std::string::npos) {
    std::size_t start = text[0] == '-' ? 1 : 0;
    exponent = static_cast<long>(point - start) - 1;
    std::size_t firstNonZero = digits.find_first_not_of('0');
    exponent -= static_cast<long>(firstNonZero);
    digits.erase(0, firstNonZero);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

template <typename Host, typename Bits>
void CheckText(const SsFloatType& type, unsigned exponentBits, unsigned fractionBits, uint64_t seed) {
  PatternSource<Bits> source(exponentBits, fractionBits, seed);
  const int digits = static_cast<int>(type.DecimalDigits());
  int failures = 0;
  for (int i = 0; i < kRounds && failures < 10; ++i) {
    Bits bits = source.Next();
    Host value = FromHostBits<Host>(bits);
    if (!std::isfinite(value)) continue;
    SsValue ours = FromBits(type, bits);
    std::string text = Text(ours);
    // The short form holds the value rounded to the type's digits, as the host prints it...
    char host[64];
    std::snprintf(host, sizeof host, "%.*e", digits - 1, static_cast<double>(value));
    if (value != 0 && Scientific(text) != Scientific(host)) {
      ++failures;
      ADD_FAILURE() << "ours " << text << ", host " << host;
    }
    // ...and reads back to the same bits, with the host's parser and with ours.
    Host reread = sizeof(Host) == 4 ? static_cast<Host>(std::strtof(text.c_str(), nullptr))
                                    : static_cast<Host>(std::strtod(text.c_str(), nullptr));
    EXPECT_EQ(std::memcmp(&reread, &value, sizeof value), 0) << text;
    SsValue back = SsValue::FromText(type, text.c_str());
    EXPECT_EQ(sizeof(Bits) == 4 ? Bits32(back) : Bits64(back), bits) << text;
    // Decimal texts of any length parse as the host parses them.
    int precision = static_cast<int>(source.Random()() % 30);
    std::snprintf(host, sizeof host, "%.*e", precision, static_cast<double>(value));
    Host expected = sizeof(Host) == 4 ? static_cast<Host>(std::strtof(host, nullptr))
                                      : static_cast<Host>(std::strtod(host, nullptr));
    SsValue parsed = SsValue::FromText(type, host);
    Host got = FromHostBits<Host>(static_cast<Bits>(sizeof(Bits) == 4 ? Bits32(parsed) : Bits64(parsed)));
    if (std::memcmp(&got, &expected, sizeof got) != 0) {
      ++failures;
      ADD_FAILURE() << host << ": host " << std::hexfloat << expected << ", ours " << got;
    }
  }
}

TEST(SsFloatOracle, FloatTextMatchesTheHost) { CheckText<float, uint32_t>(kF32, 8, 23, 4); }

TEST(SsFloatOracle, DoubleTextMatchesTheHost) { CheckText<double, uint64_t>(kF64, 11, 52, 5); }

// The midpoint between two neighbouring values as exact decimal text, and texts a digit above
// and below it.
std::vector<std::string> AroundMidpoint(const char* exact) {
  std::string text = exact;
  std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e), exponent = text.substr(e);
  std::string above = mantissa + "1" + exponent;
  // An exact midpoint ends in the digit 5; 4 followed by nines lies just below it.
  std::size_t last = mantissa.find_last_not_of('0');
  std::string below = mantissa.substr(0, last) + std::string(1, static_cast<char>(mantissa[last] - 1)) +
                      std::string(mantissa.size() - last - 1, '0') + "9" + exponent;
  return {text, above, below};
}

// Exact decimal expansions of the midpoints between neighbouring values round to even, and
// one more digit far below decides the direction: only exact arithmetic gets all of these.
TEST(SsFloatOracle, HalfwayCasesRoundLikeTheHost) {
  PatternSource<uint64_t> doubles(11, 52, 6);
  PatternSource<uint32_t> floats(8, 23, 7);
  int failures = 0;
  static char exact[1200];
  for (int i = 0; i < kRounds / 10 && failures < 10; ++i) {
    double low = std::fabs(FromHostBits<double>(doubles.Next()));
    if (std::isfinite(low) && low != DBL_MAX) {
      long double middle = (static_cast<long double>(low) + std::nextafter(low, INFINITY)) / 2;
      std::snprintf(exact, sizeof exact, "%.800Le", middle);
      for (const std::string& literal : AroundMidpoint(exact)) {
        double expected = std::strtod(literal.c_str(), nullptr);
        double got = ToDouble(SsValue::FromText(kF64, literal.c_str()));
        if (std::memcmp(&got, &expected, sizeof got) != 0) {
          ++failures;
          ADD_FAILURE() << literal.substr(0, 30) << "...: host " << std::hexfloat << expected << ", ours " << got;
        }
      }
    }
    float lowFloat = std::fabs(FromHostBits<float>(floats.Next()));
    if (std::isfinite(lowFloat) && lowFloat != FLT_MAX) {
      double middle = (static_cast<double>(lowFloat) + std::nextafter(lowFloat, INFINITY)) / 2;
      std::snprintf(exact, sizeof exact, "%.200e", middle);
      for (const std::string& literal : AroundMidpoint(exact)) {
        float expected = std::strtof(literal.c_str(), nullptr);
        float got = ToFloat(SsValue::FromText(kF32, literal.c_str()));
        if (std::memcmp(&got, &expected, sizeof got) != 0) {
          ++failures;
          ADD_FAILURE() << literal.substr(0, 30) << "...: host " << std::hexfloat << expected << ", ours " << got;
        }
      }
    }
  }
}

}  // namespace
