// Encoded location code: its stack evaluation, the pieces of a composite location and the
// dump of its operations.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationExprCode.h"
#include "tests/compiler_core/output/locexpr/PieceRecorder.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Target : OgLocationEvalContext, PieceRecorder {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgKobinCfiIndices indices{names};
  Target() {
    names.AddResource("A", 8);
    names.AddResource("X", 16);
    names.AddStackFrame(names.AddResource("SP", 16), 3);
  }
  OgLocationCodeData Code(Bytes code, bool immediateSpace = false) {
    OgLocationCodeData data;
    data.immediateSpace = immediateSpace;
    data.indices = &indices;
    data.code = std::move(code);
    return data;
  }
  std::uint64_t RegisterValue(OgCfiResourceRef r) override { return 100 + r.Index(); }
  std::uint64_t FrameAddress(OgCfiFrameRef) override { return 0x4000; }
  std::uint64_t Load(std::uint64_t address, std::uint8_t size, std::int32_t type) override {
    seen.push_back("load " + std::to_string(address) + " " + std::to_string(size) + " " + std::to_string(type));
    return address * 2;
  }
};

TEST(OgLocationExprCode, Evaluation) {
  struct Case {
    Bytes code;
    bool immediateSpace;
    std::int64_t value;
  };
  const Case cases[] = {
      {{0x35, 0x33, 0x1B}, false, 1},                     // lit5 lit3 div: second / top
      {{0x35, 0x33, 0x1B}, true, 0},                      // the immediate-space form: top / second
      {{0x35, 0x33, 0x24}, false, 40},                    // lit5 lit3 shl
      {{0x35, 0x33, 0x1C}, false, 2},                     // minus: second - top
      {{0x31, 0x32, 0x2D}, false, 1},                     // lt: 1 < 2
      {{0x11, 0x7F, 0x31, 0x2D}, false, 1},               // lt is signed: -1 < 1
      {{0x08, 0xFF}, false, 255},                         // const1u
      {{0x09, 0xFF}, false, -1},                          // const1s
      {{0x0B, 0x80, 0x00}, false, -32768},                // const2s, high byte first
      {{0x0C, 0x00, 0x00, 0x01, 0x00}, false, 256},       // const4u
      {{0x11, 0x80, 0x7F}, false, -128},                  // consts
      {{0x31, 0x32, 0x33, 0x17, 0x1C, 0x1C}, false, 4},   // rot leaves 2 1 3 from the top: 3 - (1 - 2)
      {{0x31, 0x32, 0x16, 0x1C}, false, 1},               // swap
      {{0x31, 0x32, 0x14, 0x22, 0x22}, false, 4},         // over
      {{0x37, 0x15, 0x00, 0x1E}, false, 49},              // pick 0 is dup
      {{0x30, 0x28, 0x00, 0x01, 0x31, 0x96}, false, 1},   // bra not taken
      {{0x31, 0x28, 0x00, 0x01, 0x31, 0x32}, false, 2},   // bra taken over lit1
      {{0x33, 0x2F, 0x00, 0x40, 0x35}, false, 3},         // skip past the end ends the code
      {{0x51}, false, 101},                               // reg1
      {{0x71, 0x7E}, false, 99},                          // breg1 -2
      {{0x90, 0x09}, false, 0},                           // regx beyond the table
      {{0x92, 0x80, 0x80, 0x80, 0x80, 0x10, 0x05}, false, 5},  // bregx with a number beyond 32 bits
      {{0x91, 0x04}, false, 0x4004},                      // fbreg
      {{0x33, 0x23, 0x81, 0x01}, false, 132},             // plus_uconst
      {{0x11, 0x78, 0x31, 0x26}, false, -4},              // shra of -8 by 1
      {{0x33, 0x19}, false, 3},
      {{0x11, 0x7D, 0x19}, false, 3},                     // abs
  };
  for (const Case& c : cases) {
    Target t;
    EXPECT_EQ(static_cast<std::int64_t>(OgLocationExprCode::Evaluate(t.Code(c.code, c.immediateSpace), t)), c.value)
        << ::testing::PrintToString(c.code);
  }
}

TEST(OgLocationExprCode, LoadsNameTheirSpace) {
  Target t;
  // Size byte before the space byte, as the KOBIN writer puts them; a space is a debug number.
  EXPECT_EQ(OgLocationExprCode::Evaluate(t.Code({0x38, 0x95, 0x02, 0x0C}, true), t), 16u);
  EXPECT_EQ(OgLocationExprCode::Evaluate(t.Code({0x3C, 0x38, 0x95, 0x02}), t), 16u);
  EXPECT_EQ(OgLocationExprCode::Evaluate(t.Code({0x38, 0x06}), t), 16u);
  EXPECT_EQ(OgLocationExprCode::Evaluate(t.Code({0x38, 0x94, 0x01}), t), 16u);
  EXPECT_EQ(t.seen, (std::vector<std::string>{"load 8 2 6", "load 8 2 6", "load 8 4 3", "load 8 1 3"}));
}

