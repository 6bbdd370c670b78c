/* Pack expansion contexts as the parser meets patterns: a context is pushed where a pattern may
   begin, "..." marks it expanded, and its pop turns the uses recorded inside into an expansion
   record. In an instantiation the context replays the pattern's tokens once per pack element,
   with every pack of the pattern bound to its element in turn. */
#pragma once

#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"

bool push_pack_expansion_context(pack_expansion_context** out_context, pack_expansion** out_expansion,
                                 bool for_type_text, bool force);
bool push_pack_expansion_context_simple(pack_expansion_context** out_context);
/* At "...": marks the context's expansion, or reports 1920 when no context is open. */
void mark_pack_expansion(pack_expansion_context* context);
pack_expansion* pop_pack_expansion_context(pack_expansion_context* context, bool keep_token);
/* Moves the packs to their next elements; true when the pattern is to be parsed again. */
bool advance_pack_expansion(pack_expansion_context* context);
void discard_pack_expansion_context(pack_expansion_context* context);
void end_placeholder_context(pack_expansion_context* context);
void end_expansion_if_empty(pack_expansion_context* context);
bool pack_expansion_in_progress();
uint8_t pack_expansion_started();
void suppress_no_pack_error(pack_expansion_context* context);
/* A placeholder context that only consumes a following "..."; the recording state otherwise. */
bool push_placeholder_context(pack_expansion_context** out_context);
