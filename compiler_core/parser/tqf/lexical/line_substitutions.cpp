/* Editing the line buffer in place: replaced ranges move the rest of the line, and the records
   keep track of what came from where. Records that lie wholly before a new outermost
   substitution are folded into one offset pair, so that a line with many invocations keeps a
   short list. */
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

std::vector<line_substitution> line_substitutions;
size_t line_end_offset;

namespace {

/* Where the folded records ended, in the buffer and in the line as read. */
size_t folded_end;
size_t folded_orig_end;

/* The answer of the last position query, with the stretch of the line it holds for: every
   token of an expansion asks twice, and the tokens of one expansion share their answer. Any
   change of the records forgets it. */
struct cached_position {
  bool valid;
  bool substituted;
  size_t from;
  size_t to;
  source_position position;
};
cached_position last_position;

constexpr size_t line_end_escapes = 4;

/* How long expansions may make a line: expansions that double at every level (a macro whose
   replacement names the one before twice) would otherwise fill the memory. */
constexpr size_t max_expanded_line = size_t(64) << 20;

[[noreturn]] void expansion_too_large(const symbol_entry* macro, const source_position& position) {
  std::string name(macro ? macro->identifier->spelling : "");
  std::string limit = std::to_string(max_expanded_line);
  diag_catastrophe_with_strings_at(ec_zrn_expansion_too_large, name.c_str(), limit.c_str(), &position);
}

/* Puts `text` and an end-of-substitution escape in place of [start, end); answers the length
   put there. */
size_t substitute_text(size_t start, size_t end, const char* text, size_t length) {
  // Kept from call to call: an expansion is substituted for every invocation.
  static std::string replacement;
  replacement.assign(text, length);
  replacement += '\0';
  replacement += char(le_end_of_substitution);
  replace_line_range(start, end, replacement.data(), replacement.size());
  return replacement.size();
}

/* Whether [from, to) of the line buffer reads as nothing: blanks and the no-op escapes that
   keep an expansion's first token from joining what stands before it. */
bool reads_as_nothing(size_t from, size_t to) {
  while (from < to) {
    char c = line_buffer[from];
    if (c == ' ' || c == '\t') {
      ++from;
    } else if (c == '\0' && from + 1 < to && line_buffer[from + 1] == char(le_no_op)) {
      from += 2;
    } else {
      return false;
    }
  }
  return true;
}

/* Whether [start, end) is all that is left to read of an expansion's text, up to its escapes. */
bool replaces_whole_text(const line_substitution& record, size_t start, size_t end) {
  return record.closing_escapes && end + 2 * record.closing_escapes == record.end &&
         reads_as_nothing(record.start + record.lead, start);
}

/* The expansion at `index` now holds nothing but the new one and its own escape: the new record
   stands for both, so that nesting that only ever ends where it began stays one record deep. The
   old record's macro stays disabled for every place it held, and an outermost record hands on
   the part of the line it stands for. */
void take_place_of(size_t index, size_t start, size_t end, line_substitution added, const char* text,
                   size_t length) {
  substitute_text(start, end, text, length);
  line_substitution& old = line_substitutions[index];
  added.start = old.start;
  added.end = old.end;
  added.lead = start - old.start;
  added.closing_escapes = old.closing_escapes + 1;
  added.outermost = old.outermost;
  added.orig_start = old.orig_start;
  added.orig_length = old.orig_length;
  added.disabled = std::move(old.disabled);
  if (old.macro) {
    if (!added.disabled) added.disabled = std::make_unique<std::unordered_set<const symbol_entry*>>();
    added.disabled->insert(old.macro);
  }
  old = std::move(added);
  last_position.valid = false;
  scan_pointer = line_buffer + start;
}

}  // namespace

void reset_line_substitutions() {
  last_position.valid = false;
  line_substitutions.clear();
  folded_end = folded_orig_end = 0;
}

bool line_substitutions_folded() { return folded_end != 0; }

size_t original_line_offset(size_t offset) {
  size_t base = folded_end;
  size_t orig = folded_orig_end;
  for (const line_substitution& record : line_substitutions) {
    if (record.start > offset) break;
    if (record.outermost && record.end <= offset) {
      base = record.end;
      orig = record.orig_start + record.orig_length;
    }
  }
  return offset >= base ? orig + (offset - base) : orig;
}

bool substituted_text_position(size_t offset, source_position* position) {
  if (last_position.valid && last_position.from <= offset && offset < last_position.to) {
    if (last_position.substituted) *position = last_position.position;
    return last_position.substituted;
  }
  const line_substitution* outermost = nullptr;
  int32_t invocation = -1;
  // The records holding the place hold all of [from, to), and no other record reaches into it.
  size_t from = 0;
  size_t to = SIZE_MAX;
  // An enclosing record comes before the records inside it.
  for (const line_substitution& record : line_substitutions) {
    if (record.start > offset) {
      to = std::min(to, record.start);
      break;
    }
    if (offset >= record.end) {
      from = std::max(from, record.end);
      continue;
    }
    from = std::max(from, record.start);
    to = std::min(to, record.end);
    if (record.outermost) outermost = &record;
    invocation = record.invocation;
  }
  last_position = {true, outermost != nullptr, from, to, {}};
  if (!outermost) return false;
  *position = outermost->position;
  position->macro_map_value = invocation;
  last_position.position = *position;
  return true;
}

