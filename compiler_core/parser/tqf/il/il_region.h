/* Which IL memory region new entries go to: the current region, switched between the
   translation unit's file-scope region and the region of the function body being parsed. */
#pragma once

#include <cstdint>

struct il_scope;
struct routine_entry;

/* The current IL region (0: none chosen). */
extern int32_t curr_il_region;

void set_current_il_region(int32_t region);
/* Makes the file-scope region current; `*saved` gets the previous region, or 0 when the
   file-scope region was already current. */
void switch_to_file_scope_region(int32_t* saved);
/* Makes `saved` current unless it is 0, so that a switch that changed nothing restores nothing. */
void restore_il_region(int32_t saved);
/* A type the unit keeps for all its functions: made once, on first use, in the file-scope region. */
template <typename Make>
auto made_once_in_file_scope(auto*& cached, Make make) {
  if (!cached) {
    int32_t saved = 0;
    switch_to_file_scope_region(&saved);
    cached = make();
    restore_il_region(saved);
  }
  return cached;
}
/* Scope kind 0 (file scope) takes the file-scope region, kind 15 (function body) a new one;
   the region becomes current and owns the new IL scope. */
il_scope* new_il_region(uint8_t scope_kind, int32_t entity_number, routine_entry* routine);

inline constexpr uint8_t file_scope_kind = 0;
inline constexpr uint8_t function_body_scope_kind = 15;

/* Registers the current region as a per-translation-unit variable. */
void il_region_one_time_init();
