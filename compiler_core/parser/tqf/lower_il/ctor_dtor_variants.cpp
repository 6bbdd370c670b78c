/* Constructor and destructor variants. A variant is a routine of its own whose body passes its
   `this` and parameters on to the routine it was made from; it sits right after that routine
   in its list, so the needed marking and the hoisting of class members carry it along. The
   deleting variant of a virtual destructor destroys the object, then frees it with its class's
   usual deallocation function; a null `this` does neither. The routine of a class with
   virtual bases is its base-object variant, with a VTT pointer after `this`; its
   complete-object variant builds the virtual bases (or destroys them after the call) and passes
   the class's own VTT. */
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"
#include "compiler_core/parser/tqf/lower_il/element_default_arguments.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/new_delete_lowering.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

std::map<std::pair<const routine_entry*, bool>, routine_entry*> default_versions;

bool is_ctor_or_dtor(const routine_entry* routine) {
  return routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor;
}

type_entry* class_of(routine_entry* routine) {
  type_entry* member_class = f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
  if (!member_class || !(routine->header.flags_b & header_class_member))
    assertion_failed("get_ctor_dtor_variant:", "routine is not a class member");
  return member_class;
}

const char* prefix_of(uint8_t kind) {
  switch (kind) {
    case rvk_complete_object: return "";
    case rvk_base_object: return "subobject ";
    case rvk_deleting: return "deleter ";
  }
  assertion_failed("get_ctor_dtor_variant:", "bad variant kind");
}

/* The declared parameters of a routine type, after the hidden ones the lowering put first. */
param_type_entry* declared_parameters(type_entry* routine_type) {
  param_type_entry* param = f_skip_typerefs(routine_type)->routine.supplement->param_types;
  while (param && (param->flags_a & ptf_hidden)) param = param->next;
  return param;
}

routine_entry* make_variant(routine_entry* underlying, uint8_t kind) {
  if (kind == rvk_complete_object && !underlying->variant_kind)
    assertion_failed("get_ctor_dtor_variant:", "complete-object variant of an undecided routine");
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  // Default arguments were supplied at the calls.
  routine_entry* variant = generated_routine_like(
      underlying, kind == rvk_deleting ? cached_void_type() : lowered_return_type(f_skip_typerefs(underlying->type)));
  for (int word = 0; word < 4; ++word) variant->object_attributes[word] = underlying->object_attributes[word];
  variant->attribute_flags = underlying->attribute_flags;
  variant->special_kind = underlying->special_kind;
  variant->variant_kind = kind;
  variant->related[3] = underlying;
  name_routine_variant(underlying, prefix_of(kind), variant);
  pa_check_routine_declaration(variant);
  assign_routine_variant_name(variant, underlying, kind);
  if (kind == rvk_base_object) variant->same_as_complete = !class_has_virtual_bases(class_of(underlying));
  // The table calls the complete-object and deleting variants of a virtual destructor.
  if (kind != rvk_base_object && (underlying->member_flags & rmf_virtual)) {
    variant->member_flags |= rmf_virtual;
    variant->virtual_index = underlying->virtual_index + (kind == rvk_deleting ? 1 : 0);
  }
  variant->next = underlying->next;
  underlying->next = variant;
  restore_il_region(saved_region);
  return variant;
}

routine_entry* existing_variant(routine_entry* underlying, uint8_t kind) {
  for (routine_entry* variant = underlying->next; variant && variant->related[3] == underlying; variant = variant->next)
    if (variant->variant_kind == kind) return variant;
  return nullptr;
}

/* The global `operator delete` the unit starts with. */
symbol_entry* global_deallocation_symbol() {
  const char* name = operator_name(aok_delete);
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(name, std::strlen(name), &identifier);
  return file_scope_routine_named(identifier);
}

/* A class (or a base) that declares an `operator delete` of its own, which hides the global
   one from the deleting destructor; an `operator delete[]` hides nothing here. */
bool declares_object_deallocation(type_entry* class_type) {
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  for (routine_entry* routine = supplement->scope ? supplement->scope->routines : nullptr; routine;
       routine = routine->next)
    if (routine->special_kind == rsk_operator && routine->special.operator_kind == aok_delete) return true;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (declares_object_deallocation(base->base_class_type)) return true;
  return false;
}

