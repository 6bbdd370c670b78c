/* Member functions of class template instances. The member bodies cut out of a class
   template's kept definition stay with the template; the member an instance declares where a
   body's marker stands is tied to that body; a use of the member asks for its definition, and
   at the end of the unit each member asked for is defined from the body, read again in the
   instance's class scope with the template's parameters bound to the instance's arguments. A
   member defined outside the class template is kept the same way, with the declaration that
   names its parameters, and read again under that definition's own parameters; so is a static
   data member defined outside, whose declaration holds its initializer. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

struct routine_entry;
struct source_position;
struct routine_fixup;
struct symbol_entry;
struct template_param_list;
struct template_symbol_supplement;
struct type_entry;
struct variable_entry;

/* A member function body of a class template, as cut out of its kept definition. */
struct kept_member_body {
  kept_member_body* next;
  uint32_t marker_tsn;       /* of the ";" that stands in the body's place */
  symbol_entry* prototype_member;
  token_cache tokens;        /* from "{" (or a constructor's ":") to an end of source */
};

/* At most this many member definitions are made for the instances of one unit; the next is
   taken as runaway recursion through the bodies. */
inline constexpr int32_t member_instance_limit = 2000;

/* Keeps the tokens from `first` (a chain ended by the body's last token) with `templ`. */
void keep_member_body(template_symbol_supplement* templ, symbol_entry* member, uint32_t marker_tsn,
                      cached_token* first);

/* `member` of a class template's own class defined outside the class: the declaration's tokens
   after the headers (`declaration`, through the body's first token, or a static data member's
   ";") and the body's (`body`, null for a static data member) are taken over, to be read again
   with `params` bound to each instance's arguments. A member defined before is 247 at
   `position` (the declarator's), and nothing is taken: false. */
bool keep_member_definition(const symbol_entry* member, template_param_list* params, token_cache* declaration,
                            token_cache* body, const source_position& position);

/* For a member function just declared in the definition of `class_type`, with the current
   token the ";" after its declarator: when the class is an instance (or nested in one) and
   that ";" stands for a kept body, the member is tied to the body and the fix-up (the
   declarator's parameters) is taken for its definition; otherwise the member of an instance
   waits for a definition outside the class. */
void tie_instance_member_to_body(type_entry* class_type, routine_entry* routine, routine_fixup* fixup);

/* For a static data member just declared in the definition of `class_type`, with the current
   token the one after its declarator: a member of an instance waits for a definition outside
   the class. */
void tie_instance_static_member(type_entry* class_type, symbol_entry* member);

/* A use of `routine`: when it is a member of an instance with a kept body, its definition is
   made at the end of the unit. */
void note_member_instance_used(routine_entry* routine);
/* The same for a static data member of an instance. */
void note_static_member_instance_used(variable_entry* variable);

/* At the end of the unit, while its names are still in scope: the members used and not yet
   defined are defined, in the order they became needed, also those first used by a definition
   made here; false when there were none. */
bool define_used_member_instances();
/* After the last definitions: a member first used later stays undefined. */
void end_member_instance_definitions();

void member_function_instances_init_for_translation_unit();
