// The recording operations of the target description, their checks, and the completion of
// the setup after the command line has been applied.
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstdio>
#include <cstdlib>

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

namespace {

// Process-wide, read by the front end.
std::set<int32_t>& GlobalAttributes() {
  static std::set<int32_t> attributes;
  return attributes;
}
bool globalFlag = false;

[[noreturn]] void InternalError(const std::string& where, const std::string& text) {
  MsConsole::Instance().InternalError(where.c_str(), text);
  std::abort();  // the console's report ends the run; should it return, nothing may go on
}

// A number, name or memory that is still unset stops the run.
void SetCheck(bool isSet, const std::string& name, const std::string& item) {
  if (!isSet) InternalError("PaInit - " + name, item + " not OK");
}

void CheckSize(const std::string& name, uint32_t size, uint32_t alignment) {
  if (alignment == 0 || size % alignment != 0)
    FatalGeneralErrorF("%s: size (%lu) must be an even multiple of alignment (%lu)", name.c_str(),
                       static_cast<unsigned long>(size), static_cast<unsigned long>(alignment));
}

void RefuseChar(const std::string& typeName, const char* operation) {
  if (typeName == "char")
    FatalGeneralErrorF("%s: Cannot set internal types to 'char' - use 'signed char' or 'unsigned char' instead.",
                       operation);
}

PaInit::MemoryAttribute MakeMemory(PaInit::MemoryAttribute::Kind kind, const std::string& keyword,
                                   const SsAbstractType* pointerType, PaTypeInit::TypeNumber pointerNumber,
                                   uint32_t size, uint32_t alignment, uint16_t attribute, bool allowed) {
  PaInit::MemoryAttribute memory;
  memory.kind = kind;
  memory.keyword = keyword;
  memory.pointerType = pointerType;
  memory.pointerNumber = pointerNumber;
  memory.size = size;
  memory.alignment = alignment;
  memory.attribute = attribute;
  memory.allowed = allowed;
  return memory;
}

const char* const kIntegerNames[] = {"short int", "int", "long int", "long long int"};
const char* const kAlreadyIntegers[] = {"Already initialized short int", "Already initialized int",
                                        "Already initialized long int", "Already initialized long long"};
const char* const kFloatNames[] = {"float", "double", "long double"};
const char* const kBuiltInNames[] = {"void", "union", "struct", "function", "array"};

}  // namespace

PaInit::PaInit(ClGroupParser& hookGroup, ClGroupParser& dialectGroup, ClGroupParser& languageGroup,
               ClGroupParser& libraryGroup, CfmSuiteCollection& suites, uint8_t mode)
    : hookGroup_(hookGroup),
      dialectGroup_(dialectGroup),
      languageGroup_(languageGroup),
      libraryGroup_(libraryGroup),
      suites_(suites),
      mode_(mode) {}

void PaInit::InitChar(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                      TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                      int32_t valueA, int32_t valueB) {
  if (name != "char") InternalError("PaInit - InitChar", "name not 'char'");
  if (char_) InternalError("PaInit - InitChar", "Already initialized char");
  SetCheck(signedNumber != -1, "InitChar", "sparst");
  SetCheck(unsignedNumber != -1, "InitChar", "uparst");
  CheckSize(name, size, alignment);
  char_ = IntegerKind{name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, valueA, valueB};
  NameType(signedNumber, "signed char");
  NameType(unsignedNumber, "unsigned char");
}

void PaInit::InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                         TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                         int32_t valueA, int32_t valueB) {
  if (name == "char") InternalError("PaInit - InitInteger", "Initializing char here ?");
  size_t index = 0;
  while (index < std::size(kIntegerNames) && name != kIntegerNames[index]) ++index;
  if (index == std::size(kIntegerNames)) InternalError("PaInit - InitInteger", "Unknown type");
  for (const IntegerKind& integer : integers_)
    if (integer.name == name) InternalError("PaInit - InitInteger", kAlreadyIntegers[index]);
  AddInteger("InitInteger",
             {name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, valueA, valueB});
}

void PaInit::InitIntegerKind(const std::string& name, const SsAbstractType* signedType,
                             const SsAbstractType* unsignedType, TypeNumber signedNumber, TypeNumber unsignedNumber,
                             uint32_t size, uint32_t alignment, int32_t valueA, int32_t valueB, int32_t kind) {
  if (kind < 0 || kind > 5) InternalError("PaInit - InitIntegerKind", "Bad integer kind");
  AddInteger("InitIntegerKind",
             {name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, valueA, valueB, kind});
}

