/* Operands: initialisation, kinds, the error form, the context copy of the conversions and
   the operand lists. */
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <cstring>

// Takes an operand through its life: reset to one kind, rebuilt by conversions, turned into an
// error, or set aside in a list. A conversion keeps an old copy, overwrites the operand and then
// has copy_operand_context bring back positions and naming flags. The lists draw nodes from a free
// list and, on request, move the temporaries lifetime from the expression stack entry into the
// node, so saving and taking must match the lifetime that is current.
void init_operand(uint8_t kind, operand* result) {
  /* scan_had_errors is the byte's only bit; a fresh local holds anything in the others. */
  result->scan_flags = 0;
  result->type = nullptr;
  result->first_designated_type = nullptr;
  result->underlying_type = nullptr;
  result->selected_member_class = nullptr;
  result->value_class = vc_none;
  result->state_flags = 0;
  result->source_flags = 0;
  result->nonconstant_flags = 0;
  result->start_position = null_source_position;
  result->end_position = null_source_position;
  result->designator_position = null_source_position;
  result->address_position = null_source_position;
  result->pending_refs = nullptr;
  result->pending_refs_tail = nullptr;
  result->template_args = nullptr;
  result->pack_expansion = nullptr;
  result->designated_symbol = nullptr;
  result->bound_object = nullptr;
  set_operand_kind(result, kind);
}

// Sets the kind and clears what that kind uses; type, flags and positions keep their old values,
// so an operand being reused from scratch needs init_operand. For an error even the union is left
// as it was.
void set_operand_kind(operand* result, uint8_t kind) {
  result->kind = kind;
  switch (kind) {
    case opk_error:
      break;
    case opk_expression:
      result->value.expr = nullptr;
      result->designated_symbol = nullptr;
      break;
    case opk_constant:
      /* The record may hold anything an earlier kind left there. */
      std::memset(&result->value.constant, 0, sizeof result->value.constant);
      reset_constant_record(&result->value.constant, ck_error);
      break;
    case opk_overload_set:
    case opk_member:
    case opk_unresolved_name:
      result->designated_symbol = nullptr;
      break;
    default:
      assertion_failed("set_operand_kind:", "bad kind");
  }
}

void set_operand_range_to_curr_token(operand* result) {
  result->start_position = curr_token.start;
  result->end_position = curr_token.end;
}

void set_operand_flags(uint8_t flags, operand* result) {
  // Flags are only ever added here. Passing 0x02 stores 0x03, so a test for
  // nc_not_integral_constant alone also catches operands that are not constant at all.
  if (flags & nc_not_constant) flags |= nc_not_integral_constant;
  result->nonconstant_flags |= flags;
}

// Starts from scratch: pending references held by `result` are forgotten, while operand_to_error
// releases them. The end position stays null.
void make_error_operand(operand* result) {
  init_operand(opk_error, result);
  result->type = cached_error_type();
  result->start_position = curr_token.diagnostic;
}

// Works in place on an operand in use. Flags such as sf_bound_function and sf_qualified_name
// survive, but those that would let later steps treat it as a plain name, an object pointer or a
// pending address are cleared.
void operand_to_error(operand* result) {
  free_operand_pending_refs(result);
  result->kind = opk_error;
  result->type = cached_error_type();
  result->value_class = vc_none;
  result->source_flags &= ~src_string_literal;
  result->state_flags &= ~(sf_object_pointer | sf_plain_name | sf_address_pending | sf_address_of_plain_name);
}

void operand_to_error_if_not_error(operand* result) {
  if (result->kind != opk_error) operand_to_error(result);
}

expr_node* expr_of_operand(const operand* value) {
  if (value->kind == opk_expression) return value->value.expr;
  if (value->kind == opk_constant) return value->value.constant.expr;
  return nullptr;
}

void set_node_range_from_operand(expr_node* node, const operand* value) {
  if (!node) return;
  // The range goes to the node under a one-operand reference indirection, and the test for
  // compiler-generated conversions below then looks at that inner node.
  if (node->kind == enk_operation && node->operation.op == eok_reference_indirect && node->operation.operands &&
      !node->operation.operands->next)
    node = node->operation.operands;
  /* A conversion the compiler inserted keeps the range of what it converts. */
  if (node->kind == enk_operation && (node->operation.flags_a & eofa_compiler_generated)) return;
  node->range.start = value->start_position;
  node->range.end = value->end_position;
}

namespace {

/* A template-parameter constant that still stands for an overload set. */
bool still_overload_set(const operand* value) {
  if (value->kind == opk_overload_set) return true;
  return value->kind == opk_constant && value->value.constant.kind == ck_template_param &&
         (value->value.constant.template_param.kind == tpc_named_operator ||
          value->value.constant.template_param.kind == tpc_template_id);
}

}  // namespace

