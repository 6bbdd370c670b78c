// The front-end hooks that decide conversions between pointers into different memories: whether
// two pointers share a representation, which pointer type a conversion gives (the target's
// rules after the checks on pointee kinds, packing and function type attributes), and whether
// the target lets one pointer be reinterpreted as the other; and whether a conversion between an
// integer and a pointer keeps the value's bits.
#pragma once

#include <cstdint>

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"

// Whether pointers to the two pointees have the same representation: equal type codes of the
// pointers when both pointees are in memories of their own, else yes; error pointees, template
// parameters and dependent classes compare memories only.
bool PaMemoryAttributesCompatible(type_entry* pointeeA, type_entry* pointeeB);

// The target's verdict on converting a value of one type to the other (an integer made a
// pointer, a pointer made an integer or another pointer), asked by the two type codes: 0 refused,
// 1 the bits stay as they are, anything else allowed with a change of representation. Arrays and
// classes are refused; error types pass as they are.
uint8_t PaMemoryAttributeConversion(type_entry* from, type_entry* to);

// The front end's message identifier of a target's conversion message: the first prefix
// letter in bits 24-31, the second in bits 16-23, the number in bits 0-15; 0 when the target
// said nothing.
int32_t pa_message_id_from_code(const PaTargetControl::ConversionMessage& message);

// The pointer type that converting `source` to `target` gives, or null when refused. With
// `resultWanted` (explicit conversions) the target's result type, else `target` when the
// target allows the conversion. A message the target left goes to `message`.
type_entry* PaPointerConversionType(type_entry* source, type_entry* target, bool resultWanted, int32_t* message);

// Whether the target lets `source` be reinterpreted as `target`; error and template types
// always may. A message the target left with its yes goes to `message`.
bool PaQualifierConversionAllowed(type_entry* source, type_entry* target, int32_t* message);

// Whether a pointer to the class in the memory of `from` converts to one in the memory of `to`
// (the default data memory for qualifiers without one), as the target converts pointers; error
// and dependent classes always do.
bool PaClassPointerConverts(type_entry* classType, qualifier_set from, qualifier_set to);
