// The target control's answers about types: memory attributes by default and by request, which
// pointers convert to which and to what, interrupt and task types, the segment pragmas of the
// memory-attribute pragma and the runtime-library configuration header.
#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/targetcontrol/BeSegmentRegistry.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cctype>
#include <set>
#include <vector>

namespace {

// Takes part in ConvertsTo like any attribute number, so pointees without an attribute need no
// separate case there.
constexpr uint16_t kNoMemory = BeSegmentRegistry::kNoMemory;
// The loops below compare bits 0 to 30 of a type's attributes.
constexpr uint32_t kAttributeBits = 31;

// The argument must be a pointer type, as its pointee is used without a test.
uint16_t PointeeMemory(const PaType* pointer) {
  const PaType* pointee = pointer->PointedToType();
  return pointee->HasMemoryAttribute() ? pointee->MemoryAttribute() : kNoMemory;
}

bool IsFunction(PaType* type) { return type->AsFunction() != nullptr; }

}  // namespace

BeTargetControl::BeTargetControl(const MemoryAttributeDefaults& defaults, bool segmentPragmas, int32_t noteSwitch)
    : defaults_(defaults), segmentPragmas_(segmentPragmas), noteSwitch_(noteSwitch) {
  // Done before any check can run, so that the messages this class reports are known by then.
  RegisterBeMessages();
}

BeTargetControl::~BeTargetControl() = default;

std::optional<uint16_t> BeTargetControl::Entry(size_t slot, size_t fallback) const {
  // The present flag decides, not the number: an entry holding attribute 0 counts as set and stops
  // the search before the fallback.
  for (size_t index : {slot, fallback})
    if (defaults_.slots[index].present) return defaults_.slots[index].attribute;
  return std::nullopt;
}

// Follows the widening pairs over any number of steps. With the pairs (1,2) and (2,3), 1 converts
// to 3 by way of 2, but 3 does not convert to 1. An attribute converts to itself without any pair,
// and so does "none".
bool BeTargetControl::ConvertsTo(uint16_t from, uint16_t to) const {
  std::set<uint16_t> reached{from};
  std::vector<uint16_t> pending{from};
  while (!pending.empty()) {
    const uint16_t memory = pending.back();
    pending.pop_back();
    if (memory == to) return true;
    // Only an attribute not reached before is queued, so pairs that form a circle, such as (1,2)
    // and (2,1), still let the search end.
    for (const auto& [source, wider] : defaults_.relations[MemoryAttributeDefaults::kWidenings])
      if (source == memory && reached.insert(wider).second) pending.push_back(wider);
  }
  return false;
}

// Attributes travel as 16 bits here but the type takes 8, so a value passed in must lie between 0
// and 255; "none" is expressed by leaving the attribute off. Functions have a separate hook, so a
// target can treat them differently.
PaType* BeTargetControl::TypeWithMemoryAttribute(PaType* type, uint16_t attribute) {
  return type->WithMemoryAttribute(uint8_t(attribute));
}

PaType* BeTargetControl::FunctionTypeWithMemoryAttribute(PaType* type, uint16_t attribute) {
  return type->WithMemoryAttribute(uint8_t(attribute));
}

PaType* BeTargetControl::MemoryAttributeType(PaType* type, uint8_t memory, const source_position*) {
  return IsFunction(type) ? FunctionTypeWithMemoryAttribute(type, memory) : TypeWithMemoryAttribute(type, memory);
}

// Both Alignment and the check of located variables ask this method, so an override changes the
// two together.
uint32_t BeTargetControl::AlignmentOfType(PaType* type) { return type->Alignment(); }

uint32_t BeTargetControl::Alignment(PaSymbol* symbol) { return AlignmentOfType(symbol->Type()); }

namespace {

// A type without a memory attribute takes the default; one with an attribute keeps it unless
// the substitution map replaces it.
PaType* WithDefault(PaType* type, std::optional<uint16_t> attribute, const MemoryAttributeDefaults& defaults) {
  // Null means that the type has no attribute and no default is set; it passes unchanged through
  // DefaultMemoryPointee to the front end.
  if (!type->HasMemoryAttribute()) return attribute ? type->WithMemoryAttribute(uint8_t(*attribute)) : nullptr;
  const uint16_t own = type->MemoryAttribute();
  uint16_t replaced = own;
  // Only the first matching pair is applied and its result is not looked up again: with (1,2) and
  // (2,3), attribute 1 becomes 2, not 3. This differs from the widenings, which ConvertsTo chains.
  for (const auto& [from, to] : defaults.relations[MemoryAttributeDefaults::kSubstitutions])
    if (from == own) {
      replaced = to;
      break;
    }
  // An unchanged attribute gives back the very type passed in, so no new type is requested.
  return replaced == own ? type : type->WithMemoryAttribute(uint8_t(replaced));
}

}  // namespace

