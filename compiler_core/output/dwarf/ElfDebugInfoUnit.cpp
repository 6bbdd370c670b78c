// A compilation unit of the DWARF writer: its top entry (written once as a placeholder and
// again when the unit finishes), the conversion of inserted entries into DWARF forms with
// their fix-ups and relocations, sibling offsets and public names, and the unit's sections.
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "compiler_core/output/elf/ElfOutputServices.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

using Writer = ElfDebugInfoWriter;
using Section = ElfObject::Section;

constexpr uint32_t kHeaderSize = 11;
constexpr uint32_t kCompileUnit = 0x11, kName = 0x03, kProducer = 0x25, kLanguage = 0x13, kLowPc = 0x11, kHighPc = 0x12,
                   kDeclFile = 0x3a, kDeclLine = 0x3b, kDeclColumn = 0x39, kCallColumn = 0x57, kCallFile = 0x58,
                   kCallLine = 0x59;

void PutU16(ByteVector& out, uint32_t value, bool little) {
  const uint8_t low = uint8_t(value), high = uint8_t(value >> 8);
  out.Push(little ? low : high);
  out.Push(little ? high : low);
}

ByteVector U32Bytes(uint32_t value, bool little) {
  ByteVector bytes;
  for (int i = 0; i < 4; ++i) bytes.Push(uint8_t(value >> (little ? 8 * i : 24 - 8 * i)));
  return bytes;
}

uint32_t RoundUp(uint32_t value, uint32_t alignment) {
  return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

uint8_t GetByte(const uint8_t** cursor) { return *(*cursor)++; }

KbLabel GetTaggedAddress(const uint8_t** cursor) {
  const int32_t kind = GetByte(cursor);
  const auto number = uint32_t(OgKobinGetULeb128(cursor));
  const auto offset = uint32_t(OgKobinGetULeb128(cursor));
  return KbLabel(kind, number, offset);
}

[[noreturn]] void Unexpected(const char* what) { FatalGeneralError(what); }

}  // namespace

struct Writer::CompilationUnit::Impl {
  struct AddressRelocation {
    uint32_t offset;
    uint8_t type;  // 0: chosen by the size
    uint8_t size;
    bool preferLocal;
    KbLabel address;
  };
  struct SectionRelocation {
    int64_t offset;  // -1: a dependency, placed on the top entry
    Section section;
  };
  struct OpenEntry {
    uint32_t offset;
    std::string publicName;
    uint32_t siblingPosition;  // + 1; 0 for none
  };

  Impl(Writer& writer, ElfOutputServices& output, const Description& description)
      : writer(writer), output(output), description(description) {}

  Section InfoSection();
  Entry TopEntry(const KbLabel& address, uint32_t size);
  // The abbreviation code and the values in their DWARF forms; answers where the values begin.
  size_t Encode(Entry& entry, ByteVector& out, bool record);
  void Insert(Entry& entry, const std::string& publicName, bool record);
  void Close();
  void Absorb(const Entry& entry, const ByteVector& out, size_t from);
  void NoteDependency(const UnitRecord& referenced);
  void PutSectionOffset(ByteVector& out, Section section, uint32_t value, bool record);
  Section JoinedSection(const char* name);
  Section LocationLists();
  Section RangeLists();

  Writer& writer;
  ElfOutputServices& output;
  Description description;
  UnitRecord* record = nullptr;
  EntryRef top = nullptr;
  ByteVector entries;  // ".debug_info" without the header, in the object's byte order
  size_t placeholderSize = 0;
  Section macroInfo, locationLists, rangeLists;
  std::vector<std::pair<uint32_t, EntryRef>> fixups;
  std::vector<AddressRelocation> addressRelocations;
  std::vector<SectionRelocation> sectionRelocations;
  std::vector<OpenEntry> open;
  ByteVector publicNames;
};

Section Writer::CompilationUnit::Impl::InfoSection() {
  if (!record->info)
    record->info = writer.object_.AddSection(".debug_info", ElfObject::kShtProgbits, record->signature != nullptr, 0, 0);
  return record->info;
}

Section Writer::CompilationUnit::Impl::JoinedSection(const char* name) {
  Section section = writer.object_.AddSection(name, ElfObject::kShtProgbits, false, 0, 0);
  section.JoinGroupOf(InfoSection());
  return section;
}

Writer::Entry Writer::CompilationUnit::Impl::TopEntry(const KbLabel& address, uint32_t size) {
  Entry entry(top, kCompileUnit, true);
  entry.AddString(kName, description.name);
  entry.AddString(kProducer, description.producer);
  if (description.language != 0) entry.AddData1(kLanguage, description.language);
  if (description.hasCodeRange) {
    entry.AddAddress(kLowPc, address, 0);
    entry.AddAddress(kHighPc, address, size);
  }
  entry.AddLineInfo(static_cast<bool>(description.lineHolder->VendorLineSection()), description.sequenceEntry);
  if (!description.hasCodeRange) entry.AddMacroInfo();
  return entry;
}

