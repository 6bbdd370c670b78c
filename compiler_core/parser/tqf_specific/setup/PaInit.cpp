// The recording operations of the target description, their checks, and the completion of
// the setup after the command line has been applied.
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/util/scalar/SsAbstractType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

namespace {

// Callers rely on this not returning: they go straight on to use the value just checked, as
// InitInteger does with its `standard` pointer.
[[noreturn]] void InternalError(const std::string& where, const std::string& text) {
  MsConsole::Instance().InternalError(where.c_str(), text);
  std::abort();  // the console's report ends the run; should it return, nothing may go on
}

// A number, name or memory that is still unset stops the run.
void SetCheck(bool isSet, const std::string& name, const std::string& item) {
  if (!isSet) InternalError("PaInit - " + name, item + " not OK");
}

void CheckSize(const std::string& name, uint32_t size, uint32_t alignment) {
  // The zero test must come first, because the remainder by zero is undefined. Size 6 with
  // alignment 4 is refused (remainder 2); size 0 passes with any nonzero alignment, which the
  // pointerless memories depend on.
  if (alignment == 0 || size % alignment != 0)
    FatalGeneralErrorF("%s: size (%lu) must be an even multiple of alignment (%lu)", name.c_str(),
                       static_cast<unsigned long>(size), static_cast<unsigned long>(alignment));
}

void RefuseChar(const std::string& typeName, const char* operation) {
  // Compares the whole name, so "signed char" and "unsigned char" pass.
  if (typeName == "char")
    FatalGeneralErrorF("%s: Cannot set internal types to 'char' - use 'signed char' or 'unsigned char' instead.",
                       operation);
}

// Signed and unsigned types of one integer record must be equally wide.
bool SameWidths(const PaIntegerRecord& record) {
  // A missing type on either side passes, as there is nothing to compare.
  return !record.signedType || !record.unsignedType ||
         record.signedType->BitWidth() == record.unsignedType->BitWidth();
}

// Checks that the value type fits into its storage; a narrower type is accepted. Size 2 offers 16
// bits, so a 16-bit type passes and a 24-bit one ends the run. A null type counts as width 0 and
// passes.
void CheckWidth(const std::string& name, uint32_t size, const SsAbstractType* type) {
  unsigned long width = type ? type->BitWidth() : 0;
  if (width > size * 8ul)
    FatalGeneralErrorF("PaInit - Size of '%s' (%lu bits) is not big enough to hold value (%lu bits)", name.c_str(),
                       size * 8ul, width);
}

// Ties the name the target must use to the kind stored in the record. InitInteger looks types up
// here and Initialize() requires that each row has been registered.
struct StandardInteger {
  const char* name;
  uint8_t kind;
  const char* already;
};
constexpr StandardInteger kStandardIntegers[] = {{"short int", kPaShort, "Already initialized short int"},
                                                 {"int", kPaInt, "Already initialized int"},
                                                 {"long int", kPaLong, "Already initialized long int"},
                                                 {"long long int", kPaLongLong, "Already initialized long long"}};
// Extra integer types by their position among the target's extras.
constexpr uint8_t kExtraKinds[] = {5, 7, 11, 13, 17, 19};
// The position is the kind number that PaGetFK returns, so the order must not change.
const char* const kFloatNames[] = {"float", "double", "long double"};
// Indexed in parallel with d_.aggregateNumbers: SetAggregateNumber and Initialize() use the same
// position for the number and for the name in messages.
const char* const kAggregateNames[] = {"void", "union", "struct", "function", "array"};
// The integer types bool and wchar_t may stand on.
const char* const kSpecialIntegerNames[] = {"signed char", "unsigned char", "short int",     "unsigned short int",
                                           "int",         "unsigned int",  "long int",      "unsigned long int",
                                           "long long int", "unsigned long long int"};

// Shared by the code, data and pointerless registrations. It checks the pointer's type number,
// size and alignment before it fills the record, and leaves storing to the caller, so that the
// data variant can still add its index type and heap flag.
PaMemoryRecord MakeMemory(PaMemoryRecord::Kind kind, const std::string& keyword, const SsAbstractType* pointerType,
                          PaTypeInit::TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t memory,
                          bool enabled, const std::string& message) {
  SetCheck(pointerNumber != -1, "InitMemoryAttr", "parst");
  CheckSize(keyword + " pointer", size, alignment);
  PaMemoryRecord record;
  record.kind = kind;
  record.keyword = keyword;
  record.pointerType = pointerType;
  record.pointerNumber = pointerNumber;
  record.pointerSize = size;
  record.pointerAlignment = alignment;
  record.memory = memory;
  record.enabled = enabled;
  record.message = message;
  return record;
}

}  // namespace

