/* Types are lowered once, on demand: the walk over the entity lists and every expression ask
   for the types they meet. Chains of pointers, arrays and typedefs are followed in a loop. */
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The target's view of a parameter type with its own qualifiers folded in: the memory of the
   routine's automatic data, as its parameter variable has. */
type_entry* pa_parameter_type_hook(type_entry* qualified_type, routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.parameter_type, "pa_parameter_type_hook")(qualified_type, routine);
}

void lower_enumeration_constants(type_entry* enum_type) {
  for (constant_entry* constant = enumeration_constants(enum_type); constant; constant = constant->next)
    lower_constant(constant);
}

/* The hidden result pointer goes in front of the parameters; `this` follows it, or comes
   first when there is no result pointer or the type asks for `this` first. */
void add_hidden_type_parameters(type_entry* routine_type) {
  routine_supplement* supplement = routine_type->routine.supplement;
  param_type_entry** this_place = &supplement->param_types;
  if (supplement->routine_flags & rf_hidden_result) {
    param_type_entry* result = alloc_param_type(make_pointer_type(routine_type->routine.return_type, true, false));
    result->flags_a |= ptf_hidden;
    result->next = supplement->param_types;
    supplement->param_types = result;
    routine_type->routine.return_type = cached_void_type();
    if (!(supplement->routine_flags2 & rf2_this_first)) this_place = &result->next;
  }
  if (!supplement->member_class_type) return;
  type_entry* this_type = this_pointer_type(routine_type);
  param_type_entry* this_param = alloc_param_type(qualified_type_of(this_type, tq_const, 0));
  this_param->flags_a |= ptf_hidden;
  this_param->next = *this_place;
  *this_place = this_param;
}

void lower_routine_type(type_entry* routine_type) {
  routine_supplement* supplement = routine_type->routine.supplement;
  lower_type(routine_type->routine.return_type);
  settle_routine_type(routine_type);
  add_hidden_type_parameters(routine_type);
  for (param_type_entry* param = supplement->param_types; param; param = param->next) {
    lower_type(param->type);
    if ((param->flags_a & ptf_qualifiers_apart) && !no_qualifiers(param->qualifiers)) {
      param->type = pa_parameter_type_hook(
          qualified_type_of(param->type, param->qualifiers.qualifiers, param->qualifiers.extended),
          supplement->body_routine);
      param->qualifiers = {};
      param->flags_a &= uint8_t(~ptf_qualifiers_apart);
    }
    // The back end passes every argument: default arguments were supplied at the calls.
    param->default_arg = nullptr;
    pass_class_parameter_by_address(param);
  }
  if (exception_spec_entry* throw_list = supplement->exception_spec)
    for (exception_spec_type_entry* entry = throw_list->types; entry; entry = entry->next) lower_type(entry->type);
}

/* The type's contents move to a new record that the type keeps as its member-pointer form;
   the type becomes a typedef of what stands for it in the back end. */
void replace_by_typedef_of(type_entry* type, type_entry* stand_in) {
  type_entry* form = alloc_type(type->kind);
  *form = *type;
  mark_lowered(form);
  set_type_kind(type, tk_typeref);
  type->typeref.referenced_type = stand_in;
  type->typeref.attached_type = form;
  type->size = stand_in->size;
  type->alignment = stand_in->alignment;
}

/* A class value whose copy runs a constructor or whose end runs a destructor has an
   identity the callee must build in place: the caller names the object by its address. */
bool returns_class_needing_its_object(type_entry* routine_type) {
  if (routine_type->routine.supplement->routine_flags & rf_hidden_result) return false;
  return class_needs_its_object(routine_type->routine.return_type);
}

}  // namespace

bool class_needs_its_object(type_entry* type) {
  if (!cplusplus_mode() || !type || !type_is_class(type)) return false;
  // The structures the lowering makes (pointers to member functions) are no classes of the
  // source: they copy as C's do.
  type_entry* class_type = f_skip_typerefs(type);
  return class_type->header.symbol && !class_copies_trivially(class_type);
}

