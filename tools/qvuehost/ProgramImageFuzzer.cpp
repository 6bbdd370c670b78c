// libFuzzer entry for the debugger's program readers: each input is a program file, read as
// the debugger reads one — its download image (ELF segments or Intel HEX records) and its
// symbols, types and line tables — and every table is walked as the debugger's commands do.
#include "platform/kernel/KernelProgram.h"
#include "tools/qvuehost/FuzzInputFile.h"
#include "tools/qvuehost/ProgramImage.h"

namespace {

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
  const std::string& path = WriteFuzzInput(data, size);
  std::string error;
  ReadProgramImage(path, error);
  platform::kernel::ProgramTables tables;
  if (tables.LoadElf(path, error)) WalkTables(tables);
  return 0;
}
