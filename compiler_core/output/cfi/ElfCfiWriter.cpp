// ".debug_frame" CIEs and FDEs, and the vendor names, common and data records of
// ".zrn.debug_frame".
#include "compiler_core/output/cfi/ElfCfiWriter.h"

#include <algorithm>
#include <exception>

#include "compiler_core/output/cfi/OgKobinCfiInstructions.h"
#include "compiler_core/output/cfi/OgKobinCfiWriter.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

constexpr uint8_t kRecordVersion = 1;
enum VendorRecordKind : uint8_t {
  kNamesRecord = 1, kNamesExtensionRecord, kBaseCommonRecord, kExtendedCommonRecord, kDataRecord,
};
constexpr uint8_t kAdvanceLocZero = 0x40;
constexpr uint8_t kLocationEntry = 0x51;

void Append(ElfSectionBytes& out, const ElfSectionBytes& bytes) { out.AppendBytes(bytes.Bytes().Data(), bytes.Size()); }

template <class T>
uint32_t IndexIn(std::vector<T>& list, T item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) return uint32_t(found - list.begin());
  list.push_back(item);
  return uint32_t(list.size() - 1);
}

}  // namespace

ElfCfiWriter::ElfCfiWriter(uint32_t flags, ElfObject& object, uint8_t relocationType)
    : flags_(flags), object_(object), relocationType_(relocationType) {}

ElfCfiWriter::SectionWriter& ElfCfiWriter::NewSectionWriter(ElfObject::Section code, ElfObject::Symbol* codeSymbol,
                                                            std::unique_ptr<ElfExtraDebugInfoHelper> helper) {
  return writers_.emplace_back(*this, code, codeSymbol, std::move(helper));
}

void ElfCfiWriter::Pad(ElfSectionBytes& bytes) const {
  const uint32_t alignment = object_.FileAlignment();
  while (alignment > 1 && bytes.Size() % alignment != 0) bytes.PutByte(0);
}

void ElfCfiWriter::WriteReference(ElfObject::Section section, ElfObject::Symbol* target) {
  section.AddRelocHere(relocationType_, target, 0);
  section.Data().PutU32(0);
}

ElfObject::Section ElfCfiWriter::NewRecordSection(uint32_t length, uint8_t kind) {
  ElfObject::Section section = object_.AddSection(".zrn.debug_frame", ElfObject::kShtProgbits, false, 0, 0);
  section.Data().PutU32(length);
  section.Data().PutByte(kRecordVersion);
  section.Data().PutByte(kind);
  return section;
}

ElfObject::Symbol* ElfCfiWriter::NamesRecord(const OgCfiNamesRef& names) {
  if (auto known = names_.find(names); known != names_.end()) return known->second;
  ByteVector body;
  OgKobinCfiWriter::Write(names, body);
  const OgCfiNamesRef parent = names.Parent();
  ElfObject::Section section = NewRecordSection(uint32_t(body.Size()) + 2 + (parent ? 4 : 0), parent ? kNamesExtensionRecord : kNamesRecord);
  ElfObject::Symbol* symbol = object_.SectionSymbol(section);
  names_.emplace(names, symbol);
  if (parent) WriteReference(section, NamesRecord(parent));
  section.Data().AppendBytes(body.Data(), body.Size());
  return symbol;
}

ElfObject::Symbol* ElfCfiWriter::CommonRecord(const OgCallFrameInfo::CommonRef& common) {
  if (auto known = commons_.find(common); known != commons_.end()) return known->second;
  ByteVector body;
  OgKobinCfiWriter::WriteCommonBody(*common, 0, 0, 0, true, body);
  const bool extended = static_cast<bool>(common->BaseCommon());
  ElfObject::Section section =
      NewRecordSection(uint32_t(body.Size()) + 6 + (extended ? 4 : 0), extended ? kExtendedCommonRecord : kBaseCommonRecord);
  ElfObject::Symbol* symbol = object_.SectionSymbol(section);
  commons_.emplace(common, symbol);
  WriteReference(section, NamesRecord(common->Names()));
  if (extended) WriteReference(section, CommonRecord(common->BaseCommon()));
  section.Data().AppendBytes(body.Data(), body.Size());
  return symbol;
}

const ElfResourceIndexTranslator& ElfCfiWriter::Translation(const OgCallFrameInfo::Common& common) {
  if (!translation_ || !(translation_->first == common.Names()))
    translation_.emplace(common.Names(), ElfResourceIndexTranslator(common.Names(), common.TargetResources()));
  return translation_->second;
}

ElfCfiWriter::SectionWriter::SectionWriter(ElfCfiWriter& writer, ElfObject::Section code,
                                           ElfObject::Symbol* codeSymbol, std::unique_ptr<ElfExtraDebugInfoHelper> helper)
    : writer_(writer), code_(code), codeSymbol_(codeSymbol), helper_(std::move(helper)),
      data_(writer.object_.LittleEndian()) {}

