// libFuzzer target: any text as a whole STM8 assembler source in ELF mode, read, laid out and
// encoded by a standalone run, and when it has no error written through the object output
// into an ELF object, its call frame directives through the real builders. Every input must
// end in an object or in assembler errors: an internal stop (status 3), a crash or a
// sanitizer report is a finding.
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/cfi/ACfiNamesBuilder.h"
#include "compiler_core/output/generator/OgAssemblerModuleWriter.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "tests/support/Stm8Interface.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The objects go to a folder of the process's own, never to a path an input could name; the
// folder goes when the process ends.
const std::string& ObjectPath() {
  static char folder[] = "/tmp/kv-asm-fuzz.XXXXXX";
  static const std::string path = [] {
    if (!mkdtemp(folder)) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    return std::string(folder) + "/fuzz.o";
  }();
  return path;
}

void InstallOnce() {
  static const bool installed = [] {
    PaConsoleApplicationInterface::Install();
    InstallMessageGroups();
    RegisterAsMessages();
    RegisterOgMessages();
    MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);
    ACfiNamesBuilder::InstallPredefined(&TaCfiResourceNames());
    return true;
  }();
  (void)installed;
}

void AssembleAndWrite(std::string_view text) {
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  UseStm8ElfObject(settings, std::make_shared<Stm8StandaloneAssemblerFactory>(), ObjectPath());
  OgOutputConcrete output(settings, OgCompilerObjectWriters());
  AcSymbolTable symbols;
  AcSegmentHandlerStandalone parts;
  OgLabelResolver resolver(output);
  parts.SetResolver(&resolver);
  AsSettingsConcrete assemblerSettings;
  AcCore& core = AcCore::CreateStandalone(output, assemblerSettings, &symbols, parts);
  core.SetElfResourceNamesReady(true);
  // The console counts the errors of the whole process; each input gets the limit of a run.
  const uint32_t errors = MsConsole::Instance().ErrorCount();
  MsConsole::Instance().SetErrorLimit(errors + 100);
  try {
    AsTextAssembly::Parse(text, nullptr, DiSourcePosition());
    AsTextAssembly::Layout(0);
    AsTextAssembly::Encode();
    if (MsConsole::Instance().ErrorCount() == errors) {
      OgAssemblerModuleWriter writer(output);
      AcProcessAssembler pass;
      pass.Run(core.AsmList().Items(), writer, writer);
    }
  } catch (const MsConsoleException&) {
    // A fatal assembler error ends the run as it ends asmprobe's.
  }
  AcCore::Destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallOnce();
  AssembleAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
