// The dump of KOBIN location code: each operand form, the offset width by length, jumps both
// ways, the memory spaces of KOBIN mode, and code that is unknown or ends too soon.
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Code = std::vector<std::uint8_t>;

std::string DumpText(const Code& code, bool kobinMode = false) {
  std::ostringstream out;
  OgKobinLocationExpr::Dump(code.data(), code.data() + code.size(), out, kobinMode);
  return out.str();
}

TEST(OgKobinLocationExprDump, EachOperandForm) {
  struct Case {
    Code code;
    bool kobinMode;
    const char* text;
  };
  const Case cases[] = {
      {{0x91, 0x7C}, false, "0x00: fbreg -4 (0xfffffffc)\n"},
      {{0x37}, false, "0x00: lit7\n"},
      {{0x57}, false, "0x00: reg7\n"},
      {{0x77, 0x7D}, false, "0x00: breg7 -3 (0xfffffffd)\n"},
      {{0x18}, false, "0x00: xderef\n"},
      {{0x18, 0x01, 0x06}, true, "0x00: xderef CODE\n0x02: deref\n"},
      {{0x95, 0x02}, false, "0x00: xderef_size 0x2\n"},
      {{0x95, 0x02, 0x02}, true, "0x00: xderef_size 0x2, DATA\n"},
      {{0x03, 0x00, 0x00, 0x50, 0x00}, false, "0x00: addr 0x5000\n"},
      {{0x08, 0xFF, 0x09, 0xFF}, false, "0x00: const1u 0xff\n0x02: const1s -1 (0xffffffff)\n"},
      {{0x0A, 0x12, 0x34, 0x0B, 0x80, 0x00}, false, "0x00: const2u 0x1234\n0x03: const2s -32768 (0xffff8000)\n"},
      {{0x0C, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x10}, false,
       "0x00: const4u 0\n0x05: const4s 16 (0x10)\n"},
      {{0x10, 0x80, 0x01, 0x11, 0x40}, false, "0x00: constu 0x80\n0x03: consts -64 (0xffffffc0)\n"},
      {{0x15, 0x03, 0x23, 0x10, 0x94, 0x02}, false, "0x00: pick 0x3\n0x02: plus_uconst 0x10\n0x04: deref_size 0x2\n"},
      {{0x90, 0x28, 0x92, 0x05, 0x7E, 0x93, 0x02}, false, "0x00: regx 0x28\n0x02: bregx 0x5, -2 (0xfffffffe)\n0x05: piece 0x2\n"},
      {{0x9D, 0x08, 0x04, 0xE0, 0x01}, false, "0x00: bit_piece 0x8, 0x4\n0x03: ZRN_frame 0x1\n"},
      {{0x98, 0x00, 0x07, 0x99, 0xFF, 0xFF, 0xFF, 0xFF, 0x9A, 0x00, 0x00, 0x00, 0x01}, false,
       "0x00: call2 7 (0x7)\n0x03: call4 -1 (0xffffffff)\n0x08: call_ref 1 (0x1)\n"},
      {{0x30, 0x28, 0xFF, 0xFD}, false, "0x00: lit0\n0x01: bra -3 (0xfffffffd) [-> 0x1]\n"},
      {{0x06, 0x12, 0x13, 0x14, 0x16, 0x17, 0x19, 0x1A, 0x96, 0x97, 0x9B, 0x9C}, false,
       "0x00: deref\n0x01: dup\n0x02: drop\n0x03: over\n0x04: swap\n0x05: rot\n0x06: abs\n0x07: and\n0x08: nop\n"
       "0x09: push_object_address\n0x0a: form_tls_address\n0x0b: call_frame_cfa\n"},
      {{}, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DumpText(c.code, c.kobinMode), c.text) << c.text;
}

TEST(OgKobinLocationExprDump, TheOffsetWidthFollowsTheLength) {
  Code code(16, 0x96);
  code.insert(code.end(), {0x2F, 0x00, 0x05});
  EXPECT_NE(DumpText(code).find("0x10: skip 5 (0x5) [-> 0x18]\n"), std::string::npos);
  const std::pair<std::size_t, const char*> widths[] = {
      {255, "0xfe: nop\n"}, {300, "0x12b: nop\n"}, {4096, "0x0fff: nop\n"}, {65536, "0x0ffff: nop\n"}};
  for (const auto& [length, last] : widths) {
    const std::string text = DumpText(Code(length, 0x96));
    EXPECT_EQ(text.substr(text.size() - std::string(last).size()), last) << length;
  }
}

TEST(OgKobinLocationExprDump, UnknownOrCutCodeThrowsAfterTheLinesBeforeIt) {
  struct Case {
    Code code;
    bool kobinMode;
    const char* printed;
    const char* what;
  };
  const char* const kCut = "OgKobinLocationExpr::Dump - Expression ends inside an operation";
  const Case cases[] = {
      {{0x0E}, false, "", "OgKobinLocationExpr::Dump - Unknown operation: 14"},
      {{0x96, 0x0F}, false, "0x00: nop\n", "OgKobinLocationExpr::Dump - Unknown operation: 15"},
      {{0x9E}, false, "", "OgKobinLocationExpr::Dump - Unknown operation: 158"},
      {{0xE1}, false, "", "OgKobinLocationExpr::Dump - Unknown operation: 225"},
      {{0x91}, false, "", kCut},
      {{0x91, 0x80}, false, "", kCut},
      {{0x0C, 0x00, 0x00, 0x00}, false, "", kCut},
      {{0x28, 0x00}, false, "", kCut},
      {{0x18}, true, "", kCut},
      {{0x95, 0x01}, true, "", kCut},
      {{0x9D, 0x08}, false, "", kCut},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    try {
      OgKobinLocationExpr::Dump(c.code.data(), c.code.data() + c.code.size(), out, c.kobinMode);
      ADD_FAILURE() << c.what;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.what);
    }
    EXPECT_EQ(out.str(), c.printed) << c.what;
  }
}

TEST(OgKobinLocationExprDump, TheStreamKeepsItsFormat) {
  std::ostringstream out;
  out << std::hex << std::uppercase;
  const Code code = {0x91, 0x7C, 0x10, 0x1F};
  OgKobinLocationExpr::Dump(code.data(), code.data() + code.size(), out, false);
  out << 255;
  EXPECT_EQ(out.str(), "0x00: fbreg -4 (0xfffffffc)\n0x02: constu 0x1f\nFF");
}

}  // namespace
