/* Addresses of lvalues and the modification of lvalues. An address that is known during
   translation becomes an address constant where a constant context needs one; a bit field has
   no address. The GNU lvalue forms (casts, conditionals and commas taken as lvalues, members
   of class rvalues in GNU C++) serve the compatibility modes. */
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The operation flag of an lvalue cast that records the caller's flag. */
constexpr uint8_t eofa_lvalue_cast_flag = 0x02;

/* A bit field that exactly fills an integer type of its signedness, at that type's alignment. */
bool bit_field_fills_integer(field_entry* field) {
  // Example with 8-bit bytes: a 16-bit field of a 2-byte, 2-aligned type at offset 4 and
  // bit_offset 16 gives bytes 2 and bit offset 4 * 8 + 16 = 48, a multiple of 16, so it qualifies.
  // The same width declared with a 4-byte type fails, since 2 differs from 4.
  type_entry* type = f_skip_typerefs(field->type);
  if (field->bit_size % target_types.bits_per_byte != 0 || type->kind != tk_integer) return false;
  uint64_t bytes = field->bit_size / target_types.bits_per_byte;
  uint64_t bit_offset = uint64_t(field->offset) * target_types.bits_per_byte + field->bit_offset;
  // A type with no recorded alignment counts as byte aligned, which also keeps the remainder below
  // from dividing by zero.
  uint64_t alignment_bits = uint64_t(type->alignment ? type->alignment : 1) * target_types.bits_per_byte;
  return bytes == type->size && bit_offset % alignment_bits == 0;
}

/* The bit field an lvalue designates, looking through the casts and conversions above it. */
field_entry* designated_bit_field(expr_node* node) {
  while (node && node->kind == enk_operation && is_cast_operation(node)) node = first_operand(node);
  return node ? selected_bit_field(node) : nullptr;
}


}  // namespace

// True means that the operand has been turned into an error and the caller must stop. In the
// compatibility case a message is given but the answer is false, so the caller goes on to build
// the address.
bool check_bit_field_address(operand* value, const source_position* position) {
  if (value->kind != opk_expression) return false;
  field_entry* field = designated_bit_field(value->value.expr);
  if (!field) return false;
  if (operator_settings.bit_field_address_compatibility && bit_field_fills_integer(field)) {
    report_expr_diag(ec_address_of_bit_field, position);
    return false;
  }
  if (expr_errors_not_suppressed(ds_error, ec_address_of_bit_field, position))
    diag_at(ds_error, ec_address_of_bit_field, position);
  operand_to_error(value);
  return true;
}

// Rewrites value in place into a pointer or reference to what it designated. The attempts run in a
// fixed order: reject a bit field, fold to an address constant, report an error where a constant
// is required, and otherwise build a run-time node. An error operand skips all of these and just
// gets the flag updates at the end.
void take_address_of_or_reference_to_lvalue(operand* value, bool as_reference, bool rvalue_reference, bool fold,
                                             const source_position* address_position) {
  if (as_reference && address_position)
    assertion_failed("take_address_of_or_reference_to_lvalue:", "reference with an address position");
  const source_position* position = address_position ? address_position : &value->start_position;
  // Copied by value because position may point at the operand's own start_position, and the
  // operand is rewritten below.
  source_position at = *position;
  if (value->kind != opk_error) {
    if (value->value_class != vc_lvalue && value->value_class != vc_function)
      assertion_failed("take_address_of_or_reference_to_lvalue:", "not an lvalue");
    if (!check_bit_field_address(value, &at)) {
      // The make_ functions below build value afresh, so its context and pending references are
      // kept here and copied back once the new operand stands.
      operand copy = *value;
      expr_node* node = value->kind == opk_expression ? value->value.expr : extract_node_from_operand(value);
      constant_entry address = {};
      // Folding is tried just under a constant-context entry. Elsewhere the address stays a
      // run-time operation even if it could be known.
      bool folded = expr_stack && expr_stack->constant_context &&
                    fold_lvalue_to_address_constant(node, &address, fold, nullptr);
      if (folded) {
        // The folded constant has pointer type. For a reference the type alone is exchanged for a
        // reference to the same pointee, with the address value left as it is.
        if (as_reference && is_pointer_type(address.type))
          address.type = rvalue_reference ? make_rvalue_reference_type(type_pointed_to(address.type))
                                          : make_lvalue_reference_type(type_pointed_to(address.type));
        // An evaluated constant context has no use for a run-time address, so failing to fold is
        // an error here. If the entry is not evaluated, control goes on to the run-time forms.
        make_constant_operand(&address, value);
      } else if (expr_stack && is_constant_context_kind(expr_stack->kind) && expr_stack->evaluated) {
        report_expr_error(ec_expr_not_constant, &at);
        operand_to_error(value);
      } else if (as_reference) {
        make_operand_from_expr(make_reference_value_expr(node), value);
      } else if (address_position) {
        // A given address position asks for an explicit address-of node that carries that
        // position; without one the address comes from address_of_lvalue_expr.
        expr_node* pointer = make_operator_node(eok_address_of, pointer_type_to(node->type), node);
        pointer->position = *address_position;
        make_operand_from_expr(pointer, value);
      } else {
        make_operand_from_expr(address_of_lvalue_expr(node), value);
      }
      copy_operand_context_and_refs(value, &copy);
    }
  }
  // Done on every path that returns, the error paths included, so that the references recorded for
  // the operand say its address was taken.
  set_pending_refs_kind(value->pending_refs, prk_address_taken);
  // The result is an address, so it no longer counts as a string literal or as a plain name.
  value->source_flags &= uint8_t(~src_string_literal);
  value->state_flags &= uint8_t(~sf_plain_name);
}

