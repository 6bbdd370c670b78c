// Applying extended keywords: memory, type and object attribute keywords to the qualifier
// word or attribute set of a declaration, and the front end's hook that makes a qualified
// type, which asks the target for types in a memory and for types with type attributes.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

#include <functional>

// Whether a declaration allows the attribute of a slot.
using pa_slot_predicate = std::function<bool(uint32_t slot)>;

type_entry* pa_apply_qualifiers(type_entry* type, qualifier_set requested);
// The type placed in `memory`; `message` receives the error to give when the memory does not
// suit the kind of type (the type is then answered unchanged).
type_entry* pa_type_in_memory(type_entry* type, uint32_t memory, int32_t* message);

// Each answers 0 when the keyword was refused, else 1.
int pa_apply_memory_keyword(const PaKeywordRecord& keyword, qualifier_set* word);
int pa_apply_type_keyword(const PaKeywordRecord& keyword, const pa_slot_predicate& allowed, qualifier_set* word);
int pa_apply_object_keyword(const PaKeywordRecord& keyword, const pa_slot_predicate& allowed,
                            pa_object_attribute_set set);

qualifier_set pa_combine_qualifiers(qualifier_set declared, qualifier_set added, bool report);
// The memory and type attributes a declaration wrote before its type, combined with the
// declared type's own (the declaration's memory wins) and applied to it.
void pa_apply_declared_qualifiers(type_entry** type, qualifier_set declared);
// The type of a field selected from an object of a packed class: the member type with the
// packed data type attribute (as it is when the target has none).
type_entry* PaPackedFieldType(type_entry* member, type_entry* packedClass);
// Merges a new declaration's attributes into the old set; answers whether a conflict was found.
bool pa_merge_object_attributes(pa_object_attribute_set old_set, const pa_object_attribute_set new_set,
                                bool definition, bool check);
