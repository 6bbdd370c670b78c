/* Opening, closing and reading the front end's files, the working directory, file times,
   and texts escaped for messages and listings. Opening reports failures through a status
   record and never by a message; the caller chooses the message. */
#pragma once

#include <cstdint>
#include <cstdio>

struct file_status;
struct text_buffer;

/* The open file, or null with the reason in `status`: an empty name (invalid name), the
   host's error (not found, or any other with its number), or a name that opens but is a
   directory or no regular file. */
std::FILE* open_file_with_status(const char* file_name, const char* mode, file_status* status);
std::FILE* open_input_file(const char* file_name, file_status* status);
/* Refuses (invalid name) the primary source file's own name; else opens for writing,
   binary and for update as asked. */
std::FILE* open_output_file(const char* file_name, bool binary, bool update, file_status* status);
/* Flushes, tests and closes (not the standard output) the file. Answers 0, or 1 with the
   host's error number of the last failure in `*error_number`. A null file answers 0. */
int close_file_checked(std::FILE* file, int* error_number);

/* A directory that cannot be made current is catastrophe 641. */
void change_directory(const char* path);
/* The process's current directory. */
const char* get_current_directory();
/* True for an existing file that is not a directory, with its modification time. */
bool get_file_time(const char* file_name, int64_t* time);
/* The calendar text of the file's modification time, or null; `strip_newline` ends it at
   its line feed. */
const char* file_time_text(const char* file_name, bool strip_newline);
/* One line without its line feed and trailing blanks; null at the end of the file when
   nothing was read. The text lives until the next call. */
const char* read_text_line(std::FILE* file);

/* Copies `text` into `buffer` (terminated): with `escape_quotes` a backslash goes before
   every '"' and backslash; with `printable_only` a line feed becomes "\n" and any other
   non-printing byte a backslash and three octal digits. Multibyte characters are copied
   whole. Answers the number of characters written. */
size_t escape_text(const char* text, text_buffer* buffer, bool escape_quotes, bool printable_only);
/* The text escaped for a message (quotes and non-printing bytes), in a static buffer. */
const char* escaped_text(const char* text);
size_t write_escaped_text(const char* text, std::FILE* stream, bool escape_quotes, bool printable_only);

void reset_host_files();
