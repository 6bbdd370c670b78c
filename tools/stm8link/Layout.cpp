// Placement. Sections that stay where they are (absolute sections, the vector table, CSTACK at
// the top of RAM, the heap below it) are fixed first; the rules of each region then place
// their output sections one after the other from the region's start, stepping over the fixed
// ones. Output sections gather the input sections of one name and rule in input order.
#include "tools/stm8link/Layout.h"

#include "tools/stm8link/InitTable.h"
#include "tools/stm8link/LinkError.h"

#include <algorithm>

namespace stm8link {
namespace {

constexpr const char* kVectorSection = ".intvec";
constexpr const char* kStackSection = "CSTACK";
constexpr const char* kHeapSection = ".heap";
constexpr uint32_t kAddressSpace = 0x1000000;

using PieceRef = std::pair<size_t, uint32_t>;  // object, section

struct Bucket {
  std::string name;
  std::vector<PieceRef> pieces;
};

uint32_t AlignUp(uint64_t value, uint32_t align) {
  return static_cast<uint32_t>((value + align - 1) / align * align);
}

bool IsDebugName(const std::string& name) {
  return name.rfind(".debug_", 0) == 0 || name.rfind(".zrn.debug_", 0) == 0;
}

// Tables that tell the linker about the object, whatever their flags say.
bool IsLinkData(uint32_t type) {
  switch (type) {
    case 0:
    case kShtSymtab:
    case kShtStrtab:
    case kShtRela:
    case kShtRel:
    case kShtGroup:
    case kShtSymtabShndx:
      return true;
    default:
      return false;
  }
}

SectionClass ClassOf(uint32_t flags) {
  if (flags & kShfWrite) return SectionClass::Data;
  if (flags & kShfExec) return SectionClass::Code;
  return SectionClass::Const;
}

std::vector<PieceRef>& BucketFor(std::vector<Bucket>& buckets, const std::string& name) {
  for (Bucket& bucket : buckets)
    if (bucket.name == name) return bucket.pieces;
  return buckets.emplace_back(Bucket{name, {}}).pieces;
}

// A block that stays where it is, for the overlap checks and for placement to step over.
struct FixedBlock {
  uint32_t start;
  uint32_t end;  // one past
  std::string what;
};

class Placer {
public:
  Placer(Program& program, const MemoryMap& map) : program_(program), map_(map), rules_(map.rules.size()), ruleSections_(map.rules.size()) {}

  Layout Run() {
    Sort();
    diagnostics_.Check();
    Build();
    diagnostics_.Check();
    FixBlocks();
    diagnostics_.Check();
    PlaceRegions();
    diagnostics_.Check();
    WriteInitTable(layout_, initTable_);
    FinishSymbols();
    diagnostics_.Check();
    return std::move(layout_);
  }

private:
  // Every kept section into its bucket: a rule's, the vector table's, the stack's, an absolute
  // section of its own, or a debug section's.
  void Sort() {
    std::vector<LinkedObject>& objects = program_.Objects();
    for (size_t o = 0; o < objects.size(); ++o) {
      LinkedObject& object = objects[o];
      object.output.assign(object.file.sections.size(), kNoOutput);
      object.address.assign(object.file.sections.size(), 0);
      for (uint32_t i = 1; i < object.file.sections.size(); ++i) {
        const Section& s = object.file.sections[i];
        if (object.dropped[i] || IsLinkData(s.type)) continue;
        if (!s.Alloc()) {
          if (IsDebugName(s.name)) BucketFor(debug_, s.name).push_back({o, i});
          continue;
        }
        if (s.Absolute()) {
          absolute_.push_back({o, i});
        } else if (s.name == kVectorSection && map_.hasVectors) {
          vectors_.push_back({o, i});
        } else if (s.name == kStackSection && map_.hasStack) {
          stack_.push_back({o, i});
        } else if (s.name == kHeapSection && map_.hasHeap) {
          heap_.push_back({o, i});
        } else if (const std::optional<size_t> rule = RuleFor(s)) {
          BucketFor(rules_[*rule], s.name).push_back({o, i});
        } else {
          diagnostics_.Error(Place(object.file, i, 0, false) + ": no rule of " + map_.name + " places this section");
        }
      }
    }
  }

