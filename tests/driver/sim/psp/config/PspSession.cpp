// The session fixture and the entry table the test plug-ins register with.
#include "tests/driver/sim/psp/config/PspSession.h"

#include "driver/sim/psp/unit/DpPspUnitProvider.h"
#include "platform/kernel/KernelProgram.h"
#include "platform/mfc/CDialog.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

PspSessionTest* CurrentPspSession = nullptr;

namespace {

int16_t RegisterPsp(void* provider) {
  return CurrentPspSession ? CurrentPspSession->RegisterProvider(static_cast<DpPspUnitProvider*>(provider)) : -1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DkDriverEntries* DriverApi_4(void) {
  static const DkDriverEntries table = [] {
    DkDriverEntries entries{};
    entries.DriverRegisterPsp = &RegisterPsp;
    return entries;
  }();
  return &table;
}

void PspSessionTest::SetUp() {
  FrameworkTest::SetUp();
  Bind();
  platform::mfc::ClearDialogs();
  static int sessions = 0;
  projectFolder_ = testing::TempDir() + "pspconfig_" + std::to_string(getpid()) + "_" + std::to_string(++sessions);
  std::filesystem::create_directories(projectFolder_);
  variables.values = {{"$TOOLKIT_DIR$", PSP_TOOLKIT}, {"$PROJ_DIR$", projectFolder_}};
  CurrentPspSession = this;
  NewSession();
}

void PspSessionTest::TearDown() {
  Stop();
  simulator.reset();
  CurrentPspSession = nullptr;
  std::filesystem::remove_all(projectFolder_);
  FrameworkTest::TearDown();
}

void PspSessionTest::NewSession() {
  if (simulator)
    Stop();
  psp = std::make_unique<PspConfiguration>();
  simulator = std::make_unique<TestSimulator>();
  simulator->CreateComponents();
  simulator->UsePspConfiguration(*psp);
  simulator->UsePeripheralSimulation(true);
}

int16_t PspSessionTest::Start(const std::string& configPath) {
  simulator->SetPeripheralSimulationConfig(configPath);
  testing::internal::CaptureStderr();
  const int16_t result = simulator->StartSimulation();
  startErrors = testing::internal::GetCapturedStderr();
  return result;
}

void PspSessionTest::Stop() {
  // Whatever changed, the prompt of a session the test ends is answered "Don't save".
  platform::mfc::ScriptDialog({platform::mfc::PressButton(IDCANCEL)});
  simulator->StopSimulation();
  platform::mfc::ClearDialogs();
}

std::string PspSessionTest::WriteProjectFile(const std::string& name, const std::string& text) {
  std::ofstream(projectFolder_ + "/" + name) << text;
  return "$PROJ_DIR$\\" + name;
}

void PspSessionTest::AddSymbols(const std::vector<std::string>& names) {
  uint64_t address = 0x5400;
  for (const std::string& name : names)
    kernel.Program().AddSymbol({name, name, name, platform::kernel::kSymbolVariable, {0, 0, address++}, 1, 0, false,
                                false});
}

std::vector<std::string> PspSessionTest::UnitNames() const {
  std::vector<DpPspUnitApi*> units;
  psp->GetUnits(units);
  std::vector<std::string> names;
  for (DpPspUnitApi* unit : units)
    names.push_back(unit->GetName());
  return names;
}

std::vector<std::string> PspSessionTest::DebugLog(const std::string& level) const {
  std::vector<std::string> lines;
  const std::string prefix = "debug log " + level + ": ";
  for (const std::string& line : log)
    if (line.rfind(prefix, 0) == 0)
      lines.push_back(line.substr(prefix.size()));
  return lines;
}
