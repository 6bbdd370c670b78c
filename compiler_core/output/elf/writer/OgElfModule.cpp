// The ELF object writer: sections of segment parts, symbols of labels, data, mode symbols,
// annotations and raw sections, handed to the module's ElfOutput.
#include "compiler_core/output/elf/writer/OgElfModule.h"

#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/output/elf/writer/OgElfExtraDebugInfoHelper.h"
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// ELF symbol kinds of ElfOutput.
constexpr int32_t kNoType = 0, kFunction = 1, kObject = 2;

std::string ModuleName(const OgSettingsConcrete& settings) {
  std::string name = settings.sourceName;
  if (settings.forwardSlashes) std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

ElfOutput::Settings OutputSettings(const OgSettingsConcrete& settings, const DiDebugStuff* debug,
                                   ElfExtraDebugInfoHelperFactory& helpers) {
  if (!settings.ElfHeader() || settings.ElfHeader()->machine == 0)
    FatalGeneralError("OgElfModule::Impl - ELF machine type not set up");
  const OgSettingsConcrete::ElfHeaderValues& header = *settings.ElfHeader();
  ElfOutput::Settings out;
  out.moduleName = ModuleName(settings);
  out.comment1 = settings.listingHeader.FirstToolLine();
  out.comment2 = settings.listingHeader.ValueOf("Command line");
  out.headerFlags = header.flags;
  out.machine = header.machine;
  out.fileAlignment = header.value;
  out.absoluteRelocationType = header.a;
  out.linkOnlyRelocationType = header.b;
  out.partRelativeDebugAddresses = settings.partRelativeDebugAddresses;
  out.vendorLineInformation = settings.vendorLineInformation;
  out.slashSeparators = settings.forwardSlashes;
  out.noDwarf3CallFrameInformation = settings.noDwarf3CallFrames;
  out.absoluteSectionFlags = settings.ElfValue();
  out.stackUsage = settings.CallGraphOutput();
  out.helperFactory = &helpers;
  if (settings.debugInfo && debug) {
    out.sourceLines = debug->SourceLines();
    out.debugRecords = debug;
  }
  return out;
}

OgSegmentPartConcrete& Concrete(OgSegmentPart& part) { return dynamic_cast<OgSegmentPartConcrete&>(part); }

// The symbol a description stands for itself; not one reached through a named key.
const PaSymbol* OwnSymbol(const OgSymbolDescription& symbol) {
  return symbol.keyName.empty() ? symbol.symbol : nullptr;
}

int32_t SymbolKind(uint32_t labelKind, const OgSymbolDescription& description) {
  if (labelKind != 0) return labelKind == 9 ? kObject : kFunction;
  const PaSymbol* symbol = OwnSymbol(description);
  if (!symbol) return kNoType;
  if (symbol->AsFunctionSymbol()) return kFunction;
  if (symbol->AsDataSymbol()) return kObject;
  return kNoType;
}

}  // namespace

uint8_t OgElfLanguageCode(const DiDebugStuff* debug) {
  constexpr uint8_t kC89 = 0x1, kC99 = 0xc, kCplusplus = 0x4;
  if (!debug) return 0;
  const uint32_t language = debug->Language();
  if (language == di_language_c) return debug->IsC99() ? kC99 : kC89;
  return language <= di_language_cpp ? kCplusplus : 0;
}

struct OgElfModule::Impl final : ElfExtraDebugInfoHelperFactory, OgElfExtraDebugInfoHelper::Owner {
  Impl(const OgObjectWriterContext& context, std::ostream& stream)
      : settings(context.settings),
        labels(context.labels),
        functions(context.functions),
        stream(stream),
        output(OutputSettings(settings, context.description.DebugStuff(), *this)) {
    if (settings.debugInfo) {
      const OgElfDebugUnits::Settings units{ModuleName(settings), settings.listingHeader.FirstToolLine(),
                                            OgElfLanguageCode(context.description.DebugStuff()),
                                            settings.partRelativeDebugAddresses, settings.vendorLineInformation};
      debug = std::make_unique<OgElfModuleDebug>(output, labels, settings, context.description.DebugStuff(),
                                                 context.history, units, *this);
    }
    for (const auto& [key, value] : context.runtimeModel) output.AddRuntimeModelAttribute(key, value);
  }

