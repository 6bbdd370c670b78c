// The host models of the routines, chosen by the routine's name: its operation, width and
// the locations of its result and operands.
#include "tools/stm8/rtprobe/RtReference.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"

#include "compiler_core/stm8/model/TaReg.h"

#include "driver/sim/core/TdRegisterIndex.h"

#include <cctype>
#include <stdexcept>

namespace {

// Works out on the host the state a routine must leave, then lists where a run differs from it.
// RtReference splits the routine's name into operation, width, destination and operands, reads the
// operands from the input state and writes the results into a copy of it; names starting with "?f"
// go to RtFloatReference instead. The expectation also records which leaves count as results, and
// RtCompare looks only at those and, when flagged, at the memory operand. Values travel as
// uint64_t and are cut to the routine's width by Mask, which treats 64 apart because a 64-bit
// shift by 64 is undefined.
uint64_t Mask(uint32_t width) { return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1; }

// Reads the low bits as two's complement: 0xFF at width 8 has its top bit set and becomes 255 -
// 256 = -1. The width must lie between 1 and 63, or the shifts here are undefined.
int64_t Signed(uint64_t value, uint32_t width) {
  value &= Mask(width);
  return (value >> (width - 1)) & 1 ? int64_t(value) - int64_t(uint64_t(1) << width) : int64_t(value);
}

// The quotient and remainder of the library's divisions.
void Divide(bool isSigned, uint32_t width, uint64_t a, uint64_t b, uint64_t& q, uint64_t& r) {
  a &= Mask(width);
  b &= Mask(width);
  if (b == 0) {
    // A zero divisor gives a quotient of all ones, except that a negative signed dividend gives 1;
    // the remainder is the dividend. At width 8, signed -5 / 0 leaves q = 1 and r = 0xFB.
    q = isSigned ? (Signed(a, width) < 0 ? 1 : Mask(width)) : Mask(width);
    r = a;
  } else if (!isSigned) {
    q = a / b;
    r = a % b;
  } else if (Signed(a, width) == -int64_t(uint64_t(1) << (width - 1)) && Signed(b, width) == -1) {
    // The true quotient is one above the largest signed value, so its pattern is the dividend's
    // own: 0x80 / 0xFF at width 8 leaves 0x80, remainder 0.
    q = a;
    r = 0;
  } else {
    // C++ division truncates toward zero, so -7 / 2 at width 8 gives -3 (0xFD) and remainder -1
    // (0xFF).
    q = uint64_t(Signed(a, width) / Signed(b, width)) & Mask(width);
    r = uint64_t(Signed(a, width) % Signed(b, width)) & Mask(width);
  }
}

// CC after a - b at the width, with the caller's other flags.
uint8_t CompareFlags(uint8_t cc, uint32_t width, uint64_t a, uint64_t b) {
  // Both operands are cut to the width first, so that a < b below is exactly the unsigned borrow.
  a &= Mask(width);
  b &= Mask(width);
  const uint64_t r = (a - b) & Mask(width);
  const uint64_t sign = uint64_t(1) << (width - 1);
  cc &= uint8_t(~(TdCc::C | TdCc::Z | TdCc::N | TdCc::V));
  if (a < b) cc |= TdCc::C;
  if (r == 0) cc |= TdCc::Z;
  if (r & sign) cc |= TdCc::N;
  // Overflow needs operands of different signs and a result whose sign differs from a's: 0x80 -
  // 0x01 at width 8 is 0x7F, which sets V and leaves N and C clear.
  if ((a ^ b) & (a ^ r) & sign) cc |= TdCc::V;
  return cc;
}

// The bytes are big-endian: {0x12, 0x34} reads as 0x1234. No bytes read as 0, and of more than
// four only the last four remain.
uint32_t Data(const std::vector<uint8_t>& data) {
  uint32_t value = 0;
  for (uint8_t byte : data) value = value << 8 | byte;
  return value;
}

// An operand token of a 32-bit routine: l0, l1, dl (the data) or 0x (the memory operand).
uint32_t Operand32(const std::string& token, const RtState& in, const std::vector<uint8_t>& data) {
  if (token == "l0") return in.Long(0);
  if (token == "l1") return in.Long(1);
  if (token == "dl") return Data(data);
  if (token == "0x") return in.Memory32();
  throw std::invalid_argument("no 32-bit operand " + token);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The piece after the last underscore is added below the loop, so the result has at least one
  // part, even for an empty text.
  for (size_t end; (end = text.find('_', start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// An empty register set becomes an exception here; otherwise a misspelt destination would give an
// expectation that compares nothing.
RtRegisters Leaves(const std::string& name) {
  const RtRegisters leaves = RtLeaves(name);
  if (!leaves) throw std::invalid_argument("no register " + name);
  return leaves;
}

// The register named by its library name, as a number of its width.
uint64_t Get(const RtState& s, const std::string& reg) {
  if (reg == "a") return s.a;
  if (reg == "x") return s.x;
  if (reg == "y") return s.y;
  if (reg == "xl") return s.x & 0xFF;
  // The names without a number are handled above because std::stoi throws when no digits follow
  // the first letter. For the rest the letter picks the width: "e1" is the low 24 bits of Long(1).
  const int32_t n = std::stoi(reg.substr(1));
  switch (reg[0]) {
  case 'b': return s.vregs[size_t(n)];
  case 'w': return s.Word(n);
  case 'e': return s.Long(n) & 0xFFFFFF;
  default: return s.Long(n);
  }
}

void Set(RtState& s, const std::string& reg, uint64_t value) {
  if (reg == "a") {
    s.a = uint8_t(value);
  } else if (reg == "x") {
    s.x = uint16_t(value);
  } else if (reg == "y") {
    s.y = uint16_t(value);
  } else if (reg == "xl") {
    // Only the low byte changes: X = 0x1234 with value 0x56 becomes 0x1256.
    s.x = uint16_t((s.x & 0xFF00) | (value & 0xFF));
  } else {
    const int32_t n = std::stoi(reg.substr(1));
    switch (reg[0]) {
    case 'b': s.vregs[size_t(n)] = uint8_t(value); break;
    case 'w': s.SetWord(n, uint16_t(value)); break;
    // The long's top byte is kept: 0xAABBCCDD with value 0x112233 becomes 0xAA112233.
    case 'e': s.SetLong(n, (s.Long(n) & 0xFF000000) | (uint32_t(value) & 0xFFFFFF)); break;
    default: s.SetLong(n, uint32_t(value));
    }
  }
}

// Sums, differences and products wrap at the width, as 0xFFFF + 1 gives 0 at 16. The bitwise
// results are not masked; the callers narrow them when storing.
uint64_t Binary(const std::string& op, uint32_t width, uint64_t a, uint64_t b) {
  if (op == "add") return (a + b) & Mask(width);
  if (op == "sub") return (a - b) & Mask(width);
  if (op == "mul") return (a * b) & Mask(width);
  if (op == "and") return a & b;
  if (op == "or") return a | b;
  if (op == "xor") return a ^ b;
  throw std::invalid_argument("no operation " + op);
}

}  // namespace

uint64_t RtShift(char op, uint64_t value, uint32_t count, uint32_t width) {
  value &= Mask(width);
  if (op == 'a') {
    const int64_t v = Signed(value, width);
    // Counts from the width upward are answered without a host shift, leaving only copies of the
    // sign. At width 8, 0x80 by 2 is -32 (0xE0), and by 9 it is 0xFF.
    return uint64_t(count >= width ? (v < 0 ? -1 : 0) : v >> count) & Mask(width);
  }
  if (count >= width) return 0;
  return (op == 'l' ? value << count : value >> count) & Mask(width);
}

RtExpectation RtReference(const std::string& routine, const RtState& in, const std::vector<uint8_t>& data) {
  if (routine.rfind("?f", 0) == 0) return RtFloatReference(routine, in, data);
  RtExpectation e;
  e.expected = in;
  // Operands are read from `in` and results written to `out`, so a routine whose destination is
  // also an operand still computes from the old value.
  RtState& out = e.expected;
  // The name's first character is dropped: "?mul16_x_x_w0" splits into mul16, x, x and w0, that is
  // operation "mul", width 16, destination x and operands x and w0.
  const std::vector<std::string> parts = Split(routine.substr(1));
  std::string op = parts[0];
  while (!op.empty() && std::isdigit(static_cast<unsigned char>(op.back()))) op.pop_back();
  // The digits stripped from the operation are the width; without any it is 0, and the branch must
  // take its widths from the register names or fix them itself.
  const uint32_t width = parts[0].size() > op.size() ? uint32_t(std::stoul(parts[0].substr(op.size()))) : 0;

  if (op == "mov") {
    Set(out, parts[1], Get(in, parts[2]));
    e.results = Leaves(parts[1]);
  } else if (op == "inc" || op == "dec") {
    // Adding 32 ones subtracts 1 modulo 2^32, and Set then narrows to the register: decrementing a
    // word of 0 leaves 0xFFFF.
    Set(out, parts[1], (Get(in, parts[1]) + (op == "inc" ? 1 : Mask(32))) & Mask(32));
    e.results = Leaves(parts[1]);
  } else if (op == "sll" || op == "srl" || op == "sra") {
    const char kind = op == "sll" ? 'l' : op == "srl" ? 'r' : 'a';
    const std::string& count = parts[3];
    uint32_t n = 0;
    // The count comes from a register, from the data ("db") or, for any other token, from a
    // decimal number in the name itself.
    if (count == "b0" || count == "a")
      n = uint32_t(Get(in, count));
    else if (count == "db")
      n = Data(data);
    else
      n = uint32_t(std::stoul(count));
    if (parts[1] == "0x") {
      out.SetMemory32(uint32_t(RtShift(kind, in.Memory32(), n, 32)));
      e.memory = true;
    } else {
      Set(out, parts[1], RtShift(kind, Get(in, parts[2]), n, width));
      e.results = Leaves(parts[1]);
    }
    // A routine with a variable count is expected to leave its count register at zero, A in the
    // "db" case. The leaf is added with |= so that the shifted register stays a result too.
    if (count == "b0" || count == "a" || count == "db") {
      Set(out, count == "b0" ? "b0" : "a", 0);
      e.results |= Leaves(count == "b0" ? "b0" : "a");
    }
  } else if (op == "sdiv" || op == "smod" || op == "udiv" || op == "umod") {
    const bool isSigned = op[0] == 's';
    // At 32 bits the division and the modulo routines share one outcome: quotient in l0 and
    // remainder in l1, both checked whatever the name asks for.
    if (width == 32) {
      uint64_t q = 0, r = 0;
      Divide(isSigned, 32, Operand32(parts[2], in, data), Operand32(parts[3], in, data), q, r);
      out.SetLong(0, uint32_t(q));
      out.SetLong(1, uint32_t(r));
      e.results = Leaves("l0") | Leaves("l1");
    } else {
      uint64_t q = 0, r = 0;
      Divide(isSigned, width, Get(in, parts[2]), Get(in, parts[3]), q, r);
      Set(out, parts[1], op == "sdiv" ? q : r);
      e.results = Leaves(parts[1]);
      // The signed byte quotient in XL is the whole word X too, the int quotient (128 for
      // -128 / -1), but for a zero divisor: the compiler reads it for int results.
      const int64_t divisor = Signed(Get(in, parts[3]), width);
      if (op == "sdiv" && parts[1] == "xl" && divisor != 0) {
        // The quotient is not masked to a byte, so 7 / -2 = -3 fills X with 0xFFFD and the high
        // byte is checked as well.
        Set(out, "x", uint64_t(Signed(Get(in, parts[2]), width) / divisor));
        e.results = Leaves("x");
      }
    }
  } else if (op == "scmp" || op == "ucmp") {
    uint64_t a = 0, b = 0;
    if (width == 24) {
      // The 24-bit compare takes its first operand from the first three memory bytes, high byte
      // first, and its second from the register in parts[3].
      a = uint64_t(in.memory[0]) << 16 | uint64_t(in.memory[1]) << 8 | in.memory[2];
      b = Get(in, parts[3]);
    } else {
      a = Operand32(parts[2], in, data);
      b = Operand32(parts[3], in, data);
    }
    out.cc = CompareFlags(in.cc, width, a, b);
    e.results = kRtFlags;
  } else if (op == "neg" || op == "not") {
    // Negation wraps: 0 stays 0 and 0x80000000 negates to itself.
    out.SetLong(0, op == "neg" ? uint32_t(-in.Long(0)) : ~in.Long(0));
    e.results = Leaves("l0");
  } else if (op == "sext") {
    const uint64_t from = Get(in, parts[2]);
    const uint32_t fromWidth = parts[2] == "a" ? 8 : 16;
    Set(out, parts[1], uint64_t(Signed(from, fromWidth)) & Mask(width));
    e.results = Leaves(parts[1]);
  } else if (op == "signextend") {
    const uint32_t bits = in.a;
    // A holds the number of significant bits: with 4, l0 = 0x0F becomes 0xFFFFFFFF. A count of 0
    // or above 32 leaves l0 as it was, and l0 is still checked to be unchanged.
    if (bits >= 1 && bits <= 32) out.SetLong(0, uint32_t(Signed(in.Long(0), bits)));
    e.results = Leaves("l0");
  } else if (width == 16) {  // the logic with a constant, and the multiplication
    const uint64_t second = parts[3] == "dw" ? Data(data) : Get(in, parts[3]);
    Set(out, parts[1], Binary(op, 16, Get(in, parts[2]), second));
    e.results = Leaves(parts[1]);
  } else if (width == 32) {
    out.SetLong(0, uint32_t(Binary(op, 32, Operand32(parts[2], in, data), Operand32(parts[3], in, data))));
    e.results = Leaves("l0");
  } else {
    throw std::invalid_argument("no reference for " + routine);
  }
  return e;
}

std::vector<std::string> RtCompare(const RtExpectation& expectation, const RtState& out) {
  std::vector<std::string> differences;
  // Bit `reg` of `results` selects that leaf; changes in leaves outside the set are not reported
  // here.
  for (uint32_t reg = 0; reg <= TaReg::kB15; ++reg)
    if ((expectation.results >> reg & 1) && out.Leaf(reg) != expectation.expected.Leaf(reg))
      differences.push_back(TaReg(reg).Name() + " is " + std::to_string(out.Leaf(reg)) + ", not " +
                            std::to_string(expectation.expected.Leaf(reg)));
  if (expectation.memory && out.memory != expectation.expected.memory)
    differences.push_back("the memory operand is " + std::to_string(out.Memory32()) + ", not " +
                          std::to_string(expectation.expected.Memory32()));
  return differences;
}
