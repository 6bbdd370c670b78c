// Reading an STM8 relocatable object. The reader trusts no number of the file: each header,
// table, string and index is checked before it is used, so a damaged object gives one message
// and never a read outside the bytes.
#include "compiler_core/output/elf/ElfReadFormatError.h"
#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/ObjectFile.h"
#include "tools/stm8link/Stm8Relocations.h"


namespace stm8link {
namespace {

constexpr uint32_t kElfHeaderSize = 52;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kSymbolSize = 16;
// From this value up, a 16-bit section index in a symbol is a code and not an index. Three of the
// codes are understood (absolute, common, extended) and ReadSymbols refuses the others.
constexpr uint16_t kShnLoreserve = 0xFF00;
constexpr uint16_t kElfShnAbs = 0xFFF1;
constexpr uint16_t kShnCommon = 0xFFF2;
constexpr uint16_t kShnXindex = 0xFFFF;
constexpr uint32_t kGrpComdat = 1;

// Big-endian reads from one span, with the file's name at hand for errors. U does no range check
// of its own, so a caller first proves the range with Fits or a size test. ObjectReader also wraps
// single sections in a Reader, and offsets then count from the start of that section.
class Reader {
public:
  Reader(std::string name, std::span<const uint8_t> bytes) : name_(std::move(name)), bytes_(bytes) {}

  [[noreturn]] void Fail(const std::string& text, uint64_t offset = 0) const {
    throw ElfRead::FormatError(name_, offset, text);
  }
  // Subtracts instead of adding offset and size, so large values cannot wrap round into range.
  // With 10 bytes, offset 8 and size 2 fit, while size 3 does not, because only 10 - 8 = 2 bytes
  // are left.
  bool Fits(uint64_t offset, uint64_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
  uint32_t U(uint64_t offset, int size) const {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes_[offset + i];
    return value;
  }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  const std::string& Name() const { return name_; }

private:
  std::string name_;
  std::span<const uint8_t> bytes_;
};

// Fills the caller's ObjectFile in passes, each relying on what the earlier ones checked. Every
// fault throws through Fail, so no half-read object is returned. Section data are spans into the
// input bytes, not copies, and stay valid only while the object's storage lives.
class ObjectReader {
public:
  // The Reader takes a copy of the name, so the object must have its name before this runs.
  ObjectReader(ObjectFile& object, std::span<const uint8_t> bytes) : object_(object), in_(object.name, bytes) {}

  // The order matters: names need the string table's data from the headers, symbols check their
  // section index against the section count, and relocations and groups check their symbol index
  // against the finished symbol list.
  void Read() {
    ReadHeader();
    ReadSectionHeaders();
    NameSections();
    ReadSymbols();
    for (uint32_t i = 0; i < object_.sections.size(); ++i) {
      const uint32_t type = object_.sections[i].type;
      if (type == kShtRel || type == kShtRela) ReadRelocations(i);
      if (type == kShtGroup) ReadGroup(i);
      if (object_.sections[i].name == ".zrn.rtmodel") ReadRuntimeModel(object_.sections[i]);
    }
  }

private:
  std::string What(uint32_t index) const {
    const Section& section = object_.sections[index];
    return "section " + std::to_string(index) + (section.name.empty() ? "" : " (" + section.name + ")");
  }

  void ReadHeader() {
    const std::span<const uint8_t> b = in_.Bytes();
    // The magic is tested before the length, so a short text file is called not an ELF file
    // instead of a cut-off one. Once the length test has passed, the fixed header fields can be
    // read without further checks, in ReadSectionHeaders too.
    if (b.size() < 4 || b[0] != 0x7F || b[1] != 'E' || b[2] != 'L' || b[3] != 'F') in_.Fail("not an ELF file");
    if (b.size() < kElfHeaderSize) in_.Fail("the ELF header (52 bytes) is past the end of the file (" + std::to_string(b.size()) + " bytes)");
    if (b[4] == 2) in_.Fail("EI_CLASS 2: an ELF64 file; only ELF32 objects are linked", 4);
    if (b[4] != 1) in_.Fail("EI_CLASS " + std::to_string(b[4]) + ": not an ELF32 file", 4);
    if (b[5] == 1) in_.Fail("EI_DATA 1: a little-endian file; STM8 objects are big-endian", 5);
    if (b[5] != 2) in_.Fail("EI_DATA " + std::to_string(b[5]) + ": not a big-endian file", 5);
    const uint32_t type = in_.U(16, 2);
    if (type != 1)
      in_.Fail("e_type " + std::to_string(type) + (type == 2 ? " (ET_EXEC)" : "") + ": not a relocatable object", 16);
    const uint32_t machine = in_.U(18, 2);
    if (machine != kMachineStm8)
      in_.Fail("e_machine " + std::to_string(machine) + ": not an STM8 object (machine 186)", 18);
  }

