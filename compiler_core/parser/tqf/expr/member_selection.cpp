/* Member selection "s.m" and "p->m" in C, and of the fields and enumerators of C++ classes: the
   object (or the pointer to it) must have a complete struct or union type that has a member of
   that name; the selection is an lvalue when made through a pointer or from an lvalue, typed
   with the object's qualifiers, and it lies misaligned when the struct was packed below the
   field's alignment. A C++ reference member selects the object it refers to. #if and integral
   constant expressions refuse it; the member name is consumed in every case. K&R C also
   selects by name alone from objects that are no structures. */
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/pseudo_destructors.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>
#include <vector>

namespace {

/* A reference to a name that names no field, made where the name stands. */
constexpr uint32_t missing_field_reference_kind = srk_reference | srk_other_use;

/* The struct or union the selection looks into, or null after a reported error. */
type_entry* selected_struct(operand* object, bool arrow) {
  type_entry* type = object->type;
  if (arrow) {
    if (!check_operand_pointer(object, ec_expr_not_pointer)) return nullptr;
    type = type_pointed_to(type);
  }
  type_entry* skipped = f_skip_typerefs(type);
  // An object of the error type was reported where its type was declared.
  if (type_is_error(skipped)) {
    operand_to_error(object);
    return nullptr;
  }
  if (!is_class_kind(skipped->kind)) {
    int32_t message = cplusplus_mode() ? (arrow ? ec_expr_not_ptr_to_class : ec_expr_not_class)
                                       : (arrow ? ec_expr_not_ptr_to_struct_or_union : ec_expr_not_struct_or_union);
    report_operand_error(message, object);
    return nullptr;
  }
  f_instantiate_template_class(skipped);
  if (type_is_incomplete(skipped)) {
    report_operand_error(arrow ? ec_ptr_to_incomplete_class_type_not_allowed : ec_incomplete_type_not_allowed, object);
    return nullptr;
  }
  return skipped;
}

/* The member symbol the name designates in the struct or class; null after message 136 (135 in
   C++; null after 266 when bases give the name more than one member). A member of an anonymous
   struct or union is found through its promoted symbol, which carries the way to it. */
symbol_entry* member_named(id_locator* locator, type_entry* struct_type, const source_position& position) {
  symbol_entry* member = lookup_in_class(locator, struct_type, 0);
  if (member && locator_symbol_is_ambiguous(locator, false, false)) return nullptr;
  if (member) return member;
  if (!(locator->state_flags & lsf_erroneous) && note_expr_error())
    diag_with_string_and_symbol_at(ds_error, cplusplus_mode() ? ec_not_a_member : ec_not_a_field, &position,
                                   locator->identifier->spelling, struct_type->header.symbol);
  record_symbol_reference(missing_field_reference_kind, undefined_symbol_for_name(locator), position, true);
  return nullptr;
}

/* The class a qualified member name is looked up in; null after 244 when it is neither the
   object's class nor one of its bases. */
type_entry* qualifying_class_of_member(const id_locator& locator, type_entry* struct_type,
                                       const source_position& position) {
  if (locator.state_flags & lsf_erroneous) return nullptr;
  type_entry* qualifier = (locator.state_flags & lsf_class_qualified)
                              ? f_skip_typerefs(static_cast<type_entry*>(locator.qualifier))
                              : nullptr;
  // An enumeration can qualify a name too; it is never the object's class nor a base of it.
  if (qualifier && type_is_class(qualifier) && (qualifier == struct_type || find_base_class(struct_type, qualifier)))
    return qualifier;
  if (note_expr_error()) diag_with_type_at(ds_error, ec_name_not_member_of_class_or_base_classes, &position, struct_type);
  return nullptr;
}

/* The class of the object itself when nothing else can be: an object named by its variable
   (not a reference) is of its declared class, a class prvalue (a temporary) of its type. Null
   otherwise: through a pointer, a reference or an rvalue reference's result, the object may be
   of a class derived from the one seen. */
type_entry* complete_object_class(const operand& object, bool through_pointer) {
  if (through_pointer || object.kind != opk_expression) return nullptr;
  const expr_node* node = object.value.expr;
  if (node->kind == enk_variable) return type_is_reference(node->variable->type) ? nullptr : node->variable->type;
  return object.value_class == vc_rvalue && !operand_is_xvalue(&object) ? object.type : nullptr;
}

/* A virtual function called for an object whose class is known is called directly when it is
   the final overrider there: a function of that class itself, or of a base that no class on
   the way down overrides. */
bool calls_final_overrider_of_complete_object(const operand& object, bool through_pointer, const routine_entry* routine,
                                              type_entry* member_class) {
  type_entry* complete = complete_object_class(object, through_pointer);
  if (!complete) return false;
  if (same_unqualified_type(complete, member_class)) return true;
  const base_class_entry* record = find_base_class(f_skip_typerefs(complete), f_skip_typerefs(member_class));
  return record && !overrider_in(record, routine);
}

bool misaligned(const operand& object, type_entry* struct_type, type_entry* member_type) {
  if (object.source_flags & src_unaligned_member) return true;
  class_supplement* layout = struct_type->class_type.supplement;
  if ((layout->layout_flags & clf_packed) || layout->packing_alignment == 0) return false;
  return layout->packing_alignment < f_skip_typerefs(member_type)->alignment;
}

expr_node* field_selection_node(expr_node* object, field_entry* field, bool lvalue) {
  return lvalue ? make_field_selection_expr(object, field) : make_field_selection_rvalue(object, field);
}

/* The anonymous member that holds a promoted field, selected from the object: the access path
   runs from the innermost unnamed field outwards (ending, for a union declared outside
   structures, at its variable), so the outermost is selected first and each inner one from the
   member before it. A field's offset counts from its own struct or union
   only, so folding and lowering need every step. */
expr_node* select_anonymous_holders(expr_node* object, symbol_entry* access_path, bool lvalue) {
  if (!access_path || access_path->kind != sk_field) return object;
  expr_node* outer = select_anonymous_holders(object, access_path->word2.access_path, lvalue);
  return field_selection_node(outer, static_cast<field_entry*>(access_path->value.field), lvalue);
}

void select_field(operand* object, type_entry* struct_type, field_entry* field, symbol_entry* access_path, bool arrow,
                  operand* result) {
  bool lvalue = arrow || object->value_class == vc_lvalue;
  // A statement expression's class value is no object of its own yet: the temporary holding it
  // (a copy of the object it ends in) is.
  if (!lvalue && cplusplus_mode() && object->kind == opk_expression && object->value.expr->kind == enk_statement &&
      type_is_class(object->type)) {
    if (copies_object_ending_statement_expression(object->value.expr))
      copy_class_object_into_temporary(object, unqualified_type(object->type), object->start_position);
    else
      hold_in_temporary(object, unqualified_type(object->type));
    if (object->kind == opk_error) {
      make_error_operand(result);
      return;
    }
  }
  pending_symbol_ref* refs = object->pending_refs;
  pending_symbol_ref* refs_tail = object->pending_refs_tail;
  expr_node* object_node = select_anonymous_holders(extract_node_from_operand(object), access_path, lvalue);
  expr_node* node = field_selection_node(object_node, field, lvalue);
  node->operation.flags_a &= uint8_t(~eofa_compiler_generated);
  if (lvalue) make_lvalue_operand_from_expr(node, result);
  else make_operand_from_expr(node, result);
  result->pending_refs = refs;
  result->pending_refs_tail = refs_tail;
  // A reference member is read to reach the object it refers to, which lies wherever it lies.
  if (cplusplus_mode() && is_reference_type(field->type)) {
    add_reference_indirection(result);
    return;
  }
  if (misaligned(*object, struct_type, field->type)) result->source_flags |= src_unaligned_member;
}

/* K&R C selects a field by name from an object that is no structure (through "->" also from
   an integer), as long as "->" is used or the object is an lvalue. */
bool old_fashioned_selection(operand* object, bool arrow) {
  if (language_dialect != ld_old_c || (!arrow && object->value_class != vc_lvalue)) return false;
  type_entry* type = object->type;
  if (arrow && is_pointer_type(type)) type = type_pointed_to(type);
  return !is_class_kind(f_skip_typerefs(type)->kind);
}

/* The field of that name in the structures declared in the scopes open here; null after 1577,
   or after 1576 when two structures place it differently. */
field_entry* find_pcc_field_by_name(id_locator* locator, const source_position& position) {
  const char* name = locator->identifier->spelling;
  field_entry* found = nullptr;
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    il_scope* scope = scope_stack[depth].il_scope_value;
    for (type_entry* type = scope ? scope->types : nullptr; type; type = type->next) {
      if (!is_class_kind(type->kind)) continue;
      for (field_entry* field = type->class_type.fields; field; field = field->next) {
        if (!field->header.name || std::strcmp(field->header.name, name) != 0) continue;
        bool same_place = !found || (field->offset == found->offset && field->bit_offset == found->bit_offset &&
                                     field->bit_size == found->bit_size);
        if (!same_place) {
          if (note_expr_error())
            diag_with_symbols_at(ds_error, ec_pcc_field_ambiguity, &position, found->header.symbol, field->header.symbol);
          return nullptr;
        }
        found = found ? found : field;
      }
    }
  }
  if (!found && note_expr_error()) diag_with_string_at(ds_error, ec_not_a_field_name, &position, name);
  return found;
}

