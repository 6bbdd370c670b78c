// The target description interface: how a target tells the front end its basic types, memory
// attributes, type and object attributes, internal types, pragmas, predefined macros, ABI
// prefix and allowed dialects before any source is read. Type numbers are the target's own
// (-1: unset); scalar types are the target's constant-folding types.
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
                        int32_t valueA, int32_t valueB) = 0;
  virtual void InitInteger(const std::string& name, const SsAbstractType* signedType,
                           const SsAbstractType* unsignedType, TypeNumber signedNumber, TypeNumber unsignedNumber,
                           uint32_t size, uint32_t alignment, int32_t valueA, int32_t valueB) = 0;
  virtual void InitIntegerKind(const std::string& name, const SsAbstractType* signedType,
                               const SsAbstractType* unsignedType, TypeNumber signedNumber, TypeNumber unsignedNumber,
                               uint32_t size, uint32_t alignment, int32_t valueA, int32_t valueB, int32_t kind) = 0;
  virtual void InitBool(const std::string& typeName) = 0;
  virtual void InitBool(const std::string& typeName, TypeNumber number) = 0;
  virtual void InitWchar_t(const std::string& typeName) = 0;
  virtual void InitWchar_t(const std::string& typeName, TypeNumber number) = 0;
  virtual void InitFloat(bool flagA, bool flagB) = 0;
  virtual void InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                         uint32_t alignment) = 0;
  virtual void InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                              uint32_t alignment) = 0;
  virtual void InitFunctionMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                      TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t attribute,
                                      bool allowed, const std::string& text) = 0;
  virtual void InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                  TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t attribute,
                                  bool allowed, const std::string& indexTypeName, int32_t valueA, int32_t valueB) = 0;
  virtual void InitMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t attribute, int32_t valueA,
                              int32_t valueB) = 0;
  virtual void AddMemoryAttrToSet1(uint16_t attribute) = 0;
  virtual void SetMemoryName(uint16_t attribute, const std::string& text) = 0;
  virtual void SetMemoryFlag() = 0;
  virtual void SetAttributePair(uint16_t attribute, int32_t valueA, int32_t valueB) = 0;
  virtual void SetAttributeNumber(uint16_t attribute, int32_t value) = 0;
  virtual void SetMemoryText(uint16_t attribute, const std::string& text) = 0;
  virtual void AddMemoryAttrToSet2(uint16_t attribute) = 0;
  virtual void AddGlobalAttribute(int32_t number) = 0;
  virtual void ClearGlobalFlag() = 0;
  virtual void InitDataTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) = 0;
  virtual void InitFunctionTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) = 0;
  virtual void InitDataObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) = 0;
  virtual void AddMemoryAttrToSet3(uint16_t attribute) = 0;
  virtual void AddMemoryAttrToSet4(uint16_t attribute) = 0;
  virtual void InitFunctionObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) = 0;
  virtual void AddMemoryAttrToSet5(uint16_t attribute) = 0;
  virtual void AddMemoryAttrToSet6(uint16_t attribute) = 0;
  virtual void InitVoidType(TypeNumber number) = 0;
  virtual void InitUnionType(TypeNumber number) = 0;
  virtual void AddTypeMapping(uint16_t a, uint16_t b, uint16_t c, int32_t word) = 0;
  virtual void InitStructType(TypeNumber number) = 0;
  virtual void SetGlobalFlag() = 0;
  virtual void InitFunctionType(TypeNumber number) = 0;
  virtual void InitArrayType(TypeNumber number) = 0;
  virtual void SetMinStructureAlignment(uint32_t alignment) = 0;
  virtual void SetValueA(int32_t value) = 0;
  virtual void InitShiftCountByNumber(TypeNumber number) = 0;
  virtual void InitShiftCount(const std::string& typeName) = 0;
  virtual void SetDefaultPointerMemories(uint16_t dataAttribute, uint16_t functionAttribute) = 0;
  virtual void InitIntPtrT(const std::string& typeName) = 0;
  virtual std::string TypeName(TypeNumber number) const = 0;
  virtual void InitJmpBuf(const std::string& elementTypeName, uint32_t count) = 0;
  virtual void SetValueB(int32_t value) = 0;
  virtual void EnableInterrupt(bool enable, bool prefixed) = 0;
  virtual void EnableTrap(bool enable, bool prefixed) = 0;
  virtual void EnableMonitor(bool enable, bool prefixed) = 0;
  virtual void EnableTask(bool enable, bool prefixed) = 0;
  virtual void EnableNoInit(bool enable, bool prefixed) = 0;
  virtual void EnablePersistent(bool enable, bool prefixed) = 0;
  virtual void EnableRoPlacement(bool enable, bool prefixed) = 0;
  virtual void SetStartValueA(int32_t value) = 0;
  virtual void SetStartValueB(int32_t value) = 0;
  virtual void SetTargetControl(PaTargetControl* control) = 0;
  virtual void VaArgumentHandling(bool a, int32_t b, bool c) = 0;
  virtual void InitCDialectAllowed(int32_t languageLevel, int32_t libraryLevel, bool flag,
                                   CfmSuiteConfiguration suites) = 0;
  virtual void AddDialectOption(ClArg& option) = 0;
  virtual void SetValueC(int32_t value) = 0;
  virtual void InitPredefinedMacros(const std::string& name, const std::string& value) = 0;
  virtual void InitPreIncludeFile(const std::string& text) = 0;
  [[noreturn]] virtual void AllowFixedPointTypes() = 0;
  virtual void InitObjectPragma(const std::string& name, int32_t valueA, int32_t valueB) = 0;
  virtual void InitImmediatePragma(const std::string& name, int32_t valueA, int32_t valueB) = 0;
  virtual void Switch1() = 0;
  virtual void Switch2() = 0;
  virtual void Switch3() = 0;
  virtual void Switch4() = 0;
  virtual void Switch5() = 0;
  virtual void SetupIA64(const std::string& prefix) = 0;
  virtual void Switch6() = 0;
  virtual void Switch7() = 0;
  virtual void Switch8() = 0;
  // Allows "__weak" and "__weak_test".
  virtual void Switch9() = 0;
  // Allows the data type attribute "__packed".
  virtual void Switch10() = 0;
  virtual void Switch11() = 0;
  virtual void Switch12() = 0;
  virtual void Switch13() = 0;
  virtual void Switch14() = 0;
  virtual void SetVariantNumber(int32_t value) = 0;
};