ElfCfiWriter::SectionWriter::~SectionWriter() {
  if (data_.Size() != 0 && !done_ && std::uncaught_exceptions() == 0)
    FatalGeneralErrorF("ElfCfiWriter::SectionWriter - Done not called");
}

void ElfCfiWriter::SectionWriter::Add(const OgCallFrameInfo& info, uint32_t offset, const References& references) {
  if (references.empty() && !info.GetCommon()->BaseCommon()) {
    AddToFrameSection(info, offset);
  } else {
    AddToVendorData(info, offset, references);
  }
}

uint32_t ElfCfiWriter::SectionWriter::CieOffset(const OgCallFrameInfo::CommonRef& common) {
  if (auto known = cieOffsets_.find(common); known != cieOffsets_.end()) return known->second;
  const uint32_t offset = frame_.DataSize();
  cieOffsets_.emplace(common, offset);
  const ElfResourceIndexTranslator& translation = writer_.Translation(*common);
  ElfSectionBytes cie(writer_.object_.LittleEndian());
  cie.PutU32(0xFFFFFFFF);
  cie.PutByte((writer_.flags_ & kDwarf3) ? 3 : 1);
  cie.PutCString(common->NoAbi() ? "ZRN" : "");
  cie.PutULeb128(common->CodeAlign());
  cie.PutSLeb128(-int64_t(common->DataAlign()));
  const int32_t fixed = translation.ReturnAddressColumn();
  cie.PutULeb128(uint32_t(fixed >= 0 ? fixed : translation.Column(common->ReturnAddress())));
  OgKobinCfiInstructions::WriteCommonInitialRow(*common, &translation, writer_.flags_, cie);
  writer_.Pad(cie);
  frame_.Data().PutU32(uint32_t(cie.Size()));
  Append(frame_.Data(), cie);
  return offset;
}

void ElfCfiWriter::SectionWriter::AddToFrameSection(const OgCallFrameInfo& info, uint32_t offset) {
  if (!frame_) {
    frame_ = writer_.object_.AddSection(".debug_frame", ElfObject::kShtProgbits, false, 0, 0);
    frame_.JoinGroupOf(code_);
  }
  const uint32_t cie = CieOffset(info.GetCommon());
  ElfSectionBytes instructions(writer_.object_.LittleEndian());
  if (info.IsPicker()) instructions.PutByte(kAdvanceLocZero);
  OgKobinCfiInstructions::WriteDataInstructions(info, &writer_.Translation(*info.GetCommon()), writer_.flags_,
                                               instructions);
  writer_.Pad(instructions);
  ElfSectionBytes& out = frame_.Data();
  out.PutU32(uint32_t(instructions.Size()) + 12);
  // The CIE pointer and the initial location carry their offsets in place.
  frame_.AddRelocHere(writer_.relocationType_, writer_.object_.SectionSymbol(frame_), 0);
  out.PutU32(cie);
  frame_.AddRelocHere(writer_.relocationType_, codeSymbol_, 0);
  out.PutU32(offset);
  out.PutU32(info.CodeSize());
  Append(out, instructions);
}

void ElfCfiWriter::SectionWriter::AddToVendorData(const OgCallFrameInfo& info, uint32_t offset,
                                                  const References& references) {
  // Dropping the function would lose its call frame information without a word.
  if (!helper_) FatalGeneralErrorF("ElfCfiWriter::SectionWriter - vendor call frame information without a helper");
  if (offset != lastOffset_) {
    data_.PutByte(kLocationEntry);
    data_.PutByte(0x01);
    data_.PutULeb128(offset);
    lastOffset_ = offset;
  }
  const uint32_t common = IndexIn(commons_, writer_.CommonRecord(info.GetCommon()));
  std::vector<OgCallFrameInfo::Condition> conditions;
  for (const auto& [symbol, value] : references) conditions.emplace_back(IndexIn(symbols_, symbol) * 16 + 1, value);
  ByteVector block;
  OgKobinCfiWriter::WriteDataRecord(info, common, conditions, *helper_, block);
  data_.AppendBytes(block.Data(), block.Size());
}

void ElfCfiWriter::SectionWriter::Done() {
  done_ = true;
  if (data_.Size() == 0) return;
  const uint32_t extra = helper_ ? helper_->ExtraSize() : 0;
  const auto references = uint32_t(commons_.size() + symbols_.size());
  ElfObject::Section section = writer_.NewRecordSection(14 + 4 * references + extra + uint32_t(data_.Size()), kDataRecord);
  section.JoinGroupOf(code_);
  writer_.WriteReference(section, codeSymbol_);
  section.Data().PutU32(uint32_t(commons_.size()));
  for (ElfObject::Symbol* common : commons_) writer_.WriteReference(section, common);
  if (helper_) helper_->WriteExtra(section);
  section.Data().PutU32(uint32_t(symbols_.size()));
  for (ElfObject::Symbol* symbol : symbols_) writer_.WriteReference(section, symbol);
  Append(section.Data(), data_);
}
