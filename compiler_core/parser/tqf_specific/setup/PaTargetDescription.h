// The target description as PaInit records it: the records of the integer, floating and
// memory types, the attribute lists and every setting with its default. The hand-over to the
// front end and the predefined macros read it; only PaInit writes it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PaTargetControl;
class SsAbstractType;

// The front end's integer kinds: the standard ones, the target's extra kinds between them, and
// the kind an extra type gets when the front end has no room for it.
enum PaIntegerKind : uint8_t {
  kPaPlainChar = 0,
  kPaSignedChar = 1,
  kPaUnsignedChar = 2,
  kPaShort = 3,
  kPaInt = 9,
  kPaLong = 15,
  kPaLongLong = 21,
  kPaNoIntegerKind = 23,
};

// The unsigned partner of a kind: 2 for the character kinds, else the next kind.
constexpr uint8_t PaUnsignedPartner(uint8_t kind) { return kind <= kPaUnsignedChar ? kPaUnsignedChar : kind + 1; }

struct PaIntegerRecord {
  std::string name;  // "char", "short int", ... or the name of an extra type
  const SsAbstractType* signedType = nullptr;
  const SsAbstractType* unsignedType = nullptr;
  int32_t signedNumber = -1;
  int32_t unsignedNumber = -1;
  uint32_t size = 0;
  uint32_t alignment = 0;
  // Among the types wide enough, the fast integer types take the one of greatest rank.
  int32_t rank = 0;
  uint8_t kind = kPaNoIntegerKind;
  bool plainCharIsSigned = false;  // the char record only

  std::string UnsignedName() const { return "unsigned " + name; }
  std::string SignedName() const { return name == "char" ? "signed char" : name; }
};

struct PaFloatRecord {
  std::string name;
  const SsAbstractType* type = nullptr;
  int32_t number = -1;
  uint32_t size = 0;
  uint32_t alignment = 0;
};

struct PaMemoryRecord {
  enum Kind { kCode, kData, kPointerless } kind = kData;
  std::string keyword;
  const SsAbstractType* pointerType = nullptr;
  int32_t pointerNumber = -1;
  uint32_t pointerSize = 0;
  uint32_t pointerAlignment = 0;
  uint16_t memory = 0;
  std::string indexTypeName;  // none for code memories
  bool hasHeap = false;
  bool enabled = false;
  std::string message;  // reported when a disabled code memory is used

  bool IsCode() const { return kind == kCode; }
};

struct PaAttributeEntry {
  std::string keyword;
  uint16_t number = 0;
  // Both on: usable; available but not enabled: a use is reported, with the explanation.
  bool available = true;
  bool enabled = false;
  std::string explanation;
};

// Attribute classes, in the order their keywords are registered.
enum PaAttributeClass { kPaDataTypeAttr, kPaFunctionTypeAttr, kPaDataObjectAttr, kPaFunctionObjectAttr, kPaAttrClassCount };

// Keyword modes: 0 absent, 1 present but disabled, 2 enabled with "__", 3 enabled without.
enum PaKeywordAttribute { kPaInterrupt, kPaTrap, kPaMonitor, kPaTask, kPaNoInit, kPaPersistent, kPaRoPlacement,
                          kPaKeywordCount };

struct PaOptionFlags {
  bool a = true;   // enumeration types may change kind to hold their enumerators
  bool b = false;  // joined types
  bool c = false;
  bool d = false;
  bool e = false;  // plain int bit-fields unsigned
  bool f = false;
  bool g = true;
  bool h = true;  // the root flag
  bool i = false;  // weak attributes
  bool j = false;  // __packed
  bool k = false;
  bool noLocatedDeclarations = true;  // flag L
  bool m = false;
  bool n = false;
};

struct PaPragmaEntry {
  std::string name;
  int32_t value;  // kind of an object pragma, handler of an immediate one
  int32_t override;
};

struct PaTypeMapEntry {
  uint16_t a, b, c;
  int32_t word;
};

