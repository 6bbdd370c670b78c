// The needed-marking tests' fixture: a C file scope over a type system, with routines that get
// complete bodies naming another routine, variables, small structs and list appends.
#pragma once

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

class NeededMarking : public TypeSystemFixture {
protected:
  NeededMarking() {
    init_il_walk();
    clear_orphaned_entries();
    routine_local_entity_lists = routine_local_entity_lists_tail = nullptr;
    language_dialect = ld_ansi_c;
    front_end_settings.remove_unneeded_entities = 1;
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return false; };
    TestFileTails() = {};
  }
  ~NeededMarking() override {
    fe_adapter_hooks.routine_definition_may_be_omitted = nullptr;
    marking_at_end_of_file_scope = false;
  }

  static routine_entry* Routine(const char* name) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->type = alloc_type(tk_routine);
    routine->type->routine.return_type = cached_integer_type(ik_int);
    return routine;
  }
  // A complete body whose only statement names `callee`.
  static il_scope* GiveBody(routine_entry* routine, routine_entry* callee) {
    routine->body_region = new_region_number();
    set_current_il_region(routine->body_region);
    il_scope* body = alloc_il_scope(sk_function_body, 2, routine);
    il_header.region_scope[routine->body_region] = body;
    body->statement = alloc_statement(stmk_expression);
    expr_node* call = alloc_expr_node(enk_routine);
    call->routine = callee;
    call->type = callee->type;
    body->statement->expr = call;
    body->complete = 1;
    set_current_il_region(file_scope_region_number);
    return body;
  }
  static variable_entry* Variable(const char* name, type_entry* type) {
    variable_entry* variable = alloc_variable(1);
    variable->header.name = name;
    variable->type = type;
    return variable;
  }
  static type_entry* Struct(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->class_type.fields = alloc_field();
    type->class_type.fields->type = cached_integer_type(ik_char);
    type->size = 1;
    type->type_flags &= uint8_t(~tf_incomplete);
    return type;
  }
  template <class Entry>
  static void Append(Entry*& head, Entry* entry) {
    Entry** link = &head;
    while (*link) link = &(*link)->next;
    *link = entry;
  }
  static bool Needed(const source_corresp& header) { return header.flags_a & scfa_needed; }
  static bool DefinitionNeeded(const routine_entry* routine) { return routine->flags[2] & rf2_definition_needed; }
};