// Finds the record shared by the signed and unsigned form of a type. "unsigned short int" is
// looked up as "short int" with *isUnsigned true; "char", "signed char" and "unsigned char" all
// lead to the char record. *isUnsigned is written even when null is returned for an unknown name.
// The result points into this description and lives no longer than the record there.
const PaIntegerRecord* PaTargetDescription::Integer(const std::string& typeName, bool* isUnsigned) const {
  std::string base = typeName;
  bool unsignedName = base.rfind("unsigned ", 0) == 0;
  if (unsignedName) base.erase(0, 9);
  if (base == "signed char") base = "char";
  if (isUnsigned) *isUnsigned = unsignedName;
  if (charRecord && base == "char") return &*charRecord;
  for (const PaIntegerRecord& record : integers)
    if (record.name == base) return &record;
  return nullptr;
}

// An explicitly recorded segment name wins. Otherwise the name is built from the memory's keyword:
// leading underscores go, the rest is put in upper case and "_HEAP" is added, so "__data16"
// becomes "DATA16_HEAP". An unknown memory gives just "_HEAP".
std::string PaTargetDescription::HeapSegmentName(uint16_t memory) const {
  auto found = heapSegmentNames.find(memory);
  if (found != heapSegmentNames.end()) return found->second;
  const PaMemoryRecord* record = Memory(memory);
  std::string name = record ? record->keyword : std::string();
  // For an empty or all-underscore keyword the search returns npos, and erasing npos characters
  // simply empties the name.
  name.erase(0, name.find_first_not_of('_'));
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name + "_HEAP";
}

PaInit::PaInit(ClGroupParser& hookGroup, ClGroupParser& dialectGroup, ClGroupParser& languageGroup,
               ClGroupParser& libraryGroup, CfmSuiteCollection& suites, uint8_t mode)
    : hookGroup_(hookGroup),
      dialectGroup_(dialectGroup),
      languageGroup_(languageGroup),
      libraryGroup_(libraryGroup),
      suites_(suites),
      mode_(mode) {}

// Registers the one char record, kept apart from d_.integers. It may be called once, and only with
// the name "char". Nothing is stored until the checks have passed.
void PaInit::InitChar(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                      TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                      int32_t rank, bool plainCharIsSigned) {
  if (name != "char") InternalError("PaInit - InitChar", "name not 'char'");
  if (d_.charRecord) InternalError("PaInit - InitChar", "Already initialized char");
  SetCheck(signedNumber != -1, "InitChar", "sparst");
  SetCheck(unsignedNumber != -1, "InitChar", "uparst");
  CheckSize(name, size, alignment);
  PaIntegerRecord record{name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, rank,
                         kPaSignedChar, plainCharIsSigned};
  // With the size fixed at 1, the earlier CheckSize lets only alignment 1 through.
  if (size != 1 || !SameWidths(record)) InternalError("PaInit - InitCharValue", "Not OK attributes");
  d_.charRecord = record;
  NameType(signedNumber, "signed char");
  NameType(unsignedNumber, "unsigned char");
}

// Registers one of the four standard integer types. The name selects the kind, and a second
// registration of the same kind stops the run. The sign is not part of the name: one call covers
// "int" and "unsigned int" together.
void PaInit::InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                         TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                         int32_t rank) {
  if (name == "char") InternalError("PaInit - InitInteger", "Initializing char here ?");
  const StandardInteger* standard = nullptr;
  for (const StandardInteger& candidate : kStandardIntegers)
    if (name == candidate.name) standard = &candidate;
  if (!standard) InternalError("PaInit - InitInteger", "Unknown type");
  for (const PaIntegerRecord& record : d_.integers)
    if (record.kind == standard->kind) InternalError("PaInit - InitInteger", standard->already);
  AddInteger("InitInteger", {name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, rank,
                             standard->kind});
}

// Registers an extra type of the target; its kind comes from its position instead of its name.
// Position 0 gives kind 5 and position 5 gives kind 19, while a negative position or one from 6 up
// gets kPaNoIntegerKind.
void PaInit::InitInteger(const std::string& name, const SsAbstractType* signedType, const SsAbstractType* unsignedType,
                         TypeNumber signedNumber, TypeNumber unsignedNumber, uint32_t size, uint32_t alignment,
                         int32_t rank, int32_t position) {
  // The front end has no kind for a seventh extra type; the hand-over refuses kind 23.
  uint8_t kind = position >= 0 && position < int32_t(std::size(kExtraKinds)) ? kExtraKinds[position]
                                                                             : uint8_t(kPaNoIntegerKind);
  AddInteger("InitInteger",
             {name, signedType, unsignedType, signedNumber, unsignedNumber, size, alignment, rank, kind});
}

