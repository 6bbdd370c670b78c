// The function information from the function's settings and the driver options.
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"

#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"

namespace {

SmallBitSet ExitRegistersOf(const TaTargetSettings& function) {
  SmallBitSet registers;
  registers.Fill(TaReg::kCount);
  TaReg::ReduceToLeaves(registers);
  registers.Subtract(TBeCallingConvention::ScratchSet(function.IsInterrupt(), function.IsTask()));
  if (PaType* type = function.FunctionType()) {
    const TaReg result = TBeCallingConvention::For(type).ResultRegister(type);
    if (!result.IsNone()) registers.Insert(result.Number());
  }
  TaReg::ReduceToLeaves(registers);
  return registers;
}

}  // namespace

TEbkFunctionInfo::TEbkFunctionInfo(const TaTargetSettings& function, EctValueNumberRef stackEntry,
                                   const EctMemoryModel* stackModel, std::unique_ptr<BtCallingConvention> convention)
    : tree_(function.Tree()),
      exitRegisters_(ExitRegistersOf(function)),
      level_(function.Level()),
      goal_(function.Goal()),
      crossCall_(TaCrossCallOn()),
      stackEntry_(std::move(stackEntry)),
      stackModel_(stackModel),
      convention_(std::move(convention)) {
  if (TaEbkGiven() && TaLowLevelOptimizerLevel() != -1) {
    level_ = TaLowLevelOptimizerLevel();
    goal_ = TaLowLevelOptimizerGoal();
    memoryTracking_ = TaMemoryTrackerOn();
  }
}
