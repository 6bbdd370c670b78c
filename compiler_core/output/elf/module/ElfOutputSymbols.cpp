// Labels become symbols: the symbols the module writer defines at labels, external symbols,
// and the choice or creation of the symbol a relocation against a label uses.
#include "compiler_core/output/elf/module/ElfOutputImpl.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Symbols of the run-time system that are never chosen as the symbol at their label.
bool IsHiddenFromLabels(const std::string& name) {
  return name.rfind("__zrn_init$$done", 0) == 0 || name == "__zrn_library$$system" ||
         name == "__zrn_systems$$module";
}

const char* RangeSuffix(int32_t kind) {
  switch (kind) {
    case KbLabel::kSegmentBegin: return "$$Base";
    case KbLabel::kSegmentEnd: return "$$Limit";
    default: return "$$Length";
  }
}

}  // namespace

ElfObject::Symbol* ElfOutput::Impl::DefineSymbol(const LabelDefinition& definition, uint8_t type) {
  const uint8_t binding =
      !definition.isPublic ? ElfObject::kStbLocal : definition.weak ? ElfObject::kStbWeak : ElfObject::kStbGlobal;
  const KbLabel& label = definition.label;
  if (label.Kind() == KbLabel::kLocal) {
    const Part& part = PartWithSection(label.Number());
    Symbol* symbol = object.AddDefinedSymbol(definition.name, binding, type, part.section,
                                             part.base + label.Offset(), definition.size);
    // The first public symbol of a COMDAT section names its group.
    if (definition.isPublic && part.section.GroupLacksSignature()) part.section.SetGroupSignature(symbol);
    return symbol;
  }
  if (label.Kind() == KbLabel::kAbsolute) {
    Symbol* symbol = object.AddAbsoluteSymbol(definition.name, binding, type, label.Offset(), definition.size);
    absoluteSymbols[label] = symbol;
    return symbol;
  }
  FatalGeneralError("ElfOutput: Illegal label kind");
}

void ElfOutput::Impl::EnterLabelSymbol(const std::string& name, const KbLabel& label, const KbLabel& alias,
                                       Symbol* symbol) {
  if (IsHiddenFromLabels(name)) return;
  labelSymbols.emplace(label, symbol);
  if (alias.IsEmpty()) return;
  labelSymbols.emplace(alias, symbol);
  if (rootSegmentsWithoutSection.count(alias.Number()) != 0)
    object.AddAbsoluteSymbol("__zrn_section$$root", ElfObject::kStbLocal, ElfObject::kSttNotype, 0, 0);
}

void ElfOutput::DeclareExternal(const std::string& name, uint32_t number, int32_t kind, bool weak) {
  Impl& impl = *impl_;
  impl.externalSymbols[number] = impl.object.AddExternalSymbol(name, ElfSymbolTypeOf(kind), weak);
}

void ElfOutput::DefineLabel(const LabelDefinition& definition) {
  Impl& impl = *impl_;
  ElfObject::Symbol* symbol = impl.DefineSymbol(definition, ElfSymbolTypeOf(definition.kind));
  impl.EnterLabelSymbol(definition.name, definition.label, definition.alias, symbol);
  impl.WriteSymbolAttributes(symbol, uint64_t{definition.attributeHigh} << 32 | definition.attributeLow);
}

void ElfOutput::DefineNumberedLabel(const LabelDefinition& definition, uint32_t externalNumber) {
  Impl& impl = *impl_;
  ElfObject::Symbol* symbol = impl.DefineSymbol(definition, ElfSymbolTypeOf(definition.kind));
  impl.externalSymbols[externalNumber] = symbol;
  impl.WriteSymbolAttributes(symbol, uint64_t{definition.attributeHigh} << 32 | definition.attributeLow);
}

ElfObject::Symbol* ElfOutput::Impl::SymbolAt(uint32_t segment, uint32_t offset, bool preferLocal) {
  auto [first, last] = labelSymbols.equal_range(KbLabel(KbLabel::kLocal, segment, offset));
  ElfObject::Symbol* found = nullptr;
  for (auto it = first; it != last && !found; ++it) {
    const bool local = it->second->Binding() == ElfObject::kStbLocal;
    if (preferLocal ? local : !local) found = it->second;
  }
  if (!found && !preferLocal && first != last) found = first->second;
  if (found) return found;
  const Part* part = FindPart(segment);
  if (part && part->section && part->base == 0 && offset == 0) return part->section.SectionSymbol();
  return nullptr;
}

