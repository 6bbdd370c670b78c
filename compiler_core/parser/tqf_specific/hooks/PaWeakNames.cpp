// The weak marks of "#pragma weak" and the names it named before their declarations.
#include "compiler_core/parser/tqf_specific/hooks/PaWeakNames.h"

#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

#include <map>
#include <string>

namespace {

struct PendingWeak {
  const char* alias;
  source_position position;
};

std::map<std::string, PendingWeak> pendingWeakNames;

}  // namespace

void pa_make_weak(symbol_entry* symbol, const char* alias, const source_position& position) {
  bool variable = symbol->kind == sk_variable;
  if (!variable && symbol->kind != sk_routine) return;
  set_weak_flag(variable ? static_cast<void*>(symbol->value.variable) : symbol->value.routine,
                variable ? iek_variable : iek_routine, true);
  if (alias) add_pending_alias(symbol, alias, position);
}

void pa_remember_pending_weak(const char* name, const char* alias, const source_position& position) {
  pendingWeakNames.insert_or_assign(name, PendingWeak{alias, position});
}

bool pa_pending_weak(const char* name, const char** alias, source_position* position) {
  auto found = name ? pendingWeakNames.find(name) : pendingWeakNames.end();
  if (found == pendingWeakNames.end()) return false;
  *alias = found->second.alias;
  *position = found->second.position;
  return true;
}

void pa_apply_pending_weak(symbol_entry* symbol) {
  const char* alias = nullptr;
  source_position position{};
  if (!symbol || !pa_pending_weak(symbol->identifier->spelling, &alias, &position)) return;
  // A block's own automatic variable of that name is another entity.
  if (symbol->kind == sk_variable && !VariableSymbolFor(symbol->value.variable)->HasStaticStorage()) return;
  // Only the first declaration takes the alias; later ones find the mark already there.
  pendingWeakNames.erase(symbol->identifier->spelling);
  pa_make_weak(symbol, alias, position);
}
