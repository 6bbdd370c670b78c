// The front-end setup state: everything a target records through PaTypeInit and
// PaSetupAccessor, with the checks of each operation and of the completed description. The
// hand-over to the front end reads the description through the current PaSetupAll.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "compiler_core/parser/tqf_specific/setup/PaOptionRecord.h"
#include "compiler_core/parser/tqf_specific/setup/PaSetupAccessor.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"

class CfmSuiteCollection;
class ClGroupParser;

class PaInit : public PaSetupAccessor {
 public:
  // Over the groups of the front-end adapter's options; the groups and the collection
  // belong to the adapter. A non-zero mode is the assembler's preprocessor: nothing about
  // types, memories, pointers or the language is asked for then.
  PaInit(ClGroupParser& hookGroup, ClGroupParser& dialectGroup, ClGroupParser& languageGroup,
         ClGroupParser& libraryGroup, CfmSuiteCollection& suites, uint8_t mode);

  void InitChar(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment, int32_t rank,
                bool plainCharIsSigned) override;
  void InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                   TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                   int32_t rank) override;
  void InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                   TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                   int32_t rank, int32_t position) override;
  void InitBool(const std::string& typeName) override;
  void InitBool(const std::string& typeName, TypeNumber number) override;
  void InitWchar_t(const std::string& typeName) override;
  void InitWchar_t(const std::string& typeName, TypeNumber number) override;
  void InitFloat(bool nanHasHighMantissaBit, bool noSubnormals) override {
    d_.floatFlags = {nanHasHighMantissaBit, noSubnormals};
  }
  void InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                 uint32_t alignment) override;
  void InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                      uint32_t alignment) override;
  void InitCodeMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                          uint32_t size, uint32_t alignment, uint16_t memory, bool enabled,
                          const std::string& message) override;
  void InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                          uint32_t size, uint32_t alignment, uint16_t memory, bool hasHeap,
                          const std::string& indexTypeName, bool enabled, const std::string& message) override;
  void InitPointerlessMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t memory, bool enabled,
                                 const std::string& message) override;
  void AddMemoryWithoutVariables(uint16_t memory) override { d_.memoriesWithoutVariables.insert(memory); }
  void SetHeapSegmentName(uint16_t memory, const std::string& name) override { d_.heapSegmentNames[memory] = name; }
  void SetMultipleHeaps() override { d_.multipleHeaps = true; }
  void SetMemoryPageSize(uint16_t memory, uint64_t pageSize) override { d_.pageSizes[memory] = pageSize; }
  void SetHeapMemory(uint16_t memory, uint16_t heapMemory) override { d_.heapMemories[memory] = heapMemory; }
  void SetMemoryIndexType(uint16_t memory, const std::string& typeName) override { d_.indexTypes[memory] = typeName; }
  void AddHalfSizeMemory(uint16_t memory) override { d_.halfSizeMemories.insert(memory); }
  void AddHookName(const std::string& name) override { d_.hookNames.push_back(name); }
  void ResetModuleConversionFlag() override { d_.moduleConversionFlag = false; }
  void InitDataTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) override;
  void InitFunctionTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) override;
  void InitDataObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) override;
  void AddDataObjectAttrFlagA(uint16_t number) override { d_.dataObjectFlagA.insert(number + 5); }
  void AddDataObjectAttrFlagB(uint16_t number) override { d_.dataObjectFlagB.insert(number + 5); }
  void InitFunctionObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) override;
  void AddFunctionObjectAttrFlagA(uint16_t number) override { d_.functionObjectFlagA.insert(number + 5); }
  void AddFunctionObjectAttrFlagB(uint16_t number) override { d_.functionObjectFlagB.insert(number + 5); }
  void SetVoidTypeNumber(TypeNumber number) override { SetAggregateNumber(0, number); }
  void SetUnionTypeNumber(TypeNumber number) override { SetAggregateNumber(1, number); }
  void AddTypeMapEntry(uint16_t a, uint16_t b, uint16_t c, int32_t word) override {
    d_.typeMapEntries.push_back({a, b, c, word});
  }
  void SetStructTypeNumber(TypeNumber number) override { SetAggregateNumber(2, number); }
  void EnableSingleFieldStructUnwrapping() override { d_.singleFieldStructUnwrapping = true; }
  void SetFunctionTypeNumber(TypeNumber number) override { SetAggregateNumber(3, number); }
  void SetArrayTypeNumber(TypeNumber number) override { SetAggregateNumber(4, number); }
  void SetMinStructureAlignment(uint32_t alignment) override;
  void SetPragmaPackAvailable(bool available) override { d_.pragmaPackAvailable = available; }
  void InitShiftCount(TypeNumber number) override { InitShiftCount(TypeName(number)); }
  void InitShiftCount(const std::string& typeName) override;
  void SetDefaultPointerMemories(uint16_t dataMemory, uint16_t functionMemory) override {
    d_.defaultDataMemory = dataMemory;
    d_.defaultFunctionMemory = functionMemory;
  }
  void InitIntPtrT(const std::string& typeName) override;
  void InitJmpBuf(TypeNumber elementNumber, uint32_t count) override { InitJmpBuf(TypeName(elementNumber), count); }
  void InitJmpBuf(const std::string& elementTypeName, uint32_t count) override;
  void SetThirdPointerMemory(uint16_t memory) override { d_.thirdPointerMemory = memory; }
  void SetInterruptMode(bool enabled, bool doubleUnderscore) override { SetMode(kPaInterrupt, enabled, doubleUnderscore); }
  void SetTrapMode(bool enabled, bool doubleUnderscore) override { SetMode(kPaTrap, enabled, doubleUnderscore); }
  void SetMonitorMode(bool enabled, bool doubleUnderscore) override { SetMode(kPaMonitor, enabled, doubleUnderscore); }
  void SetTaskMode(bool enabled, bool doubleUnderscore) override { SetMode(kPaTask, enabled, doubleUnderscore); }
  void SetNoInitMode(bool enabled, bool doubleUnderscore) override { SetMode(kPaNoInit, enabled, doubleUnderscore); }
  void SetPersistentMode(bool enabled, bool doubleUnderscore) override {
    SetMode(kPaPersistent, enabled, doubleUnderscore);
  }
  void SetRoPlacementMode(bool enabled, bool doubleUnderscore) override {
    SetMode(kPaRoPlacement, enabled, doubleUnderscore);
  }
  void SetSegmentPragmasAvailable(bool available) override { d_.segmentPragmasAvailable = available; }
  void SetIntrinsicPragmaAvailable(bool available) override { d_.intrinsicPragmaAvailable = available; }
  void SetTargetControl(PaTargetControl* control) override { d_.targetControl = control; }
  void VaArgumentHandling(bool stackGrowsDownward, int32_t argumentAlignment, bool extraAlignmentBefore) override {
    d_.vaArguments = {stackGrowsDownward, argumentAlignment, extraAlignmentBefore};
  }
  void InitCDialectAllowed(int32_t languageMode, int32_t libraryMode, bool flag,
                           CfmSuiteConfiguration suites) override;
  void AddLanguageOption(ClArg& option) override;
  void SetMultipleInheritance(int32_t thunkOption) override {
    d_.multipleInheritance = true;
    d_.thunkOption = thunkOption;
  }
  void InitPredefinedMacros(const std::string& name, const std::string& value) override;
  void SetPreIncludeText(const std::string& text) override;
  [[noreturn]] void InitFixedPointOld() override;
  void InitObjectPragma(const std::string& name, int32_t kind, int32_t override) override;
  void InitImmediatePragma(const std::string& name, int32_t handler, int32_t override) override;
  void ClearOptionFlagA() override { d_.flags.a = false; }
  void EnableJoinedTypes() override { d_.flags.b = true; }
  void SetOptionFlagC() override { d_.flags.c = true; }
  void SetOptionFlagD() override { d_.flags.d = true; }
  void SetPlainIntBitfieldsUnsigned() override { d_.flags.e = true; }
  void SetupIA64(const std::string& prefix) override;
  void SetOptionFlagF() override { d_.flags.f = true; }
  void ClearOptionFlagG() override { d_.flags.g = false; }
  void ClearRootFlag() override { d_.flags.h = false; }
  void EnableWeak() override { d_.flags.i = true; }
  void EnablePacked() override { d_.flags.j = true; }
  void SetOptionFlagK() override { d_.flags.k = true; }
  void EnableLocatedDeclarations() override { d_.flags.noLocatedDeclarations = false; }
  void SetOptionFlagM() override { d_.flags.m = true; }
  void SetOptionFlagN() override { d_.flags.n = true; }
  void SetLittleEndian(bool littleEndian) override { d_.littleEndian = littleEndian; }

  void SetTid(uint16_t id) override;
  void SetVersion(int32_t version, char subVersion, int32_t build) override;
  void SetVersion(int32_t major, int32_t minor, int32_t subVersion, int32_t build) override;
  void SetIncludeVariableName(const std::string& name) override { d_.includeVariableName = name; }
  void SetSecondVariableName(const std::string& name) override { d_.secondVariableName = name; }

  // Checks once, before the front end starts, that the description is complete, and installs
  // the target entry over the target control; a failure stops the run.
  void Initialize();
  bool IsComplete() const { return complete_; }
  bool AssemblerMode() const { return mode_ != 0; }

  // The front-end kind of the integer record of that name and its unsigned partner; an
  // unknown name stops the run.
  std::pair<uint8_t, uint8_t> GetIntegerKind(const std::string& name) const;
  // 0, 1, 2 for "float", "double", "long double".
  static uint8_t PaGetFK(const std::string& name);

  // For the front-end adapter's hook.
  bool CompleteLanguageOffered() const { return completeLanguage_; }
  bool OlibAllowed() const { return olibAllowed_; }
  bool ResolveNlibConfiguration() const { return resolveNlibConfiguration_; }
  const std::string& IncludeEnvironmentVariable() const { return d_.includeVariableName; }
  // "no_internal_preinclude": the pre-include text is not used in this run.
  void RemoveInternalPreInclude() { preIncludeRemoved_ = true; }
  // The output settings carry a non-zero ELF value.
  void MarkElfValue() { elfValueMarked_ = true; }
  bool ElfValueMarked() const { return elfValueMarked_; }
  // The setup keeps its own copies.
  void SetOptionRecord(const PaOptionRecord& record) { optionRecord_ = record; }
  void SetOutputRequests(const PaOutputRequests& requests) { outputRequests_ = requests; }
  const PaOptionRecord& OptionRecord() const { return optionRecord_; }
  const PaOutputRequests& OutputRequests() const { return outputRequests_; }

  const PaTargetDescription& Description() const { return d_; }
  // Empty when none was given or it was removed for this run.
  std::string PreIncludeText() const;
  // The name registered for a target type number; "Parst" and the number when there is none.
  std::string TypeName(TypeNumber number) const;
  // Every type number the description named, with its name.
  const std::map<TypeNumber, std::string>& TypeNames() const { return typeNames_; }

 private:
  void AddInteger(const char* operation, PaIntegerRecord record);
  void AddAttribute(PaAttributeClass which, const char* operation, uint32_t limit, uint16_t offset,
                    const std::string& keyword, uint32_t number, bool enabled, const char* explanation);
  void SetAggregateNumber(size_t which, TypeNumber number);
  void SetMode(PaKeywordAttribute keyword, bool enabled, bool doubleUnderscore) {
    d_.keywordModes[keyword] = !enabled ? 1 : doubleUnderscore ? 2 : 3;
  }
  PaTargetDescription::SpecialInteger SpecialInteger(const char* operation, const std::string& typeName) const;
  // A number shared by two types ("short int" and "int") keeps the name it got first.
  void NameType(TypeNumber number, const std::string& name) { typeNames_.emplace(number, name); }
  void RecordVersion(int32_t version, std::optional<int32_t> subVersion, int32_t build);

  ClGroupParser& hookGroup_;
  ClGroupParser& dialectGroup_;
  ClGroupParser& languageGroup_;
  ClGroupParser& libraryGroup_;
  CfmSuiteCollection& suites_;
  uint8_t mode_;

  PaTargetDescription d_;
  std::map<TypeNumber, std::string> typeNames_;
  bool completeLanguage_ = false;
  bool olibAllowed_ = false;
  bool resolveNlibConfiguration_ = false;
  bool dialectAllowedDone_ = false;
  bool preIncludeRemoved_ = false;
  bool elfValueMarked_ = false;
  PaOptionRecord optionRecord_;
  PaOutputRequests outputRequests_;
  bool complete_ = false;
};

// The pre-include text of the process: the first one given is kept for the rest of the
// process (an empty one stops the run).
class PaTQF {
 public:
  static void InitPreIncludeFile(const std::string& text);
  // Empty until given.
  static const std::string& PreIncludeText();
  // The memory of compiler-generated temporaries, as the target answers it the first time it
  // is asked in the run (defined with the symbol objects, which it asks about).
  static uint8_t MemoryForTemps();
};
