// The module's label table: making, naming, defining, numbering and visiting labels.
#include "compiler_core/output/generator/OgModuleLabels.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>
#include <cctype>
#include <sstream>

OgModuleLabels::OgModuleLabels(Naming naming, const OgAssemblerInterface* quoter)
    : naming_(std::move(naming)), quoter_(quoter) {}

OgModuleLabels::~OgModuleLabels() = default;

OgModuleLabels::Def OgModuleLabels::NewDef(bool isPublic, bool weak, bool generated, const SymbolKey& key) {
  Def def;
  if (isPublic) def.flags |= Def::kPublic | Def::kPublicOrFound;
  if (weak) def.flags |= Def::kWeak;
  if (generated) def.flags |= Def::kGenerated;
  def.symbol = key.first;
  def.keyName = key.second;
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

OgAsmLabelConcrete* OgModuleLabels::AddOwnLabel(const std::string& name, const Def& def) {
  OgAsmLabelConcrete* label =
      MakeLabel(name, (def.flags & Def::kPublic) ? OgAsmLabelConcrete::kPublic : OgAsmLabelConcrete::kLocal);
  AddDefinition(label, def);
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::OwnLabel(const std::string& name, const Def& def) {
  if (auto found = definitions_.find(name); found != definitions_.end()) return found->second.label;
  return AddOwnLabel(name, def);
}

OgAsmLabelConcrete* OgModuleLabels::ExternalLabel(const std::string& name, const SymbolKey& key, bool weak,
                                                  bool isFunction) {
  if (auto found = externals_.find(name); found != externals_.end()) {
    if (isFunction) found->second.info.flags |= ExternInfo::kFunction;
    return found->second.label;
  }
  ExternInfo info;
  info.symbol = key.first;
  info.keyName = key.second;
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
  return OwnLabel(MakeUniqueName(name, false), NewDef(true, false, false, {nullptr, name}));
}

OgAsmLabelConcrete* OgModuleLabels::PublicLabel(const std::string& name, bool weak) {
  const SymbolKey key{nullptr, name};
  if (!weak || !naming_.elf) return OwnLabel(name, NewDef(true, weak, false, key));
  OgAsmLabelConcrete* label = ExternalLabel(name, key, false, false);
  externals_.at(name).info.flags |= ExternInfo::kAlsoDefined;
  AddDefinition(label, NewDef(true, true, false, key));
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::ExternLabel(const std::string& name, bool weak) {
  return ExternalLabel(name, {nullptr, name}, weak, false);
}

OgAsmLabelConcrete* OgModuleLabels::CalledExternLabel(const std::string& name, bool weak) {
  OgAsmLabelConcrete* label = ExternalLabel(name, {nullptr, name}, weak, true);
  label->OutputName();
  return label;
}

OgAsmLabelConcrete* OgModuleLabels::NewLocalLabel(const std::string& name, bool forceSuffix) {
  return OwnLabel(MakeUniqueName(name, forceSuffix), NewDef(false, false, true, {nullptr, name}));
}

OgAsmLabelConcrete* OgModuleLabels::LocalLabel(const std::string& name) {
  return OwnLabel(name, NewDef(false, false, false, {nullptr, name}));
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
  if (naming_.elf && def.symbol && def.keyName.empty()) DefineRequirementSymbol(label, def);
}

// A routine with a library annotation tells the linker which variant of the library it
// provides or requires by default, through a symbol whose name carries the annotation.
void OgModuleLabels::DefineRequirementSymbol(const OgAsmLabelConcrete& label, const Def& def) {
  const PaFunctionSymbol* function = def.symbol->AsFunctionSymbol();
  if (!function) return;
  std::string name = "__zrn_provide$$";
  const PaLibraryAnnotation* annotation = function->LibraryAnnotation(PaLibraryAnnotation::kProvides);
  if (!annotation) {
    name = "__zrn_default_requirements$$";
    annotation = function->LibraryAnnotation(PaLibraryAnnotation::kDefaultRequirements);
  }
  if (!annotation) return;
  std::ostringstream words;
  words << annotation->words;
  name += naming_.labelPrefix + annotation->name + "<" + words.str() + ">" + label.Name();
  Define(*PublicLabel(name, false), nullptr, 0, 0);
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

// Labels are made one after another, so the table is in creation order.
const OgAsmLabelConcrete* OgModuleLabels::FindByCreationNumber(uint32_t number) const {
  auto found = std::lower_bound(labels_.begin(), labels_.end(), number,
                                [](const auto& label, uint32_t wanted) { return label->CreationNumber() < wanted; });
  return found != labels_.end() && (*found)->CreationNumber() == number ? found->get() : nullptr;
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

void OgModuleLabels::ReportCalledExternFunctions(OgModuleFunctions& functions) const {
  for (const auto& [name, entry] : externals_)
    if (entry.label->IsUsed() && (entry.info.flags & ExternInfo::kFunction)) functions.AddCalledFunction(*entry.label);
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
