// The linked program as files: the ELF executable (program headers for the flash contents and
// for each copied RAM section, section headers with addresses, the final symbols, the merged
// debug sections) and the image a programmer or debugger downloads, by load address.
#pragma once

#include "tools/stm8link/Layout.h"
#include "tools/stm8link/Program.h"

#include <cstdint>
#include <map>
#include <vector>

namespace stm8link {

// One loadable segment: where it runs, where its bytes are loaded, and its contents.
struct Segment {
  uint32_t runAddress = 0;
  uint32_t loadAddress = 0;
  uint32_t flags = 0;  // PF_X 1, PF_W 2, PF_R 4
  std::vector<const OutputSection*> sections;  // contiguous, in address order
  uint32_t Size() const;
};

// The loadable segments: one per contiguous run of contents that is loaded where it runs,
// then one per section the start-up copies, its load image as the load address.
std::vector<Segment> LoadSegments(const Layout& layout);

// The bytes of every segment at its load address, contiguous blocks merged.
std::map<uint32_t, std::vector<uint8_t>> LoadImage(const std::vector<Segment>& segments);

std::vector<uint8_t> WriteExecutable(const Program& program, const Layout& layout, const std::vector<Segment>& segments);

}  // namespace stm8link