void take_address_of_lvalue(operand* value, const source_position* address_position) {
  take_address_of_or_reference_to_lvalue(value, false, false, true, address_position);
}

// The operand must be an lvalue or an error. read_too separates a write that also reads the old
// value from a plain store, and the pending references are marked accordingly.
void modifying_lvalue(operand* value, bool read_too) {
  if (value->kind != opk_error && value->value_class != vc_lvalue)
    assertion_failed("modifying_lvalue:", "not an lvalue");
  check_access_at_end(value);
  set_pending_refs_kind(value->pending_refs, read_too ? prk_read_modified : prk_modified);
}

// The order matters: the GNU forms come first because they may turn an rvalue into an lvalue, and
// the class is instantiated next because completeness and const members can be judged just after
// that. When the answer is false, value is an error operand.
bool check_modifiable_lvalue(operand* value) {
  if (operator_settings.c_lvalue_casts) {
    /* The compatibility option asks for the casts an early GNU C accepted. */
    type_language_config saved = type_language;
    // The mode is switched for this one call and restored right after it. The version 30300 lies
    // below both thresholds that make_gnu_lvalue tests, 30400 and 40000, so casts take its older,
    // more permissive branches.
    type_language.gnu_c_mode = !cplusplus_mode();
    type_language.gnu_cplusplus_mode = cplusplus_mode();
    type_language.gnu_version = 30300;
    make_gnu_lvalue(value, true, false);
    type_language = saved;
  } else if (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) {
    make_gnu_lvalue(value, true, false);
  }
  f_instantiate_template_class(value->type);
  // make_gnu_lvalue may already have reported an error and spoiled the operand; leaving here
  // avoids a second message for it.
  if (value->kind == opk_error) return false;
  // A structure with a const member cannot be assigned whole: that would write the member.
  const bool const_or_holds_const = type_is_const_qualified(value->type) ||
                                    (type_is_class(value->type) && !type_is_incomplete(value->type) &&
                                     has_const_field(value->type));
  if (value->value_class == vc_lvalue && !type_is_incomplete(value->type) && !const_or_holds_const &&
      !type_is_array(value->type))
    return true;
  // GNU C accepts a store to a const object after a discretionary error, and the operand stays
  // usable.
  if (value->value_class == vc_lvalue && type_language.gnu_c_mode && const_or_holds_const) {
    report_expr_diag_with_severity(ds_discretionary_error, ec_expr_not_a_modifiable_lvalue, &value->start_position);
    return true;
  }
  report_operand_error(ec_expr_not_a_modifiable_lvalue, value);
  return false;
}

