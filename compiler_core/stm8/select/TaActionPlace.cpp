// Two operands into the fixed registers a routine takes them in, whichever registers they
// come from: the placement that would overwrite the other's operand goes second; when each
// would, X and Y are exchanged or one operand waits on the stack.
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/SmallBitSet.h"

namespace TaAction {
namespace {

SmallBitSet OperandLeaves(const TaOp& operand) {
  SmallBitSet set(TaReg::kCount);
  if (operand.IsReg() || operand.IsVReg()) {
    set.Insert(operand.RegisterIndex());
    TaReg::ReduceToLeaves(set);
  }
  return set;
}

// What placing the operand writes: the target, and A when the move goes through it (a virtual
// byte into XL or YL).
SmallBitSet WrittenByPlacing(const TaOp& target, const TaOp& operand) {
  SmallBitSet set = OperandLeaves(target);
  const bool widened = target.SizeInBits() == 16 && operand.SizeInBits() == 8;
  if (widened && (operand.IsReg() || operand.IsVReg())) {
    const int32_t kind =
        TaReg::TransferKind(TaReg(target.Low().RegisterIndex()), TaReg(operand.RegisterIndex()), false);
    if (kind == 3 || kind == 4) set.Insert(TaReg::kA);
  }
  return set;
}

// One operand into its register: a byte widened by clearing the word first, a word bound for a
// 24-bit register moved into its low word before the high byte is cleared.
void Place(const TaOp& target, const TaOp& operand) {
  const uint32_t to = target.SizeInBits(), from = operand.SizeInBits();
  if (to == from) return Transfer(target, operand);
  if (to == 16 && from == 8) {
    Clear(target);
    return Transfer(target.Low(), operand);
  }
  if (to == 24 && from == 16) {
    Transfer(target.Low(), operand);
    return Clear(target.High());
  }
  FatalGeneralError("TaAction::PlaceOperands: an operand of an unexpected width");
}

}  // namespace

void PlaceOperands(const TaOp& toFirst, const TaOp& first, const TaOp& toSecond, const TaOp& second) {
  const bool firstSpoils = !WrittenByPlacing(toFirst, first).Disjoint(OperandLeaves(second));
  const bool secondSpoils = !WrittenByPlacing(toSecond, second).Disjoint(OperandLeaves(first));
  if (!firstSpoils) return Place(toFirst, first), Place(toSecond, second);
  if (!secondSpoils) return Place(toSecond, second), Place(toFirst, first);
  const auto isXY = [](const TaOp& op) { return op.IsRegister(TaReg::kX) || op.IsRegister(TaReg::kY); };
  if (isXY(toFirst) && isXY(toSecond) && toFirst == second && toSecond == first) {
    TaInstrFactory::EXGW(TaOp::FromRegisterIndex(TaReg::kX), TaOp::FromRegisterIndex(TaReg::kY));
    return;
  }
  Push(second, true);
  Place(toFirst, first);
  const TaOp parked = toSecond.SizeInBits() == second.SizeInBits() ? toSecond : toSecond.Low();
  Pop(parked, true);
  if (!(parked == toSecond)) Clear(toSecond.High());
}

}  // namespace TaAction
