// The three attribute registries, the keyword list and their lookups. Slots are the bit
// positions of the front end: type attribute slots index the high word of a qualifier word,
// object attribute slots a 128-bit attribute set, memory slots are the memory numbers.
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"

#include <map>

namespace {

constexpr uint16_t kNoEntry = 0xFFFF;
constexpr uint32_t kBuiltInObjectAttributes = 5;
constexpr uint32_t kObjectSetBits = 128;

// Messages a keyword carries for a use where it is not available.
constexpr int32_t kNotAvailableMessage = 2145;
constexpr int32_t kExtendedLanguageDisabledMessage = 2133;
constexpr int32_t kUnexpectedKeywordMessage = 2137;

unsigned shift_of(PaAttributeKind kind) { return kind == PaAttributeKind::Data ? 0 : 8; }

uint8_t byte_of(uint16_t entry, PaAttributeKind kind) { return uint8_t(entry >> shift_of(kind)); }

void set_byte(uint16_t& entry, PaAttributeKind kind, uint8_t value) {
  unsigned shift = shift_of(kind);
  entry = uint16_t((entry & ~(0xFFu << shift)) | (unsigned(value) << shift));
}

void grow(std::vector<uint16_t>& table, size_t size) {
  if (table.size() < size) table.resize(size, kNoEntry);
}

struct KeywordState {
  std::vector<PaKeywordRecord> records;
  // Text to the index of its first record.
  std::map<std::string, size_t> byText;
};

KeywordState& keywords() {
  static KeywordState state;
  return state;
}

PaAttributeRegistry* registry_of(int32_t token) {
  if (token == pa_type_attribute_token) return &pa_type_attributes();
  if (token == pa_memory_attribute_token) return &pa_memory_attributes();
  if (token == pa_object_attribute_token) return &pa_object_attributes();
  return nullptr;
}

void append_record(PaKeywordRecord record) {
  KeywordState& state = keywords();
  state.byText.emplace(record.text, state.records.size());
  state.records.push_back(std::move(record));
}

uint8_t object_slot_checked(PaAttributeKind kind, uint32_t number) {
  uint8_t slot = pa_object_attributes().SlotOf(kind, number);
  if (slot >= kObjectSetBits)
    report_assertion_failure("PaTQF", __LINE__, "object_slot_checked:", "object attribute slot outside the set");
  return slot;
}

}  // namespace

uint8_t PaAttributeRegistry::SlotOf(PaAttributeKind kind, uint32_t number) const {
  return number < numberToSlot_.size() ? byte_of(numberToSlot_[number], kind) : pa_no_slot;
}

uint8_t PaAttributeRegistry::NumberAt(PaAttributeKind kind, uint32_t slot) const {
  return slot < slotToNumber_.size() ? byte_of(slotToNumber_[slot], kind) : pa_no_slot;
}

const char* PaAttributeRegistry::NameAt(uint32_t slot) const {
  if (slot >= names_.size() || names_[slot].empty()) return nullptr;
  return names_[slot].c_str();
}

uint8_t PaAttributeRegistry::Link(PaAttributeKind kind, uint32_t number, int32_t fixed_slot) {
  grow(numberToSlot_, number + 1);
  uint8_t slot = byte_of(numberToSlot_[number], kind);
  if (fixed_slot >= 0) slot = uint8_t(fixed_slot);
  if (slot == pa_no_slot) slot = uint8_t(slotToNumber_.size());
  grow(slotToNumber_, slot + 1u);
  set_byte(numberToSlot_[number], kind, slot);
  set_byte(slotToNumber_[slot], kind, uint8_t(number));
  return slot;
}

void PaAttributeRegistry::LinkIfFree(PaAttributeKind kind, uint32_t number, uint8_t slot) {
  grow(numberToSlot_, number + 1);
  if (byte_of(numberToSlot_[number], kind) != pa_no_slot) return;
  set_byte(numberToSlot_[number], kind, slot);
  grow(slotToNumber_, slot + 1u);
  if (byte_of(slotToNumber_[slot], kind) == pa_no_slot) set_byte(slotToNumber_[slot], kind, uint8_t(number));
}

void PaAttributeRegistry::SetName(uint32_t slot, const std::string& name) {
  if (names_.size() <= slot) names_.resize(slot + 1);
  names_[slot] = name;
}