// Valid in C modes alone. An int and an unsigned int of equal size and alignment are compatible.
// An int and a float of the same layout need the relaxed setting, and so does a 1-byte integer
// target over a 4-byte integer source, which just the last line accepts.
bool types_compatible_for_lvalue_cast(type_entry* target, type_entry* source) {
  if (cplusplus_mode()) diag_internal_error("types_compatible_for_lvalue_cast: C++");
  if (!type_is_arithmetic_or_pointer(target) || !type_is_arithmetic_or_pointer(source)) return false;
  type_entry* to = f_skip_typerefs(target);
  type_entry* from = f_skip_typerefs(source);
  if (to == from || identical_types_strict(to, from)) return true;
  bool relaxed = operator_settings.relaxed_lvalue_cast_types;
  bool same_layout = to->size == from->size && to->alignment == from->alignment;
  if ((relaxed || (!type_is_floating(to) && !type_is_floating(from))) && !type_is_bool(to) && same_layout) return true;
  return relaxed && type_is_integral(to) && (type_is_integral(from) || is_pointer_type(from));
}

namespace {

// The request and result carried through the recursion. With check_only set no node is changed.
// looked_through receives the outermost cast that is not compiler generated.
struct reconstruction {
  bool check_only;
  bool gnu_c;
  bool look_through_casts;
  expr_node* looked_through;
};

// Declared ahead because reconstruct and the operand and operation helpers call each other.
bool reconstruct(expr_node* node, reconstruction* r, type_entry** type);

/* An operand rebuilt as the lvalue it designates. */
bool reconstruct_operand(expr_node* node, reconstruction* r, type_entry** type) {
  return is_lvalue(node) ? (*type = node->type, true) : reconstruct(node, r, type);
}

// Needs a node with at least one operand.
expr_node* last_operand(expr_node* node) {
  expr_node* last = first_operand(node);
  while (last->next) last = last->next;
  return last;
}

// Each accepted case yields the type the node will have as an lvalue; setting the flag and the
// type on the node is left to reconstruct, after its operands have succeeded.
bool reconstruct_operation(expr_node* node, reconstruction* r, type_entry** type) {
  expr_node* first = first_operand(node);
  uint8_t op = node->operation.op;
  switch (op) {
    case eok_cast:
      if (!r->look_through_casts) return false;
      // Recorded before descending, so for (int)(char)x the int cast is the one kept.
      if (!(node->operation.flags_a & eofa_compiler_generated) && !r->looked_through) r->looked_through = node;
      if (!reconstruct_operand(first, r, type)) return false;
      // The cast node is overwritten with its rebuilt operand, so whoever points at the cast now
      // finds the lvalue beneath it.
      if (!r->check_only) copy_expr_node(node, first);
      return true;
    // The type comes from the pointer operand and not from the node, so it is the pointee's type
    // with its qualifiers.
    case eok_indirect:
    case eok_reference_indirect:
      *type = type_pointed_to(first->type);
      return true;
    case eok_reference_cast:
    case eok_lvalue_cast:
    case eok_dynamic_cast_reference:
      *type = node->type;
      return true;
    case eok_class_rvalue_retype:
      if (!r->check_only) node->operation.op = eok_lvalue_cast;
      *type = node->type;
      return true;
    // The operand has to be an lvalue or become one, but the resulting type is the node's own and
    // not the operand's.
    case eok_base_pointer_step:
    case eok_derived_to_base:
      if (!reconstruct_operand(first, r, type)) return false;
      *type = node->type;
      return true;
    // The last operand decides whether the whole is an lvalue and of which type.
    case eok_value_wrapper:
    case eok_dot_routine:
    case eok_arrow_routine:
      return reconstruct_operand(last_operand(node), r, type);
    case eok_min:
    // Both operands have to qualify. The first one's type is the result, and the second's is
    // obtained and dropped.
    case eok_max: {
      type_entry* second_type = nullptr;
      return reconstruct_operand(first, r, type) && reconstruct_operand(first->next, r, &second_type);
    }
    // A comma takes the lvalue of its right operand; C without the GNU forms refuses it.
    case eok_comma:
      if (!cplusplus_mode() && !r->gnu_c) return false;
      return reconstruct_operand(first->next, r, type);
    case eok_subscript:
      *type = node->type;
      return true;
    case eok_dot_field:
    case eok_arrow_field:
      *type = node->type;
      return true;
    case eok_question: {
      if ((!cplusplus_mode() && !r->gnu_c) || type_is_void(node->type)) return false;
      expr_node* second = first->next;
      expr_node* third = second->next;
      type_entry* unified = unified_lvalue_type(second, third);
      if (!unified) return false;
      if (!r->check_only) {
        type_entry* ignored = nullptr;
        // The arms are rebuilt without looking through casts, the same setting unified_lvalue_type
        // used to approve them. Arms that are already lvalues are skipped because reconstruct
        // stops on them. A throw arm is refused and stays as it is, so the answers are not needed.
        reconstruction rebuild = {false, r->gnu_c, false, nullptr};
        if (!is_lvalue(second)) reconstruct(second, &rebuild, &ignored);
        if (!is_lvalue(third)) reconstruct(third, &rebuild, &ignored);
      }
      *type = unified;
      return true;
    }
    default:
      // Relies on the enumerators from eok_assign to eok_array_assign being contiguous: each
      // operation numbered between them counts as an assignment whose result can be an lvalue.
      if (op >= eok_assign && op <= eok_array_assign) {
        *type = node->type;
        return true;
      }
      return false;
  }
}

// The node must not be an lvalue yet. In rebuild mode a refusal can come after an operand was
// already changed, for instance when the second operand of eok_min fails, which is why
// make_gnu_lvalue runs a check-only pass first.
bool reconstruct(expr_node* node, reconstruction* r, type_entry** type) {
  if (is_lvalue(node)) diag_internal_error("reconstruct_lvalue_expr: node is already an lvalue");
  bool accepted = true;
  switch (node->kind) {
    case enk_error:
    case enk_dynamic_init:
    case enk_entity_init:
    case enk_param_ref:
      *type = node->type;
      break;
    case enk_variable:
      if (type_is_reference(node->variable->type)) diag_internal_error("reconstruct_lvalue_expr: reference variable");
      *type = node->variable->type;
      break;
    case enk_typeid:
      *type = qualified_type_of(node->type, tq_const, 0);
      break;
    case enk_object_lifetime:
      diag_internal_error("reconstruct_lvalue_expr: object lifetime node");
    case enk_operation:
      accepted = reconstruct_operation(node, r, type);
      break;
    default:
      accepted = false;
  }
  // Done last, when the whole subtree has been accepted. By then a looked-through cast holds its
  // operand's copy, and the type assigned is the operand's. Error nodes are left untouched.
  if (accepted && !r->check_only && node->kind != enk_error) {
    node->flags |= enf_lvalue;
    node->type = *type;
  }
  return accepted;
}

}  // namespace

