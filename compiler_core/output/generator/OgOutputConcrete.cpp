// The output driver's module state: segment parts, labels, runtime model and lookups.
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/generator/OgAssemblerListFile.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgModuleDescription.h"

#include <algorithm>

OgOutputConcrete::OgOutputConcrete(const OgSettingsConcrete& settings, const OgObjectWriterFactory& writers)
    : settings_(settings), writers_(writers), runtimeModel_(settings.RuntimeAttributes()),
      moduleName_(settings.moduleName), programModule_(settings.programModule) {
  // The list files that show diagnostics need every one of the run, the front end's too.
  if (std::any_of(settings_.compilerListRequests.begin(), settings_.compilerListRequests.end(),
                  [](const OgCompilerListRequest& request) { return request.kind > 1 && request.diagnostics; }) ||
      std::any_of(settings_.assemblerListRequests.begin(), settings_.assemblerListRequests.end(),
                  [](const OgAssemblerListFlags& request) { return request.diagnostics; })) {
    listMessages_ = std::make_unique<OgMessageHandler>();
    MsConsole::Instance().AddListener(listMessages_.get());
  }
  if (!settings_.AssemblerFactory()) return;
  // The assembler reports faulty inline lines with the output generator's messages.
  RegisterOgMessages();
  AsInterfaceRequest request;
  request.elf = IsElf();
  request.kobinIndexInLeb128 = settings_.KobinVersionFlag(3);
  request.relocations = settings_.ElfRelocations().get();
  assembler_ = settings_.AssemblerFactory()->CreateInterface(*this, request);
}

// A KOBIN file still open at the end of the run is finished unless an error was counted.
OgOutputConcrete::~OgOutputConcrete() {
  if (listMessages_) MsConsole::Instance().RemoveListener(listMessages_.get());
  if (kobinFile_ && MsConsole::Instance().ErrorCount() == 0) kobinFile_->Close();
}

void OgOutputConcrete::AddRuntimeAttribute(const std::string& key, const std::string& value) {
  settings_.SetRuntimeAttribute(key, value);
  runtimeModel_[key] = value;
}

void OgOutputConcrete::BeginModule(std::shared_ptr<const OgModuleDescription> description) {
  static const auto kNoFacts = std::make_shared<const OgModuleDescription>();
  description_ = description ? std::move(description) : kNoFacts;
  OgModuleLabels::Naming naming;
  naming.elf = IsElf();
  naming.linkageNames = settings_.ElfMode();
  naming.kobinLevel1 = settings_.KobinVersionFlag(1);
  naming.labelPrefix = settings_.labelPrefix;
  labels_ = std::make_unique<OgModuleLabels>(std::move(naming), assembler_.get());
  functions_ = std::make_unique<OgModuleFunctionsConcrete>(*this);
  history_ = std::make_unique<OgVariableLocationHistory>();
  TakeAliases();
  moduleName_ = settings_.moduleName;
  programModule_ = settings_.programModule;
  hasEntry_ = false;
  entryLabel_ = nullptr;
  entryOffset_ = 0;
}

void OgOutputConcrete::TakeAliases() {
  for (const auto& [alias, symbol] : description_->LabelAliases())
    aliases_.Add(*LabelForSymbol(*symbol), LabelForSymbol(*alias), 0);
  for (const OgModuleDescription::FunctionAliases& function : description_->FunctionAliasNames()) {
    OgAsmLabelConcrete* label = LabelForSymbol(*function.function);
    for (const auto& [name, offset] : function.names) aliases_.Add(*label, LocalLabel(name), offset);
  }
}

const OgLabelAliases::List& OgOutputConcrete::Aliases::AliasesOf(const OgAsmLabelConcrete& label) const {
  static const List kNone;
  auto found = byLabel_.find(label.CreationNumber());
  return found == byLabel_.end() ? kNone : found->second;
}

