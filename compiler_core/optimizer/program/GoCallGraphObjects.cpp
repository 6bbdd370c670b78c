// The unit's data objects, and the marking that the removal of unreferenced objects owns.
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include "compiler_core/diag/FatalGeneralError.h"

void GoCallGraphObjects::MarkSymbol(PaSymbol*) { FatalGeneralError("GoCallGraphObjects::MarkSymbol: not built yet"); }

GoDataObject* GoCallGraphObjects::AddDataObject(PaSymbol* symbol) {
  std::unique_ptr<GoDataObject>& object = dataObjects_[symbol];
  if (!object) object = std::make_unique<GoDataObject>(symbol);
  return object.get();
}

GoDataObject* GoCallGraphObjects::DataObject(const PaSymbol* symbol) const {
  auto found = dataObjects_.find(symbol);
  return found == dataObjects_.end() ? nullptr : found->second.get();
}