  void ReadSectionHeaders() {
    const uint32_t tableOffset = in_.U(32, 4);
    const uint32_t entrySize = in_.U(46, 2);
    uint32_t count = in_.U(48, 2);
    stringIndex_ = in_.U(50, 2);
    // An object without a section table is accepted: the sections stay empty and the later passes
    // find nothing to do.
    if (tableOffset == 0 && count == 0) return;
    if (entrySize != kSectionHeaderSize) in_.Fail("e_shentsize " + std::to_string(entrySize) + ": not 40", 46);
    // The first header is proved to be in the file before the count is known, because the real
    // count and string table index may have to be read from it.
    if (!in_.Fits(tableOffset, kSectionHeaderSize))
      in_.Fail("the section header table (e_shoff " + Hex(tableOffset) + ") is past the end of the file", 32);
    // Past 65,279 sections the count and the string table's index live in section 0.
    if (count == 0) count = in_.U(tableOffset + 20, 4);
    if (stringIndex_ == kShnXindex) stringIndex_ = in_.U(tableOffset + 24, 4);
    // The product is taken in 64 bits. In 32 bits, 107,374,183 entries of 40 bytes would wrap to
    // 24 and pass. This check also bounds the resize below by the size of the file.
    if (!in_.Fits(tableOffset, uint64_t(count) * kSectionHeaderSize))
      in_.Fail("the section header table (e_shoff " + Hex(tableOffset) + ", " + std::to_string(count) +
                   " entries) is past the end of the file",
               32);
    object_.sections.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t at = tableOffset + uint64_t(i) * kSectionHeaderSize;
      Section& s = object_.sections[i];
      // Name offsets are kept aside, parallel to the sections, because the string table may come
      // later in the table than the sections it names.
      nameOffsets_.push_back(in_.U(at, 4));
      s.type = in_.U(at + 4, 4);
      s.flags = in_.U(at + 8, 4);
      s.address = in_.U(at + 12, 4);
      const uint32_t offset = in_.U(at + 16, 4);
      s.size = in_.U(at + 20, 4);
      s.link = in_.U(at + 24, 4);
      s.info = in_.U(at + 28, 4);
      s.align = in_.U(at + 32, 4);
      // These sections own no bytes in the file, so their offset and size are not held against it
      // and their data stays empty. In section 0 the size may be the section count.
      if (i == 0 || s.type == kShtNobits || s.type == 0) continue;
      if (!in_.Fits(offset, s.size))
        in_.Fail("section " + std::to_string(i) + ": its data (sh_offset " + Hex(offset) + ", sh_size " + Hex(s.size) +
                     ") is past the end of the file",
                 at + 16);
      s.data = in_.Bytes().subspan(offset, s.size);
    }
  }

  // A NUL-terminated string at `offset` of a string table section.
  std::string String(uint32_t table, uint32_t offset, const std::string& field) const {
    if (table == 0 || table >= object_.sections.size() || object_.sections[table].type != kShtStrtab)
      in_.Fail(field + ": its string table (section " + std::to_string(table) + ") is not a string table");
    const std::span<const uint8_t> data = object_.sections[table].data;
    if (offset >= data.size())
      in_.Fail(field + ": string index " + Hex(offset) + " is outside its table (" + std::to_string(data.size()) +
               " bytes)");
    // The search stops at the end of the table, so an unterminated last string is an error and not
    // a read into the next section. An offset may point inside a longer string: in ".rela.text", 5
    // characters in, it gives ".text".
    size_t end = offset;
    while (end < data.size() && data[end] != 0) ++end;
    if (end == data.size()) in_.Fail(field + ": the string at " + Hex(offset) + " has no terminating NUL");
    return std::string(data.begin() + offset, data.begin() + end);
  }

  void NameSections() {
    for (uint32_t i = 1; i < object_.sections.size(); ++i)
      object_.sections[i].name = String(stringIndex_, nameOffsets_[i], "section " + std::to_string(i) + " sh_name");
  }

