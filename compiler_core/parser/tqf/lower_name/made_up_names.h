/* Names the unit makes up for entities without a name of their own: unnamed classes and
   enumerations ("__C<n>", "__E<n>", one count per unit) and unnamed namespaces
   ("_GLOBAL__N_" and the unit's unique id). */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct type_entry;

void give_generated_type_name(type_entry* type);
/* The name of an unnamed namespace, given on first request and kept as both its name and its
   source name. One nested directly in another unnamed namespace is "_GLOBAL__N_" alone. */
const char* unnamed_namespace_name(namespace_entry* space);
/* The current unit's "_INTERNAL" namespace (followed by the unit's unique id), which stands
   outermost in the names of the entities only the unit can name. */
namespace_entry* internal_pseudo_namespace();
