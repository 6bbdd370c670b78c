/* Formatter features of printf- and scanf-like calls, registered in the library-requirement
   registry under the formatter's name and kept, in the order of the calls, until the unit's
   module takes them. */
#include "compiler_core/parser/tqf/expr/formatter_requirements.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_digits(const char* cursor) {
  while (is_digit(*cursor)) ++cursor;
  return cursor;
}

/* "-", "+", "#", "0" and space for printf; the assignment-suppressing "*" for scanf. */
const char* note_prefix(RequirementValueSet* set, bool is_printf, const char* cursor) {
  if (!is_printf) {
    if (*cursor == '*') {
      set->Insert("assign_suppressions");
      ++cursor;
    }
    return skip_digits(cursor);
  }
  while (*cursor == '-' || *cursor == '+' || *cursor == '#' || *cursor == '0' || *cursor == ' ') {
    set->Insert("flags");
    ++cursor;
  }
  if (*cursor == '*' || is_digit(*cursor)) {
    set->Insert("widths");
    cursor = *cursor == '*' ? cursor + 1 : skip_digits(cursor);
  }
  if (*cursor == '.') {
    ++cursor;
    if (*cursor == '*' || is_digit(*cursor)) {
      set->Insert("widths");
      cursor = *cursor == '*' ? cursor + 1 : skip_digits(cursor);
    }
  }
  return cursor;
}

/* The length modifier; true after a single "l" (wide characters and strings follow). */
bool note_length_modifier(RequirementValueSet* set, bool is_printf, const char** cursor) {
  const char* at = *cursor;
  bool single_l = false;
  switch (*at) {
    case 'L': case 't': case 'z': ++at; break;
    case 'h': at += at[1] == 'h' ? 2 : 1; break;
    case 'j':
      set->Insert("long_longs");
      ++at;
      break;
    case 'l':
      if (at[1] == 'l') {
        set->Insert("long_longs");
        at += 2;
      } else {
        single_l = true;
        ++at;
      }
      break;
    default: return false;
  }
  if (is_printf) set->Insert("qualifiers");
  *cursor = at;
  return single_l;
}

/* A scanset from its "[": a "]" right after "[" or "[^" belongs to the set; the position
   stays on the closing "]" (or the text's end). */
const char* skip_scanset(const char* cursor) {
  ++cursor;
  if (*cursor == '^') ++cursor;
  if (*cursor == ']') ++cursor;
  while (*cursor && *cursor != ']') ++cursor;
  return cursor;
}

std::vector<const LibraryRequirement*>& unit_requirements() {
  static std::vector<const LibraryRequirement*> records;
  return records;
}

const LibraryRequirement* register_features(RequirementValueSet* set, bool is_printf, routine_entry* routine) {
  if (multibyte_chars_enabled) set->Insert("multibytes");
  const LibraryRequirement* record = InternLibraryRequirement(formatter_requirement_name(routine, is_printf), *set);
  unit_requirements().push_back(record);
  return record;
}

}  // namespace

void note_format_directive_features(RequirementValueSet* set, bool is_printf, const char** position) {
  const char* cursor = note_prefix(set, is_printf, *position);
  bool single_l = note_length_modifier(set, is_printf, &cursor);
  switch (*cursor) {
    case 'A': case 'a':
      if (is_printf) set->Insert("hex_floats");
      set->Insert("floats");
      break;
    case 'E': case 'F': case 'G': case 'e': case 'f': case 'g': set->Insert("floats"); break;
    case 'K': case 'R': case 'X': case 'd': case 'k': case 'o': case 'r': case 'x': break;
    case 'i': case 'p': case 'u':
      if (is_printf) set->Insert("int_specials");
      break;
    case 'n': set->Insert("n_formatters"); break;
    case 'c': case 's':
      if (single_l) set->Insert("multibytes");
      break;
    case '[':
      if (is_printf) break;
      cursor = skip_scanset(cursor);
      if (single_l) set->Insert("multibytes");
      set->Insert("scansets");
      *position = cursor;
      return;
    default:
      *position = nullptr;
      return;
  }
  *position = cursor + 1;
}

const LibraryRequirement* require_format_string_features(bool is_printf, routine_entry* routine, const char* format) {
  RequirementValueSet set;
  const char* cursor = format;
  while (cursor && *cursor) {
    if (*cursor != '%') {
      ++cursor;
    } else if (cursor[1] == '%') {
      cursor += 2;
    } else {
      ++cursor;
      note_format_directive_features(&set, is_printf, &cursor);
      if (!cursor) SplitCommaListIntoSet(set, "unknown");
    }
  }
  return register_features(&set, is_printf, routine);
}

const LibraryRequirement* require_unknown_format_features(bool is_printf, routine_entry* routine) {
  RequirementValueSet set;
  SplitCommaListIntoSet(set, "unknown");
  return register_features(&set, is_printf, routine);
}

/* Neither a requirement name of its own for a routine (the library-default-requirements
   pragma) nor the older formatter names are configured for this target. */
const char* formatter_requirement_name(routine_entry*, bool is_printf) { return is_printf ? "_Printf" : "_Scanf"; }

std::vector<const LibraryRequirement*> take_formatter_requirements() {
  std::vector<const LibraryRequirement*> taken;
  taken.swap(unit_requirements());
  return taken;
}