void OgOutputConcrete::Aliases::Add(const OgAsmLabelConcrete& label, OgAsmLabelConcrete* alias, uint32_t offset) {
  byLabel_[label.CreationNumber()].emplace_back(alias, offset);
}

OgModuleLabels& OgOutputConcrete::Labels() {
  if (!labels_) FatalGeneralError("OgOutputConcrete: no module begun");
  return *labels_;
}

OgModuleFunctionsConcrete& OgOutputConcrete::Functions() {
  if (!functions_) FatalGeneralError("OgOutputConcrete: no module begun");
  return *functions_;
}

const OgFrameKind& OgOutputConcrete::KeepFrameKind(const OgFrameKind& kind, const OgCfiFrameRef& frame) {
  if (!frame) return kind;
  const uint32_t index = frame.Index();
  if (cfiFrameKinds_.size() <= index) cfiFrameKinds_.resize(static_cast<size_t>(index) + 1, nullptr);
  cfiFrameKinds_[index] = &kind;
  return kind;
}

const OgFrameKind& OgOutputConcrete::AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) {
  return KeepFrameKind(Functions().CheckNotDone().AddStackFrameKind(part, frame), frame);
}

const OgFrameKind& OgOutputConcrete::AddStaticOverlayFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) {
  return KeepFrameKind(Functions().CheckNotDone().AddStaticOverlayFrameKind(part, frame), frame);
}

const OgFrameKind* OgOutputConcrete::FrameKindForCfiFrame(const OgCfiFrameRef& frame) const {
  if (!frame) return nullptr;
  return frame.Index() < cfiFrameKinds_.size() ? cfiFrameKinds_[frame.Index()] : nullptr;
}

void OgOutputConcrete::SetModuleName(const std::string& name) {
  if (!name.empty()) moduleName_ = name;
}

void OgOutputConcrete::SetEntryPoint(OgAsmLabelConcrete* label, uint32_t offset) {
  hasEntry_ = true;
  entryLabel_ = label;
  entryOffset_ = offset;
}

void OgOutputConcrete::SetRuntimeModelAttribute(const std::string& key, const std::string& value) {
  runtimeModel_[key] = value;
}

std::string OgOutputConcrete::RuntimeModelAttribute(const std::string& key) const {
  auto found = runtimeModel_.find(key);
  if (found == runtimeModel_.end())
    FatalGeneralErrorF("The runtime model attribute '%s' does not have a value!", key.c_str());
  return found->second;
}

void OgOutputConcrete::UseServices(OgSegmentPartConcrete& part) {
  OgSegmentPartConcrete::Services services;
  services.assembler = assembler_.get();
  services.finder = this;
  services.aliases = &aliases_;
  services.debugModel = description_ ? description_->DebugModel() : nullptr;
  services.settings = &settings_;
  services.output = this;
  services.labels = labels_.get();
  part.UseServices(services);
  part.StartInMode(OgSegmentPartConcrete::InitialMode(part.SegmentType(), !settings_.modeNames.empty()));
}

OgSegmentPart* OgOutputConcrete::CreateSegmentPart(const std::string& name, uint32_t alignment, int32_t segmentType,
                                                   int32_t order, int32_t rootKind) {
  return CreateSegmentPartWeak(name, alignment, segmentType, 0, order, rootKind);
}

OgSegmentPart* OgOutputConcrete::CreateSegmentPartWeak(const std::string& name, uint32_t alignment,
                                                       int32_t segmentType, int32_t weakness, int32_t order,
                                                       int32_t rootKind) {
  return CreateNormalSegmentPart(name, alignment, segmentType, weakness, order, rootKind);
}

