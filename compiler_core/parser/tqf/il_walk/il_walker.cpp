/* The callback walk over IL entries and its entry points: one entry with its subtree, the IL
   of one region, the whole file-scope IL, and the redirection of one entry's fields. */
#include "compiler_core/parser/tqf/il_walk/il_walker.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <cstring>

il_walk_state il_walk;
il_walk_roots il_roots;
routine_local_entities* routine_local_entity_lists;
routine_local_entities* routine_local_entity_lists_tail;
bool marking_at_end_of_file_scope;
il_scope* curr_routine_scope;

namespace {

void* through_pointer_callback(void* pointer, uint8_t kind) {
  return il_walk.entry_ptr_callback ? il_walk.entry_ptr_callback(pointer, kind) : pointer;
}

void* through_link_callback(void* pointer, uint8_t kind) {
  return il_walk.list_link_callback ? il_walk.list_link_callback(pointer, kind) : pointer;
}

uint8_t visit_mark(const void* entry) { return (il_entry_flags(entry) & ief_visited) ? 1 : 0; }

/* The callback walk's treatment of each field. */
class callback_walk final : public il_field_visitor {
public:
  void owned(void** field, uint8_t kind, il_field_role) override {
    *field = through_pointer_callback(*field, kind);
    if (*field) walk_entry_and_subtree(*field, kind);
  }
  void reference(void** field, uint8_t kind, il_field_role) override {
    *field = through_pointer_callback(*field, kind);
  }
  void list(void** head, uint8_t kind, il_next_link next, il_field_role) override {
    for (void** link = head;;) {
      *link = through_link_callback(*link, kind);
      if (!*link) return;
      walk_entry_and_subtree(*link, kind);
      link = next(*link);
    }
  }
  void link(void** head, uint8_t kind) override { *head = through_link_callback(*head, kind); }
  void text(const char** field, uint8_t text_kind, size_t length) override {
    *field = static_cast<const char*>(through_pointer_callback(const_cast<char*>(*field), text_kind));
    if (*field && il_walk.string_callback)
      il_walk.string_callback(*field, text_kind, length ? length : std::strlen(*field) + 1);
  }
};

/* The redirection of one entry's fields, without descent. */
class pointer_walk final : public il_field_visitor {
public:
  void owned(void** field, uint8_t kind, il_field_role) override { *field = through_pointer_callback(*field, kind); }
  void reference(void** field, uint8_t kind, il_field_role) override {
    *field = through_pointer_callback(*field, kind);
  }
  void list(void** head, uint8_t kind, il_next_link, il_field_role) override { link(head, kind); }
  void link(void** head, uint8_t kind) override { *head = through_link_callback(*head, kind); }
  void text(const char** field, uint8_t text_kind, size_t) override {
    *field = static_cast<const char*>(through_pointer_callback(const_cast<char*>(*field), text_kind));
  }
  void own_next_link(void** field, uint8_t kind) override { link(field, kind); }
};

void walk_text(const char*& text) {
  text = static_cast<const char*>(through_pointer_callback(const_cast<char*>(text), iek_text_other));
  if (text && il_walk.string_callback) il_walk.string_callback(text, iek_text_other, std::strlen(text) + 1);
}

template <class Element>
void walk_owned_list(Element*& head, uint8_t kind, il_next_link next) {
  callback_walk walk;
  walk.list(reinterpret_cast<void**>(&head), kind, next, ifr_plain);
}

void** next_sibling_of(void* element) {
  return reinterpret_cast<void**>(&static_cast<source_file_entry*>(element)->next_sibling);
}

void walk_orphaned_entries() {
  for (uint8_t kind : orphan_walk_kinds) {
    for (void** link = &orphaned_entries[kind].head;;) {
      *link = through_pointer_callback(*link, kind);
      if (!*link) break;
      walk_entry_and_subtree(*link, kind);
      link = &il_entry_link(*link);
    }
  }
}

void install_callbacks(walk_entry_callback post_walk_callback, walk_string_callback string_callback,
                       walk_pointer_callback entry_ptr_callback, walk_pointer_callback list_link_callback,
                       walk_entry_callback pre_walk_callback) {
  il_walk.post_walk_callback = post_walk_callback;
  il_walk.string_callback = string_callback;
  il_walk.entry_ptr_callback = entry_ptr_callback;
  il_walk.list_link_callback = list_link_callback;
  il_walk.pre_walk_callback = pre_walk_callback;
}

}  // namespace

int walk_entry_and_subtree(void* entry, uint8_t kind) {
  if (il_walk.pre_walk_callback) {
    if (int result = il_walk.pre_walk_callback(entry, kind)) return result;
  } else if (!il_walk.walking_file_scope_il && in_file_scope_memory(entry)) {
    /* A file-scope entry reached from below file scope: the file-scope walk reaches it later
       through the orphan lists. */
    if (!il_entry_link(entry)) maybe_add_orphaned_file_scope_entry(entry, kind, curr_translation_unit);
    return 0;
  } else {
    if (visit_mark(entry) == il_walk.walk_mark_polarity) return 0;
    il_entry_flags(entry) = uint8_t((il_entry_flags(entry) & ~ief_visited) | (il_walk.walk_mark_polarity ? ief_visited : 0));
  }
  if (!is_il_entry_kind(kind)) assertion_failed("walk_entry_and_subtree:", "bad entry kind");
  callback_walk walk;
  visit_il_entry_fields(entry, kind, walk);
  return il_walk.post_walk_callback ? il_walk.post_walk_callback(entry, kind) : 0;
}

