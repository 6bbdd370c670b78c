/*
 * Each function here only passes its own name to not_built_yet or unsupported_mode.
 */
#include "lowering_stops.h"
void lower_templates(int*) { not_built_yet("lower_templates"); }
void stops_quietly(int) { unsupported_mode("stops_quietly", "a mode"); }
void defined_only() { not_built_yet("defined_only"); }
void unreached() { not_built_yet("unreached"); }