void PaInit::AddInteger(const char* where, IntegerKind kind) {
  SetCheck(kind.signedNumber != -1, where, "parst");
  SetCheck(kind.unsignedNumber != -1, where, "parst");
  CheckSize(kind.name, kind.size, kind.alignment);
  NameType(kind.signedNumber, kind.name);
  NameType(kind.unsignedNumber, "unsigned " + kind.name);
  integers_.push_back(std::move(kind));
}

const PaInit::IntegerKind* PaInit::FindInteger(const std::string& typeName, bool& isUnsigned) const {
  std::string base = typeName;
  isUnsigned = base.rfind("unsigned ", 0) == 0;
  if (isUnsigned) base.erase(0, 9);
  if (base == "signed char") base = "char";
  if (char_ && base == "char") return &*char_;
  for (const IntegerKind& integer : integers_)
    if (integer.name == base) return &integer;
  return nullptr;
}

void PaInit::InitBool(const std::string& typeName) {
  bool isUnsigned = false;
  if (typeName == "char" || !FindInteger(typeName, isUnsigned))
    InternalError("PaInit - InitBool", "Unknown integer type");
  boolType_ = typeName;
}

void PaInit::InitBool(const std::string& typeName, TypeNumber number) {
  InitBool(typeName);
  SetCheck(number != -1, "InitBool", "parst");
  NameType(number, "bool");
}

void PaInit::InitWchar_t(const std::string& typeName) {
  bool isUnsigned = false;
  if (typeName == "char" || !FindInteger(typeName, isUnsigned))
    InternalError("PaInit - InitWchar_t", "Unknown integer type");
  wcharType_ = typeName;
}

void PaInit::InitWchar_t(const std::string& typeName, TypeNumber number) {
  InitWchar_t(typeName);
  SetCheck(number != -1, "InitWchar_t", "parst");
  NameType(number, "wchar_t");
}

void PaInit::InitFloat(bool flagA, bool flagB) { floatFlags_ = {flagA, flagB}; }

void PaInit::InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                       uint32_t alignment) {
  size_t index = 0;
  while (index < std::size(kFloatNames) && name != kFloatNames[index]) ++index;
  if (index == std::size(kFloatNames)) InternalError("PaInit - InitFloat", "Unknown type");
  for (const FloatKind& kind : floats_)
    if (kind.name == name) InternalError("PaInit - InitFloat", "Already initialized " + name);
  CheckSize(name, size, alignment);
  floats_.push_back({name, type, number, size, alignment});
  if (number != -1) NameType(number, name);
}

void PaInit::InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                            uint32_t alignment) {
  SetCheck(number != -1, "InitFixedPoint", "parst");
  CheckSize(name, size, alignment);
  fixedPoints_.push_back({name, type, number, size, alignment});
  NameType(number, name);
}

void PaInit::InitFunctionMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                    TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t attribute,
                                    bool allowed, const std::string& text) {
  SetCheck(pointerNumber != -1, "InitMemoryAttr", "parst");
  CheckSize(keyword + " pointer", size, alignment);
  MemoryAttribute memory =
      MakeMemory(MemoryAttribute::kFunction, keyword, pointerType, pointerNumber, size, alignment, attribute, allowed);
  memory.text = text;
  memories_.push_back(std::move(memory));
}

void PaInit::InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                                uint32_t size, uint32_t alignment, uint16_t attribute, bool allowed,
                                const std::string& indexTypeName, int32_t valueA, int32_t valueB) {
  SetCheck(pointerNumber != -1, "InitMemoryAttr", "parst");
  CheckSize(keyword + " pointer", size, alignment);
  if (indexTypeName.rfind("unsigned", 0) != 0) InternalError("PaInit - InitDataMemoryAttr", "Bad index-type");
  MemoryAttribute memory =
      MakeMemory(MemoryAttribute::kData, keyword, pointerType, pointerNumber, size, alignment, attribute, allowed);
  memory.indexTypeName = indexTypeName;
  memory.valueA = valueA;
  memory.valueB = valueB;
  memories_.push_back(std::move(memory));
}

void PaInit::InitMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t attribute, int32_t valueA,
                            int32_t valueB) {
  SetCheck(pointerNumber != -1, "InitMemoryAttr", "parst");
  MemoryAttribute memory = MakeMemory(MemoryAttribute::kInternal, keyword, nullptr, pointerNumber, 1, 1, attribute, true);
  memory.valueA = valueA;
  memory.valueB = valueB;
  memories_.push_back(std::move(memory));
  if (attribute > largestInternalAttribute_) largestInternalAttribute_ = attribute;
}

