/* Classes as the back end takes them: plain structures whose fields say where everything
   lives, each with the structure that stands for it when it is embedded as a base, and their
   member scopes' entities moved out to the enclosing scope's lists. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/types.h"

/* The class steps before its members and bases are lowered: its layout materialized as fields
   and its subobject type made; done once per class (the subobject type marks it). */
void prelower_class_type(type_entry* class_type);
/* The class branch of the type lowering: the class, its fields, bases and template arguments;
   in the unit's file-scope pass (or for a local class) also its members. */
void lower_class_type(type_entry* class_type);
/* The member routines' types and the member scope of a lowered class; done once (the member
   scope's lowered mark). */
void lower_class_members(type_entry* class_type);
/* Moves the entities of the class's member scope to the lists of the scope enclosing the class:
   nested types right after the class, the others at the end of their lists. */
void hoist_class_member_scope(il_scope* scope, type_entry* class_type);
