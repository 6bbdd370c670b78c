// The data objects of a scope (file scope, or a block of a routine) and the reference lists
// handed on with data objects and functions.
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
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
  for (variable_entry* variable = scope->variables; variable; variable = variable->next) {
    if (variable->storage_kind == 0) continue;
    module.QueueDataObject(VariableSymbolFor(variable), 0, SymbolList(variable->entries, nullptr));
    if (variable->init_kind == vik_constant) CollectLiterals(static_cast<constant_entry*>(variable->initializer), literals);
  }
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
