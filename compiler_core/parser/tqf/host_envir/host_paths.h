/* File names as the front end sees them: their directory, name and extension parts,
   absolute and normalised paths, and whether two names denote the same file. Both '/' and
   backslash separate components, and a leading drive "X:" or a leading pair of backslashes
   makes a name absolute, so names written for either kind of host are understood. Every
   scan steps over multibyte characters whole. */
#pragma once

#include <cstddef>
#include <cstdint>

struct text_buffer;

/* The current directory every normalisation starts from; `host_envir_early_init` takes it. */
extern const char* host_current_directory;

/* The first `length` bytes of `text` as a terminated text for the whole run. */
char* permanent_copy(const char* text, size_t length);

/* The last separator of the name, else the ':' of a leading "X:"; null for "-" and for a
   name without either. */
const char* last_path_separator(const char* name);
/* The part after the last separator, or the whole name. */
const char* file_name_part(const char* name);
/* The last '.' of the file-name part, or the end of the name. */
const char* file_extension(const char* name);
/* The file-name part without its extension, followed by `suffix`, as a permanent text of at
   most 255 characters (the base is cut at a character boundary). */
char* replace_extension(const char* name, const char* suffix);
/* Replaces the extension of the path held in `buffer` by "." and `suffix` (no '.' for an
   empty suffix); the buffer holds a terminated text. */
void set_path_suffix(const char* suffix, text_buffer* buffer);
/* Directory, a separator unless it ends in one (a backslash when the directory is written
   with backslashes only, else '/'), then the name; in `buffer`, or a static buffer when it
   is null. */
const char* join_path(const char* directory, const char* name, text_buffer* buffer);

bool is_absolute_path(const char* name);
/* True when the name ends in a separator, else when the host reports a directory. */
bool is_directory(const char* name);
/* The name unchanged when "PA_NO_COMPLETE_PATHS" is set or the name is "-"; else its
   absolute path, in permanent storage or in IL storage of the compilation. An absolute path
   the host cannot give is catastrophe 2222. */
const char* complete_file_path(const char* name, bool permanent);
/* The directory part of the name (up to and including its last separator, empty when there
   is none), stored once in the permanent or the per-compilation list. */
const char* intern_directory_name(const char* name, bool permanent);
/* Empties the per-compilation list of directory names (its texts went with the IL). */
void forget_compilation_directory_names();

/* An absolute path of `name` without "." and ".." components, '/' between components,
   terminated, in `buffer`. */
void normalize_path(text_buffer* buffer, const char* name, bool force_absolute);
/* 0 when the two normalised paths are equal ignoring case. */
int same_path(const char* a, const char* b, bool force_absolute);
/* 0 when the names denote the same file, 1 otherwise. With `strip_delimiters` the first and
   last characters of both (quotes or angle brackets) take no part. */
int file_names_match(const char* a, const char* b, bool strip_delimiters, bool force_absolute);

/* Forgets the static buffers' contents and the interned names, at early initialisation. */
void reset_host_paths();
