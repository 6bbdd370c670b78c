// The module's label table: making, naming, defining, numbering and visiting labels.
#include "compiler_core/output/generator/OgModuleLabels.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <algorithm>
#include <cctype>

OgModuleLabels::OgModuleLabels(bool elf, const OgAssemblerInterface* quoter) : weakSharing_(elf), quoter_(quoter) {}

OgModuleLabels::~OgModuleLabels() = default;

OgAsmLabelConcrete* OgModuleLabels::LabelForSymbol(const PaSymbol&) {
  FatalGeneralError("OgModuleLabels::LabelForSymbol: not built yet");
}

OgAsmLabelConcrete* OgModuleLabels::LabelForNamedSymbol(const std::string&, const PaSymbol&) {
  FatalGeneralError("OgModuleLabels::LabelForNamedSymbol: not built yet");
}

OgAsmLabelConcrete* OgModuleLabels::ExternalLabelForNamedSymbol(const std::string&, const PaSymbol&) {
  FatalGeneralError("OgModuleLabels::ExternalLabelForNamedSymbol: not built yet");
}

OgAsmLabelConcrete* OgModuleLabels::DefinitionLabelForNamedSymbol(const std::string&, const PaSymbol&) {
  FatalGeneralError("OgModuleLabels::DefinitionLabelForNamedSymbol: not built yet");
}

OgModuleLabels::Def OgModuleLabels::NewDef(bool isPublic, bool weak, bool generated, const std::string& keyName) {
  Def def;
  if (isPublic) def.flags |= Def::kPublic | Def::kPublicOrFound;
  if (weak) def.flags |= Def::kWeak;
  if (generated) def.flags |= Def::kGenerated;
  def.keyName = keyName;
  return def;
}

OgAsmLabelConcrete* OgModuleLabels::MakeLabel(const std::string& name, OgAsmLabelConcrete::Kind kind) {
  labels_.push_back(std::make_unique<OgAsmLabelConcrete>(name, quoter_, kind));
  return labels_.back().get();
}

void OgModuleLabels::AddDefinition(OgAsmLabelConcrete* label, const Def& def) {
  if (!definitions_.emplace(label->Name(), DefEntry{label, def}).second)
    FatalGeneralErrorF("OgModuleLabels -- label %s already defined", label->OutputName().c_str());
}

