/* Allocation of expression nodes in the current IL region, and the initial state of each
   kind's part: what a builder may rely on before it sets anything. */
#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstddef>
#include <cstring>

namespace {

template <class Record>
Record* alloc_zeroed_record() {
  void* record = alloc_local_il(sizeof(Record));
  std::memset(record, 0, sizeof(Record));
  return static_cast<Record*>(record);
}

new_delete_record* alloc_new_delete_record() {
  auto record = alloc_zeroed_record<new_delete_record>();
  record->flags = ndf_new;
  record->position = null_source_position;
  return record;
}

}  // namespace

expr_node* alloc_expr_node(uint8_t kind) {
  auto node = static_cast<expr_node*>(alloc_local_il(sizeof(expr_node)));
  init_expr_node(node, kind);
  return node;
}

void init_expr_node(expr_node* node, uint8_t kind) {
  node->type = nullptr;
  node->next = nullptr;
  node->flags = 0;
  node->bytes[0] = node->bytes[1] = 0;
  node->range = null_source_range;
  node->position = null_source_position;
  node->trailing_words[0] = node->trailing_words[1] = 0;
  // A fresh node's kind part starts from zero; a change of kind keeps what the kind table keeps.
  std::memset(static_cast<void*>(&node->operation), 0, offsetof(expr_node, range) - offsetof(expr_node, operation));
  set_expr_node_kind(node, kind);
}

void set_expr_node_kind(expr_node* node, uint8_t kind) {
  if (kind > last_expr_node_kind) diag_internal_error("set_expr_node_kind: bad kind");
  node->kind = kind;
  switch (kind) {
    case enk_error:
    case enk_leaf:
    case enk_leaf_b:
    case enk_lowered_eh_construct: break;
    case enk_operation:
      node->operation.op = eok_none;
      node->operation.type_kind = 16;
      node->operation.flags_a = 0;
      node->operation.flags_b = 0;
      node->operation.flag_word &= ~uint32_t(0x07);
      node->operation.operands = nullptr;
      node->operation.aux = nullptr;
      break;
    case enk_constant: node->constant = nullptr; break;
    case enk_variable: node->variable = nullptr; break;
    case enk_field: node->field = nullptr; break;
    case enk_dynamic_init: node->init = nullptr; break;
    case enk_new_delete: node->new_delete = alloc_new_delete_record(); break;
    case enk_entity_init: node->entity_init = {nullptr, nullptr}; break;
    case enk_throw: node->throw_part = alloc_zeroed_record<throw_record>(); break;
    case enk_condition: node->condition = alloc_zeroed_record<condition_record>(); break;
    case enk_object_lifetime: node->lifetime = {nullptr, nullptr}; break;
    case enk_typeid: node->typeid_part = {nullptr, nullptr}; break;
    case enk_run_time_sizeof: node->size_of = {1, 0, nullptr, nullptr}; break;
    case enk_unevaluated_sizeof: node->size_of = {1, 0, nullptr, nullptr}; break;
    case enk_statement: node->statement = nullptr; break;
    case enk_copy_mapped_entity:
    case enk_entity: node->entity = nullptr; break;
    case enk_routine: node->routine = nullptr; break;
    case enk_entity_construct:
      node->entity_construct.entity = nullptr;
      node->entity_construct.flags &= ~uint32_t(0x01);
      break;
    case enk_builtin_query: node->builtin = {bqc_unset, nullptr}; break;
    case enk_param_ref: node->param_ref = {0, 0}; break;
  }
}

operation_aux_record* get_operation_aux_record(expr_node* node) {
  if (node->kind != enk_operation) diag_internal_error("get_operation_aux_record: not an operation");
  if (!node->operation.aux) {
    // The record outlives the node's region: the lowering reads it after bodies are released.
    auto record = static_cast<operation_aux_record*>(alloc_in_region(0, sizeof(operation_aux_record)));
    std::memset(record, 0, sizeof *record);
    node->operation.aux = record;
  }
  return node->operation.aux;
}

void set_lowered_eh_construct_node_kind(expr_node* node, uint8_t construct_kind) {
  if (construct_kind > last_lowered_eh_construct_kind)
    diag_internal_error("set_lowered_eh_construct_node_kind: bad lowered eh construct kind");
  node->lowered_eh.construct_kind = construct_kind;
  switch (construct_kind) {
    case lek_exception_value:
    case lek_handler_entered:
    case lek_rethrow_landing_calls: break;
    case lek_region_start:
      node->lowered_eh.counter = static_cast<uint32_t*>(alloc_local_il(sizeof(uint32_t)));
      *node->lowered_eh.counter = 0;
      break;
    case lek_expression_with_cleanup: node->lowered_eh.operands[0] = node->lowered_eh.operands[1] = nullptr; break;
    default: node->lowered_eh.word = nullptr; break;
  }
}

expr_node* alloc_lowered_eh_construct_node(uint8_t construct_kind) {
  expr_node* node = alloc_expr_node(enk_lowered_eh_construct);
  node->type = cached_void_type();
  set_lowered_eh_construct_node_kind(node, construct_kind);
  return node;
}
