// libFuzzer target: one object or archive, read and linked by the default memory map. Every
// input must end in outputs or in a link or format error, never in a crash or a read
// outside the bytes.
#include "compiler_core/output/elf/ElfReadFormatError.h"
#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/Linker.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const stm8link::MemoryMap map = stm8link::ParseMemoryMap(stm8link::DefaultMemoryMapText(), "default");
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  try {
    stm8link::Link({{"fuzz.o", bytes}}, map, "fuzz.elf");
  } catch (const stm8link::LinkError&) {
  } catch (const ElfRead::FormatError&) {
  }
  return 0;
}