void Writer::CompilationUnit::Impl::NoteDependency(const UnitRecord& referenced) {
  if (record->signature) record->signature->AbsorbReference({referenced.number, referenced.signature.get(), nullptr});
}

void Writer::CompilationUnit::Impl::PutSectionOffset(ByteVector& out, Section section, uint32_t value, bool record) {
  if (record) sectionRelocations.push_back({int64_t(out.Size()), section});
  out.AppendVector(U32Bytes(value, writer.littleEndian_));
}

Section Writer::CompilationUnit::Impl::LocationLists() {
  if (!locationLists) locationLists = JoinedSection(".debug_loc");
  return locationLists;
}

Section Writer::CompilationUnit::Impl::RangeLists() {
  if (!rangeLists) rangeLists = JoinedSection(".debug_ranges");
  return rangeLists;
}

size_t Writer::CompilationUnit::Impl::Encode(Entry& entry, ByteVector& out, bool record) {
  const bool little = writer.littleEndian_;
  OgKobinPutULeb128(writer.AbbreviationCode(entry.abbreviation_), out);
  const size_t valuesStart = out.Size();
  const uint8_t* cursor = entry.values_.Data();
  for (const auto& [attribute, form] : entry.abbreviation_.attributes) {
    switch (form) {
      case kAddr: {
        const KbLabel address = GetTaggedAddress(&cursor);
        if (attribute == kPseudoAttribute) {
          if (record) addressRelocations.push_back({uint32_t(out.Size()), 0, 0, true, address});
          break;
        }
        const auto addend = uint32_t(OgKobinGetULeb128(&cursor));
        if (record) addressRelocations.push_back({uint32_t(out.Size()), 0, 4, true, address});
        out.AppendVector(U32Bytes(addend, little));
        break;
      }
      case kData1:
        out.Push(GetByte(&cursor));
        break;
      case kData2: {
        const uint32_t high = GetByte(&cursor);
        PutU16(out, high << 8 | GetByte(&cursor), little);
        break;
      }
      case kData4:
        switch (GetByte(&cursor)) {
          case 1:
            out.AppendVector(U32Bytes(OgKobinGetU32(&cursor), little));
            break;
          case 2:
            PutSectionOffset(out, description.lineHolder->LineSection(), 0, record);
            break;
          case 3:
            PutSectionOffset(out, description.lineHolder->VendorLineSection(), 0, record);
            break;
          case 4:
            PutSectionOffset(out, macroInfo, 0, record);
            break;
          case 5:
            PutSectionOffset(out, LocationLists(), uint32_t(OgKobinGetULeb128(&cursor)), record);
            break;
          case 6:
            PutSectionOffset(out, RangeLists(), uint32_t(OgKobinGetULeb128(&cursor)), record);
            break;
          default:
            Unexpected("ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected data4 attribute form");
        }
        break;
      case kString: {
        const auto length = size_t(OgKobinGetULeb128(&cursor));
        out.AppendBytes(cursor, length);
        cursor += length;
        out.Push(0);
        break;
      }
      case kBlock:
        switch (GetByte(&cursor)) {
          case 1: {
            const uint64_t length = OgKobinGetULeb128(&cursor);
            OgKobinPutULeb128(length, out);
            out.AppendBytes(cursor, size_t(length));
            cursor += length;
            break;
          }
          case 2: {
            const ElfInstrData& block = entry.codeBlocks_.at(size_t(OgKobinGetULeb128(&cursor)));
            ElfSectionBytes bytes(little);
            block.WriteTo(bytes);
            OgKobinPutULeb128(bytes.Size(), out);
            const auto first = uint32_t(out.Size());
            out.AppendVector(bytes.Bytes());
            if (!record) break;
            for (size_t i = 0; i < block.RelocationCount(); ++i) {
              const ElfInstrData::Relocation relocation = block.RelocationAt(i);
              addressRelocations.push_back(
                  {first + relocation.offset, relocation.type, relocation.fieldSize, true, relocation.target});
            }
            break;
          }
          default:
            Unexpected("ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected block attribute form");
        }
        break;
      case kSData:
        // Sign-extended from the low 32 bits.
        OgKobinPutSLeb128(int64_t(int32_t(uint32_t(OgKobinGetSLeb128(&cursor)))), out);
        break;
      case kUData:
      case kRefUData:
        OgKobinPutULeb128(uint32_t(OgKobinGetULeb128(&cursor)), out);
        break;
      case kRefAddr: {
        const uint8_t kind = GetByte(&cursor);
        const UnitRecord& target = writer.units_.at(size_t(OgKobinGetULeb128(&cursor)));
        const auto value = uint32_t(OgKobinGetULeb128(&cursor));
        if (kind != 1 && kind != 2)
          Unexpected("ElfDebugInfoWriter::CompilationUnit::Impl::Insert unexpected ref_addr attribute form");
        if (kind == 1 && record) fixups.emplace_back(uint32_t(out.Size()), &writer.entries_.at(value));
        PutSectionOffset(out, target.info, kind == 1 ? 0 : value, record);
        if (record) NoteDependency(target);
        break;
      }
      case kRef4:
        switch (GetByte(&cursor)) {
          case 1: {
            const auto number = size_t(OgKobinGetULeb128(&cursor));
            if (record) fixups.emplace_back(uint32_t(out.Size()), &writer.entries_.at(number));
            out.AppendVector(U32Bytes(0, little));
            break;
          }
          case 2:
            if (!open.empty()) open.back().siblingPosition = uint32_t(out.Size()) + 1;
            out.AppendVector(U32Bytes(0, little));
            break;
          default:
            Unexpected("ElfDebugInfoWriter::CompilationUnit::Impl::Insert unexpected ref4 attribute form");
        }
        break;
      case kIndirect: {
        const UnitRecord& target = writer.units_.at(size_t(OgKobinGetULeb128(&cursor)));
        if (record) {
          sectionRelocations.push_back({-1, target.info});
          NoteDependency(target);
        }
        break;
      }
      default:
        Unexpected("ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected attribute form");
    }
  }
  return valuesStart;
}

