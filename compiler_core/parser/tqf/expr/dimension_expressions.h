/* Array bounds that may be variable (C99 and the `vla` option), for the declarators. */
#pragma once

/* Installs the scanner of a bound that may be variable into the declaration services. */
void dimension_expressions_one_time_init();
