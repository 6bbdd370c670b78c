// The floating-point routines computed on the host, chosen by the routine's name: the
// operation, the width and signedness of a conversion, and where each operand is.
#include "tools/stm8/rtprobe/RtFloatReference.h"

#include "compiler_core/stm8/model/TaReg.h"

#include "driver/sim/core/TdRegisterIndex.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// Splits a routine name at its underscores, starting at 1 to skip the leading "?":
// "?fadd32_l0_l0_l1" gives "fadd32", "l0", "l0", "l1".
std::vector<std::string> Parts(const std::string& routine) {
  std::vector<std::string> parts;
  size_t start = 1;
  for (size_t end; (end = routine.find('_', start)) != std::string::npos; start = end + 1)
    parts.push_back(routine.substr(start, end - start));
  parts.push_back(routine.substr(start));
  return parts;
}

// Turns an operand token of the name into the operand's bits.
uint32_t Operand(const std::string& token, const RtState& in, const std::vector<uint8_t>& data) {
  if (token == "l0") return in.Long(0);
  if (token == "l1") return in.Long(1);
  if (token == "0x") return in.Memory32();
  if (token == "dc32") {
    // The constant's bytes come most significant first: 3F 80 00 00 gives 0x3F800000, which is
    // 1.0.
    uint32_t value = 0;
    for (uint8_t byte : data) value = value << 8 | byte;
    return value;
  }
  throw std::invalid_argument("no float operand " + token);
}

// With the sign masked off, infinity is exactly 0x7F800000 and every larger pattern is a NaN.
bool IsNan(uint32_t bits) { return (bits & 0x7FFFFFFF) > 0x7F800000; }

// Only NaNs are replaced; the sign of a zero and the infinities pass through unchanged.
uint32_t Canonical(float value) { return std::isnan(value) ? kRtQuietNan : RtFloatBits(value); }

uint32_t Arithmetic(const std::string& op, uint32_t a, uint32_t b) {
  // volatile: computed here, at run time, in binary32.
  volatile float x = RtFloatValue(a), y = RtFloatValue(b);
  if (op == "fadd") return Canonical(x + y);
  if (op == "fsub") return Canonical(x - y);
  if (op == "fmul") return Canonical(x * y);
  if (op == "fdiv") return Canonical(x / y);
  throw std::invalid_argument("no float operation " + op);
}

// Truncated toward zero, NaN 0, saturated to [low, high].
int64_t ToInteger(uint32_t bits, int64_t low, int64_t high) {
  // A NaN fails both comparisons below and would reach the cast to int64_t, which is undefined for
  // it.
  if (IsNan(bits)) return 0;
  const double t = std::trunc(double(RtFloatValue(bits)));
  // The limits are compared before the cast, so infinities saturate too. For a signed 32-bit
  // result 3e9 gives 2147483647; for an unsigned one -1.5 truncates to -1 and gives 0.
  return t < double(low) ? low : t > double(high) ? high : int64_t(t);
}

}  // namespace

// Copies the representation; a cast would convert the numeric value instead.
uint32_t RtFloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float RtFloatValue(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The expected state starts as a copy of the input, and each branch changes just its answer and
// names the registers holding it in e.results.
RtExpectation RtFloatReference(const std::string& routine, const RtState& in, const std::vector<uint8_t>& data) {
  RtExpectation e;
  e.expected = in;
  RtState& out = e.expected;
  const std::vector<std::string> parts = Parts(routine);
  const std::string& name = parts[0];
  // Conversions have three parts, name, destination and source; the others have four, with a
  // second operand.
  if (parts.size() != 3 + (name.rfind("fcast", 0) != 0)) throw std::invalid_argument("no reference for " + routine);
  if (name.rfind("fcmp", 0) == 0) {
    const uint32_t a = Operand(parts[2], in, data);
    const uint32_t b = parts[3] == "fzero" ? 0 : Operand(parts[3], in, data);
    const float x = RtFloatValue(a), y = RtFloatValue(b);
    bool c = false, z = false;
    // For 1 and 2 both fcmplt32 and fcmpge32 set C, so C means "not greater or equal" in the
    // latter. They differ on a NaN, where fcmplt32 clears C and fcmpge32 sets it.
    if (name == "fcmpeq32") z = x == y;
    else if (name == "fcmplt32") c = x < y;
    else if (name == "fcmpge32") c = !(x >= y);
    else throw std::invalid_argument("no reference for " + routine);
    out.cc = uint8_t((in.cc & ~(TdCc::C | TdCc::Z)) | (c ? TdCc::C : 0) | (z ? TdCc::Z : 0));
    // Each compare answers in one flag; the others of the clobber set hold nothing.
    e.results = RtRegisters(1) << (name == "fcmpeq32" ? TaReg::kFlagZ : TaReg::kFlagC);
  } else if (name == "fcasts32f32" || name == "fcastu32f32" || name == "fcasts16f32" || name == "fcastu16f32") {
    // The character after "fcast" gives the signedness and the next one the width, so these
    // indexes rely on the exact names tested above.
    const bool isSigned = name[5] == 's';
    const int32_t bits = name[6] == '3' ? 32 : 16;
    const int64_t low = isSigned ? -(int64_t(1) << (bits - 1)) : 0;
    const int64_t high = isSigned ? (int64_t(1) << (bits - 1)) - 1 : (int64_t(1) << bits) - 1;
    // A negative result wraps to 64 bits, and the narrowing below keeps its two's complement: -2
    // becomes 0xFFFE in X.
    const uint64_t value = uint64_t(ToInteger(in.Long(0), low, high));
    if (bits == 32) {
      out.SetLong(0, uint32_t(value));
      e.results = RtLeaves("l0");
    } else {
      out.x = uint16_t(value);
      e.results = RtLeaves("x");
    }
  } else if (name == "fcastf32s32" || name == "fcastf32u32") {
    const uint32_t value = in.Long(0);
    // The same bits differ by signedness: 0xFFFFFFFF is -1.0 as signed, but rounds to 4294967296.0
    // as unsigned.
    out.SetLong(0, RtFloatBits(name[8] == 's' ? float(int32_t(value)) : float(value)));
    e.results = RtLeaves("l0");
  } else if (name == "fcastf32s16" || name == "fcastf32u16") {
    out.SetLong(0, RtFloatBits(name[8] == 's' ? float(int16_t(in.x)) : float(in.x)));
    e.results = RtLeaves("l0");
  } else {
    // Dropping the last two characters turns "fadd32" into "fadd"; a name that fits no operation
    // ends in an exception.
    out.SetLong(0, Arithmetic(name.substr(0, name.size() - 2), Operand(parts[2], in, data), Operand(parts[3], in, data)));
    e.results = RtLeaves("l0");
  }
  return e;
}