PaType* BeTargetControl::ApplyFirstDefaultAttribute(PaType* type) {
  return WithDefault(type, Entry(MemoryAttributeDefaults::kTypeDefaultData, MemoryAttributeDefaults::kDefaultData),
                     defaults_);
}

PaType* BeTargetControl::ApplySecondDefaultAttribute(PaType* type) {
  return WithDefault(
      type, Entry(MemoryAttributeDefaults::kTypeDefaultFunction, MemoryAttributeDefaults::kDefaultFunction), defaults_);
}

PaType* BeTargetControl::DefaultMemoryPointee(PaType* type, const source_position*) {
  return IsFunction(type) ? ApplySecondDefaultAttribute(type) : ApplyFirstDefaultAttribute(type);
}

bool BeTargetControl::NotInterruptType(PaType* type) { return !IsInterruptType(type); }

bool BeTargetControl::IsInterruptType(PaType* type) { return type->IsInterrupt(); }

bool BeTargetControl::IsTaskType(PaType* type) { return type->IsTask(); }

// False means that any differing data attribute bit blocks a conversion. A target overrides this
// for the bits it tolerates; `value` is the state of the bit in question.
bool BeTargetControl::DataAttributeBitMayDiffer(uint32_t, bool) { return false; }

bool BeTargetControl::FunctionAttributeBitMayDiffer(uint32_t, bool) { return false; }

bool BeTargetControl::TargetPairAnswer(uintptr_t, uintptr_t) { return true; }

bool BeTargetControl::TargetTypeAnswer(uintptr_t) { return true; }

// The second argument is dropped, so overriding TargetTypeAnswer changes this answer too.
bool BeTargetControl::TargetTypeAnswerFor(uintptr_t a, uintptr_t) { return TargetTypeAnswer(a); }

// The order of the arguments matters: A's memory must convert to B's, and the reverse may well
// fail.
bool BeTargetControl::AttributesCompatible(PaType* pointerA, PaType* pointerB) {
  if (!ConvertsTo(PointeeMemory(pointerA), PointeeMemory(pointerB))) return false;
  PaType* a = pointerA->PointedToType();
  PaType* b = pointerB->PointedToType();
  // The function bits are compared only when both pointees are functions; a function paired with
  // an object is compared by the data bits.
  const bool function = IsFunction(a) && IsFunction(b);
  const PaTypeAttributeSelector selector = function ? PaTypeAttributeSelector::Function : PaTypeAttributeSelector::Data;
  for (uint32_t bit = 0; bit < kAttributeBits; ++bit) {
    // The hook is given the bit's state in the pointee converted to, so a target can allow a bit
    // to be gained but not lost, or the other way round.
    const bool value = b->HasTypeAttribute(selector, bit);
    if (a->HasTypeAttribute(selector, bit) == value) continue;
    if (!(function ? FunctionAttributeBitMayDiffer(bit, value) : DataAttributeBitMayDiffer(bit, value))) return false;
  }
  return true;
}

PaType* BeTargetControl::CombinedAttribute(PaType* pointerA, PaType* pointerB) {
  const uint16_t a = PointeeMemory(pointerA);
  const uint16_t b = PointeeMemory(pointerB);
  std::optional<uint16_t> common;
  // When one side converts to the other, the side converted to is the common memory and no search
  // is needed.
  if (ConvertsTo(a, b)) {
    common = b;
  } else if (ConvertsTo(b, a)) {
    common = a;
  } else {
    // The first attribute that b widens to and a converts to, searched breadth first.
    std::set<uint16_t> reached{b};
    // With the widenings (1,3) and (2,3), a = 1 and b = 2, neither converts to the other. The
    // search goes from 2 to 3, finds that 1 converts to 3 as well, and settles on 3.
    std::vector<uint16_t> pending{b};
    // The vector serves as a queue: entries are read by index and not removed, which keeps the
    // nearest attributes first.
    for (size_t next = 0; next < pending.size() && !common; ++next)
      for (const auto& [source, wider] : defaults_.relations[MemoryAttributeDefaults::kWidenings]) {
        if (source != pending[next] || !reached.insert(wider).second) continue;
        if (ConvertsTo(a, wider)) {
          common = wider;
          // Leaves only the loop over the pairs; the outer loop ends because `common` is now set.
          break;
        }
        pending.push_back(wider);
      }
  }
  if (!common) return nullptr;
  PaType* pointeeA = pointerA->PointedToType();
  PaType* pointeeB = pointerB->PointedToType();
  const bool function = IsFunction(pointeeA) && IsFunction(pointeeB);
  const PaTypeAttributeSelector selector = function ? PaTypeAttributeSelector::Function : PaTypeAttributeSelector::Data;
  for (uint32_t bit = 0; bit < kAttributeBits; ++bit) {
    if (pointeeA->HasTypeAttribute(selector, bit) == pointeeB->HasTypeAttribute(selector, bit)) continue;
    // A combination has no direction, so a differing bit passes if the hook accepts either of its
    // states.
    const bool allowed = function
                             ? FunctionAttributeBitMayDiffer(bit, true) || FunctionAttributeBitMayDiffer(bit, false)
                             : DataAttributeBitMayDiffer(bit, true) || DataAttributeBitMayDiffer(bit, false);
    if (!allowed) return nullptr;
  }
  // B's own pointer type is returned when its memory is the common one. Otherwise the result is
  // built on B's pointee, so whatever else the pointees differ in follows B, not A.
  if (*common == b) return pointerB;
  // "None" is not an attribute a type can be given, so the existing one is taken off instead.
  PaType* pointee =
      *common == kNoMemory ? pointeeB->WithoutMemoryAttribute() : pointeeB->WithMemoryAttribute(uint8_t(*common));
  return pointee->PointerToAsIs();
}

