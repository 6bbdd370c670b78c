// The STM8 objects the target setup installs into the components: the back end, the target
// controls of the front end and the optimizer, and the switch-code generators. Their
// code-generation parts come with the target model; what the setup needs of them is here.
#pragma once

#include <memory>

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"
#include "compiler_core/stm8/data/TaModel.h"

class TaIntrinsic;

// The STM8 back end; it owns the intrinsic handler it was made with. Until the STM8 data and
// function parts exist it generates through the generic ones, which stop at the first variable
// or function that needs a segment.
class TBeBackend final : public BeBackend {
 public:
  explicit TBeBackend(TaIntrinsic* intrinsics);
  ~TBeBackend() override;
  const TaIntrinsic* Intrinsics() const { return intrinsics_.get(); }

 private:
  std::unique_ptr<TaIntrinsic> intrinsics_;
};

// The STM8 front-end/back-end target control over the memory settings of the models chosen
// for this run, without segment pragmas.
class TBeTargetControl final : public BeTargetControl {
 public:
  TBeTargetControl(const TaIntrinsic* intrinsics, int32_t noteSwitch)
      : BeTargetControl(TaMemorySettings(), false, noteSwitch), intrinsics_(intrinsics) {}
  const TaIntrinsic* Intrinsics() const { return intrinsics_; }

  // Any type takes any of the registered type attributes.
  PaType* FunctionTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) override;
  PaType* DataTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) override;
  PaType* InterruptFunctionType(PaType* type, const source_position* position) override;
  PaType* TrapFunctionType(PaType* type, const source_position* position) override;
  PaType* MonitorFunctionType(PaType* type, const source_position* position) override;
  PaType* TaskFunctionType(PaType* type, const source_position* position) override;
  // A memory attribute written on any variable stands; a variable without one takes the
  // generic default of its role.
  bool ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                    const DiSourceRange& range) override;
  // Automatic data takes the memory of its role, else the default data memory.
  std::optional<uint8_t> AutomaticDataMemory(PaSymbol* routine) override;
  // A pointer converts into the same memory or one its memory widens to, with the same type
  // attributes on both pointees.
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) override;
  // Integers and pointers convert into each other: as they are when equally wide, else with a
  // change of representation; other types only into their own code.
  uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) override;

 private:
  const TaIntrinsic* intrinsics_;
};

class TGoTargetControl final : public GoTargetControl {
 public:
  explicit TGoTargetControl(const TaIntrinsic* intrinsics) : intrinsics_(intrinsics) {}
  // Makes this the optimizer's target control (the optimizer then owns it) and sets the
  // transformations STM8 allows; the two options keep variable shattering off and generate
  // functions in list order.
  void ConfigureOptimizer(GoSetupAccessor& optimizer, bool noShattering, bool noLeafOpt);
  const TaIntrinsic* Intrinsics() const { return intrinsics_; }

 private:
  const TaIntrinsic* intrinsics_;
};

// Registers the six STM8 switch-code generators with the code generator's registry.
void RegisterSwitchGenerators();
