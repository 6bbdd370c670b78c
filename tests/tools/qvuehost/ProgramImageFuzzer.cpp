// libFuzzer entry for the debugger's program readers: each input is a program file, read as
// the debugger reads one — its download image (ELF segments or Intel HEX records) and its
// symbols, types and line tables — and every table is walked as the debugger's commands do.
#include "platform/kernel/KernelProgram.h"
#include "tools/qvuehost/ProgramImage.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// The input as a file, written anew each time into a folder of the fuzzer's own.
const std::string& WriteInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char pattern[] = "/tmp/imagefuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    return std::string(pattern) + "/program";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void WalkTables(platform::kernel::ProgramTables& tables) {
  for (int32_t handle = 1; tables.Type(handle); ++handle) tables.TypeText(handle);
  for (const platform::kernel::SymbolRecord& symbol : tables.Symbols()) {
    tables.SymbolsAt(symbol.location);
    tables.SymbolCovering(symbol.location);
    tables.FindSymbol(symbol.name, symbol.kind);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = WriteInput(data, size);
  std::string error;
  ReadProgramImage(path, error);
  platform::kernel::ProgramTables tables;
  if (tables.LoadElf(path, error)) WalkTables(tables);
  return 0;
}