  std::unique_ptr<ElfExtraDebugInfoHelper> NewHelper() override {
    return std::make_unique<OgElfExtraDebugInfoHelper>(*this);
  }

  // No function entries are written without debug information.
  ElfDebugInfoWriter::EntryRef FunctionEntryOf(const PaSymbol&) override { return nullptr; }

  ElfDebugInfoWriter::EntryRef TypeEntry(const PaType& type) override {
    if (!debug) FatalGeneralError("OgElfModule - a type entry without debug information");
    return debug->TypeEntry(const_cast<PaType&>(type));
  }

  ElfObject::Symbol* LabelSymbol(const PaSymbol& symbol) override {
    const OgAsmLabelConcrete* label = labels.FindLabel(symbol);
    return label ? output.FindSymbol(AddressOf(label)) : nullptr;
  }

  void WriteEntryReference(ElfObject::Section section, ElfDebugInfoWriter::EntryRef entry) override {
    if (!debug) FatalGeneralError("OgElfModule - a debug entry without debug information");
    debug->WriteEntryReference(section, entry);
  }

  uint8_t AbsoluteRelocationType() const override { return settings.ElfHeader()->a; }

  // Where a label is: at an external symbol, in a segment part or at an absolute value; the
  // empty label when it is nowhere yet.
  KbLabel AddressOf(const OgAsmLabelConcrete* label) const {
    if (!label) return {};
    const OgModuleLabels::Def* def = labels.FindDefinition(*label);
    if (!def || !(def->flags & OgModuleLabels::Def::kDefined))
      return label->IsExternal() ? ExternalAddressOf(*label) : KbLabel();
    if (!def->part) return KbLabel(KbLabel::kAbsolute, 1, def->offset);
    return KbLabel(KbLabel::kLocal, def->part->Id(), def->offset);
  }

  // What a call reaches: a weak routine defined here is also the external that the link may
  // give another module's definition, so a call names the symbol rather than this copy.
  KbLabel CallTargetOf(const OgAsmLabelConcrete* label) const {
    return label && label->IsExternal() ? ExternalAddressOf(*label) : AddressOf(label);
  }

  // The empty label for an external that has no index yet.
  KbLabel ExternalAddressOf(const OgAsmLabelConcrete& label) const {
    const std::optional<uint32_t> index = labels.ExternIndex(label);
    return index ? KbLabel(KbLabel::kExternal, *index, 0) : KbLabel();
  }

  int32_t SegmentOf(const OgAsmLabelConcrete* label) const {
    if (!label) return -1;
    const OgModuleLabels::Def* def = labels.FindDefinition(*label);
    return def && def->part ? static_cast<int32_t>(def->part->Id()) : -1;
  }

  bool BeginPart(OgSegmentPart& part) {
    output.BeginSegmentPart(part.Id());
    if (debug) debug->BeginPart(part.Id(), part.Size(), Concrete(part).FunctionLabel());
    return true;
  }

  // The storage of a frame kind holds no bytes of the module: its frames are laid out later.
  bool IsFrameStorage(const OgSegmentPart& part) const { return functions && functions->IsFrameKindSegmentPart(part); }

  const OgSettingsConcrete& settings;
  OgModuleLabels& labels;
  const OgModuleFunctionsQuery* functions;
  std::ostream& stream;
  ElfOutput output;
  // Made only with debug information.
  std::unique_ptr<OgElfModuleDebug> debug;
  std::vector<CallFrameRow> callFrameRows;
};

OgElfModule::OgElfModule(const OgObjectWriterContext& context, std::ostream& stream)
    : impl_(std::make_unique<Impl>(context, stream)) {}

OgElfModule::~OgElfModule() = default;

