/* Builtin-query nodes answered by folding: the compatibility of two types, the type traits,
   whether one class is a base of another, and the offset a member designator reaches in its
   structure. */
#include "compiler_core/parser/tqf/folding/builtin_queries.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/folding/type_traits.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

/* The compatibility test of declarations, with qualifiers at the top left out. */
constexpr uint32_t compatible_ignoring_top_qualifiers = 3;

type_entry* type_of_argument(const expr_node* argument) {
  if (argument->kind != enk_entity_construct) assertion_failed("fold_builtin_query:", "operand is not a type");
  return static_cast<type_entry*>(argument->entity_construct.entity);
}

/* The two type operands of a query that compares types; `query` names it in the stops. */
struct type_pair {
  type_entry* first;
  type_entry* second;
};

type_pair type_operands(const expr_node* first, const expr_node* second, const std::string& query) {
  if (!second) assertion_failed((query + ":").c_str(), "second operand missing");
  type_pair types{type_of_argument(first), type_of_argument(second)};
  if (type_is_template_dependent(types.first) || type_is_template_dependent(types.second))
    not_built_yet((query + ": template-dependent types").c_str());
  return types;
}

bool types_compatible(const expr_node* first, const expr_node* second) {
  auto [a, b] = type_operands(first, second, "fold_types_compatible");
  return a == b || types_are_compatible(a, b, compatible_ignoring_top_qualifiers);
}

/* What walking a designator found: the offset so far, and why it stopped when it did. */
struct designator_walk {
  int64_t offset = 0;
  bool overflow = false;
  bool virtual_base = false;
};

bool add_offset(designator_walk* walk, int64_t amount) {
  walk->overflow = __builtin_add_overflow(walk->offset, amount, &walk->offset);
  return !walk->overflow;
}

bool add_designator_offset(expr_node* step, designator_walk* walk);

/* The pointer an indirection of the designator reads: the placeholder's address 0, the address
   of an inner designator, or a base subobject of what it points to (at the base's offset; a
   virtual base has none that is fixed). */
bool add_pointer_offset(expr_node* pointer, designator_walk* walk) {
  if (is_operation(pointer, eok_address_of)) return add_designator_offset(first_operand(pointer), walk);
  if (is_operation(pointer, eok_base_pointer_step)) {
    type_entry* derived = f_skip_typerefs(type_pointed_to(first_operand(pointer)->type));
    type_entry* base = f_skip_typerefs(type_pointed_to(pointer->type));
    base_class_entry* record = find_base_class(derived, base);
    if (!record) assertion_failed("fold_offsetof:", "base class not found");
    if (record->base_flags & bcf_virtual) {
      walk->virtual_base = true;
      return false;
    }
    return add_pointer_offset(first_operand(pointer), walk) && add_offset(walk, int64_t(record->offset));
  }
  constant_entry address = {};
  return fold_expr_to_constant(pointer, &address, false, nullptr) && constant_value_is_known(&address) &&
         is_false_constant(&address);
}

/* Adds the byte offset the designator reaches to the walk's, walking from the placeholder
   object at address 0 outwards; false when a step is not constant, the sum overflows or a
   virtual base is crossed (the walk says which). */
bool add_designator_offset(expr_node* step, designator_walk* walk) {
  /* A member address folded already: the placeholder's address 0 plus the member's offset. */
  if (step->kind == enk_constant && step->constant->kind == ck_integer) {
    bool too_large = false;
    int64_t address = signed_value_of_integer_constant(step->constant, &too_large);
    walk->overflow = too_large;
    return !too_large && add_offset(walk, address);
  }
  if (step->kind != enk_operation) return false;
  switch (step->operation.op) {
    case eok_indirect: return add_pointer_offset(first_operand(step), walk);
    /* Conversions keep the address: an array reached as its first element, retyped objects. */
    case eok_array_to_pointer:
    case eok_cast:
    case eok_lvalue_cast:
      return add_designator_offset(first_operand(step), walk);
    case eok_dot_field:
      return add_designator_offset(first_operand(step), walk) &&
             add_offset(walk, int64_t(second_operand(step)->field->offset));
    case eok_subscript: {
      expr_node* array = pointer_operand(step);
      expr_node* index = index_operand(step);
      while (is_operation(index, eok_cast)) index = first_operand(index);
      if (index->kind != enk_constant || index->constant->kind != ck_integer) return false;
      if (!add_designator_offset(array, walk)) return false;
      int64_t element_size = int64_t(f_skip_typerefs(step->type)->size);
      bool too_large = false;
      int64_t index_value = signed_value_of_integer_constant(index->constant, &too_large);
      int64_t scaled = 0;
      walk->overflow = too_large || __builtin_mul_overflow(index_value, element_size, &scaled);
      return !walk->overflow && add_offset(walk, scaled);
    }
    default:
      // A designator is selections and subscripts of the placeholder object only; a base
      // subobject on the way is the pointer step an indirection reads.
      if (cplusplus_mode()) assertion_failed("fold_offsetof:", "a step that is no selection or subscript");
      return false;
  }
}

