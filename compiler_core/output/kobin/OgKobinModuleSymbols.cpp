// The KOBIN writer's symbols: the records of externals, publics and locals, with the location
// entries of variables from the module's variable-location history, and the function,
// frame and calling-convention records that go with them.
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// The symbol a description stands for itself; not one reached through a named key.
const PaSymbol* OwnSymbolOf(const OgSymbolDescription& description) {
  return description.keyName.empty() ? description.symbol : nullptr;
}

const OgSegmentPartConcrete* ConcretePart(const OgSegmentPart* part) {
  return dynamic_cast<const OgSegmentPartConcrete*>(part);
}

}  // namespace

uint32_t OgKobinModule::Impl::NameIndexOf(const NameSpecifier& name) {
  if (name.enumType) return nameHandler->NameIndex(name.name, nameHandler->TypeIndex(name.enumType));
  if (!name.symbol) return nameHandler->NameIndex(name.name, OgNameHandler::kNoParent);
  return nameHandler->SymbolIndex(name.symbol, name.keyName);
}

uint32_t OgKobinModule::Impl::TypeIndexOf(const PaType* type) { return settings.typeInfo && type ? TypeIndex(type) : 0; }

void OgKobinModule::Impl::PutBodyHead(ByteVector& out, ByteVector& body, const NameSpecifier& name,
                                      const PaType* type, const OgKobinTriple& triple) {
  if (const auto attributes = settings.OutputParameterJ())
    OgKobinPutSymbolAttributes((*attributes)[0], (*attributes)[1], (*attributes)[2], out);
  OgKobinPutU8(triple.kind, body);
  OgKobinPutSized(triple.part, sized, body);
  OgKobinPutU32(triple.value, body);
  if (Level(1))
    OgKobinPutU32(NameIndexOf(name), body);
  else
    OgKobinPutString8(name.name, body);
  OgKobinPutSized(TypeIndexOf(type), sized, body);
}

// Below level 1 the body is the record; from level 1 on it is wrapped with its length.
void OgKobinModule::Impl::PutSymbolEnd(ByteVector& out, ByteVector& body) {
  body.Push(0);
  out.Push(Level(1) ? kKobinSymbol : kKobinSymbol0);
  if (Level(1)) OgKobinPutU32(static_cast<uint32_t>(body.Size()), out);
  out.AppendVector(body);
}

void OgKobinModule::Impl::WriteSymbol(ByteVector& out, const NameSpecifier& name, const PaType* type,
                                      const OgKobinTriple& triple, const PaSymbol* symbol) {
  ByteVector body;
  PutBodyHead(out, body, name, type, triple);
  OgKobinPutU16(0, body);
  PutSymbolEnd(out, body);
  if (symbol && Debug() && Level(2) && !symbol->Position().IsEmpty()) OgKobinPutRange(symbol->Position(), out);
}

OgKobinTriple OgKobinModule::Impl::LocationTriple(const OgVariableLocation& location, uint8_t baseKind) {
  switch (location.Kind()) {
    case OgVariableLocation::kStatic: {
      const auto& label = dynamic_cast<const OgAsmLabelConcrete&>(*location.StaticSymbol());
      const OgModuleLabels::Def* def = labels.FindDefinition(label);
      const OgSegmentPart* part = def ? def->part : nullptr;
      const bool weak = def && (def->flags & OgModuleLabels::Def::kWeak);
      return {OgKobinLabelSymbolKind(ConcretePart(part), label.IsPublic(), weak, Level(3)), SegmentIndex(part),
              def ? def->offset : 0};
    }
    case OgVariableLocation::kFrame: {
      const OgFrameKind& frame = *location.Frame();
      if (!frame.IsStaticOverlay())
        return {kKobinInFrame, frame.CfiFrame().Index(), static_cast<uint32_t>(location.FrameOffset())};
      const OgAsmLabelConcrete* routine = labels.FindLabel(*location.FrameRoutine());
      if (!routine || !functions) FatalGeneralError("OgKobinModule: a static overlay frame without its function");
      const auto number = static_cast<uint32_t>(frame.Number());
      const int64_t offset = int64_t{location.FrameOffset()} + OgFrameSize(functions->LocMax(*routine), number) -
                             OgFrameSize(functions->Enter(*routine), number);
      // The offset shares its word with the segment index: one that left its half would name
      // another segment.
      if (offset < 0 || offset > 0xFFFF) OgCheckFormatLimit(static_cast<uint64_t>(offset), 0xFFFF);
      return {kKobinStaticOverlay, static_cast<uint32_t>(functions->FunctionNumber(*routine)),
              SegmentIndex(frame.SegmentPart()) * 65536 + static_cast<uint32_t>(offset)};
    }
    case OgVariableLocation::kRegister: {
      const uint32_t names = callFrameInfo.NamesId(settings.CallFrameNames(), callFrames);
      return {kKobinInRegisters, 6, registerLocationWriter.Write(location.Registers(), registerLocations, names)};
    }
    case OgVariableLocation::kConstant: return {kKobinConstant, baseKind, location.ConstantValue().ToValue(0)};
    case OgVariableLocation::kNone: return {kKobinNoLocation, baseKind, 0};
    default: FatalGeneralError("Unknown OgVariableLocation kind");
  }
}

