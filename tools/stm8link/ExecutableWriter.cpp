// Writing the executable: ELF header, program headers, the contents of the sections (loaded
// ones in address order, so that a segment's sections are one run of the file), the symbol
// and string tables, and the section headers last.
#include "tools/stm8link/ExecutableWriter.h"

#include "tools/stm8link/FinalSymbols.h"
#include "tools/stm8link/LinkError.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace stm8link {
namespace {

constexpr uint32_t kPtLoad = 1;
constexpr uint32_t kPfX = 1, kPfW = 2, kPfR = 4;
constexpr uint16_t kShnAbs = 0xFFF1;
constexpr uint32_t kMaxSections = 0xFF00;

class Bytes {
public:
  void U8(uint32_t v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) { U8(v >> 8), U8(v); }
  void U32(uint32_t v) { U16(v >> 16), U16(v); }
  void Append(const std::vector<uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  uint32_t Size() const { return static_cast<uint32_t>(out_.size()); }
  std::vector<uint8_t> Take() { return std::move(out_); }

private:
  std::vector<uint8_t> out_;
};

class StringTable {
public:
  uint32_t Add(const std::string& text) {
    if (text.empty()) return 0;
    auto [it, added] = offsets_.emplace(text, static_cast<uint32_t>(bytes_.size()));
    if (added) {
      bytes_.insert(bytes_.end(), text.begin(), text.end());
      bytes_.push_back(0);
    }
    return it->second;
  }
  const std::vector<uint8_t>& Data() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_{0};
  std::unordered_map<std::string, uint32_t> offsets_;
};

uint32_t SegmentFlags(uint32_t sectionFlags) {
  return kPfR | (sectionFlags & kShfExec ? kPfX : 0) | (sectionFlags & kShfWrite ? kPfW : 0);
}

struct SectionHeader {
  uint32_t name = 0, type = 0, flags = 0, address = 0, offset = 0, size = 0, link = 0, info = 0, align = 1, entsize = 0;
};

}  // namespace

uint32_t Segment::Size() const {
  return sections.empty() ? 0 : sections.back()->End() - sections.front()->address;
}

std::vector<Segment> LoadSegments(const Layout& layout) {
  std::vector<const OutputSection*> loaded;
  for (const OutputSection& s : layout.sections)
    if (!s.debug && s.HasContents() && s.size && s.init != OutputSection::Init::Copy) loaded.push_back(&s);
  std::stable_sort(loaded.begin(), loaded.end(),
                   [](const OutputSection* a, const OutputSection* b) { return a->address < b->address; });
  std::vector<Segment> segments;
  for (const OutputSection* s : loaded) {
    if (segments.empty() || segments.back().sections.back()->End() != s->address)
      segments.push_back({s->address, s->address, 0, {}});
    segments.back().sections.push_back(s);
    segments.back().flags |= SegmentFlags(s->flags);
  }
  for (const OutputSection& s : layout.sections)
    if (s.init == OutputSection::Init::Copy && s.size) segments.push_back({s.address, s.loadAddress, SegmentFlags(s.flags), {&s}});
  return segments;
}

std::map<uint32_t, std::vector<uint8_t>> LoadImage(const std::vector<Segment>& segments) {
  std::map<uint32_t, std::vector<uint8_t>> image;
  for (const Segment& segment : segments) {
    std::vector<uint8_t> bytes;
    for (const OutputSection* s : segment.sections) bytes.insert(bytes.end(), s->bytes.begin(), s->bytes.end());
    image[segment.loadAddress] = std::move(bytes);
  }
  // Blocks that meet become one.
  for (auto it = image.begin(); it != image.end();) {
    auto next = std::next(it);
    if (next != image.end() && it->first + it->second.size() == next->first) {
      it->second.insert(it->second.end(), next->second.begin(), next->second.end());
      image.erase(next);
      continue;
    }
    it = next;
  }
  return image;
}

std::vector<uint8_t> WriteExecutable(const Program& program, const Layout& layout, const std::vector<Segment>& segments) {
  // Section header order: loaded and other alloc sections by address, then the debug ones.
  std::vector<size_t> order(layout.sections.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const OutputSection& x = layout.sections[a];
    const OutputSection& y = layout.sections[b];
    return x.debug != y.debug ? y.debug : !x.debug && x.address < y.address;
  });
  if (order.size() + 4 >= kMaxSections) throw LinkError("too many output sections (" + std::to_string(order.size()) + ")");
  std::vector<uint32_t> headerIndex(layout.sections.size());
  for (size_t i = 0; i < order.size(); ++i) headerIndex[order[i]] = static_cast<uint32_t>(i + 1);

