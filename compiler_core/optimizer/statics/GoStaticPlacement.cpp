/*
 * Tells whether a static has to keep its own storage, from its type, its placement and its no-init
 * attribute.
 */
#include "compiler_core/optimizer/statics/GoStaticPlacement.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool IsVolatileStaticObject(PaType* type) {
  while (type && !type->IsVolatile() && type->AsArray()) type = type->ElementType();
  return type && type->IsVolatile();
}

}  // namespace

bool GoIsPlacedOrVolatileStatic(const PaSymbol& symbol) {
  const PaDataSymbol* data = symbol.AsDataSymbol();
  const PaVariableSymbol* variable = symbol.AsVariableSymbol();
  // A symbol that is not a data variable gets the cautious answer, true.
  if (!data || !variable) return true;
  return IsVolatileStaticObject(symbol.Type()) || data->IsPinned() || variable->HasAttributeNoInit();
}
