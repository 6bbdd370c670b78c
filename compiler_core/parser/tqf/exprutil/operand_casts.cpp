/* Casts of operands and nodes, and the promotions that precede arithmetic. A constant is
   converted while it is a constant; only when the conversion cannot be folded does a cast node
   stand for it. */
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"

#include "compiler_core/parser/tqf/exprutil/base_conversions.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/fold_in_context.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Brings rvalues to another type and works out the types that arithmetic promotes them to. An
// operand goes through cast_operand_full, which hands an expression to cast_node and converts a
// constant itself; both fall back on build_cast_conversion_node, which wraps the node in a cast or
// moves a class pointer along its hierarchy. promote_operand takes its target from
// operand_promoted_type, where a bit field counts by its width. Language mode, target type sizes
// and the top of the expression stack are read as shared state, so one operand may convert
// differently in another context.
constexpr int32_t rule_redundant_cast = 34;
/* Operation flag of a cast written by the programmer that the caller marked. */
constexpr uint8_t eofa_marked_cast = 0x04;

bool same_or_identical(type_entry* a, type_entry* b) { return a == b || f_identical_types(a, b, 0); }

/* Pointers to two classes one of which derives from the other; pointers to unrelated classes
   convert as any two object pointers do. */
bool class_pointers_related(type_entry* a, type_entry* b) {
  if (!is_pointer_type(a) || !is_pointer_type(b)) return false;
  // Typerefs are skipped so that pa == pb compares the classes themselves: two pointers to one
  // class are not a related pair and need only an ordinary cast.
  type_entry* pa = f_skip_typerefs(type_pointed_to(a));
  type_entry* pb = f_skip_typerefs(type_pointed_to(b));
  if (!type_is_class(pa) || !type_is_class(pb) || pa == pb) return false;
  // Both directions are asked because the cast may go up to a base or down to a derived class.
  return find_base_class(pa, pb) || find_base_class(pb, pa);
}

/* A conversion between pointers to members of different classes moves the offset; one that
   only adds qualifiers to the member type changes nothing in the value. */
bool member_pointer_classes_differ(type_entry* a, type_entry* b) {
  if (!type_is_ptr_to_member(a) || !type_is_ptr_to_member(b)) return false;
  return !f_identical_types(pm_class_type(a), pm_class_type(b), 0);
}

/* Between classes one of which derives from the other, along a path that is not ambiguous
   and has no virtual base (reported otherwise); unrelated classes take the value as it is. */
bool member_pointer_conversion_allowed(type_entry* from, type_entry* to, bool check_access,
                                       const source_position* position) {
  bool to_base = false;
  base_class_entry* base = nullptr;
  // Without a derivation the out-values are not used; otherwise they describe the path that the
  // next call judges.
  if (!ptm_classes_derivation(from, to, &to_base, &base)) return true;
  return ptr_to_member_conversion_allowed(base, to_base, check_access, position, nullptr);
}

}  // namespace

void cast_operand_full(type_entry* type, operand* value, const source_position* position, bool check_access,
                       bool check_ambiguity, bool implicit, bool explicit_flag, bool no_class_conversion) {
  if (value->kind != opk_error && value->value_class != vc_rvalue)
    assertion_failed("cast_operand_full:", "operand is not an rvalue");
  // Taken before the operand is rebuilt: it gives the fallback position for messages and, at the
  // end, the context and references that the rebuilt operand must get back, even when it became an
  // error.
  operand copy = *value;
  type_entry* target = rvalue_type(type);
  const source_position* at = position ? position : &copy.start_position;
  if (type_is_error(target)) {
    operand_to_error(value);
  } else {
    switch (value->kind) {
      case opk_error:
        break;
      case opk_expression: {
        expr_node* node = value->value.expr;
        // The `true` for use_wrappers makes a constant node convert through
        // convert_constant_in_context, the same way as a constant operand below.
        cast_node(&node, target, check_access, check_ambiguity, implicit, explicit_flag, no_class_conversion, true, at);
        make_operand_from_expr(node, value);
        break;
      }
      case opk_constant: {
        /* The conversion allocates beside its input, which must therefore be an IL entry. */
        constant_entry& converted = *alloc_constant(ck_error);
        // The conversion works on this copy, so the operand still holds the original constant if
        // nothing folds.
        copy_constant_record(&value->value.constant, &converted);
        if (convert_constant_in_context(&converted, target, implicit, at)) {
          // Folding can succeed as a call and still yield an error constant; the operand then
          // becomes an error instead of carrying it on.
          if (converted.kind == ck_error) {
            operand_to_error(value);
          } else {
            if (explicit_flag) converted.flags_a |= cfa_explicit_conversion;
            make_constant_operand(&converted, value);
          }
        } else if (expr_stack && expr_stack->constant_context && expr_stack->evaluated) {
          // Inside an evaluated constant context a cast node would not be a constant, so the
          // failure is reported here.
          report_expr_error(ec_expr_not_constant, at);
          operand_to_error(value);
        } else if (!(implicit && identical_types_strict(value->type, target))) {
          // The constant lives inside the operand that make_operand_from_expr is about to rewrite,
          // so the node gets a duplicate. An implicit conversion to the strictly identical type
          // skips this branch and leaves the constant operand as it was.
          expr_node* node = make_unshared_constant_node(duplicate_constant(&value->value.constant));
          build_cast_conversion_node(implicit, &node, target, check_access, check_ambiguity, explicit_flag,
                                     no_class_conversion, at);
          make_operand_from_expr(node, value);
        }
        break;
      }
      case opk_overload_set:
        // Every cast and conversion chooses from a set (or reports 299) before it casts.
        assertion_failed("cast_operand_full:", "overload set not chosen from before its cast");
      default:
        assertion_failed("cast_operand_full:", "bad operand kind");
    }
  }
  copy_operand_context_and_refs(value, &copy);
}