/* The object becomes a pointer to the structure of the field found (the address of an object
   selected with "."), and the selection is made through it. */
field_entry* select_old_fashioned_field(operand* object, id_locator* locator, const source_position& position,
                                        bool* arrow, type_entry** struct_type) {
  field_entry* field = find_pcc_field_by_name(locator, position);
  if (!field) return nullptr;
  auto* holder = static_cast<type_entry*>(field->header.parent_scope->assoc);
  report_expr_diag(*arrow ? ec_old_fashioned_ptr_field_selection : ec_old_fashioned_field_selection, &position);
  if (!*arrow) take_address_of_lvalue(object, &position);
  cast_operand(make_pointer_type(holder, true, false), object, &position, true, false, true, false);
  *arrow = true;
  *struct_type = f_skip_typerefs(holder);
  return field;
}

/* A member function selected in a constant expression: 28, and an error operand. */
bool refused_in_constant_context(operand* object, const source_position& start, operand* result) {
  if (!in_constant_context()) return false;
  free_operand_pending_refs(object);
  report_expr_error(ec_expr_not_constant, &start);
  make_error_operand(result);
  return true;
}

/* A static member or enumerator selected through an object whose evaluation has side effects
   ("next()->count"): the object is still evaluated, first, and the member then stands for itself,
   an lvalue when the member is one. */