// looked_through may be null. If given it is written even on refusal, and is null when no cast
// written in the source was crossed.
bool reconstruct_lvalue_expr(expr_node* node, bool check_only, bool gnu_c, bool look_through_casts,
                             type_entry** type, expr_node** looked_through) {
  reconstruction r = {check_only, gnu_c, look_through_casts, nullptr};
  bool accepted = reconstruct(node, &r, type);
  if (looked_through) *looked_through = r.looked_through;
  return accepted;
}

// Gives the common lvalue type of two conditional arms, or null when they have none. Neither arm
// is modified, since the check runs in check-only mode.
type_entry* unified_lvalue_type(expr_node* second, expr_node* third) {
  type_entry* second_type = second->type;
  type_entry* third_type = third->type;
  bool second_throw = second->kind == enk_throw, third_throw = third->kind == enk_throw;
  // The GNU C rules are switched on here whatever the mode, so nested comma and conditional arms
  // are considered too.
  reconstruction check = {true, true, false, nullptr};
  if (!second_throw && !reconstruct_operand(second, &check, &second_type)) return nullptr;
  if (!third_throw && !reconstruct_operand(third, &check, &third_type)) return nullptr;
  // A throw yields no value, so the other arm alone sets the type.
  if (second_throw) return third_type;
  if (third_throw) return second_type;
  if (type_is_class(second_type) || type_is_class(third_type))
    return identical_types_strict(second_type, third_type) ? second_type : nullptr;
  qualifier_set second_qualifiers = cumulative_type_qualifiers(second_type, false);
  qualifier_set third_qualifiers = cumulative_type_qualifiers(third_type, false);
  // The qualifiers must match exactly: a const int arm and an int arm have no common lvalue type.
  if (!same_qualifiers(second_qualifiers, third_qualifiers)) return nullptr;
  if (!types_compatible_for_lvalue_cast(second_type, third_type)) return nullptr;
  // An integral type wins over a non-integral one: a pointer second arm with an integer third arm
  // gives the integer type. In the other combinations the second arm's type is used.
  return !type_is_integral(second_type) && type_is_integral(third_type) ? third_type : second_type;
}

