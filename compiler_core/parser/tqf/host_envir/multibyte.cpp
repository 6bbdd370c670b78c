/* Multibyte characters of host texts by the locale the front end sets once per run. */
#include "compiler_core/parser/tqf/host_envir/multibyte.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Measures and searches host texts one whole character at a time, by the locale's character
// classification. The searches advance by scan_char_length, which asks the locale only about bytes
// outside printable ASCII, so a match is tested only where a character starts. Each measurement
// begins with a fresh conversion state and yields at least 1, so a scan always moves on.
bool locale_set = false;

}  // namespace

void set_locale_for_multibyte(const char* locale_name) {
  if (locale_set) return;
  // Set before the locale is tried, so a further call returns at once even if the host refused the
  // name.
  locale_set = true;
  const char* name = locale_name ? locale_name : "";
  if (!std::setlocale(LC_CTYPE, name)) catastrophic_error_with_text(ec_bad_multibyte_char_locale, name);
}

void reset_multibyte_locale_flag() { locale_set = false; }

size_t multibyte_char_length(const char* text, bool* invalid) {
  std::mbstate_t state{};
  size_t length = std::mbrlen(text, MB_CUR_MAX, &state);
  // Zero (the terminator), -1 (invalid) and -2 (incomplete) all count as one byte. `*invalid` is
  // never cleared here, so the caller must initialise it.
  if (length != 0 && length != size_t(-1) && length != size_t(-2)) return length;
  if (*text != '\0') *invalid = true;
  return 1;
}

size_t multibyte_char_value(const char* text, uint32_t* value, bool* invalid) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  size_t length = std::mbrtowc(&wide, text, MB_CUR_MAX, &state);
  if (length == size_t(-1) || length == size_t(-2)) {
    *value = 0;
    *invalid = true;
    return 1;
  }
  *value = uint32_t(wide);
  return length == 0 ? 1 : length;
}

size_t scan_char_length(const char* text) {
  unsigned char byte = static_cast<unsigned char>(*text);
  if (byte >= 32 && byte <= 126) return 1;
  bool invalid = false;
  return multibyte_char_length(text, &invalid);
}

const char* find_char(const char* text, char c) {
  for (const char* p = text; *p; p += scan_char_length(p))
    if (*p == c) return p;
  return nullptr;
}

const char* find_last_char(const char* text, char c) {
  const char* found = nullptr;
  for (const char* p = text; *p; p += scan_char_length(p))
    if (*p == c) found = p;
  return found;
}

const char* find_char_in(const char* text, size_t length, char c) {
  for (size_t offset = 0; offset < length; offset += scan_char_length(text + offset))
    if (text[offset] == c) return text + offset;
  return nullptr;
}

size_t char_boundary_at_most(const char* text, size_t length) {
  size_t boundary = 0;
  while (boundary < length && text[boundary]) {
    size_t next = boundary + scan_char_length(text + boundary);
    // A character that would cross the limit is left out whole: with lengths 3 and 2 and a limit
    // of 4, the answer is 3.
    if (next > length) break;
    boundary = next;
  }
  return boundary;
}

int bytes_equal_length(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    // Comparing as unsigned orders byte 0x80 after 0x7f even where char is signed. A zero byte
    // does not end the comparison.
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x != y) return int(x) - int(y);
  }
  return 0;
}
