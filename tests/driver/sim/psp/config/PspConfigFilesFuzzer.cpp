// A fuzz target for the peripheral system's files: the input is read as the project's system
// configuration ("psp_config") and as a unit description ("psp_plugin_config"). A system
// configuration is written back, read into a fresh configuration and written again: both
// written files must be equal, so a save keeps what was read.
#include "driver/sim/psp/config/PspConfiguration.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const TemporaryFolder& Folder() {
  static const TemporaryFolder folder("pspconfigfuzz");
  return folder;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Folder() / "input.config";
  const std::string first = Folder() / "first.config";
  const std::string second = Folder() / "second.config";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  PspConfiguration descriptions;
  descriptions.ReadPluginConfig(input);
  PspConfiguration read;
  if (!read.ReadSystemConfig(input))
    return 0;
  read.WriteSystemConfig(first);
  PspConfiguration again;
  if (!again.ReadSystemConfig(first))
    std::abort();
  again.WriteSystemConfig(second);
  if (Contents(first) != Contents(second))
    std::abort();
  return 0;
}
