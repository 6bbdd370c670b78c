// The one entry through which the front-end hooks, the adapter's type and symbol objects and
// the module conversion ask the target: each operation hands its arguments unchanged to the
// target control's operation of the same name and answers its result unchanged; a target's
// Failure passes through to the caller. Made once, by PaInit::Initialize.
#pragma once

#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"

class PaTargetStuff {
public:
  explicit PaTargetStuff(PaTargetControl& control) : control_(control) {}
  virtual ~PaTargetStuff() = default;

  // The process-wide instance; asking before Install stops the compilation.
  static PaTargetStuff& Instance();
  static bool IsInstalled();
  static void Install(PaTargetControl& control);
  static void Uninstall();

  using ConversionMessage = PaTargetControl::ConversionMessage;

  PaType* MemoryAttributeType(PaType* type, uint8_t memory, const source_position* position) {
    return control_.MemoryAttributeType(type, memory, position);
  }
  PaType* FunctionTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) {
    return control_.FunctionTypeAttributeType(type, attribute, position);
  }
  PaType* DataTypeAttributeType(PaType* type, uint32_t attribute, const source_position* position) {
    return control_.DataTypeAttributeType(type, attribute, position);
  }
  PaType* InterruptFunctionType(PaType* type, const source_position* position) {
    return control_.InterruptFunctionType(type, position);
  }
  PaType* TrapFunctionType(PaType* type, const source_position* position) {
    return control_.TrapFunctionType(type, position);
  }
  PaType* MonitorFunctionType(PaType* type, const source_position* position) {
    return control_.MonitorFunctionType(type, position);
  }
  PaType* TaskFunctionType(PaType* type, const source_position* position) {
    return control_.TaskFunctionType(type, position);
  }
  PaType* DefaultMemoryPointee(PaType* type, const source_position* position) {
    return control_.DefaultMemoryPointee(type, position);
  }
  PaType* SegmentType(const char* name, PaType* type, const DiSourceRange& range) {
    return control_.SegmentType(name, type, range);
  }
  std::optional<uint8_t> AutomaticDataMemory(PaSymbol* routine) { return control_.AutomaticDataMemory(routine); }
  bool CheckDataDeclaration(bool ignoreSegmentPragmas, bool initialized, PaSymbol* variable, PaSymbol* routine,
                            const DiSourceRange& range) {
    return control_.CheckDataDeclaration(ignoreSegmentPragmas, initialized, variable, routine, range);
  }
  bool CheckRoutineDeclaration(PaSymbol* routine, const DiSourceRange& range) {
    return control_.CheckRoutineDeclaration(routine, range);
  }
  bool CheckStaticObject(PaSymbol* object, const source_position* position) {
    return control_.CheckStaticObject(object, position);
  }
  uint32_t Alignment(PaSymbol* symbol) { return control_.Alignment(symbol); }
  bool AddressUsableInStaticInit(PaSymbol* symbol, const source_position* position) {
    return control_.AddressUsableInStaticInit(symbol, position);
  }
  bool CheckCallThroughType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range, PaSymbol* called) {
    return control_.CheckCallThroughType(caller, functionType, range, called);
  }
  bool CheckCallOfType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range) {
    return control_.CheckCallOfType(caller, functionType, range);
  }
  std::optional<std::string> GenericIntrinsicName(const char* name, PaType* type) {
    return control_.GenericIntrinsicName(name, type);
  }
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) {
    return control_.PointerConvertible(from, to, message);
  }
  PaType* PointerConversionResult(PaType* from, PaType* to, ConversionMessage* message) {
    return control_.PointerConversionResult(from, to, message);
  }
  bool QualifierConversionAllowed(PaType* from, PaType* to, ConversionMessage* message) {
    return control_.QualifierConversionAllowed(from, to, message);
  }
  bool MayCallDirectly(PaSymbol* routine) { return control_.MayCallDirectly(routine); }
  bool RoutineSymbolTest(PaSymbol* symbol) { return control_.RoutineSymbolTest(symbol); }
  bool RoutinePairTest(PaSymbol* callee, PaSymbol* caller, uint32_t context) {
    return control_.RoutinePairTest(callee, caller, context);
  }
  uint32_t SymbolValueTest(PaSymbol* routine, uint32_t value) { return control_.SymbolValueTest(routine, value); }
  uintptr_t SegmentPragma(const char* name, bool isConst, bool hasMemory, uint8_t memory, const DiSourceRange& range,
                          bool memoryPragma) {
    return control_.SegmentPragma(name, isConst, hasMemory, memory, range, memoryPragma);
  }
  std::optional<PaTargetControl::StructureCode> StructureTypeCode(PaType* structure) {
    return control_.StructureTypeCode(structure);
  }
  uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) {
    return control_.MemoryAttributeConversion(from, to);
  }
  bool RoutineTypeQuery(PaType* routineType) { return control_.RoutineTypeQuery(routineType); }
  uint8_t CallFlagQuery(uintptr_t word) { return control_.CallFlagQuery(word); }

  // The text and list answers are written into the caller's result object.
  virtual void IncludeDirectory(const std::string& path, std::string& result) {
    result = control_.IncludeDirectory(path);
  }
  virtual void LibraryConfiguration(const std::string& name, std::string& result) {
    result = control_.LibraryConfiguration(name);
  }
  virtual std::vector<std::string> LibraryNames(uint32_t number) { return control_.LibraryNames(number); }
  virtual bool NeedsSpecialEntry(PaSymbol* symbol) { return control_.NeedsSpecialEntry(symbol); }
  virtual bool CheckAsmArgument(const char* text, PaType* type, PaSymbol* routine, const DiSourceRange& range,
                                bool flag) {
    return control_.CheckAsmArgument(text, type, routine, range, flag);
  }

private:
  PaTargetControl& control_;
};