// The common end of both InitInteger forms: checks the record, names its two type numbers for
// TypeName() and stores it.
void PaInit::AddInteger(const char* operation, PaIntegerRecord record) {
  SetCheck(record.signedNumber != -1, operation, "sparst");
  SetCheck(record.unsignedNumber != -1, operation, "uparst");
  CheckSize(record.name, record.size, record.alignment);
  if (!SameWidths(record)) InternalError("PaInit - InitIntegerValue", record.name + " - not OK attributes");
  NameType(record.signedNumber, record.name);
  NameType(record.unsignedNumber, record.UnsignedName());
  // Must stay last, because the move leaves the record's name unusable for the calls above.
  d_.integers.push_back(std::move(record));
}

// Splits an integer type name into a sign and the base name that the integer records use:
// "unsigned long int" becomes unsigned plus "long int", and "signed char" becomes signed plus
// "char". Plain "char" is refused, since it is not in the list. Whether the type has been
// registered is not checked here.
PaTargetDescription::SpecialInteger PaInit::SpecialInteger(const char* operation, const std::string& typeName) const {
  if (std::find(std::begin(kSpecialIntegerNames), std::end(kSpecialIntegerNames), typeName) ==
      std::end(kSpecialIntegerNames))
    InternalError(std::string("PaInit - ") + operation, "Unknown integer type");
  PaTargetDescription::SpecialInteger special;
  special.isUnsigned = typeName.rfind("unsigned", 0) == 0;
  // "unsigned " with its blank is nine characters long.
  special.baseName = special.isUnsigned ? typeName.substr(9) : typeName;
  if (special.baseName == "signed char") special.baseName = "char";
  return special;
}

void PaInit::InitBool(const std::string& typeName) { d_.boolType = SpecialInteger("InitBool", typeName); }

void PaInit::InitBool(const std::string& typeName, TypeNumber number) {
  // Has to come before the number is set: it replaces the whole boolType record and would wipe out
  // a number stored earlier.
  InitBool(typeName);
  SetCheck(number != -1, "InitBool", "parst");
  d_.boolType.number = number;
  NameType(number, "bool");
}

void PaInit::InitWchar_t(const std::string& typeName) { d_.wcharType = SpecialInteger("InitWchar_t", typeName); }

void PaInit::InitWchar_t(const std::string& typeName, TypeNumber number) {
  // As for bool, this replaces the whole record, so the number is filled in afterwards.
  InitWchar_t(typeName);
  SetCheck(number != -1, "InitWchar_t", "parst");
  d_.wcharType.number = number;
  NameType(number, "wchar_t");
}

// Accepts only the three names in kFloatNames, each once. Initialize() later insists that all
// three are there and that each value type fits its size.
void PaInit::InitFloat(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                       uint32_t alignment) {
  if (std::find(std::begin(kFloatNames), std::end(kFloatNames), name) == std::end(kFloatNames))
    InternalError("PaInit - InitFloat", "Unknown type");
  for (const PaFloatRecord& record : d_.floats)
    if (record.name == name) InternalError("PaInit - InitFloat", "Already initialized " + name);
  SetCheck(number != -1, "InitFloat", "parst");
  CheckSize(name, size, alignment);
  d_.floats.push_back({name, type, number, size, alignment});
  NameType(number, name);
}

// Unlike InitFloat, takes any name, as there is no fixed list of fixed-point types to compare
// with.
void PaInit::InitFixedPoint(const std::string& name, const SsAbstractType* type, TypeNumber number, uint32_t size,
                            uint32_t alignment) {
  SetCheck(number != -1, "InitFixedPoint", "parst");
  CheckSize(name, size, alignment);
  d_.fixedPoints.push_back({name, type, number, size, alignment});
  NameType(number, name);
}

void PaInit::InitCodeMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType,
                                TypeNumber pointerNumber, uint32_t size, uint32_t alignment, uint16_t memory,
                                bool enabled, const std::string& message) {
  d_.memories.push_back(MakeMemory(PaMemoryRecord::kCode, keyword, pointerType, pointerNumber, size, alignment, memory,
                                   enabled, message));
}

