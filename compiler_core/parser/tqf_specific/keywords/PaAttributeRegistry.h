// The target's extended keywords and the registries that map its attribute numbers to the
// bit positions ("slots") the front end keeps in qualifier words and object attribute sets,
// and back to keyword texts. The target type setup registers every keyword before parsing;
// the type objects, the symbol objects and the front-end hooks read the tables afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Token kinds of the three attribute registries.
inline constexpr int32_t pa_type_attribute_token = 127;
inline constexpr int32_t pa_memory_attribute_token = 128;
inline constexpr int32_t pa_object_attribute_token = 129;

// Which of the two numberings of a registry an attribute number belongs to: data type, data
// object or data memory attributes, or function type, function object or code memory ones.
enum class PaAttributeKind : uint8_t { Data = 0, Function = 1 };

inline constexpr uint8_t pa_no_slot = 0xFF;

// One registry: slot names, the number-to-slot and slot-to-number tables (low byte the data
// kind, high byte the function kind, 0xFF none) and the two flag sets of the registrations.
class PaAttributeRegistry {
public:
  // The slot of an attribute number, or 0xFF.
  uint8_t SlotOf(PaAttributeKind kind, uint32_t number) const;
  // The attribute number held in a slot, or 0xFF.
  uint8_t NumberAt(PaAttributeKind kind, uint32_t slot) const;
  // The "__" form of the keyword of a slot; null for an unnamed or unknown slot.
  const char* NameAt(uint32_t slot) const;
  bool InFlagSetA(uint32_t slot) const { return slot < flagsA_.size() && flagsA_[slot]; }
  bool InFlagSetB(uint32_t slot) const { return slot < flagsB_.size() && flagsB_[slot]; }
  // The raw number-to-slot entries, one per attribute number.
  const std::vector<uint16_t>& NumberToSlotTable() const { return numberToSlot_; }

  // Links (kind, number) to a slot; `fixed_slot` places it (memory numbers are their own slots),
  // otherwise an existing link or a new slot at the end is used. Answers the slot.
  uint8_t Link(PaAttributeKind kind, uint32_t number, int32_t fixed_slot);
  // Links (kind, number) to `slot` only when the number has no slot of that kind yet.
  void LinkIfFree(PaAttributeKind kind, uint32_t number, uint8_t slot);
  void SetName(uint32_t slot, const std::string& name);
  void AddFlags(uint32_t slot, bool a, bool b);
  void Clear();

private:
  std::vector<std::string> names_;
  std::vector<uint16_t> numberToSlot_;
  std::vector<uint16_t> slotToNumber_;
  std::vector<bool> flagsA_;
  std::vector<bool> flagsB_;
};

// One keyword as the front end's symbol table receives it.
struct PaKeywordRecord {
  std::string text;
  int32_t token;
  // The attribute number or memory number.
  uint32_t number;
  // The slot in its registry (unused for other token kinds).
  uint8_t slot;
  // The message given when the keyword is used where it is not available.
  int32_t message;
  // ". " and the registration's explanation, or empty.
  std::string explanation;
};

PaAttributeRegistry& pa_type_attributes();
PaAttributeRegistry& pa_memory_attributes();
PaAttributeRegistry& pa_object_attributes();
// The keyword records in registration order.
const std::vector<PaKeywordRecord>& pa_keyword_records();
// The record of a keyword text, or null.
const PaKeywordRecord* pa_find_keyword(const char* text);
// Forgets every registration (a new compilation, or a test).
void pa_reset_attribute_registries();

// The default data and code memories; 255 until the target type setup sets them.
extern uint8_t pa_default_data_memory;
extern uint8_t pa_default_code_memory;
// The memory that holds the heap objects go to by default; 255 until the target's memory macros
// are defined, and when the target has no heap.
extern uint16_t pa_default_heap_memory;

// Registration. `available` keeps the keyword usable under the current settings; `enabled`
// clear makes any use report that it is not available. Texts without a leading "__" are also
// registered with one.
void pa_register_keyword(int32_t token, PaAttributeKind kind, const char* text, uint32_t number, bool available,
                         bool enabled, const char* explanation, bool flag_a, bool flag_b);
void pa_register_memory_keyword(const char* text, uint32_t number, bool enabled, const char* explanation);
void pa_register_code_memory_keyword(const char* text, uint32_t number, bool enabled, const char* explanation);
// Enters every keyword record into the front end's symbol table.
void pa_enter_keywords();

// Lookups; out-of-range arguments answer null, 0 or -1.
const char* pa_memory_attribute_name(uint32_t memory);
const char* pa_type_attribute_name(uint32_t slot);
const char* pa_object_attribute_name(uint32_t slot);
const char* pa_attribute_name(int32_t token, uint32_t number, PaAttributeKind kind);
// The keyword of a target's own data (function) object attribute n, which follows the five
// built-in ones.
const char* pa_data_object_attribute_name(uint32_t n);
const char* pa_function_object_attribute_name(uint32_t n);
int8_t pa_type_attribute_slot(PaAttributeKind kind, uint32_t number);
int8_t pa_object_attribute_slot(PaAttributeKind kind, uint32_t number);
bool pa_slot_is_data_type_attribute(uint32_t slot);
bool pa_slot_is_function_type_attribute(uint32_t slot);
bool pa_slot_is_data_object_attribute(uint32_t slot);
bool pa_slot_is_function_object_attribute(uint32_t slot);
bool pa_memory_is_data_memory(uint32_t memory);
bool pa_memory_is_default(uint32_t memory);
// The slot of "__packed" (data type attribute 0), or -1.
int8_t pa_packed_attribute_bit();
bool pa_object_attribute_in_flag_set_b(uint32_t number, PaAttributeKind kind);
bool pa_data_object_attribute_in_flag_set_b(uint32_t n);
bool pa_function_object_attribute_in_flag_set_b(uint32_t n);
bool pa_weak_function_attribute_known();

// A 128-bit object attribute set, four words.
using pa_object_attribute_set = uint32_t[4];
// An attribute without a slot is an assertion.
bool pa_has_object_attribute(const pa_object_attribute_set set, PaAttributeKind kind, uint32_t number);
// False for an attribute the target did not register (no "__weak" without weak attributes).
bool pa_has_registered_object_attribute(const pa_object_attribute_set set, PaAttributeKind kind, uint32_t number);
void pa_set_object_attribute(pa_object_attribute_set set, PaAttributeKind kind, uint32_t number);
void pa_clear_object_attribute(pa_object_attribute_set set, PaAttributeKind kind, uint32_t number);
bool pa_variable_is_no_init(const pa_object_attribute_set set);