void access_static_member_through_object(operand* object, operand* member, operand* result) {
  record_operand_refs_now(object);
  prepare_operand_value(member, pov_keep_lvalue);
  if (object->kind == opk_error || member->kind == opk_error) {
    free_operand_pending_refs(object);
    *result = *member;
    return;
  }
  bool lvalue = member->value_class == vc_lvalue;
  pending_symbol_ref* refs = member->pending_refs;
  pending_symbol_ref* refs_tail = member->pending_refs_tail;
  make_binary_node(object, member, eok_comma, member->type, lvalue, result);
  if (!lvalue || result->kind != opk_expression) return;
  result->value.expr->operation.flags_a |= eofa_lvalue_result;
  result->pending_refs = refs;
  result->pending_refs_tail = refs_tail;
}

bool object_has_side_effects(const operand* object) {
  return object->kind == opk_expression && expr_may_have_side_effects(object->value.expr, nullptr);
}

/* A C++ member other than a field: an enumerator or static data member of the class stands for
   itself (an object without side effects is not evaluated, but it is named: its references are
   recorded, so a variable used only so is used all the same); a type name is 254; a member
   function, or the overloaded member functions of the name, are bound to the object for the call
   that must follow. */
void select_other_member(operand* object, symbol_entry* member, symbol_entry* as_named, bool arrow, bool qualified,
                         const source_position& position, const source_position& end, operand* result) {
  switch (member->kind) {
    case sk_constant: {
      if (!qualified) check_member_named_through(as_named, operand_class(object, arrow), position);
      if (!object_has_side_effects(object)) {
        record_operand_refs_now(object);
        make_enumerator_operand(member, result);
        return;
      }
      operand enumerator;
      make_enumerator_operand(member, &enumerator);
      access_static_member_through_object(object, &enumerator, result);
      return;
    }
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      free_operand_pending_refs(object);
      report_expr_error(ec_type_identifier_not_allowed, &position);
      make_error_operand(result);
      return;
    case sk_member_function:
      bind_member_function(object, arrow, as_named, qualified, position, end, result);
      return;
    case sk_overloaded_function:
    case sk_function_template:
      // A template a using-declaration names keeps the projection: its instance's access is the
      // declaration's.
      bind_overloaded_member_functions(object, arrow, is_using_declared_member(as_named) ? as_named : member, position,
                                       end, result);
      // A qualified name calls the function it names, not its overrider.
      if (qualified) result->state_flags |= sf_qualified_name;
      return;
    case sk_static_data_member: {
      if (!qualified) check_member_named_through(as_named, operand_class(object, arrow), position);
      if (!object_has_side_effects(object)) {
        record_operand_refs_now(object);
        make_variable_operand(member->value.variable, position, end, result, symbol_reference_entry(member, position));
        return;
      }
      operand variable;
      make_variable_operand(member->value.variable, position, end, &variable, symbol_reference_entry(member, position));
      access_static_member_through_object(object, &variable, result);
      return;
    }
    default:
      assertion_failed("scan_field_selection_operator:", "bad member kind");
  }
}