/* `operator delete(this)` of the usual global deallocation function. */
expr_node* deallocation_call(routine_entry* destructor, variable_entry* self) {
  type_entry* class_type = class_of(destructor);
  if (routine_entry* own = class_usual_deallocation(class_type, aok_delete))
    return make_dealloc_call(own, class_type, make_variable_node(self));
  // Only placement forms of its own: the front end rejects the virtual destructor's definition.
  if (declares_object_deallocation(class_type)) assertion_failed("build_variant_body:", "no deallocation function");
  symbol_entry* found = global_deallocation_symbol();
  uint8_t memory =
      installed_hook(special_member_hooks.class_allocation_memory, "pa_pointer_memory_attribute")(class_type);
  bool ambiguous = false;
  symbol_entry* chosen = found ? select_usual_deallocation_function(found, memory, &ambiguous) : nullptr;
  if (!chosen) assertion_failed("build_variant_body:", "no deallocation function");
  routine_entry* deallocation = chosen->value.routine;
  param_type_entry* param = f_skip_typerefs(deallocation->type)->routine.supplement->param_types;
  return make_routine_call(deallocation, make_generated_cast(make_variable_node(self), param->type), nullptr);
}

/* The complete-object variant of a class with virtual bases passes the class's VTT, in a
   temporary that the virtual bases' constructions or destructions read too. */
variable_entry* pass_class_vtt(routine_entry* callee, expr_node* arguments, insert_location* location) {
  type_entry* class_type = class_of(callee);
  variable_entry* vtt = make_local_temp(vtt_parameter_type());
  insert_expr_statement(make_variable_assignment(vtt, vtt_address_node(class_type)), location);
  expr_node* part = make_variable_node(vtt);
  part->next = arguments->next;
  arguments->next = part;
  return vtt;
}

/* The variant's body calls `callee` with the variant's `this` and its parameters, returning
   what the callee returns; a deleting variant then frees the object. */
void build_variant_body(routine_entry* callee, routine_entry* variant) {
  if (variant->body_region) return;
  int32_t region;
  il_scope* scope = begin_generated_routine_body(variant, false, &region);
  generated_routine_frame frame;
  enter_generated_routine(region, &frame, scope);
  expr_node* arguments = make_forwarded_parameters(variant, scope);
  insert_location location;
  set_block_start_insert_location(scope->statement, &location);
  bool virtual_bases = variant->variant_kind == rvk_complete_object && callee->variant_kind == rvk_base_object;
  bool constructor = callee->special_kind == rsk_constructor;
  variable_entry* vtt = virtual_bases ? pass_class_vtt(callee, arguments, &location) : nullptr;
  if (virtual_bases && constructor) construct_virtual_bases(scope, callee, vtt, &location);
  std::vector<ctor_init> destructions;
  if (virtual_bases && !constructor) destructions = protect_virtual_bases(scope, callee, vtt, &location);
  expr_node* call = make_routine_call(callee, arguments, nullptr);
  statement_entry* return_statement = alloc_statement(stmk_return);
  if (type_is_void(call->type) || (virtual_bases && !constructor)) insert_expr_statement(call, &location);
  else return_statement->expr = call;
  if (virtual_bases && !constructor) destroy_virtual_bases(scope, destructions, vtt, &location);
  bool deleting = variant->variant_kind == rvk_deleting;
  if (deleting) insert_expr_statement(deallocation_call(callee, scope->parameters), &location);
  insert_statement_full(return_statement, &location, true);
  add_to_return_memo_list(return_statement);
  if (deleting) enclose_routine_in_this_test(scope);
  finish_generated_routine(&frame, scope);
}

/* A base-object variant of a class with virtual bases takes a VTT pointer after `this` (the
   routine type's own `this`, once the type is lowered). */
void add_vtt_type_parameter(routine_entry* routine) {
  param_type_entry** place = &f_skip_typerefs(routine->type)->routine.supplement->param_types;
  while (*place && ((*place)->flags_a & ptf_hidden)) {
    if (f_skip_typerefs((*place)->type) == vtt_parameter_type()) return;
    place = &(*place)->next;
  }
  param_type_entry* vtt = alloc_param_type(vtt_parameter_type());
  vtt->flags_a |= ptf_hidden;
  vtt->next = *place;
  *place = vtt;
}

}  // namespace