TEST(OgLocationExprCode, EvaluationErrors) {
  struct Case {
    Bytes code;
    const char* text;
  };
  const Case cases[] = {
      {{}, "EvalStack underflow"},
      {{0x31, 0x22}, "EvalStack underflow"},
      {{0x31, 0x15}, "EvalStack underflow"},  // the missing index byte reads as 42
      {{0x31, 0x32}, "OgLocationExprCode::Evaluate: Non-empty stack at end"},
      {{0x50, 0x93, 0x02}, "OgLocationExprCode::Evaluate: More than one piece"},
      {{0x31, 0x30, 0x1B}, "OgLocationExprCode::Evaluate: Division by zero"},
      {{0x31, 0x30, 0x1D}, "OgLocationExprCode::Evaluate: Division by zero"},
      {{0x9C}, "OgLocationExprCode::Evaluate: Unknown or unsupported expression instruction"},
      {{0xE0, 0x01}, "OgLocationExprCode::Evaluate: Unknown or unsupported expression instruction"},
      {{0x04}, "OgLocationExprCode::Evaluate: Unknown or unsupported expression instruction"},
      {{0x31, 0x2F, 0xFF, 0xFD}, "OgLocationExprCode::Evaluate: Too many operations (a branch loops)"},
  };
  for (const Case& c : cases) {
    Target t;
    try {
      OgLocationExprCode::Evaluate(t.Code(c.code), t);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const OgLocationRuntimeError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
  }
  Target t;
  OgLocationCodeData odd = t.Code({0x03, 0x00});
  odd.addressSize = 3;
  EXPECT_NE(StopReport([&] { OgLocationExprCode::Evaluate(odd, t); })
                .find(InternalErrorReport("GetAddress(): Unsupported address size")),
            std::string::npos);
}

TEST(OgLocationExprCode, PiecesOfACompositeLocation) {
  Target t;
  OgLocationExprCode::VisitLocations(t.Code({0x51, 0x93, 0x02}), t, t, 4, 3);
  OgLocationExprCode::VisitLocations(t.Code({0x51}), t, t, 4, 3);
  OgLocationExprCode::VisitLocations(t.Code({0x50, 0x9D, 0x04, 0x02, 0x96, 0x90, 0x01, 0x93, 0x01}), t, t, 4, 3);
  OgLocationExprCode::VisitLocations(t.Code({0x38, 0x93, 0x02, 0x39, 0x31, 0x22}), t, t, 4, 6);
  OgLocationExprCode::VisitLocations(t.Code({0x59, 0x93, 0x01}), t, t, 4, 3);  // unknown register: nothing
  EXPECT_EQ(t.seen, (std::vector<std::string>{"X 16 0", "X 16 0", "A 4 2", "X 8 0", "8 in 6 16 0", "10 in 6 32 0"}));
  try {
    OgLocationExprCode::VisitLocations(t.Code({0x50, 0x31}), t, t, 4, 3);
    ADD_FAILURE();
  } catch (const OgLocationRuntimeError& error) {
    EXPECT_STREQ(error.what(), "OgLocationExpr::Code::VisitLocations: Unexpected location instruction");
  }
}

TEST(OgLocationExprCode, Dump) {
  Target t;
  std::ostringstream out;
  OgLocationExprCode::Dump(out, t.Code({0x03, 0x00, 0x00, 0x12, 0x34, 0x09, 0xFF, 0x31, 0x72, 0x7E, 0x92, 0x05, 0x03,
                                        0x28, 0xFF, 0xFE, 0x2D, 0x9D, 0x08, 0x00, 0x93, 0x02, 0xEE, 0x96}));
  EXPECT_EQ(out.str(),
            "addr 0x1234, const1s -1, lit1, breg2 -2, bregx 5 3, bra -2, lt, bit_piece 8 0, piece 2, ???, nop");
  std::ostringstream hooked;
  OgLocationExprCode::Dump(hooked, t.Code({0x30, 0x03, 0x00, 0x00, 0x00, 0x10}),
                           [](std::ostream& s, std::uint64_t address, std::size_t offset) {
                             s << "L" << address << "@" << offset;
                           });
  EXPECT_EQ(hooked.str(), "lit0, addr L16@2");
}

}  // namespace
