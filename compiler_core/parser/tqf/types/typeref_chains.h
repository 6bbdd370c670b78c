/* Walks of typeref chains that a long chain of typedefs pays for once, not at every use: a
   typeref record remembers what the last walk through it found (its typeref_chain_memo), so a
   chain of N typedefs declares in O(N). Short chains are walked each time, as before. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct type_entry;

/* The first record of type's chain that is no typeref (type itself if it is none). */
type_entry* typeref_chain_end(type_entry* type);

/* The typeref qualifiers of type's chain combined onto `onto` one record after the other,
   from type to the chain's end, by combine_qualifier_sets. */
qualifier_set typeref_chain_qualifiers(type_entry* type, qualifier_set onto);

/* Whether a typeref record of type's chain has an attached type. */
bool typeref_chain_has_attached_type(type_entry* type);

/* To be called before changing an existing typeref record's referenced type, qualifiers or
   attached type, or its kind or contents as a whole: what earlier walks through it remembered
   is forgotten. A record no walk has passed (a fresh one) costs nothing. */
void typeref_chain_changed(type_entry* typeref);
