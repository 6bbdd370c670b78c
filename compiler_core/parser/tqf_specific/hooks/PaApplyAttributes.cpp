// Extended keywords applied to declarations and types. A qualified type is made in steps: the
// memory part first (the target places the type in the memory), then the type attributes one
// bit at a time (the target makes the attributed type), and what remains goes to the front
// end's own qualification. A refused step leaves the type as it was and drops that part.
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

// Turns extended keywords into bits of a qualifier word or attribute set, and turns a qualifier
// word into a type with the target's help. The keyword functions just record bits and warn about
// repeats; no type is made there. pa_apply_qualifiers then works through the word in a loop,
// memory first and type attributes after it, and leaves the rest to qualified_type. Each step
// takes its part out of the request whether or not the target agreed, which lets the loop end.
// Target failures arrive as PaTargetControl::Failure and are passed to pa_check_target_failure.
constexpr int32_t kAttributeNotAllowed = 2104;       // the type attribute %sq is not allowed on this declaration
constexpr int32_t kMemoryDuplicated = 2113;          // memory attribute duplicated
constexpr int32_t kTypeAttributeDuplicated = 2115;   // type attribute duplicated
constexpr int32_t kObjectAttributeDuplicated = 2116; // object attribute duplicated
constexpr int32_t kDuplicateQualifier = 2126;        // duplicate type qualifier
constexpr int32_t kNotOnFunctionTypes = 2143;
constexpr int32_t kNotOnObjectTypes = 2144;
constexpr int32_t kNotAvailable = 2145;

// Slots 0 to 63, the first two words of an object attribute set, are merged between declarations,
// although the set holds slots up to 127.
constexpr uint32_t kObjectBitsMerged = 64;

[[noreturn]] void slot_out_of_range(const char* where) {
  report_assertion_failure("PaTQF", __LINE__, where, "attribute slot outside its set");
}

// The qualifiers a type carries itself: those of its typedef and array layers.
qualifier_set own_qualifiers(type_entry* type) {
  if (type->kind == tk_typeref || type->kind == tk_array) return cumulative_type_qualifiers(type, false);
  // For other kinds the whole request therefore counts as a difference.
  return empty_qualifier_set;
}

// Clears the flag and the number together, so that no stale memory number stays in the word.
qualifier_set without_memory(qualifier_set word) {
  word.qualifiers &= ~(tq_memory | tq_memory_number_mask);
  return word;
}

const char* memory_name(uint32_t memory) {
  const char* name = pa_memory_attribute_name(memory);
  return name ? name : "";
}

const char* type_attribute_name(uint32_t slot) {
  const char* name = pa_type_attribute_name(slot);
  return name ? name : "";
}

// The type with the type attribute of `slot`, from the target; null when it gives none.
PaType* attributed_type(PaType* type, uint32_t slot) {
  PaTargetStuff& target = PaTargetStuff::Instance();
  const source_position* position = diag_token_position();
  if (type_is_routine(type->FrontEndType())) {
    // Function attributes 0 to 3 have target calls of their own. From 4 on the target counts from
    // zero again, so number 6 is passed as 2. The pa_no_slot case keeps a slot that is no function
    // attribute from reaching that subtraction.
    switch (uint8_t number = pa_type_attributes().NumberAt(PaAttributeKind::Function, slot)) {
      case 0: return target.InterruptFunctionType(type, position);
      case 1: return target.MonitorFunctionType(type, position);
      case 2: return target.TrapFunctionType(type, position);
      case 3: return target.TaskFunctionType(type, position);
      case pa_no_slot: return nullptr;
      default: return target.FunctionTypeAttributeType(type, number - 4u, position);
    }
  }
  uint8_t number = pa_type_attributes().NumberAt(PaAttributeKind::Data, slot);
  if (number == pa_no_slot) return nullptr;
  // "__packed" changes nothing on a type that is byte-aligned anyway.
  if (number == 0) return type->Alignment() < 2 ? type : type->WithPacked();
  // Number 0 was dealt with above, so the target's own count starts at 1: number 3 is passed as 2.
  return target.DataTypeAttributeType(type, number - 1u, position);
}

