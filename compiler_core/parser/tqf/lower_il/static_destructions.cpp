/* Static destructions: `__cxa_atexit(destructor, &object, &__dso_handle)` (for a target that asks
   for it `__aeabi_atexit(&object, destructor, &__dso_handle)`), the destructor being the
   complete-object variant, which takes the object's address as its only argument. An array is
   destroyed by a cleanup routine of its own, registered with a null object; a subobject stops
   until it is built. */
#include "compiler_core/parser/tqf/lower_il/static_destructions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Turns the destruction of a static object into a run-time call placed at the caller's location,
// normally where the object was just built. A single object passes its destructor and address; an
// array first gets a generated routine that names the array itself. The record then leaves its
// lifetime's destruction list, so the destructor is not also run from there. The registrations of
// a unit share the two declarations cached here, which are made on first use and must be dropped
// between units.
struct static_destruction_cache {
  routine_entry* atexit_routine = nullptr;
  variable_entry* dso_handle = nullptr;
};
static_destruction_cache cache;

/* The unit's handle, which the run time tells the registrations of one module by. */
variable_entry* dso_handle() {
  if (!cache.dso_handle) {
    int32_t saved;
    // The handle joins the file scope and outlives the routine being generated, so it is allocated
    // in the file scope's region; the caller's region comes back afterwards.
    switch_to_file_scope_region(&saved);
    cache.dso_handle = make_lowered_variable("__dso_handle", false, void_pointer_type(), lsk_external_declaration);
    add_variable_to_lowering_scope(cache.dso_handle, il_header.file_scope);
    restore_il_region(saved);
  }
  return cache.dso_handle;
}

/* `void cleanup(void*) { <destroy the array> }`. */
routine_entry* make_array_cleanup_routine(variable_entry* variable, routine_entry* destructor) {
  generated_routine_frame frame;
  insert_location body;
  routine_entry* cleanup = make_cleanup_routine(&frame, &body);
  // The body addresses the variable directly and has no use for its parameter, which is why the
  // registration can pass null.
  insert_expr_statement(make_array_destruction(address_of_variable_expr(variable), destructor, variable->type), &body);
  finish_generated_routine(&frame, frame.context.scope);
  return cleanup;
}

}  // namespace

void register_static_destruction(dynamic_init* record, init_target* target, insert_location* location) {
  variable_entry* variable = target->variable;
  if (!variable || !record->routine) assertion_failed("register_static_destruction:", "no object or destructor");
  if (target->path || target->is_repeat || target->through_pointer)
    not_built_yet("register_static_destruction: destructions of subobjects");
  bool array = type_is_array(variable->type);
  // The array case hands over the record's destructor as it stands; only the single object picks
  // the complete-object variant here.
  routine_entry* destructor = array ? make_array_cleanup_routine(variable, record->routine)
                                    : get_ctor_dtor_variant(record->routine, rvk_complete_object, false);
  expr_node* routine = make_generated_cast(make_address_taken_routine_node(destructor), object_routine_pointer_type());
  expr_node* object = array ? make_generated_cast(make_sized_int_constant(0, ik_int), void_pointer_type())
                            : make_generated_cast(address_of_variable_expr(variable), void_pointer_type());
  bool aeabi = lowering_settings.aeabi_atexit;
  // Arguments are chained through their next links, so the order is fixed here: object, routine,
  // handle for the aeabi form, and routine, object, handle otherwise.
  expr_node* arguments = aeabi ? object : routine;
  arguments->next = aeabi ? routine : object;
  arguments->next->next = make_generated_cast(address_of_variable_expr(dso_handle()), void_pointer_type());
  expr_node* call = make_runtime_routine_call(crr_name(aeabi ? crr_aeabi_atexit : crr_cxa_atexit),
                                              &cache.atexit_routine, cached_integer_type(ik_int), arguments);
  insert_expr_statement(call, location);
  // make_next_static_init_routine stops the compilation if a record of its batch is still on the
  // file scope's list when the routine ends.
  remove_from_destruction_list(record);
}

void static_destructions_reset_unit() { cache = static_destruction_cache{}; }