OgAsmLabelConcrete* OgModuleLabels::OwnLabel(const std::string& name, const Def& def) {
  if (auto found = definitions_.find(name); found != definitions_.end()) return found->second.label;
  OgAsmLabelConcrete* label =
      MakeLabel(name, (def.flags & Def::kPublic) ? OgAsmLabelConcrete::kPublic : OgAsmLabelConcrete::kLocal);
  AddDefinition(label, def);
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::ExternalLabel(const std::string& name, const std::string& keyName, bool weak,
                                                  bool isFunction) {
  if (auto found = externals_.find(name); found != externals_.end()) {
    if (isFunction) found->second.info.flags |= ExternInfo::kFunction;
    return found->second.label;
  }
  ExternInfo info;
  info.keyName = keyName;
  if (weak) info.flags |= ExternInfo::kWeak;
  if (isFunction) info.flags |= ExternInfo::kFunction;
  OgAsmLabelConcrete* label = MakeLabel(name, OgAsmLabelConcrete::kExternal);
  externals_.emplace(name, ExternEntry{label, info});
  return label;
}

std::string OgModuleLabels::MakeUniqueName(const std::string& source, bool forceSuffix) {
  const bool symbolStart = !source.empty() && (source[0] == '_' || std::isalpha(static_cast<unsigned char>(source[0])));
  const std::string base = (symbolStart ? "??" : "?") + source.substr(0, 45);
  auto counter = uniqueCounters_.find(base);
  uint64_t n = counter == uniqueCounters_.end() ? 0 : counter->second + 1;
  for (;;) {
    std::string candidate =
        n == 0 && !forceSuffix ? base : base + "_" + std::to_string(static_cast<uint32_t>(n));
    if (!definitions_.count(candidate)) {
      uniqueCounters_[base] = n;
      return candidate;
    }
    ++n;
  }
}

OgAsmLabelConcrete* OgModuleLabels::NewPublicLabel(const std::string& name) {
  return OwnLabel(MakeUniqueName(name, false), NewDef(true, false, false, name));
}

OgAsmLabelConcrete* OgModuleLabels::PublicLabel(const std::string& name, bool weak) {
  if (!weak || !weakSharing_) return OwnLabel(name, NewDef(true, weak, false, name));
  OgAsmLabelConcrete* label = ExternalLabel(name, name, false, false);
  externals_.at(name).info.flags |= ExternInfo::kAlsoDefined;
  AddDefinition(label, NewDef(true, true, false, name));
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::ExternLabel(const std::string& name, bool weak) {
  return ExternalLabel(name, name, weak, false);
}

OgAsmLabelConcrete* OgModuleLabels::CalledExternLabel(const std::string& name, bool weak) {
  OgAsmLabelConcrete* label = ExternalLabel(name, name, weak, true);
  label->OutputName();
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::NewLocalLabel(const std::string& name, bool forceSuffix) {
  return OwnLabel(MakeUniqueName(name, forceSuffix), NewDef(false, false, true, name));
}

OgAsmLabelConcrete* OgModuleLabels::LocalLabel(const std::string& name) {
  return OwnLabel(name, NewDef(false, false, false, name));
}

void OgModuleLabels::Define(OgAsmLabelConcrete& label, OgSegmentPart* part, uint32_t offset, uint32_t info) {
  auto entry = definitions_.try_emplace(label.Name(), DefEntry{&label, Def{}}).first;
  Def& def = entry->second.def;
  if (def.flags & Def::kDefined)
    MsConsole::Instance().InternalError("OgModuleLabels::Def::Define", "Label already defined: " + label.OutputName());
  def.flags |= Def::kDefined;
  def.part = part;
  def.offset = offset;
  def.info = info;
}

OgAsmLabelConcrete* OgModuleLabels::FindByName(const std::string& name) {
  if (auto external = externals_.find(name); external != externals_.end()) {
    ExternInfo& info = external->second.info;
    if (!info.index) info.index = nextExternIndex_++;
    info.flags |= ExternInfo::kFoundByName;
    return external->second.label;
  }
  if (auto definition = definitions_.find(name); definition != definitions_.end()) {
    definition->second.def.flags |= Def::kPublicOrFound;
    return definition->second.label;
  }
  return nullptr;
}

OgModuleLabels::Def OgModuleLabels::DefinitionOf(const OgAsmLabelConcrete& label) const {
  return definitions_.at(label.Name()).def;
}

const OgModuleLabels::Def* OgModuleLabels::FindDefinition(const OgAsmLabelConcrete& label) const {
  auto found = definitions_.find(label.Name());
  return found == definitions_.end() || found->second.label != &label ? nullptr : &found->second.def;
}

std::optional<uint32_t> OgModuleLabels::ExternIndex(const OgAsmLabelConcrete& label) const {
  return externals_.at(label.Name()).info.index;
}

uint64_t OgModuleLabels::SymbolSize(const OgAsmLabelConcrete& label) const {
  auto found = symbolSizes_.find(&label);
  return found == symbolSizes_.end() ? 0 : found->second;
}

void OgModuleLabels::AssignExternIndices() {
  for (auto& [name, entry] : externals_) {
    const bool wanted = entry.label->IsUsed() || (entry.info.flags & ExternInfo::kAlsoDefined);
    if (wanted && !entry.info.index) entry.info.index = nextExternIndex_++;
  }
}

void OgModuleLabels::VisitSegmentNames(const std::function<void(const std::string&)>& visit) const {
  for (const std::string& name : segmentNames_) visit(name);
}

void OgModuleLabels::VisitDefinitions(OgOutputFilter& filter) const {
  for (const auto& [name, entry] : definitions_) {
    if (entry.label->IsExpression()) continue;
    const Def& def = entry.def;
    const OgSymbolDescription symbol{def.keyName, def.symbol};
    const bool isPublic = def.flags & Def::kPublic;
    if (!(def.flags & Def::kDefined)) {
      filter.DeclareLocal(*entry.label, symbol, isPublic);
      continue;
    }
    std::optional<uint32_t> externIndex;
    if (auto external = externals_.find(name); external != externals_.end() && external->second.label == entry.label)
      externIndex = external->second.info.index;
    filter.DeclarePublic(*entry.label, externIndex, def.part, def.offset, symbol, isPublic, def.flags & Def::kWeak,
                         def.info);
  }
}

void OgModuleLabels::VisitExternals(OgOutputFilter& filter) const {
  std::vector<const ExternEntry*> numbered;
  for (const auto& [name, entry] : externals_)
    if (entry.info.index && !(entry.info.flags & ExternInfo::kAlsoDefined)) numbered.push_back(&entry);
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const ExternEntry* a, const ExternEntry* b) { return *a->info.index < *b->info.index; });
  for (const ExternEntry* entry : numbered)
    filter.DeclareExternal(*entry->label, *entry->info.index, {entry->info.keyName, entry->info.symbol},
                           entry->info.flags & ExternInfo::kWeak);
}
