/* The notes that follow a message to give its context: the template instantiations and the
   secondary translation unit it was found in, the macro expansions its text came from, and the
   include chain of its file. Used by the issuer. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

/* Whether the scope stack or the translation unit give the message a context. */
bool has_instantiation_contexts();
/* The context lines and the close that delivers the message with them. */
void write_context_notes(const source_position& message_position);
/* A note per macro expansion the original position of `position` lies in. */
void write_macro_expansion_notes(const source_position& position);
/* "included from:" and the include directive of each including file. */
void write_include_chain_notes(const source_position& message_position);
