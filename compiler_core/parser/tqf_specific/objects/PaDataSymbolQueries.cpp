// Data symbol questions answered from the variable records and the target.
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/attributes/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

namespace {

constexpr uint32_t kPersistentAttribute = 3;
constexpr uint32_t kRoPlacementAttribute = 4;

const variable_entry* VariableOf(const PaSymbol* symbol) {
  const PaVariableSymbolTQF* own = AsVariableSymbolTQF(symbol);
  return own ? own->Variable() : nullptr;
}

}  // namespace

bool HasDataObjectAttribute(const PaSymbol* symbol, uint32_t n) {
  const variable_entry* variable = VariableOf(symbol);
  return variable && pa_has_registered_object_attribute(variable->object_attributes, PaAttributeKind::Data, n);
}

bool IsPersistent(const PaSymbol* symbol) { return HasDataObjectAttribute(symbol, kPersistentAttribute); }

bool IsRoPlacement(const PaSymbol* symbol) { return HasDataObjectAttribute(symbol, kRoPlacementAttribute); }

bool IsConstOrRoPlacement(const PaSymbol* symbol) {
  if (!VariableOf(symbol)) return false;
  return symbol->AsVariableSymbol()->IsConstantObject() || IsRoPlacement(symbol);
}

const char* PlacedSectionName(const PaSymbol* symbol) {
  const variable_entry* variable = VariableOf(symbol);
  return variable && variable->location.kind == elk_section ? variable->location.name : nullptr;
}

bool IsZeroInitializedData(PaVariableSymbol& variable) {
  if (!variable.HasStaticStorage() || variable.HasAttributeNoInit()) return false;
  if (!variable.HasInitializer()) return true;
  // Zeros written out go where the initialized data goes unless they are optimized, and always
  // into a segment the program named.
  if (!FrontEndSwitches().explicitZeroOptimization || variable.SegmentName()) return false;
  PaInitializer* initializer = variable.Initializer();
  return initializer && InitializerNonZeroCount(*initializer) == 0;
}

uint64_t InitializerNonZeroCount(PaInitializer& initializer) {
  BeInitializerAnalyzer analyzer;
  initializer.TraverseBasicTypes(analyzer);
  return analyzer.NonZeroBytes();
}