OgNormalSegmentPart* OgOutputConcrete::CreateNormalSegmentPart(const std::string& name, uint32_t alignment,
                                                               int32_t segmentType, int32_t weakness, int32_t order,
                                                               int32_t rootKind) {
  auto part = std::make_unique<OgNormalSegmentPart>(name, alignment, segmentType, weakness, order, rootKind);
  UseServices(*part);
  OgNormalSegmentPart* made = part.get();
  (settings_.keepOrder ? fixedParts_ : normalParts_).push_back(std::move(part));
  return made;
}

OgSegmentPart* OgOutputConcrete::CreateAbsoluteSegmentPart(const std::string& name, uint32_t address,
                                                           int32_t segmentType, int32_t weakness, int32_t rootKind) {
  fixedParts_.push_back(std::make_unique<OgAbsoluteSegmentPart>(name, address, segmentType, weakness, rootKind));
  UseServices(*fixedParts_.back());
  return fixedParts_.back().get();
}

OgSegmentPart* OgOutputConcrete::CreateCommonSegmentPart(const std::string& name, uint32_t alignment,
                                                         uint32_t origin, int32_t segmentType, int32_t rootKind) {
  return CreateCommonSegmentPartWeak(name, alignment, origin, segmentType, 0, rootKind);
}

OgSegmentPart* OgOutputConcrete::CreateCommonSegmentPartWeak(const std::string& name, uint32_t alignment,
                                                             uint32_t origin, int32_t segmentType, int32_t weakness,
                                                             int32_t rootKind) {
  fixedParts_.push_back(
      std::make_unique<OgCommonSegmentPart>(name, alignment, origin, segmentType, weakness, rootKind));
  UseServices(*fixedParts_.back());
  return fixedParts_.back().get();
}

OgNormalSegmentPart* OgOutputConcrete::CreateEmptyPrefixSegmentPart(OgSegmentPartConcrete& part) {
  auto found = std::find_if(normalParts_.rbegin(), normalParts_.rend(),
                            [&](const std::unique_ptr<OgSegmentPartConcrete>& p) { return p.get() == &part; });
  if (found == normalParts_.rend())
    FatalGeneralError("OgOutputConcrete::CreateEmptyPrefixSegmentPart: not found");
  auto prefix = std::make_unique<OgNormalSegmentPart>(part.Name(), part.Alignment(), part.SegmentType(), 1, 0, 0);
  UseServices(*prefix);
  OgNormalSegmentPart* made = prefix.get();
  normalParts_.insert(std::prev(found.base()), std::move(prefix));
  return made;
}

std::vector<uint8_t>& OgOutputConcrete::NewSectionGroup(const std::string& name, uint32_t sectionType) {
  sectionGroups_.push_back({name, sectionType, {}});
  return sectionGroups_.back().contents;
}

OgAsmLabelConcrete* OgOutputConcrete::LabelForSymbol(const PaSymbol& symbol) { return Labels().LabelForSymbol(symbol); }

OgAsmLabelConcrete* OgOutputConcrete::LabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return Labels().LabelForNamedSymbol(name, symbol);
}

OgAsmLabelConcrete* OgOutputConcrete::ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return Labels().ExternalLabelForNamedSymbol(name, symbol);
}

OgAsmLabelConcrete* OgOutputConcrete::DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) {
  return Labels().DefinitionLabelForNamedSymbol(name, symbol);
}

OgAsmLabelConcrete* OgOutputConcrete::NewPublicLabel(const std::string& name) { return Labels().NewPublicLabel(name); }

OgAsmLabelConcrete* OgOutputConcrete::PublicLabel(const std::string& name, bool weak) {
  return Labels().PublicLabel(name, weak);
}

OgAsmLabelConcrete* OgOutputConcrete::ExternLabel(const std::string& name, bool weak) {
  return Labels().ExternLabel(name, weak);
}

OgAsmLabelConcrete* OgOutputConcrete::CalledExternLabel(const std::string& name, bool weak) {
  return Labels().CalledExternLabel(name, weak);
}

OgAsmLabelConcrete* OgOutputConcrete::NewLocalLabel(const std::string& name, bool forceSuffix) {
  return Labels().NewLocalLabel(name, forceSuffix);
}

