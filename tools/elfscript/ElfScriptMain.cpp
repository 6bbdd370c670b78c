// elfscript SCRIPT: builds an ELF object from a line script through the module-level ELF
// output, for the tests that read our objects with outside ELF readers. A test tool only;
// the compiler never links it. Status 0 done, 1 a bad script, 2 an object that could not be
// written, 3 a stop of the output.
#include <fstream>
#include <iostream>

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/util/outfile/GeRunFiles.h"
#include "tools/elfscript/ElfScript.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: elfscript SCRIPT\n";
    return 1;
  }
  PaConsoleApplicationInterface::Install();
  // The output file's messages, as the compiler's console set-up registers them.
  MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "elfscript: cannot read " << argv[1] << "\n";
    return 1;
  }
  // The object may not be written over the script.
  GeNoteInputFile(argv[1]);
  try {
    RunElfScript(script, argv[1]);
  } catch (const ElfScriptError& error) {
    std::cerr << "elfscript: " << error.what() << "\n";
    return 1;
  } catch (const MsConsoleException&) {
    MsConsole& console = MsConsole::Instance();
    return console.PrintSummary(console.OutputStream());
  }
  return MsConsole::Instance().ErrorCount() ? 2 : 0;
}