// Applies the lowest type attribute bit of the requested word and takes it out of the word.
type_entry* apply_type_attribute_bit(type_entry* type, qualifier_set* requested) {
  // __builtin_ctz is undefined for zero, so an empty word has to be stopped here.
  if (requested->extended == 0) report_assertion_failure("PaTQF", __LINE__, "pa_apply_type_attribute_bits:", "no bit");
  uint32_t slot = uint32_t(__builtin_ctz(requested->extended));
  try {
    if (PaType* result = attributed_type(pa_type_for(type), slot)) type = result->FrontEndType();
    else diag_error_with_string(kAttributeNotAllowed, type_attribute_name(slot));
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
  }
  // The bit goes after a refusal or a failure too; otherwise the caller's loop would meet it again
  // at each turn. With extended at 0x14, slot 2 is handled first and 0x10 remains with tq_extended
  // still set; the next turn takes slot 4, and the flag goes with the last bit.
  requested->extended &= ~(1u << slot);
  if (requested->extended == 0) requested->qualifiers &= ~tq_extended;
  return type;
}

}  // namespace

type_entry* PaPackedFieldType(type_entry* member, type_entry*) {
  if (type_is_error(member)) return member;
  // Data attribute 0 is the packed one, the same number that attributed_type tests for.
  return pa_type_for(member)->WithTypeAttribute(PaTypeAttributeSelector::Data, 0)->FrontEndType();
}

// There are three outcomes: a mismatch sets the message and answers the type unchanged, a refusal
// by the target answers null with the message untouched, and success answers the placed type. The
// message is written just on a mismatch, so the caller must set it to 0 first. A target failure
// passes through to the caller.
type_entry* pa_type_in_memory(type_entry* type, uint32_t memory, int32_t* message) {
  bool routine = type_is_routine(type);
  bool data_memory = pa_memory_is_data_memory(memory);
  if (!routine && !data_memory) {
    *message = kNotOnObjectTypes;
    return type;
  }
  if (routine && data_memory) {
    *message = kNotOnFunctionTypes;
    return type;
  }
  PaType* placed =
      PaTargetStuff::Instance().MemoryAttributeType(pa_type_for(type), uint8_t(memory), diag_token_position());
  return placed ? placed->FrontEndType() : nullptr;
}

type_entry* pa_apply_qualifiers(type_entry* type, qualifier_set requested) {
  for (;;) {
    // These types go to qualified_type with the whole remaining request, without asking the
    // target. The test is inside the loop because a turn can replace the type.
    if (type_is_error(type) || (cplusplus_mode() && type_is_template_param(type)))
      return qualified_type(type, requested.qualifiers, requested.extended);
    // Computed afresh at each turn, since both the type and the request change.
    qualifier_set difference = qualifier_difference(own_qualifiers(type), requested);
    if (difference.qualifiers & tq_memory) {
      uint32_t memory = memory_attribute_of(requested);
      // Taken out before the target is asked, so that each way out of the try block, the exception
      // included, goes on without the memory part.
      requested = without_memory(requested);
      try {
        int32_t message = 0;
        type_entry* placed = pa_type_in_memory(type, memory, &message);
        if (message) {
          diag_error_with_string(message, memory_name(memory));
        } else if (!placed) {
          diag_error_with_string(kAttributeNotAllowed, memory_name(memory));
        } else {
          // An error type ends the work at once, and the remaining qualifiers are dropped.
          if (type_is_error(placed)) return placed;
          type = placed;
        }
      } catch (const PaTargetControl::Failure&) {
        pa_check_target_failure();
      }
      continue;
    }
    if (difference.qualifiers & tq_extended) {
      type = apply_type_attribute_bit(type, &requested);
      continue;
    }
    return qualified_type(type, requested.qualifiers, requested.extended);
  }
}

int pa_apply_memory_keyword(const PaKeywordRecord& keyword, qualifier_set* word) {
  if (keyword.message == kNotAvailable) {
    diag_with_strings_at(ds_discretionary_error, kNotAvailable, diag_token_position(), keyword.text.c_str(),
                         keyword.explanation.c_str());
    return 0;
  }
  // This tests just the flag, so a second memory keyword draws the warning even if it names the
  // same memory. The keyword is still accepted.
  if (word->qualifiers & tq_memory) diag_warning(kMemoryDuplicated);
  *word = with_memory_attribute(*word, keyword.number);
  return 1;
}