  std::optional<size_t> RuleFor(const Section& s) const {
    for (size_t r = 0; r < map_.rules.size(); ++r) {
      const PlacementRule& rule = map_.rules[r];
      if (rule.what != PlacementRule::What::Sections || !MatchesPattern(rule.pattern, s.name)) continue;
      if (rule.sectionClass == SectionClass::Any || rule.sectionClass == ClassOf(s.flags)) return r;
    }
    return std::nullopt;
  }

  size_t NewSection(const std::string& name, const std::vector<PieceRef>& pieces) {
    const size_t index = layout_.sections.size();
    OutputSection& out = layout_.sections.emplace_back();
    out.name = name;
    out.type = kShtNobits;
    for (const auto& [o, i] : pieces) {
      LinkedObject& object = program_.Objects()[o];
      const Section& s = object.file.sections[i];
      const uint32_t align = std::max<uint32_t>(s.align, 1);
      const uint32_t offset = AlignUp(out.size, align);
      if (uint64_t(offset) + s.size > kAddressSpace)
        diagnostics_.Error("section " + name + " is larger than the address space");
      out.inputs.push_back({o, i, offset});
      out.size = offset + s.size;
      out.align = std::max(out.align, align);
      out.flags |= s.flags & (kShfWrite | kShfAlloc | kShfExec);
      if (s.HasContents()) out.type = kShtProgbits;
      object.output[i] = static_cast<int32_t>(index);
      object.address[i] = offset;  // made absolute once the section is placed
    }
    return index;
  }

  // The output sections in placement order: the rules' (the init table where the map puts
  // it), then the fixed ones, then the debug sections.
  void Build() {
    for (size_t r = 0; r < map_.rules.size(); ++r) {
      const PlacementRule& rule = map_.rules[r];
      if (rule.what == PlacementRule::What::InitTable) {
        initTable_ = layout_.sections.size();
        ruleSections_[r].push_back(initTable_);
        OutputSection& table = layout_.sections.emplace_back();
        table.name = kInitTableSection;
        table.flags = kShfAlloc;
        table.region = rule.region;
        continue;
      }
      for (const Bucket& bucket : rules_[r]) {
        const size_t index = NewSection(bucket.name, bucket.pieces);
        layout_.sections[index].region = rule.region;
        ruleSections_[r].push_back(index);
      }
    }
    for (OutputSection& s : layout_.sections)
      if (s.region && map_.regions[*s.region].kind == Region::Kind::Ram) s.init = InitKindOf(s);
    layout_.sections[initTable_].size = InitTableSize(layout_);
    if (!vectors_.empty()) vectorSection_ = NewSection(kVectorSection, vectors_);
    for (const PieceRef& piece : absolute_) {
      const Section& s = program_.Objects()[piece.first].file.sections[piece.second];
      const size_t index = NewSection(s.name, {piece});
      layout_.sections[index].absolute = true;
      layout_.sections[index].address = s.address;
    }
    if (map_.hasStack) {
      stackSection_ = NewSection(kStackSection, stack_);
      OutputSection& stack = layout_.sections[*stackSection_];
      stack.size = std::max(stack.size, map_.stackSize);
      stack.flags |= kShfAlloc | kShfWrite;
    }
    // Only a program with an allocator has a heap.
    if (!heap_.empty()) {
      heapSection_ = NewSection(kHeapSection, heap_);
      OutputSection& heap = layout_.sections[*heapSection_];
      heap.size = std::max(heap.size, map_.heapSize);
      heap.flags |= kShfAlloc | kShfWrite;
      heap.type = kShtNobits;  // the image holds nothing for it: the allocator sets it up
    }
    for (const Bucket& bucket : debug_) {
      OutputSection& s = layout_.sections[NewSection(bucket.name, bucket.pieces)];
      s.debug = true;
      s.type = kShtProgbits;
    }
  }

