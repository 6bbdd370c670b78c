// Line, macro and call frame information per code section: the line tables of the keys
// (a section, or a part of it with part-relative debug addresses), the generic line table,
// the call frame writers of the segment parts, and at the end the minimal compilation units
// of the line tables that no unit claimed.
#include "compiler_core/output/elf/module/ElfOutputImpl.h"

#include "compiler_core/output/statementinfo/OgStatementInfo.h"

namespace {

// Keeps one line table per key of section index and base, and one call frame writer per segment
// part. Line tables are set up before the code they describe, since statement information for a
// key without a table is dropped. Both kinds of record take their address from the active part's
// location counter. FinishDebugInformation closes the writers and gives each unclaimed table a
// minimal unit, so it must run after the last data block and before the object is written.
KbLabel PartStart(uint32_t segment) { return KbLabel(KbLabel::kLocal, segment, 0); }

}  // namespace

ElfOutput::Impl::SpecificLineInfo& ElfOutput::Impl::SetUpLineInfo(uint32_t segment,
                                                                   const ElfExtraDebugInfoHelper* helper) {
  const Part& part = PartWithSection(segment);
  const uint32_t base = KeyBase(part);
  SpecificLineInfo& info = lineInfos[{part.section.Index(), base}];
  // A set writer means the key is already in use; the helper passed with this later request is
  // ignored.
  if (info.writer) return info;
  // Addresses count from the key's base, so the table's start is the part that lies there
  // (the section's first part when the whole section shares one table).
  info.segment = segment;
  // Runs only when the part does not itself start at the key's base, which happens when a whole
  // section shares one table under base 0.
  for (auto other = parts.begin(); other != parts.end() && part.base != base; ++other) {
    if (other->second.section == part.section && other->second.base == base) {
      info.segment = other->first;
      break;
    }
  }
  info.section = part.section;
  info.base = base;
  Section vendor;
  if (settings.vendorLineInformation) vendor = object.AddSectionInGroupOf(".zrn.debug_line", part.section);
  // Placed in the code section's group, so that the line table is kept or dropped together with
  // the code.
  const Section line = object.AddSectionInGroupOf(".debug_line", part.section);
  Symbol* start = RelocatableSymbol(PartStart(info.segment), true, false);
  info.writer = lineWriter.CreateSectionWriter(line, start, vendor, helper ? *helper : NullHelper::Instance());
  return info;
}

ElfOutputLineInfoHolder& ElfOutput::SetUpLineInfo(uint32_t segment, const ElfExtraDebugInfoHelper* helper) {
  return impl_->SetUpLineInfo(segment, helper);
}

ElfOutputLineInfoHolder& ElfOutput::LineInfoForSegment(uint32_t segment, const ElfExtraDebugInfoHelper* helper) {
  Impl::SpecificLineInfo& info = impl_->SetUpLineInfo(segment, helper);
  // Never reset, so one claim is enough to keep FinishDebugInformation from adding a minimal unit.
  info.claimed = true;
  return info;
}

ElfOutputLineInfoHolder& ElfOutput::ModuleLineInfo() {
  Impl& impl = *impl_;
  if (!impl.genericLineInfo) {
    Impl::GenericLineInfo& info = impl.genericLineInfo.emplace();
    info.section = impl.object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    impl.lineWriter.WriteGenericLineTable(info.section, info.files);
  }
  return *impl.genericLineInfo;
}

ElfObject::Section ElfOutput::MacInfoSection() {
  Impl& impl = *impl_;
  if (!impl.macInfo) {
    impl.macInfo = impl.object.AddSection(".debug_macinfo", ElfObject::kShtProgbits, false, 0, 0);
    impl.lineWriter.WriteMacInfo(impl.macInfo, impl.settings.debugRecords);
  }
  return impl.macInfo;
}

