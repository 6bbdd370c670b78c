/* The editing of a class template's kept definition once its prototype is made: each member
   body, nested class body and default argument that the class-body parse recorded as a range
   of the kept tokens is cut out, and one marker token stands in its place, so that instances
   rescan the declarations alone. */
#pragma once

#include <cstdint>

struct cached_token;
struct template_cache_segment;
struct template_symbol_supplement;

/* The segments (in ascending order of their first tokens) in the reverse order in which their
   ranges close: a range comes before the ranges nested in it. Each gets the token before its
   range and its last token. */
template_cache_segment* order_cached_member_ranges(template_cache_segment* segments, cached_token* first);

/* Makes the range's first token a marker naming the member, the range left in place. */
void mark_member_range_end(template_cache_segment* segment);

/* Unlinks the range, a marker of `code` standing in its place; returns the cut-out tokens, ended
   by the range's last token. */
cached_token* replace_member_range_with_token(template_cache_segment* segment, uint16_t code);

/* Puts a "removed default arg" marker in front of the range, which it holds as its target; the
   range is cut out unless it is kept in place. */
void replace_default_arg_tokens(template_cache_segment* segment);

/* Cuts out the ranges of `segments` (ordered first when they are not) and returns the
   default-argument segments when they are kept, to be cut by a second call; the other segments
   go back to the free list. Member function bodies are kept with the template `templ`. */
template_cache_segment* remove_member_bodies_from_cache(template_cache_segment* segments, cached_token* first,
                                                        bool keep_default_arguments, template_symbol_supplement* templ);
