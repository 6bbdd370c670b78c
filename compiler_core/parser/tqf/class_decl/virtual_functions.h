/* Virtual functions of the class being defined: which member functions are virtual, which
   functions of the bases they override (kept in the base records' override lists), and at the
   class's end the slots of its virtual function table and the warnings about base functions
   that its declarations hide. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

/* `virtual` on a member function declarator that may not have it: a constructor or a member
   of a union (377), a static member or an allocation function (314). Answers whether the
   function is declared virtual after all. */
bool check_virtual_member_specifier(class_def_state* class_state, const decl_parse_state* state,
                                    const id_locator* locator, uint8_t special_kind);

/* Makes the new member function virtual when declared so or when it overrides a virtual
   function of a base (checking each override and recording it), and the class polymorphic
   with it. Answers whether the function is virtual. */
bool check_virtual_member_function(class_def_state* class_state, routine_entry* routine, bool declared_virtual,
                                   const source_position* position);

/* A derived class's record of a base takes the overriders that its direct base's record of the
   same base (`inner`) names. */
void merge_override_lists(base_class_entry* record, const base_class_entry* inner);

/* At the class's end: the warnings about partly overridden and hidden virtual functions, then
   a table slot for every virtual function that did not take one from the primary base. */
void complete_virtual_functions(class_def_state* class_state);

/* The class's next table slot. The count is 16 bits and its last value marks "no slot", so a
   class that runs out of slots is told so (316) and numbering starts again at 0. */
int16_t next_table_slot(type_entry* class_type);

/* The member functions a class declares, in declaration order. */
routine_entry* member_routines(type_entry* class_type);

/* Whether `routine` would override `base_function`, were the one in a class derived from the
   other's: two destructors, or the same name and parameter types (a routine overrides itself). */
bool overrides(const routine_entry* routine, const routine_entry* base_function);

/* The class a base record stands for. */
type_entry* base_class_of(const base_class_entry* record);

/* Whether the result of a covariant overrider must move to become the overridden function's
   result: a pointer to a class whose base it converts to lies off offset 0, or through a
   virtual base. */
bool covariant_result_moves(routine_entry* overrider, routine_entry* overridden);

/* The function that overrides `base_function` in the class of `record`, or null. */
routine_entry* overrider_in(const base_class_entry* record, const routine_entry* base_function);