void OgKobinModule::Impl::WriteVariable(ByteVector& out, const OgVariableLocationHistory::Key& key,
                                        const NameSpecifier& name, uint8_t baseKind,
                                        const OgVariableLocation& initial, const OgSegmentPart* startPart,
                                        uint32_t startOffset, bool noHistory) {
  ByteVector body;
  PutBodyHead(out, body, name, key.variable->Type(), LocationTriple(initial, baseKind));

  std::vector<OgVariableLocationHistory::Entry> entries;
  if (Debug() && !noHistory && history)
    if (auto found = history->All().find(key); found != history->All().end()) entries = found->second;
  if (startPart && !entries.empty()) {
    for (auto& entry : entries) {
      if (entry.part != startPart || entry.offset >= startOffset) break;
      entry.offset = startOffset;
    }
    entries.insert(entries.begin(), {OgVariableLocation(), const_cast<OgSegmentPart*>(startPart), startOffset});
  }
  std::vector<OgVariableLocationHistory::Entry> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool overwritten =
        i + 1 < entries.size() && entries[i + 1].part == entries[i].part && entries[i + 1].offset == entries[i].offset;
    if (!overwritten) kept.push_back(entries[i]);
  }
  std::vector<OgVariableLocationHistory::Entry> reduced;
  const OgVariableLocation* previous = &initial;
  for (const auto& entry : kept) {
    if (entry.location == *previous) continue;
    reduced.push_back(entry);
    previous = &reduced.back().location;
  }

  OgKobinPutU16(static_cast<uint32_t>(reduced.size()), body);
  for (const auto& entry : reduced) {
    const OgKobinTriple triple = LocationTriple(entry.location, baseKind);
    OgKobinPutSized(SegmentIndex(entry.part), sized, body);
    OgKobinPutU32(entry.offset, body);
    OgKobinPutU8(triple.kind == kKobinPublic ? uint8_t{kKobinLocal} : triple.kind, body);
    OgKobinPutSized(triple.part, sized, body);
    OgKobinPutU32(triple.value, body);
  }
  PutSymbolEnd(out, body);
  if (Level(2) && Debug() && !key.variable->Position().IsEmpty()) OgKobinPutRange(key.variable->Position(), out);
}

void OgKobinModule::Impl::PutFrameSizes(const OgFrameSizes& sizes, bool argument, ByteVector& out) const {
  std::vector<std::pair<const OgFrameKind*, uint32_t>> frames;
  for (uint32_t number = 0; number < sizes.size(); ++number) {
    if (sizes[number] == OgFunctionRecord::kNoSize) continue;
    const OgFrameKind* kind = functions ? functions->FrameKind(number) : nullptr;
    if (!kind) FatalGeneralError("OgKobinModule: a frame size of no frame kind");
    frames.emplace_back(kind, sizes[number]);
  }
  OgKobinPutCount(static_cast<uint32_t>(frames.size()), out);
  for (const auto& [kind, size] : frames)
    OgKobinPutFrameSize(SegmentIndex(kind->SegmentPart()), size, kind->IsStaticOverlay(), argument, sized, out);
}