routine_entry* generated_routine_like(routine_entry* model, type_entry* result) {
  constexpr uint8_t storage_external = 3;
  routine_entry* routine = alloc_routine();
  routine->type = copied_member_routine_type(model, result);
  routine->storage_kind = model->storage_kind == storage_external ? 0 : model->storage_kind;
  routine->header.flags_a =
      uint8_t((routine->header.flags_a & ~header_linkage_bits) | (model->header.flags_a & header_linkage_bits));
  routine->header.flags_b |= model->header.flags_b & header_class_member;
  routine->header.parent_scope = model->header.parent_scope;
  routine->header.position = model->header.position;
  routine->flags[0] |= model->flags[0] & rf0_inline;
  routine->flags[1] |= rf1_compiler_generated;
  routine->flags[2] |= rf2_lowering_made_or_changed;
  return routine;
}

type_entry* copied_member_routine_type(routine_entry* underlying, type_entry* result) {
  type_entry* from = f_skip_typerefs(underlying->type);
  routine_supplement* supplement = from->routine.supplement;
  type_entry* this_type = qualified_type_of(this_pointer_type(from), tq_const, 0);
  type_entry* type = make_routine_type_with_params(result, this_type);
  routine_supplement* to = type->routine.supplement;
  to->param_types->flags_a |= ptf_hidden;
  for (param_type_entry* param = declared_parameters(from); param; param = param->next) {
    append_routine_type_param(type, param->type);
    param_type_entry* copy = to->param_types;
    while (copy->next) copy = copy->next;
    copy->qualifiers = param->qualifiers;
    copy->flags_a = param->flags_a;
    pass_class_parameter_by_address(copy);
  }
  to->member_class_type = supplement->member_class_type;
  to->this_qualifiers = supplement->this_qualifiers;
  to->this_pointer_qualifiers = supplement->this_pointer_qualifiers;
  to->exception_spec = supplement->exception_spec;
  to->routine_flags = uint8_t((to->routine_flags & ~rf_prototyped) | (supplement->routine_flags & rf_prototyped));
  to->routine_flags2 = supplement->routine_flags2;
  return type;
}

expr_node* make_forwarded_parameters(routine_entry* routine, il_scope* scope) {
  variable_entry** link = &scope->parameters;
  expr_node* arguments = nullptr;
  expr_node** argument_link = &arguments;
  type_entry* routine_type = f_skip_typerefs(routine->type);
  // `this` comes first, or second after the hidden result pointer.
  int this_index = hidden_result_comes_first(routine_type) ? 1 : 0;
  int index = 0;
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param;
       param = param->next, ++index) {
    variable_entry* parameter = make_lowered_parameter(param->type);
    if (index == this_index) parameter->header.name = "this";
    else if (index < this_index) parameter->flags[3] |= vf3_result_pointer;
    parameter->routine = routine;
    parameter->header.parent_scope = scope;
    *link = parameter;
    link = &parameter->next;
    *argument_link = make_variable_node(parameter);
    argument_link = &(*argument_link)->next;
  }
  return arguments;
}

void set_ctor_dtor_variant_kind(routine_entry* routine) {
  if (!is_ctor_or_dtor(routine)) assertion_failed("set_ctor_dtor_variant_kind:", "not a constructor or destructor");
  if (routine->related[3]) assertion_failed("set_ctor_dtor_variant_kind:", "routine is a variant");
  if (routine->variant_kind) return;
  if (!class_has_virtual_bases(class_of(routine))) {
    routine->variant_kind = rvk_complete_object;
    return;
  }
  routine->variant_kind = rvk_base_object;
  add_vtt_type_parameter(routine);
}

