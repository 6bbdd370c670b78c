// What a namespace handle answers from the namespace's record: its place among the namespaces,
// its name and the translation unit it was declared in.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// The unit whose scope numbers the namespace's symbol carries; null without one.
translation_unit* UnitOf(const namespace_entry* entry) {
  const symbol_entry* symbol = entry->header.symbol;
  if (!symbol || symbol->scope_number == -1) return nullptr;
  return trans_unit_of_entity_number(symbol->scope_number);
}

}  // namespace

bool PaNamespace::HasParent() const {
  const il_scope* scope = entry->header.parent_scope;
  return scope && scope->kind == sk_namespace;
}

PaNamespace PaNamespace::Parent() const {
  if (!HasParent()) return PaNamespace{};
  return PaNamespace{static_cast<namespace_entry*>(entry->header.parent_scope->assoc)};
}

bool PaNamespace::IsUnnamed() const { return entry->header.name == nullptr; }

std::string PaNamespace::Name() const { return IsUnnamed() ? "<unnamed>" : entry->header.name; }

void PaNamespace::PrintQualified(std::ostream& stream) const {
  if (HasParent()) {
    Parent().PrintQualified(stream);
    stream << "::";
  }
  stream << Name();
}

// A namespace of no unit is another unit's as soon as there is a current one.
bool PaNamespace::IsFromOtherUnit() const {
  translation_unit* unit = UnitOf(entry);
  return unit ? unit != curr_translation_unit : curr_translation_unit != nullptr;
}

std::string PaNamespace::UnitFileName() const {
  translation_unit* unit = UnitOf(entry);
  if (!unit || !unit->primary_source_file || !unit->primary_source_file->file_name) return std::string();
  return unit->primary_source_file->file_name;
}
