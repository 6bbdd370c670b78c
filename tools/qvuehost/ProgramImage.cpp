// Reading the download image: ELF program headers (32-bit, either byte order; every
// offset and size checked against the file) or Intel HEX.
#include "tools/qvuehost/ProgramImage.h"

#include "tools/sim/IntelHex.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <stdexcept>

namespace {

constexpr uint32_t kLoadSegment = 1;  // PT_LOAD
constexpr uint32_t kExecutableSegment = 1;  // PF_X
constexpr uint32_t kMachineStm8 = 186;
constexpr size_t kHeaderSize = 52;

class Reader {
public:
  Reader(const std::vector<uint8_t>& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
  bool Fits(uint64_t offset, uint64_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
  uint32_t Word(uint64_t offset, unsigned size) const {
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
      const uint8_t byte = bytes_[offset + (bigEndian_ ? i : size - 1 - i)];
      value = value << 8 | byte;
    }
    return value;
  }

private:
  const std::vector<uint8_t>& bytes_;
  bool bigEndian_;
};

std::optional<ProgramImage> ReadElf(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < kHeaderSize) {
    error = "truncated ELF header: " + std::to_string(bytes.size()) + " of " + std::to_string(kHeaderSize) + " bytes";
    return std::nullopt;
  }
  if (bytes[4] != 1) {
    error = bytes[4] == 2 ? "a 64-bit ELF file: programs for this target are 32-bit ELF"
                          : "unknown ELF class " + std::to_string(bytes[4]);
    return std::nullopt;
  }
  if (bytes[5] != 1 && bytes[5] != 2) {
    error = "unknown ELF byte order " + std::to_string(bytes[5]);
    return std::nullopt;
  }
  const Reader in(bytes, bytes[5] == 2);
  if (const uint32_t machine = in.Word(18, 2); machine != kMachineStm8) {
    error = "machine " + std::to_string(machine) + " is not STM8 (" + std::to_string(kMachineStm8) + ")";
    return std::nullopt;
  }
  ProgramImage image;
  image.elf = true;
  image.entry = in.Word(24, 4);
  const uint32_t table = in.Word(28, 4);
  const uint32_t entrySize = in.Word(42, 2);
  const uint32_t count = in.Word(44, 2);
  if (count != 0 && (entrySize < 32 || !in.Fits(table, uint64_t(entrySize) * count))) {
    error = "program header table lies outside the file";
    return std::nullopt;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t at = table + uint64_t(i) * entrySize;
    if (in.Word(at, 4) != kLoadSegment)
      continue;
    const uint32_t offset = in.Word(at + 4, 4);
    const uint32_t address = in.Word(at + 12, 4);  // the physical address
    const uint32_t size = in.Word(at + 16, 4);
    if (size == 0)
      continue;
    if (!in.Fits(offset, size)) {
      error = "segment " + std::to_string(i) + " lies outside the file";
      return std::nullopt;
    }
    auto& block = image.blocks[address];
    block.assign(bytes.begin() + offset, bytes.begin() + offset + size);
    if ((in.Word(at + 24, 4) & kExecutableSegment) == 0)
      image.dataBlocks.insert(address);
  }
  return image;
}

}  // namespace

std::optional<ProgramImage> ReadProgramImage(const std::string& path, std::string& error) {
  // The file is read once, whole (a pipe cannot be read again): its first bytes tell ELF
  // from HEX.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the file";
    return std::nullopt;
  }
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = std::move(content).str();
  // A file cut inside its magic number is still an ELF file to the user who gave it.
  const std::string_view magic("\x7F" "ELF", 4);
  if (!text.empty() && magic.starts_with(std::string_view(text).substr(0, 4)))
    return ReadElf(std::vector<uint8_t>(text.begin(), text.end()), error);
  try {
    std::istringstream records(text);
    ProgramImage image;
    image.blocks = ReadIntelHex(records, path);
    return image;
  } catch (const std::runtime_error& e) {
    error = e.what();
    return std::nullopt;
  }
}