  void ReadSymbols() {
    uint32_t table = 0;
    for (uint32_t i = 1; i < object_.sections.size(); ++i) {
      if (object_.sections[i].type != kShtSymtab) continue;
      if (table) in_.Fail(What(i) + ": a second symbol table");
      table = i;
    }
    // Entry 0 exists even when there is no symbol table, so symbol index 0 can be looked up in any
    // object that was read.
    object_.symbols.resize(1);
    symbolTable_ = table;
    if (!table) return;
    const Section& symtab = object_.sections[table];
    if (symtab.size % kSymbolSize) in_.Fail(What(table) + ": sh_size " + Hex(symtab.size) + " is not a multiple of 16");
    const uint32_t count = symtab.size / kSymbolSize;
    if (count == 0) in_.Fail(What(table) + ": no null symbol");
    const std::span<const uint8_t> extended = ExtendedIndices(table);
    object_.symbols.resize(count);
    const Reader data(in_.Name(), symtab.data);
    for (uint32_t i = 1; i < count; ++i) {
      const uint32_t at = i * kSymbolSize;
      Symbol& s = object_.symbols[i];
      const std::string what = "symbol " + std::to_string(i);
      s.name = String(symtab.link, data.U(at, 4), what + " st_name");
      s.value = data.U(at + 4, 4);
      s.size = data.U(at + 8, 4);
      // The high four bits are the binding and the low four the type: 0x12 is binding 1 (global)
      // and type 2 (function).
      const uint8_t info = static_cast<uint8_t>(data.U(at + 12, 1));
      s.binding = info >> 4;
      s.type = info & 0xF;
      uint32_t index = data.U(at + 14, 2);
      // The special codes are compared only with the 16-bit field. A word from the extended table
      // is a plain index, even if it happens to equal 0xFFF1. For absolute and common symbols the
      // section is set here and index becomes 0, which passes the range check and keeps the
      // assignment after it from overwriting the section.
      if (index == kShnXindex) {
        // The extended table runs parallel to the symbols, four bytes each, so symbol 3 needs at
        // least 16 bytes.
        if (extended.size() < (i + 1) * 4u) in_.Fail(what + ": st_shndx SHN_XINDEX without an entry in .symtab_shndx");
        index = Reader(in_.Name(), extended).U(i * 4, 4);
      } else if (index == kElfShnAbs || index == kShnCommon) {
        s.section = index == kElfShnAbs ? kAbsoluteSection : kCommonSection;
        index = 0;
      } else if (index >= kShnLoreserve) {
        in_.Fail(what + " ('" + s.name + "'): st_shndx " + Hex(index) + " is a reserved index");
      }
      if (index >= object_.sections.size())
        in_.Fail(what + " ('" + s.name + "'): section index " + std::to_string(index) + " out of range (" +
                 std::to_string(object_.sections.size()) + " sections)");
      // Index 0 leaves the default, an undefined symbol.
      if (index) s.section = index;
      if (s.binding != kStbLocal && s.binding != kStbGlobal && s.binding != kStbWeak)
        in_.Fail(what + " ('" + s.name + "'): binding " + std::to_string(s.binding) + " is not local, global or weak");
    }
  }

  // The .symtab_shndx words of the symbol table, or none.
  std::span<const uint8_t> ExtendedIndices(uint32_t table) const {
    for (uint32_t i = 1; i < object_.sections.size(); ++i) {
      const Section& s = object_.sections[i];
      if (s.type == kShtSymtabShndx && s.link == table) return s.data;
    }
    return {};
  }

  void CheckSymbolTableLink(uint32_t index) const {
    const Section& s = object_.sections[index];
    // Zero is tested by itself because symbolTable_ is also 0 when the object has no symbol table,
    // and the two would then compare equal.
    if (s.link == 0 || s.link != symbolTable_)
      in_.Fail(What(index) + ": sh_link " + std::to_string(s.link) + " is not a symbol table");
  }

