/* The external names of a translation unit's entities, assigned at the wrap-up of its scopes
   when the unit is lowered. */
#pragma once

/* Names the current unit's types, then its routines and the variables of its namespaces and
   classes. */
void assign_external_names();
/* Registers the per-unit count of made-up type names. */
void lower_name_one_time_init();
