/* The include-directory list and the free list of its text nodes. */
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstring>

// Keeps the include directories in a linked list that grows at both ends. Setup directories are
// appended at the tail, while entering a file pushes a directory in front and leaving one pops it,
// so these calls must pair in reverse order. Nodes come from a free list that the interned
// directory names use too.
include_directory_list include_directories;
bool search_source_directory_first = true;
bool stack_include_directories = true;

namespace {

dir_list_node* free_nodes = nullptr;

}  // namespace

// Prefers a released node to a new allocation and overwrites all its fields. The text pointer is
// stored as it is, so the text must outlive the node.
dir_list_node* alloc_dir_list_node(const char* text, int32_t value) {
  dir_list_node* node = free_nodes;
  if (node)
    free_nodes = node->next;
  else
    node = static_cast<dir_list_node*>(tracked_malloc(sizeof(dir_list_node)));
  *node = {text, value, nullptr};
  return node;
}

void free_dir_list_node(dir_list_node* node) {
  node->next = free_nodes;
  free_nodes = node;
}

void reset_dir_list_nodes() { free_nodes = nullptr; }

void add_include_directory(const char* text, int32_t value) {
  dir_list_node* node = alloc_dir_list_node(text, value);
  if (include_directories.tail)
    include_directories.tail->next = node;
  else
    include_directories.head = node;
  include_directories.tail = node;
}

void push_include_directory(const char* text, dir_list_node** head, dir_list_node** tail) {
  dir_list_node* node = alloc_dir_list_node(text, 0);
  node->next = *head;
  *head = node;
  // In an empty list the new node is also the tail, so that add_include_directory can append
  // behind it.
  if (!*tail) *tail = node;
}

void set_first_include_directory(const char* text) {
  if (!include_directories.head) assertion_failed("set_first_include_directory:", "include directory list is empty");
  include_directories.head->text = text;
}

void enter_include_directory(const char* text, int32_t value) {
  if (!search_source_directory_first) return;
  push_include_directory(text, &include_directories.head, &include_directories.tail);
  include_directories.head->value = value;
}

void leave_include_directory(const char* text, int32_t value) {
  if (!search_source_directory_first) return;
  dir_list_node* removed = include_directories.head;
  dir_list_node* first = removed ? removed->next : nullptr;
  // The entry below the front must be the directory returned to. This also refuses to pop the last
  // entry, so the tail never needs changing here.
  if (!first || std::strcmp(first->text, text) != 0)
    assertion_failed("leave_include_directory:", "include directory stack out of step");
  include_directories.head = first;
  free_dir_list_node(removed);
  first->value = value;
}

void reset_include_directories() { include_directories = {}; }