void PaAttributeRegistry::AddFlags(uint32_t slot, bool a, bool b) {
  if (flagsA_.size() <= slot) flagsA_.resize(slot + 1);
  if (flagsB_.size() <= slot) flagsB_.resize(slot + 1);
  if (a) flagsA_[slot] = true;
  if (b) flagsB_[slot] = true;
}

void PaAttributeRegistry::Clear() { *this = PaAttributeRegistry(); }

PaAttributeRegistry& pa_type_attributes() {
  static PaAttributeRegistry registry;
  return registry;
}

PaAttributeRegistry& pa_memory_attributes() {
  static PaAttributeRegistry registry;
  return registry;
}

PaAttributeRegistry& pa_object_attributes() {
  static PaAttributeRegistry registry;
  return registry;
}

const std::vector<PaKeywordRecord>& pa_keyword_records() { return keywords().records; }

const PaKeywordRecord* pa_find_keyword(const char* text) {
  const KeywordState& state = keywords();
  auto found = state.byText.find(text);
  return found == state.byText.end() ? nullptr : &state.records[found->second];
}

uint8_t pa_default_data_memory = 255;
uint8_t pa_default_code_memory = 255;
uint16_t pa_default_heap_memory = 255;

void pa_reset_attribute_registries() {
  pa_type_attributes().Clear();
  pa_memory_attributes().Clear();
  pa_object_attributes().Clear();
  keywords() = KeywordState();
  pa_default_data_memory = 255;
  pa_default_code_memory = 255;
  pa_default_heap_memory = 255;
}

void pa_register_keyword(int32_t token, PaAttributeKind kind, const char* text, uint32_t number, bool available,
                         bool enabled, const char* explanation, bool flag_a, bool flag_b) {
  if (!text || !*text) return;
  PaKeywordRecord record{text, token, number, pa_no_slot, 0, explanation ? std::string(". ") + explanation : ""};
  if (!enabled) record.message = kNotAvailableMessage;
  else record.message = available ? kExtendedLanguageDisabledMessage : kUnexpectedKeywordMessage;

  PaAttributeRegistry* registry = registry_of(token);
  if (!registry) {
    append_record(std::move(record));
    return;
  }
  if (const PaKeywordRecord* known = pa_find_keyword(text)) {
    registry->LinkIfFree(kind, number, known->slot);
    return;
  }
  std::string name = record.text.rfind("__", 0) == 0 ? record.text : "__" + record.text;
  int32_t fixed_slot = token == pa_memory_attribute_token ? int32_t(number) : -1;
  record.slot = registry->Link(kind, number, fixed_slot);
  registry->SetName(record.slot, name);
  registry->AddFlags(record.slot, flag_a, flag_b);
  if (name != record.text) {
    PaKeywordRecord prefixed = record;
    prefixed.text = name;
    append_record(std::move(record));
    if (!pa_find_keyword(name.c_str())) append_record(std::move(prefixed));
    return;
  }
  append_record(std::move(record));
}

void pa_register_memory_keyword(const char* text, uint32_t number, bool enabled, const char* explanation) {
  pa_register_keyword(pa_memory_attribute_token, PaAttributeKind::Data, text, number, true, enabled, explanation,
                      true, true);
}

void pa_register_code_memory_keyword(const char* text, uint32_t number, bool enabled, const char* explanation) {
  pa_register_keyword(pa_memory_attribute_token, PaAttributeKind::Function, text, number, true, enabled,
                      explanation, true, true);
}

void pa_enter_keywords() {
  for (const PaKeywordRecord& record : pa_keyword_records()) {
    symbol_entry* keyword = register_cplusplus_keyword(record.text.c_str(), 0, uint16_t(record.token));
    // The front end keeps type and object attributes as bits: the keyword carries its slot.
    set_extended_keyword_number(keyword, record.token == pa_memory_attribute_token ? record.number & 0xFF
                                                                                   : record.slot);
    set_keyword_availability(keyword, record.message,
                             record.explanation.empty() ? nullptr : record.explanation.c_str());
  }
}

const char* pa_memory_attribute_name(uint32_t memory) { return pa_memory_attributes().NameAt(memory); }

const char* pa_type_attribute_name(uint32_t slot) { return pa_type_attributes().NameAt(slot); }

