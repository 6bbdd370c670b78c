/* Run-time support routines that lowered code calls (memset, memcpy, the storage routines of
   variable-length arrays, ...): each is declared on its first use in a translation unit and
   cached in a slot of its own, so a unit declares only what it uses, once. Also the calls of
   such routines and of ordinary routines, and the small constants the initialization lowering
   builds around them. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>
#include <vector>

struct insert_location;

/* The number of memory attributes a per-memory family can hold. */
inline constexpr uint32_t memory_attribute_count = 255;
/* A per-memory family: one routine per memory-attribute number, made on first use. */
using memory_attribute_routine_table = routine_entry* [memory_attribute_count];

/* The array run-time routines beside the plain construction and destruction, one family each. */
enum array_routine_family : uint8_t {
  arf_ctor_with_dtor,
  arf_ctor_cookie,
  arf_new_cookie,
  arf_new_cookie_nodtor,
  arf_new_nocookie,
  arf_new_cookie_noctor,
  arf_new_cleanup,
  arf_new_sized_cleanup,
  arf_delete,
  arf_delete_sized,
  arf_delete_sized_nodtor,
  arf_dtor_cookie,
  arf_copy,
  arf_copy_with_dtor,
  arf_count
};

/* Each unit's cache of the run-time routines and types the lowering declared. */
struct runtime_routine_cache {
  memory_attribute_routine_table* memset_routines;
  memory_attribute_routine_table* array_constructor_routines;
  memory_attribute_routine_table* array_destructor_routines;
  memory_attribute_routine_table* array_routines[arf_count];
  routine_entry* memcpy_routine;
  routine_entry* vla_alloc_routine;
  routine_entry* vla_dealloc_routine;
  routine_entry* allocate_exception_routine;
  routine_entry* begin_catch_routine;
  routine_entry* get_exception_ptr_routine;
  routine_entry* unwind_control_block_routine;
  routine_entry* throw_routine;
  routine_entry* rethrow_routine;
  routine_entry* end_catch_routine;
  /* The unwind control block, saved once until a handler is entered. */
  variable_entry* saved_unwind_control_block;
  /* void (*)(void*) and void (*)(void*, void*). */
  type_entry* object_routine_pointer_type;
  type_entry* copy_routine_pointer_type;
};
extern runtime_routine_cache runtime_routines;

/* Routines the compiler declares or generates are listed at file scope. */
void add_to_file_scope_routines(routine_entry* routine);
/* A routine of the type that the compiler declares at file scope for calls it makes itself:
   external, no storage class, compiler-generated, known to the back end. In the current region. */
routine_entry* declare_runtime_routine(const char* name, type_entry* routine_type);

/* The target's run-time name for a routine of the "__aeabi_" family: the target's prefix
   instead of those eight characters. Any other name, and null, comes back unchanged. */
const char* runtime_routine_name(const char* name);
/* The cached routine, or a new external declaration whose parameters take the types of the
   first call's arguments. */
routine_entry* make_runtime_routine(const char* name, routine_entry** slot, type_entry* return_type,
                                    expr_node* arguments);
/* The mapped name for the default memory; for another memory its keyword, then the mapped name
   without its first '_'. */
const char* memory_attribute_routine_name(const char* name, uint32_t memory);
routine_entry* make_memory_attribute_runtime_routine(memory_attribute_routine_table** table, type_entry* pointer_type,
                                                     const char* name, type_entry* return_type, expr_node* arguments);
/* An external routine the unit declares at file scope with that name and a type identical to
   the given one, or null: a routine of the unit's own (static) or of another type is no
   declaration of the routine meant. */
routine_entry* declared_external_routine(const char* name, type_entry* routine_type);
/* The same, asked only in C++. */
routine_entry* find_existing_runtime_routine(const char* name, type_entry* routine_type);
using declared_routine_lookup = routine_entry* (*)(const char* name, type_entry* routine_type);
/* The cached routine, else one declared with the name kept as it is and the parameter types in
   order. When `find_declared` is given, the routine it finds is taken instead of a new one, and
   is told to the back end as the new one would be. */
routine_entry* make_runtime_routine_with_param_list(const char* name, routine_entry** slot, type_entry* return_type,
                                                    const std::vector<type_entry*>& parameters,
                                                    declared_routine_lookup find_declared);
/* Up to three parameter types given in order. */
routine_entry* make_runtime_routine_with_params(const char* name, routine_entry** slot, type_entry* return_type,
                                                type_entry* first = nullptr, type_entry* second = nullptr,
                                                type_entry* third = nullptr);

/* What a call of a routine of this type yields once lowered. */
type_entry* lowered_return_type(type_entry* routine_type);
/* The direct call, inserted at `location` when one is given; `lower_virtual_call` turns it into
   a call through the object's table. */
expr_node* make_routine_call(routine_entry* routine, expr_node* arguments, insert_location* location);
/* A compiler-generated call without a source position. */
expr_node* make_runtime_routine_call(const char* name, routine_entry** slot, type_entry* return_type,
                                     expr_node* arguments);
expr_node* make_memory_attribute_runtime_call(type_entry* return_type, const char* name, type_entry* pointer_type,
                                              memory_attribute_routine_table** table, expr_node* arguments);
/* The int 0 cast to void: an arm of a conditional that does nothing. */
expr_node* make_void_zero();
/* The routine's address as the pointer type, or the null pointer of the type. */
expr_node* make_routine_pointer_constant(routine_entry* routine, type_entry* pointer_type);
/* A call of a run-time routine that cannot throw. */
expr_node* make_nothrow_runtime_routine_call(const char* name, routine_entry** slot, type_entry* return_type,
                                             expr_node* arguments);
/* void (*)(void*): how run-time routines take a constructor or destructor. */
type_entry* object_routine_pointer_type();
/* void (*)(void*, void*): how run-time routines take a copy constructor. */
type_entry* copy_routine_pointer_type();
/* The type with the memory attribute configured for run-time data, if any. */
type_entry* add_default_memory_attribute(type_entry* type);

/* Per-unit registration and reset of the cache. */
void runtime_routines_register_unit_variables();
void runtime_routines_reset_unit();