void OgElfModule::EndSection(OgSegmentPart& segmentPart) {
  if (impl_->IsFrameStorage(segmentPart)) return;
  OgSegmentPartConcrete& part = Concrete(segmentPart);
  if (part.IsAllocated() && (!part.IsAbsolute() || impl_->settings.ElfValue() != 0)) {
    if (!part.WritableIsSet()) FatalGeneralErrorF("Writable property not set on section %s", part.Name().c_str());
    if (!part.ExecutableIsSet()) FatalGeneralErrorF("Executable property not set on section %s", part.Name().c_str());
  }
  ElfOutput::PartDeclaration declaration;
  declaration.segment = part.Id();
  declaration.name = part.Name();
  declaration.size = part.Size();
  declaration.alignment = part.Alignment();
  declaration.absolute = part.IsAbsolute();
  declaration.address = part.Address();
  declaration.root = part.RootKind() == 1;
  declaration.shared = dynamic_cast<const OgNormalSegmentPart*>(&part) != nullptr;
  declaration.alloc = part.IsAllocated();
  declaration.write = part.IsWritable();
  declaration.exec = part.IsExecutable();
  declaration.sectionType = part.SectionType();
  declaration.extraFlags = part.SectionFlags();
  declaration.groupLabel = impl_->AddressOf(part.SectionGroup());
  declaration.linkSegment = impl_->SegmentOf(part.SectionLink());
  impl_->output.DeclareSegmentPart(declaration);
  if (impl_->debug) impl_->debug->DeclarePart(part.Id(), part.Name(), part.Size(), part.Alignment());
}

void OgElfModule::EndModule(bool, bool, OgAsmLabelConcrete*, uint32_t) {
  if (impl_->debug) impl_->debug->Complete(impl_->callFrameRows);
  impl_->output.WriteModule(impl_->stream);
}

void OgElfModule::DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                                  bool weak) {
  impl_->output.DeclareExternal(label.Name(), externIndex, SymbolKind(0, symbol), weak);
}

void OgElfModule::DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex,
                                OgSegmentPart* segmentPart, uint32_t offset, const OgSymbolDescription& symbol,
                                bool isPublic, bool weak, uint32_t labelKind) {
  ElfOutput::LabelDefinition definition;
  definition.name = label.Name();
  definition.label = KbLabel(KbLabel::kAbsolute, 1, offset);
  if (segmentPart) {
    OgSegmentPartConcrete& part = Concrete(*segmentPart);
    definition.label = KbLabel(KbLabel::kLocal, part.Id(), offset);
    // A multiply-defined part is a COMDAT group of its own (named by its first public label),
    // whose symbols are weak: the linker keeps one module's copy and drops the others.
    if (part.IsMultiWeak()) weak = true;
    // Without sections for absolute parts the symbol is an absolute one, kept weak so that
    // the definitions in several modules do not clash.
    if (part.IsAbsolute() && impl_->settings.ElfValue() == 0) {
      definition.alias = definition.label;
      definition.label =
          KbLabel(KbLabel::kAbsolute, static_cast<uint32_t>(part.SegmentType()), part.Address() + offset);
      weak = true;
    }
  }

  const uint64_t value = impl_->labels.SymbolSize(label);
  const PaSymbol* own = OwnSymbol(symbol);
  if (impl_->debug && own) impl_->debug->RecordAddress(*own, definition.label);
  if (!(isPublic || own || value != 0 || impl_->settings.debugInfo || definition.name.starts_with("__zrn_init$$done")))
    return;
  if (own) {
    // A variable placed in a named section counts for no size of its own there.
    if (const PaDataSymbol* data = own->AsDataSymbol())
      definition.size = PlacedSectionName(own) ? 0 : static_cast<uint32_t>(data->AllocatedSize());
    else if (segmentPart)
      definition.size = segmentPart->Size();
  }
  definition.kind = SymbolKind(labelKind, symbol);
  definition.isPublic = isPublic;
  definition.weak = weak;
  definition.attributeLow = static_cast<uint32_t>(value);
  definition.attributeHigh = static_cast<uint32_t>(value >> 32);
  if (externIndex)
    impl_->output.DefineNumberedLabel(definition, *externIndex);
  else
    impl_->output.DefineLabel(definition);

  if (!impl_->debug || !segmentPart || !own || own->IsDebugExcluded()) return;
  if (PaType* scope = own->ScopeClassType(); scope && own->AsFunctionSymbol())
    impl_->debug->MemberFunctionDeclaration(*scope->AsStructure(), *own);
  // A static local is described in its block, among the function's entries.
  const PaDataSymbol* data = own->AsDataSymbol();
  if (own->AsVariableSymbol() && !data->IsDebugHidden() && !own->IsLocalStatic())
    impl_->debug->DefinedVariable(*own, definition.label, segmentPart->Id(), isPublic,
                                  label.LabelKind() == OgAsmLabelConcrete::kPublic);
}

