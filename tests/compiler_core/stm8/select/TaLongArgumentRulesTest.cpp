// Arguments copied onto the stack by the library through the generated table: the registers
// the copy takes, the address in ?w0 (an 8-bit one zero-extended there) or ?e0 and the count in
// A or X, the copied bytes counted on the stack model, and the largest objects the copies take.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class TaLongArgumentRulesTest : public TaActionFixture {
protected:
  Lines Allocate(int32_t action) {
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord list{nullptr, nullptr, regal->Operand("list")}, address{nullptr, nullptr, regal->Operand("p")};
    CgSelectionRecord in{&list, &address, nullptr}, out{nullptr, nullptr, regal->Operand("stale")};
    table.RunAllocationAction(action, &in, &out);
    EXPECT_EQ(out.value, nullptr) << action << " passes no list on";
    return regal->log;
  }
  void Emit(int32_t action, uint64_t bytes, const TaOp& address, size_t registers) {
    Forget();
    regal->registers.assign(registers, Regal(TaReg::kA));
    PaType* pointer = PointerInto(5);
    CgCvm* argument = Keep(maker.MakeLongFarg(Struct(bytes), maker.MakeBeginCall(Void()), Const(pointer, 0), pointer,
                                              CgAccessRef(), bytes, 1, bytes, 1, nullptr));
    TaOp held = address;
    CgSelectionRecord list{nullptr, nullptr, nullptr}, source{nullptr, nullptr, &held};
    CgSelectionRecord in{&list, &source, argument}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
  }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
};

TEST_F(TaLongArgumentRulesTest, TheCopyTakesItsRegistersAndTheAddress) {
  EXPECT_EQ(Allocate(675), (Lines{"new_regvar_C01(4, 1) n1", "defines_C01(n1, null, 0)", "new_regvar_C01(7, 0) n2",
                                  "defines_C01(n2, null, 0)", "new_regvar_C01(8, 0) n3", "defines_C01(n3, null, 0)",
                                  "new_regvar_C01(17, 0) n4", "defines_C01(n4, p, 2)", "add_pref_C01(p, 9, 2)",
                                  "add_pref_C01(p, 7, 1)", "release_C01(p)", "release_C01(list)", "release_C01(n1)",
                                  "release_C01(n2)", "release_C01(n3)", "release_C01(n4)"}));
  // The 8-bit address may be anywhere, A preferred: it is moved into ?w0 before the routine's
  // registers change.
  EXPECT_EQ(Allocate(674), (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, null, 0)", "new_regvar_C01(7, 0) n2",
                                  "defines_C01(n2, null, 0)", "new_regvar_C01(8, 0) n3", "defines_C01(n3, null, 0)",
                                  "new_regvar_C01(17, 0) n4", "defines_C01(n4, null, 0)", "new_regvar_C01(19, 0) n5",
                                  "defines_C01(n5, null, 0)", "add_pref_C01(p, 4, 1)", "release_C01(p)",
                                  "release_C01(list)", "release_C01(n1)", "release_C01(n2)", "release_C01(n3)",
                                  "release_C01(n4)", "release_C01(n5)"}));
  const Lines far = Allocate(677);
  EXPECT_EQ(std::count(far.begin(), far.end(), "defines_C01(n4, p, 6)"), 1);
  EXPECT_EQ(std::count(far.begin(), far.end(), "new_regvar_C01(14, 1) n3"), 1) << "?b0 keeps the far return byte";
}

TEST_F(TaLongArgumentRulesTest, TheAddressAndTheCountGoWhereTheRoutineTakesThem) {
  Emit(676, 254, kX, 5);
  EXPECT_EQ(Emitted(), (Lines{"LDW S:?w0, X", "LD A, #-0x2", "CALL L:?longfarg16_v_w0_a"}));
  EXPECT_EQ(settings->Stack().Total(), 254);
  Emit(675, 1000, R(TaReg::kW0), 4);
  EXPECT_EQ(Emitted(), (Lines{"LDW X, #0x3e8", "CALL L:?longfarg16_v_w0_x"}));
  EXPECT_EQ(settings->Stack().Total(), 1000);
  Emit(677, 65535, R(TaReg::kE0), 4);
  EXPECT_EQ(Emitted(), (Lines{"LDW X, #-0x1", "CALL L:?longfarg24_v_e0_x"}));
  EXPECT_EQ(settings->Stack().Total(), 65535);
  EXPECT_STOP(Emit(677, 65536, R(TaReg::kE0), 4), "action0926: object too large");
}

// The low byte is moved first, so an address in ?b0, the high byte, survives; in ?b1 it is in
// place already.
TEST_F(TaLongArgumentRulesTest, AnEightBitAddressIsZeroExtendedIntoW0) {
  const struct {
    TaOp address;
    Lines code;
  } cases[] = {
      {kOpA, {"LD S:?b1, A", "CLR S:?b0", "LD A, #0x6", "CALL L:?longfarg16_v_w0_a"}},
      {R(TaReg::kB0), {"MOV S:?b1, S:?b0", "CLR S:?b0", "LD A, #0x6", "CALL L:?longfarg16_v_w0_a"}},
      {R(TaReg::kB0 + 1), {"CLR S:?b0", "LD A, #0x6", "CALL L:?longfarg16_v_w0_a"}},
  };
  for (const auto& c : cases) {
    Emit(674, 6, c.address, 5);
    EXPECT_EQ(Emitted(), c.code);
    EXPECT_EQ(settings->Stack().Total(), 6);
  }
  Emit(674, 255, kOpA, 5);
  EXPECT_EQ(Emitted()[2], "LD A, #-0x1");
  // The count is one byte.
  EXPECT_STOP(Emit(674, 256, kOpA, 5), "action0926: object too large");
}

}  // namespace
