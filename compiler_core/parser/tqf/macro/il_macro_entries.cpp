#include "compiler_core/parser/tqf/macro/il_macro_entries.h"

#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/macro/macro_listings.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <string>

namespace {

macro_entry* last_entry;

/* The entries outlive the function body a directive may stand in. */
macro_entry* append_entry(const std::string& text, const source_range& range, symbol_entry* symbol,
                          uint8_t flags) {
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  macro_entry* entry = alloc_macro();
  entry->header.name = symbol->identifier->spelling;
  entry->header.position = range.start;
  entry->header.symbol = symbol;
  entry->flags[0] = flags;
  entry->range = range;
  entry->text = alloc_il_string(file_scope_region_number, text.c_str());
  restore_il_region(saved_region);
  (last_entry ? last_entry->next : il_roots.macros) = entry;
  last_entry = entry;
  return entry;
}

}  // namespace

void il_macro_entries_init_for_translation_unit() {
  il_roots.macros = nullptr;
  last_entry = nullptr;
}

void add_il_macro_entry(const source_range& definition, symbol_entry* symbol, uint8_t flags) {
  macro_of(symbol)->il_entry = append_entry(macro_definition_text(symbol), definition, symbol, flags);
}

void add_il_undef_entry(const source_position& position, symbol_entry* symbol) {
  append_entry(std::string("#undef ") + symbol->identifier->spelling, {position, position}, symbol, mef_undefine);
}