void PaInit::AddGlobalAttribute(int32_t number) { GlobalAttributes().insert(number); }
void PaInit::ClearGlobalFlag() { globalFlag = false; }
void PaInit::SetGlobalFlag() { globalFlag = true; }

void PaInit::AddAttribute(AttributeList list, const char* where, const std::string& name, uint32_t bit, int32_t valueA,
                          int32_t valueB) {
  if (bit >= 32) InternalError(std::string("PaInit - ") + where, "Too large attribute number");
  attributeLists_[list].push_back({name, bit + 1, valueA, valueB});
}

void PaInit::InitDataTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) {
  AddAttribute(kDataType, "InitDataTypeAttr", name, bit, valueA, valueB);
}

void PaInit::InitFunctionTypeAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) {
  AddAttribute(kFunctionType_, "InitFunctionTypeAttr", name, bit, valueA, valueB);
}

void PaInit::InitDataObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) {
  AddAttribute(kDataObject, "InitDataObjectAttr", name, bit, valueA, valueB);
}

void PaInit::InitFunctionObjectAttr(const std::string& name, uint32_t bit, int32_t valueA, int32_t valueB) {
  AddAttribute(kFunctionObject, "InitFunctionObjectAttr", name, bit, valueA, valueB);
}

void PaInit::SetBuiltInType(BuiltInType which, TypeNumber number) {
  builtInTypes_[which] = number;
  NameType(number, kBuiltInNames[which]);
}

void PaInit::SetMinStructureAlignment(uint32_t alignment) {
  if (alignment == 0) InternalError("PaInit - SetMinStructureAlignment", "0 alignment not allowed");
  minStructureAlignment_ = alignment;
}

void PaInit::InitShiftCount(const std::string& typeName) {
  RefuseChar(typeName, "InitShiftCount");
  shiftCountType_ = typeName;
}

void PaInit::InitIntPtrT(const std::string& typeName) {
  RefuseChar(typeName, "InitIntPtrT");
  intPtrType_ = typeName;
}

std::string PaInit::TypeName(TypeNumber number) const {
  auto found = typeNames_.find(number);
  if (found != typeNames_.end()) return found->second;
  return "Parst" + std::to_string(number);
}

void PaInit::InitJmpBuf(const std::string& elementTypeName, uint32_t count) {
  RefuseChar(elementTypeName, "InitJmpBuf");
  jmpBufType_ = elementTypeName;
  jmpBufCount_ = count;
}

void PaInit::InitCDialectAllowed(int32_t languageLevel, int32_t libraryLevel, bool flag, CfmSuiteConfiguration suites) {
  if (dialectAllowedDone_) InternalError("PaInit - InitCDialectAllowed", "Already done this");
  dialectAllowedDone_ = true;
  if (languageLevel == 3) {
    hookGroup_.AddGroup(&languageGroup_, false);
    completeLanguage_ = true;
  }
  if (libraryLevel == 2) {
    hookGroup_.AddGroup(&libraryGroup_, false);
    olibAllowed_ = true;
  }
  resolveNlibConfiguration_ = !flag;
  InstallMisraSuites(suites_, suites);
  suites_.DefineOptions(hookGroup_);
}

void PaInit::AddDialectOption(ClArg& option) { dialectGroup_.AddArg(option, false); }

void PaInit::InitPredefinedMacros(const std::string& name, const std::string& value) {
  if (!macros_.emplace(name, value).second)
    InternalError("PaInit - InitPredefinedMacros", "Already inserted this macro " + name);
}

void PaInit::InitPreIncludeFile(const std::string& text) { PaTQF::InitPreIncludeFile(text); }

std::string PaInit::PreIncludeText() const { return preIncludeRemoved_ ? std::string() : PaTQF::PreIncludeText(); }

void PaInit::AllowFixedPointTypes() {
  FatalGeneralError("FixedPoint types aren't allowed anymore. Use __zrn_generic to get overloading instead.");
}

void PaInit::InitObjectPragma(const std::string& name, int32_t valueA, int32_t valueB) {
  if (name.empty()) InternalError("PaInit - InitObjectPragma", "No name for object pragma");
  objectPragmas_.push_back({name, valueA, valueB});
}