void PaInit::InitDataMemoryAttr(const std::string& keyword, const SsAbstractType* pointerType, TypeNumber pointerNumber,
                                uint32_t size, uint32_t alignment, uint16_t memory, bool hasHeap,
                                const std::string& indexTypeName, bool enabled, const std::string& message) {
  PaMemoryRecord record =
      MakeMemory(PaMemoryRecord::kData, keyword, pointerType, pointerNumber, size, alignment, memory, enabled, message);
  // Sizes and differences within a memory are signed; the size type is the index type's partner.
  if (indexTypeName.empty() || indexTypeName.rfind("unsigned", 0) == 0)
    InternalError("PaInit - InitDataMemoryAttr", "Bad index-type");
  // Plain "char" is stored as "signed char" so that the recorded index type states its sign.
  record.indexTypeName = indexTypeName == "char" ? "signed char" : indexTypeName;
  record.hasHeap = hasHeap;
  d_.memories.push_back(std::move(record));
}

void PaInit::InitPointerlessMemoryAttr(const std::string& keyword, TypeNumber pointerNumber, uint16_t memory,
                                       bool enabled, const std::string& message) {
  // Static because the record keeps only the address, which must stay valid after this call
  // returns.
  static const SsIntegralType oneBit(1, false);
  // Size 0 with alignment 1 passes CheckSize, whereas alignment 0 would be refused. A type number
  // is still required, although the pointer takes no storage.
  PaMemoryRecord record =
      MakeMemory(PaMemoryRecord::kPointerless, keyword, &oneBit, pointerNumber, 0, 1, memory, enabled, message);
  d_.memories.push_back(std::move(record));
}

// The limit applies to the target's own number, before the offset makes room for the built-in
// attributes. Limit and offset add up to 32 in each of the four callers: data object number 27 is
// stored as 32, and 28 stops the run. A null explanation is stored as empty text.
void PaInit::AddAttribute(PaAttributeClass which, const char* operation, uint32_t limit, uint16_t offset,
                          const std::string& keyword, uint32_t number, bool enabled, const char* explanation) {
  if (number > limit) InternalError(std::string("PaInit - ") + operation, "Too large attribute number");
  d_.attributes[which].push_back({keyword, uint16_t(number + offset), true, enabled, explanation ? explanation : ""});
}

// The built-in attributes of each class come first; the target's numbers follow them.
void PaInit::InitDataTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) {
  AddAttribute(kPaDataTypeAttr, "InitDataTypeAttr", 31, 1, keyword, number, enabled, explanation);
}

void PaInit::InitFunctionTypeAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) {
  // Four built-in numbers, 0 to 3 (interrupt, monitor, trap, task), are taken, so the target's
  // number 0 is stored as 4. A further built-in attribute would need a larger offset and a smaller
  // limit.
  AddAttribute(kPaFunctionTypeAttr, "InitFunctionTypeAttr", 28, 4, keyword, number, enabled, explanation);
}

void PaInit::InitDataObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) {
  AddAttribute(kPaDataObjectAttr, "InitDataObjectAttr", 27, 5, keyword, number, enabled, explanation);
}

void PaInit::InitFunctionObjectAttr(const std::string& keyword, uint32_t number, bool enabled, const char* explanation) {
  AddAttribute(kPaFunctionObjectAttr, "InitFunctionObjectAttr", 27, 5, keyword, number, enabled, explanation);
}

// `which` is a position in kAggregateNames (0 void, 1 union, 2 struct, 3 function, 4 array) and
// must be below 5; it is not checked. A number of -1 is noticed only in Initialize().
void PaInit::SetAggregateNumber(size_t which, TypeNumber number) {
  d_.aggregateNumbers[which] = number;
  NameType(number, kAggregateNames[which]);
}

void PaInit::SetMinStructureAlignment(uint32_t alignment) {
  if (alignment == 0) InternalError("PaInit - SetMinStructureAlignment", "0 alignment not allowed");
  d_.minStructureAlignment = alignment;
}

void PaInit::InitShiftCount(const std::string& typeName) {
  RefuseChar(typeName, "InitShiftCount");
  d_.shiftCountType = typeName;
}

void PaInit::InitIntPtrT(const std::string& typeName) {
  RefuseChar(typeName, "InitIntPtrT");
  d_.intPtrType = typeName;
}