int pa_apply_type_keyword(const PaKeywordRecord& keyword, const pa_slot_predicate& allowed, qualifier_set* word) {
  uint32_t slot = keyword.slot;
  // The attributes live in one 32-bit word, and a shift by 32 or more would be undefined.
  if (slot > 31) slot_out_of_range("pa_apply_type_keyword:");
  if (!allowed(slot)) {
    diag_error_with_string(kAttributeNotAllowed, type_attribute_name(slot));
    return 0;
  }
  // Different type attributes add up silently; the warning is for the same slot written twice.
  if ((word->qualifiers & tq_extended) && (word->extended >> slot & 1u)) diag_warning(kTypeAttributeDuplicated);
  word->qualifiers |= tq_extended;
  word->extended |= 1u << slot;
  return 1;
}

int pa_apply_object_keyword(const PaKeywordRecord& keyword, const pa_slot_predicate& allowed,
                            pa_object_attribute_set set) {
  uint32_t slot = keyword.slot;
  if (!allowed(slot)) {
    const char* name = pa_object_attribute_name(slot);
    diag_error_with_string(kAttributeNotAllowed, name ? name : "");
    return 0;
  }
  if (slot > 127) slot_out_of_range("pa_apply_object_keyword:");
  // Slot 70, for example, is bit 6 of word 2.
  uint32_t bit = 1u << (slot % 32);
  if (set[slot / 32] & bit) {
    diag_warning(kObjectAttributeDuplicated);
    // A repeated attribute counts as accepted, unlike one that the declaration does not allow.
    return 1;
  }
  set[slot / 32] |= bit;
  return 1;
}

qualifier_set pa_combine_qualifiers(qualifier_set declared, qualifier_set added, bool report) {
  // The warnings do not stop the combination, and with report false the result is the same.
  if (report && (declared.qualifiers & added.qualifiers & tq_cvr)) diag_warning(kDuplicateQualifier);
  if (report && (declared.qualifiers & added.qualifiers & tq_memory)) diag_warning(kMemoryDuplicated);
  return combine_qualifier_sets(declared, added);
}

void pa_apply_declared_qualifiers(type_entry** type, qualifier_set declared) {
  if (type_is_error(*type)) return;
  qualifier_set own = own_qualifiers(*type);
  // The order of the arguments matters: the declaration's word goes first so that its memory wins.
  qualifier_set wanted = pa_combine_qualifiers(declared, own, true);
  // When the declaration adds nothing, the type entry stays as it is and the target is not asked.
  if (!same_qualifiers(wanted, own)) *type = pa_apply_qualifiers(*type, wanted);
}

bool pa_merge_object_attributes(pa_object_attribute_set old_set, const pa_object_attribute_set new_set,
                                bool definition, bool check) {
  // A definition drops these attributes from the earlier declarations before the comparison. They
  // survive only if the new set has them, and their absence there is no conflict.
  if (definition && pa_weak_function_attribute_known()) {
    pa_clear_object_attribute(old_set, PaAttributeKind::Function, 3);
    if (pa_object_attributes().SlotOf(PaAttributeKind::Data, 2) != pa_no_slot)
      pa_clear_object_attribute(old_set, PaAttributeKind::Data, 2);
  }
  bool conflict = false;
  for (uint32_t bit = 0; bit < kObjectBitsMerged; ++bit) {
    uint32_t mask = 1u << (bit % 32);
    bool in_old = old_set[bit / 32] & mask;
    bool in_new = new_set[bit / 32] & mask;
    // Presence on either side alone is enough for a conflict, but just for slots in flag set A.
    // The merge goes on after a conflict.
    if (check && in_old != in_new && pa_object_attributes().InFlagSetA(bit)) conflict = true;
    if (in_new) old_set[bit / 32] |= mask;
  }
  // Slots 64 to 127 are not carried from one declaration to the next: the old bits are cleared and
  // the new ones are not copied.
  old_set[2] = old_set[3] = 0;
  return conflict;
}
