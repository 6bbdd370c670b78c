// What a namespace handle answers from the namespace's record: its place among the namespaces,
// its name and the translation unit it was declared in.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaTranslationUnits.h"

bool PaNamespace::HasParent() const {
  const il_scope* scope = entry->header.parent_scope;
  return scope && scope->kind == sk_namespace;
}

PaNamespace PaNamespace::Parent() const {
  if (!HasParent()) return PaNamespace{};
  return PaNamespace{static_cast<namespace_entry*>(entry->header.parent_scope->assoc)};
}

// The lowering names an unnamed namespace too; it stays unnamed here.
bool PaNamespace::IsUnnamed() const { return declared_name(entry->header) == nullptr; }

std::string PaNamespace::Name() const { return IsUnnamed() ? "<unnamed>" : declared_name(entry->header); }

void PaNamespace::PrintQualified(std::ostream& stream) const {
  if (HasParent()) {
    Parent().PrintQualified(stream);
    stream << "::";
  }
  stream << Name();
}

bool PaNamespace::IsFromOtherUnit() const { return pa_is_other_unit(pa_unit_of(entry->header.symbol)); }

std::string PaNamespace::UnitFileName() const { return pa_unit_file_name(pa_unit_of(entry->header.symbol)); }
