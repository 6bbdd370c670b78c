/*
 * Takes the default arguments off a constructor record that builds array elements when those
 * arguments make temporaries with a destructor, and holds them in a table keyed by the record. The
 * walk finds such records under array `new`, declared arrays and repeated constant elements; a
 * single record can also be handed in directly. Setting aside must come before taking, and taking
 * removes the entry, so each record's arguments are handed out once.
 */
#include "compiler_core/parser/tqf/lower_il/element_default_arguments.h"

#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<const dynamic_init*, expr_node*> set_aside_arguments;

void note_temporary_to_destroy(expr_node* node, traversal_block* block) {
  // The walk's word carries the address of the caller's vector; a set `routine` marks a temporary
  // that needs destroying.
  if (node->kind == enk_dynamic_init && node->init && node->init->routine)
    reinterpret_cast<std::vector<dynamic_init*>*>(block->caller_word)->push_back(node->init);
}

// Arguments without temporaries to destroy stay on the record, and a null record or one of another
// kind is left untouched.
void set_aside(dynamic_init* record) {
  if (!record || record->kind != dik_constructor || !record->constructor.arguments) return;
  std::vector<dynamic_init*> temporaries = temporaries_to_destroy(record->constructor.arguments);
  if (temporaries.empty()) return;
  // The surrounding lifetime must let go of the temporaries, or it would destroy objects it no
  // longer builds.
  for (dynamic_init* temporary : temporaries) remove_from_destruction_list(temporary);
  set_aside_arguments[record] = record->constructor.arguments;
  record->constructor.arguments = nullptr;
  // The lifetime a default construction's defaults had of their own is left empty.
  object_lifetime* own = record->lifetime;
  if (own && !own->destructions && !own->first_child) record->lifetime = nullptr;
}

void note_array_new(expr_node* node, traversal_block*) {
  if (node->kind != enk_new_delete) return;
  const new_delete_record* record = node->new_delete;
  if ((record->flags & ndf_new) && (record->flags & ndf_array)) set_aside(record->inits[0]);
}

void note_declared_array(dynamic_init* record, traversal_block*) {
  if (record->variable && type_is_array(record->variable->type)) set_aside(record);
}

/* A run of elements of an aggregate initializer is built by the run-time routines too. */
void note_run_of_elements(constant_entry* constant, traversal_block*) {
  if (constant->kind == ck_init_repeat && constant->repeat.element->kind == ck_dynamic_init)
    set_aside(constant->repeat.element->init);
}

}  // namespace

void set_aside_element_default_arguments(void (*walk)(traversal_block*, void*), void* root) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_array_new;
  block.dynamic_init_pre = note_declared_array;
  block.constant_pre = note_run_of_elements;
  block.walk_constant_values = true;
  walk(&block, root);
}

void set_aside_element_default_arguments_of(dynamic_init* record) { set_aside(record); }

expr_node* take_element_default_arguments(dynamic_init* record) {
  auto found = set_aside_arguments.find(record);
  // Without an entry the record must be of constructor kind, because its own arguments are read.
  if (found == set_aside_arguments.end()) return record->constructor.arguments;
  expr_node* arguments = found->second;
  set_aside_arguments.erase(found);
  return arguments;
}

std::vector<dynamic_init*> temporaries_to_destroy(expr_node* arguments) {
  std::vector<dynamic_init*> found;
  traversal_block block;
  clear_walk_callbacks(&block);
  // After its operands: the order they are built in.
  block.expr_post = note_temporary_to_destroy;
  block.caller_word = reinterpret_cast<intptr_t>(&found);
  for (expr_node* argument = arguments; argument; argument = argument->next) traverse_expr(argument, &block);
  return found;
}

void element_default_arguments_reset_unit() { set_aside_arguments.clear(); }
