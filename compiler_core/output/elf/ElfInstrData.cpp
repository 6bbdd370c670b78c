// Instruction data: the element stream (a tag byte 1 to 4 giving the width, then the value
// least significant byte first), reserved space and relocation records.
#include "compiler_core/output/elf/ElfInstrData.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/encoding/ElfSectionBytes.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

constexpr uint32_t kMaxWidth = 4;

uint32_t WidthOfTag(uint8_t tag) {
  if (tag < 1 || tag > kMaxWidth) FatalGeneralError("ElfInstrData::Iter - illegal tag");
  return tag;
}

std::string HexText(uint32_t value, uint32_t width) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(2 * width, '0');
  for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

}  // namespace

ElfInstrData::Iter::Iter(const ElfInstrData& data) : stream_(data.Stream()), length_(data.StreamLength()) {}

uint32_t ElfInstrData::Iter::Width() const { return WidthOfTag(stream_[position_]); }

uint32_t ElfInstrData::Iter::Value() const {
  const uint32_t width = Width();
  uint32_t value = 0;
  for (uint32_t i = width; i-- > 0;) value = value << 8 | stream_[position_ + 1 + i];
  return value;
}

void ElfInstrData::Iter::Next() {
  const uint32_t width = Width();
  position_ += 1 + width;
  offset_ += width;
}

ElfInstrData::ElfInstrData(const ElfInstrData& other)
    : dataSize_(other.dataSize_), space_(other.space_), inlineLength_(other.inlineLength_) {
  std::memcpy(inline_, other.inline_, sizeof inline_);
  if (other.outOfLine_) outOfLine_ = std::make_unique<std::vector<uint8_t>>(*other.outOfLine_);
  if (other.relocations_) relocations_ = std::make_unique<std::vector<Relocation>>(*other.relocations_);
}

void ElfInstrData::Swap(ElfInstrData& other) noexcept {
  std::swap(dataSize_, other.dataSize_);
  std::swap(space_, other.space_);
  std::swap(inline_, other.inline_);
  std::swap(inlineLength_, other.inlineLength_);
  std::swap(outOfLine_, other.outOfLine_);
  std::swap(relocations_, other.relocations_);
}

void ElfInstrData::AddSpace(uint32_t count) {
  if (StreamLength() != 0) FatalGeneralError("ElfInstrData: Cannot mix bytes and space");
  if (count > UINT32_MAX - space_) FatalGeneralError("ElfInstrData: Overflow");
  space_ += count;
}

uint8_t* ElfInstrData::ReserveStreamBytes(size_t count) {
  if (space_ != 0) FatalGeneralError("ElfInstrData: Cannot mix bytes and space");
  if (StreamIsInline() && inlineLength_ + count <= kInlineCapacity) {
    uint8_t* bytes = inline_ + inlineLength_;
    inlineLength_ = static_cast<uint8_t>(inlineLength_ + count);
    return bytes;
  }
  if (StreamIsInline()) {
    outOfLine_ = std::make_unique<std::vector<uint8_t>>(inline_, inline_ + inlineLength_);
    inlineLength_ = kOutOfLine;
  }
  outOfLine_->resize(outOfLine_->size() + count);
  return outOfLine_->data() + outOfLine_->size() - count;
}

void ElfInstrData::AppendValue(uint32_t width, uint32_t value) {
  uint8_t* bytes = ReserveStreamBytes(1 + width);
  bytes[0] = static_cast<uint8_t>(width);
  for (uint32_t i = 0; i < width; ++i) bytes[1 + i] = static_cast<uint8_t>(value >> (8 * i));
  dataSize_ += width;
}

void ElfInstrData::AddRelocationRecord(const Relocation& relocation) {
  if (!relocations_) relocations_ = std::make_unique<std::vector<Relocation>>();
  relocations_->push_back(relocation);
}

void ElfInstrData::AddRelocation(uint8_t type, const KbLabel& target, uint8_t fieldSize, bool preferLocal) {
  AddRelocationRecord({Size(), type, fieldSize, preferLocal ? Relocation::kPreferLocal : uint8_t{0}, target, 0});
}

void ElfInstrData::AddRelocationWithAddend(uint8_t type, const KbLabel& target, uint8_t fieldSize, uint64_t addend,
                                           bool preferLocal) {
  const uint8_t flags = Relocation::kRela | (preferLocal ? Relocation::kPreferLocal : 0);
  AddRelocationRecord({Size(), type, fieldSize, flags, target, addend});
}

void ElfInstrData::AppendRelocated(uint32_t width, uint32_t value, uint8_t type, const KbLabel& target,
                                   bool preferLocal) {
  AddRelocation(type, target, static_cast<uint8_t>(width), preferLocal);
  AppendValue(width, value);
}

