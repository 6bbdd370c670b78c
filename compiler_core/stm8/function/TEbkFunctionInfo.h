// The STM8 function information a function's low-level graph carries for the pass schedule
// and the context tracker: the registers that hold values the caller may read after the
// function returns, the low-level optimisation level and goal, whether memory is tracked and
// cross-call runs, the stack pointer's value at entry, and extra labels the function names.
#pragma once

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class CgCvm;
class EctMemoryModel;
class TaTargetSettings;

class TEbkFunctionInfo final : public EbkFunctionInfo {
public:
  // Level and goal are the function's unless the low-level optimizer's mode is given with a
  // level; then the mode's goal and memory tracking hold too.
  TEbkFunctionInfo(const TaTargetSettings& function, EctValueNumberRef stackEntry, const EctMemoryModel* stackModel,
                   std::unique_ptr<BtCallingConvention> convention);

  void AddExtraName(const std::string& name) { extraNames_.insert(name); }
  void AddExtraLabel(uint32_t number) { extraLabels_.insert(number); }
  const std::set<std::string>& ExtraNames() const { return extraNames_; }
  const std::set<uint32_t>& ExtraLabels() const { return extraLabels_; }

  const CgCvm* Tree() const { return tree_; }
  // Every leaf register but those a call of the function destroys, with the result's.
  const SmallBitSet& ExitRegisters() const { return exitRegisters_; }
  int32_t Level() const { return level_; }
  int32_t Goal() const { return goal_; }
  bool TracksMemory() const { return memoryTracking_; }
  bool CrossCallOn() const { return crossCall_; }
  const EctValueNumberRef& StackEntry() const { return stackEntry_; }
  const EctMemoryModel* StackModel() const { return stackModel_; }
  // Null for code made without one (probes of single instructions).
  BtCallingConvention* Convention() const { return convention_.get(); }

private:
  const CgCvm* tree_;
  std::set<std::string> extraNames_;
  std::set<uint32_t> extraLabels_;
  SmallBitSet exitRegisters_;
  int32_t level_;
  int32_t goal_;
  bool memoryTracking_ = true;
  bool crossCall_;
  EctValueNumberRef stackEntry_;
  const EctMemoryModel* stackModel_;
  std::unique_ptr<BtCallingConvention> convention_;
};
