// How a target configures the output generator while the setup runs: the object format, the
// texts and numbers the writers read, the ELF description, the runtime attributes and the
// built-in assembler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class OgAssemblerFactory;
class ElfRelocsUnshared;

class OgSetupAccessor {
 public:
  // How the memory summary counts a segment type's bytes and names its memory: a target may
  // count in other units than bytes. Null arguments are not filled.
  class MemoryUsageCustomizer {
   public:
    virtual ~MemoryUsageCustomizer() = default;
    virtual uint32_t* AdjustSize(uint32_t* out, int32_t segmentType, uint32_t size) const = 0;
    virtual std::string UnitSingular(int32_t segmentType) const = 0;
    virtual std::string UnitPlural(int32_t segmentType) const = 0;
    virtual std::string MemoryName(int32_t segmentType) const = 0;
  };

  virtual ~OgSetupAccessor() = default;
  // 0 KOBIN, 1 ELF, 2 both option groups; a second choice must agree with the first.
  virtual void SetFileFormat(int32_t format) = 0;
  virtual void SetElfOutput(bool flag) = 0;
  virtual void SetElfModeFlag(bool flag) = 0;
  virtual void SetTextA(const std::string& text) = 0;
  virtual void SetSpaceDirective(const std::string& text) = 0;
  virtual void SetObjectExtension(const std::string& text) = 0;
  virtual void SetAssemblerExtension(const std::string& text) = 0;
  virtual void SetToolVersion(const std::string& text) = 0;
  virtual void SetTargetVersion(const std::string& text) = 0;
  virtual void SetOutputParameterA(int32_t value) = 0;
  virtual void SetOutputParameterB(int32_t value) = 0;
  // A key given twice keeps the last value.
  virtual void SetRuntimeAttribute(const std::string& key, const std::string& value) = 0;
  virtual void ClearRuntimeAttributes() = 0;
  virtual void SetOutputParameterC(uint8_t a, uint8_t b, uint8_t c) = 0;
  virtual void SetOutputParameterD(int32_t value) = 0;
  virtual void SetOutputParameterE(uint8_t value) = 0;
  virtual void SetOutputParameterF(uint8_t value) = 0;
  virtual void SetOutputParameterG(uint8_t value) = 0;
  virtual void AddText(const std::string& text) = 0;
  virtual void AddHeaderLine(const std::string& label, const std::string& text) = 0;
  virtual void SetTextB(const std::string& text) = 0;
  virtual void AddToSetA(uint16_t number) = 0;
  virtual void AddToSetB(uint16_t number) = 0;
  virtual void AddToSetC(uint16_t number) = 0;
  virtual void AddToSetD(uint16_t number) = 0;
  virtual void AddToMaskMap(const std::string& key, uint32_t bit) = 0;
  virtual void MarkNumberA(uint16_t number) = 0;
  virtual void MarkNumberB(uint16_t number) = 0;
  virtual void SetNumberForKey(const std::string& key, int32_t value) = 0;
  virtual void SetOutputParameterJ(uint8_t a, uint16_t b, uint8_t c) = 0;
  // Level 0 to 3; the version flags accumulate.
  virtual void SetKobinVersion(int32_t level) = 0;
  virtual void SetDirectiveName(size_t index, const std::string& text) = 0;
  virtual void SetSegmentTypeNames(int32_t segmentType, const std::string& name, const std::string& mappingSymbol) = 0;
  virtual void SetElfHeaderValues(uint16_t machine, uint32_t flags, uint16_t value, uint8_t a, uint8_t b,
                                  int32_t c) = 0;
  virtual void SetOutputParameterH(int32_t value) = 0;
  virtual void SetElfFlagA() = 0;
  virtual void SetMapEntry(const std::string& key, std::shared_ptr<const void> object) = 0;
  virtual void SetSharedObjectA(std::shared_ptr<const void> object) = 0;
  virtual void SetElfRelocations(std::shared_ptr<const ElfRelocsUnshared> relocations) = 0;
  virtual void SetElfValue(uint32_t value) = 0;
  virtual void SetAssemblerParameters(uint8_t a, int32_t b) = 0;
  virtual void SetSharedObjectB(std::shared_ptr<const void> object) = 0;
  virtual void ClearFlagA() = 0;
  virtual void AddDefinedSymbol(const std::string& name, int32_t value) = 0;
  virtual void SetAssemblerFactory(std::shared_ptr<const OgAssemblerFactory> factory) = 0;
  virtual void SetOutputParameterI(int32_t value) = 0;
  virtual void SetTextsAndNumbers(const std::string& textA, const std::string& textB, int32_t a, int32_t b) = 0;
  virtual void SetElfFlagB() = 0;
  virtual void SetVariantNumber(uint8_t value) = 0;
};
