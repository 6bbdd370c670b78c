// Debug units of a module and their completion.
#include "compiler_core/output/elf/writer/OgElfDebugUnits.h"

#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

// Hands out the compilation units that debug entries are written to, and finishes them at the end.
// Parts are declared first, which ties a segment to a section entry; units are then made on first
// request and found again through maps keyed by section, namespace, outermost block or enumeration
// type. Namespace changes go through one shared record of what is open in each unit. With vendor
// line information the global namespace unit is made here, so that section units made later can
// refer to its top entry.
OgElfDebugUnits::OgElfDebugUnits(ElfOutput& output, ElfDebugInfoWriter& writer, const Settings& settings,
                                 ElfExtraDebugInfoHelperFactory& helpers)
    : output_(output), writer_(writer), settings_(settings), helpers_(helpers) {
  if (settings_.vendorLineInformation) NamespaceUnit({});
}

OgElfDebugUnits::~OgElfDebugUnits() = default;

std::unique_ptr<OgElfDebugUnits::Unit> OgElfDebugUnits::NewUnit(bool hasCodeRange, ElfOutputLineInfoHolder& lines,
                                                                ElfDebugInfoWriter::EntryRef sequence,
                                                                const std::string& name, const std::string& signature) {
  Unit::Description description;
  description.name = name.empty() ? settings_.moduleName : name;
  description.signatureName = signature;
  description.producer = settings_.producer;
  description.language = settings_.language;
  description.hasCodeRange = hasCodeRange;
  description.lineHolder = &lines;
  description.sequenceEntry = sequence;
  return std::make_unique<Unit>(writer_, output_, description);
}

OgElfDebugUnits::SectionEntry& OgElfDebugUnits::DeclarePart(uint32_t segment, const std::string& name, uint32_t size,
                                                            uint32_t alignment, const ElfInstrData& locationTemplate) {
  SectionEntry* entry = nullptr;
  // A part joins the latest entry of its name only if the output gave it a base and addresses need
  // not count from each part; otherwise it starts an entry, which becomes the latest of that name.
  if (!settings_.partRelativeAddresses && output_.HasPartBase(segment)) {
    auto latest = latestByName_.find(name);
    if (latest != latestByName_.end()) entry = latest->second;
  }
  if (!entry) {
    // The maps keep plain pointers to entries, which stay valid because a deque does not move its
    // elements when it grows at the end.
    entry = &sections_.emplace_back();
    entry->low = KbLabel(KbLabel::kLocal, segment, 0);
    entry->helper = helpers_.NewHelper();
    entry->locationTemplate = locationTemplate;
    latestByName_[name] = entry;
  }
  // Padding goes in before the part's size: an entry of 10 bytes taking a part of 4 aligned to 8
  // grows to 16, then 20. Alignments 0 and 1 skip the division.
  if (alignment > 1) entry->size = (entry->size + alignment - 1) / alignment * alignment;
  entry->size += size;
  bySegment_[segment] = entry;
  return *entry;
}

OgElfDebugUnits::SectionEntry* OgElfDebugUnits::EntryOf(uint32_t segment) {
  auto found = bySegment_.find(segment);
  return found == bySegment_.end() ? nullptr : found->second;
}

OgElfDebugUnits::Unit& OgElfDebugUnits::SectionUnit(SectionEntry& entry, bool forCode) {
  // `forCode` counts only in the call that makes the unit; later calls get the same unit whatever
  // they pass.
  if (!entry.unit) {
    ElfOutputLineInfoHolder& lines =
        forCode ? output_.LineInfoForSegment(entry.low.Number(), entry.helper.get()) : output_.ModuleLineInfo();
    Unit* global = GlobalUnit();
    entry.unit = NewUnit(forCode, lines, global ? global->TopEntry() : nullptr);
  }
  return *entry.unit;
}

OgElfDebugUnits::Unit& OgElfDebugUnits::NamespaceUnit(PaNamespace space) {
  auto known = namespaceUnits_.find(space);
  if (known != namespaceUnits_.end()) return *known->second;
  Unit& unit = *namespaceUnits_.emplace(space, NewUnit(false, output_.ModuleLineInfo(), nullptr)).first->second;
  SwitchNamespace(unit, space);
  return unit;
}

OgElfDebugUnits::Unit& OgElfDebugUnits::FunctionUnit(const DiBlock& block) {
  const DiBlock* outermost = &block;
  while (const DiInnerBlock* inner = outermost->AsInnerBlock()) outermost = inner->Parent();
  // Instance 0 is used for every lookup, so all blocks nested in one function lead to one unit.
  auto known = functionUnitsByBlock_.find({outermost, 0});
  if (known != functionUnitsByBlock_.end()) return *known->second;
  Unit& unit = *functionUnits_.emplace_back(NewUnit(false, output_.ModuleLineInfo(), nullptr));
  functionUnitsByBlock_.emplace(OgElfBlockKey{outermost, 0}, &unit);
  return unit;
}

OgElfDebugUnits::Unit& OgElfDebugUnits::EnumerationUnit(PaType& type, const std::string& name,
                                                        const std::string& signature, PaNamespace space) {
  auto known = enumerationUnits_.find(&type);
  if (known != enumerationUnits_.end()) return *known->second;
  Unit& unit =
      *enumerationUnits_.emplace(&type, NewUnit(false, output_.ModuleLineInfo(), nullptr, name, signature)).first->second;
  SwitchNamespace(unit, space);
  return unit;
}

void OgElfDebugUnits::SwitchNamespace(Unit& unit, PaNamespace space) {
  // A unit not seen before starts with a default namespace, the global one.
  PaNamespace& current = current_[&unit];
  OgElfSwitchNamespace(unit, current, space);
  current = space;
}

OgElfDebugUnits::Unit* OgElfDebugUnits::GlobalUnit() const {
  if (!settings_.vendorLineInformation) return nullptr;
  auto global = namespaceUnits_.find({});
  return global == namespaceUnits_.end() ? nullptr : global->second.get();
}

void OgElfDebugUnits::Complete() {
  for (SectionEntry& entry : sections_) {
    if (!entry.unit) continue;
    SwitchNamespace(*entry.unit, {});
    entry.unit->Finish(entry.low, entry.size);
    // The unit is released once finished, so entries must not be added to a section after this.
    entry.unit.reset();
  }
  for (const std::unique_ptr<Unit>& unit : functionUnits_) unit->Finish(KbLabel(), 0);
  for (auto& [space, unit] : namespaceUnits_) {
    SwitchNamespace(*unit, {});
    unit->Finish(KbLabel(), 0);
  }
  for (auto& [type, unit] : enumerationUnits_) {
    SwitchNamespace(*unit, {});
    unit->Finish(KbLabel(), 0);
  }
  // The writer finishes last, after every unit has been completed.
  writer_.Finish();
}
