/* Member function bodies written in their class are parsed only after the outermost enclosing
   class is complete, so that they see every member of it. A routine fix-up keeps what the
   member's declarator left (its parameters) and the cached tokens of its body until then. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

struct routine_fixup {
  routine_fixup* next;
  type_entry* class_type; /* whose scope is reactivated for the body */
  symbol_entry* member;
  func_info info; /* as the member's declarator filled it */
  token_cache body;
  bool has_body;
  /* Kept by the member of a class template instance, whose body is parsed when it is used. */
  bool taken;
};

/* A cleared fix-up for a member of `class_type`, from the pool. */
routine_fixup* new_routine_fixup(type_entry* class_type);
/* Gives the fix-up and its parameter records back. */
void free_routine_fixup(routine_fixup* fixup);
/* Appends the fix-up to the list of the outermost class being defined; outside a class scope
   that is an internal error. */
void queue_routine_fixup(routine_fixup* fixup);
/* At "{", "try" or a constructor's ":": caches the body (through its "}") into the fix-up. */
void prescan_function_definition(routine_fixup* fixup, bool constructor);
/* At the end of a member declarator: a fix-up with a body waits for its class's end, any other
   is freed. */
void finish_member_routine_fixup(routine_fixup* fixup);
/* The member's body in the tokens of `body`, parsed with the class scope (and its enclosing
   classes and namespaces) active again; afterwards the token that was current before comes
   back. */
void parse_member_body(routine_fixup* fixup, token_cache* body);
/* After a class body: the class's fix-ups are parsed in the order the classes completed, once
   the outermost class of a nest is complete. */
void note_completed_class(type_entry* class_type);
void process_pending_class_fixups();

/* Empty queues for a fresh compilation (one that stopped inside a class may have left some). */
void class_decl_init_for_compilation();
