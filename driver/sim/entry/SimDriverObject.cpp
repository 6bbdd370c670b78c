// The simulator library's driver object and the steps around it: its creation, the
// simulator's own driver options, the session start and end, and the host's option
// queries.
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuStringHelpers.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/protocol/frontend/DbgDriverServiceProvider.h"
#include "driver/sim/driver/TdSimulator.h"
#include "driver/sim/driver/TduBreakTarget.h"
#include "driver/sim/driver/TduDrvrCmdHandler.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/sim/entry/TdSimMainCmdHandler.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/ui/capabilities/DbuCapabilityVariables.h"
#include "driver/ui/loadtime/DbpBreakpointRegistries.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/logs/DbuLogOptions.h"
#include "driver/ui/timeline/channels/DbuTimelineOptions.h"
#include "driver/ui/trace/DbuProfilingOptions.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char kDriverTitle[] = "Simulator";
// The kernel asks its option queries with buffers of 300 characters.
constexpr size_t kOptionBufferSize = 300;
// The categories a session offers, in the order they are made.
const char* const kSessionCategories[] = {
    Dbp::kCodeWithSizeCategoryName, Dbp::kDataWithSizeCategoryName, Dbp::kLogCategoryName,
    Dbp::kTraceStartCategoryName,   Dbp::kTraceStopCategoryName,     Dbp::kDataImmCategoryName,
    Dbp::kDataLogCategoryName,
};

std::vector<std::unique_ptr<DkUserBreakCategoryProvider>>& SessionCategories() {
  static std::vector<std::unique_ptr<DkUserBreakCategoryProvider>> categories;
  return categories;
}

void CreateSessionCategories() {
  for (const char* name : kSessionCategories)
    if (Dbp::BreakpointCategoryFactoryBase* factory = Dbp::FindBreakpointCategoryFactory(name))
      SessionCategories().emplace_back(factory->CreateCategory());
}

// Each category deletes its breakpoints before it goes; one that cannot be taken out of
// the target goes with its category all the same.
void DestroySessionCategories() {
  auto& categories = SessionCategories();
  for (auto& category : categories)
    for (DkUserBreakpointBase* breakpoint : ListCategoryBreakpoints(category.get()))
      category->DeleteBreakpoint(breakpoint);
  categories.clear();
}

// A buffer that holds nothing but a decimal count.
enum class DriverKind { None = 0, Simulator = 1, Hardware = 2 };

// The simulator's options seen in this library load; a second setup finds them again.
struct SimulatorOptions {
  bool driverSeen = false;
  bool deviceFileSeen = false;
  DriverKind kind = DriverKind::None;
};
SimulatorOptions options;

std::unique_ptr<TdSimulator> driver;
std::unique_ptr<TduDrvrCmdHandler> commandHandler;

[[noreturn]] void Fatal(const std::string& text) { ThrowDriverErrorF("%s", text.c_str()); }

// "-d" and "-p" take their value from the next argument; `what` names the option's value.
void CheckValuedOption(bool seen, const std::string& argument, bool last, const char* option, const char* what,
                       const char* missing) {
  const std::string name = std::string("Option: '") + option + "' (" + what + "), ";
  if (seen)
    Fatal(name + "multiply defined");
  if (argument.size() > 2)
    Fatal(name + "syntax error");
  if (last)
    Fatal(name + missing);
}

void ParseSimulatorOptions(int32_t count, const char* const* arguments) {
  for (int32_t index = 0; index < count; ++index) {
    const std::string argument = arguments[index];
    const bool last = index >= count - 1;
    if (argument.rfind("-d", 0) == 0) {
      CheckValuedOption(options.driverSeen, argument, last, "-d driver", "driver type", "driver missing");
      const std::string value = arguments[++index];
      if (value == "sim")
        options.kind = DriverKind::Simulator;
      else if (value == "stlink" || value == "stice")
        options.kind = DriverKind::Hardware;
      else
        Fatal("Option: '-d driver' (driver type), has illegal argument");
      options.driverSeen = true;
    } else if (argument.rfind("-p", 0) == 0) {
      CheckValuedOption(options.deviceFileSeen, argument, last, "-p file", "device definition", "file missing");
      ++index;  // the framework's pass loaded the file
      options.deviceFileSeen = true;
    }
  }
  if (options.kind == DriverKind::None)
    Fatal("Required option: '-d driver' (driver type), not defined");
  driver->SetCpuDescription(driver->SimulatorCpu());
  driver->SetMemoryMapPersistence(true);
  driver->GetMemoryMapSim()->SetFirstZone(0);
  driver->GetMemoryMapSim()->SetLastZone(0);
  if (options.kind != DriverKind::Simulator)
    Fatal("Bad type for option: '-d driver' (driver type)");
  driver->SetTitle(kDriverTitle);
  SetLiveReadSupported(true);
  SetLiveMemorySupported(true);
  SetResetWhileExecutingSupported(false);
  driver->SetResetWhileExecutingSupported(false);
}

}  // namespace

