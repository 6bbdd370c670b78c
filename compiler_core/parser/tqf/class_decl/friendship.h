/* Friendship: the classes and routines a class declares its friends, recorded on both sides so
   that access checks can look from either end, and the friend class declarations of a class
   body. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* Makes `friend_type` (a class) a friend of `class_type`: 522 for the class itself, remark 324
   when it is one already. */
void add_friend_class(type_entry* class_type, type_entry* friend_type);
/* Makes the routine a friend of `class_type`: remark 324 when it is one already. */
void add_friend_routine(type_entry* class_type, routine_entry* routine);
/* Makes every instance of the class template `templ`, made already or made later, a friend of
   `class_type`: remark 324 when the template is one already. */
void add_friend_class_template(type_entry* class_type, symbol_entry* templ);
/* A new instance of a class template (`supplement` of its primary template) takes the
   friendships granted to its template. */
void befriend_new_instance(type_entry* instance, const template_symbol_supplement* supplement);
/* `friend class X;` and `friend X;` in the body of `class_state`'s class. */
void declare_friend_class(decl_parse_state* state, class_def_state* class_state);

/* The access checks' questions: the classes that befriend a routine, or a class. */
void install_friendship_hooks();
