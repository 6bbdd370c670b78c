// The target's predefined macros, computed from the description in the order the front end
// defines them. Maximum values print in decimal for signed types and in lower-case hexadecimal
// with "0x" for unsigned ones, as the system's headers expect.
#include "compiler_core/parser/tqf_specific/setup/PaPredefinedMacros.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"
#include "compiler_core/util/scalar/SsAbstractType.h"
#include "compiler_core/util/scalar/SsValueData.h"

namespace {

// Turns a target description into a list of macro definitions. PaTargetMacros creates a
// MacroWriter for a single call; Write and its helpers append to macros_ and the finished list is
// moved out, so a writer serves once. Integer records are reduced to one per width, and TypeRule
// and Limits turn them into type and limit macros. Memories first fills code_ and data_ with the
// enabled memories; the numbers that ClassIndex and MemoryList put into macros are positions in
// those vectors, so nothing may ask for them earlier.
constexpr uint32_t kStandardWidths[] = {8, 16, 32, 64};

// A 16-bit signed type gives "32767" and its unsigned partner "0xffff"; Limits adds the constant
// suffix. Both branches build a std::string, so the result does not refer to the local buffer.
std::string MaximumText(const SsAbstractType& type) {
  SsValueData value;
  type.SetMax(value);
  char text[64];
  type.ToString(value, text, sizeof text, type.IsSigned() ? "d" : "x");
  return type.IsSigned() ? text : std::string("0x") + text;
}

std::string HexText(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%" PRIx64, value);
  return text;
}

// Matches the full record name, so "int", "char", "short int" and any other name get an empty
// suffix.
const char* SignedSuffix(const std::string& name) {
  if (name == "long int") return "L";
  if (name == "long long int") return "LL";
  return "";
}

const char* UnsignedSuffix(const std::string& name) {
  if (name == "int") return "U";
  if (name == "long int") return "UL";
  if (name == "long long int") return "ULL";
  return "";
}

// The printf length modifier of an integer kind, in double quotes.
std::string SizePrefix(const PaIntegerRecord& record) {
  // The quotes are part of the macro value, so the macro expands to a string literal that C joins
  // with its neighbours in a format. Kinds 5, 7 and 9 give an empty literal, not an empty macro,
  // to keep that joining valid.
  switch (record.kind) {
    case 1: return "\"hh\"";
    case 3: return "\"h\"";
    case 5:
    case 7:
    case 9: return "\"\"";
    case 11:
    case 13:
    case 15: return "\"l\"";
    case 17:
    case 19:
    case 21: return "\"ll\"";
  }
  FatalGeneralErrorF("PaInit - SizePrefix: Unknown integer type '%s'", record.name.c_str());
}

// The width in bits. Without a signed type it falls back to the byte size, so a size of 2 counts
// as 16.
uint32_t Width(const PaIntegerRecord& record) {
  return record.signedType ? record.signedType->BitWidth() : record.size * 8;
}

class MacroWriter {
 public:
  // Keeps references only, and code_ and data_ later point into the description's memories, so
  // both arguments must outlive the writer.
  MacroWriter(const PaTargetDescription& d, const PaMacroContext& context) : d_(d), context_(context) {}

  std::vector<PaMacroDefinition> Write();

 private:
  // Adds a macro without parameters. Names are not checked for duplicates: a second definition of
  // a name is simply appended after the first.
  void Define(const std::string& name, const std::string& value) { macros_.push_back({name, value, false, {}}); }
  void Define(const std::string& name, uint64_t value) { Define(name, std::to_string(value)); }