void walk_entry_with_callbacks(walk_entry_callback post_walk_callback, walk_string_callback string_callback,
                               walk_pointer_callback entry_ptr_callback, walk_pointer_callback list_link_callback,
                               walk_entry_callback pre_walk_callback, void* entry, uint8_t kind) {
  saved_walk_state saved;
  install_callbacks(post_walk_callback, string_callback, entry_ptr_callback, list_link_callback, pre_walk_callback);
  if (entry_ptr_callback) entry = entry_ptr_callback(entry, kind);
  if (!entry) return;
  il_walk.walking_file_scope_il = il_entry_flags(entry) & ief_file_scope;
  il_walk.walking_secondary_unit = il_entry_flags(entry) & ief_secondary_unit;
  walk_entry_and_subtree(entry, kind);
}

void walk_region_scope_with_callbacks(int32_t region, walk_entry_callback post_walk_callback,
                                      walk_string_callback string_callback, walk_pointer_callback entry_ptr_callback,
                                      walk_pointer_callback list_link_callback, walk_entry_callback pre_walk_callback) {
  saved_walk_state saved;
  install_callbacks(post_walk_callback, string_callback, entry_ptr_callback, list_link_callback, pre_walk_callback);
  il_scope* scope = il_header.region_scope[region];
  if (!scope) assertion_failed("walk_region_scope_with_callbacks:", "region has no scope");
  il_walk.walking_file_scope_il = false;
  il_walk.walking_secondary_unit = il_entry_flags(scope) & ief_secondary_unit;
  il_walk.walk_mark_polarity = visit_mark(scope) ^ 1;
  walk_entry_and_subtree(scope, iek_scope);
}

void walk_file_scope_il_with_callbacks(walk_entry_callback post_walk_callback, walk_string_callback string_callback,
                                       walk_pointer_callback entry_ptr_callback,
                                       walk_pointer_callback list_link_callback,
                                       walk_entry_callback pre_walk_callback) {
  saved_walk_state saved;
  install_callbacks(post_walk_callback, string_callback, entry_ptr_callback, list_link_callback, pre_walk_callback);
  il_walk.walking_file_scope_il = true;
  il_scope*& file_scope = il_header.file_scope;
  file_scope = static_cast<il_scope*>(through_pointer_callback(file_scope, iek_scope));
  if (!file_scope) assertion_failed("walk_file_scope_il_with_callbacks:", "no file scope");
  il_walk.walk_mark_polarity = visit_mark(file_scope) ^ 1;
  il_walk.walking_secondary_unit = il_entry_flags(file_scope) & ief_secondary_unit;
  if (!pre_walk_callback && il_walk.walking_secondary_unit)
    assertion_failed("walk_file_scope_il_with_callbacks:", "secondary-unit IL walked without a pre-walk callback");
  walk_entry_and_subtree(file_scope, iek_scope);

  source_file_entry* files = root_source_file();
  walk_owned_list(files, iek_source_file, next_sibling_of);
  il_roots.main_routine = static_cast<routine_entry*>(through_pointer_callback(il_roots.main_routine, iek_routine));
  walk_text(il_header.version_text);
  walk_text(il_header.compilation_time_text);
  walk_owned_list(routine_local_entity_lists, iek_routine_local_entities, il_first_word);
  walk_orphaned_entries();
  walk_owned_list(il_roots.macros, iek_macro, il_next_of<macro_entry>);
  source_line_run* runs = first_source_line_run();
  walk_owned_list(runs, iek_source_line_run, il_first_word);
  walk_owned_list(il_roots.file_scope_types, iek_type, il_next_of<type_entry>);
  callback_walk walk;
  walk.owned(reinterpret_cast<void**>(&il_roots.macro_table_root), iek_macro_table_node, ifr_plain);
}

void walk_entry_pointers_with_callbacks(void* entry, uint8_t kind, walk_pointer_callback entry_ptr_callback,
                                        walk_pointer_callback list_link_callback) {
  saved_walk_state saved;
  install_callbacks(nullptr, nullptr, entry_ptr_callback, list_link_callback, nullptr);
  if (!is_il_entry_kind(kind)) assertion_failed("walk_entry_and_subtree:", "bad entry kind");
  pointer_walk walk;
  visit_il_entry_fields(entry, kind, walk);
}

void init_il_walk() {
  il_walk = il_walk_state{};
  il_roots = il_walk_roots{};
  marking_at_end_of_file_scope = false;
  curr_routine_scope = nullptr;
}

void il_walk_one_time_init() {
  init_il_walk();
  f_register_trans_unit_variable(&il_roots, sizeof(il_roots), 0);
  f_register_trans_unit_variable(&routine_local_entity_lists, sizeof(routine_local_entity_lists), 0);
  f_register_trans_unit_variable(&routine_local_entity_lists_tail, sizeof(routine_local_entity_lists_tail), 0);
}
