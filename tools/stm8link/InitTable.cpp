// Init table records.
#include "tools/stm8link/InitTable.h"

#include "tools/stm8link/LinkError.h"

namespace stm8link {
namespace {

constexpr uint8_t kCopy = 1;
constexpr uint8_t kClear = 2;
constexpr uint32_t kCopySize = 9;
constexpr uint32_t kClearSize = 6;

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

OutputSection::Init InitKindOf(const OutputSection& section) {
  // The start-up keeps its record pointers and counts in the virtual registers while it fills
  // RAM: a record for them would overwrite the copy loop's own state, and C gives them no value.
  if (section.name == "VREGS" || EndsWith(section.name, ".noinit")) return OutputSection::Init::None;
  if (EndsWith(section.name, ".data") || EndsWith(section.name, ".textrw")) return OutputSection::Init::Copy;
  if (EndsWith(section.name, ".bss")) return OutputSection::Init::Clear;
  // Contents placed in RAM under another name (".tiny.rodata") would otherwise never get there.
  return section.HasContents() ? OutputSection::Init::Copy : OutputSection::Init::None;
}

uint32_t InitTableSize(const Layout& layout) {
  uint32_t size = 0;
  for (const OutputSection& s : layout.sections) {
    if (s.size == 0) continue;
    if (s.init == OutputSection::Init::Copy) size += kCopySize;
    if (s.init == OutputSection::Init::Clear) size += kClearSize;
  }
  return size;
}

void WriteInitTable(Layout& layout, size_t table) {
  std::vector<uint8_t> bytes;
  Diagnostics diagnostics;
  for (const OutputSection& s : layout.sections) {
    if (s.size == 0 || s.init == OutputSection::Init::None) continue;
    if (s.size > 0xFFFF)
      diagnostics.Error("section " + s.name + " (" + std::to_string(s.size) + " bytes) is too large for an init record");
    const bool copy = s.init == OutputSection::Init::Copy;
    bytes.push_back(copy ? kCopy : kClear);
    Put(bytes, s.address, 3);
    if (copy) Put(bytes, s.loadAddress, 3);
    Put(bytes, s.size, 2);
  }
  diagnostics.Check();
  layout.sections[table].bytes = std::move(bytes);
  layout.sections[table].type = kShtProgbits;
}

}  // namespace stm8link
