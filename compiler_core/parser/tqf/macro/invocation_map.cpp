/* The entries live in a deque so that the map grows in blocks without moving what it holds. */
#include "compiler_core/parser/tqf/macro/invocation_map.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <deque>

namespace {

std::deque<invocation_map_entry> entries;

/* The chain of expansions a position lies in, innermost first. */
void expansions_at(const source_position& position, std::vector<diag_macro_expansion>& expansions) {
  for (const invocation_map_entry* entry = invocation_entry(position.macro_map_value); entry;
       entry = invocation_entry(entry->parent))
    expansions.push_back({entry->macro->identifier->spelling, entry->start});
}

}  // namespace

int32_t record_invocation(int32_t parent, const source_position& position, const symbol_entry* macro) {
  const invocation_map_entry* enclosing = invocation_entry(parent);
  entries.push_back({enclosing ? enclosing->level + 1 : 1, enclosing ? parent : -1, macro, position});
  return int32_t(entries.size() - 1);
}

const invocation_map_entry* invocation_entry(int32_t index) {
  return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)] : nullptr;
}

void invocation_map_init_for_translation_unit() { entries.clear(); }

void invocation_map_init_for_compilation() { diag_context_hooks.macro_expansions = expansions_at; }
