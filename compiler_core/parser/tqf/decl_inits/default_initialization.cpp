/* C++ default initialization. A variable of a class with constructors is built by the
   class's default constructor (339, 291 and the access check come from its selection), a
   const one whose constructor the compiler declared is 811; a class with a destructor has it
   registered for the variable's lifetime. An array of such a class repeats the element's
   construction over its elements. Needs the class's special members declared; leaves a
   dynamic initialization recorded on the variable. */
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"

#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/array_element_counts.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <exception>

namespace {


/* The class supplement of a class type, null for other types. */
class_symbol_supplement* class_info_of(type_entry* object_type) {
  if (!is_class_kind(object_type->kind) || !object_type->header.symbol) return nullptr;
  return object_type->header.symbol->word2.class_info;
}

/* 811: a const object that only a constructor the compiler declared, or the trivial one it
   leaves undeclared, would initialize. */
void check_const_object_constructor(symbol_entry* symbol, type_entry* object_type, const source_position& position) {
  if (scope_language.cfront_mode) return;
  if (class_info_of(object_type)->constructor) {
    bool ambiguous = false;
    bool no_call_needed = false;
    symbol_entry* chosen = find_default_constructor(object_type, &ambiguous, &no_call_needed);
    if (ambiguous || !chosen) return;
    if (!(unwrapped_symbol(chosen)->value.routine->flags[3] & routine_compiler_declared)) return;
  }
  diag_with_symbol_and_type_at(strict_discretionary_severity(), ec_missing_default_constructor_on_const, &position,
                               symbol, object_type);
}

/* The construction of every element of an array: one element's record repeated. */
dynamic_init* repeated_over_array(dynamic_init* element_init, type_entry* element_type, type_entry* array_type) {
  dynamic_init* holder = alloc_dynamic_init(dik_nonconstant_aggregate);
  // `element_type` is the innermost element, counted by the bounds: GNU C++ gives a class
  // without data members the size 0.
  uint64_t count = innermost_element_count(array_type);
  make_repeated_dynamic_init_constant(element_init, element_type, array_type, holder, count);
  return holder;
}

/* A local static's initialization gets a block lifetime of its own while exceptions are on:
   what it makes must be destroyed if it throws. A constructor call leaves no temporaries in
   it (those of its default arguments are in the lifetime bound to the call, made before), so
   it is dropped when it closes. */
class initialization_lifetime {
public:
  explicit initialization_lifetime(bool wanted)
      : lifetime_(wanted ? push_object_lifetime(0, nullptr, olk_block) : nullptr) {}
  ~initialization_lifetime() {
    // A compilation stopping inside the initialization leaves the lifetimes as they are.
    if (!lifetime_ || std::uncaught_exceptions() > 0) return;
    if (lifetime_ != curr_object_lifetime) assertion_failed("default_initialize_variable:", "lifetime not current");
    mark_object_lifetime_as_useless(lifetime_);
    pop_object_lifetime();
  }
  initialization_lifetime(const initialization_lifetime&) = delete;
  initialization_lifetime& operator=(const initialization_lifetime&) = delete;

private:
  object_lifetime* lifetime_;
};

/* The default construction; `value` marks the constructor's record (each element's) as
   value-initializing. */
dynamic_init* construction_by_default(type_entry* type, const source_position& position, bool value) {
  type_entry* object_type = f_skip_typerefs(type_or_innermost_element_type(type));
  class_symbol_supplement* info = class_info_of(object_type);
  if (!info) return nullptr;
  routine_entry* constructor = info->constructor ? default_constructor_for(object_type, &position, nullptr) : nullptr;
  routine_entry* destructor = destructor_for(object_type, &position, nullptr);
  dynamic_init* record = nullptr;
  if (constructor) {
    record = make_constructor_dynamic_init(constructor, false);
    if (value) record->payload_flags |= ctor_zero_first;
    if (f_skip_typerefs(type) != object_type) {
      if (type_language.exceptions_enabled) record->routine = destructor;
      record = repeated_over_array(record, object_type, type);
    }
  } else if (destructor) {
    record = alloc_dynamic_init(dik_none);
  }
  if (record) record->routine = destructor;
  return record;
}

}  // namespace

dynamic_init* default_construction(type_entry* type, const source_position& position) {
  return construction_by_default(type, position, false);
}

dynamic_init* value_construction(type_entry* type, const source_position& position) {
  return construction_by_default(type, position, true);
}

dynamic_init* destructor_only_with_exceptions(dynamic_init* record) {
  if (record && !type_language.exceptions_enabled) record->routine = nullptr;
  return record;
}

bool part_needs_construction(type_entry* type) {
  if (array_holds_no_elements(type)) return false;
  class_symbol_supplement* info = class_info_of(f_skip_typerefs(type_or_innermost_element_type(type)));
  return info && (info->constructor || (type_language.exceptions_enabled && info->destructor));
}

dynamic_init* part_construction(type_entry* type, const source_position& position) {
  return destructor_only_with_exceptions(default_construction(type, position));
}

bool default_initialize_variable(symbol_entry* symbol, const source_position& position) {
  if (symbol->kind != sk_variable && symbol->kind != sk_static_data_member)
    assertion_failed("default_initialize_variable:", "not a variable");
  variable_entry* variable = symbol->value.variable;
  type_entry* type = variable->type;
  type_entry* object_type = f_skip_typerefs(type_or_innermost_element_type(type));
  class_symbol_supplement* info = class_info_of(object_type);
  bool declared_only = variable->storage_kind == 0;
  if (!info || declared_only || type_is_incomplete(type)) return false;
  bool has_constructors = info->constructor != nullptr;
  // The trivial default constructor the compiler leaves undeclared counts as a constructor
  // for a const object: it leaves the object uninitialized.
  if (type_is_const_qualified(type)) {
    check_const_object_constructor(symbol, object_type, position);
    if (!has_constructors && !info->destructor) return true;
  }
  if (!has_constructors && !info->destructor && !(info->flags2 & csf_generate_default_constructor)) return false;

  bool is_static = has_static_storage(variable);
  // Built outside a local static's lifetime: the defaults' temporaries have a lifetime of
  // their own, bound to the construction, which must not stay among that lifetime's children.
  dynamic_init* record = default_construction(type, position);
  initialization_lifetime lifetime(type_language.exceptions_enabled && is_static && inside_function_body());
  if (record) {
    gen_dynamic_initialization(record, position, nullptr, nullptr, variable);
  } else if (inside_function_body()) {
    // A trivially constructed object: nothing runs, but a jump past it still bypasses it.
    add_initialization_descr_for_entity(variable);
  }
  return has_constructors || type_is_const_qualified(type);
}
