// The KOBIN writer's calls from the module's start to its contents: the header and module
// attributes, the source files, segments and positions, code, statements, modes, calls and
// call frame information.
#include "compiler_core/output/kobin/OgKobinModule.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/dwarf/OgKobinSourceLineSequence.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdlib>
#include <ctime>

namespace {

// A reproducible build fixes the date the header carries.
int64_t ModuleTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) return std::strtoll(epoch, nullptr, 10);
  return static_cast<int64_t>(std::time(nullptr));
}

uint32_t LanguageNibble(uint32_t language) {
  switch (language) {
    case 0: return 0x10;
    case 1: return 0x50;
    case 2:
    case 3: return 0x60;
    default: return 0;
  }
}

// The header's target byte and the module flags come from output settings the target set up
// by number; a setting never made counts as 0.
uint32_t TargetByte(const OgSettingsConcrete& settings) {
  return static_cast<uint32_t>(settings.OutputParameterA().value_or(0)) * 2 | settings.VariantNumber().value_or(0);
}

uint32_t ModuleFlags(const OgSettingsConcrete& settings, uint8_t functionSummary) {
  uint32_t flags = 0;
  if (const auto bytes = settings.OutputParameterC()) {
    if ((*bytes)[0]) flags |= 0x01;
    if ((*bytes)[1]) flags |= 0x02;
    if ((*bytes)[2]) flags |= 0x10;
  }
  if (functionSummary & 0x01) flags |= 0x04;
  if (functionSummary & 0x02) flags |= 0x08;
  if (functionSummary & 0x04) flags |= 0x20;
  return flags;
}

OgKobinLines LinesOf(const DiSourceRange& range) {
  return {range.Start().LineNumber(), range.Start().Column(), range.End().LineNumber(), range.End().Column()};
}

// Numbers the files of a line sequence in the order reading meets them.
class FileVisitor final : public DiSourceLineSequence::Builder {
public:
  explicit FileVisitor(OgKobinModule::Impl& impl) : impl_(impl) {}
  void EnterFile(uint32_t line, uint32_t, DiFile* file) override { Register(line, file); }
  void LeaveFile() override {}
  void LineDirective(uint32_t line, DiFile* file, uint32_t) override { Register(line, file); }

private:
  void Register(uint32_t, DiFile* file) {
    if (file && !impl_.fileTable.count(file)) {
      const auto index = static_cast<uint32_t>(impl_.fileTable.size());
      impl_.fileTable.emplace(file, index);
      OgKobinPutSourceFile(index, file->Name(), file->Time(), impl_.files);
    }
  }
  OgKobinModule::Impl& impl_;
};

// The tables the output driver shares between the module's writers, when it made them.
OgKobinModuleNames* SharedNames(const OgObjectWriterContext& context) {
  return dynamic_cast<OgKobinModuleNames*>(context.names);
}

}  // namespace

OgKobinModule::Impl::Impl(const OgObjectWriterContext& context, std::ostream& stream)
    : settings(context.settings),
      runtimeModel(context.runtimeModel),
      stream(stream),
      labels(context.labels),
      history(context.history),
      functions(context.functions),
      debugStuff(context.description.DebugStuff()),
      sized(context.settings.KobinVersionFlag(3)),
      ownNames(SharedNames(context) ? nullptr : std::make_unique<OgKobinModuleNames>(context.settings)),
      moduleNames(ownNames ? *ownNames : *SharedNames(context)),
      typeHandler(moduleNames.types),
      typeNames(moduleNames.typeNames),
      nameHandler(moduleNames.Names()),
      statementInfo(*this),
      extras(!context.settings.keepOrder) {
  if (extras) WriteTypeSizes();
}

bool OgKobinModule::Impl::Level(int32_t level) const { return settings.KobinVersionFlag(level); }

bool OgKobinModule::Impl::Debug() const { return settings.debugInfo; }

uint32_t OgKobinModule::Impl::SegmentIndex(const OgSegmentPart* part) { return part ? part->Id() : 0; }

void OgKobinModule::Impl::RegisterSourceFiles() {
  const DiSourceLineSequence* lines = debugStuff ? debugStuff->SourceLines() : nullptr;
  if (!Debug() || !lines) return;
  if (Level(2)) {
    OgKobinWriteSourceLineSequence(*lines, files, fileMap);
    return;
  }
  FileVisitor visitor(*this);
  lines->Replay(visitor);
}

