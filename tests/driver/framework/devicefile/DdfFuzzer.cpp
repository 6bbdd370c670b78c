// A fuzz target for the device description file reader: the input is a device
// description file, optionally followed by a NUL byte and its register file
// "fuzz.sfr"; both are written beside each other, loaded, and every table is
// queried the way the simulator driver asks.
#include "driver/framework/devicefile/DbuDdfHandler.h"

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/ddffuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    return std::string(pattern);
  }();
  return folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  size_t deviceSize = split != nullptr ? static_cast<size_t>(split - data) : size;
  std::string device = Folder() + "/fuzz.ddf";
  std::string registers = Folder() + "/fuzz.sfr";
  Write(device, data, deviceSize);
  if (split != nullptr) {
    Write(registers, split + 1, size - deviceSize - 1);
  } else {
    std::remove(registers.c_str());
  }

  DbuDdfHandler handler;
  bool report = size % 2 == 1;
  handler.Load(device, report);
  handler.Load(device, report);
  handler.CheckDeviceFile();
  std::string text;
  for (uint16_t i = 0; i < 4096 && handler.GetInterrupt(i, text); ++i) {
  }
  DdfMemoryDescription area;
  for (int32_t i = 0; i < 4096 && handler.GetMemory(i, area, report); ++i) {
  }
  DdfResetEntry entry;
  for (uint16_t i = 0; i < 65535 && handler.GetSfrReset(i, entry); ++i) {
  }
  handler.GetValue("ProgramStartAddress", "Start", text);
  return 0;
}