// The reverse of NameType(), for readable type names. A number that was never named gives a
// made-up one, such as "Parst42".
std::string PaInit::TypeName(TypeNumber number) const {
  auto found = typeNames_.find(number);
  if (found != typeNames_.end()) return found->second;
  return "Parst" + std::to_string(number);
}

void PaInit::InitJmpBuf(const std::string& elementTypeName, uint32_t count) {
  RefuseChar(elementTypeName, "InitJmpBuf");
  d_.jmpBufElementType = elementTypeName;
  d_.jmpBufCount = count;
}

// May run once per setup, as a second call would add the groups and suites again. Only language
// level 3 adds the language group to the hook group, and only library level 2 the library group;
// other levels leave them out without an error.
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
  // The suites are installed first, so that DefineOptions runs on the filled collection.
  InstallMisraSuites(suites_, suites);
  suites_.DefineOptions(hookGroup_);
}

void PaInit::AddLanguageOption(ClArg& option) { dialectGroup_.AddArg(option, false); }

void PaInit::InitPredefinedMacros(const std::string& name, const std::string& value) {
  // emplace does not overwrite, so its false result reveals a name that is already there.
  if (!d_.predefinedMacros.emplace(name, value).second)
    InternalError("PaInit - InitPredefinedMacros", "Already inserted this macro " + name);
}

void PaInit::SetPreIncludeText(const std::string& text) { PaTQF::InitPreIncludeFile(text); }

// Removal applies to this setup alone: the text shared by the whole process stays as it is and is
// merely hidden here.
std::string PaInit::PreIncludeText() const { return preIncludeRemoved_ ? std::string() : PaTQF::PreIncludeText(); }

void PaInit::InitFixedPointOld() {
  FatalGeneralError("FixedPoint types aren't allowed anymore. Use __zrn_generic to get overloading instead.");
}

void PaInit::InitObjectPragma(const std::string& name, int32_t kind, int32_t override) {
  if (name.empty()) InternalError("PaInit - InitObjectPragma", "No name for object pragma");
  d_.objectPragmas.push_back({name, kind, override});
}

void PaInit::InitImmediatePragma(const std::string& name, int32_t handler, int32_t override) {
  if (name.empty()) InternalError("PaInit - InitImmediatePragma", "No name for immediate pragma");
  d_.immediatePragmas.push_back({name, handler, override});
}

// Accepts a prefix of one to nine bytes.
void PaInit::SetupIA64(const std::string& prefix) {
  if (prefix.empty()) FatalGeneralError("The prefix to SetupIA64 must have a size");
  if (prefix.size() >= 10) FatalGeneralError("The prefix to SetupIA64 must be less than 10 bytes");
  d_.abiPrefix = prefix;
}

// Id 0x2a becomes "0x002a". Initialize() takes an empty text as "not set", so id 0, stored as
// "0x0000", still counts as set. The longest result is six characters and fits the buffer.
void PaInit::SetTid(uint16_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", id);
  d_.tidText = text;
}

// Both SetVersion forms end here, so the version can be set only once whichever of them is used.
void PaInit::RecordVersion(int32_t version, std::optional<int32_t> subVersion, int32_t build) {
  if (d_.versionSet) FatalGeneralError("Version already set");
  d_.versionSet = true;
  d_.version = version;
  d_.subVersion = subVersion;
  d_.buildNumber = build;
}

void PaInit::SetVersion(int32_t version, char subVersion, int32_t build) {
  if (subVersion != ' ' && (subVersion < 'A' || subVersion > 'Z'))
    FatalGeneralError("Subversion must be in [A,Z] or ' '");
  // Letters count from 1: 'A' is 1, 'C' is 3 and 'Z' is 26. A blank is stored as no subversion at
  // all, which differs from 0.
  RecordVersion(version, subVersion == ' ' ? std::nullopt : std::optional<int32_t>(subVersion - 'A' + 1), build);
}

void PaInit::SetVersion(int32_t major, int32_t minor, int32_t subVersion, int32_t build) {
  if (major >= 656) FatalGeneralError("Major-version * 100 must be below 65535");
  if (minor >= 100) FatalGeneralError("Minor-version must be below 100");
  // Version 7.20 is recorded as 720, which is why the minor part must stay below 100. Of the build
  // number only the last four digits are kept: 12345 becomes 2345.
  RecordVersion(major * 100 + minor, uint16_t(subVersion), build % 10000);
}

