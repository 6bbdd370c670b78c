// Data symbol questions answered from the variable records and the target.
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"

#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstring>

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

bool IsMarkedM4Only(const PaSymbol* symbol) {
  if (const variable_entry* variable = VariableOf(symbol)) return instance_defined_explicitly(variable->origin_marks);
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(symbol);
  return routine && instance_defined_explicitly(routine->Routine()->symbol_marks);
}

uint32_t SymbolAlignmentQuery(PaSymbol* symbol) { return PaTargetStuff::Instance().Alignment(symbol); }

// A name hidden where the front end stands (a later declaration in a block, say) is looked up
// again among the hidden ones.
PaSymbol* SymbolForName(const char* name) {
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(name, std::strlen(name), &identifier);
  id_locator locator = locator_template;
  locator.identifier = identifier;
  symbol_entry* symbol = lookup_locator_in_scopes(&locator, 0);
  if (!symbol) {
    locator = locator_template;
    locator.identifier = identifier;
    symbol = lookup_locator_in_scopes(&locator, lo_include_hidden);
  }
  return SymbolForFrontEndSymbol(symbol);
}
