// standinc: the compiler kvcstm8 with a stand-in in place of the code generator (see
// StandInModule), so that the output generator and the object writers can be checked on C
// sources before the code generator exists. It takes kvcstm8's command line after its own
// leading arguments: "--standin-wrong-size" records the first NOP with the wrong size,
// "--standin-kobin=N" writes KOBIN objects of level N (2 or 3) in place of ELF, and
// "--standin-compile" lets the compiler's own optimizer and code generator make the code in
// place of the stand-in, so that the object writers see what kvcstm8 makes, and
// "--standin-vendor-lines" has ELF objects carry the statement information in their vendor
// line sections, which the STM8 setup leaves out. Never part of the compiler.
#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/kvcstm8/BackEndEntry.h"
#include "compiler_core/kvcstm8/PaMain0.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tools/standinc/StandInModule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool wrongNopSize = false;
bool compile = false;
bool vendorLines = false;
// The KOBIN level, or -1 for ELF.
int32_t kobinLevel = -1;

// The STM8 setup with the object format the test asks for.
class StandInSetup final : public TaKvcSetup {
public:
  static SuTargetSetupSystem* Create(const std::vector<SuSubSystem*>&, const SuSetupContext&) {
    PrepareCreation();
    return new StandInSetup;
  }

private:
  void SelectObjectFormat(OgSetupAccessor& output) override {
    if (kobinLevel < 0) {
      TaKvcSetup::SelectObjectFormat(output);
      // The accessor has no setter of its own for the switch: the settings object takes it.
      if (vendorLines) dynamic_cast<OgSettingsConcrete&>(output).vendorLineInformation = true;
      return;
    }
    output.SetKobinVersion(kobinLevel);
    output.SetFileFormat(0);
  }
};

}  // namespace

// Takes the place of the compiler's entry, which hands the module to the optimizer.
void BackEndEntry() {
  if (compile) return Il2cvm::GenerateModule();
  BeBackend* backEnd = GoMain::Instance().BackEnd();
  if (!backEnd || !backEnd->OutputObject()) FatalGeneralError("standinc: no output generator");
  StandInModule module(*backEnd->OutputObject(), wrongNopSize);
  Il2cvm::GenerateModuleFor(module);
}

// A level is one digit; the setup itself refuses the levels it cannot write.
static int32_t KobinLevel(const char* text) {
  if (text[0] < '0' || text[0] > '3' || text[1] != '\0') {
    std::fprintf(stderr, "standinc: --standin-kobin takes a KOBIN level 0 to 3, not '%s'\n", text);
    std::exit(2);
  }
  return text[0] - '0';
}

int main(int argc, char** argv) {
  static constexpr char kKobin[] = "--standin-kobin=";
  for (;;) {
    if (argc > 1 && std::strcmp(argv[1], "--standin-wrong-size") == 0)
      wrongNopSize = true;
    else if (argc > 1 && std::strcmp(argv[1], "--standin-compile") == 0)
      compile = true;
    else if (argc > 1 && std::strcmp(argv[1], "--standin-vendor-lines") == 0)
      vendorLines = true;
    else if (argc > 1 && std::strncmp(argv[1], kKobin, sizeof kKobin - 1) == 0)
      kobinLevel = KobinLevel(argv[1] + sizeof kKobin - 1);
    else
      break;
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  PaConsoleApplicationInterface::Install();
  return DriverMain(argc, argv, StandInSetup::Create, 0);
}
