// libFuzzer target: any text as an elfscript script, its object written to memory. Every
// input must end in an object, a script error or an internal stop of the writers, never in
// a crash or a read outside what the writers own.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tools/elfscript/ElfScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    PaConsoleApplicationInterface::Install();
    MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);
    return true;
  }();
  (void)installed;
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream object;
  try {
    RunElfScript(script, "fuzz", &object);
  } catch (const ElfScriptError&) {
  } catch (const MsConsoleException&) {
  }
  return 0;
}
