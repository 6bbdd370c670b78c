// The labels of front-end symbols: the name a symbol is written under (its linkage name or
// its display name, with or without the label prefix, made unique where it is local), the
// segment begin, end and size expressions, and the cache that decides each key once.
#include "compiler_core/output/generator/OgModuleLabels.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// Builtins, special routines and symbols local to the unit are named by their plain name.
bool HasDistinctLinkageName(const PaSymbol& symbol) {
  if (symbol.HasInternalLinkage()) return false;
  if (symbol.LabelName("") == symbol.Name()) return false;
  const PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  if (!function) return true;
  return !function->IsSpecialRoutine() && !function->IsBuiltin();
}

}  // namespace

OgAsmLabelConcrete* OgModuleLabels::LabelForSymbol(const PaSymbol& symbol) {
  return SymbolLabel({&symbol, ""}, symbol.HasExternalLinkage(), symbol.IsDefinedHere());
}

OgAsmLabelConcrete* OgModuleLabels::LabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return SymbolLabel({&symbol, name}, symbol.HasExternalLinkage(), true);
}

OgAsmLabelConcrete* OgModuleLabels::ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return SymbolLabel({&symbol, name}, true, false);
}

OgAsmLabelConcrete* OgModuleLabels::DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return SymbolLabelHelper({&symbol, name}, symbol.HasExternalLinkage(), true);
}

OgAsmLabelConcrete* OgModuleLabels::FindLabel(const PaSymbol& symbol) const {
  auto found = symbolLabels_.find({&symbol, ""});
  return found == symbolLabels_.end() ? nullptr : found->second;
}

const PaSymbol* OgModuleLabels::SymbolOf(const OgAsmLabelConcrete& label) const {
  if (label.LabelKind() == OgAsmLabelConcrete::kExternal) {
    auto found = externals_.find(label.Name());
    if (found == externals_.end() || !found->second.info.keyName.empty()) return nullptr;
    return found->second.info.symbol;
  }
  auto found = definitions_.find(label.Name());
  if (found == definitions_.end() || !found->second.def.keyName.empty()) return nullptr;
  return found->second.def.symbol;
}

OgAsmLabelConcrete* OgModuleLabels::SymbolLabel(const SymbolKey& key, bool externalLinkage, bool defined) {
  OgAsmLabelConcrete*& cached = symbolLabels_[key];
  if (!cached) cached = SymbolLabelHelper(key, externalLinkage, defined);
  return cached;
}

OgAsmLabelConcrete* OgModuleLabels::SymbolLabelHelper(const SymbolKey& key, bool externalLinkage, bool defined) {
  const PaSymbol& symbol = *key.first;
  if (symbol.IsAddressConstant()) return SegmentSymbolLabel(key, externalLinkage);
  const bool weak = symbol.IsWeak();
  if (externalLinkage && !defined)
    return ExternalLabel(SymbolLabelName(key, externalLinkage), key, weak, symbol.AsFunctionSymbol() != nullptr);
  const Def def = NewDef(externalLinkage, weak, false, key);
  if (!weak || !naming_.elf) return AddOwnLabel(SymbolLabelName(key, externalLinkage), def);
  // A weak definition in ELF is the same symbol as the external that other modules see.
  OgAsmLabelConcrete* label = SymbolLabel(key, true, false);
  externals_.at(label->Name()).info.flags |= ExternInfo::kAlsoDefined;
  AddDefinition(label, def);
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::SegmentSymbolLabel(const SymbolKey& key, bool externalLinkage) {
  const std::string segment = key.first->SegmentSymbolName();
  segmentNames_.insert(segment);
  const std::optional<std::string> quoted = quoter_ ? quoter_->QuoteName(segment) : std::nullopt;
  const std::string inner = "(" + quoted.value_or(segment) + ")";
  std::string name;
  switch (key.first->GetSegmentSymbolKind()) {
    case 1: name = "SFB" + inner; break;
    case 2: name = "SFE" + inner; break;
    case 3: name = naming_.elf ? "SIZEOF" + inner : "(SFE" + inner + "-SFB" + inner + ")"; break;
    default: FatalGeneralError("OgModuleLabels::SymbolLabelHelper - unknown segment symbol kind");
  }
  if (auto found = definitions_.find(name); found != definitions_.end()) return found->second.label;
  OgAsmLabelConcrete* label = MakeLabel(name, OgAsmLabelConcrete::kExpression);
  Def def = NewDef(externalLinkage, false, false, key);
  def.flags |= Def::kDefined;
  AddDefinition(label, def);
  return label;
}

std::string OgModuleLabels::SymbolLabelName(const SymbolKey& key, bool externalLinkage) {
  const PaSymbol& symbol = *key.first;
  const bool keyed = !key.second.empty();
  const std::string& prefix = naming_.labelPrefix;
  if (naming_.linkageNames) {
    const std::string linkageName = symbol.LabelName(key.second);
    if (externalLinkage) return prefix + linkageName;
    if (symbol.IsLocalStatic() || MultiUnitModule() ||
        (symbol.HasInternalLinkage() && !(keyed || HasDistinctLinkageName(symbol))))
      return MakeUniqueName(linkageName, linkageName.empty());
    return prefix + linkageName;
  }

  const PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  const bool noPrefix = symbol.IsLocalStatic() || symbol.ScopeClassType() || symbol.IsNamespaceMember() ||
                        (function && !function->IsSpecialRoutine() && !function->IsBuiltin() &&
                         !symbol.HasInternalLinkage());
  const bool unique =
      (naming_.kobinLevel1 && noPrefix) ||
      (!externalLinkage && (symbol.IsLocalStatic() || symbol.HasInternalLinkage()) &&
       !HasDistinctLinkageName(symbol)) ||
      keyed || (!externalLinkage && MultiUnitModule());
  const std::string displayName = symbol.DisplayName() + key.second;
  const std::string name = noPrefix ? displayName : prefix + displayName;
  return unique ? MakeUniqueName(name, name.empty()) : name;
}

bool OgModuleLabels::MultiUnitModule() const {
  return naming_.multiUnitModule ? naming_.multiUnitModule() : PaIsMultiUnitModule();
}
