// Lists of entities named by a pragma ("#pragma required = a, f", "#pragma keep_definition =
// a, f"): each item is an expression that names a routine or a variable of static storage.
#pragma once

#include <cstdint>
#include <vector>

struct pending_pragma;
struct routine_entry;
struct variable_entry;
struct entry_list_element;

struct PaEntityList {
  std::vector<routine_entry*> routines;
  std::vector<variable_entry*> variables;
};

// Reads "=" and the items up to the end of the pragma, keeping their order within each kind;
// `variables` says whether variables are accepted besides routines. An empty item ends the
// list quietly; an item naming anything else draws a warning (Pa051, or Pa127 when only
// routines are accepted) and ends it. False when the list did not end at the pragma's end.
bool pa_parse_entity_list(bool variables, PaEntityList* list);

// A new node (entity, value) at the head of `list`, in the entity's memory; the lowering
// extends lists of required entities with it too.
void pa_prepend_entity_node(entry_list_element** list, uintptr_t value, void* entity);

// The list of "#pragma required": each routine, then each variable, put at the head of
// `required` (the latest first).
bool pa_parse_required_list(entry_list_element** required);

// The list of "#pragma calls": the routines named, appended to `calls` in their order.
bool pa_parse_calls_list(entry_list_element** calls);

// "#pragma keep_definition = a, f": each named routine and variable keeps its definition in
// the output, whether used or not. A C99 inline definition (in C99) draws Pa110, an entity not
// defined yet Pe020 at the pragma. False when the list did not end at the pragma's end.
bool pa_pragma_keep_definition(const pending_pragma& pragma);