void OgKobinModule::DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                                    bool weak) {
  Impl& impl = *impl_;
  const PaSymbol* own = OwnSymbolOf(symbol);
  impl.WriteSymbol(impl.symbols, {label.Name(), symbol.keyName, symbol.symbol, nullptr}, own ? own->Type() : nullptr,
                   {weak ? kKobinWeakExternal : kKobinExternal, externIndex, 0}, own);
  if (impl.functions && impl.functions->IsFunction(label)) {
    OgKobinPutExternalFunction(static_cast<uint32_t>(impl.functions->FunctionNumber(label)),
                               impl.FunctionFlags(label), impl.symbols);
    impl.PutFrameSizes(impl.functions->Args(label), true, impl.symbols);
  }
  if (own) impl.PutCallingConvention(*own, impl.symbols);
}

void OgKobinModule::Impl::DeclareDefined(OgAsmLabelConcrete& label, OgSegmentPart* part, uint32_t offset,
                                         const OgSymbolDescription& symbol, bool isPublic, bool declaredLocal) {
  const PaSymbol* own = OwnSymbolOf(symbol);
  const bool isFunction = functions && functions->IsFunction(label);
  if (!isPublic && !(Debug() && (!own || !own->HasInternalLinkage())) && !isFunction) return;
  const OgModuleLabels::Def* def = labels.FindDefinition(label);
  const bool weak = def && (def->flags & OgModuleLabels::Def::kWeak);
  const OgKobinTriple triple{OgKobinLabelSymbolKind(ConcretePart(part), isPublic, weak, Level(3)), SegmentIndex(part),
                             offset};
  const NameSpecifier name{label.Name(), symbol.keyName, symbol.symbol, nullptr};
  if (own && own->AsVariableSymbol()) {
    // A variable declared local is described as having no location, whatever its history.
    if (declaredLocal)
      WriteVariable(symbols, {own, 0, 0}, name, kKobinLocal, OgVariableLocation(), nullptr, 0, true);
    else
      WriteVariable(symbols, {own, 0, 0}, name, triple.kind, OgVariableLocation(&label), nullptr, 0, false);
  } else if (isFunction) {
    WriteSymbol(symbols, name, own ? own->Type() : nullptr, triple, nullptr);
    const DiSourcePosition at = own ? own->Position().Start() : DiSourcePosition();
    const int64_t file = at.IsNone() ? -1 : FileIndex(at);
    OgKobinPutDefinedFunction(static_cast<uint32_t>(functions->FunctionNumber(label)), file, at.LineNumber(),
                              FunctionFlags(label), symbols);
    PutFrameSizes(functions->Args(label), true, symbols);
    PutFrameSizes(functions->LocMax(label), false, symbols);
    PutLibraryRequirement(symbol);
  } else if (isPublic || !(def && (def->flags & OgModuleLabels::Def::kGenerated))) {
    ByteVector body;
    PutBodyHead(symbols, body, name, own ? own->Type() : nullptr, triple);
    OgKobinPutU16(0, body);
    PutSymbolEnd(symbols, body);
  }
  if (own) PutCallingConvention(*own, symbols);
}

void OgKobinModule::DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t>, OgSegmentPart* part,
                                  uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool, uint32_t) {
  impl_->DeclareDefined(label, part, offset, symbol, isPublic, false);
}

void OgKobinModule::DeclareLocal(OgAsmLabelConcrete& label, const OgSymbolDescription& symbol, bool isPublic) {
  const OgModuleLabels::Def* def = impl_->labels.FindDefinition(label);
  impl_->DeclareDefined(label, def ? def->part : nullptr, def ? def->offset : 0, symbol, isPublic, true);
}

void OgKobinModule::Impl::WriteModuleEndSymbols() {
  if (Level(2) && Debug())
    for (const PaSymbol* function : referencedFunctions) {
      if (labels.FindLabel(*function)) continue;
      WriteSymbol(symbols, {function->DisplayName(), "", function, nullptr}, function->Type(), {kKobinNoLocation, 0, 0},
                  function);
      PutCallingConvention(*function, symbols);
    }
  if (Debug())
    for (const PaTypedefSymbol* typedefSymbol : typedefs)
      WriteSymbol(symbols, {typedefSymbol->Name(), "", nullptr, nullptr}, typedefSymbol->Type(), {kKobinTypedef, 0, 0}, nullptr);
}