/* "->" applied to a class object calls the class's operator->, again on its result while that
   is a class object; without one the selection reports the object as no pointer. A class met
   twice on the way would never end the chain (1017). */
void apply_overloaded_arrow_operators(operand* object, const source_position& position) {
  std::vector<type_entry*> visited;
  while (object->kind != opk_error && type_is_class(object->type)) {
    type_entry* class_type = f_skip_typerefs(object->type);
    for (type_entry* seen : visited) {
      if (seen != class_type && !f_identical_types(seen, class_type, 0)) continue;
      report_operand_error_with_types(ec_op_arrow_loop, class_type, nullptr, object);
      return;
    }
    if (type_is_template_dependent(class_type)) not_built_yet("apply_overloaded_arrow_operators: dependent classes");
    source_position start = object->start_position;
    source_position end = object->end_position;
    operand called;
    if (!check_for_operator_overloading({opname_kind_for_token(tok_arrow), true, true, false, true}, object, nullptr,
                                        position, &called))
      return;
    *object = called;
    object->start_position = start;
    object->end_position = end;
    visited.push_back(class_type);
  }
}

/* An offsetof designator names neither a reference nor a bit-field. */
bool offsetof_member_acceptable(field_entry* field, const source_position& position) {
  int32_t message = 0;
  if (type_is_reference(field->type)) message = ec_offsetof_ref_field;
  else if (field->flags & ff_bit_field) message = ec_offsetof_bit_field;
  if (message) report_expr_error(message, &position);
  return message == 0;
}

}  // namespace

