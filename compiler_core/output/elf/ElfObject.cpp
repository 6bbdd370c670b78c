// The ELF object file: construction of the fixed sections, the section and symbol records,
// and the one-pass writer (symbol indices, tables, layout, header, data, section headers).
#include "compiler_core/output/elf/ElfObject.h"

#include <algorithm>
#include <deque>
#include <map>
#include <ostream>
#include <vector>

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Builds a 32-bit relocatable ELF file in memory and writes it to a stream in a single pass.
// Callers gather sections, symbols and relocations through light handles and pointers into one
// shared state object, whose deques keep those references valid as they grow. Relocations stay
// symbolic until writing, because symbol indices are known only once local symbols have been put
// before the others. Writing then runs in a fixed order: symbols, relocations, section names,
// offsets, and last the bytes, each step using results of the earlier ones. It appends to the
// tables it writes, so it can run just once per object.
constexpr uint32_t kElfHeaderSize = 52;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kSymbolSize = 16;
constexpr uint32_t kRelSize = 8;
constexpr uint32_t kRelaSize = 12;
constexpr uint32_t kGrpComdat = 1;
// Section indices from here up are reserved in the 16-bit header and symbol fields. A larger index
// or count has to be stored elsewhere, which MkSymbol and Write do.
constexpr uint32_t kShnLoreserve = 0xFF00;
constexpr uint16_t kShnAbs = 0xFFF1;
constexpr uint16_t kShnCommon = 0xFFF2;
constexpr uint16_t kShnXindex = 0xFFFF;
// Must match the order of the NewSection calls in the constructor. Relocation sections and the
// extended index table use it as their link.
constexpr uint32_t kSymtabIndex = 2;

struct Relocation {
  uint32_t offset;
  uint8_t type;
  // May be null, which is written as symbol index 0. Kept as a pointer because the index is not
  // final until Write.
  ElfObject::Symbol* symbol;
  // Holds a negative value in sign-extended 64-bit form; WriteRelocations checks that it fits in a
  // word.
  uint64_t addend;
};

}  // namespace

struct ElfObject::SectionRecord {
  SectionRecord(ElfObject::Impl& owner, std::string name, uint32_t index, uint32_t type, uint32_t link,
                uint32_t entrySize, bool littleEndian)
      : owner(owner), name(std::move(name)), type(type), link(link), entrySize(entrySize), data(littleEndian),
        index(index) {}

  ElfObject::Impl& owner;
  std::string name;
  // Offset of the name in .shstrtab, filled in by Write once all sections exist.
  uint32_t shName = 0;
  uint32_t type;
  uint32_t flags = 0;
  uint32_t address = 0;
  uint32_t fileOffset = 0;
  // Reaches the section header only while data is empty; once there are data bytes their count
  // wins.
  uint32_t declaredSize = 0;
  uint32_t link;
  uint32_t info = 0;
  uint32_t alignment = 0;
  uint32_t entrySize;
  ElfSectionBytes data;
  uint32_t index;
  // Fixes the name, type and entry size of the relocation section when that is made, so it has to
  // be set before the first relocation.
  bool usesAddends = false;
  SectionRecord* relocationSection = nullptr;
  Symbol* sectionSymbol = nullptr;
  // The .group record this section is a member of, or null. The signature is stored on that group
  // record, not on the member.
  SectionRecord* group = nullptr;
  std::string markerName;
  std::vector<Relocation> relocations;
  Symbol* groupSignature = nullptr;
};

struct ElfObject::Impl {
  Impl(ElfObject& self, bool littleEndian, uint32_t headerFlags, uint16_t machine, uint16_t fileAlignment)
      : self(self), littleEndian(littleEndian), headerFlags(headerFlags),
        fileAlignment(fileAlignment == 0 ? uint16_t{1} : fileAlignment), machine(machine) {}

  // The index is the number of sections so far, so a section's index is its position in the deque
  // and never changes. The deque keeps the returned reference valid when more sections are added.
  SectionRecord& NewSection(const std::string& name, uint32_t type, uint32_t link, uint32_t entrySize) {
    return sections.emplace_back(*this, name, static_cast<uint32_t>(sections.size()), type, link, entrySize,
                                 littleEndian);
  }

