// Small services the adapter offers the front end and the back end: LEB128 numbers for
// initializer data, the status of files, and the scan of paths that never splits a
// multibyte character.
#pragma once

#include <cstddef>
#include <cstdint>

// Write `value` at `*cursor` (advancing it), or only count the bytes when `cursor` is null;
// both answer the number of bytes of the encoding.
size_t pa_encode_sleb128(int64_t value, uint8_t** cursor);
size_t pa_encode_uleb128(uint64_t value, uint8_t** cursor);
// Read one number at `*cursor` and advance it.
int64_t pa_decode_sleb128(const uint8_t** cursor);
uint64_t pa_decode_uleb128(const uint8_t** cursor);

// With `time`: 1 and the last-write time when `path` names an existing file that is no
// directory, else 0 (time 0). Without: 1 unless `path` is an existing directory. A failure of
// the file system answers 0.
int pa_file_status(const char* path, uint64_t* time);
// The last "/" or "\" of the text, stepping whole characters of the user's locale; null when
// there is none.
const char* pa_last_path_separator(const char* text, size_t length);
// The most bytes one character of the user's locale takes.
size_t pa_max_char_length();