bool inside_expansion_of(size_t offset, const symbol_entry* macro) {
  for (const line_substitution& record : line_substitutions) {
    if (record.start > offset) break;
    if (offset >= record.end) continue;
    if (record.macro == macro || (record.disabled && record.disabled->count(macro))) return true;
  }
  return false;
}

bool inside_any_expansion(size_t offset) {
  for (const line_substitution& record : line_substitutions) {
    if (record.start > offset) break;
    if (offset < record.end) return true;
  }
  return false;
}

void replace_line_range(size_t start, size_t end, const char* text, size_t length) {
  last_position.valid = false;
  size_t total = line_end_offset + line_end_escapes;
  ptrdiff_t delta = ptrdiff_t(length) - ptrdiff_t(end - start);
  ptrdiff_t scan_offset = scan_pointer - line_buffer;
  if (delta > 0) ensure_line_buffer_room(total, size_t(delta));
  std::memmove(line_buffer + start + length, line_buffer + end, total - end);
  if (length) std::memcpy(line_buffer + start, text, length);
  line_end_offset = size_t(ptrdiff_t(line_end_offset) + delta);
  if (scan_offset >= ptrdiff_t(end)) {
    scan_pointer = line_buffer + scan_offset + delta;
  } else if (scan_offset > ptrdiff_t(start)) {
    scan_pointer = line_buffer + start;
  }
  size_t kept = 0;
  for (line_substitution& record : line_substitutions) {
    if (record.start >= end) {
      record.start = size_t(ptrdiff_t(record.start) + delta);
      record.end = size_t(ptrdiff_t(record.end) + delta);
    } else if (record.start >= start && record.end <= end) {
      continue;
    } else if (record.start <= start && end + 2 <= record.end) {
      record.end = size_t(ptrdiff_t(record.end) + delta);
    } else if (record.start < start && start < record.end) {
      record.end = start;
    }
    if (&line_substitutions[kept] != &record) line_substitutions[kept] = std::move(record);
    ++kept;
  }
  line_substitutions.resize(kept);
  shift_pp_output_spans(start, end, delta);
}

int32_t innermost_invocation(size_t offset, size_t from) {
  int32_t invocation = -1;
  // An enclosing record comes before the records inside it.
  for (const line_substitution& record : line_substitutions) {
    if (record.start > offset) break;
    if (record.start >= from && offset < record.end) invocation = record.invocation;
  }
  return invocation;
}

void substitute_line_text(size_t start, size_t end, const char* text, size_t length, const symbol_entry* macro,
                          const source_position& position, int32_t invocation) {
  if (line_end_offset - (end - start) + length > max_expanded_line) expansion_too_large(macro, position);
  note_raw_listing_expansion();
  size_t enclosing = SIZE_MAX;
  const line_substitution* left = nullptr;
  for (size_t index = 0; index < line_substitutions.size(); ++index) {
    const line_substitution& record = line_substitutions[index];
    if (record.start > start) break;
    if (start < record.end && end + 2 <= record.end) enclosing = index;
    if (record.outermost && start < record.end && end + 2 > record.end) left = &record;
  }
  line_substitution added = {};
  added.macro = macro;
  added.position = position;
  added.invocation = invocation;
  added.closing_escapes = 1;
  added.outermost = enclosing == SIZE_MAX;
  if (!added.outermost && replaces_whole_text(line_substitutions[enclosing], start, end)) {
    take_place_of(enclosing, start, end, std::move(added), text, length);
    return;
  }
  if (added.outermost) {
    added.orig_start = left ? left->orig_start + left->orig_length : original_line_offset(start);
    added.orig_length = original_line_offset(end) - added.orig_start;
  }
  size_t replaced = substitute_text(start, end, text, length);
  added.start = start;
  added.end = start + replaced;
  if (added.outermost) {
    // Nothing before an outermost substitution is read again: fold what lies there.
    size_t folded = 0;
    for (const line_substitution& record : line_substitutions) {
      if (record.start >= start) break;
      if (record.outermost) {
        folded_end = record.end;
        folded_orig_end = record.orig_start + record.orig_length;
      }
      ++folded;
    }
    line_substitutions.erase(line_substitutions.begin(), line_substitutions.begin() + ptrdiff_t(folded));
  }
  size_t at = 0;
  while (at < line_substitutions.size() && line_substitutions[at].start <= start) ++at;
  line_substitutions.insert(line_substitutions.begin() + ptrdiff_t(at), std::move(added));
  last_position.valid = false;
  scan_pointer = line_buffer + start;
}

void mark_argument_text(size_t start, size_t end, int32_t invocation) {
  last_position.valid = false;
  size_t at = 0;
  while (at < line_substitutions.size() && line_substitutions[at].start <= start) ++at;
  const line_substitution& expansion = line_substitutions[at - 1];
  line_substitution stretch = {};
  stretch.start = start;
  stretch.end = end;
  stretch.position = expansion.position;
  stretch.invocation = invocation;
  line_substitutions.insert(line_substitutions.begin() + ptrdiff_t(at), std::move(stretch));
}
