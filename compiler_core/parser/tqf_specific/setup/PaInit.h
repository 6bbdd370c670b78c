// The front-end setup state: everything a target records through PaTypeInit and
// PaSetupAccessor, with the checks of each operation and of the completed description. The
// front end reads it through the current PaSetupAll once the setup is complete.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "compiler_core/parser/tqf_specific/setup/PaOptionRecord.h"
#include "compiler_core/parser/tqf_specific/setup/PaSetupAccessor.h"

class CfmSuiteCollection;
class ClGroupParser;

class PaInit : public PaSetupAccessor {
 public:
  struct IntegerKind {
    std::string name;
    const SsAbstractType* signedType = nullptr;
    const SsAbstractType* unsignedType = nullptr;
    TypeNumber signedNumber = -1;
    TypeNumber unsignedNumber = -1;
    uint32_t size = 0;
    uint32_t alignment = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t kind = -1;  // the front end's integer kind index; -1 chosen by the name
  };
  struct FloatKind {
    std::string name;
    const SsAbstractType* type = nullptr;
    TypeNumber number = -1;
    uint32_t size = 0;
    uint32_t alignment = 0;
  };
  struct MemoryAttribute {
    enum Kind { kFunction, kData, kInternal } kind = kData;
    std::string keyword;
    const SsAbstractType* pointerType = nullptr;
    TypeNumber pointerNumber = -1;
    uint32_t size = 0;
    uint32_t alignment = 0;
    uint16_t attribute = 0;
    bool allowed = false;
    std::string text;           // function memories: shown when used while not allowed
    std::string indexTypeName;  // data memories
    int32_t valueA = 0;
    int32_t valueB = 0;
  };
  struct Attribute {
    std::string name;
    uint32_t number;  // the bit plus 1
    int32_t valueA;
    int32_t valueB;
  };
  struct Pragma {
    std::string name;
    int32_t valueA;
    int32_t valueB;
  };
  // Modes of the keyword attributes: absent, 1 disabled, 2 enabled with the "__" form, 3 enabled.
  enum KeywordAttribute { kInterrupt, kTrap, kMonitor, kTask, kNoInit, kPersistent, kRoPlacement, kKeywordCount };

  // Over the groups of the front-end adapter's options; the groups and the collection
  // belong to the adapter.
  PaInit(ClGroupParser& hookGroup, ClGroupParser& dialectGroup, ClGroupParser& languageGroup,
         ClGroupParser& libraryGroup, CfmSuiteCollection& suites, uint8_t mode);

