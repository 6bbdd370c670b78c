// Link-map reading. stm8link writes a symbol as "0xADDRESS SIZE BINDING NAME OBJECT" under
// "Symbols by address" and an output section as "0xADDRESS SIZE REGION NAME" under "Output
// sections"; sdcc's linker a symbol as "ADDRESS NAME MODULE" with eight hexadecimal digits.
// Everything else in either map is skipped.
#include "tools/sim/LinkMap.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Numbers too long for 32 bits are not read as numbers (nor would they convert).
bool IsHex(std::string_view text) {
  if (text.empty() || text.size() > 8) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsDecimal(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

struct MapSymbol {
  uint32_t address;
  std::string name;
  bool local;
};

bool IsBinding(const std::string& word) { return word == "global" || word == "local" || word == "weak"; }

// The symbol of a line of either map, or nothing.
std::optional<MapSymbol> SymbolOf(const std::vector<std::string>& words) {
  if (words.size() >= 4 && words[0].size() > 2 && words[0].compare(0, 2, "0x") == 0 && IsHex(words[0].substr(2)) &&
      IsDecimal(words[1]) && IsBinding(words[2]))
    return MapSymbol{static_cast<uint32_t>(std::stoul(words[0].substr(2), nullptr, 16)), words[3], words[2] == "local"};
  if (words.size() >= 2 && words[0].size() == 8 && IsHex(words[0]) && !words[1].empty() && words[1][0] != '.')
    return MapSymbol{static_cast<uint32_t>(std::stoul(words[0], nullptr, 16)), words[1], false};
  return std::nullopt;
}

// The output section of a line of stm8link's map (a note in parentheses may follow the name:
// "(cleared)", "(copied from 0x...)"), or nothing. The lines of the pieces under a section
// name their object where the region stands.
std::optional<LinkMap::Section> SectionOf(const std::vector<std::string>& words) {
  if (words.size() < 4 || words[0].size() <= 2 || words[0].compare(0, 2, "0x") != 0 || !IsHex(words[0].substr(2)) ||
      !IsDecimal(words[1]) || IsBinding(words[2]) || words[2].find('(') != std::string::npos)
    return std::nullopt;
  if (words.size() > 4 && (words[4].front() != '(' || words.back().back() != ')')) return std::nullopt;
  return LinkMap::Section{words[3], words[2], static_cast<uint32_t>(std::stoul(words[0].substr(2), nullptr, 16)),
                          static_cast<uint32_t>(std::stoul(words[1]))};
}

}  // namespace

LinkMap LinkMap::Parse(std::string_view text) {
  LinkMap map;
  std::map<std::string, bool, std::less<>> local;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (auto section = SectionOf(words)) {
      map.sections_.push_back(std::move(*section));
      continue;
    }
    // A global name wins over locals of the same name; among locals the first counts.
    auto symbol = SymbolOf(words);
    if (!symbol) continue;
    auto [known, added] = local.emplace(symbol->name, symbol->local);
    if (added || (known->second && !symbol->local)) {
      map.symbols_[symbol->name] = symbol->address;
      known->second = symbol->local;
    }
  }
  std::stable_sort(map.sections_.begin(), map.sections_.end(),
                   [](const Section& a, const Section& b) { return a.address < b.address; });
  return map;
}

LinkMap LinkMap::Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open link map " + path);
  std::stringstream text;
  text << in.rdbuf();
  LinkMap map = Parse(text.str());
  if (map.symbols_.empty()) throw std::runtime_error(path + ": no symbols in the link map");
  return map;
}

std::optional<uint32_t> LinkMap::Find(std::string_view name) const {
  if (auto found = symbols_.find(name); found != symbols_.end()) return found->second;
  if (auto found = symbols_.find("_" + std::string(name)); found != symbols_.end()) return found->second;
  return std::nullopt;
}

std::optional<LinkMap::Section> LinkMap::FindSection(std::string_view name) const {
  for (const Section& section : sections_)
    if (section.name == name) return section;
  return std::nullopt;
}
