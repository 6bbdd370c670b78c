// Segment parts become sections: which parts share a section, where each part lies in it,
// the location counter and mode table of each section, the data blocks with their pending
// relocations, and the order of the final write-out.
#include "compiler_core/output/elf/module/ElfOutputImpl.h"

#include <algorithm>
#include <tuple>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/elf/ElfInstrData.h"

namespace {

// Lays out segment parts in sections and collects their bytes and relocations until the module is
// written. A part is declared first, which fixes its section and base, and then begun, which makes
// it the active part that data, annotations and mode changes go to. The declared size of the
// active section serves as the location counter, while its data size may lag behind as long as no
// bytes are needed. Relocations wait in a queue that WriteModule resolves against symbols just
// before the object is written.
constexpr uint8_t kRelaFlag = ElfInstrData::Relocation::kRela;
constexpr uint8_t kPreferLocalFlag = ElfInstrData::Relocation::kPreferLocal;

// Alignments 0 and 1 return the value unchanged, which also keeps 0 out of the division. With
// alignment 4, 10 becomes 13 / 4 * 4 = 12.
uint32_t RoundUp(uint32_t value, uint32_t alignment) {
  return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

// Only grows the section: a size at or below the present data size changes nothing.
void PadTo(ElfObject::Section section, uint32_t size) {
  while (section.DataSize() < size) section.Data().PutByte(0);
}

}  // namespace

uint8_t ElfSymbolTypeOf(int32_t kindOrMode) {
  if (kindOrMode == 1) return ElfObject::kSttFunc;
  if (kindOrMode == 2) return ElfObject::kSttObject;
  return ElfObject::kSttNotype;
}

ElfOutput::Impl::Impl(ElfOutput& owner, const Settings& settings)
    : settings(settings),
      object(settings.moduleName, settings.comment1, settings.comment2, settings.littleEndian, settings.headerFlags,
             settings.machine, settings.fileAlignment),
      owner(owner),
      lineWriter(object, owner,
                 {settings.sourceLines, settings.absoluteRelocationType, settings.slashSeparators,
                  settings.stripTrailingSeparator}),
      cfiWriter(settings.noDwarf3CallFrameInformation ? 0 : ElfCfiWriter::kDwarf3, object,
                settings.absoluteRelocationType) {
  runtimeModel = object.AddSection(".zrn.rtmodel", ElfObject::kShtProgbits, false, 0, 0);
  object.AddAbsoluteSymbol("__zrn_systems$$module", ElfObject::kStbLocal, ElfObject::kSttNotype, 0, 0);
}

const ElfOutput::Impl::Part* ElfOutput::Impl::FindPart(uint32_t segment) const {
  auto it = parts.find(segment);
  return it == parts.end() ? nullptr : &it->second;
}

// For callers that can't go on without a section: an undeclared segment and an absolute part that
// got no section both end here.
const ElfOutput::Impl::Part& ElfOutput::Impl::PartWithSection(uint32_t segment) const {
  const Part* part = FindPart(segment);
  if (!part || !part->section) FatalGeneralErrorF("ElfOutput: No section for segment %u", segment);
  return *part;
}

const ElfOutput::Impl::ActivePart& ElfOutput::Impl::Active(const char* operation) const {
  if (!active) FatalGeneralErrorF("ElfOutput::%s - No segment part active", operation);
  return *active;
}

// Returns 0 when no mode was recorded before the offset. With entries (0, 1) and (8, 2), offset 8
// gives 1 and offset 9 gives 2. The search relies on DoModeSymbol appending entries in rising
// offset order.
int32_t ElfOutput::Impl::ModeAt(Section section, uint32_t offset) const {
  auto table = modes.find(section.Index());
  if (table == modes.end()) return 0;
  // The first entry above (offset, 0): a change recorded at offset itself applies only after it.
  const std::vector<ModeEntry>& entries = table->second;
  auto above = std::upper_bound(entries.begin(), entries.end(), ModeEntry{offset, 0}, [](const ModeEntry& a, const ModeEntry& b) {
    return std::tie(a.offset, a.mode) < std::tie(b.offset, b.mode);
  });
  return above == entries.begin() ? 0 : std::prev(above)->mode;
}

// impl_ is not yet set while Impl is being constructed, so nothing in that constructor may call
// back into the owner's methods.
ElfOutput::ElfOutput(const Settings& settings) : impl_(std::make_unique<Impl>(*this, settings)) {}

// Defined here because Impl is incomplete in the public header, and unique_ptr needs the full type
// to delete it.
ElfOutput::~ElfOutput() = default;

ElfObject& ElfOutput::Object() { return impl_->object; }

void ElfOutput::DeclareSegmentPart(const PartDeclaration& part) {
  Impl& impl = *impl_;
  // Such a part never enters the parts table, so FindPart returns null for it and BeginSegmentPart
  // would stop the run. Only a root segment leaves a trace.
  if (part.absolute && impl.settings.absoluteSectionFlags == 0) {
    if (part.root) impl.rootSegmentsWithoutSection.insert(part.segment);
    return;
  }
  const bool grouped = !part.groupLabel.IsEmpty();
  // A grouped part has a section of its own, which later parts of its name do not join.
  Impl::NameEntry ownEntry;
  Impl::NameEntry& entry = grouped ? ownEntry : impl.sectionsByName[part.name];
  ElfObject::Section section;
  uint32_t base = 0;
  if (entry.section && !grouped && !part.absolute) {
    section = entry.section;
    // If the section holds 10 bytes and the new part has alignment 4, its base is 12; a size of 6
    // then brings the entry to 18.
    base = RoundUp(entry.size, part.alignment);
    entry.size = base;
    // A part that is not shared may still join, but it closes the section: the next part of this
    // name starts a new one.
    if (!part.shared) entry.section = ElfObject::Section();
  } else {
    // The group label naming the part's own segment marks the part that founds the group; other
    // grouped parts are joined to it in BeginSegmentPart.
    const bool comdat = grouped && part.groupLabel.Number() == part.segment;
    section = impl.object.AddSection(part.name, part.sectionType != 0 ? part.sectionType : ElfObject::kShtProgbits,
                                     comdat, 0, 0);
    if (part.absolute) section.SetAddress(part.address);
    entry.size = 0;
    entry.section = part.shared ? section : ElfObject::Section();
    // Each new section gets its own fragment list, and parts that join later find it through this
    // index, even after entry.section was cleared.
    entry.fragments = impl.fragmentLists.size();
    impl.fragmentLists.emplace_back();
  }
  impl.parts[part.segment] = {section, base, part.size};
  if (part.root)
    impl.object.AddDefinedSymbol("__zrn_section$$root", ElfObject::kStbLocal, ElfObject::kSttNotype, section, base, 0);
  impl.fragmentLists[entry.fragments].push_back({part.segment, part.alignment});
  entry.size += part.size;

  // A shared section takes the strictest alignment and the union of the flags of its parts, so a
  // later part can add to them but never weaken them.
  section.SetAlignment(std::max(section.Alignment(), part.alignment));
  uint32_t flags = section.Flags() | part.extraFlags;
  if (part.alloc) flags |= ElfObject::kShfAlloc;
  if (part.exec) flags |= ElfObject::kShfExecinstr;
  if (part.write) flags |= ElfObject::kShfWrite;
  if (part.absolute) flags |= impl.settings.absoluteSectionFlags;
  section.SetFlags(flags);

  // Kept by segment number because the other part may not be declared yet; BeginSegmentPart looks
  // up the section.
  if (part.linkSegment != -1) impl.linkRequests[part.segment] = static_cast<uint32_t>(part.linkSegment);
  if (grouped && part.groupLabel.Number() != part.segment) impl.groupRequests[part.segment] = part.groupLabel.Number();
}

// Makes a declared part the target of the following data. Parts that share a section should begin
// in the order of their declaration, since the counter is set to the part's base and padding can't
// take bytes back.
void ElfOutput::BeginSegmentPart(uint32_t segment) {
  Impl& impl = *impl_;
  impl.WriteStackUsage();
  const Impl::Part& part = impl.PartWithSection(segment);
  // A section still without bytes is not padded, so that it can remain NOBITS; the counter alone
  // moves to the base.
  if (part.section.DataSize() != 0) PadTo(part.section, part.base);
  part.section.SetDeclaredSize(part.base);
  impl.active = Impl::ActivePart{part.section, part.base, part.size, segment};
  // Makes the part's start symbol now; CallFrameWriterOf later asks for it without permission to
  // create it.
  impl.RelocatableSymbol(KbLabel(KbLabel::kLocal, segment, 0), true, false);
  if (auto link = impl.linkRequests.find(segment); link != impl.linkRequests.end())
    part.section.SetLink(impl.PartWithSection(link->second).section.Index());
  if (auto group = impl.groupRequests.find(segment); group != impl.groupRequests.end())
    part.section.JoinGroupOf(impl.PartWithSection(group->second).section);
}

KbLabel ElfOutput::Position() const {
  const Impl::ActivePart& part = impl_->Active("Position");
  return KbLabel(KbLabel::kLocal, part.segment, part.section.DeclaredSize() - part.base);
}

// Appends a block at the location counter and queues its relocations with offsets counted from the
// section's start, not the part's.
void ElfOutput::DoData(const ElfInstrData& data) {
  Impl& impl = *impl_;
  const Impl::ActivePart& part = impl.Active("DoData");
  ElfObject::Section section = part.section;
  const uint32_t size = data.Size();
  const uint32_t counter = section.DeclaredSize();
  if (size != 0) section.AddMarkerSymbol(impl.marker);
  if (data.HasData()) {
    // Earlier blocks may have reserved space without bytes. After 8 reserved bytes, a block of 4
    // first gets 8 zeros, so data size and counter both end at 12.
    PadTo(section, counter);
    data.WriteTo(section.Data());
  } else if (section.DataSize() != 0) {
    // Once the section has bytes, reserved space must be real zeros, or later data would lie too
    // low.
    PadTo(section, section.DataSize() + size);
  }
  // A section without bytes stays empty; it is written as NOBITS of its declared size.
  section.SetDeclaredSize(counter + size);

  for (size_t i = 0; i < data.RelocationCount(); ++i) {
    const ElfInstrData::Relocation relocation = data.RelocationAt(i);
    uint32_t offset = counter + relocation.offset;
    // An offset at the very end of the part is recorded at its start: with base 16 and size 8, 24
    // becomes 16.
    if (offset == part.base + part.size) offset = part.base;
    impl.pendingRelocations.push_back({section, offset, relocation.type,
                                       static_cast<uint8_t>(relocation.flags & (kRelaFlag | kPreferLocalFlag)),
                                       relocation.target, relocation.addend});
  }
}

void ElfOutput::DoAnnotation(const std::string& text) {
  Impl& impl = *impl_;
  const Impl::ActivePart& part = impl.Active("DoAnnotation");
  impl.object.AddDefinedSymbol("__zrn_annotation$$" + text, ElfObject::kStbLocal, ElfObject::kSttNotype, part.section,
                               part.section.DeclaredSize(), 0);
}

void ElfOutput::DoModeSymbol(const std::string& name, int32_t mode) {
  Impl& impl = *impl_;
  const Impl::ActivePart& part = impl.Active("DoModeSymbol");
  // Set before the early return below, so a repeated mode still renames the marker.
  impl.marker = name;
  std::vector<Impl::ModeEntry>& entries = impl.modes[part.section.Index()];
  if (!entries.empty() && entries.back().mode == mode) return;
  entries.push_back({part.section.DeclaredSize(), mode});
}

void ElfOutput::AddRuntimeModelAttribute(const std::string& key, const std::string& value) {
  ElfSectionBytes& data = impl_->runtimeModel.Data();
  data.PutCString(key);
  data.PutCString(value);
}

// False both for a segment without a part and for a part at the start of its section.
bool ElfOutput::HasPartBase(uint32_t segment) const {
  const Impl::Part* part = impl_->FindPart(segment);
  return part && part->base != 0;
}

ElfOutput::Placement ElfOutput::PartOf(uint32_t segment) const {
  const Impl::Part* part = impl_->FindPart(segment);
  if (!part) return {};
  return {part->section, part->base};
}

// Stack usage and debug information come first, because they can still add to the object;
// relocations follow once the labels are defined, and the object is written last.
void ElfOutput::WriteModule(std::ostream& stream) {
  Impl& impl = *impl_;
  impl.WriteStackUsage();
  impl.FinishDebugInformation();
  for (const Impl::PendingRelocation& relocation : impl.pendingRelocations) {
    ElfObject::Section section = relocation.section;
    section.SetRela((relocation.flags & kRelaFlag) != 0);
    ElfObject::Symbol* symbol =
        impl.RelocatableSymbol(relocation.target, true, (relocation.flags & kPreferLocalFlag) != 0);
    section.AddReloc(relocation.offset, relocation.type, symbol, relocation.addend);
  }
  impl.WriteFragmentInfo();
  impl.object.Write(stream);
}
