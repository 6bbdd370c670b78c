/* The include-directory list: the compiler setup's directories in order, behind the
   directories of the files being read when the source file's directory is searched first.
   The list front belongs to the translation unit, so each unit has its own. */
#pragma once

#include "compiler_core/parser/tqf/host_envir/dir_list.h"

struct include_directory_list {
  dir_list_node* head;
  dir_list_node* tail;
  /* The first of the setup's own directories, behind any directories pushed later. */
  dir_list_node* setup_part;
};

extern include_directory_list include_directories;

/* The host settings that steer the list; both on unless the setup turns them off. */
extern bool search_source_directory_first;
extern bool stack_include_directories;

/* Appends a directory of the setup (value 0) or of the lexer. */
void add_include_directory(const char* text, int32_t value);
/* Puts a directory in front of the list given by its head and tail. */
void push_include_directory(const char* text, dir_list_node** head, dir_list_node** tail);
/* Replaces the text of the first directory (the directory of the unit's source file). */
void set_first_include_directory(const char* text);
/* The lexer starts reading an included file from `text`: its directory goes in front. */
void enter_include_directory(const char* text, int32_t value);
/* The lexer returns from an included file to one read from `text`. */
void leave_include_directory(const char* text, int32_t value);

void reset_include_directories();