  // The macro is named after typeName but the suffix follows suffixName, because a standard type
  // borrows a record: int32_t built on a 32-bit "long int" gives __INT32_T_MAX__ as 2147483647L. A
  // null type writes nothing.
  void Limits(const std::string& prefix, const std::string& typeName, const SsAbstractType* type,
              const std::string& suffixName) {
    if (!type) return;
    std::string base = prefix + PaMacroTypeName(typeName);
    Define(base + "_MAX__", MaximumText(*type) + (type->IsSigned() ? SignedSuffix(suffixName)
                                                                   : UnsignedSuffix(suffixName)));
    // The minimum is written as the negated maximum minus one, since C has no negative constants:
    // 2147483648 would not fit a 32-bit signed type before the minus is applied. Unsigned types
    // get no _MIN__ here.
    if (type->IsSigned()) Define(base + "_MIN__", "(-" + base + "_MAX__-1)");
  }
  // With uint16_t on "short int" this writes __UINT16_T_TYPE__ as "unsigned short int", then the
  // limits. The type macro is written even when the record lacks that type; only the limits are
  // left out.
  void TypeRule(const std::string& name, const PaIntegerRecord& record, bool isUnsigned) {
    const SsAbstractType* type = isUnsigned ? record.unsignedType : record.signedType;
    Define("__" + PaMacroTypeName(name) + "_TYPE__", (isUnsigned ? "unsigned " : "signed ") + record.name);
    Limits("__", name, type, record.name);
  }

  std::vector<const PaIntegerRecord*> Records() const;
  void StandardTypeNames();
  void SizedTypes(const std::vector<const PaIntegerRecord*>& kept, const char* family, bool withSuffixes);
  void SizedType(const std::vector<const PaIntegerRecord*>& kept, size_t first, uint32_t width, const char* family,
                 bool withSuffixes);
  void Memories();
  void MemoryList(const std::string& kind, bool code, const std::vector<uint16_t>& members, int variants,
                  std::optional<uint16_t> defaultMemory);

  const PaIntegerRecord* MemoryInteger(const PaMemoryRecord& memory) const;
  const std::vector<const PaMemoryRecord*>& Class(bool code) const { return code ? code_ : data_; }
  uint32_t ClassIndex(uint16_t memory) const;

