// The STM8 target control through which the front end and the back end ask about
// declarations, types, pointer conversions and calls.
#pragma once

#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TaFunctionAttributes.h"

#include <string>
#include <vector>

class TaIntrinsic;

// The STM8 front-end/back-end target control over the memory settings of the models chosen
// for this run, without segment pragmas: the STM8 rules for variables (an __eeprom variable is
// __no_init; an absolute address picks the memory and must fit it), for functions
// (__no_div_workaround and interrupt vectors 1 to 31 only on interrupt functions) and for the
// calls of __ramfunc code, and the intrinsics among the declared functions.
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
  // A placement the variable's memory cannot reach refuses the declaration; the front end
  // reports the refusal.
  bool CheckDataDeclaration(bool ignorePragmas, bool initialized, PaSymbol* variable, PaSymbol* routine,
                            const DiSourceRange& range) override;
  // A memory attribute written on any variable stands; a located variable without one takes
  // the smallest memory its address lies in; any other takes the generic default of its role.
  bool ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                    const DiSourceRange& range) override;
  void CheckLocatedVariable(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range) override;
  bool CheckFunction(PaFunctionSymbol& function, const DiSourceRange& range) override;
  void CheckVector(PaFunctionSymbol& function, const DiSourceRange& range) override;
  // Only function types take the default code memory.
  PaType* ApplySecondDefaultAttribute(PaType* type) override;
  // Automatic data takes the memory of its role, else the default data memory.
  std::optional<uint8_t> AutomaticDataMemory(PaSymbol* routine) override;
  // A pointer converts into the same memory or one its memory widens to, with the same type
  // attributes on both pointees.
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) override;
  // Integers and pointers convert into each other: as they are when equally wide, else with a
  // change of representation; other types only into their own code.
  uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) override;
  // Calls from __ramfunc code that may leave RAM are warned about.
  bool CheckCallThroughType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range,
                            PaSymbol* called) override;
  bool CheckCallOfType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range) override;
  // A __ramfunc function takes in only __ramfunc code.
  bool RoutinePairTest(PaSymbol* callee, PaSymbol* caller, uint32_t context) override;
  // The intrinsic number of a declared function the intrinsics recognise.
  uint32_t SymbolValueTest(PaSymbol* routine, uint32_t value) override;
  std::vector<std::string> LibraryNames(uint32_t number) override;
  // An assembler statement operand's constraint must be one the code generator can place, of
  // the operand's width; a clobber may name anything.
  bool CheckAsmArgument(const char* text, PaType* type, PaSymbol* routine, const DiSourceRange& range,
                        bool clobber) override;

 private:
  const TaIntrinsic* intrinsics_;
};