ElfObject::Symbol* ElfOutput::Impl::ExternalSymbol(uint32_t number) const {
  auto it = externalSymbols.find(number);
  return it == externalSymbols.end() ? nullptr : it->second;
}

ElfObject::Symbol* ElfOutput::Impl::FindSymbol(const KbLabel& label) {
  if (label.Kind() == KbLabel::kLocal) return SymbolAt(label.Number(), label.Offset(), false);
  if (label.Kind() == KbLabel::kExternal) return ExternalSymbol(label.Number());
  return nullptr;
}

ElfObject::Symbol* ElfOutput::Impl::MakeRelocatableSymbol(const KbLabel& label) {
  const Part& part = PartWithSection(label.Number());
  if (label.Offset() == 0 && part.base == 0) return object.SectionSymbol(part.section);
  LabelDefinition definition;
  definition.label = label;
  uint8_t type = ElfObject::kSttNotype;
  if (label.Offset() != 0) {
    type = ElfSymbolTypeOf(ModeAt(part.section, part.base + label.Offset()));
  } else {
    definition.name = part.section.Name() + "_" + std::to_string(label.Number());
  }
  Symbol* symbol = DefineSymbol(definition, type);
  EnterLabelSymbol(definition.name, label, KbLabel(), symbol);
  return symbol;
}

ElfObject::Symbol* ElfOutput::Impl::AbsoluteLabelSymbol(const KbLabel& label) {
  if (auto it = absoluteSymbols.find(label); it != absoluteSymbols.end()) return it->second;
  const uint32_t segmentType = label.Number();
  const uint8_t type = segmentType == 1                       ? ElfObject::kSttFunc
                       : segmentType == 2 || segmentType == 3 ? ElfObject::kSttObject
                                                              : ElfObject::kSttNotype;
  Symbol* symbol = object.AddAbsoluteSymbol("", ElfObject::kStbLocal, type, label.Offset(), 0);
  absoluteSymbols[label] = symbol;
  return symbol;
}

ElfObject::Symbol* ElfOutput::Impl::RangeSymbol(const KbLabel& label) {
  const std::string name = PartWithSection(label.Number()).section.Name() + RangeSuffix(label.Kind());
  auto [entry, added] = rangeSymbols.try_emplace(name, nullptr);
  // The linker defines these symbols.
  if (added) entry->second = object.AddUndefinedSymbol(name, ElfObject::kStbGlobal, ElfObject::kSttNotype, 0, 0);
  return entry->second;
}

ElfObject::Symbol* ElfOutput::Impl::RelocatableSymbol(const KbLabel& label, bool create, bool preferLocal) {
  switch (label.Kind()) {
    case KbLabel::kLocal: {
      if (Symbol* symbol = SymbolAt(label.Number(), label.Offset(), preferLocal)) return symbol;
      if (!create) FatalGeneralError("ElfOutput - missing symbol for relocatable value");
      return MakeRelocatableSymbol(label);
    }
    case KbLabel::kExternal: return ExternalSymbol(label.Number());
    case KbLabel::kAbsolute: return AbsoluteLabelSymbol(label);
    case KbLabel::kSegmentBegin:
    case KbLabel::kSegmentEnd:
    case KbLabel::kSegmentSize: return RangeSymbol(label);
    default: return nullptr;
  }
}

ElfObject::Symbol* ElfOutput::SymbolAt(uint32_t segment, uint32_t offset, bool preferLocal) {
  return impl_->SymbolAt(segment, offset, preferLocal);
}

ElfObject::Symbol* ElfOutput::FindSymbol(const KbLabel& label) { return impl_->FindSymbol(label); }

ElfObject::Symbol* ElfOutput::RelocatableSymbol(const KbLabel& label, bool create, bool preferLocal) {
  return impl_->RelocatableSymbol(label, create, preferLocal);
}
