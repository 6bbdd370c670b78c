/* The lowering context: which IL scope receives the local entities that lowering makes, which
   object lifetime is in effect, which temporaries are live and where the current cleanup
   point is. Contexts live in the frames of the routines that push them and nest strictly; the
   return memo list lets code that must run before every return be inserted after the body is
   lowered. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"

#include <cstdint>

/* One temporary made in a context; reused only for the very same type entry. */
struct temp_use_node {
  temp_use_node* next;
  variable_entry* variable;
  bool in_use;
};

/* The temporaries list of a context, put aside while a nested block is lowered. */
struct saved_temps_node {
  saved_temps_node* next;
  statement_entry* block;
  temp_use_node* temporaries;
};

struct lowering_context {
  lowering_context* previous;
  il_scope* scope;
  object_lifetime* lifetime;
  bool owns_lifetime;
  /* When set on the context owning a destructor's try-block lifetime, leaving that lifetime
     generates no try-exit code. */
  bool handler_entered;
  /* The innermost constructed destruction of this context's lifetime, or null. */
  dynamic_init* cleanup_override;
  dynamic_init* cleanup_point;
  object_lifetime* saved_object_lifetime;
  temp_use_node* temporaries;
  saved_temps_node* saved_temporaries;
  bool in_full_expression;
};

struct return_memo_node {
  return_memo_node* next;
  statement_entry* statement;
};

/* The current context, null outside lowering. */
extern lowering_context* curr_context;
/* The return statements of the routine being lowered, latest first. */
extern return_memo_node* return_memo_list;

void push_lowering_context(lowering_context* context, il_scope* scope, object_lifetime* lifetime);
void pop_lowering_context();
/* For code built for another routine while one is lowered: the new context has no previous
   one; `*saved` receives the context to make current again. */
void push_detached_lowering_context(lowering_context* context, il_scope* scope, object_lifetime* lifetime,
                                    lowering_context** saved);
void pop_detached_lowering_context(lowering_context* saved);

lowering_context* context_for_lifetime(object_lifetime* lifetime);
dynamic_init* current_cleanup_point(dynamic_init* override_entry);
void update_cleanup_point();

/* Ends a full expression: its temporaries may serve the next one. */
void release_context_temporaries();
/* The statement keeps the current context's temporaries, which leave the context. */
void attach_context_temporaries(statement_entry* statement);
void push_block_temporaries(statement_entry* block);
void pop_block_temporaries();
/* A free temporary-use node marked in use, from the free list or region 0. */
temp_use_node* alloc_temp_use_node(variable_entry* variable);

void add_to_return_memo_list(statement_entry* statement);
void free_return_memo_list(return_memo_node* list);
void clear_return_memo_list();

/* Where a statement flagged stmf_has_temporaries keeps its temporaries. */
inline temp_use_node*& statement_temporaries(statement_entry* statement) {
  return reinterpret_cast<temp_use_node*&>(statement->links[3]);
}

/* Forgets every context and empties the free lists (their nodes live in region 0). */
void reset_lowering_contexts();
