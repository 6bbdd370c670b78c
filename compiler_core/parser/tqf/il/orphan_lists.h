/* The orphaned entries of a translation unit: file-scope entries that no scope list reaches,
   kept per entry kind so that the IL walker and the precompiled-header writer still find them.
   Entries are chained through the link word of their prefix. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct translation_unit;

struct orphaned_entry_list {
  void* head;
  void* tail;
};

inline constexpr int32_t orphaned_list_count = 72;

/* The current unit's lists. */
extern orphaned_entry_list orphaned_entries[orphaned_list_count];

/* Appends unless the entry is already the tail; answers the previous tail. */
void* f_add_orphaned_file_scope_il_entry(void* entry, translation_unit* unit, uint8_t kind);
void maybe_add_orphaned_file_scope_entry(void* entry, uint8_t kind, translation_unit* unit);
void clear_orphaned_entries();
