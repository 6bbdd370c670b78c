/* The special member and allocation functions a construct needs: the default constructor, the
   copy constructor, the copy assignment operator and the destructor of a class, the usual
   deallocation function and the one matching a (placement) allocation function, with the
   class-level errors; and the compiler's predeclared routines, among them the global operator
   new and delete for every memory attribute of the target. */
#pragma once

#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Bits of a class symbol supplement's second flag byte kept for the special members. */
inline constexpr uint8_t csf_generate_default_constructor = 0x01;
inline constexpr uint8_t csf_destructor_suppressed = 0x02;
/* Bits of a class type's fourth flag byte. */
inline constexpr uint8_t cf4_trivial_copy_available = 0x10;
inline constexpr uint8_t cf4_suppressed_destructor_needed = 0x80;
inline constexpr uint8_t cf4_ignores_memory_attributes = 0x40;
/* Routine flag byte 3, above the use marks of the end-of-scope checks (0x01-0x10): a routine
   the compiler declared itself, the routine of a constructor that needs no call, a destructor
   whose calls are suppressed. */
inline constexpr uint8_t routine_compiler_declared = 0x20;
inline constexpr uint8_t routine_trivial = 0x40;
inline constexpr uint8_t routine_destructor_suppressed = 0x80;

/* Operator kinds of the allocation functions. */
enum allocation_operator_kind : uint8_t {
  aok_new = 1,
  aok_delete = 2,
  aok_array_new = 3,
  aok_array_delete = 4,
};

struct special_member_settings_record {
  /* The emulated version of the other vendor's compiler; 1400 by default. */
  int32_t microsoft_version;
  /* Exception specifications are in use: the delete forms get an empty one. */
  bool exception_specifications;
};
extern special_member_settings_record special_member_settings;

/* What the selection asks of the target, the class code and expression processing. */
struct special_member_hook_table {
  /* The target's memory attributes in its order, ending with 255. */
  const uint8_t* (*memory_attributes)();
  /* The size type of a memory; the default data memory's is the ordinary size type. */
  type_entry* (*size_type_of_memory)(uint8_t memory);
  /* Whether a pointer to the class in one memory converts to one in the other. */
  bool (*class_pointer_converts)(type_entry* class_type, qualifier_set from, qualifier_set to);
  /* The default data memory attribute. */
  uint8_t (*default_data_memory)();
  /* The memory objects of the class are allocated in when their type names none. */
  uint8_t (*class_allocation_memory)(type_entry* class_type);
  /* The pointer to void in the memory: what allocation functions of the memory return and
     deallocation functions take. */
  type_entry* (*pointer_to_void_in)(uint8_t memory);
  /* Declares the default constructor implicitly; null when it cannot be. */
  routine_entry* (*declare_implicit_default_constructor)(type_entry* class_type);
  /* Records a reference to a special member and checks its access. */
  void (*record_reference)(routine_entry* routine, const source_position* position, bool check_access);
  /* Whether a member function is a copy assignment operator, with the form of its parameter. */
  bool (*is_copy_assignment_operator)(routine_entry* routine, type_entry* class_type, bool* by_reference,
                                      qualifier_set* referenced, bool* names_base);
  /* The copy constructor chosen for copying an object of the qualifiers, with the outcome. */
  routine_entry* (*select_copy_constructor)(type_entry* class_type, qualifier_set qualifiers, bool* ambiguous,
                                            bool* overload_error);
};
extern special_member_hook_table special_member_hooks;

bool is_usual_deallocation_form(routine_entry* routine);
symbol_entry* select_usual_deallocation_function(symbol_entry* symbol, uint8_t memory, bool* ambiguous);
/* Of the deallocation functions `found`, the one matching the allocation function `routine`:
   the usual one for an allocation function of the size alone, else the one whose parameters
   after the first are those of `routine`; null for none, or with `ambiguous` set. */
symbol_entry* deallocation_matching(symbol_entry* found, routine_entry* routine, bool* ambiguous);
symbol_entry* select_routine_callable_without_arguments(symbol_entry* symbol, bool* ambiguous);

/* Copying an object of the class copies its bytes: its copy constructor is trivial (or implicit
   and would be). */
bool class_copies_bitwise(type_entry* class_type);
/* The class declares a destructor, or the compiler declared one for its members or bases. */
bool class_has_destructor(type_entry* class_type);
/* Constructors are recorded for the class: its objects are built by calling one. */
bool class_declares_constructors(type_entry* class_type);
symbol_entry* find_default_constructor(type_entry* class_type, bool* ambiguous, bool* no_call_needed);
/* With `error` given, errors set it instead of being reported. */
routine_entry* default_constructor_for(type_entry* class_type, const source_position* position, bool* error);
routine_entry* destructor_for(type_entry* class_type, const source_position* position, bool* error);
routine_entry* copy_constructor_or_error(type_entry* class_type, qualifier_set qualifiers,
                                         const source_position* position, bool* error, bool quiet_if_trivial);
symbol_entry* select_copy_assignment_operator(type_entry* class_type, qualifier_set qualifiers, uint8_t memory,
                                              bool* ambiguous, bool* by_value);
/* The memory of an object so qualified: its memory attribute, else the default data memory. */
uint8_t memory_of_qualifiers(qualifier_set q);
bool this_memory_attribute_matches(symbol_entry* symbol, uint8_t memory);
type_entry* pointer_to_void_in_memory(uint8_t memory);

symbol_entry* predeclare_routine(id_locator* locator, type_entry* routine_type);
symbol_entry* global_operator_new_or_delete_symbol(uint8_t operator_kind, uint8_t memory);
/* The name of an allocation or deallocation operator: "operator new" and the like. */
const char* operator_name(uint8_t operator_kind);
/* The routine (or overload set) of that name declared at file scope, or null. */
symbol_entry* file_scope_routine_named(identifier_entry* identifier);
void predeclare_global_new_delete(uint8_t operator_kind);

void special_members_one_time_init();
