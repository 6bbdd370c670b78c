// The names and kinds of the STM8 segments and the run's registry of them.
#include "compiler_core/stm8/backend/TaSegments.h"

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/codegen/base/BeMessages.h"

#include <map>
#include <memory>
#include <utility>

namespace {

struct TypeEntry {
  const char* suffix;  // null: no segment of this type has a name
  int32_t kind;
};

// Indexed by segment type, so the order must match the type numbers callers pass. Entries that
// share a suffix must also share a kind, because the registry finds segments by name and flag
// only.
constexpr TypeEntry kTypes[] = {
    {".bss", 3}, {".data", 3}, {nullptr, 2}, {".noinit", 3}, {".rodata", 2},
    {nullptr, 2}, {".noinit", 3}, {".text", 1}, {".textrw", 17}, {".rodata", 2},
};

// Memory attributes count from 1, so attribute 5 is the fifth entry, ".near".
constexpr const char* kBaseNames[] = {".near_func", ".far_func", ".huge_func", ".tiny",
                                      ".near",      ".far",      ".huge",      ".eeprom"};

constexpr const char* kSpecialNames[] = {"CSTACK", ".difunct"};

// The attribute and alignment every STM8 segment record carries.
constexpr uint16_t kSegmentAttribute = 1;
constexpr int32_t kAlignmentValue = 2;

// Callers index their tables straight after their check, relying on this not returning.
[[noreturn]] void Unhandled(const char* where, const char* what, int32_t value) {
  BeInternalError(where, std::string(what) + std::to_string(value));
}

// The first request creates the record and later ones get the same object. The map holds pointers,
// so a returned reference stays valid as more segments are added.
const BeSegment& Registered(const std::string& name, int32_t type, int32_t flag) {
  static std::map<std::pair<std::string, int32_t>, std::unique_ptr<BeSegment>> registry;
  std::unique_ptr<BeSegment>& segment = registry[{name, flag}];
  if (!segment) segment = std::make_unique<BeSegment>(name, kSegmentAttribute, kTypes[type].kind, kAlignmentValue, flag);
  return *segment;
}

bool HasType(int32_t type) { return type >= 0 && size_t(type) < std::size(kTypes); }

}  // namespace

std::string TaSegments::GetBaseName(uint16_t memoryAttribute) {
  // Attribute 0 has no entry and would index before the table.
  if (memoryAttribute < 1 || memoryAttribute > std::size(kBaseNames))
    Unhandled("TaSegments::GetBaseName", "Unhandled memory attribute: ", memoryAttribute);
  return kBaseNames[memoryAttribute - 1];
}

std::string TaSegments::GetSuffix(int32_t type) {
  // The range test must come first, since the second test already reads the table.
  if (!HasType(type) || !kTypes[type].suffix) Unhandled("TaSegments::GetSuffix", "Unhandled segment type : ", type);
  return kTypes[type].suffix;
}

// Memory 8 with type 3 gives ".eeprom.noinit".
const BeSegment& TaSegments::Get(uint16_t memoryAttribute, int32_t type, int32_t flag) {
  std::string name = GetBaseName(memoryAttribute) + GetSuffix(type);
  return Registered(name, type, flag);
}

const BeSegment& TaSegments::Get(int32_t special, int32_t flag) {
  if (special != kStack && special != kDynamicInitializers) Unhandled("TaSegments::Get", "Unhandled segment id : ", special);
  // The special id picks only the name; the kind comes from the kSpecial entry of the type table.
  return Registered(kSpecialNames[special], kSpecial, flag);
}

// Judged by the segment's properties, not its name, so segments built outside the registry can be
// asked too.
bool TaSegments::IsRamCode(const BeSegment& segment) { return segment.IsWritable() && segment.OutputKind() == 1; }