void Writer::CompilationUnit::Impl::Absorb(const Entry& entry, const ByteVector& out, size_t from) {
  if (record->signature)
    record->signature->AbsorbEntry(entry.abbreviation_.children != 0, entry.abbreviation_.tag, out.Data() + from,
                                   out.Size() - from);
}

void Writer::CompilationUnit::Impl::Insert(Entry& entry, const std::string& publicName, bool record) {
  InfoSection();
  const auto offset = uint32_t(entries.Size());
  open.push_back({offset, publicName, 0});
  entry.reference_->placed = true;
  entry.reference_->value = offset + kHeaderSize;
  Absorb(entry, entries, Encode(entry, entries, record));
  if (entry.abbreviation_.children == 0) Close();
}

void Writer::CompilationUnit::Impl::Close() {
  const OpenEntry closed = open.back();
  open.pop_back();
  const bool little = writer.littleEndian_;
  if (!closed.publicName.empty()) {
    publicNames.AppendVector(U32Bytes(closed.offset + kHeaderSize, little));
    publicNames.AppendString(closed.publicName);
    publicNames.Push(0);
  }
  if (closed.siblingPosition != 0)
    entries.PutAt(closed.siblingPosition - 1, U32Bytes(uint32_t(entries.Size()) + kHeaderSize, little));
}

Writer::CompilationUnit::CompilationUnit(Writer& writer, ElfOutputServices& output, const Description& description)
    : impl_(std::make_unique<Impl>(writer, output, description)) {
  Impl& impl = *impl_;
  UnitRecord& record = writer.units_.emplace_back();
  record.number = uint32_t(writer.units_.size() - 1);
  if (!description.signatureName.empty()) record.signature = std::make_unique<ElfUnitSignature>(description.signatureName);
  impl.record = &record;
  impl.top = NewEntryReference();
  Entry placeholder = impl.TopEntry(KbLabel(), 0);
  impl.Insert(placeholder, "", false);
  impl.placeholderSize = impl.entries.Size();
  if (record.signature) {
    // The group's signature symbol also stands for the section in every reference to it.
    ElfObject::Symbol* symbol = writer.object_.AddDefinedSymbol(description.signatureName, ElfObject::kStbGlobal,
                                                                ElfObject::kSttNotype, record.info, 0, 0);
    record.info.SetSectionSymbol(symbol);
    record.info.SetGroupSignature(symbol);
    record.groupSymbol = symbol;
  }
}

Writer::CompilationUnit::~CompilationUnit() = default;

Writer::EntryRef Writer::CompilationUnit::NewEntryReference() {
  Impl& impl = *impl_;
  EntrySlot& slot = impl.writer.entries_.emplace_back();
  slot.value = uint32_t(impl.writer.entries_.size() - 1);
  slot.unit = impl.record;
  return &slot;
}

void Writer::CompilationUnit::Insert(Entry& entry, const std::string& publicName) {
  impl_->Insert(entry, publicName, true);
}

void Writer::CompilationUnit::EndChildren() {
  Impl& impl = *impl_;
  if (impl.open.empty()) return;
  impl.entries.Push(0);
  impl.Close();
}

