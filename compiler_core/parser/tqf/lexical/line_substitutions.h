/* Substitution records: text that replaced a range of the current line in the line buffer (a
   macro expansion, or a macro argument being expanded), so that the scanner reads on through
   it, positions inside it name the invocation, and positions behind it still find their
   source columns. Records nest: an expansion found while reading another one lies inside it,
   and so does the stretch of an expansion that an argument's own expansion supplied. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

struct symbol_entry;

struct line_substitution {
  size_t start; /* the first byte of the text in the line buffer */
  size_t end;   /* behind the text's end-of-substitution escape */
  /* For an outermost record: the part of the line as read that the text stands for. */
  size_t orig_start;
  size_t orig_length;
  bool outermost;
  source_position position; /* of the outermost invocation */
  const symbol_entry* macro;  /* null for a stretch supplied by an argument */
  int32_t invocation;         /* the macro invocation map's index of the text's expansion; -1: none */
  /* The end-of-substitution escapes that close the text: one for an expansion, one more for
     each expansion it took the place of (below); none for a stretch an argument supplied. */
  uint32_t closing_escapes;
  size_t lead; /* bytes at the start, read already, that stood for nothing */
  /* Macros of the enclosing expansions this one took the place of (below), still disabled
     inside it. Null when there are none. */
  std::unique_ptr<std::unordered_set<const symbol_entry*>> disabled;
};

/* The records of the current line, ordered by start (an enclosing record before the ones
   inside it). */
extern std::vector<line_substitution> line_substitutions;

/* The offset of the current line's end-of-line escape in the line buffer. */
extern size_t line_end_offset;

/* Replaces [start, end) of the line buffer by `length` bytes of `text`, moving the rest of the
   line and every record, comment and position behind it. Records wholly inside the range go;
   records around it grow; a record that the range leaves ends where the range starts. */
void replace_line_range(size_t start, size_t end, const char* text, size_t length);

/* Replaces [start, end) by `text` and an end-of-substitution escape, recorded as the expansion
   of `macro` invoked at `position` (`invocation` in the invocation map). The scan pointer is
   left at the text. An expansion whose invocation was the whole text of the innermost
   expansion around it takes that record's place, keeping its macros disabled: a chain of
   macros that each expand to the next keeps one record instead of one per link. */
void substitute_line_text(size_t start, size_t end, const char* text, size_t length, const symbol_entry* macro,
                          const source_position& position, int32_t invocation);

/* Records that [start, end) of the expansion just substituted came from the expansion of an
   argument, whose own invocation is `invocation`. */
void mark_argument_text(size_t start, size_t end, int32_t invocation);

/* The invocation of the innermost record holding the place (-1 when none does), looking only
   at records that start at `from` or later. */
int32_t innermost_invocation(size_t offset, size_t from = 0);

/* Whether the place lies in the text of an expansion of `macro` still being read. */
bool inside_expansion_of(size_t offset, const symbol_entry* macro);
/* Whether the place lies in the text of any expansion. */
bool inside_any_expansion(size_t offset);

/* The offset in the line as read of a place outside every record, and the position of a place
   inside an outermost record, with the invocation of the innermost record holding it (false
   when it lies outside every record). */
size_t original_line_offset(size_t offset);
bool substituted_text_position(size_t offset, source_position* position);

/* Whether records were folded away on this line (offsets then need translating even without
   records). */
bool line_substitutions_folded();

/* Fresh records for a new line. */
void reset_line_substitutions();
