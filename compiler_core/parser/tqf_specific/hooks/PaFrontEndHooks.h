// The front-end hooks on memories and pointers: what the front end asks of the target while
// it makes types (the largest object of a memory, the default memory of a pointee).
#pragma once

#include <cstdint>

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

// The largest object size in the type's memory (the default data memory for a type without a
// memory attribute): the range of the index type of a pointer to void in that memory, halved
// for a half-size memory; all ones in 32 bits for the error type.
uint64_t PaMaxObjectSize(type_entry* type);

// The size of a pointer to the type and its alignment: those of the type's memory (size 1 for
// a memory described with size 0); size and alignment 1 without a memory attribute.
uint64_t PaPointerSizeAndAlignment(type_entry* pointedTo, uint8_t* alignment);

// The integer kind of sizes of objects of the type: the unsigned counterpart of the index type
// of a pointer to it; the front end's size_t kind where no pointer to the type can be made.
uint8_t PaSizeIntKindForType(type_entry* type);

// Data type attributes (the slots of a qualifier set's extended word) may stay on a structure
// declared without declarators; a function type attribute never applies to one.
bool PaStructTypeAttributesAllowed(uint32_t typeAttributes);

// The pointee type with the memory attribute the target gives it by default (a class declared in
// a memory first takes that memory), settled; the error type or null (with `report`, message
// 2111 first) when the target gives none. A message the target throws instead is delivered with
// `report` (and replaces 2111), else dropped; one that is no error leaves the pointee as it was.
// A class that depends on template parameters is answered unchanged.
type_entry* PaDefaultMemoryPointee(type_entry* type, bool report);

// The integer type of the difference of two pointers: the wider of their memories' index
// types (the front end's offset type when neither memory has one); the error type when either
// pointer involves it.
type_entry* PaPointerDifferenceType(type_entry* left, type_entry* right);

// A class that depends on template parameters: it has no memory or representation of its own yet.
bool pa_is_dependent_class(type_entry* type);

// A parameter type with its qualifiers folded in, as the routine's parameter variables have it:
// in the memory the target gives the routine's automatic data unless it names a memory itself.
// The error type and template parameters are answered unchanged.
type_entry* PaParameterType(type_entry* qualified, routine_entry* routine);

// A pointer argument after the default promotions: the pointer to the pointee without its
// memory when the target converts the pointer to that, else the pointer itself.
type_entry* PaPromotedPointer(type_entry* pointer);

// The value of an integer constant converted to a pointer type: read with the width and
// signedness of the constant's own type, cut to the pointer's size.
uint64_t PaIntegerConstantAsPointer(constant_entry* constant, type_entry* pointer);
