// How deep a call of each kind of library routine goes below the caller's SP: the contract
// table's rows and family rows, the routines the table has no row for, and a jump to a routine,
// which pushes no return address.
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "compiler_core/stm8/libfun/TaLibfunImpl.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A routine the runtime does not have.
class Unheard final : public ta_libfun::Impl {
public:
  std::string RoutineName() const override { return "?unheard_of"; }
  int32_t StackDelta() const override { return 0; }
};

TEST(TaLibfunDepth, EveryKindOfRoutineTellsItsNearAndFarDepth) {
  struct Case {
    const TaLibfun::Base& routine;
    uint32_t nearDepth, farDepth;
  };
  const Case cases[] = {
      {ta_libfun::ContractRoutine("?mul16_x_x_w0"), 6, 7},
      {ta_libfun::ContractRoutine("?add32_l0_l0_dl"), 3, 12},
      {TaLibfun::ShiftVariable16(TaLibfun::ShiftKind::kLeft), 3, 4},
      {TaLibfun::ShiftConstant16(TaLibfun::ShiftKind::kRightArith, 9), 3, 4},
      {TaLibfun::Inc32(kL2), 2, 3},
      {TaLibfun::MoveVreg32(kL1, kL0), 2, 3},
      // The return address moves down by the register's bytes, with A pushed below it.
      {TaLibfun::Push32(kL2), 7, 8},
      {TaLibfun::Pop16(kW3), 3, 4},
      {TaLibfun::Epilogue(kL2, kW3), 2, 3},
      {TaLibfun::Load32(kL1, TaLibfun::MemoryForm::kSpPlusByte), 5, 7},
      {TaLibfun::Store24(kE1, TaLibfun::MemoryForm::kSpPlusX), 6, 7},
      {TaLibfun::Load24(kE0, TaLibfun::MemoryForm::kAtX), 3, 4},
      {TaLibfun::Move2424(), 5, 6},
      {TaLibfun::LongArg16(6), 8, 9},
      {TaLibfun::Switch16Lookup(), 4, 5},
      {TaLibfun::EepromWrite16(), 6, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.routine.StackDepth(false), c.nearDepth) << c.routine.RoutineName();
    EXPECT_EQ(c.routine.StackDepth(true), c.farDepth) << c.routine.RoutineName();
  }
  EXPECT_EQ(Unheard().StackDepth(false), TaLibfun::Base::kUnknownDepth);
}

TEST(TaLibfunDepth, TheInstructionTellsWhatItsRoutineUsesBelowSp) {
  using Instr = std::unique_ptr<TaInstr>;
  const TaLibfun::Base& epilogue = TaLibfun::Epilogue(kL2, TaReg::kNone);
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibcall, &TaLibfun::Push16(kW2), {}))->StackDepthWhileRunning(), 5u);
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibcallf, &TaLibfun::Push16(kW2), {}))->StackDepthWhileRunning(), 6u);
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibjump, &epilogue, {}))->StackDepthWhileRunning(), 0u);
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibjumpf, &TaLibfun::ShiftVariable16(TaLibfun::ShiftKind::kLeft), {}))
                ->StackDepthWhileRunning(),
            1u);
  const Unheard unheard;
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibcall, &unheard, {}))->StackDepthWhileRunning(),
            EbkInstruction::kUnknownStackDepth);
}

}  // namespace