// `destination` must already hold its new kind and value, since the node range and the pending
// address depend on them. The pending references are left alone.
void copy_operand_context(operand* destination, const operand* source) {
  destination->start_position = source->start_position;
  destination->end_position = source->end_position;
  expr_node* node = expr_of_operand(destination);
  if (node && node != expr_of_operand(source)) set_node_range_from_operand(node, destination);
  destination->first_designated_type = source->first_designated_type;
  constexpr uint8_t copied_state = sf_bound_function | sf_object_pointer | sf_virtual_call | sf_qualified_name |
                                   sf_skip_protected_check | sf_address_of_plain_name;
  // The copied flags are replaced, not merged. With source 0x10 and destination 0x19 the result is
  // 0x18: sf_bound_function goes because the source lacks it, and sf_plain_name stays because it
  // is outside the copied set.
  destination->state_flags = uint8_t((destination->state_flags & ~(copied_state | sf_address_pending)) |
                                     (source->state_flags & copied_state));
  // A pending address lasts only while a function is still to be chosen; after the choice neither
  // the flag nor address_position is carried over.
  if ((source->state_flags & sf_address_pending) && still_overload_set(destination))
    destination->state_flags |= sf_address_pending;
  constexpr uint8_t copied_source = src_unaligned_member | src_parenthesized;
  destination->source_flags = uint8_t((destination->source_flags & ~copied_source) | (source->source_flags & copied_source));
  // Merged, so that folding a value into a constant does not erase that it came from something not
  // constant.
  destination->nonconstant_flags |= source->nonconstant_flags;
  if (destination->state_flags & sf_address_pending) destination->address_position = source->address_position;
  destination->scan_flags = uint8_t((destination->scan_flags & ~scan_had_errors) | (source->scan_flags & scan_had_errors));
  destination->pack_expansion = source->pack_expansion;
}

// Both operands then point at one and the same reference list, so only one of them may go on to
// release it.
void copy_operand_context_and_refs(operand* destination, const operand* source) {
  copy_operand_context(destination, source);
  destination->pending_refs = source->pending_refs;
  destination->pending_refs_tail = source->pending_refs_tail;
}

void copy_operand_context_full(operand* destination, const operand* source, bool take_refs) {
  bool node_changed = expr_of_operand(destination) != expr_of_operand(source);
  copy_operand_context(destination, source);
  if (take_refs) {
    destination->pending_refs = source->pending_refs;
    destination->pending_refs_tail = source->pending_refs_tail;
  }
  // copy_operand_context has just taken the source's pack expansion, which must not stay with a
  // different node.
  if (node_changed) destination->pack_expansion = nullptr;
}

namespace {

operand_node* free_operand_nodes;

}  // namespace

void reset_operand_free_list() { free_operand_nodes = nullptr; }

void register_operand_list_variables() {
  f_register_trans_unit_variable(&free_operand_nodes, sizeof free_operand_nodes, 0);
}

operand_node* alloc_operand_node() {
  operand_node* node = free_operand_nodes;
  if (node) {
    free_operand_nodes = node->next;
  } else {
    node = static_cast<operand_node*>(alloc_in_region(0, sizeof(operand_node)));
  }
  // A reused node still has its old link and lifetime, and init_operand resets neither.
  std::memset(node, 0, sizeof *node);
  init_operand(opk_error, &node->value);
  return node;
}

// The node must be off its operand list already: `next` serves both lists, and writing it here
// would cut off the operands behind it.
void free_operand_node(operand_node* node) {
  node->next = free_operand_nodes;
  free_operand_nodes = node;
}

// With `take_lifetime` the parent lifetime becomes current again, so later temporaries do not land
// in the saved one. If the expression has no lifetime, the node's stays null.
void save_operand_in_list(const operand* value, bool prepend, bool take_lifetime, operand_list* list) {
  operand_node* node = alloc_operand_node();
  node->value = *value;
  if (take_lifetime && expr_stack && expr_stack->temporaries_lifetime) {
    object_lifetime* lifetime = expr_stack->temporaries_lifetime;
    // Stepping to the parent from anywhere but the current lifetime would silently skip the ones
    // nested inside it.
    if (lifetime != curr_object_lifetime) assertion_failed("save_operand_in_list:", "lifetime is not the current one");
    node->lifetime = lifetime;
    curr_object_lifetime = lifetime->parent;
    expr_stack->temporaries_lifetime = nullptr;
  }
  if (prepend) {
    node->next = list->head;
    list->head = node;
    if (!list->tail) list->tail = node;
  } else {
    if (list->tail) list->tail->next = node;
    else list->head = node;
    list->tail = node;
  }
}

// Returns 0 for a null or empty list and leaves `result` untouched.
int take_first_operand(operand* result, operand_list* list) {
  if (!list || !list->head) return 0;
  operand_node* node = list->head;
  *result = node->value;
  if (node->lifetime) {
    object_lifetime* current = curr_object_lifetime;
    // The saved lifetime takes the place of the one the current expression opened, which is
    // popped. That one must therefore be useless and belong to this stack entry.
    if (!current || !is_useless_object_lifetime(current) || !expr_stack || expr_stack->temporaries_lifetime != current)
      assertion_failed("take_first_operand:", "saved lifetime does not match");
    pop_object_lifetime();
    expr_stack->temporaries_lifetime = node->lifetime;
    curr_object_lifetime = node->lifetime;
  }
  list->head = node->next;
  // Without this the next append would link behind a node that is already on the free list.
  if (!list->head) list->tail = nullptr;
  free_operand_node(node);
  return 1;
}