OgAsmLabelConcrete* OgOutputConcrete::LocalLabel(const std::string& name) { return Labels().LocalLabel(name); }

void OgOutputConcrete::SetFdef(OgAsmLabelConcrete* function, uint32_t definitionAttributes) {
  if (!function) return;
  definitionAttributes_[function->CreationNumber()] = {function, definitionAttributes};
}

void OgOutputConcrete::SetSymbolSize(OgAsmLabelConcrete* label, uint64_t size) { Labels().SetSymbolSize(*label, size); }

void OgOutputConcrete::DefineAbsolute(OgAsmLabelConcrete* label, uint32_t value) {
  Labels().Define(*label, nullptr, value, 0);
}

void OgOutputConcrete::ReleaseObject(AsHandedObject* object) {
  if (!object) return;
  if (!assembler_) FatalGeneralError("OgOutputConcrete::ReleaseObject: no assembler handed it out");
  assembler_->Release(object);
}

bool OgOutputConcrete::FindLabel(const std::string& name, Found& found) {
  OgAsmLabelConcrete* label = Labels().FindByName(name);
  if (!label) return false;
  found = Found{};
  // A weak definition in ELF is also the external other modules see; what refers to it goes
  // through that symbol, so that a strong definition elsewhere wins at link time.
  if (label->IsExternal()) {
    found.isExternal = true;
    found.partOrValue = Labels().ExternIndex(*label).value_or(0);
    return true;
  }
  const OgModuleLabels::Def* def = Labels().FindDefinition(*label);
  if (!def || !(def->flags & OgModuleLabels::Def::kDefined)) return false;
  if (!def->part) {
    found.isAbsolute = true;
    found.partOrValue = def->offset;
    return true;
  }
  // A definition offset already counts a common part's origin.
  found.partOrValue = def->part->Id();
  found.offset = def->offset;
  found.functionNumber = functions_ ? functions_->FindFunctionNumber(*label) : -1;
  return true;
}

void OgOutputConcrete::NoteExternName(const std::string& name) {
  if (OgAsmLabelConcrete* label = labels_ ? labels_->FindByName(name) : nullptr) label->OutputName();
}

OgAsmLabelConcrete* OgOutputConcrete::FindByName(const std::string& name) { return Labels().FindByName(name); }

OgSegmentPartConcrete* OgOutputConcrete::FindPart(const std::string& name) const {
  if (auto cached = partCache_.find(name); cached != partCache_.end() && cached->second) return cached->second;
  for (const auto* parts : {&normalParts_, &fixedParts_})
    for (const auto& part : *parts)
      if (part->Name() == name) return part.get();
  return nullptr;
}

bool OgOutputConcrete::FindSegmentPart(const std::string& name, int32_t* partNumber) {
  OgSegmentPartConcrete* part = FindPart(name);
  if (part && partNumber) *partNumber = part->PartNumber();
  return part != nullptr;
}

int32_t OgOutputConcrete::LabelDistance(uint32_t partIdA, uint32_t partIdB) const {
  auto position = [&](uint32_t id) {
    return std::find_if(normalParts_.begin(), normalParts_.end(), [&](const auto& p) { return p->Id() == id; });
  };
  auto a = position(partIdA), b = position(partIdB);
  if (a == normalParts_.end() || b == normalParts_.end()) return 0;
  auto lo = std::min(a, b), hi = std::max(a, b);
  if (!(*lo)->KeepsOrder() || (*lo)->IsWeak() || (*hi)->IsWeak() || (*lo)->Name() != (*hi)->Name()) return 0;
  for (auto between = lo + 1; between < hi; ++between)
    if ((*between)->Name() == (*hi)->Name()) return 0;
  const int32_t size = static_cast<int32_t>((*lo)->Size());
  return b < a ? -size : size;
}