void cast_operand_simple(type_entry* type, operand* value, bool implicit) {
  cast_operand_full(type, value, nullptr, true, true, implicit, false, false);
}

void cast_operand(type_entry* type, operand* value, const source_position* position, bool check_access, bool implicit,
                  bool explicit_flag, bool no_class_conversion) {
  cast_operand_full(type, value, position, check_access, true, implicit, explicit_flag, no_class_conversion);
}

void promote_operand(operand* value) {
  cast_operand_full(operand_promoted_type(value), value, nullptr, true, true, true, false, false);
}

// Types are compared by address, so a second entry for the same type still goes to
// cast_operand_simple, which decides whether a node is needed.
void cast_operands_to_type(type_entry* type, operand* left, operand* right) {
  if (left && left->type != type) cast_operand_simple(type, left, true);
  if (right->type != type) cast_operand_simple(type, right, true);
}

// The result is found through `slot`: a folded constant updates the node in place, while a cast or
// an error stores another node there. Callers must read the slot again afterwards.
void cast_node(expr_node** slot, type_entry* type, bool check_access, bool check_ambiguity, bool implicit,
               bool explicit_flag, bool no_class_conversion, bool use_wrappers, const source_position* position) {
  expr_node* node = *slot;
  type_entry* target = rvalue_type(type);
  if (!implicit && same_or_identical(node->type, target))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_redundant_cast, rule_redundant_cast, position);
  if (implicit && identical_types_strict(node->type, target)) {
    // A bit field has its declared type but fewer bits, so an implicit cast to that same type
    // still gets a node: promoting `int b : 3` to int builds one. With bool as the target the node
    // stays as it is.
    field_entry* field = selected_bit_field(node);
    if (!field || type_is_bool(target)) return;
  }
  // An erroneous source headed for a class ends quietly here, so the internal error below is kept
  // for a class target that should have been handled before this call.
  if (type_is_error(target) || (type_is_error(node->type) && type_is_class(target))) {
    *slot = make_error_node();
    return;
  }
  if (type_is_class(target)) diag_internal_error("cast_node: cast to class type");
  if (node->kind == enk_constant) {
    // A duplicate is converted, and the node takes it only on success; a failed fold leaves the
    // original constant for the cast node to wrap.
    constant_entry* converted = duplicate_constant(node->constant);
    bool folded = use_wrappers ? convert_constant_in_context(converted, target, implicit, position) : false;
    if (!use_wrappers) {
      bool not_folded = false;
      // This call reports the opposite sense, not_folded, which is why the answer is inverted.
      type_change_constant(converted, target, implicit, false, &not_folded, position);
      folded = !not_folded;
    }
    if (folded && converted->kind != ck_error) {
      if (explicit_flag) converted->flags_a |= cfa_explicit_conversion;
      node->constant = converted;
      node->type = target;
      return;
    }
  }
  build_cast_conversion_node(implicit, slot, target, check_access, check_ambiguity, explicit_flag, no_class_conversion,
                             position);
}

void build_cast_conversion_node(bool implicit, expr_node** slot, type_entry* type, bool check_access,
                                bool check_ambiguity, bool explicit_flag, bool no_class_conversion,
                                const source_position* position) {
  (void)check_ambiguity;
  expr_node* node = *slot;
  // The node becomes the operand of a new node, and a leftover link would drag its old neighbours
  // into that operand list. A caller converting a list element must save the link first.
  node->next = nullptr;
  // Related class pointers can differ in value: with a base at offset 8, the converted pointer is
  // 8 bytes away. A plain cast would keep the bits, and no_class_conversion asks for just that.
  if (cplusplus_mode() && !no_class_conversion && class_pointers_related(node->type, type)) {
    convert_class_pointer_node(slot, type, check_access, position);
    // The slot may hold something other than an operation after the conversion, and only an
    // operation has these flags.
    if (implicit && (*slot)->kind == enk_operation) (*slot)->operation.flags_a |= eofa_compiler_generated;
    return;
  }
  // A pointer to member moved to a related class keeps the cast: its lowering adds or subtracts
  // the base's offset unless the value is null.
  if (cplusplus_mode() && !no_class_conversion && member_pointer_classes_differ(node->type, type) &&
      !member_pointer_conversion_allowed(node->type, type, check_access, position)) {
    *slot = make_error_node();
    return;
  }
  // Conversion to bool tests against zero and does not truncate: 256 must give true, though its
  // low eight bits are zero. Hence the separate operator.
  expr_node* cast = make_operator_node(type_is_bool(type) ? eok_bool_cast : eok_cast, type, node);
  if (implicit) cast->operation.flags_a |= eofa_compiler_generated;
  if (explicit_flag && !type_is_bool(type)) cast->operation.flags_a |= eofa_marked_cast;
  cast->range = node->range;
  *slot = cast;
}

