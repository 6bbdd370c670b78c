/* A declaration that hides a parameter of an enclosing template header or instantiation:
   an error for a parameter of the innermost template, a warning for an outer one. */
#pragma once

struct symbol_entry;

/* Reports the hiding; true when it is an error (496) and the symbol must not be linked. */
bool declaration_hides_template_param(const symbol_entry* symbol);