  const PaTargetDescription& d_;
  const PaMacroContext& context_;
  std::vector<PaMacroDefinition> macros_;
  std::vector<const PaMemoryRecord*> code_, data_;
};

// The char record comes first when there is one, then the integers in their stored order. The
// pointers lead into the description and are never null.
std::vector<const PaIntegerRecord*> MacroWriter::Records() const {
  std::vector<const PaIntegerRecord*> records;
  if (d_.charRecord) records.push_back(&*d_.charRecord);
  for (const PaIntegerRecord& record : d_.integers) records.push_back(&record);
  return records;
}

// The records ordered by name, then stably by width: of equal widths the alphabetically first
// name gives the standard type (int16_t is "int" when short int is as wide).
void MacroWriter::StandardTypeNames() {
  std::vector<const PaIntegerRecord*> kept = Records();
  // If "int" and "long int" are both 32 bits wide, "int" sorts first and becomes int32_t. The
  // second sort must be stable to keep that name order, and unique drops only neighbours, so it
  // depends on the sort by width. Afterwards the widths in kept are distinct and ascending, which
  // SizedTypes relies on.
  std::sort(kept.begin(), kept.end(), [](auto a, auto b) { return a->name < b->name; });
  std::stable_sort(kept.begin(), kept.end(), [](auto a, auto b) { return Width(*a) < Width(*b); });
  kept.erase(std::unique(kept.begin(), kept.end(), [](auto a, auto b) { return Width(*a) == Width(*b); }),
             kept.end());
  // Without any integer record there is no widest one to take from the back of the list, and none
  // of the macros below are written.
  if (kept.empty()) return;
  for (const PaIntegerRecord* record : kept) {
    std::string width = std::to_string(Width(*record));
    TypeRule("int" + width + "_t", *record, false);
    TypeRule("uint" + width + "_t", *record, true);
    Define("__INT" + width + "_SIZE_PREFIX__", SizePrefix(*record));
  }
  // The flag does two things in SizedType: it turns on the constant suffix macros, and it turns
  // off the search for a faster record.
  SizedTypes(kept, "least", true);
  SizedTypes(kept, "fast", false);
  const PaIntegerRecord& widest = *kept.back();
  TypeRule("intmax_t", widest, false);
  TypeRule("uintmax_t", widest, true);
  Define("__INTMAX_C_SUFFIX__", SignedSuffix(widest.name));
  Define("__UINTMAX_C_SUFFIX__", UnsignedSuffix(widest.name));
  Define("__INTMAX_SIZE_PREFIX__", SizePrefix(widest));
}

// For each standard width the first kept record at least that wide; a record of another width
// stands for itself, at its own width.
void MacroWriter::SizedTypes(const std::vector<const PaIntegerRecord*>& kept, const char* family, bool withSuffixes) {
  // With kept widths 8 and 32, width 16 uses the 32-bit record and leaves position on it, width 32
  // uses it again and moves on, and width 64 finds nothing and returns. With 8, 16, 24 and 32, the
  // 24-bit record is passed on the way to 32 and gets its own 24-bit entry.
  size_t position = 0;
  for (uint32_t width : kStandardWidths) {
    for (; position < kept.size() && Width(*kept[position]) < width; ++position)
      if (std::find(std::begin(kStandardWidths), std::end(kStandardWidths), Width(*kept[position])) ==
          std::end(kStandardWidths))
        SizedType(kept, position, Width(*kept[position]), family, withSuffixes);
    if (position == kept.size()) return;
    SizedType(kept, position, width, family, withSuffixes);
    // Only an exact match uses up the record; a wider one must stay available for the next
    // standard width.
    if (Width(*kept[position]) == width) ++position;
  }
  // Records wider than 64 bits are left over here and are written at their own width.
  for (; position < kept.size(); ++position) SizedType(kept, position, Width(*kept[position]), family, withSuffixes);
}

void MacroWriter::SizedType(const std::vector<const PaIntegerRecord*>& kept, size_t first, uint32_t width,
                            const char* family, bool withSuffixes) {
  // The fast search starts from the narrowest sufficient record and looks at wider ones only. A
  // strictly higher rank is needed to replace it, so on equal ranks the narrower record stays.
  const PaIntegerRecord* record = kept[first];
  // A fast type takes the fastest of the records wide enough.
  if (!withSuffixes)
    for (size_t i = first + 1; i < kept.size(); ++i)
      if (kept[i]->rank > record->rank) record = kept[i];
  // The names carry the requested width, not the record's: int_least16_t on a 32-bit "int" still
  // gives __INT_LEAST16_T_TYPE__.
  std::string w = std::to_string(width);
  TypeRule(std::string("int_") + family + w + "_t", *record, false);
  TypeRule(std::string("uint_") + family + w + "_t", *record, true);
  if (withSuffixes) {
    Define("__INT" + w + "_C_SUFFIX__", SignedSuffix(record->name));
    Define("__UINT" + w + "_C_SUFFIX__", UnsignedSuffix(record->name));
  }
  std::string upper = family;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  Define("__INT_" + upper + w + "_SIZE_PREFIX__", SizePrefix(*record));
}

// An index type set for the memory decides alone, even if no integer record has that name and the
// result is null. Otherwise the smallest record that holds a pointer is taken: for a pointer size
// of 3 and record sizes 1, 2, 4 and 8, the one of size 4. Of equal sizes the first in Records
// order wins; null means none is large enough.
const PaIntegerRecord* MacroWriter::MemoryInteger(const PaMemoryRecord& memory) const {
  auto set = d_.indexTypes.find(memory.memory);
  if (set != d_.indexTypes.end()) return d_.Integer(set->second);
  const PaIntegerRecord* narrowest = nullptr;
  for (const PaIntegerRecord* record : Records())
    if (record->size >= memory.pointerSize && (!narrowest || record->size < narrowest->size)) narrowest = record;
  return narrowest;
}

// Positions count separately in each class, so the first code memory and the first data memory
// both answer 0. A memory in neither vector, such as a disabled one, gives 255.
uint32_t MacroWriter::ClassIndex(uint16_t memory) const {
  for (bool code : {true, false}) {
    const std::vector<const PaMemoryRecord*>& members = Class(code);
    for (uint32_t i = 0; i < members.size(); ++i)
      if (members[i]->memory == memory) return i;
  }
  return 255;
}

// For kind "DATA", variant 2 is __DATA_MEMORY_LIST2__(_P1), whose value holds one
// __DATA_MEM_HELPER2__(keyword, index, _P1) call for each member. Entries follow the order of the
// class, not of members, and a member outside the class is left out. An empty selection still
// defines the macro, with an empty value.
void MacroWriter::MemoryList(const std::string& kind, bool code, const std::vector<uint16_t>& members, int variants,
                             std::optional<uint16_t> defaultMemory) {
  for (int n = 1; n <= variants; ++n) {
    PaMacroDefinition list{"__" + kind + "_MEMORY_LIST" + std::to_string(n) + "__", "", true, {}};
    for (int p = 1; p < n; ++p) list.parameters.push_back("_P" + std::to_string(p));
    for (const PaMemoryRecord* memory : Class(code)) {
      if (std::find(members.begin(), members.end(), memory->memory) == members.end()) continue;
      if (!list.value.empty()) list.value += ' ';
      list.value += "__" + kind + "_MEM_HELPER" + std::to_string(n) + "__(" + memory->keyword + ", " +
                    std::to_string(ClassIndex(memory->memory));
      // The extra argument is "_" for the default memory and the keyword for the others, so a
      // helper can tell the default apart.
      if (defaultMemory) list.value += ", " + (memory->memory == *defaultMemory ? std::string("_") : memory->keyword);
      for (const std::string& parameter : list.parameters) list.value += ", " + parameter;
      list.value += ")";
    }
    macros_.push_back(std::move(list));
  }
}

void MacroWriter::Memories() {
  // Disabled memories are left out before numbering, so the indexes in the macro names have no
  // gaps.
  for (const PaMemoryRecord& memory : d_.memories)
    if (memory.enabled) (memory.IsCode() ? code_ : data_).push_back(&memory);
  const PaMemoryRecord* defaultData = d_.Memory(d_.defaultDataMemory);
  std::vector<uint16_t> all[2], withPointer[2], variables, heaps, heapsInThemselves;
  for (bool code : {true, false}) {
    std::vector<int32_t> acceptedNumbers;
    // Seeding both passes with the default's pointer number keeps another memory with the same
    // pointer type from being unique, even when it is listed before the default. The default
    // itself is accepted through isDefault. With data pointer numbers 5, 5 (default), 7 and 7, the
    // unique flags are 0, 1, 1 and 0.
    if (defaultData) acceptedNumbers.push_back(defaultData->pointerNumber);
    const std::vector<const PaMemoryRecord*>& members = Class(code);
    for (uint32_t index = 0; index < members.size(); ++index) {
      const PaMemoryRecord& memory = *members[index];
      std::string base = std::string(code ? "__CODE_MEM" : "__DATA_MEM") + std::to_string(index);
      bool pointer = memory.pointerSize != 0;
      bool isDefault = &memory == defaultData;
      bool unique = pointer && (isDefault || std::find(acceptedNumbers.begin(), acceptedNumbers.end(),
                                                       memory.pointerNumber) == acceptedNumbers.end());
      if (unique) acceptedNumbers.push_back(memory.pointerNumber);
      bool variablesOk = !d_.memoriesWithoutVariables.count(memory.memory);
      Define(base + "__", memory.keyword);
      Define(base + "_POINTER_OK__", pointer ? "1" : "0");
      Define(base + "_UNIQUE_POINTER__", unique ? "1" : "0");
      Define(base + "_VAR_OK__", variablesOk ? "1" : "0");
      all[code].push_back(memory.memory);
      // A memory with a heap stays in the pointer list even when it shares its pointer type with
      // an earlier one.
      if (unique || memory.hasHeap) {
        withPointer[code].push_back(memory.memory);
        if (!code && variablesOk) variables.push_back(memory.memory);
      }
      if (memory.hasHeap) {
        heaps.push_back(memory.memory);
        if (d_.HeapMemory(memory.memory) == memory.memory) heapsInThemselves.push_back(memory.memory);
      }
      // The type, size and heap macros below are written only for data memories that have a unique
      // pointer or a heap.
      if (code || !(unique || memory.hasHeap)) continue;
      const PaIntegerRecord* index_ = d_.Integer(memory.indexTypeName);
      if (index_) {
        Define(base + "_INDEX_TYPE__", index_->SignedName());
        Define(base + "_SIZE_TYPE__", index_->UnsignedName());
      }
      if (const PaIntegerRecord* integer = MemoryInteger(memory)) {
        Define(base + "_INTPTR_TYPE__", integer->SignedName());
        Define(base + "_UINTPTR_TYPE__", integer->UnsignedName());
        Define(base + "_INTPTR_SIZE_PREFIX__", SizePrefix(*integer));
      }
      // A 16-bit index type gives a maximum of 0xffff, or 0x7fff for a half-size memory. A missing
      // index type counts as 64 bits. Shifting a 64-bit value by 64 is undefined in C++, so that
      // width takes all ones directly.
      uint32_t indexBits = index_ ? Width(*index_) : 64;
      uint64_t maximum = indexBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << indexBits) - 1;
      if (d_.halfSizeMemories.count(memory.memory)) maximum /= 2;
      Define(base + "_MAX_SIZE__", HexText(maximum));
      if (!memory.hasHeap) continue;
      uint16_t heapMemory = d_.HeapMemory(memory.memory);
      Define(base + "_HEAP_SEGMENT__", "\"" + d_.HeapSegmentName(heapMemory) + "\"");
      auto page = d_.pageSizes.find(memory.memory);
      // A page size set by the target wins. Otherwise an index type smaller than the pointer
      // implies one: a 2-byte index under a 3-byte pointer gives 0xffff, without the halving
      // applied above. In the remaining cases "0" is written.
      std::string pageSize = "0";
      if (page != d_.pageSizes.end())
        pageSize = HexText(page->second);
      else if (index_ && index_->size < memory.pointerSize)
        pageSize = HexText(indexBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << indexBits) - 1);
      Define(base + "_PAGE_SIZE__", pageSize);
      Define(base + "_HEAP__", ClassIndex(heapMemory));
    }
  }

  const std::optional<uint16_t> defaultHeap = PaDefaultHeapMemory(d_);
  MemoryList("CODE", true, all[true], 3, std::nullopt);
  MemoryList("DATA", false, all[false], 3, std::nullopt);
  MemoryList("CODE_PTR", true, withPointer[true], 3, std::nullopt);
  MemoryList("DATA_PTR", false, withPointer[false], 3, std::nullopt);
  MemoryList("VAR", false, variables, 3, std::nullopt);
  MemoryList("VARD", false, variables, 1, d_.defaultDataMemory);
  MemoryList("HEAP", false, heaps, 3, std::nullopt);
  // The macro name counts heaps while the value is the class position: if only the second data
  // memory has a heap, __HEAP_MEM0__ is 1.
  for (size_t k = 0; k < heaps.size(); ++k) Define("__HEAP_MEM" + std::to_string(k) + "__", ClassIndex(heaps[k]));
  Define("__MULTIPLE_HEAPS__", d_.multipleHeaps || heaps.size() > 1 ? "1" : "0");
  if (defaultHeap)
    if (const PaMemoryRecord* memory = d_.Memory(*defaultHeap)) Define("__DEF_HEAP_MEM__", memory->keyword);
  // Adds the heap memories that cannot hold variables, without repeating those already listed.
  std::vector<uint16_t> heapVariables = variables;
  for (uint16_t heap : heaps)
    if (std::find(heapVariables.begin(), heapVariables.end(), heap) == heapVariables.end())
      heapVariables.push_back(heap);
  MemoryList("HVAR", false, heapVariables, 1, std::nullopt);
  // When no default heap could be determined, the helper calls in this list lack the extra
  // argument.
  MemoryList("HEAPD", false, heaps, 1, defaultHeap);
  MemoryList("HEAPU", false, heapsInThemselves, 1, std::nullopt);
  std::vector<uint16_t> topWithoutDefault;
  for (uint16_t memory : context_.topHeapMemories)
    if (memory != d_.defaultDataMemory) topWithoutDefault.push_back(memory);
  MemoryList("TOPM_DATA", false, topWithoutDefault, 3, std::nullopt);
  MemoryList("TOPP_DATA", false, context_.topHeapMemories, 3, std::nullopt);
}

