/* Constants moved along the class hierarchy: a pointer to a derived class converted to one of
   its bases (the base subobject's offset added), a pointer to a base cast back to the derived
   class (the offset subtracted), and pointers to members moved between a class and its bases.
   The messages carry class names, so they are issued here at once, unless the caller takes the
   message back through `message_or_null` (then nothing is issued and the number is stored). */
#pragma once

#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

/* `base` relates the class `source` points to (derived) and the base. `target_class` is the
   base class type asked for, whose qualifiers the result keeps when it is a typedef or array.
   `force` treats a null pointer as an address. `failed`: a virtual base step whose offset is
   not known at translation time (the object's complete type is unknown). */
void fold_base_class_conversion(constant_entry* source, base_class_entry* base, type_entry* target_class,
                                constant_entry* result, bool check_access, bool check_ambiguity, bool implicit,
                                bool force, bool* failed, const source_position* position, int32_t* message_or_null);
/* `base` relates the derived class (the result points to) and the class `source` points to. */
void fold_derived_class_cast(constant_entry* source, base_class_entry* base, constant_entry* result,
                             const source_position* position, bool implicit, int32_t* message_or_null);

/* Whether a pointer to member may move between the classes `base` relates, towards the base
   (`to_base`) or the derived class: 286/287 for an ambiguous base, 916/804 for a path through
   a virtual base (false after either); an inaccessible base is reported and allowed. */
bool ptr_to_member_conversion_allowed(base_class_entry* base, bool to_base, bool check_access,
                                      const source_position* position, int32_t* message_or_null);
/* How far the base subobject lies from the start of the derived class (no virtual step). */
uint64_t ptr_to_member_base_offset(const base_class_entry* base);
/* A pointer to member of a derived class made one of a base class (`base` relates them), and
   the reverse; `result` already has the new type. False: the member's offset has no base
   record in the new class, and the conversion stays to run time. */
bool conv_ptr_to_member_to_base(constant_entry* source, base_class_entry* base, constant_entry* result,
                                const source_position* position, int32_t* message_or_null);
bool conv_ptr_to_member_to_derived(constant_entry* source, base_class_entry* base, constant_entry* result,
                                   bool check_access, const source_position* position, int32_t* message_or_null);
/* Moves the class a pointer-to-member constant belongs to by `base_offset` towards a base
   (subtracting) or a derived class (adding), relinking the base record that places the
   member's class in the new class. False when no record does. */
bool adjust_ptr_to_member_offset(constant_entry* source, constant_entry* result, uint64_t base_offset, bool to_base);