void scan_field_selection_operator(operand* object, operand* result, bool offsetof_mode) {
  bool arrow = curr_token.code == tok_arrow;
  if (cplusplus_mode() && arrow) apply_overloaded_arrow_operators(object, curr_token.start);
  source_position start = object->start_position;
  bool refused = !offsetof_mode && refused_in_pp_or_integral_constant(curr_token.start);
  type_entry* struct_type = nullptr;
  bool old_fashioned = false;
  if (!refused && object->kind != opk_error) {
    prepare_operand_value(object, arrow ? 0 : uint32_t(pov_keep_lvalue));
    type_entry* scalar = cplusplus_mode() && object->kind != opk_error ? pseudo_destructor_object_type(object, arrow)
                                                                       : nullptr;
    if (scalar) {
      get_token();
      select_pseudo_destructor_of_scalar(object, arrow, scalar, result);
      return;
    }
    if (object->kind != opk_error) old_fashioned = old_fashioned_selection(object, arrow);
    if (object->kind != opk_error && !old_fashioned) struct_type = selected_struct(object, arrow);
  }
  get_token();
  // "s.operator+=(t)" and "s.Base::f()": the name is one identifier, its first qualifier looked
  // up in the object's class too.
  if (cplusplus_mode() && (curr_token.code == tok_kw_operator || curr_token.code == tok_identifier ||
                           curr_token.code == tok_colon_colon || curr_token.code == tok_tilde))
    figis(0, struct_type);
  if (curr_token.code != tok_identifier) {
    report_expr_error(cplusplus_mode() ? ec_exp_member_name : ec_exp_field_name, &curr_token.start);
    free_operand_pending_refs(object);
    make_error_operand(result);
    set_operand_range(result, start, object->end_position);
    return;
  }
  id_locator locator = curr_token.locator;
  source_position name_start = curr_token.start;
  source_position name_end = curr_token.end;
  bool qualified = locator.name_flags & gnf_qualified;
  // A member a using-declaration brought in is named as a member of the class that declares it
  // so (for its access), and selected as the member it stands for. A qualified name is looked
  // up in its qualifier, which must be the object's class or one of its bases.
  type_entry* named_in = struct_type && qualified ? qualifying_class_of_member(locator, struct_type, name_start)
                                                  : struct_type;
  // The name of the class's destructor was checked as it was scanned; a class without one is
  // destroyed by doing nothing.
  if (named_in && (locator.name_flags & lnf_destructor) && !(locator.state_flags & lsf_erroneous) &&
      !lookup_in_class(&locator, named_in, 0)) {
    select_pseudo_destructor(object, arrow, result);
    return;
  }
  get_token();
  symbol_entry* as_named = !old_fashioned && named_in ? member_named(&locator, named_in, name_start) : nullptr;
  symbol_entry* member = as_named ? unwrapped_symbol(as_named) : nullptr;
  // Overloaded member functions are checked once the call has chosen one; enumerators cannot be
  // named in messages yet.
  bool checked = member && (member->kind == sk_field || member->kind == sk_static_data_member ||
                            member->kind == sk_member_function);
  bool accessible = !checked || check_member_access(as_named, struct_type, false, name_start);
  // A qualified name names the member in the class it names.
  if (accessible && qualified && member && (checked || member->kind == sk_constant))
    accessible = check_member_named_through(as_named, named_in, name_start);
  // An offset is had only of a field: a static member, an enumerator or a function lies in no
  // object of the class.
  if (member && member->kind != sk_field && offsetof_mode) {
    report_expr_error(ec_offsetof_nonfield, &name_start);
    free_operand_pending_refs(object);
    make_error_operand(result);
    last_expr_end_position = name_end;
    set_operand_range(result, start, name_end);
    return;
  }
  if (member && member->kind != sk_field) {
    select_other_member(object, member, as_named, arrow, qualified, name_start, name_end, result);
    if (result->kind == opk_overload_set) attach_written_template_args(locator, result);
    // The call takes the object through the class a qualified name names, as a field is.
    if (qualified && (result->state_flags & sf_bound_function) && !result->selected_member_class)
      result->selected_member_class = named_in;
    last_expr_end_position = name_end;
    set_operand_range(result, start, name_end);
    return;
  }
  field_entry* field = old_fashioned ? select_old_fashioned_field(object, &locator, name_start, &arrow, &struct_type)
                      : member      ? static_cast<field_entry*>(member->value.field)
                                    : nullptr;
  if (field && offsetof_mode && !offsetof_member_acceptable(field, name_start)) field = nullptr;
  // A member of a base class is selected from the object's base subobject; one a
  // using-declaration names, or a qualified name, is reached through the class that names it
  // (which picks one of several subobjects of the member's class).
  if (field && member && cplusplus_mode() && member->parent != struct_type) {
    type_entry* naming = is_using_declared_member(as_named) ? static_cast<type_entry*>(as_named->parent)
                         : qualified                        ? named_in
                                                            : nullptr;
    struct_type = static_cast<type_entry*>(member->parent);
    if (naming) {
      convert_operand_through_naming_class(object, naming, struct_type);
    } else if (accessible && checked) {
      convert_operand_to_member_class(object, member, struct_type, name_start);
    } else {
      convert_operand_to_base_class(object, struct_type, !checked);
    }
    if (object->kind == opk_error) field = nullptr;
  }
  if (field) {
    select_field(object, struct_type, field, member ? member->word2.access_path : nullptr, arrow, result);
  } else {
    free_operand_pending_refs(object);
    make_error_operand(result);
  }
  last_expr_end_position = name_end;
  set_operand_range(result, start, name_end);
}

bool check_member_access(symbol_entry* member, type_entry* object_class, bool through_this,
                         const source_position& position) {
  if (!cplusplus_mode()) return true;
  if (!symbol_is_accessible(member)) {
    record_or_report_access_error(member, nullptr, nullptr, &position, nullptr, ds_note, 0, nullptr);
    return false;
  }
  if (through_this) return true;
  return check_protected_member_access(member, static_cast<type_entry*>(member->parent), &position, object_class,
                                       nullptr);
}

bool check_member_access_as_named(symbol_entry* member, symbol_entry* as_named, type_entry* object_class,
                                  bool through_this, const source_position& position) {
  if (!cplusplus_mode()) return true;
  if (!symbol_is_accessible_as_named(member, as_named)) {
    // Reported now: a deferred check would be made again for the member alone, which knows no way.
    issue_access_error(ds_note, 0, member, nullptr, &position, nullptr);
    return false;
  }
  if (through_this) return true;
  return check_protected_member_access(as_named, static_cast<type_entry*>(as_named->parent), &position, object_class,
                                       nullptr);
}