void PaInit::InitImmediatePragma(const std::string& name, int32_t valueA, int32_t valueB) {
  if (name.empty()) InternalError("PaInit - InitImmediatePragma", "No name for immediate pragma");
  immediatePragmas_.push_back({name, valueA, valueB});
}

void PaInit::SetupIA64(const std::string& prefix) {
  if (prefix.empty()) FatalGeneralError("The prefix to SetupIA64 must have a size");
  if (prefix.size() >= 10) FatalGeneralError("The prefix to SetupIA64 must be less than 10 bytes");
  abiPrefix_ = prefix;
}

void PaInit::SetTargetId(uint16_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", id);
  targetIdText_ = text;
}

void PaInit::RecordVersion(int32_t combined, int32_t patch, int32_t build) {
  if (version_) FatalGeneralError("Version already set");
  version_ = std::array<int32_t, 3>{combined, patch, build};
}

void PaInit::SetVersion(int32_t version, char subVersion, int32_t patch) {
  if (subVersion != ' ' && (subVersion < 'A' || subVersion > 'Z'))
    FatalGeneralError("Subversion must be in [A,Z] or ' '");
  RecordVersion(version, subVersion == ' ' ? 0 : subVersion - 'A' + 1, patch);
}

void PaInit::SetVersionNumbers(int32_t major, int32_t minor, int32_t patch, int32_t build) {
  if (major >= 656) FatalGeneralError("Major-version * 100 must be below 65535");
  if (minor >= 100) FatalGeneralError("Minor-version must be below 100");
  RecordVersion(major * 100 + minor, patch, build % 10000);
}

void PaInit::Initialize() {
  const char* const where = "PaInit - Initialize";
  if (!char_) InternalError(where, "Char not initialized");
  if (!vaArguments_) InternalError(where, "VaArgumentHandling() not called");
  for (size_t i = 0; i < kBuiltInTypeCount; ++i) SetCheck(builtInTypes_[i] != -1, kBuiltInNames[i], "parst");
  SetCheck(!shiftCountType_.empty(), "ShiftCount", "type");
  if (mode_ == 0) {
    SetCheck(defaultDataMemory_ != 255, "Initialize", "Default data pointer memory");
    SetCheck(defaultFunctionMemory_ != 255, "Initialize", "Default func pointer memory");
    SetCheck(!intPtrType_.empty(), "intptr_t", "type");
    SetCheck(!jmpBufType_.empty(), "jmpbuf element type", "type");
    if (intPtrType_.rfind("unsigned ", 0) == 0) InternalError("PaInit", "intptr_t must be a signed type");
  }
  if (char_->size * 8 != 8) FatalGeneralErrorF("Char size (%d bits) other than 8 bits not supported", char_->size * 8);
  auto checkWidth = [](const std::string& name, uint32_t size, const SsAbstractType* type) {
    unsigned long width = type ? type->BitWidth() : 0;
    if (width > size * 8ul)
      FatalGeneralErrorF("PaInit - Size of '%s' (%lu bits) is not big enough to hold value (%lu bits)", name.c_str(),
                         size * 8ul, width);
  };
  std::set<std::string> given;
  for (const IntegerKind& integer : integers_) {
    checkWidth(integer.name, integer.size, integer.signedType);
    checkWidth("unsigned " + integer.name, integer.size, integer.unsignedType);
    given.insert(integer.name);
  }
  for (const char* name : kIntegerNames)
    if (!given.count(name)) InternalError(where, "All integers not initialized");
  given.clear();
  for (const FloatKind& kind : floats_) {
    checkWidth(kind.name, kind.size, kind.type);
    given.insert(kind.name);
  }
  for (const char* name : kFloatNames)
    if (!given.count(name)) InternalError(where, "All floats not initialized");
  if (!floatFlags_) InternalError(where, "InitFloat(bool, bool) not called");
  if (!targetControl_) InternalError(where, "No PaTargetControl object");
  if (targetIdText_.empty()) InternalError(where, "__TID__ macro value not set");
  if (!version_) InternalError(where, "__VER__ macro value not set");
  PaTargetStuff::Install(*targetControl_);
  complete_ = true;
}

namespace {

std::string& PreIncludeStorage() {
  static std::string text;
  return text;
}

}  // namespace

void PaTQF::InitPreIncludeFile(const std::string& text) {
  if (text.empty()) FatalGeneralError("No file content given to PaTQF::InitPreIncludeFile");
  if (PreIncludeStorage().empty()) PreIncludeStorage() = text;
}

const std::string& PaTQF::PreIncludeText() { return PreIncludeStorage(); }
