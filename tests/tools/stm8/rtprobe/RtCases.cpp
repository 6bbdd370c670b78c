// Cases for the routine tests.
#include "tests/tools/stm8/rtprobe/RtCases.h"

#include <set>

namespace {

// Turns a routine's name into operands and their values into bench inputs. RtCasesOf gets the
// operands from RtOperands, chooses the value lists and, for each list, has Place write the values
// over a fresh Background, so registers and memory that are not operands hold random content. The
// randomness comes from the caller's generator, so the same generator state gives the same cases
// in the same order.
uint32_t WidthOf(const std::string& token) {
  if (token == "a" || token == "xl" || token == "db" || token[0] == 'b') return 8;
  if (token == "x" || token == "y" || token == "dw" || token[0] == 'w') return 16;
  if (token[0] == 'e') return 24;
  return 32;
}

// Shifting a 64-bit value by 64 is undefined in C++, so full width has its own answer; Mask(8) is
// 0xFF.
uint64_t Mask(uint32_t width) { return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1; }

// Puts the operand's value where the routine reads it.
void Place(const RtOperand& operand, uint64_t value, RtCase& c) {
  const std::string& t = operand.token;
  if (t == "dl" || t == "dw" || t == "db") {
    // High byte first: 0x1234 as dw appends 0x12, then 0x34. Several data operands follow each
    // other in the order of the name.
    for (uint32_t shift = operand.width; shift > 0; shift -= 8) c.data.push_back(uint8_t(value >> (shift - 8)));
  } else if (t == "0x") {
    c.in.x = RtBench::kOperand;
    if (operand.width == 24)
      for (int32_t i = 0; i < 3; ++i) c.in.memory[size_t(i)] = uint8_t(value >> (16 - 8 * i));
    else
      c.in.SetMemory32(uint32_t(value));
  } else if (t == "a") {
    c.in.a = uint8_t(value);
  } else if (t == "x") {
    c.in.x = uint16_t(value);
  } else if (t == "y") {
    c.in.y = uint16_t(value);
  } else if (t[0] == 'b') {
    c.in.vregs[std::stoul(t.substr(1))] = uint8_t(value);
  } else if (t[0] == 'w') {
    c.in.SetWord(int32_t(std::stoul(t.substr(1))), uint16_t(value));
  } else if (t[0] == 'e') {
    const int32_t n = int32_t(std::stoul(t.substr(1)));
    // Only the low three bytes are replaced: 0x11223344 with 0xABCDEF becomes 0x11ABCDEF.
    c.in.SetLong(n, (c.in.Long(n) & 0xFF000000) | uint32_t(value & 0xFFFFFF));
  } else if (t[0] == 'l') {
    c.in.SetLong(int32_t(std::stoul(t.substr(1))), uint32_t(value));
  }
}

RtCase Background(std::mt19937_64& random) {
  RtCase c;
  const uint64_t bits = random();
  c.in.a = uint8_t(bits);
  c.in.x = uint16_t(bits >> 8);
  c.in.y = uint16_t(bits >> 24);
  // Bit 6 starts at 0; the other seven are random.
  c.in.cc = uint8_t(bits >> 40) & uint8_t(~0x40);
  const uint64_t more = random(), again = random();
  for (size_t i = 0; i < 8; ++i) c.in.vregs[i] = uint8_t(more >> (8 * i));
  for (size_t i = 0; i < 8; ++i) c.in.vregs[8 + i] = uint8_t(again >> (8 * i));
  // Steps of 4 bits spread the last 16 bits over four bytes: 0xABCD gives 0xCD, 0xBC, 0xAB, 0x0A.
  for (size_t i = 0; i < 4; ++i) c.in.memory[i] = uint8_t(bits >> (48 + 4 * i));
  return c;
}

}  // namespace

