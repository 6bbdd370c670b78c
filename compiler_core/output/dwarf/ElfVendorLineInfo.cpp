// The vendor line unit of a code section: one record per statement information, carrying
// the KOBIN statement-info records, with the gate labels rewritten to indices of a table of
// segment start addresses that the unit lists.
#include "compiler_core/output/dwarf/ElfLineSectionWriterImpl.h"
#include "compiler_core/output/elf/ElfOutputServices.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

using Impl = ElfLineInfoWriter::SectionWriter::Impl;

constexpr uint8_t kRecordTag = 0x51;

KbLabel SegmentStart(uint32_t segment) { return KbLabel(KbLabel::kLocal, segment, 0); }

// A gate label becomes (kind 1, table index, offset); the segment's start gets a symbol.
class LabelFixer final : public KbLabel::Transformer {
 public:
  explicit LabelFixer(Impl& impl) : impl_(impl) {}

  KbLabel Transform(const KbLabel& label) override {
    const uint32_t segment = label.Number();
    auto [entry, added] = impl_.labelIndices.emplace(segment, uint32_t(impl_.labelSegments.size()));
    if (added) {
      impl_.labelSegments.push_back(segment);
      if (label.Kind() != KbLabel::kLocal) FatalGeneralErrorF("ElfLineInfoWriter: Unsupported label kind");
      impl_.output.RelocatableSymbol(SegmentStart(segment), true, false);
    }
    return KbLabel(KbLabel::kLocal, entry->second, label.Offset());
  }

 private:
  Impl& impl_;
};

bool HasGate(const OgStatementInfo& info) {
  for (const OgStatementInfo::Entry& entry : info.Entries())
    if (entry.step.Kind() == OgStatementInfo::Step::SourceOverlayGate) return true;
  return false;
}

}  // namespace

void Impl::AppendVendorRecord(uint32_t offset, const OgStatementInfo& info) {
  OgKobinPutU8(kRecordTag, vendorBytes);
  OgKobinPutU8(0x01, vendorBytes);
  OgKobinPutULeb128(offset, vendorBytes);
  if (!HasGate(info)) {
    statementInfo.Write(info, vendorBytes);
    return;
  }
  OgStatementInfo copy = info.Clone();
  LabelFixer fixer(*this);
  copy.TransformLabels(fixer);
  statementInfo.Write(copy, vendorBytes);
}

void Impl::WriteVendorUnit() {
  const bool withLabels = !labelSegments.empty();
  const uint32_t labelTableSize = withLabels ? 4 + 4 * uint32_t(labelSegments.size()) : 0;
  ElfSectionBytes& data = vendorSection.Data();
  data.PutU32(helper.ExtraSize() + uint32_t(vendorBytes.Size()) + labelTableSize + 6);
  data.PutU16(withLabels ? 2 : 1);
  vendorSection.AddRelocHere(settings.addressRelocation, codeStart, 0);
  data.PutU32(0);
  helper.WriteExtra(vendorSection);
  if (withLabels) {
    data.PutU32(uint32_t(labelSegments.size()));
    for (uint32_t segment : labelSegments) {
      vendorSection.AddRelocHere(settings.addressRelocation, output.RelocatableSymbol(SegmentStart(segment), true, false), 0);
      data.PutU32(0);
    }
  }
  data.AppendBytes(vendorBytes.Data(), vendorBytes.Size());
}
