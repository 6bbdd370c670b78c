/* Constructor calls. A complete object or a member is built by its constructor's
   complete-object variant, a base subobject by the base-object variant (with its part of the
   VTT of the class being built when the base has virtual bases); a value-initialized object
   whose constructor the compiler defines is zeroed first; constructors the compiler must
   define stop until they are lowered. */
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <unordered_map>

namespace {

type_entry* class_of_member_routine(routine_entry* routine) {
  return f_skip_typerefs(f_skip_typerefs(routine->type)->routine.supplement->member_class_type);
}

// Keyed by the constructor's address and filled on demand by zeroing_version_of_constructor; a
// constructor never asked for has no entry.
std::unordered_map<const routine_entry*, routine_entry*> zeroing_versions;

// Null outside a construction_vtt_scope and inside one opened for a member. It is read only when a
// base with virtual bases is built, and vtt_entry_address asserts if it is null then.
variable_entry* current_vtt = nullptr;
type_entry* current_class = nullptr;

}  // namespace

// The old pair is kept in the object, so scopes can nest, but they must end in the reverse order
// of their creation.
construction_vtt_scope::construction_vtt_scope(variable_entry* vtt, type_entry* class_type)
    : saved_vtt_(current_vtt), saved_class_(current_class) {
  current_vtt = vtt;
  current_class = class_type;
}

construction_vtt_scope::~construction_vtt_scope() {
  current_vtt = saved_vtt_;
  current_class = saved_class_;
}

// Both conditions count: a value-initialized object whose constructor the program wrote itself is
// not zeroed, since that constructor alone decides what the members hold.
bool zeroes_before_construction(const dynamic_init* record) {
  return (record->payload_flags & ctor_zero_first) &&
         (record->constructor.constructor->flags[3] & routine_compiler_declared);
}

routine_entry* zeroing_version_of_constructor(routine_entry* constructor) {
  // The reference into the map stays good even if building the routine adds other entries, because
  // unordered_map does not move its elements on a rehash. Clearing the map meanwhile would break
  // it.
  routine_entry*& version = zeroing_versions[constructor];
  if (version) return version;
  type_entry* routine_type = f_skip_typerefs(constructor->type);
  generated_routine_frame frame;
  insert_location body;
  version = make_generated_routine(qualified_type_of(this_pointer_type(routine_type), tq_const, 0), nullptr, &body, &frame);
  variable_entry* self = frame.context.scope->parameters;
  // The zeroing goes into the body ahead of the constructor call; the other way round it would
  // wipe out what the constructor stored.
  zero_initialize(class_of_member_routine(constructor), false, make_variable_node(self), nullptr, 1, &body);
  finish_generated_routine_with_call(constructor, make_variable_node(self), &body, &frame);
  return version;
}

void constructor_calls_reset_unit() { zeroing_versions.clear(); }

// Builds the argument list back to front, each step putting its node before the earlier ones. A
// base with virtual bases built by a copying constructor ends with: this, VTT part, source part,
// remaining arguments.
expr_node* add_constructor_call(dynamic_init* record, expr_node* this_pointer, copy_source_descr* source,
                                insert_location* location) {
  if (record->kind != dik_constructor) assertion_failed("add_constructor_call:", "bad kind");
  if (is_lvalue(this_pointer) || !is_pointer_type(this_pointer->type))
    assertion_failed("add_constructor_call:", "this is not a pointer rvalue");
  routine_entry* constructor = record->constructor.constructor;
  if (!constructor) assertion_failed("add_constructor_call:", "no constructor");
  if ((constructor->flags[3] & routine_compiler_declared) && !constructor->body_region)
    not_built_yet("add_constructor_call: constructors the compiler defines");
  if (zeroes_before_construction(record)) {
    bool copied = false;
    // The pointer is needed twice, once for the zeroing and once for the call, and a node can
    // stand in only one expression; the call gets the copy.
    expr_node* object = make_reusable_copy(this_pointer, true, &copied);
    zero_initialize(class_of_member_routine(constructor), false, this_pointer, nullptr, 1, location);
    this_pointer = object;
  }
  // A base is built by the variant that leaves the parts only a complete object has.
  bool base = source && source->constructor_initializer && source->constructor_initializer->kind != cik_member;
  // Without a source or a constructor initializer the object counts as complete, as does a member;
  // direct and virtual bases both take the base-object variant.
  routine_entry* variant = get_ctor_dtor_variant(constructor, base ? rvk_base_object : rvk_complete_object, false);
  expr_node* arguments = record->constructor.arguments;
  // The argument nodes move into the call, so the record must not keep them; lowering the same
  // record again would find no arguments.
  record->constructor.arguments = nullptr;
  // A copy constructor copying a base or member copies the same part of its own source.
  if (record->payload_flags & ctor_copies_source) {
    expr_node* part = address_of_lvalue_expr(copy_source_lvalue(source, nullptr, false, true));
    part->next = arguments;
    arguments = part;
  }
  // The class test matches the one in vtt_index_of_base, which returns 0 for a base without
  // virtual bases; index 0 would point one entry before the VTT pointer.
  if (base && class_has_virtual_bases(class_of_member_routine(constructor))) {
    auto* record = static_cast<base_class_entry*>(source->constructor_initializer->target);
    // The base must be an entry of current_class itself, as parts are looked up by its address.
    // For index 3 the argument is vtt + 2, for index 1 vtt itself.
    expr_node* part = vtt_entry_address(current_vtt, vtt_index_of_base(current_class, record));
    part->next = arguments;
    arguments = part;
  }
  // Overwrites whatever followed the pointer, so it comes after the last argument has been put in
  // front.
  this_pointer->next = arguments;
  expr_node* call = make_routine_call(variant, this_pointer, nullptr);
  lower_c99_full_expr_unless_nested(call);
  insert_positioned_expr_statement(call, location);
  return call;
}