  void InitChar(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment, int32_t valueA,
                int32_t valueB) override;
  void InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                   TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                   int32_t valueA, int32_t valueB) override;
  void InitIntegerKind(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                       TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                       int32_t valueA, int32_t valueB, int32_t kind) override;
  void InitBool(const std::string& typeName) override;
  void InitBool(const std::string& typeName, TypeNumber number) override;
  void InitWchar_t(const std::string& typeName) override;
  void InitWchar_t(const std::string& typeName, TypeNumber number) override;
  void InitFloat(bool flagA, bool flagB) override;
  void InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                 uint32_t alignment) override;
  void InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                      uint32_t alignment) override;
  void InitFunctionMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                              uint32_t size, uint32_t alignment, uint16_t attribute, bool allowed,
                              const std::string& text) override;
  void InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                          uint32_t size, uint32_t alignment, uint16_t attribute, bool allowed,
                          const std::string& indexTypeName, int32_t valueA, int32_t valueB) override;
  void InitMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t attribute, int32_t valueA,
                      int32_t valueB) override;
  void AddMemoryAttrToSet1(uint16_t attribute) override { attributeSets_[0].insert(attribute); }
  void SetMemoryName(uint16_t attribute, const std::string& text) override { memoryTexts_[attribute] = text; }
  void SetMemoryFlag() override { memoryFlag_ = true; }
  void SetAttributePair(uint16_t attribute, int32_t valueA, int32_t valueB) override {
    attributePairs_[attribute] = {valueA, valueB};
  }
  void SetAttributeNumber(uint16_t attribute, int32_t value) override { attributeNumbers_[attribute] = value; }
  void SetMemoryText(uint16_t attribute, const std::string& text) override { memoryTexts_[attribute] = text; }
  void AddMemoryAttrToSet2(uint16_t attribute) override { attributeSets_[1].insert(attribute); }
  void AddGlobalAttribute(int32_t number) override;
  void ClearGlobalFlag() override;
  void InitDataTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) override;
  void InitFunctionTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) override;
  void InitDataObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) override;
  void AddMemoryAttrToSet3(uint16_t attribute) override { attributeSets_[2].insert(attribute + 5); }
  void AddMemoryAttrToSet4(uint16_t attribute) override { attributeSets_[3].insert(attribute + 5); }
  void InitFunctionObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) override;
  void AddMemoryAttrToSet5(uint16_t attribute) override { attributeSets_[4].insert(attribute + 5); }
  void AddMemoryAttrToSet6(uint16_t attribute) override { attributeSets_[5].insert(attribute + 5); }
  void InitVoidType(TypeNumber number) override { SetBuiltInType(kVoid, number); }
  void InitUnionType(TypeNumber number) override { SetBuiltInType(kUnion, number); }
  void AddTypeMapping(uint16_t a, uint16_t b, uint16_t c, int32_t word) override {
    typeMappings_.push_back({a, b, c, word});
  }
  void InitStructType(TypeNumber number) override { SetBuiltInType(kStruct, number); }
  void SetGlobalFlag() override;
  void InitFunctionType(TypeNumber number) override { SetBuiltInType(kFunctionType, number); }
  void InitArrayType(TypeNumber number) override { SetBuiltInType(kArray, number); }
  void SetMinStructureAlignment(uint32_t alignment) override;
  void SetValueA(int32_t value) override { valueA_ = value; }
  void InitShiftCountByNumber(TypeNumber number) override { InitShiftCount(TypeName(number)); }
  void InitShiftCount(const std::string& typeName) override;
  void SetDefaultPointerMemories(uint16_t dataAttribute, uint16_t functionAttribute) override {
    defaultDataMemory_ = dataAttribute;
    defaultFunctionMemory_ = functionAttribute;
  }
  void InitIntPtrT(const std::string& typeName) override;
  std::string TypeName(TypeNumber number) const override;
  void InitJmpBuf(const std::string& elementTypeName, uint32_t count) override;
  void SetValueB(int32_t value) override { valueB_ = value; }
  void EnableInterrupt(bool enable, bool prefixed) override { EnableKeyword(kInterrupt, enable, prefixed); }
  void EnableTrap(bool enable, bool prefixed) override { EnableKeyword(kTrap, enable, prefixed); }
  void EnableMonitor(bool enable, bool prefixed) override { EnableKeyword(kMonitor, enable, prefixed); }
  void EnableTask(bool enable, bool prefixed) override { EnableKeyword(kTask, enable, prefixed); }
  void EnableNoInit(bool enable, bool prefixed) override { EnableKeyword(kNoInit, enable, prefixed); }
  void EnablePersistent(bool enable, bool prefixed) override { EnableKeyword(kPersistent, enable, prefixed); }
  void EnableRoPlacement(bool enable, bool prefixed) override { EnableKeyword(kRoPlacement, enable, prefixed); }
  void SetStartValueA(int32_t value) override { startValueA_ = value; }
  void SetStartValueB(int32_t value) override { startValueB_ = value; }
  void SetTargetControl(PaTargetControl* control) override { targetControl_ = control; }
  void VaArgumentHandling(bool a, int32_t b, bool c) override { vaArguments_ = {a, b, c}; }
  void InitCDialectAllowed(int32_t languageLevel, int32_t libraryLevel, bool flag,
                           CfmSuiteConfiguration suites) override;
  void AddDialectOption(ClArg& option) override;
  void SetValueC(int32_t value) override { valueC_ = value; }
  void InitPredefinedMacros(const std::string& name, const std::string& value) override;
  void InitPreIncludeFile(const std::string& text) override;
  [[noreturn]] void AllowFixedPointTypes() override;
  void InitObjectPragma(const std::string& name, int32_t valueA, int32_t valueB) override;
  void InitImmediatePragma(const std::string& name, int32_t valueA, int32_t valueB) override;
  void Switch1() override { switches_[1] = false; }
  void Switch2() override { switches_[2] = true; }
  void Switch3() override { switches_[3] = true; }
  void Switch4() override { switches_[4] = true; }
  void Switch5() override { switches_[5] = true; }
  void SetupIA64(const std::string& prefix) override;
  void Switch6() override { switches_[6] = true; }
  void Switch7() override { switches_[7] = false; }
  void Switch8() override { switches_[8] = false; }
  void Switch9() override { switches_[9] = true; }
  void Switch10() override { switches_[10] = true; }
  void Switch11() override { switches_[11] = true; }
  void Switch12() override { switches_[12] = false; }
  void Switch13() override { switches_[13] = true; }
  void Switch14() override { switches_[14] = true; }
  void SetVariantNumber(int32_t value) override { variantNumber_ = value; }

  void SetTargetId(uint16_t id) override;
  void SetVersion(int32_t version, char subVersion, int32_t patch) override;
  void SetVersionNumbers(int32_t major, int32_t minor, int32_t patch, int32_t build) override;
  void SetIncludeEnvironmentVariable(const std::string& name) override { includeVariable_ = name; }
  void SetAccessorText(const std::string& text) override { accessorText_ = text; }

  // Completes the setup once after the parse: every check of the description, in order;
  // a failure stops the run.
  void Initialize();
  bool IsComplete() const { return complete_; }

  // For the front-end adapter's hook.
  bool CompleteLanguageOffered() const { return completeLanguage_; }
  bool OlibAllowed() const { return olibAllowed_; }
  bool ResolveNlibConfiguration() const { return resolveNlibConfiguration_; }
  const std::string& IncludeEnvironmentVariable() const { return includeVariable_; }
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

  // What the front end reads when it starts.
  const std::vector<IntegerKind>& Integers() const { return integers_; }
  const std::vector<FloatKind>& Floats() const { return floats_; }
  const std::optional<IntegerKind>& Char() const { return char_; }
  const std::vector<MemoryAttribute>& MemoryAttributes() const { return memories_; }
  const std::map<std::string, std::string>& PredefinedMacros() const { return macros_; }
  const std::vector<Attribute>& FunctionObjectAttributes() const { return attributeLists_[kFunctionObject]; }
  const std::map<uint16_t, std::string>& MemoryTexts() const { return memoryTexts_; }
  // Empty when none was given or it was removed for this run.
  std::string PreIncludeText() const;
  const std::string& TargetIdText() const { return targetIdText_; }
  // Major * 100 + minor, patch, build modulo 10000.
  std::optional<std::array<int32_t, 3>> Version() const { return version_; }
  const std::string& AbiPrefix() const { return abiPrefix_; }
  const std::string& IntPtrTypeName() const { return intPtrType_; }
  const std::string& ShiftCountTypeName() const { return shiftCountType_; }
  const std::string& JmpBufElementTypeName() const { return jmpBufType_; }
  uint32_t JmpBufCount() const { return jmpBufCount_; }
  uint16_t DefaultDataMemory() const { return defaultDataMemory_; }
  uint16_t DefaultFunctionMemory() const { return defaultFunctionMemory_; }
  PaTargetControl* TargetControl() const { return targetControl_; }
  int32_t KeywordMode(KeywordAttribute keyword) const { return keywordModes_[keyword]; }
  bool Switch(size_t number) const { return switches_.at(number); }

 private:
  enum BuiltInType { kVoid, kUnion, kStruct, kFunctionType, kArray, kBuiltInTypeCount };
  enum AttributeList { kDataType, kFunctionType_, kDataObject, kFunctionObject, kAttributeListCount };
  struct TypeMapping {
    uint16_t a, b, c;
    int32_t word;
  };
  struct VaArguments {
    bool a;
    int32_t b;
    bool c;
  };

  void SetBuiltInType(BuiltInType which, TypeNumber number);
  void AddInteger(const char* where, IntegerKind kind);
  void AddAttribute(AttributeList list, const char* where, const std::string& name, uint32_t bit, int32_t valueA,
                    int32_t valueB);
  void EnableKeyword(KeywordAttribute keyword, bool enable, bool prefixed) {
    keywordModes_[keyword] = !enable ? 1 : prefixed ? 2 : 3;
  }
  // The size and alignment of the integer type of that name (char included).
  const IntegerKind* FindInteger(const std::string& typeName, bool& isUnsigned) const;
  // A number shared by two types ("short int" and "int") keeps the name it got first.
  void NameType(TypeNumber number, const std::string& name) { typeNames_.emplace(number, name); }
  void RecordVersion(int32_t combined, int32_t patch, int32_t build);

  ClGroupParser& hookGroup_;
  ClGroupParser& dialectGroup_;
  ClGroupParser& languageGroup_;
  ClGroupParser& libraryGroup_;
  CfmSuiteCollection& suites_;
  uint8_t mode_;

  std::optional<IntegerKind> char_;
  std::vector<IntegerKind> integers_;
  std::vector<FloatKind> floats_;
  std::vector<FloatKind> fixedPoints_;
  std::optional<std::pair<bool, bool>> floatFlags_;
  std::string boolType_, wcharType_;
  std::vector<MemoryAttribute> memories_;
  uint16_t largestInternalAttribute_ = 0;
  std::array<std::set<uint16_t>, 6> attributeSets_;
  std::map<uint16_t, std::string> memoryTexts_;
  std::map<uint16_t, std::pair<int32_t, int32_t>> attributePairs_;
  std::map<uint16_t, int32_t> attributeNumbers_;
  bool memoryFlag_ = false;
  std::array<std::vector<Attribute>, kAttributeListCount> attributeLists_;
  std::array<TypeNumber, kBuiltInTypeCount> builtInTypes_{-1, -1, -1, -1, -1};
  std::vector<TypeMapping> typeMappings_;
  std::map<TypeNumber, std::string> typeNames_;
  uint32_t minStructureAlignment_ = 1;
  int32_t valueA_ = 0, valueB_ = 0, startValueA_ = 0, startValueB_ = 0;
  std::optional<int32_t> valueC_;
  std::string shiftCountType_, intPtrType_, jmpBufType_;
  uint32_t jmpBufCount_ = 0;
  uint16_t defaultDataMemory_ = 255, defaultFunctionMemory_ = 255;
  std::array<int32_t, kKeywordCount> keywordModes_{};
  PaTargetControl* targetControl_ = nullptr;
  std::optional<VaArguments> vaArguments_;
  bool completeLanguage_ = false;
  bool olibAllowed_ = false;
  bool resolveNlibConfiguration_ = false;
  bool dialectAllowedDone_ = false;
  std::map<std::string, std::string> macros_;
  bool preIncludeRemoved_ = false;
  std::vector<Pragma> objectPragmas_, immediatePragmas_;
  // Switches 1, 7, 8 and 12 start set.
  std::array<bool, 15> switches_{false, true,  false, false, false, false, false, true,
                                 true,  false, false, false, true,  false, false};
  std::string abiPrefix_;
  int32_t variantNumber_ = 0;
  std::string targetIdText_;
  std::optional<std::array<int32_t, 3>> version_;
  std::string includeVariable_ = "C_INCLUDE";
  std::string accessorText_;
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
};