std::vector<RtOperand> RtOperands(const std::string& routine) {
  std::vector<std::string> parts;
  // Skips the leading character: ?sll32_0x_0x_a splits into sll32, 0x, 0x and a, which leaves a
  // 32-bit 0x and an 8-bit a as operands.
  size_t start = 1;
  for (size_t end; (end = routine.find('_', start)) != std::string::npos; start = end + 1)
    parts.push_back(routine.substr(start, end - start));
  parts.push_back(routine.substr(start));
  std::vector<RtOperand> operands;
  const std::string& op = parts[0];
  const size_t digits = op.find_first_of("0123456789");
  const uint32_t width = digits == std::string::npos ? 0 : uint32_t(std::stoul(op.substr(digits)));
  // After the operation and the result; a fixed count is part of the routine.
  for (size_t i = 2; i < parts.size(); ++i) {
    const std::string& t = parts[i];
    if (t.find_first_not_of("0123456789") == std::string::npos) continue;
    if (t == "0x") operands.push_back({t, width == 24 ? 24u : 32u});
    else if (t == "dl") operands.push_back({t, 32});
    else operands.push_back({t, WidthOf(t)});
  }
  return operands;
}

std::vector<uint64_t> RtEdges(uint32_t width) {
  std::set<uint64_t> values{0, 1, Mask(width), Mask(width) >> 1, (Mask(width) >> 1) + 1};
  for (uint32_t bit = 0; bit < width; ++bit) {
    const uint64_t power = uint64_t(1) << bit;
    // For width 8 and bit 4 these are 0x10, 0x0F, 0x11, 0xF0 and 0xF1; the set drops repeats.
    for (uint64_t v : {power, power - 1, power + 1, (0 - power) & Mask(width), (1 - power) & Mask(width)})
      values.insert(v & Mask(width));
  }
  return {values.begin(), values.end()};
}

std::vector<RtCase> RtCasesOf(const std::string& routine, uint64_t randomCases, std::mt19937_64& random) {
  const std::vector<RtOperand> operands = RtOperands(routine);
  uint32_t total = 0;
  for (const RtOperand& o : operands) total += o.width;
  std::vector<RtCase> cases;
  auto add = [&](const std::vector<uint64_t>& values) {
    RtCase c = Background(random);
    for (size_t i = 0; i < operands.size(); ++i) Place(operands[i], values[i], c);
    cases.push_back(std::move(c));
  };
  // At most 65536 cases, and randomCases is not used. Without operands the loop runs once and adds
  // a bare background.
  if (total <= 16) {
    for (uint64_t all = 0; all < (uint64_t(1) << total); ++all) {
      std::vector<uint64_t> values;
      uint64_t rest = all;
      for (const RtOperand& o : operands) {
        // The first operand takes the lowest bits: with two 8-bit operands 0x1234 gives 0x34, then
        // 0x12.
        values.push_back(rest & Mask(o.width));
        rest >>= o.width;
      }
      add(values);
    }
    return cases;
  }
  // Edge values crossed with each other (an 8-bit count takes all its values), then random.
  std::vector<std::vector<uint64_t>> edges;
  for (const RtOperand& o : operands) {
    std::vector<uint64_t> all(256);
    for (uint64_t v = 0; v < 256; ++v) all[v] = v;
    edges.push_back(o.width == 8 ? all : RtEdges(o.width));
  }
  std::vector<size_t> at(operands.size(), 0);
  for (bool more = !operands.empty(); more;) {
    std::vector<uint64_t> values;
    for (size_t i = 0; i < operands.size(); ++i) values.push_back(edges[i][at[i]]);
    add(values);
    more = false;
    // Counts like an odometer with the first operand fastest: a position that runs out returns to
    // 0 and the next one moves on. When the last runs out, more stays false and the crossing ends.
    for (size_t i = 0; i < at.size() && !more; ++i) {
      if (++at[i] < edges[i].size()) more = true;
      else at[i] = 0;
    }
  }
  for (uint64_t n = 0; n < randomCases; ++n) {
    std::vector<uint64_t> values;
    for (const RtOperand& o : operands) values.push_back(random() & Mask(o.width));
    add(values);
  }
  return cases;
}
