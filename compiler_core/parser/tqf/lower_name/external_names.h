/* The external names of a translation unit's entities, assigned at the wrap-up of its scopes
   when the unit is lowered. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <string>

/* Names the current unit's types, then its routines and the variables of its namespaces and
   classes. */
void assign_external_names();
/* Name one entity, unless it has an external name already or keeps its source name: a class,
   enumeration or typedef; a routine; a variable of a namespace or class; a named or
   enumeration constant of a class, namespace or scoped enumeration. */
void assign_type_external_name(type_entry* type);
/* The external name a class has or will be given, without giving it: while the unit is still
   read, the class's own name must stay the one the source uses. */
std::string class_external_name_text(type_entry* class_type);
void assign_routine_external_name(routine_entry* routine);
void assign_variable_external_name(variable_entry* variable);
void assign_constant_external_name(constant_entry* constant);
/* Gives an unnamed class or enumeration a routine's name needs before the unit's names are
   given out its made-up name, after those of the unnamed types declared in the unit's
   namespaces so far, in the order the name pass takes them. */
void name_unnamed_type_early(type_entry* type);
/* Names the local types of a routine body and the members of its local classes, before the
   body is lowered (the routine's own name follows at the unit's wrap-up). */
void name_local_types_and_scopes(il_scope* body_scope);
/* The name of a routine's static variable that moves to file scope: "_Z", "Z", the routine's
   encoding, "E", the variable's name and its ordinal among the like-named locals of the
   routine. */
void assign_promoted_static_name(variable_entry* variable, routine_entry* routine);
/* The variants of a constructor or destructor. */
enum routine_variant_kind : uint8_t {
  rvk_complete_object = 1,
  rvk_base_object = 2,
  rvk_deleting = 3, /* destructors only */
};
/* Names a variant copy of a constructor or destructor after its base routine: the digit after
   the "C" or "D" becomes 1 (complete object), 2 (base object) or 0 (deleting destructor). */
void assign_routine_variant_name(routine_entry* variant, routine_entry* base, uint8_t variant_kind);
/* Names a thunk that adds `adjustment` bytes to `this` before it calls `target`: "_ZTh", the
   adjustment (a leading "n" for a negative one), "_", then the target's name without its "_Z". */
void assign_thunk_external_name(routine_entry* thunk, routine_entry* target, int64_t adjustment);
/* Names a thunk that adds `adjustment` bytes to `this`, then the offset found `entry_offset`
   bytes from the address point of the table `this` then points at: "_ZTv", the two numbers
   (each with "n" when negative) each followed by "_", then the target's name without "_Z". */
void assign_virtual_thunk_external_name(routine_entry* thunk, routine_entry* target, int64_t adjustment,
                                        int64_t entry_offset);
/* A move of a pointer by a thunk: `fixed` bytes, and with `reads_table` the offset found
   `entry_offset` bytes from the address point of the table the pointer points at. */
struct thunk_offset {
  int64_t fixed;
  bool reads_table;
  int64_t entry_offset;
};
/* Names a thunk that also converts the target's result: "_ZTc", the move of `this`, then the
   move of the result (each "h", the fixed bytes and "_", or "v", the fixed bytes, "_", the entry
   offset and "_" when it reads a table), then the target's name without "_Z". */
void assign_covariant_thunk_external_name(routine_entry* thunk, routine_entry* target, const thunk_offset& this_move,
                                          const thunk_offset& result_move);
/* Registers the per-unit count of made-up type names. */
void lower_name_one_time_init();
/* No name is being built when a compilation starts, also after one that stopped in a name. */
void lower_name_init_for_compilation();