bool check_member_named_through(symbol_entry* as_named, type_entry* naming_class, const source_position& position) {
  symbol_entry* member = unwrapped_symbol(as_named);
  if (!naming_class || is_using_declared_member(as_named) || !symbol_is_accessible(member)) return true;
  if (!base_is_inaccessible_from(naming_class, static_cast<type_entry*>(member->parent))) return true;
  // Reported now: a deferred check would be made again for the member alone, which knows no way.
  issue_access_error(ds_note, 0, member, nullptr, &position, nullptr);
  return false;
}

void select_anonymous_union_member(operand* object, symbol_entry* member, operand* result) {
  if (object->kind != opk_error) prepare_operand_value(object, pov_keep_lvalue);
  if (object->kind == opk_error) {
    free_operand_pending_refs(object);
    make_error_operand(result);
    return;
  }
  auto* field = static_cast<field_entry*>(member->value.field);
  select_field(object, f_skip_typerefs(object->type), field, member->word2.access_path, false, result);
}

void select_member_through_pointer(operand* pointer, symbol_entry* member, operand* result) {
  type_entry* class_type = f_skip_typerefs(type_pointed_to(pointer->type));
  select_field(pointer, class_type, static_cast<field_entry*>(member->value.field), member->word2.access_path, true,
               result);
}

void bind_overloaded_member_functions(operand* object, bool through_pointer, symbol_entry* overload_set,
                                      const source_position& start, const source_position& end, operand* result) {
  if (refused_in_constant_context(object, start, result)) return;
  operand_node* bound = alloc_operand_node();
  bound->value = *object;
  make_overload_set_operand(overload_set, nullptr, result);
  result->start_position = start;
  result->end_position = end;
  result->designator_position = start;
  result->state_flags |= sf_bound_function | (through_pointer ? sf_object_pointer : 0);
  result->bound_object = bound;
}

bool unbind_static_member_set(operand* result) {
  if (result->kind != opk_overload_set || !result->bound_object) return false;
  for (symbol_entry* member : overload_members(result->designated_symbol)) {
    symbol_entry* function = unwrapped_symbol(member);
    if (function->kind != sk_member_function ||
        f_skip_typerefs(function->value.routine->type)->routine.supplement->member_class_type)
      return false;
  }
  operand* object = &result->bound_object->value;
  if (object_has_side_effects(object)) return false;
  record_operand_refs_now(object);
  result->state_flags &= uint8_t(~(sf_bound_function | sf_object_pointer));
  result->bound_object = nullptr;
  return true;
}

void bind_member_function(operand* object, bool through_pointer, symbol_entry* member, bool qualified,
                          const source_position& start, const source_position& end, operand* result,
                          const symbol_entry* projection) {
  routine_entry* routine = unwrapped_symbol(member)->value.routine;
  if (!f_skip_typerefs(routine->type)->routine.supplement->member_class_type) {
    // A static member function needs no object; one without side effects is only named.
    if (!qualified && !projection) check_member_named_through(member, operand_class(object, through_pointer), start);
    if (!object_has_side_effects(object)) {
      record_operand_refs_now(object);
      make_function_designator_operand(member, qualified, start, end, symbol_reference_entry(member, start), result);
      return;
    }
    operand designator;
    make_function_designator_operand(member, qualified, start, end, symbol_reference_entry(member, start), &designator);
    access_static_member_through_object(object, &designator, result);
    return;
  }
  if (refused_in_constant_context(object, start, result)) return;
  // Named through the derivation, the member is inaccessible when its base is (265); the object
  // is taken to that base now, so that the call does not report the conversion again (269).
  type_entry* member_class = f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
  const symbol_entry* using_declared = is_using_declared_member(member) ? member : projection;
  if (!qualified && !using_declared && symbol_is_accessible(unwrapped_symbol(member)) &&
      base_of_operand_is_inaccessible(object, member_class))
    convert_operand_to_member_class(object, unwrapped_symbol(member), member_class, start);
  operand_node* bound = alloc_operand_node();
  bound->value = *object;
  make_function_designator_operand(member, qualified, start, end, symbol_reference_entry(member, start), result);
  result->state_flags |= sf_bound_function | (through_pointer ? sf_object_pointer : 0);
  bool virtual_call = (routine->member_flags & rmf_virtual) && !qualified;
  if (virtual_call && !calls_final_overrider_of_complete_object(*object, through_pointer, routine, member_class))
    result->state_flags |= sf_virtual_call;
  result->bound_object = bound;
  if (using_declared) result->selected_member_class = static_cast<type_entry*>(using_declared->parent);
}
