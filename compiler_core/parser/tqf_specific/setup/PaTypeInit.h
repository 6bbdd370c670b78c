// The target description interface: how a target tells the front end its basic types, memory
// attributes, type and object attributes, internal types, pragmas, predefined macros, ABI
// prefix and allowed dialects before any source is read. Type numbers are the target's own
// (-1: unset); scalar types are the target's constant-folding types; sizes and alignments are
// in bytes. The operations keep their order: it is the order the target setup relies on.
#pragma once

#include <cstdint>
#include <string>

class ClArg;
class PaTargetControl;
class SsAbstractType;
struct CfmSuiteConfiguration;

class PaTypeInit {
 public:
  using TypeNumber = int32_t;

  virtual ~PaTypeInit() = default;
  virtual void InitChar(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                        TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                        int32_t rank, bool plainCharIsSigned) = 0;
  // "short int", "int", "long int" or "long long int".
  virtual void InitInteger(const std::string& name, const SsAbstractType* signedType,
                           const SsAbstractType* unsignedType, TypeNumber signedNumber, TypeNumber unsignedNumber,
                           uint32_t size, uint32_t alignment, int32_t rank) = 0;
  // An extra integer type ranking between the standard ones; positions 0 to 5 are the only
  // ones the front end has kinds for.
  virtual void InitInteger(const std::string& name, const SsAbstractType* signedType,
                           const SsAbstractType* unsignedType, TypeNumber signedNumber, TypeNumber unsignedNumber,
                           uint32_t size, uint32_t alignment, int32_t rank, int32_t position) = 0;
  virtual void InitBool(const std::string& typeName) = 0;
  virtual void InitBool(const std::string& typeName, TypeNumber number) = 0;
  virtual void InitWchar_t(const std::string& typeName) = 0;
  virtual void InitWchar_t(const std::string& typeName, TypeNumber number) = 0;
  virtual void InitFloat(bool nanHasHighMantissaBit, bool noSubnormals) = 0;
  virtual void InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                         uint32_t alignment) = 0;
  virtual void InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                              uint32_t alignment) = 0;
  virtual void InitCodeMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                  TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t memory,
                                  bool enabled, const std::string& message) = 0;
  virtual void InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                  TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t memory,
                                  bool hasHeap, const std::string& indexTypeName, bool enabled,
                                  const std::string& message) = 0;
  virtual void InitPointerlessMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t memory,
                                         bool enabled, const std::string& message) = 0;
  virtual void AddMemoryWithoutVariables(uint16_t memory) = 0;
  virtual void SetHeapSegmentName(uint16_t memory, const std::string& name) = 0;
  virtual void SetMultipleHeaps() = 0;
  virtual void SetMemoryPageSize(uint16_t memory, uint64_t pageSize) = 0;
  virtual void SetHeapMemory(uint16_t memory, uint16_t heapMemory) = 0;
  virtual void SetMemoryIndexType(uint16_t memory, const std::string& typeName) = 0;
  virtual void AddHalfSizeMemory(uint16_t memory) = 0;
  virtual void AddHookName(const std::string& name) = 0;
  virtual void ResetModuleConversionFlag() = 0;
  // The target's type and object attributes; the explanation, when given, follows the message
  // that a use where the attribute is not enabled gets.
  virtual void InitDataTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) = 0;
  virtual void InitFunctionTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) = 0;
  virtual void InitDataObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) = 0;
  virtual void AddDataObjectAttrFlagA(uint16_t number) = 0;
  virtual void AddDataObjectAttrFlagB(uint16_t number) = 0;
  virtual void InitFunctionObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) = 0;
  virtual void AddFunctionObjectAttrFlagA(uint16_t number) = 0;
  virtual void AddFunctionObjectAttrFlagB(uint16_t number) = 0;
  virtual void SetVoidTypeNumber(TypeNumber number) = 0;
  virtual void SetUnionTypeNumber(TypeNumber number) = 0;
  virtual void AddTypeMapEntry(uint16_t a, uint16_t b, uint16_t c, int32_t word) = 0;
  virtual void SetStructTypeNumber(TypeNumber number) = 0;
  virtual void EnableSingleFieldStructUnwrapping() = 0;
  virtual void SetFunctionTypeNumber(TypeNumber number) = 0;
  virtual void SetArrayTypeNumber(TypeNumber number) = 0;
  virtual void SetMinStructureAlignment(uint32_t alignment) = 0;
  virtual void SetPragmaPackAvailable(bool available) = 0;
  virtual void InitShiftCount(TypeNumber number) = 0;
  virtual void InitShiftCount(const std::string& typeName) = 0;
  virtual void SetDefaultPointerMemories(uint16_t dataMemory, uint16_t functionMemory) = 0;
  virtual void InitIntPtrT(const std::string& typeName) = 0;
  virtual void InitJmpBuf(TypeNumber elementNumber, uint32_t count) = 0;
  virtual void InitJmpBuf(const std::string& elementTypeName, uint32_t count) = 0;
  virtual void SetThirdPointerMemory(uint16_t memory) = 0;
  // Each keyword mode: (enabled, with the double-underscore form).
  virtual void SetInterruptMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetTrapMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetMonitorMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetTaskMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetNoInitMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetPersistentMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetRoPlacementMode(bool enabled, bool doubleUnderscore) = 0;
  virtual void SetSegmentPragmasAvailable(bool available) = 0;
  virtual void SetIntrinsicPragmaAvailable(bool available) = 0;
  virtual void SetTargetControl(PaTargetControl* control) = 0;
  virtual void VaArgumentHandling(bool stackGrowsDownward, int32_t argumentAlignment, bool extraAlignmentBefore) = 0;
  virtual void InitCDialectAllowed(int32_t languageMode, int32_t libraryMode, bool flag,
                                   CfmSuiteConfiguration suites) = 0;
  virtual void AddLanguageOption(ClArg& option) = 0;
  virtual void SetMultipleInheritance(int32_t thunkOption) = 0;
  virtual void InitPredefinedMacros(const std::string& name, const std::string& value) = 0;
  virtual void SetPreIncludeText(const std::string& text) = 0;
  [[noreturn]] virtual void InitFixedPointOld() = 0;
  virtual void InitObjectPragma(const std::string& name, int32_t kind, int32_t override) = 0;
  virtual void InitImmediatePragma(const std::string& name, int32_t handler, int32_t override) = 0;
  // An enumeration type keeps the integer kind it had before its enumerators were seen.
  virtual void ClearOptionFlagA() = 0;
  virtual void EnableJoinedTypes() = 0;
  // In C a bit-field declared wider than its type is truncated instead of rejected.
  virtual void SetOptionFlagC() = 0;
  virtual void SetOptionFlagD() = 0;
  virtual void SetPlainIntBitfieldsUnsigned() = 0;
  virtual void SetupIA64(const std::string& prefix) = 0;
  // Static destructors are registered through the ARM EABI's atexit.
  virtual void SetOptionFlagF() = 0;
  // A const variable's dynamic initialization must be a constructor call.
  virtual void ClearOptionFlagG() = 0;
  virtual void ClearRootFlag() = 0;
  // "__weak" is a keyword only after this; "__weak_test" always is.
  virtual void EnableWeak() = 0;
  virtual void EnablePacked() = 0;
  virtual void SetOptionFlagK() = 0;
  virtual void EnableLocatedDeclarations() = 0;
  virtual void SetOptionFlagM() = 0;
  // Extended inline assembly: qualifiers and operand lists after "asm".
  virtual void SetOptionFlagN() = 0;
  virtual void SetLittleEndian(bool littleEndian) = 0;
};
