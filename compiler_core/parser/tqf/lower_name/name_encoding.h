/* The grammar of external names: nested names of namespace and class members, local names of
   entities declared in routines, the encoding of types and of routines (name and parameter
   types), with the target's memory attributes and integer types as vendor qualifiers and vendor
   types. Templates are not encoded yet: they stop the compilation where they are met. */
#pragma once

#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/types/types.h"

/* The name of a variable or constant that lives in a namespace, class or enumeration: "N", its
   enclosing scopes, its name, "E" (directly in std: "St" and its name). */
void mangled_nested_name(mangling_state& state, const variable_entry* variable);
void mangled_nested_name(mangling_state& state, const constant_entry* constant);
/* The name of a class, enumeration or typedef with its enclosing scopes. */
void mangled_type_name(mangling_state& state, type_entry* type);
/* A routine's name with its enclosing scopes, then its parameter types (none with
   `no_parameter_types`). A constructor or destructor is written as its complete-object variant
   ("C1", "D1"); `variant_position`, when given, receives the position of its "C" or "D". */
void mangled_function_encoding(mangling_state& state, routine_entry* routine, bool no_parameter_types,
                               uint32_t* variant_position = nullptr);
void mangled_encoding_for_type(mangling_state& state, type_entry* type);
/* An integer as a literal: "L", the type, the value ("n" before a negative one) and "E". */
void mangled_integer_literal(mangling_state& state, constant_entry* constant);
/* Parameter `position` (1-based) of the template at `level`: "T_" for the first, "T0_" for the
   second and so on; only the function template's own level is written yet. */
void mangled_template_param_reference(mangling_state& state, int32_t level, intptr_t position);
/* The unqualified name of a routine: its source name, or the code of a constructor, destructor,
   conversion or operator function. */
void mangled_function_base_name(mangling_state& state, routine_entry* routine);
/* What names an entity declared in the routine: "Z", the routine's encoding, "E". */
void mangled_local_name_prefix(mangling_state& state, routine_entry* routine);
/* The ordinal of a local entity among the like-named local entities of its routine (nothing for
   an entity that is not local). */
void add_local_discriminator(mangling_state& state, const source_corresp* entity);

/* A routine with a name, or a constructor of a named or local class. */
bool routine_has_name_for_linkage(const routine_entry* routine);
/* `main` of the global namespace, which keeps its name. */
bool routine_is_main(const routine_entry* routine);

/* An enumeration type itself (a typedef of one is not). */
inline bool is_enumeration_entry(const type_entry* type) {
  return type->kind == tk_integer && (type->integer.int_flags & if_enum);
}
/* Whether an entity was declared in a routine body. */
bool entity_is_local(const source_corresp* entity);
/* Whether an entity lies in a namespace, is a class member or a scoped enumerator (its name then
   needs "N...E"). */
bool entity_has_qualified_scope(const source_corresp* entity);

/* What the encoders ask of the back-end adapter, installed before parsing: whether a memory
   is the default of its kind (the default code memory for code memories, the default data
   memory for the others); a default memory is never written. */
struct name_encoding_hook_table {
  bool (*memory_is_default_of_its_kind)(uint32_t memory);
};
extern name_encoding_hook_table name_encoding_hooks;
