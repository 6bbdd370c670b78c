// The STM8 objects the target setup installs into the components: the back end, the target
// controls of the front end and the optimizer, and the switch-code generators. Their
// code-generation parts come with the target model; what the setup needs of them is here.
#pragma once

#include <memory>

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/driver/stm8/data/TaModel.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"

class TaIntrinsic;

// The STM8 back end; it owns the intrinsic handler it was made with.
class TBeBackend final : public BeBackend {
 public:
  explicit TBeBackend(TaIntrinsic* intrinsics) : intrinsics_(intrinsics) {}
  ~TBeBackend() override;
  const TaIntrinsic* Intrinsics() const { return intrinsics_.get(); }

 private:
  std::unique_ptr<TaIntrinsic> intrinsics_;
};

// The STM8 front-end/back-end target control: keeps a copy of the memory settings of the
// models chosen for this run.
class TBeTargetControl final : public PaTargetControl {
 public:
  TBeTargetControl(const TaIntrinsic* intrinsics, int32_t mode)
      : intrinsics_(intrinsics), mode_(mode), memorySettings_(TaMemorySettings()) {}
  const BeMemorySettings& MemorySettings() const { return memorySettings_; }
  const TaIntrinsic* Intrinsics() const { return intrinsics_; }
  int32_t Mode() const { return mode_; }

  // Any type takes any of the registered type attributes.
  PaType* FunctionTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) override;
  PaType* DataTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) override;
  PaType* InterruptFunctionType(PaType* type, const source_position* position) override;
  PaType* TrapFunctionType(PaType* type, const source_position* position) override;
  PaType* MonitorFunctionType(PaType* type, const source_position* position) override;
  PaType* TaskFunctionType(PaType* type, const source_position* position) override;
  // A variable or routine declared without a memory takes the one of its role in the memory
  // settings (the default data or code memory when its role has none); a routine no code
  // memory can hold is refused.
  bool CheckDataDeclaration(bool recordFlag, bool initialized, PaSymbol* variable, PaSymbol* routine,
                            const DiSourceRange& range) override;
  bool CheckRoutineDeclaration(PaSymbol* routine, const DiSourceRange& range) override;
  // Automatic data takes the memory of its role, else the default data memory.
  std::optional<uint8_t> AutomaticDataMemory(PaSymbol* routine) override;
  // Any type may be placed in any memory: the type with that memory attribute.
  PaType* MemoryAttributeType(PaType* type, uint8_t memory, const source_position* position) override;
  // The type default of the model for a pointee without a memory attribute (none when the
  // model sets none); a pointee with one keeps it unless the settings replace it.
  PaType* DefaultMemoryPointee(PaType* type, const source_position* position) override;
  // A pointer converts into the same memory or one its memory widens to, with the same type
  // attributes on both pointees.
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) override;
  // Integers and pointers convert into each other: as they are when equally wide, else with a
  // change of representation; other types only into their own code.
  uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) override;

 private:
  // Whether `to` is `from` or reached from it through the widenings.
  bool MemoryConvertsTo(uint16_t from, uint16_t to) const;

  const TaIntrinsic* intrinsics_;
  int32_t mode_;
  BeMemorySettings memorySettings_;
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
