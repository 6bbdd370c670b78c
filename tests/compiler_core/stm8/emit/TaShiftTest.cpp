// The constant-count shifts: which sequence or routine each count gets at each goal and call
// kind, and the stops for negative counts, wrong registers and counts the memory forms lack.
#include "compiler_core/stm8/emit/TaShift.h"

#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

const TaOp kL0 = R(TaReg::kL0), kL1 = R(TaReg::kL0 + 1);

// The function: size goal or speed goal, near or far.
enum Kind { kNearSize, kNearSpeed, kFarSize, kFarSpeed };

struct Case {
  const char* what;
  Kind function;
  std::function<void()> shift;
  Lines expected;
};

class TaShiftTest : public TaEmitFixture {
protected:
  TaShiftTest() {
    InstallMessageGroups();
    TaSetCodeModel(0);
  }
  ~TaShiftTest() override { TaSetCodeModel(1); }

  Lines Run(Kind kind, const std::function<void()>& shift) {
    TaFunctionTraits traits;
    traits.far = kind == kFarSize || kind == kFarSpeed;
    traits.goal = kind == kNearSpeed || kind == kFarSpeed ? 2 : 0;
    Function(traits);
    sink.nodes.clear();
    shift();
    return ExpandedLines(sink);
  }
};

TEST_F(TaShiftTest, EachCountGetsItsSequenceOrRoutine) {
  const Case cases[] = {
      {"count 0 is nothing", kNearSize, [] { TaShift::Sll8_R_R_K(kA, 0); }, {}},
      {"swap and mask at any goal", kNearSize, [] { TaShift::Sll8_R_R_K(kA, 4); }, {"SWAP A", "AND A, #-0x10"}},
      {"swap and mask at speed", kFarSpeed, [] { TaShift::Sll8_R_R_K(kA, 4); }, {"SWAP A", "AND A, #-0x10"}},
      {"5 near at size calls", kNearSize, [] { TaShift::Sll8_R_R_K(kA, 5); }, {"CALL L:?sll8_a_a_5"}},
      {"5 far is inline", kFarSize, [] { TaShift::Sll8_R_R_K(kA, 5); }, {"SWAP A", "AND A, #-0x10", "SLL A"}},
      {"6 at speed is inline", kNearSpeed, [] { TaShift::Srl8_R_R_K(kA, 6); },
       {"SWAP A", "AND A, #0xf", "SRL A", "SRL A"}},
      {"6 far at size calls the far flavour", kFarSize, [] { TaShift::Srl8_R_R_K(kA, 6); }, {"CALLF ?srl8_a_a_6_f"}},
      {"7 keeps one bit through C", kNearSize, [] { TaShift::Srl8_R_R_K(kA, 7); }, {"SLL A", "CLR A", "RLC A"}},
      {"8 and more clears", kNearSize, [] { TaShift::Sll8_R_R_K(kA, 200); }, {"CLR A"}},
      {"arithmetic 4 near at size calls", kNearSize, [] { TaShift::Sra8_R_R_K(kA, 4); }, {"CALL L:?sra8_a_a_4"}},
      {"arithmetic 4 far shifts", kFarSize, [] { TaShift::Sra8_R_R_K(kA, 4); },
       {"SRA A", "SRA A", "SRA A", "SRA A"}},
      {"arithmetic 9 is the sign", kNearSize, [] { TaShift::Sra8_R_R_K(kA, 9); },
       {"SLL A", "CLR A", "RLC A", "DEC A", "CPL A"}},

      {"16: 8 with scratch A", kNearSize, [] { TaShift::Sll16_R_R_K(kX, 8, kA); }, {"CLR A", "RLWA X, A"}},
      {"16: 8 without scratch near", kNearSize, [] { TaShift::Sll16_R_R_K(kX, 8); }, {"CALL L:?sll16_x_x_8"}},
      {"16: 8 without scratch far keeps A", kFarSize, [] { TaShift::Srl16_R_R_K(kX, 8); },
       {"PUSH A", "CLR A", "RRWA X, A", "POP A"}},
      {"16: 8 with a scratch that is not A", kNearSize, [] { TaShift::Sll16_R_R_K(kX, 8, kY); },
       {"CALL L:?sll16_x_x_8"}},
      {"16: 7 at speed rotates", kNearSpeed, [] { TaShift::Sll16_R_R_K(kX, 7, kA); },
       {"SRLW X", "CLR A", "RRC A", "RLWA X, A"}},
      {"16: 7 at speed without scratch calls", kNearSpeed, [] { TaShift::Sll16_R_R_K(kX, 7); },
       {"CALL L:?sll16_x_x_7"}},
      {"16: 8 at speed shifts", kNearSpeed, [] { TaShift::Srl16_R_R_K(kX, 3); }, {"SRLW X", "SRLW X", "SRLW X"}},
      {"16: 9 with scratch", kNearSize, [] { TaShift::Srl16_R_R_K(kX, 9, kA); }, {"CLR A", "RRWA X, A", "SRLW X"}},
      {"16: 10 near with scratch calls", kNearSize, [] { TaShift::Sll16_R_R_K(kX, 10, kA); },
       {"CALL L:?sll16_x_x_10"}},
      {"16: 10 far with scratch", kFarSize, [] { TaShift::Sll16_R_R_K(kX, 10, kA); },
       {"CLR A", "RLWA X, A", "SLLW X", "SLLW X"}},
      {"16: 15 through C", kNearSpeed, [] { TaShift::Srl16_R_R_K(kX, 15); }, {"SLLW X", "CLRW X", "RLCW X"}},
      {"16: 16 clears", kNearSize, [] { TaShift::Sll16_R_R_K(kX, 16); }, {"CLRW X"}},
      {"16: arithmetic 16 is the sign", kNearSize, [] { TaShift::Sra16_R_R_K(kX, 30); },
       {"SLLW X", "CLRW X", "RLCW X", "DECW X", "CPLW X"}},
      {"16: arithmetic 4 far", kFarSize, [] { TaShift::Sra16_R_R_K(kX, 4); },
       {"SRAW X", "SRAW X", "SRAW X", "SRAW X"}},
      {"16: arithmetic 5 near", kNearSize, [] { TaShift::Sra16_R_R_K(kX, 5); }, {"CALL L:?sra16_x_x_5"}},

      {"32: 16 at speed moves bytes", kNearSpeed, [] { TaShift::Sll32_R_R_K(kL1, 16); },
       {"MOV S:?b4, S:?b6", "MOV S:?b5, S:?b7", "CLR S:?b6", "CLR S:?b7"}},
      {"32: 1 at speed shifts the bytes in place", kNearSpeed, [] { TaShift::Srl32_R_R_K(kL1, 1); },
       {"SRL S:?b4", "RRC S:?b5", "RRC S:?b6", "RRC S:?b7"}},
      {"32: 3 at speed calls with the count as data", kNearSpeed, [] { TaShift::Sll32_R_R_K(kL0, 3); },
       {"CALL L:?sll32_l0_l0_db, DC8 #0x3"}},
      {"32: 17 at speed calls with the count as data", kNearSpeed, [] { TaShift::Sll32_R_R_K(kL0, 17); },
       {"CALL L:?sll32_l0_l0_db, DC8 #0x11"}},
      {"32: far loads the count into A", kFarSize, [] { TaShift::Srl32_R_R_K(kL0, 12); },
       {"LD A, #0xc", "CALLF ?srl32_l0_l0_a_f"}},
      {"32: 40 drops one bit and shifts by 31", kNearSpeed, [] { TaShift::Sra32_R_R_K(kL0, 40); },
       {"SRA S:?b0", "CALL L:?sra32_l0_l0_db, DC8 #0x1f"}},
      {"32: arithmetic 8 at speed fills with the sign", kNearSpeed, [] { TaShift::Sra32_R_R_K(kL0, 8); },
       {"LD A, S:?b0", "SLL A", "CLR A", "SBC A, #0x0", "MOV S:?b3, S:?b2", "MOV S:?b2, S:?b1", "MOV S:?b1, S:?b0",
        "LD S:?b0, A"}},

      {"memory left 8", kNearSize, [] { TaShift::Sll32_R_0x_K(kL1, kX, 0, 8); },
       {"LD A, (S:0x1,X)", "LD S:?b4, A", "LD A, (S:0x2,X)", "LD S:?b5, A", "LD A, (S:0x3,X)", "LD S:?b6, A",
        "CLR S:?b7"}},
      {"memory arithmetic 24", kNearSize, [] { TaShift::Sra32_R_0x_K(kL0, kY, 4, 24); },
       {"LD A, (S:0x4,Y)", "LD S:?b3, A", "SLL A", "CLR A", "SBC A, #0x0", "LD S:?b2, A", "LD S:?b1, A",
        "LD S:?b0, A"}},
      // The byte at offset 0 is (X): (0,X) would be counted a byte longer than it assembles.
      {"memory logical 16", kNearSize, [] { TaShift::Srl32_R_0x_K(kL0, kX, 0, 16); },
       {"LD A, (S:0x1,X)", "LD S:?b3, A", "LD A, (X)", "LD S:?b2, A", "CLR S:?b1", "CLR S:?b0"}},
  };
  // An 8-bit immediate prints signed: #-0x10 is 0xF0.
  for (const Case& c : cases) EXPECT_EQ(Run(c.function, c.shift), c.expected) << c.what;
}

