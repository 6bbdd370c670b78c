// The KOBIN writer at a function's begin: the function begin record with its type and range,
// and the symbols of the function's scopes (frame pointer offsets, enumerators of its enum
// types, typedefs, block-scope externals, static and automatic variables with their location
// entries).
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/output/locations/OgFrameKind.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

constexpr uint8_t kKobinSearchFrame = 7;  // a frame location, as the history search sees it

// The outermost block of a block's function.
const DiFunctionBlock* FunctionOfBlock(const DiBlock& block) {
  const DiBlock* outermost = &block;
  while (const DiInnerBlock* inner = outermost->AsInnerBlock()) outermost = inner->Parent();
  return outermost->AsFunctionBlock();
}

OgKobinLines KobinLinesOf(const DiSourceRange& range) {
  return {range.Start().LineNumber(), range.Start().Column(), range.End().LineNumber(), range.End().Column()};
}

}  // namespace

OgVariableLocation OgKobinModule::Impl::FirstFrameLocation(const OgVariableLocationHistory::Key& key) const {
  if (!history) return {};
  const auto found = history->All().find(key);
  if (found == history->All().end()) return {};
  // What each entry's location is when the history is searched for a frame location.
  const auto searchKind = [](const OgVariableLocation& location) -> uint8_t {
    switch (location.Kind()) {
      case OgVariableLocation::kStatic: return kKobinLocal;
      case OgVariableLocation::kFrame:
        return location.Frame()->IsStaticOverlay() ? uint8_t{kKobinStaticOverlay} : kKobinSearchFrame;
      case OgVariableLocation::kRegister: return kKobinInRegisters;
      case OgVariableLocation::kConstant: return kKobinConstant;
      case OgVariableLocation::kNone: return kKobinNoLocation;
      default: FatalGeneralError("Unknown OgVariableLocation kind (2)");
    }
  };
  for (uint8_t wanted : {kKobinSearchFrame, uint8_t{kKobinStaticOverlay}, uint8_t{kKobinInRegisters}})
    for (const auto& entry : found->second)
      if (searchKind(entry.location) == wanted) return entry.location;
  return {};
}

uint32_t OgKobinModule::Impl::WriteLocalSymbols(const DiFunctionBlock& function, uint32_t word1, uint32_t word2,
                                                ByteVector& out) {
  uint32_t count = 0;
  for (const auto& [number, marker] : framePointerOffsets) {
    WriteSymbol(out, {" frame ptr offset", "", nullptr, nullptr}, nullptr,
                {kKobinFramePointerOffset, SegmentIndex(marker.first->SegmentPart()), marker.second}, nullptr);
    ++count;
  }
  framePointerOffsets.clear();

  const PaSymbol* routine = function.FunctionSymbol();
  if (const std::vector<PaType*>* enums = debugStuff->RoutineEnums(routine))
    for (PaType* type : *enums) {
      if (!type->AsInteger() || !type->AsInteger()->AsEnum()) continue;
      for (auto enumerator = type->EnumeratorsBegin(); !enumerator->AtEnd(); enumerator->Next(), ++count) {
        const char* name = enumerator->Name();
        WriteSymbol(out, {name ? name : "", "", nullptr, settings.ElfMode() ? nullptr : type}, type,
                    {kKobinLocalOutsidePart, 0, enumerator->Value().ToValue(0)}, nullptr);
      }
    }

  std::vector<const PaSymbol*> locals(function.Parameters().begin(), function.Parameters().end());
  for (const auto& block : debugStuff->Blocks())
    if (FunctionOfBlock(*block) == &function) locals.insert(locals.end(), block->Symbols().begin(), block->Symbols().end());
  for (const PaSymbol* symbol : locals) {
    if (symbol->HasInternalLinkage() || symbol->AsLabelSymbol()) continue;
    ++count;
    const NameSpecifier name{symbol->Name(), "", symbol, nullptr};
    if (symbol->AsTypedefSymbol()) {
      WriteSymbol(out, {symbol->Name(), "", nullptr, nullptr}, symbol->Type(), {kKobinTypedef, 0, 0}, nullptr);
      continue;
    }
    if (symbol->HasExternalLinkage() && !symbol->IsDefinedHere()) {
      const OgAsmLabelConcrete* label = labels.FindLabel(*symbol);
      const std::optional<uint32_t> index = label ? labels.ExternIndex(*label) : std::nullopt;
      WriteSymbol(out, name, symbol->Type(), {kKobinExternal, index.value_or(0), 0}, symbol);
    } else if (const PaDataSymbol* data = symbol->AsDataSymbol(); data && data->HasStaticStorage()) {
      OgAsmLabelConcrete* label = labels.FindLabel(*symbol);
      const OgModuleLabels::Def* def = label ? labels.FindDefinition(*label) : nullptr;
      const bool defined = def && (def->flags & OgModuleLabels::Def::kDefined);
      WriteVariable(out, {symbol, 0, 0}, name, kKobinLocal, defined ? OgVariableLocation(label) : OgVariableLocation(),
                    currentPart, currentOffset, !defined);
    } else {
      const OgVariableLocationHistory::Key key{symbol, word1, word2};
      WriteVariable(out, key, name, kKobinSearchFrame, FirstFrameLocation(key), currentPart, currentOffset, false);
    }
    PutCallingConvention(*symbol, out);
  }
  return count;
}

void OgKobinModule::BeginFunction(const OgFunctionRecord& record, uint32_t word1, uint32_t word2) {
  Impl& impl = *impl_;
  if (!impl.Debug()) return;
  // An inlined instance comes without its function: it still opens what EndFunction closes.
  const PaSymbol* symbol = record.label ? impl.labels.SymbolOf(*record.label) : nullptr;
  const DiFunctionBlock* function = nullptr;
  if (symbol && impl.debugStuff)
    if (auto found = impl.debugStuff->BlockMaps().functionBlocks.find(symbol);
        found != impl.debugStuff->BlockMaps().functionBlocks.end())
      function = found->second;
  ByteVector locals;
  const uint32_t count = function ? impl.WriteLocalSymbols(*function, word1, word2, locals) : 0;

  OgKobinPutCount(count, impl.code);
  const DiSourceRange range = symbol ? symbol->Position() : DiSourceRange();
  if (impl.Level(1)) {
    OgKobinPutFunctionType(symbol ? impl.TypeIndexOf(symbol->Type()) : 0, impl.code);
    if (impl.Level(2)) {
      OgKobinPutRange(range, impl.code);
      if (symbol) impl.SymbolIndex(static_cast<const void*>(symbol));
    } else if (function) {
      const int64_t file = range.IsEmpty() ? -1 : impl.FileIndex(range.Start());
      OgKobinPutRange1(static_cast<uint32_t>(file < 0 ? 0xFFFF : file), KobinLinesOf(range), impl.code);
    }
  } else if (function) {
    OgKobinPutFunctionBeginWithRange(record.label->Name(), KobinLinesOf(range), impl.code);
  } else {
    OgKobinPutFunctionBegin(impl.code);
  }
  impl.code.AppendVector(locals);
}