field_entry* selected_bit_field(expr_node* node) {
  if (!is_operation(node, eok_dot_field) && !is_operation(node, eok_arrow_field)) return nullptr;
  expr_node* member = second_operand(node);
  if (member->kind != enk_field) return nullptr;
  return member->field->bit_size ? member->field : nullptr;
}

// The node must be one that selected_bit_field accepts. The declared type itself is returned when
// promotion keeps the integer kind, so a typedef name survives.
type_entry* type_after_bit_field_integral_promotion(expr_node* node) {
  if (node->kind != enk_operation) assertion_failed("type_after_bit_field_integral_promotion:", "not an operation");
  expr_node* member = second_operand(node);
  if (member->kind != enk_field) assertion_failed("type_after_bit_field_integral_promotion:", "no field selected");
  uint32_t width = member->field->bit_size;
  type_entry* declared = is_lvalue(node) ? node->type : rvalue_type(node->type);
  type_entry* field_type = f_skip_typerefs(declared);
  // A dependent or erroneous type has no integer kind to look at yet, so it passes through.
  if (type_is_template_param(field_type) || type_is_error(field_type)) return declared;
  if (!type_is_integral(field_type)) diag_internal_error("type_after_bit_field_integral_promotion: bit-field not integral");
  uint32_t byte_bits = target_types.bits_per_byte;
  uint32_t int_bits = uint32_t(target_types.int_type.size * byte_bits);
  uint32_t long_bits = uint32_t(target_types.long_type.size * byte_bits);
  uint32_t long_long_bits = uint32_t(target_types.long_long_type.size * byte_bits);
  if (width > std::max(long_bits, long_long_bits)) diag_internal_error("type_after_bit_field_integral_promotion: bit-field too big");
  uint8_t kind = field_type->integer.int_kind;
  // C++ lets a bit field be wider than its type, the extra bits being padding: `unsigned char c :
  // 40` counts as 8 bits and so promotes to int.
  if (cplusplus_mode()) width = std::min<uint32_t>(width, uint32_t(integer_kind_size(kind) * byte_bits));
  bool long_long_field = kind == ik_long_long || kind == ik_unsigned_long_long;
  bool gnu_keeps_long_long = type_language.gnu_cplusplus_mode ||
                             (type_language.gnu_c_mode && type_language.gnu_version < 40000 && width == long_bits);
  if (long_long_field && gnu_keeps_long_long) return declared;
  uint8_t promoted = kind;
  // With a 32-bit int, a signed `long long x : 20` becomes int, while `x : 40` keeps its declared
  // type.
  if (int_kind_is_signed[kind]) {
    if (width <= int_bits) promoted = ik_int;
  } else if (width < int_bits) {
    // An unsigned field narrower than int fits in int: 31 bits reach at most 2147483647. At
    // exactly 32 bits the values no longer fit, and the next branch picks unsigned int.
    promoted = ik_int;
  } else if (width == int_bits) {
    promoted = ik_unsigned_int;
  } else if (type_language.gnu_c_mode && type_language.gnu_version == 40000 && kind == ik_unsigned_long_long) {
    // With a 64-bit long long, a 40-bit unsigned field fits in the signed type and gets it; a full
    // 64-bit one stays unsigned.
    promoted = width >= long_long_bits ? ik_unsigned_long_long : ik_long_long;
  }
  return promoted == kind ? declared : cached_integer_type(promoted);
}

type_entry* operand_promoted_type(operand* value) {
  // The bit field test comes first because the declared type alone would hide the width; the old C
  // dialect promotes by declared type.
  if (language_dialect != ld_old_c && value->kind == opk_expression && selected_bit_field(value->value.expr))
    return type_after_bit_field_integral_promotion(value->value.expr);
  type_entry* type = value->value_class == vc_lvalue ? rvalue_type(value->type) : value->type;
  type_entry* promoted = type_after_integral_promotion(type);
  // Integers in an #if expression have their own widths, so the promoted type is mapped once more.
  if (expr_stack && expr_stack->kind == ectx_preprocessor) return preprocessing_integer_type(promoted);
  return promoted;
}