routine_entry* get_ctor_dtor_variant(routine_entry* routine, uint8_t kind, bool build_body) {
  if (!is_ctor_or_dtor(routine)) assertion_failed("get_ctor_dtor_variant:", "not a constructor or destructor");
  if (routine->related[3]) assertion_failed("get_ctor_dtor_variant:", "routine is a variant");
  if (kind != rvk_complete_object && kind != rvk_base_object && kind != rvk_deleting)
    assertion_failed("get_ctor_dtor_variant:", "bad variant kind");
  if (kind == rvk_deleting && routine->special_kind != rsk_destructor)
    assertion_failed("get_ctor_dtor_variant:", "deleting variant of a constructor");
  set_ctor_dtor_variant_kind(routine);
  if (kind == routine->variant_kind) return routine;
  routine_entry* variant = existing_variant(routine, kind);
  if (!variant) variant = make_variant(routine, kind);
  // The deleting variant destroys through the complete-object one.
  routine_entry* callee = kind == rvk_deleting ? get_ctor_dtor_variant(routine, rvk_complete_object, false) : routine;
  if (build_body && routine->body_region) build_variant_body(callee, variant);
  return variant;
}

void make_all_ctor_dtor_variants(routine_entry* routine) {
  get_ctor_dtor_variant(routine, rvk_complete_object, true);
  get_ctor_dtor_variant(routine, rvk_base_object, true);
  if (routine->special_kind == rsk_destructor && type_is_polymorphic_class(class_of(routine)))
    get_ctor_dtor_variant(routine, rvk_deleting, true);
}

namespace {

/* The call of `routine` with the arguments, the body of its default version; a full
   expression of its own when the default arguments make temporaries, which it destroys. */
void finish_default_version(routine_entry* routine, expr_node* arguments, insert_location* body,
                            generated_routine_frame* frame) {
  std::vector<dynamic_init*> temporaries = temporaries_to_destroy(arguments->next);
  if (temporaries.empty()) {
    finish_generated_routine_with_call(routine, arguments, body, frame);
    return;
  }
  object_lifetime* lifetime = push_object_lifetime(iek_expr_node, nullptr, olk_expr_temporary);
  for (dynamic_init* temporary : temporaries) add_to_destructions_list(temporary, lifetime);
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  insert_expr_statement(make_lifetime_node(call, lifetime), body);
  pop_object_lifetime();
  lower_statement(frame->context.scope->statement);
  finish_generated_routine(frame, frame->context.scope);
}

}  // namespace

routine_entry* default_version_of_routine(routine_entry* routine, expr_node* default_arguments, bool keeps_source) {
  if (!default_arguments) return routine;
  // Evaluated for each element by the version, they are none of the enclosing full expression's.
  for (dynamic_init* temporary : temporaries_to_destroy(default_arguments))
    if (temporary->destructions_lifetime || temporary->variable)
      not_built_yet("default_version_of_routine: default arguments with temporaries the enclosing full expression "
                    "destroys");
  routine_entry*& version = default_versions[{routine, keeps_source}];
  if (version) return version;
  type_entry* routine_type = f_skip_typerefs(routine->type);
  routine_supplement* supplement = routine_type->routine.supplement;
  if (supplement->routine_flags & rf_hidden_result) assertion_failed("default_version_of_routine:", "return value ptr");
  if (!supplement->member_class_type) assertion_failed("default_version_of_routine:", "missing this param");
  param_type_entry* source = keeps_source ? declared_parameters(routine_type) : nullptr;
  if (keeps_source && !source) assertion_failed("default_version_of_routine:", "copy without a source param");
  generated_routine_frame frame;
  insert_location body;
  version = make_generated_routine(qualified_type_of(this_pointer_type(routine_type), tq_const, 0), nullptr, &body, &frame,
                                   source ? source->type : nullptr);
  // The arguments move into the new routine's region, as copies.
  expr_node* arguments = make_variable_node(frame.context.scope->parameters);
  expr_node** link = &arguments->next;
  if (source) {
    *link = make_variable_node(frame.context.scope->parameters->next);
    link = &(*link)->next;
  }
  for (expr_node* argument = default_arguments; argument; argument = argument->next) {
    *link = copy_expr_tree(argument, 0);
    (*link)->next = nullptr;
    link = &(*link)->next;
  }
  finish_default_version(routine, arguments, &body, &frame);
  return version;
}

void ctor_dtor_variants_reset_unit() {
  default_versions.clear();
  element_default_arguments_reset_unit();
}
