/* The entries a class's tables hold in front of the offset to top for its virtual bases: the
   offset of each virtual base from the subobject the table belongs to, and, in the table of a
   virtual base, the offset from the virtual base to the final overrider of each of its virtual
   functions (what a thunk reached through the virtual base adds to `this`). Their places are
   the class's own, whatever the object it is part of: they count down from the slot below the
   offset to top, a primary base's first, so a class shares them with its primary chain. */
#pragma once

#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>
#include <vector>

/* A class with a table pointer: polymorphic, or with virtual bases. */
bool is_dynamic_class(type_entry* class_type);

/* One entry in front of a table's offset to top: the offset of a virtual base, or the offset
   of the final overrider of `function` (declared in the subobject `path` leads to from `owner`:
   the class whose table it is, or a virtual base on its primary chain). */
struct front_entry {
  type_entry* virtual_base;
  routine_entry* function;
  type_entry* owner;
  std::vector<base_class_entry*> path;
};
/* The entries of the class's tables, the one nearest the offset to top first (slot -3, then
   -4, ...); with `virtual_calls`, those of a table of the class as a virtual base. */
const std::vector<front_entry>& front_entries(type_entry* class_type, bool virtual_calls);
/* The slot (negative) of the offset of the virtual base in the class's tables. */
int32_t virtual_base_slot(type_entry* class_type, type_entry* virtual_base);
/* The slot (negative) of the offset of the final overrider of `function` (a virtual function of
   the class or of a base it reaches without a virtual step) in the class's table as a virtual
   base. */
int32_t virtual_call_slot(type_entry* virtual_base, routine_entry* function);
/* Whether the class's table as a virtual base has a virtual-call entry for `function`. */
bool has_virtual_call_entry(type_entry* virtual_base, routine_entry* function);

/* The virtual base on the class's primary chain (the nearest) whose table has a virtual-call
   entry for `function`, when the class shares its table with one; null otherwise. */
type_entry* virtual_primary_holding(type_entry* class_type, routine_entry* function);

/* The offset of the virtual base in the complete class. */
uint64_t virtual_base_offset(type_entry* complete, type_entry* virtual_base);
/* Where a base of a subobject (a record of the class of the subobject at `at` in the complete
   object) lies in the complete object: a virtual base where the complete class put it. */
uint64_t base_offset_in_complete(type_entry* complete, uint64_t at, base_class_entry* record);
/* Whether the virtual base shares the storage and table of a subobject that has it as its
   primary base: `holder` (at `at` in the complete object) or one of its bases. A construction
   group asks for the base it is made for, which holds only its own subobjects. */
bool virtual_base_is_shared(type_entry* complete, type_entry* holder, uint64_t at, type_entry* virtual_base);

/* Each unit computes the entries afresh. */
void virtual_base_entries_reset_unit();