const char* pa_object_attribute_name(uint32_t slot) { return pa_object_attributes().NameAt(slot); }

const char* pa_attribute_name(int32_t token, uint32_t number, PaAttributeKind kind) {
  const PaAttributeRegistry* registry = registry_of(token);
  if (!registry) return nullptr;
  return registry->NameAt(registry->SlotOf(kind, number));
}

const char* pa_data_object_attribute_name(uint32_t n) {
  return pa_attribute_name(pa_object_attribute_token, n + kBuiltInObjectAttributes, PaAttributeKind::Data);
}

const char* pa_function_object_attribute_name(uint32_t n) {
  return pa_attribute_name(pa_object_attribute_token, n + kBuiltInObjectAttributes, PaAttributeKind::Function);
}

int8_t pa_type_attribute_slot(PaAttributeKind kind, uint32_t number) {
  return int8_t(pa_type_attributes().SlotOf(kind, number));
}

int8_t pa_object_attribute_slot(PaAttributeKind kind, uint32_t number) {
  return int8_t(pa_object_attributes().SlotOf(kind, number));
}

bool pa_slot_is_data_type_attribute(uint32_t slot) {
  return pa_type_attributes().NumberAt(PaAttributeKind::Data, slot) != pa_no_slot;
}

bool pa_slot_is_function_type_attribute(uint32_t slot) {
  return pa_type_attributes().NumberAt(PaAttributeKind::Function, slot) != pa_no_slot;
}

bool pa_slot_is_data_object_attribute(uint32_t slot) {
  return pa_object_attributes().NumberAt(PaAttributeKind::Data, slot) != pa_no_slot;
}

bool pa_slot_is_function_object_attribute(uint32_t slot) {
  return pa_object_attributes().NumberAt(PaAttributeKind::Function, slot) != pa_no_slot;
}

bool pa_memory_is_data_memory(uint32_t memory) {
  return pa_memory_attributes().NumberAt(PaAttributeKind::Data, memory) != pa_no_slot;
}

bool pa_memory_is_default(uint32_t memory) {
  return memory == (pa_memory_is_data_memory(memory) ? pa_default_data_memory : pa_default_code_memory);
}

int8_t pa_packed_attribute_bit() { return pa_type_attribute_slot(PaAttributeKind::Data, 0); }

bool pa_object_attribute_in_flag_set_b(uint32_t number, PaAttributeKind kind) {
  const PaAttributeRegistry& registry = pa_object_attributes();
  return registry.InFlagSetB(registry.SlotOf(kind, number));
}

bool pa_data_object_attribute_in_flag_set_b(uint32_t n) {
  return pa_object_attribute_in_flag_set_b(n + kBuiltInObjectAttributes, PaAttributeKind::Data);
}

bool pa_function_object_attribute_in_flag_set_b(uint32_t n) {
  return pa_object_attribute_in_flag_set_b(n + kBuiltInObjectAttributes, PaAttributeKind::Function);
}

bool pa_weak_function_attribute_known() {
  return pa_object_attributes().SlotOf(PaAttributeKind::Function, 3) != pa_no_slot;
}

bool pa_has_object_attribute(const pa_object_attribute_set set, PaAttributeKind kind, uint32_t number) {
  uint8_t slot = object_slot_checked(kind, number);
  return (set[slot / 32] >> (slot % 32)) & 1u;
}

bool pa_has_registered_object_attribute(const pa_object_attribute_set set, PaAttributeKind kind, uint32_t number) {
  return pa_object_attributes().SlotOf(kind, number) != pa_no_slot && pa_has_object_attribute(set, kind, number);
}

void pa_set_object_attribute(pa_object_attribute_set set, PaAttributeKind kind, uint32_t number) {
  uint8_t slot = object_slot_checked(kind, number);
  set[slot / 32] |= 1u << (slot % 32);
}

void pa_clear_object_attribute(pa_object_attribute_set set, PaAttributeKind kind, uint32_t number) {
  uint8_t slot = object_slot_checked(kind, number);
  set[slot / 32] &= ~(1u << (slot % 32));
}

bool pa_variable_is_no_init(const pa_object_attribute_set set) {
  return pa_has_object_attribute(set, PaAttributeKind::Data, 0);
}