std::vector<PaMacroDefinition> MacroWriter::Write() {
  if (d_.charRecord) {
    const PaIntegerRecord& plainChar = *d_.charRecord;
    Define("__CHAR_BITS__", Width(plainChar));
    Limits("__", "char", plainChar.plainCharIsSigned ? plainChar.signedType : plainChar.unsignedType, "char");
    // Limits writes a minimum for signed types only, so an unsigned plain char needs its zero
    // written here.
    if (!plainChar.plainCharIsSigned) Define("__CHAR_MIN__", "0");
  }
  for (const PaIntegerRecord* record : Records()) {
    std::string type = PaMacroTypeName(record->name);
    Define("__" + type + "_SIZE__", record->size);
    Limits("__UNSIGNED_", record->name, record->unsignedType, record->name);
    Limits("__SIGNED_", record->name, record->signedType, record->name);
    Define("__" + type + "_ALIGN__", record->alignment);
  }
  StandardTypeNames();
  for (const PaFloatRecord& record : d_.floats) {
    Define("__" + PaMacroTypeName(record.name) + "_SIZE__", record.size);
    Define("__" + PaMacroTypeName(record.name) + "_ALIGN__", record.alignment);
  }
  // If the target gave no float flags, both count as false: the NaN macro becomes 0 and the
  // subnormal macro 1.
  bool highBit = d_.floatFlags && d_.floatFlags->nanHasHighMantissaBit;
  bool noSubnormals = d_.floatFlags && d_.floatFlags->noSubnormals;
  Define("__NAN_HAS_HIGH_MANTISSA_BIT_SET__", highBit ? "1" : "0");
  Define("__SUBNORMAL_FLOATING_POINTS__", noSubnormals ? "0" : "1");

  // size_t and ptrdiff_t come from the index type of the default data memory; if the memory or its
  // index type is not found, neither is defined.
  if (const PaMemoryRecord* defaultData = d_.Memory(d_.defaultDataMemory))
    if (const PaIntegerRecord* index = d_.Integer(defaultData->indexTypeName)) {
      TypeRule("size_t", *index, true);
      TypeRule("ptrdiff_t", *index, false);
    }
  if (const PaIntegerRecord* intPtr = d_.intPtrType.empty() ? nullptr : d_.Integer(d_.intPtrType)) {
    TypeRule("intptr_t", *intPtr, false);
    TypeRule("uintptr_t", *intPtr, true);
    Define("__INTPTR_SIZE_PREFIX__", SizePrefix(*intPtr));
  }
  Define("__JMP_BUF_ELEMENT_TYPE__", d_.jmpBufElementType);
  Define("__JMP_BUF_NUM_ELEMENTS__", d_.jmpBufCount);
  Define("__TID__", d_.tidText);
  Define("__VER__", std::to_string(d_.version));
  if (d_.subVersion) Define("__SUBVERSION__", std::to_string(*d_.subVersion));
  // A build number of 0 is written as -1.
  Define("__BUILD_NUMBER__", d_.buildNumber == 0 ? std::string("-1") : std::to_string(d_.buildNumber));
  Define(context_.assemblerMode ? "__ZRN_SYSTEMS_ASM__" : "__ZRN_SYSTEMS_KVC__", "8");
  const PaTargetDescription::VaArguments va = d_.vaArguments.value_or(PaTargetDescription::VaArguments{});
  Define("__VA_STACK_DECREASING__", va.stackGrowsDownward ? "1" : "0");
  Define("__VA_STACK_ALIGN__", std::to_string(va.argumentAlignment));
  Define("__VA_STACK_ALIGN_EXTRA_BEFORE__", va.extraAlignmentBefore ? "1" : "0");
  Define("__LITTLE_ENDIAN__", d_.littleEndian ? "1" : "0");

  auto specialName = [](const PaTargetDescription::SpecialInteger& special) {
    return (special.isUnsigned ? "unsigned " : "") + special.baseName;
  };
  Define("__BOOL_TYPE__", specialName(d_.boolType));
  Define("__WCHAR_T_TYPE__", specialName(d_.wcharType));
  // Defined only for a signed wchar_t, so its presence carries the meaning, unlike the macros that
  // are written as 0 or 1.
  if (!d_.wcharType.isUnsigned) Define("__SIGNED_WCHAR_T__", "1");
  if (const PaIntegerRecord* wchar = d_.Integer(d_.wcharType.baseName)) {
    Define("__WCHAR_T_SIZE__", wchar->size);
    // The suffix name "wchar_t" matches no suffix rule, so these limits are plain constants
    // whatever the base type is.
    Limits("__", "wchar_t", d_.wcharType.isUnsigned ? wchar->unsignedType : wchar->signedType, "wchar_t");
  }
  if (const PaMemoryRecord* defaultData = d_.Memory(d_.defaultDataMemory))
    Define("__DEF_PTR_MEM__", defaultData->keyword);
  // The assembler's preprocessor run has no memories described, so all the memory macros are left
  // out.
  if (!context_.assemblerMode) Memories();

  if (d_.pragmaPackAvailable) Define("__PRAGMA_PACK_ON__", "1");
  Define("__C99_BOOL__", "1");
  Define("__MULTIPLE_INHERITANCE__", d_.multipleInheritance ? "1" : "0");
  for (const auto& [name, value] : d_.predefinedMacros) Define(name, value);
  // The flag means unsigned plain int bit-fields, so it is inverted here; noLocatedDeclarations
  // below is inverted in the same way.
  Define("__PLAIN_INT_BITFIELD_IS_SIGNED__", d_.flags.e ? "0" : "1");
  if (d_.flags.i) Define("__HAS_WEAK__", "1");
  if (d_.flags.j) Define("__HAS_PACKED__", "1");
  if (d_.flags.b) Define("__HAS_JOINED_TYPES__", "1");
  if (!d_.flags.noLocatedDeclarations) Define("__HAS_LOCATED_DECLARATION__", "1");
  if (context_.locatedWithInit) Define("__HAS_LOCATED_WITH_INIT__", "1");
  Define("__ZRN_COMPILERBASE__", "593160");
  // Returning a member would copy it; the move avoids that but leaves macros_ unusable for a
  // second call.
  return std::move(macros_);
}

}  // namespace