  void MkSymbol(Symbol& symbol);
  void WriteRelocations(SectionRecord& section);
  void WriteSectionHeader(const SectionRecord& section, ElfSectionBytes& out);
  // Rounds up to a multiple of fileAlignment: with 4, a size of 5 gives (5 + 3) / 4 * 4 = 8. The
  // constructor turns an alignment of 0 into 1, so the division is defined and 1 means no padding.
  uint32_t PaddedSize(size_t size) const { return static_cast<uint32_t>((size + fileAlignment - 1) / fileAlignment * fileAlignment); }

  ElfObject& self;
  bool littleEndian;
  uint32_t headerFlags;
  uint16_t fileAlignment;
  uint16_t machine;
  std::deque<SectionRecord> sections;
  std::deque<Symbol> symbols;
  SectionRecord* shstrtab = nullptr;
  SectionRecord* symtab = nullptr;
  SectionRecord* strtab = nullptr;
  SectionRecord* symtabShndx = nullptr;
  std::map<std::string, uint32_t> sectionNameOffsets;
  std::map<std::string, uint32_t> stringOffsets;
  // Also the index of the next symbol; it is 1 after construction, when just the null symbol has
  // been written.
  uint32_t symbolsWritten = 0;
};

// Section handles --------------------------------------------------------------------------

uint32_t ElfObject::Section::Index() const { return record_->index; }
const std::string& ElfObject::Section::Name() const { return record_->name; }
uint32_t ElfObject::Section::Type() const { return record_->type; }
uint32_t ElfObject::Section::Flags() const { return record_->flags; }
// Replaces the whole word. For a section in a group the new value must include kShfGroup, or the
// mark set on joining is lost.
void ElfObject::Section::SetFlags(uint32_t flags) const { record_->flags = flags; }
uint32_t ElfObject::Section::Link() const { return record_->link; }
void ElfObject::Section::SetLink(uint32_t link) const { record_->link = link; }
uint32_t ElfObject::Section::Info() const { return record_->info; }
uint32_t ElfObject::Section::Address() const { return record_->address; }
void ElfObject::Section::SetAddress(uint32_t address) const { record_->address = address; }
uint32_t ElfObject::Section::Alignment() const { return record_->alignment; }
// Recorded in the section header only; neither the data nor the file offset is moved to suit it.
void ElfObject::Section::SetAlignment(uint32_t alignment) const { record_->alignment = alignment; }
uint32_t ElfObject::Section::DeclaredSize() const { return record_->declaredSize; }
void ElfObject::Section::SetDeclaredSize(uint32_t size) const { record_->declaredSize = size; }
ElfSectionBytes& ElfObject::Section::Data() const { return record_->data; }
uint32_t ElfObject::Section::DataSize() const { return static_cast<uint32_t>(record_->data.Size()); }
bool ElfObject::Section::UsesAddends() const { return record_->usesAddends; }
ElfObject::Symbol* ElfObject::Section::SectionSymbol() const { return record_->sectionSymbol; }
void ElfObject::Section::SetSectionSymbol(Symbol* symbol) const { record_->sectionSymbol = symbol; }

// Orders handles of one object by creation, since indices grow with each new section. An empty
// handle ranks as 0 without its null record being read.
std::strong_ordering operator<=>(const ElfObject::Section& a, const ElfObject::Section& b) {
  const uint32_t left = a ? a.Index() : 0;
  const uint32_t right = b ? b.Index() : 0;
  return left <=> right;
}

// Setting the form again to its present value is allowed at any time. A change after the first
// relocation is fatal, because AddReloc has by then made a .rel or .rela section with a matching
// entry size.
void ElfObject::Section::SetRela(bool rela) const {
  if (!record_->relocations.empty() && record_->usesAddends != rela)
    FatalGeneralErrorF("ElfObject::Section %s needs a mix of REL and RELA relocations", record_->name.c_str());
  record_->usesAddends = rela;
}

void ElfObject::Section::JoinGroupOf(Section other) const {
  if (!other || !other.record_->group) return;
  record_->flags |= kShfGroup;
  record_->group = other.record_->group;
  // Group data is a flag word followed by one index word per member, so joining means appending
  // this section's index.
  record_->group->data.PutU32(record_->index);
}

bool ElfObject::Section::GroupLacksSignature() const {
  return record_->group != nullptr && record_->group->groupSignature == nullptr;
}

// Each call replaces the earlier signature, so a caller that wants the first symbol to stay asks
// GroupLacksSignature beforehand. The symbol must belong to this object, since Write gives it the
// index that goes into the group's header.
void ElfObject::Section::SetGroupSignature(Symbol* symbol) const {
  if (record_->group) record_->group->groupSignature = symbol;
}