void ElfInstrData::ReplaceTarget(const KbLabel& from, const KbLabel& to) {
  if (!relocations_) return;
  for (Relocation& relocation : *relocations_)
    if (relocation.target == from) relocation.target = to;
}

void ElfInstrData::WriteTo(ElfSectionBytes& section) const {
  for (Iter it(*this); !it.AtEnd(); it.Next()) {
    const uint32_t value = it.Value();
    switch (it.Width()) {
      case 1: section.PutByte(static_cast<uint8_t>(value)); break;
      case 2: section.PutU16(value); break;
      case 3:
        for (int i = 0; i < 3; ++i) section.PutByte(static_cast<uint8_t>(value >> (8 * (section.LittleEndian() ? i : 2 - i))));
        break;
      case 4: section.PutU32(value); break;
      default: FatalGeneralError("Illegal element size");
    }
  }
}

bool ElfInstrData::IsCoveredByRelocation(uint32_t offset, uint32_t width) const {
  if (!relocations_) return false;
  return std::any_of(relocations_->begin(), relocations_->end(), [&](const Relocation& r) {
    return r.offset < offset + width && offset < r.offset + r.fieldSize;
  });
}

std::string ElfInstrData::Listing(uint32_t lineWidth, bool withPrefix) const {
  std::string result;
  size_t lineLength = 0;
  auto padLine = [&] {
    if (lineWidth != 0 && lineLength < lineWidth) result.append(lineWidth - lineLength, ' ');
  };
  for (Iter it(*this); !it.AtEnd(); it.Next()) {
    const uint32_t width = it.Width();
    std::string text = withPrefix ? "0x" : "";
    text += IsCoveredByRelocation(it.Offset(), width) ? std::string(2 * width, '.') : HexText(it.Value(), width);
    if (lineWidth != 0 && lineLength != 0 && lineLength + 1 + text.size() > lineWidth) {
      padLine();
      result += '\n';
      lineLength = 0;
    }
    if (lineLength != 0) {
      result += ' ';
      ++lineLength;
    }
    result += text;
    lineLength += text.size();
  }
  padLine();
  return result;
}

void ElfInstrData::Serialize(ByteVector& out) const {
  OgKobinPutULeb128(Size(), out);
  OgKobinPutULeb128(StreamLength(), out);
  out.AppendBytes(Stream(), StreamLength());
  OgKobinPutULeb128(RelocationCount(), out);
  for (size_t i = 0; i < RelocationCount(); ++i) {
    const Relocation& r = (*relocations_)[i];
    OgKobinPutULeb128(r.offset, out);
    out.Push(r.type);
    out.Push(r.fieldSize);
    out.Push(r.PreferLocal() ? 1 : 0);
    out.Push(r.IsRela() ? 1 : 0);
    out.Push(static_cast<uint8_t>(r.target.Selector() & 0xF));
    OgKobinPutULeb128(r.target.Number(), out);
    OgKobinPutULeb128(r.target.Offset(), out);
    OgKobinPutULeb128(r.addend, out);
  }
}

ElfInstrData ElfInstrData::Deserialize(const uint8_t** cursor) {
  ElfInstrData data;
  data.dataSize_ = static_cast<uint32_t>(OgKobinGetULeb128(cursor));
  const size_t streamLength = OgKobinGetULeb128(cursor);
  if (streamLength != 0) {
    std::memcpy(data.ReserveStreamBytes(streamLength), *cursor, streamLength);
    *cursor += streamLength;
  }
  const uint64_t count = OgKobinGetULeb128(cursor);
  for (uint64_t i = 0; i < count; ++i) {
    Relocation r;
    r.offset = static_cast<uint32_t>(OgKobinGetULeb128(cursor));
    r.type = *(*cursor)++;
    r.fieldSize = *(*cursor)++;
    const bool preferLocal = *(*cursor)++ != 0;
    const bool rela = *(*cursor)++ != 0;
    r.flags = static_cast<uint8_t>((preferLocal ? Relocation::kPreferLocal : 0) | (rela ? Relocation::kRela : 0));
    const uint32_t kind = *(*cursor)++;
    const uint32_t number = static_cast<uint32_t>(OgKobinGetULeb128(cursor));
    const uint32_t offset = static_cast<uint32_t>(OgKobinGetULeb128(cursor));
    r.target = KbLabel::FromWords(number << 4 | (kind & 0xF), offset);
    // The intermediate form keeps 32-bit addends only.
    r.addend = static_cast<uint32_t>(OgKobinGetULeb128(cursor));
    data.AddRelocationRecord(r);
  }
  return data;
}
