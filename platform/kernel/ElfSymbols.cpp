// The ELF reader of the kernel: header, section headers, one symbol table and
// its string table.
#include "platform/kernel/ElfSymbols.h"

#include <fstream>
#include <iterator>

namespace platform::kernel {

namespace {

constexpr uint32_t kSymbolTable = 2;

class Reader {
public:
  Reader(const std::vector<uint8_t>& bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}

  bool Has(uint64_t offset, uint64_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }

  uint64_t Unsigned(uint64_t offset, int size) const {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      uint64_t byte = bytes_[offset + static_cast<uint64_t>(big_ ? i : size - 1 - i)];
      value = value << 8 | byte;
    }
    return value;
  }

  // A zero-terminated name inside [table, table + size); nothing when it runs out.
  std::optional<std::string> Name(uint64_t table, uint64_t size, uint64_t offset) const {
    if (offset >= size) return std::nullopt;
    std::string name;
    for (uint64_t at = table + offset; at < table + size; ++at) {
      if (bytes_[at] == 0) return name;
      name += static_cast<char>(bytes_[at]);
    }
    return std::nullopt;
  }

private:
  const std::vector<uint8_t>& bytes_;
  bool big_;
};

struct SectionHeader {
  uint32_t name, type, link;
  uint64_t address, offset, size, entrySize;
};

}  // namespace

std::optional<ElfImage> ReadElfSymbols(const std::vector<uint8_t>& bytes, std::string& error) {
  auto fail = [&](const std::string& text) -> std::optional<ElfImage> {
    error = text;
    return std::nullopt;
  };
  if (bytes.size() < 52 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F')
    return fail("not an ELF file");
  bool wide = bytes[4] == 2;
  if ((bytes[4] != 1 && !wide) || (bytes[5] != 1 && bytes[5] != 2)) return fail("unknown ELF class or byte order");
  Reader in(bytes, bytes[5] == 2);
  const int word = wide ? 8 : 4;
  if (!in.Has(0, wide ? 64 : 52)) return fail("truncated ELF header");
  uint64_t sectionTable = in.Unsigned(wide ? 0x28 : 0x20, word);
  uint64_t headerSize = in.Unsigned(wide ? 0x3A : 0x2E, 2);
  uint64_t count = in.Unsigned(wide ? 0x3C : 0x30, 2);
  uint64_t namesIndex = in.Unsigned(wide ? 0x3E : 0x32, 2);
  if (headerSize < (wide ? 64u : 40u) || !in.Has(sectionTable, headerSize * count))
    return fail("section headers lie outside the file");

  std::vector<SectionHeader> headers;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t at = sectionTable + i * headerSize;
    SectionHeader h{};
    h.name = static_cast<uint32_t>(in.Unsigned(at, 4));
    h.type = static_cast<uint32_t>(in.Unsigned(at + 4, 4));
    h.address = in.Unsigned(at + (wide ? 0x10 : 0x0C), word);
    h.offset = in.Unsigned(at + (wide ? 0x18 : 0x10), word);
    h.size = in.Unsigned(at + (wide ? 0x20 : 0x14), word);
    h.link = static_cast<uint32_t>(in.Unsigned(at + (wide ? 0x28 : 0x18), 4));
    h.entrySize = in.Unsigned(at + (wide ? 0x38 : 0x24), word);
    headers.push_back(h);
  }

  ElfImage image;
  image.bigEndian = bytes[5] == 2;
  const SectionHeader* names = namesIndex < headers.size() ? &headers[namesIndex] : nullptr;
  if (names && !in.Has(names->offset, names->size)) return fail("section names lie outside the file");
  for (const SectionHeader& h : headers) {
    std::optional<std::string> name = names ? in.Name(names->offset, names->size, h.name) : std::string();
    image.sections.push_back({name.value_or(""), h.address, h.size});
    if (name == ".debug_line") {
      if (!in.Has(h.offset, h.size)) {
        image.warnings.push_back(".debug_line lies outside the file: no source lines");
        continue;
      }
      image.debugLine.assign(bytes.begin() + static_cast<std::ptrdiff_t>(h.offset),
                             bytes.begin() + static_cast<std::ptrdiff_t>(h.offset + h.size));
    } else if (name && name->starts_with(".debug_")) {
      if (!in.Has(h.offset, h.size)) {
        image.warnings.push_back(*name + " lies outside the file: left out");
        continue;
      }
      image.debugSections[*name].assign(bytes.begin() + static_cast<std::ptrdiff_t>(h.offset),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(h.offset + h.size));
    }
  }

  const SectionHeader* symbols = nullptr;
  for (const SectionHeader& h : headers)
    if (h.type == kSymbolTable) symbols = &h;
  if (!symbols) {
    image.warnings.push_back("no symbol table (.symtab): no symbols");
    return image;
  }
  auto damaged = [&](const std::string& why) {
    image.symbols.clear();
    image.warnings.push_back("the symbol table (.symtab) is damaged (" + why + "): no symbols");
    return image;
  };
  const uint64_t entrySize = wide ? 24 : 16;
  if (symbols->entrySize != entrySize || !in.Has(symbols->offset, symbols->size) || symbols->link >= headers.size())
    return damaged("malformed");
  const SectionHeader& strings = headers[symbols->link];
  if (!in.Has(strings.offset, strings.size)) return damaged("its names lie outside the file");

  for (uint64_t at = symbols->offset; at + entrySize <= symbols->offset + symbols->size; at += entrySize) {
    ElfSymbol s{};
    uint64_t nameOffset = in.Unsigned(at, 4);
    uint8_t info = static_cast<uint8_t>(in.Unsigned(at + (wide ? 4 : 12), 1));
    s.section = static_cast<uint16_t>(in.Unsigned(at + (wide ? 6 : 14), 2));
    s.value = in.Unsigned(at + (wide ? 8 : 4), word);
    s.size = in.Unsigned(at + (wide ? 16 : 8), word);
    s.type = info & 0xF;
    s.binding = info >> 4;
    std::optional<std::string> name = in.Name(strings.offset, strings.size, nameOffset);
    if (!name) return damaged("a name lies outside its string table");
    s.name = *name;
    image.symbols.push_back(std::move(s));
  }
  return image;
}

std::optional<ElfImage> ReadElfFile(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  // A folder opens like a file and fails at the first read, which the stream buffer throws.
  std::vector<uint8_t> bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return ReadElfSymbols(bytes, error);
}

}  // namespace platform::kernel
