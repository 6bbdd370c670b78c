// The adapter's number encodings, file status and locale-aware path scanning.
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"

#include <clocale>
#include <cwchar>
#include <exception>
#include <string>

#include "compiler_core/util/GePath.h"

namespace {

// Bytes are written only when there is somewhere to write them.
void Put(uint8_t** cursor, uint8_t byte) {
  if (cursor) *(*cursor)++ = byte;
}

// The user's default locale for character conversion, made once (all categories).
locale_t UserLocale() {
  static locale_t locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "", locale_t(0));
    return made ? made : newlocale(LC_ALL_MASK, "C", locale_t(0));
  }();
  return locale;
}

// The seven-bit groups of one number, least significant first; `bits` is how many were read
// and `last` the final byte.
uint64_t DecodeGroups(const uint8_t** cursor, unsigned* bits, uint8_t* last) {
  uint64_t result = 0;
  uint8_t byte;
  do {
    byte = *(*cursor)++;
    if (*bits < 64) result |= uint64_t(byte & 0x7F) << *bits;
    *bits += 7;
  } while (byte & 0x80);
  *last = byte;
  return result;
}

}  // namespace

size_t pa_encode_sleb128(int64_t value, uint8_t** cursor) {
  size_t count = 0;
  for (;;) {
    uint8_t byte = uint8_t(value & 0x7F);
    value >>= 7;  // arithmetic: the sign stays
    bool done = (value == 0 && !(byte & 0x40)) || (value == -1 && (byte & 0x40));
    Put(cursor, done ? byte : uint8_t(byte | 0x80));
    ++count;
    if (done) return count;
  }
}

size_t pa_encode_uleb128(uint64_t value, uint8_t** cursor) {
  size_t count = 0;
  do {
    uint8_t byte = uint8_t(value & 0x7F);
    value >>= 7;
    Put(cursor, value ? uint8_t(byte | 0x80) : byte);
    ++count;
  } while (value);
  return count;
}

int64_t pa_decode_sleb128(const uint8_t** cursor) {
  unsigned bits = 0;
  uint8_t last = 0;
  uint64_t result = DecodeGroups(cursor, &bits, &last);
  // The sign is bit 6 of the last byte.
  if (bits < 64 && (last & 0x40)) result |= ~uint64_t(0) << bits;
  return int64_t(result);
}

uint64_t pa_decode_uleb128(const uint8_t** cursor) {
  unsigned bits = 0;
  uint8_t last = 0;
  return DecodeGroups(cursor, &bits, &last);
}

int pa_file_status(const char* path, uint64_t* time) {
  if (time) *time = 0;
  try {
    GePath file = GePath::FromCString(path);
    if (!time) return !(file.Exists() && file.IsDirectory());
    if (!file.Exists() || file.IsDirectory()) return 0;
    *time = file.LastWriteTime();
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

const char* pa_last_path_separator(const char* text, size_t length) {
  locale_t saved = uselocale(UserLocale());
  std::mbstate_t state{};
  const char* last = nullptr;
  for (size_t at = 0; at < length;) {
    size_t width = std::mbrlen(text + at, length - at, &state);
    // A byte that starts no character of the locale counts as one character.
    if (width == 0 || width == size_t(-1) || width == size_t(-2)) {
      width = 1;
      state = {};
    }
    if (width == 1 && (text[at] == '/' || text[at] == '\\')) last = text + at;
    at += width;
  }
  uselocale(saved);
  return last;
}

size_t pa_max_char_length() {
  locale_t saved = uselocale(UserLocale());
  size_t length = MB_CUR_MAX;
  uselocale(saved);
  return length;
}
