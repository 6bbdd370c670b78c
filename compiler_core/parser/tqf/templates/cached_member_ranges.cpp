#include "compiler_core/parser/tqf/templates/cached_member_ranges.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"

namespace {

/* Pragma records are not tokens: a range's neighbours are the real tokens around it. */
cached_token* real_token_from(cached_token* token) {
  while (token && token->kind == ctk_pragmas) token = token->next;
  return token;
}

cached_token* token_before(const template_cache_segment* segment) {
  auto* before = static_cast<cached_token*>(segment->token_before);
  if (!before) diag_internal_error("cached member range: no token before the range");
  return before;
}

cached_token* last_token(const template_cache_segment* segment) {
  return static_cast<cached_token*>(segment->last_token);
}

void make_marker(cached_token* token, symbol_entry* member, cached_token* target, bool new_semicolon) {
  if (token->kind != ctk_plain) diag_internal_error("cached member range: marker on a token that is no plain token");
  token->kind = ctk_marker;
  token->payload.marker.symbol = member;
  token->payload.marker.target = target;
  token->payload.marker.new_semicolon = new_semicolon;
}

cached_token* new_token(uint16_t code, const cached_token* at, uint32_t tsn) {
  cached_token* token = alloc_cached_token(ctk_plain);
  token->code = code;
  token->start = token->end = at->start;
  token->tsn = tsn;
  return token;
}

/* Open segments are kept by ascending last serial number, a new one before those of its number:
   of ranges closing at one token, the one opened last (the innermost) closes first. */
void insert_open(template_cache_segment*& open, template_cache_segment* segment) {
  template_cache_segment** link = &open;
  while (*link && (*link)->last_seq < segment->last_seq) link = &(*link)->next;
  segment->next = *link;
  *link = segment;
}

bool closes_at(const template_cache_segment* segment, const cached_token* token) {
  if (segment->last_seq == 0 || token->tsn == uint32_t(segment->last_seq)) return true;
  // The range's last token is not in the cache: the range ends before the first token past it.
  const cached_token* next = real_token_from(token->next);
  return next && next->tsn > uint32_t(segment->last_seq);
}

void free_segments(template_cache_segment* segment) {
  while (segment) {
    template_cache_segment* next = segment->next;
    free_template_cache_segment(segment);
    segment = next;
  }
}

}  // namespace

template_cache_segment* order_cached_member_ranges(template_cache_segment* segments, cached_token* first) {
  for (template_cache_segment* s = segments; s && s->next; s = s->next)
    if (s->next->first_seq < s->first_seq) diag_internal_error("order_cached_member_ranges: segments out of order");
  template_cache_segment* pending = segments;
  template_cache_segment* open = nullptr;
  template_cache_segment* ordered = nullptr;
  cached_token* before = nullptr;
  for (cached_token* token = first; token; token = token->next) {
    while (pending && uint32_t(pending->first_seq) == token->tsn) {
      template_cache_segment* segment = pending;
      pending = pending->next;
      segment->token_before = before;
      insert_open(open, segment);
    }
    if (token->kind == ctk_pragmas) continue;
    if (token->code != tok_end_of_source && open && closes_at(open, token)) {
      template_cache_segment* segment = open;
      open = open->next;
      segment->last_token = token;
      segment->next = ordered;
      ordered = segment;
    }
    before = token;
  }
  if (pending || open) {
    if (front_end_error_count == 0) diag_internal_error("order_cached_member_ranges: ranges left open");
    // Error recovery left ranges without their tokens: nothing of them is cut.
    free_segments(pending);
    free_segments(open);
  }
  return ordered;
}

void mark_member_range_end(template_cache_segment* segment) {
  make_marker(real_token_from(token_before(segment)->next), static_cast<symbol_entry*>(segment->construct),
              last_token(segment), false);
}

cached_token* replace_member_range_with_token(template_cache_segment* segment, uint16_t code) {
  cached_token* before = token_before(segment);
  cached_token* cut = before->next;
  cached_token* last = last_token(segment);
  cached_token* after = last->next;
  cached_token* real = real_token_from(after);
  if (!real) diag_internal_error("replace_member_range_with_token: nothing after the range");
  cached_token* marker = real;
  bool new_semicolon = false;
  if (real->code == code) {
    real->tsn = uint32_t(segment->first_seq);
    before->next = after;
  } else {
    // Pragma records after the range stay in front of the token they came with.
    marker = new_token(code, real_token_from(cut), uint32_t(segment->first_seq));
    marker->next = after;
    before->next = marker;
    new_semicolon = code == tok_semicolon;
  }
  last->next = nullptr;
  make_marker(marker, static_cast<symbol_entry*>(segment->construct), nullptr, new_semicolon);
  return cut;
}

void replace_default_arg_tokens(template_cache_segment* segment) {
  cached_token* before = token_before(segment);
  cached_token* range = before->next;
  cached_token* marker = new_token(tok_removed_default_arg, real_token_from(range), uint32_t(segment->first_seq));
  before->next = marker;
  if (segment->keep_in_place) {
    marker->next = range;
  } else {
    cached_token* last = last_token(segment);
    marker->next = last->next;
    last->next = nullptr;
  }
  make_marker(marker, nullptr, range, false);
}

template_cache_segment* remove_member_bodies_from_cache(template_cache_segment* segments, cached_token* first,
                                                        bool keep_default_arguments, template_symbol_supplement* templ) {
  if (segments && !segments->last_token) segments = order_cached_member_ranges(segments, first);
  template_cache_segment* kept = nullptr;
  template_cache_segment** kept_end = &kept;
  while (segments) {
    template_cache_segment* segment = segments;
    segments = segments->next;
    auto* member = static_cast<symbol_entry*>(segment->construct);
    if (segment->last_seq == 0) {
      // A range the parse never closed.
    } else if (segment->keep) {
      mark_member_range_end(segment);
    } else if (segment->default_argument) {
      if (keep_default_arguments) {
        segment->next = nullptr;
        *kept_end = segment;
        kept_end = &segment->next;
        continue;
      }
      replace_default_arg_tokens(segment);
    } else {
      switch (member->kind) {
        case sk_class_or_struct:
        case sk_union: {
          if (is_unnamed_identifier(member)) break;
          cached_token* cut = replace_member_range_with_token(segment, tok_removed_template_body);
          auto* destination = static_cast<token_cache*>(segment->token_cache);
          if (destination->last)
            destination->last->next = cut;
          else
            destination->first = cut;
          destination->last = last_token(segment);
          break;
        }
        case sk_member_function: {
          // Each instance's member is defined from the body when it is used.
          uint32_t marker_tsn = uint32_t(segment->first_seq);
          keep_member_body(templ, member, marker_tsn, replace_member_range_with_token(segment, tok_semicolon));
          break;
        }
        case sk_class_template:
        case sk_function_template: {
          token_cache cut{replace_member_range_with_token(segment, tok_semicolon), nullptr, false};
          free_token_cache(&cut);
          break;
        }
        default: diag_internal_error("remove_member_bodies_from_cache: bad member kind");
      }
    }
    free_template_cache_segment(segment);
  }
  return kept;
}