/* The offset of the member the query's designator names; the error constant when a step is
   not constant, after message 1255 when the sum overflowed and 1426 when a virtual base was
   crossed. */
void fold_offsetof(expr_node* node, constant_entry* result) {
  expr_node* designator = node->builtin.operands;
  if (!designator) assertion_failed("fold_offsetof:", "no designator");
  designator_walk walk;
  if (!add_designator_offset(designator, &walk)) {
    if (walk.overflow) diag_at(ds_error, ec_integer_overflow_internal, &node->position);
    if (walk.virtual_base) diag_at(ds_error, ec_offsetof_virtual_base_member, &node->position);
    make_error_constant(result);
    return;
  }
  integer_constant_of_kind(result, uint64_t(walk.offset), f_skip_typerefs(node->type)->integer.int_kind);
}

/* A class is a base of itself and of the classes derived from it; other types of none. */
bool is_base_of(const expr_node* first, const expr_node* second) {
  auto [named_base, named_derived] = type_operands(first, second, "fold_is_base_of");
  type_entry* base = f_skip_typerefs(named_base);
  type_entry* derived = f_skip_typerefs(named_derived);
  if (!is_class_kind(base->kind) || !is_class_kind(derived->kind)) return false;
  return base == derived || find_base_class(derived, base);
}

/* A void target takes anything; no value is of type void, and no array, function, incomplete
   or abstract type is one a value converts to. Otherwise the implicit conversion decides. */
bool is_convertible_to(const expr_node* first, const expr_node* second) {
  auto [from, to] = type_operands(first, second, "fold_types_query");
  if (type_is_void(to)) return true;
  if (type_is_void(from)) return false;
  type_entry* target = f_skip_typerefs(to);
  if (target->kind == tk_array || target->kind == tk_routine || type_is_incomplete(target) ||
      type_is_abstract_class(target))
    return false;
  return fold_converts_implicitly(from, to);
}

}  // namespace

expr_node* make_type_argument_node(type_entry* type) {
  expr_node* node = alloc_expr_node(enk_entity_construct);
  node->type = type;
  node->entity_construct.entity = type;
  return node;
}

void fold_builtin_query(expr_node* node, constant_entry* result, bool keep_expression) {
  if (node->kind != enk_builtin_query) assertion_failed("fold_builtin_query:", "not a query node");
  for (expr_node* argument = node->builtin.operands; argument; argument = argument->next) {
    if (argument->kind == enk_error) {
      make_error_constant(result);
      return;
    }
  }
  bool answer;
  switch (node->builtin.code) {
    case bqc_types_compatible:
      answer = types_compatible(node->builtin.operands, node->builtin.operands->next);
      break;
    case bqc_offsetof:
      fold_offsetof(node, result);
      if (keep_expression && result->kind != ck_error) result->expr = node;
      return;
    case bqc_intaddr:
      assertion_failed("fold_builtin_query:", "__INTADDR__ is no query");
    case bqc_is_base_of:
      answer = is_base_of(node->builtin.operands, node->builtin.operands->next);
      break;
    case bqc_is_convertible_to:
      answer = is_convertible_to(node->builtin.operands, node->builtin.operands->next);
      break;
    default: {
      if (node->builtin.code > bqc_is_standard_layout) assertion_failed("fold_builtin_query:", "bad query code");
      type_entry* type = type_of_argument(node->builtin.operands);
      if (type_is_template_dependent(type)) not_built_yet("fold_type_trait: template-dependent types");
      bool incomplete = false;
      answer = type_trait_holds(node->builtin.code, type, &incomplete);
      if (incomplete) {
        diag_at(ds_error, ec_incomplete_class_type, &node->position);
        make_error_constant(result);
        return;
      }
    }
  }
  integer_constant_of_kind(result, answer ? 1 : 0, f_skip_typerefs(node->type)->integer.int_kind);
  if (keep_expression) result->expr = node;
}