bool BeTargetControl::PointerConvertible(PaType* from, PaType* to, ConversionMessage*) {
  return AttributesCompatible(from, to);
}

PaType* BeTargetControl::PointerConversionResult(PaType* from, PaType* to, ConversionMessage*) {
  return CombinedAttribute(from, to);
}

// Only interrupt and task types are barred here; trap and monitor functions stay callable.
bool BeTargetControl::MayCallDirectly(PaSymbol* routine) {
  PaType* type = routine->Type();
  return !(IsInterruptType(type) || IsTaskType(type));
}

uint16_t BeTargetControl::SegmentPragmaGetDefaultMattr(bool) {
  BeInternalError("BeTargetControl::SegmentPragmaGetDefaultMattr", "Target should override this method");
}

bool BeTargetControl::AcceptSegmentPragmaAttribute(uint16_t) { return true; }

uintptr_t BeTargetControl::SegmentPragma(const char* name, bool isConst, bool hasMemory, uint8_t memory,
                                         const DiSourceRange& range, bool exclusive) {
  if (!segmentPragmas_) {
    MsConsole::Instance().ReportStrings(MsConsole::kWarning, kBeSegmentInMemoryPragma, range, "", "");
    return 0;
  }
  if (name && *name) {
    const uint16_t attribute = hasMemory ? memory : SegmentPragmaGetDefaultMattr(isConst);
    if (!AcceptSegmentPragmaAttribute(attribute)) return 0;
    const SegmentRecord* record = RegisterSegmentUse(
        name, isConst ? BeSegmentRegistry::kConstants : BeSegmentRegistry::kWritableVariables, attribute, range);
    if (isConst) {
      constsegRecord_ = record;
      constsegAttribute_ = attribute;
      constsegActive_ = true;
      // Clearing the flag is enough: the record left behind is not handed out, since the new state
      // takes a record only when its flag is set.
      if (exclusive) datasegActive_ = false;
    } else {
      datasegRecord_ = record;
      datasegAttribute_ = attribute;
      datasegActive_ = true;
      if (exclusive) constsegActive_ = false;
    }
  } else {
    if (exclusive || isConst) {
      constsegActive_ = false;
      constsegRecord_ = nullptr;
    }
    if (exclusive || !isConst) {
      datasegActive_ = false;
      datasegRecord_ = nullptr;
    }
    if (!constsegActive_ && !datasegActive_) return 0;
  }
  // The front end keeps only the handle, so the state lives here for the run.
  states_.push_back({datasegActive_ ? datasegRecord_ : nullptr, constsegActive_ ? constsegRecord_ : nullptr});
  // Appending to a deque moves no element, so handles given out earlier keep referring to their
  // states.
  return states_.back().Word();
}

const SegmentRecord* BeTargetControl::RegisterSegmentUse(const std::string& name, int32_t kind, uint16_t attribute,
                                                         const DiSourceRange& range) {
  return BeSegmentRegistry::Instance().Register(name, kind, attribute, range);
}

// "none" gives no header, a name with a dot is taken as a file name, and an empty name means
// "normal", giving Nlib_Config_Normal.h. Any other name is capitalized by parts: "FULL_speed"
// gives Nlib_Config_Full_Speed.h. The test for "none" is case sensitive.
std::string BeTargetControl::LibraryConfiguration(const std::string& name) {
  if (name == "none") return "";
  if (name.find('.') != std::string::npos) return name;
  std::string result = "Nlib_Config_";
  bool capital = true;
  for (char c : name.empty() ? std::string("normal") : name) {
    // toupper and tolower are undefined for negative values, which a plain char may hold.
    const auto byte = static_cast<unsigned char>(c);
    result += char(capital ? std::toupper(byte) : std::tolower(byte));
    capital = c == '_';
  }
  return result + ".h";
}