int16_t CreateSimulatorDriver() {
  SetQueueMessages(true);
  SetSimulatorBreakFamily(true);
  driver = std::make_unique<TdSimulator>();
  BindSimulatorBreakTarget(driver.get());
  driver->SetShowCycleCounter(1);
  driver->DriverInitialise();
  return 0;
}

TduDriver* SimulatorDriver() { return driver.get(); }

int16_t SetupSimulatorDriver(int32_t count, const char* const* arguments) {
  if (!driver)
    ThrowDriverError("SetupSimulatorDriver: there is no driver object");
  driver->ParseArguments(count, arguments);
  ParseSimulatorOptions(count, arguments);
  return 0;
}

int16_t StartSimulatorSession() {
  if (!driver)
    ThrowDriverError("StartSimulatorSession: there is no driver object");
  const int16_t started = driver->StartSimulation();
  CreateSessionCategories();
  driver->GetMemoryMap()->Load(0);
  DbuProfilingManager& profiler = DbuProfilingManager::Instance();
  profiler.InitProfiling(0);
  profiler.RegisterSourceKind(2);
  profiler.SetDefaultSource(1);
  profiler.StartProfilingSession();
  if (IfUsingModeIsGUI())
    profiler.RefreshProfilingWindow();
  // The Eclipse front end reaches the driver's services through the provider.
  if (IfUsingModeIsEclipse())
    RegisterDbgDriverServiceProvider();
  return started;
}

int16_t StopSimulatorSession(bool resultPending) {
  if (!resultPending)
    DestroySessionCategories();
  if (driver) {
    driver->StopSimulation();
    // The registrations' physical breakpoints live in the driver object's table.
    BindSimulatorBreakTarget(nullptr);
    driver.reset();
  }
  return 0;
}

int16_t CheckSimulatorMemoryModels() { return CheckMemoryModels(); }

int16_t SetSimulatorOption(const char* name, char* buffer) {
  const std::string option = name ? name : "";
  if (!buffer)
    return -1;
  if (option == "ShowCC") {
    buffer[0] = static_cast<char>(driver ? driver->ShowCycleCounter() : 0);
    return 0;
  }
  if (option == "zrn_debug_without_download") {
    if (!driver)
      return -1;
    driver->SetSuppressDownload(true);
    driver->SetVerifyDownload(false);
    return 0;
  }
  // A batch host goes instead of stepping: it sets the cycle count at which a run stops
  // (decimal; empty for none) and reads how many instructions ran.
  if (option == "cycle_limit") {
    uint64_t limit = UINT64_MAX;
    if (!driver || (buffer[0] != 0 && !ParseDecimal(std::string_view(buffer, strnlen(buffer, kOptionBufferSize)), limit)))
      return -1;
    driver->Executor().SetCycleLimit(limit);
    return 0;
  }
  if (option == "instruction_count") {
    if (!driver)
      return -1;
    std::snprintf(buffer, kOptionBufferSize, "%llu",
                  static_cast<unsigned long long>(driver->Executor().InstructionCount()));
    return 0;
  }
  if (option == "get_version_description") {
    std::snprintf(buffer, kOptionBufferSize, "%s", SimulatorVersionDescription().c_str());
    return 0;
  }
  if (!driver)
    return -1;
  const std::string value(buffer, strnlen(buffer, kOptionBufferSize));
  if (const std::optional<int16_t> result = SetLogOption(option, value))
    return *result;
  if (const std::optional<int16_t> result = SetTimelineOption(option, value))
    return *result;
  return SetProfilingOption(option, value).value_or(-1);
}

void CreateDriverCommandHandler() {
  if (driver)
    commandHandler = std::make_unique<TduDrvrCmdHandler>(*driver);
}

void DeleteDriverCommandHandler() { commandHandler.reset(); }

int StartSimulatorGui() { return StartGuiModule(); }
void ShutDownSimulatorGui() { ShutDownGuiModule(); }
