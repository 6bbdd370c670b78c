/* Characters of host texts: the locale that decides how long a multibyte character is, and
   the byte searches and bounds that step over such characters whole, so that a trail byte
   that looks like '/', a backslash or a quote is never taken for one. */
#pragma once

#include <cstddef>
#include <cstdint>

/* Sets the character-classification locale to `locale_name` (empty: the user's default) the
   first time it is called; a locale the host refuses is catastrophe 869. */
void set_locale_for_multibyte(const char* locale_name);
/* Forgets that the locale was set, for a new run of the front end in the same process. */
void reset_multibyte_locale_flag();

/* The length of the character at `text`, at least 1; `*invalid` is set for a byte that
   starts no valid character (not for the terminating zero). */
size_t multibyte_char_length(const char* text, bool* invalid);
/* The wide value of the character at `text` in `*value` (0 when invalid); answers its length. */
size_t multibyte_char_value(const char* text, uint32_t* value, bool* invalid);
/* The length of the character at `text` for a scan: 1 for a byte in 32..126, else the
   locale's length (at least 1). */
size_t scan_char_length(const char* text);

/* The first or last `c` of a terminated text, or null. */
const char* find_char(const char* text, char c);
const char* find_last_char(const char* text, char c);
/* The first `c` among the first `length` bytes, or null. */
const char* find_char_in(const char* text, size_t length, char c);
/* The largest character boundary of `text` not beyond `length` bytes. */
size_t char_boundary_at_most(const char* text, size_t length);
/* 0 when the runs are equal, else the difference of the first differing bytes (unsigned). */
int bytes_equal_length(const char* a, const char* b, size_t length);
