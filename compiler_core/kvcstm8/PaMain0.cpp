// One compile run: the component subsystems, the setup sequence, the front end with the
// back end attached, and the summary that answers the exit status.
#include "compiler_core/kvcstm8/PaMain0.h"

#include "compiler_core/codegen/BeSetup.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/driver/console/MsSubSystem.h"
#include "compiler_core/kvcstm8/BackEndEntry.h"
#include "compiler_core/driver/SuCommandFileArg.h"
#include "compiler_core/driver/SuRunMain.h"
#include "compiler_core/driver/SuRunSetup.h"
#include "compiler_core/optimizer/entry/GoSetup.h"
#include "compiler_core/output/generator/OgSubSystem.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf/fe_init/fe_init.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaSubSystem.h"
#include "compiler_core/parser/tqf_specific/start/PaFrontEndStart.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

#include <cstring>
#include <optional>

namespace {

const char* NoVariantText(int32_t) { return nullptr; }

// Releases the subsystems and discards a "Parser" timer the front end left, however the run
// ends, before the "Compilation" timer stops. A run that reaches its summary releases them
// first: closing the outputs they hold can fail, and the failure decides the exit status. A
// run that fails leaves none of its old outputs behind.
class RunEnd {
public:
  explicit RunEnd(const std::vector<SuSubSystem*>& subsystems) : subsystems_(subsystems) {}
  ~RunEnd() {
    Release();
    parser_phase_timer.reset();
    GeSettleOutputs(true);  // a no-op after a run that settled them itself
  }

  void Release() {
    if (released_) return;
    released_ = true;
    SuCloseHeldOutputs();
    for (SuSubSystem* subsystem : subsystems_) subsystem->Release();
  }

private:
  const std::vector<SuSubSystem*>& subsystems_;
  bool released_ = false;
};

}  // namespace

int PaMain0::Run(int argc, char** argv) {
  // The subsystems live for the rest of the process.
  std::vector<SuSubSystem*> subsystems{MsSubSystem::Create(), PaSubSystem::Create(), &GoSetup::Instance(),
                                       &BeSetup::Instance(), OgSubSystem::Create(OgCompilerObjectWriters())};

  bool codeGeneration = true;
  if (argc >= 2 && std::strcmp(argv[1], "--NCG") == 0) {
    no_code_generation = true;
    codeGeneration = false;
    ++argv;
    --argc;
  }

  GePhaseTimer compilation("Compilation");
  std::optional<GePhaseTimer> setupTimer(std::in_place, "Setup");
  RunEnd runEnd(subsystems);

  SuCommandFileArg commandFileOption;
  SuSetupContext context;
  context.variant = variant_;
  context.queryCallback = NoVariantText;
  context.sourceFileMode = 1;
  context.commandFileOption = &commandFileOption;
  context.codeGeneration = codeGeneration;
  SuTargetSetupSystem* target = factory_(subsystems, context);

  SuSetupResult setup = SuRunSetup(argc, argv, *target, subsystems, context);
  if (!setup.proceed) {
    runEnd.Release();
    int status = setup.failed || MsConsole::Instance().ErrorCount() > 0 ? 2 : 0;
    GeSettleOutputs(status >= 2);
    return status;
  }

  back_end_callback = BackEndEntry;
  setupTimer.reset();
  // Without code generation the front end never reaches the point where it ends this timer.
  if (codeGeneration) parser_phase_timer = std::make_unique<GePhaseTimer>("Parser");
  try {
    PaStartFrontEnd(*CurrentSetup());
    check_abi_and_run_front_end();
  } catch (const MsConsoleException&) {
    // The summary still follows; the console's counters and flags decide the status.
  }
  runEnd.Release();
  MsConsole& console = MsConsole::Instance();
  int status = console.PrintSummary(console.OutputStream());
  GeSettleOutputs(status >= 2);
  return status;
}

int DriverMain(int argc, char** argv, SuTargetFactory factory, int32_t variant) {
  PaMain0 main(factory, variant);
  return SuRunMain(argc, argv, main);
}