// The node must not be an lvalue already. On refusal ok is false and the node itself comes back,
// not an address.
expr_node* address_of_reconstructed_lvalue(expr_node* node, bool* ok) {
  type_entry* type = nullptr;
  *ok = reconstruct_lvalue_expr(node, false, type_language.gnu_c_mode, false, &type, nullptr);
  return *ok ? address_of_lvalue_expr(node) : node;
}

namespace {

/* GNU C++ stores to the object a class rvalue is: a member selected from a call's result is a
   member of the temporary holding that result, and a class rvalue of its own is the temporary. */
void materialize_gnu_cplusplus_object(operand* value) {
  // For f().m the call f() becomes a temporary and m is selected again from that temporary. A
  // class rvalue that is no field selection is itself turned into the temporary.
  expr_node* node = value->value.expr;
  if (!is_operation(node, eok_dot_field)) {
    materialize_class_rvalue_if_needed(value);
    return;
  }
  expr_node* object = first_operand(node);
  expr_node* member = object->next;
  if (is_lvalue(object) || member->kind != enk_field) return;
  // The object is cut off from the member that follows it in the operand list, because it becomes
  // an operand of its own. If no lvalue results, the link is put back so that the original
  // selection stays whole.
  object->next = nullptr;
  operand held;
  make_operand_from_expr(object, &held);
  materialize_class_rvalue_if_needed(&held);
  if (held.kind != opk_expression || held.value_class != vc_lvalue) {
    object->next = member;
    return;
  }
  // Selected again from the object, the member has the object's qualifiers as an lvalue does.
  expr_node* selection = make_field_selection_expr(held.value.expr, member->field);
  selection->position = node->position;
  operand context = *value;
  make_lvalue_operand_from_expr(selection, value);
  copy_operand_context_and_refs(value, &context);
}

}  // namespace

// Turns an rvalue into the lvalue a GNU mode sees in it, and leaves value alone where no such form
// applies. It works in two passes: a check that changes nothing, then, after the messages are
// settled, the rebuild in place.
void make_gnu_lvalue(operand* value, bool look_through_casts, bool same_size_ok) {
  if (value->kind != opk_expression) return;
  expr_node* node = value->value.expr;
  uint32_t version = type_language.gnu_version;
  if (value->value_class == vc_lvalue) {
    if (type_language.gnu_cplusplus_mode && version < 30400 && is_operation(node, eok_source_lvalue_cast))
      report_expr_diag(ec_gcc_use_of_cast_as_lvalue, &value->start_position);
    return;
  }
  if (value->value_class != vc_rvalue) return;
  // An early GNU C++ took a cast to the type its operand already has for that operand.
  if (type_language.gnu_cplusplus_mode && version < 40000)
    while (is_operation(node, eok_cast) && f_identical_types(node->type, first_operand(node)->type, 0))
      node = first_operand(node);
  bool cast = is_operation(node, eok_cast);
  // Example: an unsigned cast of an int, both 4 bytes and 4-aligned, counts as the same size if
  // the caller allows it. Such a cast is then considered even from version 40000 on.
  bool same_size = same_size_ok && cast && type_is_integral(node->type) && type_is_integral(first_operand(node)->type) &&
                   f_skip_typerefs(node->type)->size == f_skip_typerefs(first_operand(node)->type)->size &&
                   f_skip_typerefs(node->type)->alignment == f_skip_typerefs(first_operand(node)->type)->alignment;
  bool gnu_c = type_language.gnu_c_mode;
  bool candidate = cast || (gnu_c && (is_operation(node, eok_question) || is_operation(node, eok_comma)));
  type_entry* type = nullptr;
  expr_node* looked_through = nullptr;
  if (candidate && (version < 40000 || same_size)) {
    // Check-only, so a refusal leaves both the operand and its nodes as they were.
    if (!reconstruct_lvalue_expr(node, true, gnu_c, look_through_casts, &type, &looked_through)) return;
  } else if (cplusplus_mode()) {
    materialize_gnu_cplusplus_object(value);
    return;
  } else if (!(gnu_c && version < 40000 && node->kind == enk_variable)) {
    return;
  }
  type_entry* kept = nullptr;
  if (looked_through) {
    type_entry* target = looked_through->type;
    type_entry* source = first_operand(looked_through)->type;
    // When kept is set, the cast's type is to survive as an lvalue cast around the rebuilt
    // operand. When it stays null the cast is dropped and the store uses the operand's own type,
    // hence the message that the cast is ignored.
    if (gnu_c && types_compatible_for_lvalue_cast(target, source)) kept = target;
    bool both_alike = (type_is_integral(target) && type_is_integral(source)) ||
                      (is_pointer_type(target) && is_pointer_type(source)) ||
                      (type_is_floating(target) && type_is_floating(source));
    // Trace for GNU C at version 30300 with an unsigned cast of an int: kept is unsigned and no
    // message appears. At 30400 the same cast draws the message about its use as an lvalue. In GNU
    // C++ a cast between unlike kinds, such as pointer to integer, is an error.
    if (!type_language.gnu_cplusplus_mode || same_size || (version < 30400 && both_alike)) {
      if (!kept) report_expr_diag(ec_gcc_lvalue_cast_ignored, &value->start_position);
      else if (version >= 30400) report_expr_diag(ec_gcc_use_of_cast_as_lvalue, &value->start_position);
    } else {
      report_operand_error(ec_gcc_use_of_cast_as_lvalue, value);
      return;
    }
  }
  operand copy = *value;
  reconstruct_lvalue_expr(node, false, gnu_c, look_through_casts, &type, nullptr);
  // Must follow the rebuild, since make_lvalue_cast_node demands an lvalue and node becomes one
  // just in the step above.
  if (kept) node = make_lvalue_cast_node(node, kept, false);
  make_lvalue_operand_from_expr(node, value);
  copy_operand_context_and_refs(value, &copy);
}

