// The MISRA C check that identifiers are told apart within their first 31 characters: each
// declared symbol's prefix is remembered with the first symbol that had it, whatever its scope,
// until the unit's file scope ends.
#pragma once

struct symbol_entry;

// A declared symbol (Pm009 when an earlier one had its first 31 characters), or null at the
// end of the file scope, which forgets the prefixes. Does nothing unless the check is active.
void pa_check_identifier_prefix(symbol_entry* symbol);
