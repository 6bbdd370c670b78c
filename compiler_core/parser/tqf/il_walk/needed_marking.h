/* Marking what a translation unit needs. The needed walk sets the needed flag of every entity
   that a root reaches and the definition-needed flag of routines whose bodies are needed; the
   tree walk then marks everything that stays in the IL, so that the removal of unneeded
   entries can unlink the rest. Both walks are the IL walker with a deciding pre-walk callback. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <cstdint>

/* Header flags_a: the entity is needed. */
inline constexpr uint8_t scfa_needed = 0x08;
/* Header flags_b: a class member (its parent scope's type is its class), and an entity of a
   routine body that has closed. */
inline constexpr uint8_t scfb_member = 0x02;
inline constexpr uint8_t scfb_local = 0x40;
/* Routine flags[2]: the definition is needed; the body has been tree-walked. */
inline constexpr uint8_t rf2_definition_needed = 0x20;
inline constexpr uint8_t rf2_body_walked = 0x40;
/* Class flags[2]: the definition is needed, or required (an internal error if not needed). */
inline constexpr uint8_t cf3_definition_required = 0x10;
inline constexpr uint8_t cf3_definition_needed = 0x20;
/* Class flags[3]: the class has been tree-walked once. */
inline constexpr uint8_t cf4_walked_once = 0x20;
/* A class type with this type flag is walked where it is used, also before the end of the
   file scope. */
inline constexpr uint8_t tf_walked_where_used = 0x04;

void mark_as_needed(void* entity, uint8_t kind);
void mark_subtree_needed(void* entry, uint8_t kind);
void set_routine_definition_needed(routine_entry* routine);
void mark_class_type_needed(type_entry* class_type);
void repropagate_needed(void* entity, uint8_t kind);
void mark_needed_if_other_needed(void* entity, uint8_t kind, void* other, bool with_class);

void walk_entry_tree(void* entry, uint8_t kind);
/* The tree walk of the whole file scope at the end of a translation unit. */
void walk_file_scope_tree();
void walk_type_once(type_entry* class_type);
void walk_routine_body_once(routine_entry* routine);

/* Re-propagation when a routine body closes. */
void rewalk_scope_entities_as_local(il_scope* scope);
void remark_routine_definition(routine_entry* routine);
void mark_routine_variants_needed(routine_entry* routine);

/* The header of an entity of an entry kind that has one, else null. */
source_corresp* source_corresp_of(void* entry, uint8_t kind);
inline bool is_needed(const source_corresp* header) { return header->flags_a & scfa_needed; }