int64_t OgKobinModule::Impl::FileIndex(const DiSourcePosition& position) {
  if (!Debug()) return -1;
  DiFile* file = position.File();
  if (Level(2)) {
    if (!file || !fileMap.Contains(file)) FatalGeneralError("Unregistered file");
    return fileMap.NumberOf(file);
  }
  if (!file) FatalGeneralError("Unregistered file");
  if (auto known = fileTable.find(file); known != fileTable.end()) return known->second;
  const auto index = static_cast<uint32_t>(fileTable.size());
  fileTable.emplace(file, index);
  OgKobinPutSourceFile(index, file->Name(), file->Time(), files);
  return index;
}

void OgKobinModule::Impl::BeginSegment(OgSegmentPart& part, uint32_t offset) {
  declaredSegments.insert(SegmentIndex(&part));
  currentPart = &part;
  currentOffset = offset;
  OgKobinPutSegmentPosition(SegmentIndex(&part), offset, sized, code);
}

uint32_t OgKobinModule::Impl::SymbolIndex(const std::string& name) const {
  if (!nameHandler) FatalGeneralError("KbToSymbolIndex::SymbolIndex(std::string const &) called");
  return nameHandler->NameIndex(name, OgNameHandler::kNoParent);
}

uint32_t OgKobinModule::Impl::SymbolIndex(const void* opaque) const {
  const auto* symbol = static_cast<const PaSymbol*>(opaque);
  if (referencedSet.insert(symbol).second) referencedFunctions.push_back(symbol);
  return const_cast<Impl*>(this)->NameIndexOf({"", "", symbol, nullptr});
}

uint32_t OgKobinModule::Impl::TypeIndex(const PaType* type) const { return typeNames.TypeIndex(type); }

OgKobinModule::OgKobinModule(const OgObjectWriterContext& context, std::ostream& stream)
    : impl_(std::make_unique<Impl>(context, stream)) {}

OgKobinModule::~OgKobinModule() = default;

void OgKobinModule::BeginModule(const std::string& moduleName, bool programModule) {
  Impl& impl = *impl_;
  const OgSettingsConcrete& settings = impl.settings;
  uint32_t language = LanguageNibble(impl.debugStuff ? impl.debugStuff->Language() : ~0u);
  uint32_t variant = static_cast<uint32_t>(settings.OutputParameterB()) & 0xF;
  if (impl.debugStuff && impl.debugStuff->ModuleFlag() != 0) {
    language = 0;
    if (impl.debugStuff->HasExtraWord()) variant = impl.debugStuff->ExtraWord() & 0xF;
  }
  OgKobinPutModuleHeader(programModule, TargetByte(settings), language | variant, ModuleTime(), moduleName,
                         impl.header);

  OgKobinPutModuleFlags(ModuleFlags(settings, impl.functions ? impl.functions->ModuleFunctionFlags() : 0),
                        impl.attributes);
  OgKobinPutToolVersion(settings.OutputParameterE(), settings.OutputParameterF(), settings.OutputParameterG(),
                        settings.ToolVersion(), impl.attributes);
  for (const auto& [key, value] : impl.runtimeModel) OgKobinPutRuntimeAttribute(key, value, impl.attributes);
  OgKobinPutInformationText(settings.TargetVersion(), impl.attributes);
  if (impl.Debug()) OgKobinPutNops(settings.OutputParameterD(), settings.debugExtra, impl.attributes);
  impl.RegisterSourceFiles();
}

uint32_t OgKobinModule::Checksum() { return impl_->checksum; }

bool OgKobinModule::BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                                      bool) {
  Impl& impl = *impl_;
  if (!impl.declaredSegments.count(Impl::SegmentIndex(&part)))
    OgKobinPutRelocSegment(Impl::SegmentIndex(&part), static_cast<uint32_t>(part.SegmentType()), part.Name(),
                           alignment, order, rootKind == 1, impl.sized, impl.segments);
  impl.BeginSegment(part, 0);
  return true;
}

bool OgKobinModule::BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool) {
  Impl& impl = *impl_;
  if (!impl.declaredSegments.count(Impl::SegmentIndex(&part)))
    OgKobinPutAbsSegment(Impl::SegmentIndex(&part), static_cast<uint32_t>(part.SegmentType()), part.Name(), address,
                         rootKind == 1, impl.sized, impl.segments);
  impl.BeginSegment(part, 0);
  return true;
}