// Compares with the last name only: adding x, x, y, x makes three symbols. As the stored name
// starts out empty, an empty name adds nothing at first.
void ElfObject::Section::AddMarkerSymbol(const std::string& name) const {
  if (name == record_->markerName) return;
  record_->owner.self.AddSymbol(name, DataSize(), 0, kStbLocal, kSttNotype, Symbol::kSectionRelative, record_->index);
  record_->markerName = name;
}

// Only records the relocation; its entry is encoded in WriteRelocations. Asking for the relocation
// section now gives that section its index at the first relocation instead of during writing.
ElfSectionBytes& ElfObject::Section::AddReloc(uint32_t offset, uint8_t type, Symbol* symbol, uint64_t addend) const {
  record_->relocations.push_back({offset, type, symbol, addend});
  return record_->owner.self.RelocSection(*this).Data();
}

// The offset is the present data size, so call this before appending the bytes of the field to be
// patched.
ElfSectionBytes& ElfObject::Section::AddRelocHere(uint8_t type, Symbol* symbol, uint64_t addend) const {
  return AddReloc(DataSize(), type, symbol, addend);
}

// The object ---------------------------------------------------------------------------------

ElfObject::ElfObject(const std::string& fileName, const std::string& comment1, const std::string& comment2,
                     bool littleEndian, uint32_t headerFlags, uint16_t machine, uint16_t fileAlignment)
    : impl_(std::make_unique<Impl>(*this, littleEndian, headerFlags, machine, fileAlignment)) {
  // The order of these calls fixes the indices: null section 0, .shstrtab 1, .symtab 2, .strtab 3.
  // The link of .symtab is given as 3 before .strtab exists.
  impl_->NewSection("", kShtNull, 0, 0);
  impl_->shstrtab = &impl_->NewSection(".shstrtab", kShtStrtab, 0, 0);
  // Offset 0 must be an empty string, because AddString answers 0 for empty text.
  impl_->shstrtab->data.PutByte(0);
  impl_->symtab = &impl_->NewSection(".symtab", kShtSymtab, kSymtabIndex + 1, kSymbolSize);
  impl_->strtab = &impl_->NewSection(".strtab", kShtStrtab, 0, 0);
  impl_->strtab->data.PutByte(0);
  Symbol null("", 0, 0, kStbLocal, kSttNotype, Symbol::kUndefined, 0);
  // Written straight into .symtab and not kept in symbols, so index 0 is taken before Write
  // numbers the rest.
  impl_->MkSymbol(null);
  if (!comment1.empty() || !comment2.empty()) {
    ElfSectionBytes& comment = impl_->NewSection(".comment", kShtProgbits, 0, 0).data;
    comment.PutCString(comment1);
    comment.PutCString(comment2);
  }
  // Added before the caller can add symbols, so it becomes the first local after the null symbol,
  // index 1.
  if (!fileName.empty()) AddSymbol(fileName, 0, 0, kStbLocal, kSttFile, Symbol::kAbsolute, 0);
}

ElfObject::~ElfObject() = default;

ElfObject::Section ElfObject::AddSection(const std::string& name, uint32_t type, bool comdat, uint32_t link,
                                        uint32_t entrySize) {
  SectionRecord* group = nullptr;
  if (comdat) {
    // Made before its member, as ELF expects a group's header to precede those of its members. If
    // the group gets index 5, the section gets 6 and the group data holds the words 1 and 6.
    group = &impl_->NewSection(".group", kShtGroup, 0, 4);
    group->data.PutU32(kGrpComdat);
  }
  SectionRecord& section = impl_->NewSection(name, type, link, entrySize);
  if (group) {
    section.flags |= kShfGroup;
    section.group = group;
    group->data.PutU32(section.index);
  }
  return Section(&section);
}

ElfObject::Section ElfObject::AddSectionInGroupOf(const std::string& name, Section other) {
  Section section = AddSection(name, kShtProgbits, false, 0, 0);
  section.JoinGroupOf(other);
  return section;
}