type_entry* by_address_parameter_type(type_entry* type) {
  return class_needs_its_object(type) ? make_pointer_type(type, true, false) : nullptr;
}

void pass_class_parameter_by_address(param_type_entry* param) {
  if (param->flags_a & ptf_hidden) return;
  type_entry* pointer = by_address_parameter_type(param->type);
  if (!pointer) return;
  param->type = pointer;
  param->flags_a |= ptf_class_by_address;
}

void settle_routine_type(type_entry* routine_type) {
  routine_supplement* supplement = routine_type->routine.supplement;
  if (returns_class_needing_its_object(routine_type))
    supplement->routine_flags |= rf_class_return_pending;
  if (!(supplement->routine_flags & rf_class_return_pending)) return;
  supplement->routine_flags = uint8_t((supplement->routine_flags & ~rf_class_return_pending) | rf_hidden_result);
  supplement->routine_flags2 &= uint8_t(~rf2_this_first);
}

void lower_template_args(template_arg_entry* args) {
  for (template_arg_entry* arg = args; arg; arg = arg->next) {
    switch (arg->kind) {
      case tak_type: lower_type(static_cast<type_entry*>(arg->value[0])); break;
      case tak_nontype: {
        // A member pointer argument stays the member it names: the instance's external name
        // is written from it after this, and its offset would name every member at that offset.
        auto* constant = static_cast<constant_entry*>(arg->value[0]);
        if (constant->kind == ck_ptr_to_member) lower_type(constant->type);
        else lower_constant(constant);
        break;
      }
      case tak_template:
      case tak_pack_start: break;
      default: diag_internal_error("lower_template_args: bad template argument kind");
    }
  }
}

void lower_type(type_entry* type) {
  while (type && !is_lowered(type)) {
    mark_lowered(type);
    fix_backslash_names(&type->header);
    type_entry* next = nullptr;
    switch (type->kind) {
      case tk_void:
      case tk_float:
      case tk_complex: break;
      case tk_integer:
        if (type->integer.int_flags & if_enum)
          lower_enumeration_constants(type);
        else
          next = static_cast<type_entry*>(type->integer.int_entity);
        break;
      case tk_pointer: next = type->pointer.pointed_to_type; break;
      case tk_array: next = type->array.element_type; break;
      case tk_typeref:
        if (type_language.vla_enabled && type->header.name)
          register_vla_typedef(type);
        next = type->typeref.referenced_type;
        break;
      case tk_routine:
        lower_routine_type(type);
        break;
      case tk_class:
      case tk_struct:
      case tk_union: lower_class_type(type); break;
      case tk_ptr_to_member:
        lower_type(type->ptr_to_member.member_class_type);
        lower_type(type->ptr_to_member.member_type);
        replace_by_typedef_of(type, member_pointer_representation(type));
        break;
      case tk_template_param: set_type_kind(type, tk_error); break;
      case tk_nullptr: replace_by_typedef_of(type, make_pointer_type(cached_void_type(), true, false)); break;
      default: assertion_failed("lower_type:", "bad kind");
    }
    type = next;
  }
}

bool type_needs_explicit_zero(type_entry* type) {
  type = f_skip_typerefs(member_pointer_form(type));
  switch (type->kind) {
    case tk_ptr_to_member: return f_skip_typerefs(type->ptr_to_member.member_type)->kind != tk_routine;
    case tk_array: return type_needs_explicit_zero(type->array.element_type);
    case tk_class:
    case tk_struct:
      for (field_entry* field = type->class_type.fields; field; field = field->next)
        if (type_needs_explicit_zero(field->type)) return true;
      return false;
    case tk_union: return type->class_type.fields && type_needs_explicit_zero(type->class_type.fields->type);
    default: return false;
  }
}
