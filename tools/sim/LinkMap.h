// The addresses of a linked program's symbols, read from its link map: stm8link's map or the
// map of sdcc's linker, so that a run of either compiler's image can be read by name; and the
// output sections of stm8link's map (the stack block among them).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LinkMap {
public:
  // Throws std::runtime_error naming the file when it cannot be read or holds no symbol.
  static LinkMap Read(const std::string& path);
  static LinkMap Parse(std::string_view text);

  // A C name is also looked up with the leading underscore that a linker may have added.
  std::optional<uint32_t> Find(std::string_view name) const;
  size_t Size() const { return symbols_.size(); }

  struct Section {
    std::string name;
    std::string region;
    uint32_t address = 0;
    uint32_t size = 0;
  };
  // An output section of stm8link's map by name (sdcc's map names none).
  std::optional<Section> FindSection(std::string_view name) const;
  // All of them, by address.
  const std::vector<Section>& Sections() const { return sections_; }

private:
  std::map<std::string, uint32_t, std::less<>> symbols_;
  std::vector<Section> sections_;
};
