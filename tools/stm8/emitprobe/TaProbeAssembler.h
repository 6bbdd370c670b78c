// The built-in assembler as the probe uses it: a text of lines assembled from an address,
// with the names it uses defined as constants, giving the bytes of each instruction line.
// The assembler's messages go to the console; a text with errors gives none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TaProbeAssembler {
public:
  // The names and their values: virtual registers, labels, data.
  explicit TaProbeAssembler(std::map<std::string, int64_t> values) : values_(std::move(values)) {}

  struct Result {
    bool ok = false;
    std::vector<std::vector<uint8_t>> lines;  // the code of each instruction item, in order
    std::vector<uint8_t> bytes;               // all of it
  };
  Result Assemble(const std::string& text, int64_t address);

private:
  std::map<std::string, int64_t> values_;
};
