/* The special member functions the compiler declares for a C++ class when it is completed. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/* What the implicit members ask of the target, installed before parsing: the memories of the
   copy assignment variants by position (255 past the end): with `every_memory` every memory
   with a pointer representation of its own, else the memories the target gives assignments. */
struct implicit_member_hook_table {
  uint8_t (*assignment_memory)(size_t index, bool every_memory);
};
extern implicit_member_hook_table implicit_member_hooks;

/* Decides which special members the class needs and declares them; the class summary records
   the class's copy operations and whether it is an aggregate and plain old data. */
void declare_implicit_members(class_def_state* class_state);

/* A base or member subobject of the class passes on what its own class needs: destruction, and
   default construction (a call, or constructors none of which is a default one). */
void note_subobject_needs(class_def_state* class_state, type_entry* subobject_class);

/* The classes whose subobjects an object of the class holds: its direct bases, then the
   classes of its fields (arrays by their elements). */
std::vector<type_entry*> subobject_classes(type_entry* class_type);

/* Whether the member function of the class is a copy assignment operator: one parameter, the
   class or a base of it (`names_base`), by value or by reference (`by_reference`, with the
   qualifiers it refers with). */
bool copy_assignment_form(routine_entry* routine, type_entry* class_type, bool* by_reference,
                          qualifier_set* referenced, bool* names_base);

/* Whether a completed class is plain old data (what its summary says). */
bool class_is_pod(type_entry* class_type);