bool OgElfModule::BeginRelocSegment(OgSegmentPart& part, uint32_t, int32_t, int32_t, bool) {
  return !impl_->IsFrameStorage(part) && impl_->BeginPart(part);
}

bool OgElfModule::BeginAbsSegment(OgSegmentPart& part, uint32_t, int32_t, bool) {
  return impl_->settings.ElfValue() != 0 && impl_->BeginPart(part);
}

bool OgElfModule::BeginCommonSegment(OgSegmentPart&, uint32_t, uint32_t, int32_t, bool) {
  FatalGeneralError("OgElfModule: Common segments not supported.");
}

// Statements and statement information feed the debug information only.
void OgElfModule::Statement2(const DiStep& statement, int32_t group) {
  if (impl_->debug) impl_->debug->Statement(statement, group, impl_->output.Position());
}

void OgElfModule::StatementInfo(const OgStatementInfo& information) {
  if (impl_->debug) impl_->debug->StatementInfo(information);
}

void OgElfModule::DoNewOffset(uint32_t) { FatalGeneralError("DoNewOffset shouldn't be called"); }

void OgElfModule::ModeChange(int32_t mode) {
  const std::vector<std::string>& names = impl_->settings.modeNames;
  const std::string name = mode >= 0 && static_cast<size_t>(mode) < names.size() ? names[size_t(mode)] : "";
  const int32_t modeClass = mode >= 1 && mode <= 8 ? 1 : mode >= 9 && mode <= 14 ? 2 : 0;
  impl_->output.DoModeSymbol(name, modeClass);
}

void OgElfModule::Annotation(const std::string& text) { impl_->output.DoAnnotation(text); }

// A line that carries no data of its own (it was never assembled for ELF) still takes its
// room, so that the labels after it stay where the part's layout put them.
void OgElfModule::Bytes(const TextDataItem& line, uint32_t size) {
  if (!line.ElfData().empty()) {
    for (const auto& data : line.ElfData()) impl_->output.DoData(*data);
    return;
  }
  ElfInstrData space;
  space.AddSpace(size);
  impl_->output.DoData(space);
}

// Stack usage: value 1 is the usage of the stack frame (frame kind 0), value 2 that of the
// static overlay frame (kind 1).
void OgElfModule::FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                                OgAsmLabelConcrete* callee, const std::vector<uint32_t>&) {
  ElfOutput::CallRecord call;
  call.callee = impl_->CallTargetOf(callee);
  impl_->output.AddCallStackUsage(impl_->AddressOf(caller), call, OgFrameSize(localFrameSizes, 0),
                                  OgFrameSize(localFrameSizes, 1));
}

void OgElfModule::DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>& stack, bool) {
  impl_->output.SetFunctionStackUsage(impl_->AddressOf(&function), OgFrameSize(stack, 0), OgFrameSize(stack, 1));
}

// Without labels the information describes the code at the location counter and is kept for
// the frame bases; with labels it describes code reached under conditions, one per label, and
// goes only to the vendor records.
void OgElfModule::CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) {
  if (impl_->debug) impl_->debug->NoteCallFrameInfo(information);
  if (labels.empty()) {
    impl_->output.DoCallFrameInfo(information);
    impl_->callFrameRows.push_back({impl_->output.Position(), information});
    return;
  }
  OgCallFrameInfo conditioned = information;
  for (const OgAsmLabelConcrete* label : labels) {
    const KbLabel address = impl_->AddressOf(label);
    if (address.Kind() != KbLabel::kLocal)
      FatalGeneralError("OgElfModule::CallFrameInfo - a condition label is not in a segment part");
    conditioned.AddCondition({address.Selector(), address.Offset()});
  }
  impl_->output.DoCallFrameInfo(conditioned);
}

const std::vector<OgElfModule::CallFrameRow>& OgElfModule::CallFrameRows() const { return impl_->callFrameRows; }

void OgElfModule::SectionGroup(const std::string& name, uint32_t sectionType, const std::vector<uint8_t>& contents) {
  ElfObject::Section section = impl_->output.Object().AddSection(name, sectionType, false, 0, 0);
  section.Data().AppendBytes(contents.data(), contents.size());
}
