/* The text nodes of the include-directory list and of the interned directory names: freed
   nodes are kept on one free list and taken first. */
#pragma once

#include <cstdint>

struct dir_list_node {
  const char* text;
  int32_t value;
  dir_list_node* next;
};

dir_list_node* alloc_dir_list_node(const char* text, int32_t value);
void free_dir_list_node(dir_list_node* node);
/* Forgets the free list, at early initialisation (its storage was the previous run's). */
void reset_dir_list_nodes();
