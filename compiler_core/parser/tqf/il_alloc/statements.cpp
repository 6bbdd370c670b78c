/* Allocators of statements, their supplements, dynamic initializations and constructor
   initializers. Changing a statement's kind rebuilds its kind-specific part. */
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"

#include <cstring>

namespace {

template <class Record>
Record* alloc_zeroed_local() {
  void* entry = alloc_local_il(sizeof(Record));
  std::memset(entry, 0, sizeof(Record));
  return static_cast<Record*>(entry);
}

block_record* alloc_block_record() {
  auto record = alloc_zeroed_local<block_record>();
  record->position = null_source_position;
  record->flags = 0x01;
  return record;
}

try_record* alloc_try_record() { return alloc_zeroed_local<try_record>(); }

}  // namespace

statement_entry* alloc_statement(uint8_t kind) {
  auto statement = static_cast<statement_entry*>(alloc_local_il(sizeof(statement_entry)));
  std::memset(static_cast<void*>(statement), 0, sizeof(statement_entry));
  statement->start_position = null_source_position;
  statement->end_position = null_source_position;
  statement->third_position = null_source_position;
  statement->kind_position = null_source_position;
  set_statement_kind(statement, kind);
  return statement;
}

void set_statement_kind(statement_entry* statement, uint8_t kind) {
  statement->expr = nullptr;
  switch (kind) {
    case stmk_expression:
    case stmk_computed_goto:
    case stmk_null: break;
    case stmk_if:
      statement->part_a = nullptr;
      statement->part_b = nullptr;
      statement->kind_position = null_source_position;
      break;
    case stmk_goto:
    case stmk_label:
    case stmk_case:
    case stmk_type_or_variable_declaration:
      statement->part_a = nullptr;
      statement->part_b = nullptr;
      break;
    case stmk_while:
    case stmk_return:
    case stmk_do:
    case stmk_lowered_init:
    case stmk_asm:
    case stmk_declaration:
    case stmk_vla_dimension: statement->part_a = nullptr; break;
    case stmk_block:
      statement->part_a = nullptr;
      statement->part_b = alloc_block_record();
      break;
    case stmk_for: {
      statement->part_a = nullptr;
      auto loop = alloc_zeroed_local<for_loop_record>();
      loop->condition_start = loop->condition_end = null_source_position;
      loop->step_start = loop->step_end = null_source_position;
      statement->part_b = loop;
      break;
    }
    case stmk_switch:
      statement->part_a = nullptr;
      statement->part_b = alloc_switch_record();
      break;
    case stmk_try: statement->part_a = alloc_try_record(); break;
    default: diag_internal_error("set_statement_kind: bad kind");
  }
  statement->kind = kind;
}

dynamic_init* alloc_dynamic_init(uint8_t kind) {
  auto record = static_cast<dynamic_init*>(alloc_local_il(sizeof(dynamic_init)));
  reset_dynamic_init(record, kind);
  return record;
}

void reset_dynamic_init(dynamic_init* record, uint8_t kind) {
  std::memset(static_cast<void*>(record), 0, sizeof(dynamic_init));
  set_dynamic_init_kind(record, kind);
}

void set_dynamic_init_kind(dynamic_init* record, uint8_t kind) {
  switch (kind) {
    case dik_none:
    case dik_zero:
    case dik_bitwise_copy: break;
    case dik_constant:
    case dik_nonconstant_aggregate: record->constant = nullptr; break;
    case dik_expression:
    case dik_class_returning_call: record->expression = nullptr; break;
    case dik_constructor:
      record->constructor.constructor = nullptr;
      record->constructor.arguments = nullptr;
      record->payload_flags &= uint8_t(~0x07);
      break;
    default: diag_internal_error("set_dynamic_init_kind: bad kind");
  }
  record->kind = kind;
}

ctor_init* alloc_ctor_init(uint8_t kind) {
  if (kind > 2) diag_internal_error("alloc_ctor_init: bad kind");
  auto record = alloc_zeroed_local<ctor_init>();
  record->kind = kind;
  record->range = null_source_range;
  return record;
}

case_entry* alloc_case_entry() {
  auto record = alloc_zeroed_local<case_entry>();
  for (source_position& position : record->positions) position = null_source_position;
  record->flags = 0x01;
  return record;
}

switch_record* alloc_switch_record() { return alloc_zeroed_local<switch_record>(); }

handler_entry* alloc_handler_entry() {
  auto record = alloc_zeroed_local<handler_entry>();
  record->position = null_source_position;
  record->rparen_position = null_source_position;
  return record;
}
