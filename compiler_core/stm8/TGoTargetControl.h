// The STM8 answers to the optimizer's target questions: the module-wide control, which also
// configures the optimizer for STM8 once during setup and keys the clusters of static data by
// memory, and the per-routine control, which knows the intrinsics, makes the STM8 CSE
// controller and tells which byte-wide writes a bit instruction can make.
#pragma once

#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"

class TaIntrinsic;

class TGoTargetControl : public GoTargetControl {
 public:
  explicit TGoTargetControl(const TaIntrinsic* intrinsics) : intrinsics_(intrinsics) {}
  // Makes this the optimizer's target control (the optimizer then owns it) and sets the
  // transformations STM8 allows; the two options keep variable shattering off and leave leaf
  // optimization to the optimizer.
  void ConfigureOptimizer(GoSetupAccessor& optimizer, bool noShattering, bool noLeafOpt);
  const TaIntrinsic* Intrinsics() const { return intrinsics_; }

  GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                          bool noSizeConstraints) override;
  // Objects in different memories never share a cluster; static variables keep apart from the
  // others.
  int32_t ClusterKey(PaSymbol* variable, GoWord word) override;
  // The STM8 key of a variable over its generic key.
  static int32_t MemoryClusterKey(int32_t generic, PaSymbol* variable);

 private:
  const TaIntrinsic* intrinsics_;
};

class TGoTargetControlAdvanced final : public GoTracingTargetControlAdvanced {
 public:
  // The operation whose operand tables STM8 registers for byte-wide accesses.
  static constexpr int32_t kByteOperation = 41;

  TGoTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                           bool noSizeConstraints, const TaIntrinsic* intrinsics)
      : GoTracingTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints),
        intrinsics_(intrinsics) {}

  GoTargetControl& Inner() const { return Control(); }
  GoCseController* CreateCseController(GoCseTable* candidates, GoCseTable* addresses) override;
  // For the byte operation (a bit-field write): a byte-wide "&=", "|=" or store at a constant
  // or static address of one or two bytes outside EEPROM.
  bool AllowsUpdateAccess(int32_t op, GoCvmAdapter node) override;
  // Compound assignments are formed: the answer above turns the one-bit "|=" and "&=" they
  // give into BSET and BRES; every other update access is refused by the operation tables.
  bool WantsReadModifyWrite() override { return true; }
  bool Query15() override { return true; }
  // Constants the optimizer places go to __near memory.
  int32_t MemoryForConstants() override { return 5; }
  bool Query17(GoWord, GoWord, GoWord, GoWord, GoWord, GoWord, GoWord) override { return false; }
  bool FindIntrinsic(PaSymbol* function, int32_t* number) override;
  // Whether the parameter (second argument) of the intrinsic (first argument) is marked.
  bool IntrinsicFlagQuery(GoWord number, GoWord parameter) override;

 private:
  const TaIntrinsic* intrinsics_;
};