  const uint32_t symtabIndex = static_cast<uint32_t>(order.size() + 1);
  const uint32_t strtabIndex = symtabIndex + 1, shstrtabIndex = symtabIndex + 2;
  const uint32_t sectionCount = shstrtabIndex + 1;
  const uint32_t phnum = static_cast<uint32_t>(segments.size());

  // Section contents follow the headers; each section's file offset is noted as it is laid out.
  StringTable names;
  std::vector<SectionHeader> headers(sectionCount);
  Bytes body;
  const uint32_t contentsStart = 52 + 32 * phnum;
  std::unordered_map<const OutputSection*, uint32_t> fileOffset;
  for (size_t i : order) {
    const OutputSection& s = layout.sections[i];
    SectionHeader& h = headers[headerIndex[i]];
    h = {names.Add(s.name), s.type, s.flags, s.debug ? 0 : s.address, contentsStart + body.Size(), s.size, 0, 0, s.align, 0};
    fileOffset[&s] = h.offset;
    if (s.HasContents()) body.Append(s.bytes);
  }

  Bytes symtab;
  StringTable strings;
  symtab.U32(0), symtab.U32(0), symtab.U32(0), symtab.U32(0);
  uint32_t firstGlobal = 0, count = 1;
  for (const FinalSymbol& s : FinalSymbols(program)) {
    if (s.binding != kStbLocal && !firstGlobal) firstGlobal = count;
    symtab.U32(strings.Add(s.name));
    symtab.U32(s.value);
    symtab.U32(s.size);
    symtab.U8(uint32_t(s.binding) << 4 | s.type);
    symtab.U8(0);
    symtab.U16(s.absolute ? kShnAbs : s.outputSection == kNoOutput ? 0 : headerIndex[size_t(s.outputSection)]);
    ++count;
  }
  if (!firstGlobal) firstGlobal = count;
  const auto table = [&](uint32_t index, const char* name, uint32_t type, const std::vector<uint8_t>& data) {
    headers[index] = {names.Add(name), type, 0, 0, contentsStart + body.Size(), static_cast<uint32_t>(data.size()),
                      0, 0, 1, 0};
    body.Append(data);
  };
  table(symtabIndex, ".symtab", kShtSymtab, symtab.Take());
  headers[symtabIndex].link = strtabIndex;
  headers[symtabIndex].info = firstGlobal;
  headers[symtabIndex].entsize = 16;
  headers[symtabIndex].align = 4;
  table(strtabIndex, ".strtab", kShtStrtab, strings.Data());
  names.Add(".shstrtab");
  table(shstrtabIndex, ".shstrtab", kShtStrtab, names.Data());
  headers[0] = {};
  headers[0].align = 0;

  Bytes file;
  const uint8_t ident[16] = {0x7F, 'E', 'L', 'F', 1, 2, 1};
  for (uint8_t b : ident) file.U8(b);
  file.U16(2);  // ET_EXEC
  file.U16(kMachineStm8);
  file.U32(1);
  file.U32(layout.entry);
  file.U32(phnum ? 52 : 0);
  file.U32(contentsStart + body.Size());
  file.U32(0);
  file.U16(52), file.U16(32), file.U16(phnum), file.U16(40), file.U16(sectionCount), file.U16(shstrtabIndex);
  for (const Segment& segment : segments) {
    file.U32(kPtLoad);
    file.U32(fileOffset.at(segment.sections.front()));
    file.U32(segment.runAddress);
    file.U32(segment.loadAddress);
    file.U32(segment.Size());
    file.U32(segment.Size());
    file.U32(segment.flags);
    file.U32(1);
  }
  file.Append(body.Take());
  for (const SectionHeader& h : headers) {
    file.U32(h.name), file.U32(h.type), file.U32(h.flags), file.U32(h.address), file.U32(h.offset);
    file.U32(h.size), file.U32(h.link), file.U32(h.info), file.U32(h.align), file.U32(h.entsize);
  }
  return file.Take();
}

}  // namespace stm8link
