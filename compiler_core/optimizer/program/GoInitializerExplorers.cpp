// The two visitors of static initializers that the program-wide phases use: one marks what an
// initializer refers to, the other notes which data objects have their address stored in a
// pointer (such an object may be reached through that pointer).
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

// No routine of this front end records an object of its own that the module would have to keep
// with it, so marking the symbol is all an address needs.
void GoCallGraphObjects::InitializerExplorer::Mark(PaSymbol* symbol) { program_.MarkSymbol(symbol); }

void GoCallGraphObjects::InitializerExplorer::SymbolAddress(PaType*, PaSymbol* symbol, const SsValue&) { Mark(symbol); }

void GoCallGraphObjects::InitializerExplorer::SymbolAddressOffset(PaType*, PaSymbol* symbol, const SsValue&) {
  Mark(symbol);
}

void GoCallGraphObjects::InitializerExplorer2::SymbolAddressOffset(PaType*, PaSymbol* symbol, const SsValue&) {
  PaSymbol* variable = symbol && symbol->AsVariableSymbol() ? symbol : nullptr;
  if (GoDataObject* object = variable ? program_.DataObject(variable) : nullptr) object->addressInInitializer = 1;
}