TEST_F(TaShiftTest, BadCountsAndRegistersStop) {
  Function();
  EXPECT_STOP(TaShift::Sll8_R_R_K(kA, -1), "TaShift::Sll8_R_R_K: negative shift count");
  EXPECT_STOP(TaShift::Sll8_R_R_K(kX, 1), "TaShift::Sll8_R_R_K: unexpected register");
  EXPECT_STOP(TaShift::Sra16_R_R_K(kA, 1), "TaShift::Sra16_R_R_K: unexpected register");
  EXPECT_STOP(TaShift::Sll32_R_R_K(kX, 3), "TaShift::Sll32_R_R_K: unexpected register");
  // Only ?l0 reaches the library; the inline byte moves take any long register.
  EXPECT_STOP(TaShift::Srl32_R_R_K(kL1, 3), "TaShift::Srl32_R_R_K: unexpected register");
  EXPECT_STOP(TaShift::Srl32_R_0x_K(kL0, kX, 0, 12), "Bad shift count");
  EXPECT_STOP(TaShift::Sll32_R_0x_K(kL0, kX, 0, 0), "Bad shift count");
  EXPECT_STOP(TaShift::Sra32_R_0x_K(kL0, kX, 0, -8), "TaShift::Sra32_R_0x_K: negative shift count");
}

}  // namespace
