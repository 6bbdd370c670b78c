// libFuzzer entry for the debugger's program readers: each input is a program file, read as
// the debugger reads one — its download image (ELF segments or Intel HEX records) and its
// symbols, types, line tables, call frames and debug information — and every table is
// walked as the debugger's commands do.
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
  // The debug information as bt and print read it: every type, every function's frame rows.
  platform::kernel::DebugInfo& info = tables.Info();
  for (std::size_t type = 0; type < info.Types().size(); ++type) {
    info.TypeName(static_cast<int32_t>(type));
    info.SizeOf(static_cast<int32_t>(type));
  }
  std::string error;
  for (const platform::kernel::DwarfFunction& function : info.Functions())
    for (uint64_t pc = function.low; pc < function.high && pc < function.low + 256; ++pc) {
      tables.Frames().RowAt(pc, error);
      for (const auto& variable : function.variables) variable.location.At(pc);
    }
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
