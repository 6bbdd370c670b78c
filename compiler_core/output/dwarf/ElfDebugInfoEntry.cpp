// The entry builder: each add operation appends an (attribute, form) pair and the value in
// the intermediate encoding that the unit decodes when the entry is inserted.
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"

namespace {

using Writer = ElfDebugInfoWriter;

constexpr uint32_t kSibling = 0x01, kStmtList = 0x10, kMacroInfo = 0x43, kVendorStmtList = 0x2766,
                   kSourceLineSequence = 0x2767;

}  // namespace

Writer::Entry::Entry(EntryRef reference, uint32_t tag, bool children) : reference_(reference) {
  abbreviation_.tag = tag;
  abbreviation_.children = children ? 1 : 0;
}

void Writer::Entry::AddValue(uint32_t attribute, uint32_t form, const ByteVector& value) {
  abbreviation_.attributes.emplace_back(attribute, form);
  values_.AppendVector(value);
}

void Writer::Entry::AddData1(uint32_t attribute, uint8_t value) { AddValue(attribute, kData1, ByteVector{value}); }

void Writer::Entry::AddData2(uint32_t attribute, uint16_t value) {
  ByteVector bytes;
  OgKobinPutU16(value, bytes);
  AddValue(attribute, kData2, bytes);
}

void Writer::Entry::AddData4(uint32_t attribute, uint32_t value) {
  ByteVector bytes{1};
  OgKobinPutU32(value, bytes);
  AddValue(attribute, kData4, bytes);
}

void Writer::Entry::AddUData(uint32_t attribute, uint64_t value) {
  ByteVector bytes;
  OgKobinPutULeb128(value, bytes);
  AddValue(attribute, kUData, bytes);
}

void Writer::Entry::AddSData(uint32_t attribute, int64_t value) {
  ByteVector bytes;
  OgKobinPutSLeb128(value, bytes);
  AddValue(attribute, kSData, bytes);
}

void Writer::Entry::AddString(uint32_t attribute, const std::string& text) {
  ByteVector bytes;
  OgKobinPutStringLeb(text, bytes);
  AddValue(attribute, kString, bytes);
}

void Writer::Entry::AddBlock(uint32_t attribute, const ByteVector& block) {
  ByteVector bytes{1};
  OgKobinPutULeb128(block.Size(), bytes);
  bytes.AppendVector(block);
  AddValue(attribute, kBlock, bytes);
}

void Writer::Entry::AddCodeBlock(uint32_t attribute, const ElfInstrData& block) {
  // The block keeps its relocations beside the bytes; the value names it.
  ByteVector bytes{2};
  OgKobinPutULeb128(codeBlocks_.size(), bytes);
  codeBlocks_.push_back(block);
  AddValue(attribute, kBlock, bytes);
}

void Writer::Entry::AddLocationListOffset(uint32_t attribute, ElfObject::Section locationLists) {
  ByteVector bytes{5};
  OgKobinPutULeb128(locationLists.DataSize(), bytes);
  AddValue(attribute, kData4, bytes);
}

void Writer::Entry::AddRangeListOffset(uint32_t attribute, ElfObject::Section rangeLists) {
  ByteVector bytes{6};
  OgKobinPutULeb128(rangeLists.DataSize(), bytes);
  AddValue(attribute, kData4, bytes);
}

void Writer::Entry::AddReference(uint32_t attribute, EntryRef target) {
  ByteVector bytes;
  if (target->unit == reference_->unit) {
    if (target->placed) {
      OgKobinPutULeb128(target->value, bytes);
      AddValue(attribute, kRefUData, bytes);
    } else {
      bytes.Push(1);
      OgKobinPutULeb128(target->value, bytes);
      AddValue(attribute, kRef4, bytes);
    }
    return;
  }
  bytes.Push(target->placed ? 2 : 1);
  OgKobinPutULeb128(target->unit->number, bytes);
  OgKobinPutULeb128(target->value, bytes);
  AddValue(attribute, kRefAddr, bytes);
}

void Writer::Entry::AddAddress(uint32_t attribute, const KbLabel& address, uint64_t addend) {
  ByteVector bytes;
  OgKobinPutTaggedAddress(address, bytes);
  OgKobinPutULeb128(addend, bytes);
  AddValue(attribute, kAddr, bytes);
}

void Writer::Entry::AddSibling() { AddValue(kSibling, kRef4, ByteVector{2}); }

void Writer::Entry::AddUnitDependency(EntryRef target) {
  if (target->unit == reference_->unit) return;
  ByteVector bytes;
  OgKobinPutULeb128(target->unit->number, bytes);
  AddValue(kPseudoAttribute, kIndirect, bytes);
}

void Writer::Entry::AddAddressDependency(const KbLabel& address) {
  ByteVector bytes;
  OgKobinPutTaggedAddress(address, bytes);
  AddValue(kPseudoAttribute, kAddr, bytes);
}

void Writer::Entry::AddLineInfo(bool vendorLineSection, EntryRef sequenceEntry) {
  AddValue(kStmtList, kData4, ByteVector{2});
  if (!vendorLineSection) return;
  AddValue(kVendorStmtList, kData4, ByteVector{3});
  if (sequenceEntry) AddReference(kSourceLineSequence, sequenceEntry);
}

void Writer::Entry::AddMacroInfo() { AddValue(kMacroInfo, kData4, ByteVector{4}); }