std::pair<uint8_t, uint8_t> PaInit::GetIntegerKind(const std::string& name) const {
  const PaIntegerRecord* record = d_.Integer(name);
  // Integer() also finds a record through its unsigned or "signed char" spelling. Comparing the
  // names refuses those, so the caller must pass the base name, such as "char" or "int".
  if (!record || record->name != name) InternalError("PaInit - GetIntegerKind", "Unknown integer type " + name);
  return {record->kind, PaUnsignedPartner(record->kind)};
}

// Returns the position in kFloatNames: 0 for float, 1 for double, 2 for long double. Other names
// end the run.
uint8_t PaInit::PaGetFK(const std::string& name) {
  for (uint8_t kind = 0; kind < std::size(kFloatNames); ++kind)
    if (name == kFloatNames[kind]) return kind;
  FatalGeneralError("PaInit - PaGetFK: Unknown type");
}

// Closes the setup: checks that the target has registered everything required, that the values fit
// their sizes, and installs the target control object. It has to run after all registrations, and
// each failed check ends the run.
void PaInit::Initialize() {
  const char* const where = "PaInit - Initialize";
  if (!d_.charRecord) InternalError(where, "Char not initialized");
  if (!d_.vaArguments) InternalError(where, "VaArgumentHandling() not called");
  for (size_t i = 0; i < std::size(kAggregateNames); ++i)
    SetCheck(d_.aggregateNumbers[i] != -1, kAggregateNames[i], "parst");
  SetCheck(!d_.shiftCountType.empty(), "ShiftCount", "type");
  // In assembler mode the default memories, intptr_t and the jmp_buf element type may stay unset.
  // The value 255 marks a default memory that has not been chosen.
  if (!AssemblerMode()) {
    SetCheck(d_.defaultDataMemory != 255, "Initialize", "Default data pointer memory");
    SetCheck(d_.defaultFunctionMemory != 255, "Initialize", "Default func pointer memory");
    SetCheck(!d_.intPtrType.empty(), "intptr_t", "type");
    SetCheck(!d_.jmpBufElementType.empty(), "jmpbuf element type", "type");
    if (d_.intPtrType.rfind("unsigned ", 0) == 0) InternalError("PaInit", "intptr_t must be a signed type");
  }
  const PaIntegerRecord& plainChar = *d_.charRecord;
  // Without a value type the width follows from the size, which InitChar has already fixed at one
  // byte.
  uint32_t charBits = plainChar.signedType ? plainChar.signedType->BitWidth() : plainChar.size * 8;
  if (charBits != 8) FatalGeneralErrorF("Char size (%d bits) other than 8 bits not supported", int(charBits));
  // Collects the kinds while the widths are checked. Extra types go through the width check too,
  // but only the four standard kinds are demanded below.
  std::set<uint8_t> kinds;
  for (const PaIntegerRecord& record : d_.integers) {
    CheckWidth(record.name, record.size, record.signedType);
    CheckWidth(record.UnsignedName(), record.size, record.unsignedType);
    kinds.insert(record.kind);
  }
  for (const StandardInteger& standard : kStandardIntegers)
    if (!kinds.count(standard.kind)) InternalError(where, "All integers not initialized");
  // Works by name, as float records carry no kind.
  std::set<std::string> floats;
  for (const PaFloatRecord& record : d_.floats) {
    CheckWidth(record.name, record.size, record.type);
    floats.insert(record.name);
  }
  for (const char* name : kFloatNames)
    if (!floats.count(name)) InternalError(where, "All floats not initialized");
  if (!d_.floatFlags) InternalError(where, "InitFloat(bool, bool) not called");
  if (!d_.targetControl) InternalError(where, "No PaTargetControl object");
  PaTargetStuff::Install(*d_.targetControl);
  if (d_.tidText.empty()) InternalError(where, "__TID__ macro value not set");
  if (!d_.versionSet) InternalError(where, "__VER__ macro value not set");
  // Reached only when every check above has passed, so a set flag means a full description.
  complete_ = true;
}

namespace {

// One text for the whole process, shared by every setup object; an empty string means that none
// has been given yet.
std::string& PreIncludeStorage() {
  static std::string text;
  return text;
}

}  // namespace

void PaTQF::InitPreIncludeFile(const std::string& text) {
  // Empty text has to be refused, because emptiness is the mark for "not given" in the next line.
  if (text.empty()) FatalGeneralError("No file content given to PaTQF::InitPreIncludeFile");
  // The first text wins. A later call, also one from a new setup object, is ignored without a
  // message.
  if (PreIncludeStorage().empty()) PreIncludeStorage() = text;
}

const std::string& PaTQF::PreIncludeText() { return PreIncludeStorage(); }
