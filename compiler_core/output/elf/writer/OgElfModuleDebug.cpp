// The module writer's debug information: section entries, variable entries, the unit of each
// type and the completion at the end of the module.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/output/elf/writer/OgElfDebugCodes.h"
#include "compiler_core/output/elf/writer/OgElfLocationExpression.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

OgElfModuleDebug::OgElfModuleDebug(ElfOutput& output, const OgModuleLabels& labels, const OgSettingsConcrete& settings,
                                   const DiDebugStuff* debugStuff, const OgVariableLocationHistory* history,
                                   const OgElfDebugUnits::Settings& units, ElfExtraDebugInfoHelperFactory& helpers)
    : output_(output),
      labels_(labels),
      settings_(settings),
      debugStuff_(debugStuff),
      history_(history),
      writer_(output.Object(), settings.ElfHeader()->a, settings.ElfHeader()->b, 0),
      units_(output, writer_, units, helpers),
      types_(*this) {}

OgElfModuleDebug::~OgElfModuleDebug() = default;

// Segments carry no location template of their own: their variables are addressed directly.
void OgElfModuleDebug::DeclarePart(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment) {
  units_.DeclarePart(segment, name, size, alignment, ElfInstrData());
}

void OgElfModuleDebug::DefinedVariable(const PaSymbol& symbol, const KbLabel& address, uint32_t segment, bool isPublic,
                                       bool listed) {
  OgElfDebugUnits::SectionEntry* section = units_.EntryOf(segment);
  if (!section) return;
  Unit& unit = units_.SectionUnit(*section, false);
  const std::string publicName = listed ? symbol.PublicNameText() : "";
  // A static data member's definition refers to its declaration in the class.
  if (PaType* scope = symbol.ScopeClassType()) {
    const EntryRef declaration = MemberDeclaration(*scope->AsStructure(), symbol);
    ElfDebugInfoWriter::Entry entry(unit.NewEntryReference(), dw::kTagVariable, false);
    entry.AddReference(dw::kAtSpecification, declaration);
    AddStaticLocation(entry, symbol, address);
    unit.Insert(entry, publicName);
    return;
  }
  units_.SwitchNamespace(unit, symbol.Namespace());
  StaticEntry(unit, symbol, address, isPublic, publicName);
}

void OgElfModuleDebug::StaticEntry(Unit& unit, const PaSymbol& symbol, const KbLabel& address, bool external,
                                   const std::string& publicName) {
  // The type's entries go to their own units before this entry is inserted.
  const EntryRef type = types_.EntryFor(symbol.Type(), nullptr);
  ElfDebugInfoWriter::Entry entry(unit.NewEntryReference(), dw::kTagVariable, false);
  entry.AddString(dw::kAtName, symbol.Name());
  entry.AddReference(dw::kAtType, type);
  unit.AddDeclPosition(entry, symbol.Position().Start());
  if (symbol.IsArtificial()) entry.AddData1(dw::kAtArtificial, 1);
  entry.AddData1(dw::kAtExternal, external ? 1 : 0);
  AddStaticLocation(entry, symbol, address);
  entry.AddData1(dw::kAtStaticStorage, 1);
  unit.Insert(entry, publicName);
}

// A section whose variables the settings give a place of their own (registers, say) places
// them there; the address still ties the entry to the variable.
void OgElfModuleDebug::AddStaticLocation(ElfDebugInfoWriter::Entry& entry, const PaSymbol& symbol,
                                         const KbLabel& address) {
  const char* section = PlacedSectionName(&symbol);
  if (const DiResourceTuple* resources = section ? settings_.NamedLocationFor(section) : nullptr) {
    const PaType* type = symbol.Type();
    const OgElfLocationListContext context = ListContext();
    entry.AddBlock(dw::kAtLocation,
                   OgElfLocationExpression(OgVariableLocation::FromRegisters(*resources), context.registers,
                                           context.littleEndian, type ? static_cast<uint32_t>(type->Size()) : 0));
    if (!address.IsEmpty()) entry.AddAddressDependency(address);
    return;
  }
  if (address.IsEmpty()) return;
  ElfInstrData location;
  location.Append8(dw::kOpAddr);
  location.Append32(0, settings_.ElfHeader()->a, address, true);
  entry.AddCodeBlock(dw::kAtLocation, location);
}

OgElfModuleDebug::EntryRef OgElfModuleDebug::TypeEntry(PaType& type) { return types_.EntryFor(&type, this); }

void OgElfModuleDebug::WriteEntryReference(ElfObject::Section section, EntryRef entry) {
  writer_.WriteEntryReference(section, entry);
}

void OgElfModuleDebug::Complete(std::vector<OgElfCallFrameRow> rows) {
  OgElfBlockRanges ranges([this](const OgElfBlockKey& key) { return inlined_.Enclosing(key); });
  for (const auto& [key, list] : statements_) ranges.Add(list);
  ranges.ExcludeShared();
  MarkNeededBlocks(ranges);
  OgElfSortCallFrameRows(rows);
  for (const auto& [key, start] : functions_)
    if (ranges.RangesOf(key)) PrepareFunction(*key.block->AsFunctionBlock());
  for (const auto& [key, start] : functions_)
    if (ranges.RangesOf(key)) WriteFunction(*key.block->AsFunctionBlock(), start, ranges, rows);
  WriteAbstractInstances();
  SelectTypedefs();
  types_.FlushAll(this);
  units_.Complete();
}

// A type declared in a function goes to the unit of the function's code when the function
// has a label in a section, else to the function's own unit; any other type to the unit of
// the namespace around its outermost class.
OgElfModuleDebug::Unit& OgElfModuleDebug::UnitForType(PaType& type) {
  PaType* outer = &type;
  while (PaStructureType* enclosing = outer->EnclosingClass()) outer = enclosing;
  if (const DiBlock* block = PaBlockScopes::Get(outer)) {
    const DiBlock* outermost = block;
    while (const DiInnerBlock* inner = outermost->AsInnerBlock()) outermost = inner->Parent();
    const DiFunctionBlock* function = outermost->AsFunctionBlock();
    const OgAsmLabelConcrete* label =
        function && function->FunctionSymbol() ? labels_.FindLabel(*function->FunctionSymbol()) : nullptr;
    const OgModuleLabels::Def* definition = label ? labels_.FindDefinition(*label) : nullptr;
    if (definition && definition->part)
      if (OgElfDebugUnits::SectionEntry* section = units_.EntryOf(definition->part->Id()))
        return units_.SectionUnit(*section, true);
    return units_.FunctionUnit(*block);
  }
  if (IsLargeEnumeration(type)) {
    const DiFile* file = type.DeclarationRange().Start().File();
    return units_.EnumerationUnit(type, file ? file->Name() : "", std::string("__zrn_cc.") + type.Name(),
                                  type.Namespace());
  }
  return units_.NamespaceUnit(outer->Namespace());
}

// An enumeration of file or namespace scope with ten enumerators or more, described as itself
// (not through a typedef or qualifiers), gets a unit of its own.
bool OgElfModuleDebug::IsLargeEnumeration(PaType& type) {
  PaIntegerType* integer = type.AsInteger();
  if (!integer || !integer->AsEnum() || !type.Name() || PaBlockScopes::Get(&type) || type.EnclosingClass() ||
      type.TypedefSymbol() || !type.IsSame(type.Unqualified()))
    return false;
  uint32_t count = 0;
  for (std::unique_ptr<PaEnumeratorIterator> at = type.EnumeratorsBegin(); !at->AtEnd() && count < 10; at->Next())
    ++count;
  return count == 10;
}