  // Gives the fixed sections their addresses and checks that no two of them overlap.
  void FixBlocks() {
    if (vectorSection_) {
      OutputSection& v = layout_.sections[*vectorSection_];
      v.address = map_.vectorAddress;
      if (v.size > map_.vectorSize)
        diagnostics_.Error(std::string(kVectorSection) + " (" + std::to_string(v.size) +
                           " bytes) is larger than the vector table (" + std::to_string(map_.vectorSize) + " bytes)");
    }
    if (stackSection_) {
      OutputSection& stack = layout_.sections[*stackSection_];
      const Region& region = map_.regions[map_.stackRegion];
      if (stack.size > region.end - region.start + 1)
        diagnostics_.Error("CSTACK (" + std::to_string(stack.size) + " bytes) is larger than region " + region.name);
      else
        stack.address = region.end + 1 - stack.size;
    }
    if (heapSection_) {
      OutputSection& heap = layout_.sections[*heapSection_];
      const Region& region = map_.regions[map_.heapRegion];
      const bool belowStack = stackSection_ && map_.stackRegion == map_.heapRegion;
      const uint64_t top = belowStack ? layout_.sections[*stackSection_].address : uint64_t(region.end) + 1;
      if (heap.size <= top - region.start) {
        heap.address = static_cast<uint32_t>(top - heap.size);
      } else {
        diagnostics_.Error(".heap (" + std::to_string(heap.size) + " bytes) does not fit in region " + region.name +
                           (belowStack ? " below CSTACK" : ""));
        heapSection_.reset();  // no place, so no overlap to report as well
      }
    }
    for (size_t i = 0; i < layout_.sections.size(); ++i) {
      OutputSection& s = layout_.sections[i];
      const bool fixed = s.absolute || i == vectorSection_ || i == stackSection_ || i == heapSection_;
      if (!fixed) continue;
      s.region = map_.RegionAt(s.address);
      if (uint64_t(s.address) + s.size > kAddressSpace)
        diagnostics_.Error(Describe(s) + " at " + Hex(s.address) + " ends past the address space");
      if (s.size) fixed_.push_back({s.address, s.End(), Describe(s)});
    }
    std::sort(fixed_.begin(), fixed_.end(), [](const FixedBlock& a, const FixedBlock& b) {
      return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // Each block against the one reaching furthest among those before it.
    for (size_t i = 1, furthest = 0; i < fixed_.size(); ++i) {
      if (fixed_[i].start < fixed_[furthest].end)
        diagnostics_.Error("sections " + Span(fixed_[furthest]) + " and " + Span(fixed_[i]) + " overlap");
      if (fixed_[i].end > fixed_[furthest].end) furthest = i;
    }
  }

  std::string Describe(const OutputSection& s) const {
    if (s.inputs.size() == 1) {
      const InputPiece& p = s.inputs[0];
      return Place(program_.Objects()[p.object].file, p.section, 0, false);
    }
    return s.name;
  }
  static std::string Span(const FixedBlock& b) { return b.what + " (" + Hex(b.start) + "-" + Hex(b.end - 1) + ")"; }

  void PlaceRegions() {
    for (size_t r = 0; r < map_.regions.size(); ++r) {
      cursor_ = map_.regions[r].start;
      used_ = 0;
      overflowed_ = false;
      for (const FixedBlock& b : fixed_)
        if (map_.RegionAt(b.start) == r) used_ += b.end - b.start;
      for (size_t rule = 0; rule < map_.rules.size(); ++rule) {
        if (map_.rules[rule].region != r) continue;
        if (map_.rules[rule].what == PlacementRule::What::LoadImages) {
          PlaceLoadImages(r);
          continue;
        }
        for (size_t i : ruleSections_[rule]) {
          OutputSection& s = layout_.sections[i];
          s.address = Fit(s.name, s.size, s.align, r, map_.rules[rule].below);
        }
      }
    }
  }

  // The load images of the copied sections, one block in their placement order.
  void PlaceLoadImages(size_t region) {
    uint64_t total = 0;
    for (const OutputSection& s : layout_.sections)
      if (s.init == OutputSection::Init::Copy) total += s.size;
    if (total > kAddressSpace) total = kAddressSpace;
    uint32_t at = Fit("the load images", static_cast<uint32_t>(total), 1, region, std::nullopt);
    for (OutputSection& s : layout_.sections) {
      if (s.init != OutputSection::Init::Copy) continue;
      s.loadAddress = at;
      at += s.size;
    }
  }

  // The address of the next block of a region, past the fixed blocks in the way.
  uint32_t Fit(const std::string& what, uint32_t size, uint32_t align, size_t r, std::optional<uint32_t> below) {
    const Region& region = map_.regions[r];
    uint64_t at = AlignUp(cursor_, align);
    for (const FixedBlock& b : fixed_)
      if (size && at < b.end && b.start < at + size) at = AlignUp(b.end, align);
    if (at + size > uint64_t(region.end) + 1) {
      // One message a region: what follows the first block that does not fit cannot either.
      if (overflowed_) return region.start;
      overflowed_ = true;
      const uint32_t capacity = region.end - region.start + 1;
      diagnostics_.Error("region " + region.name + " (" + std::to_string(capacity) + " bytes) overflows: " + what + " (" +
                         std::to_string(size) + " bytes) does not fit in the " +
                         std::to_string(used_ < capacity ? capacity - used_ : 0) + " bytes left");
      cursor_ = region.end + 1;
      return region.start;
    }
    if (below && at + size > *below)
      diagnostics_.Error(what + " (" + Hex(at) + "-" + Hex(at + size - 1) + ") does not end below " + Hex(*below));
    cursor_ = static_cast<uint32_t>(at + size);
    used_ += size;
    return static_cast<uint32_t>(at);
  }

  // Input sections' addresses, then the global symbols' final values, the range symbols
  // among them, and the entry.
  void FinishSymbols() {
    for (size_t i = 0; i < layout_.sections.size(); ++i) {
      const OutputSection& s = layout_.sections[i];
      for (const InputPiece& p : s.inputs)
        program_.Objects()[p.object].address[p.section] = (s.debug ? 0 : s.address) + p.offset;
    }
    for (GlobalSymbol& global : program_.Globals()) {
      if (global.definition) {
        const auto [o, index] = *global.definition;
        const LinkedObject& object = program_.Objects()[o];
        const Symbol& symbol = object.file.symbols[index];
        global.value = symbol.value;
        global.absolute = symbol.section == kAbsoluteSection;
        if (symbol.InSection() && object.output[symbol.section] != kNoOutput) {
          global.value += object.address[symbol.section];
          global.outputSection = object.output[symbol.section];
        }
        continue;
      }
      if (global.referenced) DefineRangeSymbol(global);
    }
    if (const GlobalSymbol* start = program_.Find("__program_start"); start && start->Defined()) {
      layout_.entry = start->value;
    } else if (map_.hasVectors) {
      layout_.entry = map_.vectorAddress;
    }
  }

  void DefineRangeSymbol(GlobalSymbol& global) {
    static const char* const kSuffixes[] = {"$$Base", "$$Limit", "$$Length"};
    for (int kind = 0; kind < 3; ++kind) {
      const std::string suffix = kSuffixes[kind];
      if (global.name.size() <= suffix.size() || global.name.compare(global.name.size() - suffix.size(), suffix.size(), suffix))
        continue;
      const std::string name = global.name.substr(0, global.name.size() - suffix.size());
      const OutputSection* found = nullptr;
      for (const OutputSection& s : layout_.sections) {
        if (s.debug || s.name != name) continue;
        if (found) {
          diagnostics_.Error(global.name + ": more than one output section is named " + name);
          return;
        }
        found = &s;
      }
      if (!found) return;
      global.linkerDefined = true;
      global.absolute = true;
      global.value = kind == 0 ? found->address : kind == 1 ? found->End() : found->size;
    }
  }

  Program& program_;
  const MemoryMap& map_;
  Diagnostics diagnostics_;
  Layout layout_;
  std::vector<std::vector<Bucket>> rules_;
  std::vector<PieceRef> vectors_, stack_, heap_, absolute_;
  std::vector<Bucket> debug_;
  std::vector<std::vector<size_t>> ruleSections_;  // per rule, the output sections it places
  size_t initTable_ = 0;
  std::optional<size_t> vectorSection_, stackSection_, heapSection_;
  std::vector<FixedBlock> fixed_;
  uint32_t cursor_ = 0;
  uint32_t used_ = 0;
  bool overflowed_ = false;
};

}  // namespace

Layout PlaceProgram(Program& program, const MemoryMap& map) { return Placer(program, map).Run(); }

}  // namespace stm8link
