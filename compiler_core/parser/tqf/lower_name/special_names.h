/* Names of the objects and types the lowering makes for classes: virtual tables, type
   information objects and their name strings, VTTs, the structure tag of a lowered class and
   the structure that lays a class out as a base subobject. The texts returned lie in the
   mangling buffer and stay valid until the next name starts; callers that keep one copy it. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* "_Z", the two-letter prefix ("TI" type information object, "TS" its name string, "TT" VTT),
   then the type's encoding. */
const char* mangled_special_name(const char* prefix, type_entry* type);
/* The type's encoding alone (the text of a type information name). */
const char* mangled_type_encoding_text(type_entry* type);
/* The class's type name without "_Z" (the structure tag of a lowered class). */
const char* mangled_class_type_text(type_entry* class_type);
/* The virtual table of a class, "_ZTV" and its type name. A class's tables form one group,
   the tables of its base subobjects included: none has a name of its own. */
const char* mangled_vtable_name(type_entry* class_type);
/* The table group a complete class's constructors give a base subobject while they build it:
   "_ZTC", the complete class's type name, the subobject's offset, "_", the base's type name. */
const char* mangled_construction_vtable_name(type_entry* complete, uint64_t offset, type_entry* base_class);
/* Gives the structure that lays a class out as a base subobject the external name "__SO__" and
   the class's type name. */
void name_subobject_type(type_entry* class_type, type_entry* subobject_type);
/* A label the back end derives from a routine (`entity_kind` iek_routine) or a variable
   (iek_variable): "_ZZ", the routine's external name without its "_Z" (a name without one as a
   source name) or the variable's nested name, "E", then the label as a source name. */
const char* mangled_symbol_based_label(void* entity, uint8_t entity_kind, const char* label);
