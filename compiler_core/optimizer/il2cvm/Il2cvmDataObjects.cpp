// The data objects of a scope (file scope, or a block of a routine, with the locals of a routine
// that keeps them all in static storage) and the reference lists handed on with data objects
// and functions.
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

namespace {

// Starts on; the target setup turns it off when named sections leave the reference lists.
bool ModuleConversionFlag() {
  const PaSetupAll* setup = CurrentSetup();
  return !setup || setup->Description().moduleConversionFlag;
}

// An entry of a required-entity list that stays out of the reference list.
constexpr uint8_t kExcludedEntry = 0x01;

// The symbol of a required routine or variable; null for an entry of another kind.
PaSymbol* RequiredSymbol(const entry_list_element* element) {
  switch (element->word) {
  case iek_routine: return FunctionSymbolFor(static_cast<routine_entry*>(element->entry));
  case iek_variable: return VariableSymbolFor(static_cast<variable_entry*>(element->entry));
  default: return nullptr;
  }
}

}  // namespace

void Il2cvm::RegisterDataObjects(il_scope* scope, GoModuleBuilder& module, Il2cvmLiteralList& literals) {
  auto queue = [&](variable_entry* variable) {
    module.QueueDataObject(VariableSymbolFor(variable), 0, SymbolList(variable->entries, nullptr));
    // A local static's constant may wait with its routine's local static initializers.
    uint8_t kind = vik_none;
    void* initializer = nullptr;
    get_variable_init(variable, nullptr, &kind, &initializer);
    if (kind == vik_constant) CollectLiterals(static_cast<constant_entry*>(initializer), literals);
  };
  for (variable_entry* variable = scope->variables; variable; variable = variable->next)
    if (variable->storage_kind != lsk_external_declaration) queue(variable);
  // The locals a routine keeps in static storage (see MakeLocalsStatic).
  for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
    if (variable->storage_kind == lsk_static) queue(variable);
}

bool Il2cvm::LocalsAreStatic(routine_entry* routine) {
  if (routine->storage_kind != lsk_external_definition || !(routine->flags[0] & rf0_inline)) return false;
  return f_skip_typerefs(routine->type)->routine.supplement->local_storage & rls_static_locals;
}

// Before the scope's statements are converted: they then treat these locals as the static
// objects they have become.
void Il2cvm::MakeLocalsStatic(il_scope* scope) {
  for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
    if (variable->header.name && variable->storage_kind != lsk_external_declaration) variable->storage_kind = lsk_static;
}

std::vector<PaSymbol*> Il2cvm::SymbolList(entry_list_element* references, const Il2cvmSymbolSet* referenced) {
  std::vector<PaSymbol*> symbols;
  for (const entry_list_element* element = references; element; element = element->next)
    if (!(element->flags & kExcludedEntry)) symbols.push_back(RequiredSymbol(element));
  if (!referenced) return symbols;
  const bool keepSections = ModuleConversionFlag();
  for (PaSymbol* variable : *referenced)
    if (keepSections || !PlacedSectionName(variable)) symbols.push_back(variable);
  return symbols;
}