bool OgKobinModule::BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                                       bool) {
  Impl& impl = *impl_;
  if (!impl.declaredSegments.count(Impl::SegmentIndex(&part)))
    OgKobinPutCommonSegment(Impl::SegmentIndex(&part), static_cast<uint32_t>(part.SegmentType()), part.Name(),
                            alignment, rootKind == 1, impl.sized, impl.segments);
  impl.BeginSegment(part, origin);
  return true;
}

void OgKobinModule::EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) {
  if (impl_->Debug()) OgKobinPutFunctionEnd(impl_->code);
}

void OgKobinModule::Statement(const DiStep& step) {
  Impl& impl = *impl_;
  if (!impl.Debug() || impl.Level(2)) return;
  const DiSourceStep* source = step.AsSourceStep();
  const DiStatement* statement = source ? source->AsStatement() : nullptr;
  if (!statement || OgKobinStatementKind(statement->Kind()) < 0) return;
  const DiSourceRange range = statement->SourceRange();
  if (!range.IsEmpty()) {
    const int64_t file = impl.FileIndex(range.Start());
    if (file != impl.statementFile) {
      OgKobinPutStatementFile(static_cast<uint32_t>(file), impl.code);
      impl.statementFile = file;
    }
  }
  OgKobinPutStatement(LinesOf(range), statement->Kind(), impl.code);
}

void OgKobinModule::StatementInfo(const OgStatementInfo& information) {
  if (impl_->Level(2) && impl_->Debug()) impl_->statementInfo.Write(information, impl_->code);
}

void OgKobinModule::DoNewOffset(uint32_t offset) {
  impl_->currentOffset = offset;
  OgKobinPutSegmentPosition(Impl::SegmentIndex(impl_->currentPart), offset, impl_->sized, impl_->code);
}

void OgKobinModule::ModeChange(int32_t mode) { OgKobinPutModeChange(mode, impl_->code); }

void OgKobinModule::Bytes(const TextDataItem& line, uint32_t size) {
  line.WriteData(impl_->code);
  impl_->currentOffset += size;
}

void OgKobinModule::FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                                  OgAsmLabelConcrete* callee, const std::vector<uint32_t>& argumentFrameSizes) {
  Impl& impl = *impl_;
  const int32_t callerNumber = caller && impl.functions ? impl.functions->FindFunctionNumber(*caller) : -1;
  const int32_t calleeNumber = callee && impl.functions ? impl.functions->FindFunctionNumber(*callee) : -1;
  OgKobinPutCall(static_cast<uint32_t>(callerNumber < 0 ? 0 : callerNumber),
                 static_cast<uint32_t>(calleeNumber < 0 ? 0 : calleeNumber), !callee, impl.code);
  impl.PutFrameSizes(localFrameSizes, false, impl.code);
  impl.PutFrameSizes(argumentFrameSizes, true, impl.code);
}

void OgKobinModule::DoNoCall(OgAsmLabelConcrete&, const std::vector<uint32_t>&, bool) {
  FatalGeneralError("OgKobinModule::DoNoCall");
}

void OgKobinModule::CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) {
  Impl& impl = *impl_;
  // Call frames are debug information: a module without it has none.
  if (!impl.Level(2) || !impl.Debug()) return;
  const uint32_t common = impl.callFrameInfo.CommonId(information.GetCommon(), impl.callFrames);
  if (labels.empty()) {
    OgKobinCfiWriter::WriteDataRecord(information, common, {}, impl, impl.code);
    return;
  }
  OgCallFrameInfo conditioned = information;
  for (const OgAsmLabelConcrete* label : labels) {
    const OgModuleLabels::Def* def = impl.labels.FindDefinition(*label);
    if (!def || !(def->flags & OgModuleLabels::Def::kDefined) || !def->part)
      FatalGeneralError("OgKobinModule::CallFrameInfo - a condition label is not in a segment part");
    const auto* part = dynamic_cast<const OgSegmentPartConcrete*>(def->part);
    conditioned.AddCondition({Impl::SegmentIndex(def->part) * 16 + 1, (part ? part->Origin() : 0) + def->offset});
  }
  OgKobinCfiWriter::WriteDataRecord(conditioned, common, {}, impl, impl.code);
}

void OgKobinModule::FunctionAttribute(const void* key, uint32_t value) {
  // The back end keys frame pointer offsets by the frame kind whose segment part they belong to.
  const auto* kind = static_cast<const OgFrameKind*>(key);
  if (kind && kind->SegmentPart()) impl_->framePointerOffsets[kind->Number()] = {kind, value};
}