// An index past the last section throws std::out_of_range.
ElfObject::Section ElfObject::SectionAt(uint32_t index) const { return Section(&impl_->sections.at(index)); }
uint32_t ElfObject::SectionCount() const { return static_cast<uint32_t>(impl_->sections.size()); }
ElfObject::Section ElfObject::SymbolTable() const { return Section(impl_->symtab); }
ElfObject::Section ElfObject::StringTable() const { return Section(impl_->strtab); }
ElfObject::Section ElfObject::SectionNameTable() const { return Section(impl_->shstrtab); }
uint16_t ElfObject::FileAlignment() const { return impl_->fileAlignment; }
bool ElfObject::LittleEndian() const { return impl_->littleEndian; }

// The form is read only when the section is made; later calls return the same one. For .text at
// index 5 with addends, this makes .rela.text with info 5 and a link to .symtab.
ElfObject::Section ElfObject::RelocSection(Section section) {
  SectionRecord& target = *section.record_;
  if (!target.relocationSection) {
    // An ordinary section: it joins no group, even when its target is in one.
    target.relocationSection = target.usesAddends
                                   ? &impl_->NewSection(".rela" + target.name, kShtRela, kSymtabIndex, kRelaSize)
                                   : &impl_->NewSection(".rel" + target.name, kShtRel, kSymtabIndex, kRelSize);
    target.relocationSection->info = target.index;
  }
  return Section(target.relocationSection);
}

// The pointer stays valid as more symbols are added, because the deque does not move its elements.
// Names are not checked for duplicates, so each call makes a new symbol.
ElfObject::Symbol* ElfObject::AddSymbol(const std::string& name, uint32_t value, uint32_t size, uint8_t binding,
                                        uint8_t type, uint8_t attribute, uint32_t sectionIndex) {
  return &impl_->symbols.emplace_back(Symbol(name, value, size, binding, type, attribute, sectionIndex));
}

ElfObject::Symbol* ElfObject::AddDefinedSymbol(const std::string& name, uint8_t binding, uint8_t type, Section section,
                                               uint32_t value, uint32_t size) {
  return AddSymbol(name, value, size, binding, type, Symbol::kSectionRelative, section.Index());
}

ElfObject::Symbol* ElfObject::AddAbsoluteSymbol(const std::string& name, uint8_t binding, uint8_t type,
                                                uint32_t value, uint32_t size) {
  return AddSymbol(name, value, size, binding, type, Symbol::kAbsolute, 0);
}

ElfObject::Symbol* ElfObject::AddUndefinedSymbol(const std::string& name, uint8_t binding, uint8_t type,
                                                 uint32_t value, uint32_t size) {
  return AddSymbol(name, value, size, binding, type, Symbol::kUndefined, 0);
}

// Section-relative with index 0 yields the same st_shndx as kUndefined, though RelocationAttribute
// still tells the two apart.
ElfObject::Symbol* ElfObject::AddExternalSymbol(const std::string& name, uint8_t type, bool weak) {
  return AddSymbol(name, 0, 0, weak ? kStbWeak : kStbGlobal, type, Symbol::kSectionRelative, 0);
}

// Section names may repeat, so the index is added to tell the symbols apart: two .text sections at
// 5 and 7 give .text5 and .text7. A symbol set earlier with SetSectionSymbol is returned as it is.
ElfObject::Symbol* ElfObject::SectionSymbol(Section section) {
  if (!section.SectionSymbol())
    section.SetSectionSymbol(AddDefinedSymbol(section.Name() + std::to_string(section.Index()), kStbLocal,
                                              kSttSection, section, 0, 0));
  return section.SectionSymbol();
}

// Pass the section name table or the symbol string table; each has its own map of offsets. The
// offset is taken before the text is appended, so it points at the first character. The first text
// added gets offset 1, after the leading zero byte.
uint32_t ElfObject::AddString(const std::string& text, Section stringSection) {
  if (text.empty()) return 0;
  auto& offsets = stringSection.record_ == impl_->shstrtab ? impl_->sectionNameOffsets : impl_->stringOffsets;
  auto [entry, added] = offsets.try_emplace(text, stringSection.DataSize());
  if (added) stringSection.Data().PutCString(text);
  return entry->second;
}

// The fill bytes become part of the section and count in its size, unlike the zeros Write puts
// between sections. With an alignment of 4, a size of 6 gains two bytes.
void ElfObject::Align(Section section, uint8_t fill) {
  while (section.DataSize() % impl_->fileAlignment != 0) section.Data().PutByte(fill);
}

// Writing ------------------------------------------------------------------------------------

