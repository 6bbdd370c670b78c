// The table of IL scopes by scope number.
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"

#include <cstddef>
#include <vector>

#include "compiler_core/parser/tqf/il/il_scopes.h"

namespace {

std::vector<il_scope*>& Table() {
  static std::vector<il_scope*> table;
  return table;
}

}  // namespace

void pa_scope_table_enter(il_scope* scope) {
  std::vector<il_scope*>& table = Table();
  size_t number = size_t(scope->entity_number);
  // Doubling keeps the growth amortised while numbers climb one by one.
  if (number >= table.size()) table.resize(2 * number + 1, nullptr);
  table[number] = scope;
}

il_scope* pa_il_scope_of_number(int32_t number) {
  const std::vector<il_scope*>& table = Table();
  return number >= 0 && size_t(number) < table.size() ? table[size_t(number)] : nullptr;
}

void pa_clear_scope_table() { Table().clear(); }