void Writer::CompilationUnit::AddDeclPosition(Entry& entry, const DiSourcePosition& position) {
  AddPosition(entry, position, kDeclFile, kDeclLine, kDeclColumn);
}

void Writer::CompilationUnit::AddCallPosition(Entry& entry, const DiSourcePosition& position) {
  AddPosition(entry, position, kCallFile, kCallLine, kCallColumn);
}

void Writer::CompilationUnit::AddPosition(Entry& entry, const DiSourcePosition& position, uint32_t file, uint32_t line,
                                          uint32_t column) {
  if (position.IsNone()) return;
  entry.AddUData(file, impl_->description.lineHolder->FileNumber(position.File()));
  entry.AddUData(line, position.LineNumber());
  entry.AddUData(column, position.Column());
}

Section Writer::CompilationUnit::LocationListSection() { return impl_->LocationLists(); }
Section Writer::CompilationUnit::RangeListSection() { return impl_->RangeLists(); }
Writer::EntryRef Writer::CompilationUnit::TopEntry() const { return impl_->top; }
uint8_t Writer::CompilationUnit::ByteOrder() const { return impl_->writer.littleEndian_ ? 1 : 0; }
bool Writer::CompilationUnit::HasSignature() const { return impl_->record->signature != nullptr; }

void Writer::CompilationUnit::Finish(const KbLabel& codeAddress, uint32_t size) {
  Impl& impl = *impl_;
  ElfObject& object = impl.writer.object_;
  const bool little = impl.writer.littleEndian_;
  const uint32_t alignment = object.FileAlignment();
  const Section info = impl.InfoSection();
  EndChildren();

  Section group;
  if (!codeAddress.IsEmpty()) {
    group = impl.output.PartOf(codeAddress.Number()).section;
    if (group) {
      for (Section section : {info, impl.locationLists, impl.rangeLists})
        if (section) section.JoinGroupOf(group);
    }
  } else if (impl.record->signature) {
    group = info;
  }
  if (!impl.description.hasCodeRange) impl.macroInfo = impl.output.MacInfoSection();

  // The top entry again, now with its code range and recording what it refers to; it has the
  // placeholder's size.
  ByteVector unit;
  Entry top = impl.TopEntry(codeAddress, size);
  impl.Absorb(top, unit, impl.Encode(top, unit, true));
  if (unit.Size() != impl.placeholderSize)
    FatalGeneralError("ElfDebugInfoWriter::CompilationUnit::Finish: the top entry changed its size");
  unit.AppendBytes(impl.entries.Data() + unit.Size(), impl.entries.Size() - unit.Size());
  for (const auto& [position, target] : impl.fixups) unit.PutAt(position, U32Bytes(target->value, little));

  ElfSectionBytes& data = info.Data();
  data.PutU32(RoundUp(uint32_t(impl.entries.Size()) + 7, alignment));
  data.PutU16(3);
  info.AddRelocHere(impl.writer.absoluteRelocation_, object.SectionSymbol(impl.writer.AbbreviationSection()), 0);
  data.PutU32(0);
  data.PutByte(4);
  data.AppendBytes(unit.Data(), unit.Size());
  object.Align(info, 0);

  for (const Impl::AddressRelocation& relocation : impl.addressRelocations) {
    const uint8_t type = relocation.type != 0    ? relocation.type
                         : relocation.size != 0 ? impl.writer.absoluteRelocation_
                                                : impl.writer.linkOnlyRelocation_;
    info.AddReloc(relocation.offset + kHeaderSize, type,
                  impl.output.RelocatableSymbol(relocation.address, true, relocation.preferLocal), 0);
  }
  for (const Impl::SectionRelocation& relocation : impl.sectionRelocations) {
    const bool dependency = relocation.offset < 0;
    info.AddReloc(dependency ? kHeaderSize : uint32_t(relocation.offset) + kHeaderSize,
                  dependency ? impl.writer.linkOnlyRelocation_ : impl.writer.absoluteRelocation_,
                  object.SectionSymbol(relocation.section), 0);
  }

  if (impl.publicNames.Empty()) return;
  impl.publicNames.AppendVector(U32Bytes(0, little));
  Section names = object.AddSectionInGroupOf(".debug_pubnames", group ? group : info);
  ElfSectionBytes& out = names.Data();
  out.PutU32(RoundUp(uint32_t(impl.publicNames.Size()) + 10, alignment));
  out.PutU16(2);
  names.AddRelocHere(impl.writer.absoluteRelocation_, object.SectionSymbol(info), 0);
  out.PutU32(0);
  out.PutU32(info.DataSize());
  out.AppendBytes(impl.publicNames.Data(), impl.publicNames.Size());
  object.Align(names, 0);
}