// The three integer names drop their "int", so "long int" becomes LONG. Other names are
// upper-cased with spaces turned into underscores: "long double" gives LONG_DOUBLE and "int32_t"
// gives INT32_T.
std::string PaMacroTypeName(const std::string& typeName) {
  if (typeName == "short int") return "SHORT";
  if (typeName == "long int") return "LONG";
  if (typeName == "long long int") return "LONG_LONG";
  std::string name = typeName;
  for (char& c : name) c = c == ' ' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A single enabled memory whose heap lies in itself is the default, even if it is not the default
// data memory. With none or several of them, the heap memory of the default data memory decides;
// without such a memory there is no answer.
std::optional<uint16_t> PaDefaultHeapMemory(const PaTargetDescription& d) {
  std::vector<uint16_t> heapsInThemselves;
  for (const PaMemoryRecord& memory : d.memories)
    if (memory.enabled && memory.hasHeap && d.HeapMemory(memory.memory) == memory.memory)
      heapsInThemselves.push_back(memory.memory);
  if (heapsInThemselves.size() == 1) return heapsInThemselves[0];
  if (const PaMemoryRecord* defaultData = d.Memory(d.defaultDataMemory)) return d.HeapMemory(defaultData->memory);
  return std::nullopt;
}

// The temporary writer lives until the end of the full expression, so its references to the
// arguments stay valid throughout Write.
std::vector<PaMacroDefinition> PaTargetMacros(const PaTargetDescription& description, const PaMacroContext& context) {
  return MacroWriter(description, context).Write();
}