void ElfObject::Impl::MkSymbol(Symbol& symbol) {
  const uint32_t index = symbolsWritten++;
  symbol.index_ = static_cast<int32_t>(index);
  uint32_t shndx;
  switch (symbol.attribute_) {
    case Symbol::kAbsolute: shndx = kShnAbs; break;
    case Symbol::kCommon: shndx = kShnCommon; break;
    case Symbol::kUndefined: shndx = 0; break;
    case Symbol::kSectionRelative: shndx = symbol.sectionIndex_; break;
    default: FatalGeneralError("ElfOutput::Impl::MkSymbol: Unknown symbol relocation attribute");
  }
  // The attribute is tested too, since the absolute and common markers also lie in the reserved
  // range but are meant literally and must not go through the extended table.
  const bool extended = symbol.attribute_ == Symbol::kSectionRelative && shndx >= kShnLoreserve;
  if (extended && !symtabShndx) {
    symtabShndx = &NewSection(".symtab_shndx", kShtSymtabShndx, kSymtabIndex, 4);
    // Backfills a zero for each symbol already written, the null symbol included. If symbol 5 is
    // the first to need the table, words 0 to 4 are zero and its section index becomes word 5.
    for (uint32_t i = 0; i < index; ++i) symtabShndx->data.PutU32(0);
  }
  // Once the table exists it holds one word per symbol, so readers can index it by symbol.
  if (symtabShndx) symtabShndx->data.PutU32(extended ? shndx : 0);

  ElfSectionBytes& out = symtab->data;
  out.PutU32(self.AddString(symbol.name_, Section(strtab)));
  out.PutU32(symbol.value_);
  out.PutU32(symbol.size_);
  // Binding in the high four bits, type in the low four: a global function gives 1 << 4 | 2 =
  // 0x12.
  out.PutByte(static_cast<uint8_t>(symbol.binding_ << 4 | (symbol.type_ & 0xF)));
  out.PutByte(0);
  out.PutU16(extended ? kShnXindex : shndx);
  // The table's info must be one more than the index of the last local symbol. This holds because
  // Write passes all locals first: the null symbol and three locals give 4.
  if (symbol.binding_ == kStbLocal) symtab->info = index + 1;
}

// Needs final symbol indices, so it runs after the symbols are written. Sections without
// relocations return early and gain no empty relocation section.
void ElfObject::Impl::WriteRelocations(SectionRecord& section) {
  if (section.relocations.empty()) return;
  ElfSectionBytes& out = self.RelocSection(Section(&section)).Data();
  for (const Relocation& relocation : section.relocations) {
    const uint32_t symbolIndex = relocation.symbol ? static_cast<uint32_t>(relocation.symbol->index_) : 0;
    out.PutU32(relocation.offset);
    // The symbol index takes the upper 24 bits and the type the low 8: symbol 5 with type 2 gives
    // 0x502.
    out.PutU32(symbolIndex << 8 | relocation.type);
    if (!section.usesAddends) {
      // A REL entry has no addend field, so a non-zero addend would be lost silently; stopping
      // here prevents that.
      if (relocation.addend != 0) FatalGeneralError("ElfObject::Section: non-zero addend not allowed");
      continue;
    }
    // An Elf32 addend is a signed word: an address before its symbol has a negative one.
    const auto addend = static_cast<int64_t>(relocation.addend);
    // Accepts signed and unsigned words alike: -4 is stored as 0xFFFFFFFC, and 0xFFFFFFFC given as
    // a positive value is stored the same way.
    if (addend < INT32_MIN || addend > int64_t(UINT32_MAX))
      FatalGeneralError("ElfObject::Section: addend out of range for Elf32");
    out.PutU32(static_cast<uint32_t>(relocation.addend));
  }
}

void ElfObject::Impl::WriteSectionHeader(const SectionRecord& section, ElfSectionBytes& out) {
  uint32_t link = section.link;
  uint32_t info = section.info;
  // Resolved this late because the signature's index is not known when the group is made. Only
  // group records have a signature, so other sections keep their own link and info.
  if (section.groupSignature) {
    link = symtab->index;
    info = static_cast<uint32_t>(section.groupSignature->index_);
  }
  if (section.type == kShtGroup && info == 0) FatalGeneralError("ElfOutput::Write: No group signature symbol set.");
  out.PutU32(section.shName);
  out.PutU32(section.type);
  out.PutU32(section.flags);
  out.PutU32(section.address);
  out.PutU32(section.fileOffset);
  out.PutU32(section.data.Size() != 0 ? static_cast<uint32_t>(section.data.Size()) : section.declaredSize);
  out.PutU32(link);
  out.PutU32(info);
  out.PutU32(section.alignment);
  out.PutU32(section.entrySize);
}

