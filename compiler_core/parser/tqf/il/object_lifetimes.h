/* Object lifetimes: a tree of records mirroring the nesting of scopes, statements and
   expressions, each with the destructions list of the objects to destroy when it ends. The
   parser pushes and pops them; one that needs nothing is dropped when popped; the lowering
   turns the survivors into destructor calls. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

enum object_lifetime_kind : uint8_t {
  olk_global_static = 0,
  olk_block = 1,
  olk_block_after_label = 2,
  olk_function_static = 3,
  olk_expr_temporary = 4,
  olk_try_block = 5,
};

enum object_lifetime_flag : uint8_t {
  olf_has_block_after_label_child = 0x01,
  olf_function_body_kept = 0x02,
};

struct object_lifetime {
  uint8_t kind;
  uint8_t flags;
  uint8_t entity_kind; /* the IL entry kind of the bound entity; 0 when unbound */
  void* entity;
  dynamic_init* destructions;
  object_lifetime* parent;
  /* The parent's first destruction when this lifetime began: what it must not destroy. */
  dynamic_init* start_point;
  object_lifetime* first_child;
  object_lifetime* next_sibling; /* also the free-list link */
};

/* Bits of a dynamic initialization's flags read and set here. A temporary's destruction is
   wanted once its expression marks uses: such a temporary on a child's destructions keeps a
   block lifetime, or the lifetime after a label, from being dropped as useless. */
inline constexpr uint8_t dif0_destruction_wanted = 0x10;
inline constexpr uint8_t dif1_start_point = 0x08;

/* Front-end options of the lifetime rules. */
struct lifetime_settings_record {
  /* A block lifetime bound to a local static variable's initializer is kept. */
  bool keep_local_static_init_lifetimes;
  /* A label keeps its lifetime when the enclosing block destroys objects across it. */
  bool labels_see_enclosing_destructions;
  /* Destructions are recorded inside template declarations too. */
  bool record_destructions_in_templates;
};
extern lifetime_settings_record lifetime_settings;

/* The innermost pushed lifetime. */
extern object_lifetime* curr_object_lifetime;

object_lifetime** addr_of_lifetime_ptr(uint8_t entity_kind, void* entity, uint8_t lifetime_kind);
void bind_object_lifetime(object_lifetime* lifetime, uint8_t entity_kind, void* entity);
void clear_lifetime_ptr(object_lifetime* lifetime);
object_lifetime* push_object_lifetime(uint8_t entity_kind, void* entity, uint8_t kind);
int pop_object_lifetime();
bool is_useless_object_lifetime(object_lifetime* lifetime);
void mark_object_lifetime_as_useless(object_lifetime* lifetime);
object_lifetime* innermost_block_object_lifetime(object_lifetime* lifetime);
void release_object_lifetime(object_lifetime* lifetime);
void detach_object_lifetime(object_lifetime* lifetime);
void unbind_and_detach_object_lifetime(object_lifetime* lifetime);

void add_to_destructions_list(dynamic_init* init, object_lifetime* lifetime);
void add_to_end_of_destructions_list(dynamic_init* init, object_lifetime* lifetime);
void add_destruction_after(dynamic_init* existing, dynamic_init* added);
void remove_from_destruction_list(dynamic_init* init);
object_lifetime* lifetime_of_dynamic_init(dynamic_init* init);
void bind_lifetime_and_add_destruction(dynamic_init* init, bool function_static, bool innermost_block);
void readd_destructions(dynamic_init* chain);

expr_node* make_lifetime_node(expr_node* expression, object_lifetime* lifetime);
/* Takes an expression's lifetimes and destructions off their lists; answers whether a
   statement expression was met. */
bool cancel_expr_lifetimes(expr_node* expression);
void clear_variable_definition(variable_entry* variable);
