// The compilation units a module's debug entries are spread over: one per debug section (the
// parts of a section share one unless each part is to count its addresses from itself), one
// per namespace, one per function known only as an abstract instance; and the order they are
// completed in at the end of the module.
#pragma once

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"
#include "compiler_core/output/elf/writer/OgElfNamespaces.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class ElfOutput;

class OgElfDebugUnits {
public:
  using Unit = ElfDebugInfoWriter::CompilationUnit;

  struct Settings {
    std::string moduleName;
    std::string producer;
    uint8_t language = 0;
    // Each part's debug addresses count from the part, so parts never share an entry.
    bool partRelativeAddresses = false;
    // Units refer to the entry of the module's source line sequence, in the global unit.
    bool vendorLineInformation = false;
  };

  // The debug entry of a section: its unit (made on first need), its low address, the size its
  // parts add up to, the unit's current namespace, the index helper of its vendor records and
  // the template of its variables' locations.
  struct SectionEntry {
    std::unique_ptr<Unit> unit;
    KbLabel low;
    uint32_t size = 0;
    PaNamespace space;
    std::unique_ptr<ElfExtraDebugInfoHelper> helper;
    ElfInstrData locationTemplate;
  };

  OgElfDebugUnits(ElfOutput& output, ElfDebugInfoWriter& writer, const Settings& settings,
                  ElfExtraDebugInfoHelperFactory& helpers);
  ~OgElfDebugUnits();
  OgElfDebugUnits(const OgElfDebugUnits&) = delete;
  OgElfDebugUnits& operator=(const OgElfDebugUnits&) = delete;

  // After the output has the part: the part's entry, shared with the latest one of the name
  // when the output appended the part to that one's section.
  SectionEntry& DeclarePart(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment,
                            const ElfInstrData& locationTemplate);
  // None for a part that got no entry.
  SectionEntry* EntryOf(uint32_t segment);

  // The section's unit; the first need decides whether it has a code range and its section's
  // line table, or the module's line table.
  Unit& SectionUnit(SectionEntry& entry, bool forCode);
  // Made on first use with the namespace's entries open.
  Unit& NamespaceUnit(PaNamespace space);
  // The unit of the function that holds the block; made for the function on first use.
  Unit& FunctionUnit(const DiBlock& block);
  // A large enumeration's own unit, named `name` and signed `signature`, so that the modules
  // describing it the same way share one copy; made on first use with `space` open.
  Unit& EnumerationUnit(PaType& type, const std::string& name, const std::string& signature, PaNamespace space);
  // Ends and opens namespace entries so that the unit's current namespace becomes `space`.
  void SwitchNamespace(Unit& unit, PaNamespace space);
  Unit* GlobalUnit() const;

  // Section units in creation order, function units in creation order, namespace units and
  // enumeration units in their orders, each back in the global namespace; then the writer's
  // abbreviations.
  void Complete();

private:
  // `name` empty: the module's name.
  std::unique_ptr<Unit> NewUnit(bool hasCodeRange, ElfOutputLineInfoHolder& lines, ElfDebugInfoWriter::EntryRef sequence,
                                const std::string& name = {}, const std::string& signature = {});

  ElfOutput& output_;
  ElfDebugInfoWriter& writer_;
  Settings settings_;
  ElfExtraDebugInfoHelperFactory& helpers_;
  std::deque<SectionEntry> sections_;  // in creation order
  std::map<uint32_t, SectionEntry*> bySegment_;
  std::map<std::string, SectionEntry*> latestByName_;
  std::map<PaNamespace, std::unique_ptr<Unit>, OgElfNamespaceLess> namespaceUnits_;
  std::map<OgElfBlockKey, Unit*, OgElfBlockKeyLess> functionUnitsByBlock_;
  std::deque<std::unique_ptr<Unit>> functionUnits_;  // in creation order
  std::map<PaType*, std::unique_ptr<Unit>, PaTypeLess> enumerationUnits_{PaTypeLess{true}};
  // Looked up only: the namespace whose entries are open at the end of each unit.
  std::unordered_map<const Unit*, PaNamespace> current_;
};
