/* The "@" placement of a declaration: an absolute address, a segment name or a register name,
   and how the placement of a redeclaration meets the earlier one. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* What the placement asks of the target adapter: the canonical name of a register the target
   knows (null for any other identifier; a target without register names leaves it empty); the
   merge of a declaration's object attributes into its entity's set, which answers whether
   they conflict (only checked when an earlier declaration exists); whether an object
   attribute slot suits routines (with `routine`) or data objects, and its keyword; the
   comparison of target sets. */
struct placement_hook_table {
  const char* (*register_name)(const identifier_entry* identifier);
  bool (*merge_object_attributes)(uint32_t* entity_set, const uint32_t* declared_set, bool is_definition,
                                  bool has_prior);
  bool (*object_attribute_fits)(uint32_t slot, bool routine);
  const char* (*object_attribute_keyword)(uint32_t slot);
  /* Whether two target sets the target attached to declarations of one routine agree. */
  bool (*target_sets_equal)(const void* a, const void* b);
};
extern placement_hook_table placement_hooks;

/* Object attribute 0 of every target, as its bit in word 0 of an object attribute set: the
   object is not initialized at start-up. */
inline constexpr uint32_t no_init_object_attribute = 1u;

/* An entity's placement as the declaration reads it, and back; the name is copied into the
   file-scope IL, since the declaration's text does not outlive it. */
location_record recorded_location(const entity_location& location);
entity_location entity_location_of(const location_record& location);

/* Reads the operand of "@" at the current token; false after an error. */
bool parse_location(location_record* out);
/* True when both placements are set and differ; otherwise an unset `into` takes `from`. */
bool merge_location(const location_record& from, location_record* into);

/* Each bit below `count` that `valid` rejects is reported (2104 with its name at `position`);
   false when one was. */
bool check_attribute_bits(const uint32_t* bits, uint32_t count, bool (*valid)(uint32_t bit),
                          const char* (*name)(uint32_t bit), const source_position* position);

/* A declaration's placement folded into its entity: the object attributes, the "@" location,
   the `#pragma required` entities, for variables the data alignment and for routines the
   target set. Conflicts with an earlier declaration are reported at `position`. */
void merge_variable_placement(decl_parse_state* state, variable_entry* variable, const source_position* position,
                              bool is_definition, bool has_prior);
void merge_routine_placement(entity_attribute_record* attributes, routine_entry* routine,
                             const source_position* position, bool is_definition, bool has_prior);

/* C++: whether an object of `type` (of a class with constructors or a destructor, or an array of
   them) lies in a memory its class's member functions reach through `this`; 2140 when not. */
bool check_class_object_memory(type_entry* type);