struct PaTargetDescription {
  std::optional<PaIntegerRecord> charRecord;
  std::vector<PaIntegerRecord> integers;  // description order
  std::vector<PaFloatRecord> floats;
  std::vector<PaFloatRecord> fixedPoints;
  std::vector<PaMemoryRecord> memories;

  // bool and wchar_t: the base name of the underlying integer type, its signedness, a number.
  struct SpecialInteger {
    std::string baseName;
    bool isUnsigned = true;
    int32_t number = -1;
  };
  SpecialInteger boolType{"char", true, -1};
  SpecialInteger wcharType{"short int", true, -1};

  // void, union, struct, function, array
  std::array<int32_t, 5> aggregateNumbers{-1, -1, -1, -1, -1};
  std::vector<PaTypeMapEntry> typeMapEntries;
  std::string shiftCountType;
  uint16_t defaultDataMemory = 255;
  uint16_t defaultFunctionMemory = 255;
  std::string intPtrType;
  std::string jmpBufElementType;
  uint32_t jmpBufCount = 0;
  uint16_t thirdPointerMemory = 255;
  uint32_t minStructureAlignment = 1;
  bool pragmaPackAvailable = false;
  bool littleEndian = true;
  bool singleFieldStructUnwrapping = false;

  struct VaArguments {
    bool stackGrowsDownward;
    int32_t argumentAlignment;
    bool extraAlignmentBefore;
  };
  std::optional<VaArguments> vaArguments;
  struct FloatFlags {
    bool nanHasHighMantissaBit;
    bool noSubnormals;
  };
  std::optional<FloatFlags> floatFlags;

  PaTargetControl* targetControl = nullptr;
  std::array<int32_t, kPaKeywordCount> keywordModes{};
  bool segmentPragmasAvailable = false;
  bool intrinsicPragmaAvailable = false;
  PaOptionFlags flags;
  std::string abiPrefix;

  std::string tidText;
  bool versionSet = false;
  int32_t version = 0;
  std::optional<int32_t> subVersion;
  int32_t buildNumber = 0;
  std::string includeVariableName = "C_INCLUDE";
  std::string secondVariableName;

  std::map<std::string, std::string> predefinedMacros;  // the target's own, by name
  std::vector<PaPragmaEntry> objectPragmas, immediatePragmas;
  bool multipleInheritance = false;
  int32_t thunkOption = 0;

  std::set<uint16_t> memoriesWithoutVariables;
  std::set<uint16_t> halfSizeMemories;
  std::map<uint16_t, std::string> heapSegmentNames;
  std::map<uint16_t, uint64_t> pageSizes;
  std::map<uint16_t, uint16_t> heapMemories;
  std::map<uint16_t, std::string> indexTypes;
  bool multipleHeaps = false;
  std::vector<std::string> hookNames;
  bool moduleConversionFlag = true;

  std::array<std::vector<PaAttributeEntry>, kPaAttrClassCount> attributes;
  // Object attribute numbers in flag sets A and B, for data and for function objects.
  std::set<uint16_t> dataObjectFlagA, dataObjectFlagB, functionObjectFlagA, functionObjectFlagB;

  const PaMemoryRecord* Memory(uint16_t memory) const {
    for (const PaMemoryRecord& record : memories)
      if (record.memory == memory) return &record;
    return nullptr;
  }
  // The record of an integer type named with or without "signed"/"unsigned"; "char" too.
  const PaIntegerRecord* Integer(const std::string& typeName, bool* isUnsigned = nullptr) const;
  // The memory's heap segment: as set, else its keyword without leading underscores, in
  // capitals, followed by "_HEAP".
  std::string HeapSegmentName(uint16_t memory) const;
  // The memory holding this memory's heap.
  uint16_t HeapMemory(uint16_t memory) const {
    auto found = heapMemories.find(memory);
    return found == heapMemories.end() ? memory : found->second;
  }
};