void ElfObject::Write(std::ostream& stream) {
  Impl& impl = *impl_;
  // Numbering starts after the null symbol and puts locals first, as ELF requires. Adding local a,
  // global b and local c gives a = 1, c = 2 and b = 3. The MkSymbol loops below must visit symbols
  // in this same order.
  int32_t next = static_cast<int32_t>(impl.symbolsWritten);
  for (Symbol& symbol : impl.symbols)
    if (symbol.binding_ == kStbLocal) symbol.index_ = next++;
  for (Symbol& symbol : impl.symbols)
    if (symbol.binding_ != kStbLocal) symbol.index_ = next++;
  for (Symbol& symbol : impl.symbols)
    if (symbol.binding_ == kStbLocal) impl.MkSymbol(symbol);
  for (Symbol& symbol : impl.symbols)
    if (symbol.binding_ != kStbLocal) impl.MkSymbol(symbol);

  // Relocation sections made here are appended while the loop runs; they carry no relocations.
  for (size_t i = 0; i < impl.sections.size(); ++i) impl.WriteRelocations(impl.sections[i]);
  // Comes after the symbol and relocation steps, which may still add sections that need names. It
  // also has to precede the layout, because it makes .shstrtab grow.
  for (SectionRecord& section : impl.sections) section.shName = AddString(section.name, Section(impl.shstrtab));
  impl.shstrtab->data.PutByte(0);
  impl.strtab->data.PutByte(0);

  uint32_t offset = kElfHeaderSize;
  for (SectionRecord& section : impl.sections) {
    // All section data must be complete by now, since any later growth would shift the offsets
    // that follow. A section without data takes no room and shares its offset with the next one.
    section.fileOffset = offset;
    offset += impl.PaddedSize(section.data.Size());
    if (section.type == kShtProgbits && section.data.Size() == 0 && section.declaredSize != 0)
      section.type = kShtNobits;
  }
  const uint32_t sectionCount = static_cast<uint32_t>(impl.sections.size());
  const bool countInSectionZero = sectionCount >= kShnLoreserve;
  // Too many sections for the 16-bit count: the header then holds 0 and the real count goes into
  // the size field of section 0, which has no data and so writes its declared size.
  if (countInSectionZero) impl.sections[0].declaredSize = sectionCount;

  ElfSectionBytes header(impl.littleEndian);
  // The remaining bytes of the array are zero. The 1 after the magic means 32-bit, the next byte
  // gives the byte order (1 little, 2 big), and the last 1 is the ELF version.
  const uint8_t ident[16] = {0x7F, 'E', 'L', 'F', 1, static_cast<uint8_t>(impl.littleEndian ? 1 : 2), 1};
  header.AppendBytes(ident, sizeof ident);
  header.PutU16(1);  // relocatable
  header.PutU16(impl.machine);
  header.PutU32(1);
  header.PutU32(0);
  header.PutU32(0);
  // After the layout loop, offset is the end of the padded section data, where the section headers
  // start.
  header.PutU32(offset);
  header.PutU32(impl.headerFlags);
  header.PutU16(kElfHeaderSize);
  header.PutU16(32);  // the size of a program header, though there are none
  header.PutU16(0);
  header.PutU16(kSectionHeaderSize);
  header.PutU16(countInSectionZero ? 0 : sectionCount);
  header.PutU16(impl.shstrtab->index);
  header.Bytes().WriteTo(stream);

  static const uint8_t kZeros[256] = {};
  for (const SectionRecord& section : impl.sections) {
    section.data.Bytes().WriteTo(stream);
    // Must match the rounding used for the layout, or the stored offsets would be wrong. Zeros go
    // out in blocks of at most 256: a padding of 600 is written as 256, 256 and 88.
    size_t padding = impl.PaddedSize(section.data.Size()) - section.data.Size();
    for (; padding > 0; padding -= std::min(padding, sizeof kZeros))
      stream.write(reinterpret_cast<const char*>(kZeros), static_cast<std::streamsize>(std::min(padding, sizeof kZeros)));
  }
  ElfSectionBytes headers(impl.littleEndian);
  for (const SectionRecord& section : impl.sections) impl.WriteSectionHeader(section, headers);
  headers.Bytes().WriteTo(stream);
}
