// Identifier prefixes of the MISRA C significance check.
#include "compiler_core/parser/tqf_specific/hooks/PaIdentifierPrefixes.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Names longer than 31 characters are keyed by that prefix in one map; a symbol whose key is taken
// is reported against the key's first holder.
constexpr int32_t kSignificanceCheck = 7;
constexpr size_t kSignificantCharacters = 31;

// Allocated once and not deleted, so no destructor runs at exit. Keys are copies, but the symbols
// are only borrowed.
std::map<std::string, const symbol_entry*>& Prefixes() {
  static auto* prefixes = new std::map<std::string, const symbol_entry*>;
  return *prefixes;
}

}  // namespace

void pa_check_identifier_prefix(symbol_entry* symbol) {
  if (!rule_is_active(kSignificanceCheck)) return;
  if (!symbol) {
    Prefixes().clear();
    return;
  }
  const char* spelling = symbol->identifier ? symbol->identifier->spelling : nullptr;
  if (!spelling || std::strlen(spelling) <= kSignificantCharacters) return;
  // An existing entry is not replaced, so a third clash also names the first symbol.
  auto [entry, added] = Prefixes().emplace(std::string(spelling, kSignificantCharacters), symbol);
  if (!added)
    diag_with_symbol_at_if_enabled(ds_discretionary_error, ec_misra_31_char_significance, kSignificanceCheck,
                                   &symbol->position, entry->second);
}