void make_gnu_lvalue_simple(operand* value, bool look_through_casts) { make_gnu_lvalue(value, look_through_casts, false); }

// Wraps the operand in a cast that is still an lvalue, then restores the context and references
// lost by building the operand anew. In C++ it may be called just in GNU C++ mode.
void lvalue_cast(operand* value, type_entry* type, bool flag) {
  if (cplusplus_mode() && !type_language.gnu_cplusplus_mode)
    diag_internal_error("lvalue_cast: lvalue cast in unexpected mode");
  operand copy = *value;
  expr_node* node = make_lvalue_cast_node(extract_node_from_operand(value), type, flag);
  make_lvalue_operand_from_expr(node, value);
  copy_operand_context_and_refs(value, &copy);
  value->type = type;
}

expr_node* make_lvalue_cast_node(expr_node* node, type_entry* type, bool flag) {
  if (cplusplus_mode() && !type_language.gnu_cplusplus_mode)
    diag_internal_error("make_lvalue_cast_node: lvalue cast in C++ mode");
  // An error node is let through so that an earlier error does not turn into an internal failure.
  if (node->kind != enk_error && !is_lvalue(node)) assertion_failed("make_lvalue_cast_node:", "not an lvalue");
  expr_node* cast = make_lvalue_operator_node(eok_source_lvalue_cast, type, node);
  if (flag) cast->operation.flags_a |= eofa_lvalue_cast_flag;
  return cast;
}

// Makes the result of a prefix operator designate the object it changed. result must hold an
// operation node, since operation flags are written to it, and value is the original operand,
// which supplies the designated type and symbol.
void make_prefix_result_lvalue(operand* result, const operand* value, type_entry* lvalue_type) {
  if (result->kind == opk_error || type_is_error(result->type)) {
    // An error result is forced to be an rvalue, so nothing later takes it for an object.
    operand_to_error_if_not_error(result);
    result->value_class = vc_rvalue;
    return;
  }
  if (result->kind != opk_expression) assertion_failed("make_prefix_result_lvalue:", "result is no expression");
  expr_node* node = result->value.expr;
  node->flags |= enf_lvalue;
  node->operation.flags_a |= eofa_lvalue_result;
  node->type = lvalue_type;
  result->type = lvalue_type;
  result->first_designated_type = value->first_designated_type;
  result->designated_symbol = value->designated_symbol;
  // Comes last because the value class is derived from the type assigned above.
  set_value_class_from_type(result);
}