  void ReadRelocations(uint32_t index) {
    CheckSymbolTableLink(index);
    Section& s = object_.sections[index];
    const bool rela = s.type == kShtRela;
    const uint32_t entry = rela ? 12 : 8;
    if (s.size % entry) in_.Fail(What(index) + ": sh_size " + Hex(s.size) + " is not a multiple of " + std::to_string(entry));
    if (s.info == 0 || s.info >= object_.sections.size() || s.info == index)
      in_.Fail(What(index) + ": sh_info " + std::to_string(s.info) + " is not a section it can patch");
    Section& target = object_.sections[s.info];
    // Several relocation sections may patch one target. Their entries are all appended to it, in
    // section order, but only the first section is remembered.
    if (!target.relocationSection) target.relocationSection = index;
    const Reader data(in_.Name(), s.data);
    for (uint32_t at = 0; at < s.size; at += entry) {
      Relocation r;
      r.offset = data.U(at, 4);
      const uint32_t info = data.U(at + 4, 4);
      // The symbol index is the upper 24 bits and the type the low 8: 0x00000503 is symbol 5, type
      // 3.
      r.symbol = info >> 8;
      r.type = static_cast<uint8_t>(info);
      r.rela = rela;
      if (rela) r.addend = static_cast<int32_t>(data.U(at + 8, 4));
      const std::string what = What(index) + ": relocation " + std::to_string(at / entry);
      if (r.symbol >= object_.symbols.size())
        in_.Fail(what + ": symbol index " + std::to_string(r.symbol) + " out of range (" +
                 std::to_string(object_.symbols.size()) + " symbols)");
      // An unknown type is reported where the linker applies it, with its place.
      const RelocationKind* kind = FindRelocation(r.type);
      const uint64_t width = kind ? kind->width : 0;
      // The sum is 64 bits wide, so an offset near the top of the range cannot wrap. In an 8-byte
      // section a 2-byte field fits at offset 6 but not at 7. An unknown type counts as width 0,
      // so only its offset is checked.
      if (uint64_t(r.offset) + width > target.size)
        in_.Fail(what + ": r_offset " + Hex(r.offset) + " is past the end of " + target.name + " (" +
                 std::to_string(target.size) + " bytes)");
      if (width && !target.HasContents())
        in_.Fail(what + ": " + target.name + " has no contents to patch");
      target.relocations.push_back(r);
    }
  }

  void ReadGroup(uint32_t index) {
    CheckSymbolTableLink(index);
    const Section& s = object_.sections[index];
    if (s.size < 4 || s.size % 4) in_.Fail(What(index) + ": sh_size " + Hex(s.size) + " is not a list of words");
    if (s.info == 0 || s.info >= object_.symbols.size())
      in_.Fail(What(index) + ": sh_info " + std::to_string(s.info) + " is not a signature symbol");
    const Reader data(in_.Name(), s.data);
    // A group without the COMDAT flag is not recorded, so its sections are linked like ordinary
    // ones and are not dropped as duplicates.
    if (!(data.U(0, 4) & kGrpComdat)) return;
    Group group;
    // A section symbol stands for its section's name.
    const Symbol& signature = object_.symbols[s.info];
    // Section symbols commonly have an empty name. Taking that as the signature would make
    // unrelated groups look like copies of each other.
    group.signature = signature.type == kSttSection && signature.InSection() ? object_.sections[signature.section].name
                                                                             : signature.name;
    group.section = index;
    for (uint32_t at = 4; at < s.size; at += 4) {
      const uint32_t member = data.U(at, 4);
      // Program::Add uses members directly as indices into its per-section flags and relies on
      // this range.
      if (member == 0 || member >= object_.sections.size())
        in_.Fail(What(index) + ": member " + std::to_string(member) + " out of range");
      group.members.push_back(member);
    }
    object_.groups.push_back(std::move(group));
  }

  void ReadRuntimeModel(const Section& s) {
    std::vector<std::string> texts;
    std::string text;
    for (uint8_t byte : s.data) {
      // The section is a run of NUL-terminated strings, alternately key and value: "a", NUL, "b",
      // NUL gives the pair (a, b). Empty strings count too, so an empty value keeps the pairs
      // aligned.
      if (byte) {
        text += static_cast<char>(byte);
        continue;
      }
      texts.push_back(std::move(text));
      // A moved-from string has no specified contents, so it is emptied before the next text is
      // gathered.
      text.clear();
    }
    // Fails on a last string without its NUL as well as on an odd number of strings.
    if (!text.empty() || texts.size() % 2) in_.Fail(s.name + ": a key without its value");
    for (size_t i = 0; i < texts.size(); i += 2) object_.runtimeModel.emplace_back(texts[i], texts[i + 1]);
  }

  ObjectFile& object_;
  Reader in_;
  uint32_t stringIndex_ = 0;
  uint32_t symbolTable_ = 0;
  std::vector<uint32_t> nameOffsets_;
};

}  // namespace

// The bytes must lie inside storage, because the returned sections point into them. For an archive
// member they are just a part of it.
ObjectFile ReadObject(std::string name, std::shared_ptr<const std::vector<uint8_t>> storage,
                      std::span<const uint8_t> bytes) {
  ObjectFile object;
  object.name = std::move(name);
  object.storage = std::move(storage);
  ObjectReader(object, bytes).Read();
  return object;
}

}  // namespace stm8link
