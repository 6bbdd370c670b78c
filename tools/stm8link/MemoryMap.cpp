// Reading a memory map. One directive a line, blank-separated, "#" to the end of a line a
// comment; numbers are decimal or 0x-hexadecimal:
//
//   region NAME FIRST LAST flash|ram|eeprom|reserved
//   vectors ADDRESS SIZE                the section ".intvec" goes here, at most SIZE bytes
//   stack REGION SIZE                   "CSTACK", at the top of a ram region
//   heap REGION SIZE                    ".heap", of a program that has one, below the stack
//                                       (or at the top of a ram region without it)
//   place REGION PATTERN [code|const|data] [below ADDRESS]
//   init-table REGION                   where the init table goes among the rules of a region
//   load-images REGION                  where the load images of copied sections go
//
// A section goes to the first rule it matches; the rules of a region place their sections
// one after the other in the order of the text.
#include "tools/stm8link/MemoryMap.h"

#include "tools/stm8link/LinkError.h"

#include <sstream>

namespace stm8link {
namespace {

class MapParser {
public:
  MapParser(MemoryMap& map) : map_(map) {}

  void Line(const std::string& text, unsigned number) {
    line_ = number;
    std::istringstream in(text.substr(0, text.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return;
    const std::string& directive = words[0];
    if (directive == "region") return RegionLine(words);
    if (directive == "vectors") return VectorsLine(words);
    if (directive == "stack" || directive == "heap") return BlockLine(words);
    if (directive == "place") return PlaceLine(words);
    if (directive == "init-table" || directive == "load-images") return MarkerLine(words);
    Fail("unknown directive '" + directive + "'");
  }

  void Finish() {
    if (!initTable_) Fail("no init-table line", 0);
    if (!loadImages_) Fail("no load-images line", 0);
  }

private:
  [[noreturn]] void Fail(const std::string& text, unsigned line) const {
    throw LinkError(map_.name + (line ? ":" + std::to_string(line) : "") + ": " + text);
  }
  [[noreturn]] void Fail(const std::string& text) const { Fail(text, line_); }

  void Count(const std::vector<std::string>& words, size_t least, size_t most) const {
    if (words.size() < least || words.size() > most) Fail("'" + words[0] + "' takes " + std::to_string(least - 1) +
                                                          (most > least ? " to " + std::to_string(most - 1) : "") +
                                                          " arguments");
  }

  uint32_t Number(const std::string& text) const {
    size_t used = 0;
    unsigned long long value = 0;
    try {
      value = std::stoull(text, &used, 0);
    } catch (const std::exception&) {
      used = 0;
    }
    if (text.empty() || text[0] == '-' || text[0] == '+' || used != text.size() || value > 0xFFFFFF)
      Fail("'" + text + "' is not an address or size of 24 bits");
    return static_cast<uint32_t>(value);
  }

  size_t RegionNamed(const std::string& name) const {
    for (size_t i = 0; i < map_.regions.size(); ++i)
      if (map_.regions[i].name == name) return i;
    Fail("no region named '" + name + "' (regions come before the lines that use them)");
  }

  void RegionLine(const std::vector<std::string>& w) {
    Count(w, 5, 5);
    Region region{w[1], Number(w[2]), Number(w[3])};
    static const std::pair<const char*, Region::Kind> kKinds[] = {
        {"flash", Region::Kind::Flash}, {"ram", Region::Kind::Ram}, {"eeprom", Region::Kind::Eeprom},
        {"reserved", Region::Kind::Reserved}};
    bool known = false;
    for (const auto& [text, kind] : kKinds)
      if (w[4] == text) region.kind = kind, known = true;
    if (!known) Fail("region kind '" + w[4] + "' is not flash, ram, eeprom or reserved");
    if (region.end < region.start) Fail("region " + region.name + " ends before it starts");
    for (const Region& other : map_.regions) {
      if (other.name == region.name) Fail("a second region named " + region.name);
      if (region.start <= other.end && other.start <= region.end)
        Fail("region " + region.name + " overlaps region " + other.name);
    }
    map_.regions.push_back(region);
  }

  void VectorsLine(const std::vector<std::string>& w) {
    Count(w, 3, 3);
    map_.vectorAddress = Number(w[1]);
    map_.vectorSize = Number(w[2]);
    map_.hasVectors = true;
  }

  // The stack and the heap: a size in a ram region.
  void BlockLine(const std::vector<std::string>& w) {
    Count(w, 3, 3);
    const bool stack = w[0] == "stack";
    const size_t region = RegionNamed(w[1]);
    const uint32_t size = Number(w[2]);
    const Region& r = map_.regions[region];
    if (r.kind != Region::Kind::Ram) Fail("the " + w[0] + " must be in a ram region");
    if (size > r.end - r.start + 1) Fail("the " + w[0] + " is larger than region " + r.name);
    (stack ? map_.stackRegion : map_.heapRegion) = region;
    (stack ? map_.stackSize : map_.heapSize) = size;
    (stack ? map_.hasStack : map_.hasHeap) = true;
  }

  void PlaceLine(const std::vector<std::string>& w) {
    Count(w, 3, 6);
    PlacementRule rule;
    rule.region = RegionNamed(w[1]);
    rule.pattern = w[2];
    rule.line = line_;
    if (map_.regions[rule.region].kind == Region::Kind::Reserved)
      Fail("region " + w[1] + " is reserved: nothing is placed in it");
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "code") {
        rule.sectionClass = SectionClass::Code;
      } else if (w[i] == "const") {
        rule.sectionClass = SectionClass::Const;
      } else if (w[i] == "data") {
        rule.sectionClass = SectionClass::Data;
      } else if (w[i] == "below" && i + 1 < w.size()) {
        rule.below = Number(w[++i]);
      } else {
        Fail("'" + w[i] + "' is not code, const, data or below ADDRESS");
      }
    }
    map_.rules.push_back(rule);
  }

  void MarkerLine(const std::vector<std::string>& w) {
    Count(w, 2, 2);
    const bool init = w[0] == "init-table";
    bool& seen = init ? initTable_ : loadImages_;
    if (seen) Fail("a second " + w[0] + " line");
    seen = true;
    PlacementRule rule;
    rule.what = init ? PlacementRule::What::InitTable : PlacementRule::What::LoadImages;
    rule.region = RegionNamed(w[1]);
    rule.line = line_;
    if (map_.regions[rule.region].kind != Region::Kind::Flash) Fail(w[0] + " must be in a flash region");
    map_.rules.push_back(rule);
  }

  MemoryMap& map_;
  unsigned line_ = 0;
  bool initTable_ = false;
  bool loadImages_ = false;
};

}  // namespace

std::optional<size_t> MemoryMap::RegionAt(uint32_t address) const {
  for (size_t i = 0; i < regions.size(); ++i)
    if (address >= regions[i].start && address <= regions[i].end) return i;
  return std::nullopt;
}

MemoryMap ParseMemoryMap(const std::string& text, const std::string& name) {
  MemoryMap map;
  map.name = name;
  MapParser parser(map);
  std::istringstream in(text);
  unsigned number = 1;
  for (std::string line; std::getline(in, line); ++number) parser.Line(line, number);
  parser.Finish();
  return map;
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
  // Iterative, with one point to return to after the last star.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace stm8link