void ElfOutput::DoStatementInfo(const OgStatementInfo& info) {
  Impl& impl = *impl_;
  const Impl::ActivePart& active = impl.Active("DoData");
  // Must follow the same rule as KeyBase, or the lookup would miss the table. With counter 0x58
  // and part base 0x40, the address is 0x18 for part-relative tables and 0x58 otherwise.
  const uint32_t base = impl.settings.partRelativeDebugAddresses ? active.base : 0;
  auto line = impl.lineInfos.find({active.section.Index(), base});
  if (line == impl.lineInfos.end()) return;
  line->second.writer.DoStatementInfo(active.section.DeclaredSize() - base, info);
}

ElfCfiWriter::SectionWriter& ElfOutput::Impl::CallFrameWriterOf(const ActivePart& part) {
  // One writer per segment part: its offsets count from the part's base, as its start symbol.
  auto known = callFrameWriters.find(part.segment);
  if (known != callFrameWriters.end()) return *known->second;
  // Without a factory the helper is null, and the writer makes no vendor records.
  std::unique_ptr<ElfExtraDebugInfoHelper> helper = settings.helperFactory ? settings.helperFactory->NewHelper() : nullptr;
  // The symbol must exist already: BeginSegmentPart made it when the part became active.
  Symbol* start = RelocatableSymbol(PartStart(part.segment), false, false);
  ElfCfiWriter::SectionWriter& writer = cfiWriter.NewSectionWriter(part.section, start, std::move(helper));
  callFrameWriters.emplace(part.segment, &writer);
  return writer;
}

void ElfOutput::DoCallFrameInfo(const OgCallFrameInfo& info) {
  Impl& impl = *impl_;
  const Impl::ActivePart& active = impl.Active("DoData");
  ElfCfiWriter::References references;
  for (size_t i = 0; i < info.ConditionCount(); ++i) {
    const auto& [selector, offset] = info.GetCondition(i);
    // Clears the low four bits of the selector and puts the local kind there, giving the start
    // label of the segment in the upper bits.
    const KbLabel start = KbLabel::FromWords((selector & ~0xFu) | KbLabel::kLocal, 0);
    references.emplace_back(impl.RelocatableSymbol(start, true, false), offset);
  }
  // Unlike line addresses, this offset counts from the part's base whatever the debug address
  // setting is.
  impl.CallFrameWriterOf(active).Add(info, active.section.DeclaredSize() - active.base, references);
}

void ElfOutput::Impl::FinishDebugInformation() {
  for (auto& [segment, writer] : callFrameWriters) writer->Done();
  for (auto key = lineInfos.begin(); key != lineInfos.end(); ++key) {
    SpecificLineInfo& info = key->second;
    auto next = std::next(key);
    // Keys sort by section index and then base, so the next key of the same section marks this
    // table's end. With bases 0 and 0x40 and a declared size of 0x100, the lengths are 0x40 and
    // 0xc0.
    const uint32_t end = next != lineInfos.end() && next->second.section == info.section ? next->second.base
                                                                                          : info.section.DeclaredSize();
    info.writer.Finish(end - info.base);
    if (info.claimed) continue;
    // Made for the first unclaimed table, so a module whose tables are all claimed gets no extra
    // debug information.
    if (!minimalUnitWriter)
      minimalUnitWriter = std::make_unique<ElfDebugInfoWriter>(object, settings.absoluteRelocationType,
                                                               settings.linkOnlyRelocationType, settings.littleEndian);
    ElfDebugInfoWriter::CompilationUnit::Description description;
    description.name = settings.moduleName;
    description.producer = settings.comment1;
    description.hasCodeRange = true;
    // Points into the map, whose elements keep their address, so the unit can hold on to it.
    description.lineHolder = &info;
    auto& unit = minimalUnits.emplace_back(
        std::make_unique<ElfDebugInfoWriter::CompilationUnit>(*minimalUnitWriter, owner, description));
    unit->Finish(PartStart(info.segment), end - info.base);
  }
  // Comes after the loop because all minimal units share this one writer.
  if (minimalUnitWriter) minimalUnitWriter->Finish();
}
