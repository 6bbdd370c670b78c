// The simulator driver object: making its parts, the session, run control, memory,
// breakpoints, data channels and the simulator's own driver options.
#include "driver/sim/driver/TduSimulator.h"

#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"
#include "driver/sim/driver/TduCodeCoverage.h"
#include "driver/sim/driver/TduDataCoverage.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/sim/psp/config/PspConfiguration.h"
#include "driver/sim/psp/config/SimConfigWindowSetup.h"
#include "driver/ui/capabilities/DbuCapabilityVariables.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/timeline/DbuTimelineWindow.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr int32_t kCodeCoverageChannel = 100;
constexpr int32_t kDataCoverageChannel = 101;
constexpr int32_t kInstructionProfilingChannel = 102;
// The host's storage group of the debugger's settings.
const char kSettingsStorage[] = "Debug";
// The peripheral menu's first command id: the simulator settings window's.
constexpr int32_t kPeripheralFirstCommandId = 0xD500;
constexpr unsigned kLoadingPeripheralConfigText = 26728;
constexpr unsigned kPeripheralConfigErrorsText = 26729;

bool IsDataLogKind(uint32_t kind) { return kind >= TduSimReadWrite::kDataLogRead && kind <= TduSimReadWrite::kDataLogReadWrite; }

// Trace-start and trace-stop breaks switch the recording of the installed simple trace.
class SimpleTraceRecording final : public TduTraceRecording {
public:
  void Resume() override { SetTraceRecording(true); }
  void Pause() override { SetTraceRecording(false); }
};
SimpleTraceRecording simpleTraceRecording;

DbuProfilingManager& Profiler() { return DbuProfilingManager::Instance(); }

}  // namespace

TduSimulator::TduSimulator(TduDriverServices& services, DbpLowLevelBreaks& registry, TdOpCode* buffer,
                           StimuliLog::PathExpander expandPath)
    : TduDriver(services, nullptr),
      services_(services),
      registry_(registry),
      buffer_(buffer),
      executor_(*this, *this, std::move(expandPath)),
      psp_(&ThePspConfiguration()) {}

// The run loop goes first: it points into every other part.
TduSimulator::~TduSimulator() = default;

std::unique_ptr<TduBreakpoint> TduSimulator::CreateBreakpoints() {
  return std::make_unique<TduBreakpoint>(services_, registry_, &simpleTraceRecording);
}

std::unique_ptr<TduMemoryMapSim> TduSimulator::CreateMemoryMap() { return std::make_unique<TduMemoryMapSim>(services_); }
std::unique_ptr<TduCodeCoverage> TduSimulator::CreateCodeCoverage() { return std::make_unique<TduCodeCoverage>(); }
std::unique_ptr<TduDataCoverage> TduSimulator::CreateDataCoverage() {
  return std::make_unique<TduDataCoverage>(services_);
}
std::unique_ptr<TduInterruptHandler> TduSimulator::CreateInterruptHandler() {
  return std::make_unique<TduInterruptHandler>();
}

void TduSimulator::CreateComponents() {
  state_ = CreateState();
  readWrite_ = CreateReadWrite();
  interruptFactory_ = CreateInterruptFactory();
  breakpoints_ = CreateBreakpoints();
  auto memoryMap = CreateMemoryMap();
  memoryMap_ = memoryMap.get();
  ReplaceMemoryMap(memoryMap.release());
  codeCoverage_ = CreateCodeCoverage();
  dataCoverage_ = CreateDataCoverage();
  interruptHandler_ = CreateInterruptHandler();
  // Every step uses every part, so one missing part is as fatal as all of them.
  if (!state_ || !readWrite_ || !GetCpuState() || !GetSimReadWrite() || !buffer_ || !interruptFactory_ ||
      !breakpoints_ || !memoryMap_ || !codeCoverage_ || !dataCoverage_ || !interruptHandler_)
    throw DbuErrorException(0);

  TdSimComponents components;
  components.state = state_.get();
  components.breakpoints = breakpoints_.get();
  components.memoryMap = memoryMap_;
  components.dataCoverage = dataCoverage_.get();
  components.dataLog = &dataLog_;
  components.interrupts = interruptHandler_.get();
  // The run loop takes the parts first, the handler last, as it reads the device's interrupts.
  const int results[] = {
      executor_.Init(),
      readWrite_->Init(components),
      interruptFactory_->Hook(0),
      breakpoints_->Init(),
      memoryMap_->Init(),
      codeCoverage_->Init(),
      dataCoverage_->Init(),
      interruptHandler_->Init(&services_, interruptFactory_.get(), readWrite_.get()),
  };
  for (int result : results)
    if (result != 0)
      throw DbuErrorException(0);
  componentsCreated_ = true;
}

int16_t TduSimulator::StartSimulation() {
  state_->InitSession();
  executor_.StartSession();
  readWrite_->Start(CpuDescription().pcWidth);
  const int registrations[] = {
      breakpoints_->RegisterFetchKind(TduBreakFetch, false),
      breakpoints_->RegisterFetchKind(TduBreakTraceStart, false),
      breakpoints_->RegisterFetchKind(TduBreakTraceStop, false),
      breakpoints_->RegisterReadKind(TduBreakRead, false),
      breakpoints_->RegisterReadKind(TduBreakReadWrite, false),
      breakpoints_->RegisterReadKind(TduBreakReadImmediate, true),
      breakpoints_->RegisterWriteKind(TduBreakWrite, false),
      breakpoints_->RegisterWriteKind(TduBreakReadWrite, false),
      breakpoints_->RegisterWriteKind(TduBreakWriteImmediate, true),
  };
  breakpoints_->SetCodeZone(CpuDescription().pcZone);
  if (peripheralSimulation_) {
    psp_->Init(kPeripheralFirstCommandId);
    SimConfigSetup(kPeripheralFirstCommandId, executor_);
    services_.PostMessageText(
        MessageFormat(kLoadingPeripheralConfigText).FeedString(peripheralConfig_).Str());
    if (psp_->Setup(&unitHost_, peripheralConfig_, &executor_.Stimuli()) != 0)
      services_.PostMessageText(LoadResourceString(kPeripheralConfigErrorsText));
  }
  SetLiveMemorySupported(true);
  SetLiveReadSupported(true);
  // The Eclipse front end's driver service is made by the session start, beside this.
  if (IfUsingModeIsGUI()) {
    if (!GetInterruptLogKeeper())
      CreateInterruptLogKeeper();
    // Records are made only while a client of the interrupt log wants them.
    DbuFeatureManager* interruptLogs = FindFeatureManager("INTERRUPT_LOGS");
    interruptHandler_->SendInterruptLogs(interruptLogs && interruptLogs->IsActive());
    if (!GetDataLogKeeper())
      CreateDataLogKeeper();
    DbuFeatureManager* dataLogs = FindFeatureManager("DATA_LOGS");
    readWrite_->SetDataLogging(dataLogs && dataLogs->IsActive());
    RegisterTimelineStripes(kTimelineStripes);
  } else {
    interruptHandler_->SendInterruptLogs(false);
  }
  SetResetWhileExecutingSupported(false);
  int sum = OnStartSimulation();
  // The first two registrations only declare plain fetch breakpoints, which cannot fail.
  for (size_t i = 2; i < std::size(registrations); ++i)
    sum += registrations[i];
  return sum == 0 ? 0 : -1;
}

// Of the GUI's log keepers the interrupt log's and the data log's exist in this library;
// there is no event-log or power-log keeper, nor a power-probe manager, to stop.
int16_t TduSimulator::StopSimulation() {
  if (peripheralSimulation_) {
    psp_->ConfirmSaveConfig();
    // The plug-ins are gone and their units with them.
    units_.clear();
    interceptClients_.clear();
    intercepts_.Clear();
  }
  if (IfUsingModeIsGUI()) {
    DestroyInterruptLogKeeper();
    DestroyDataLogKeeper();
  }
  return 0;
}

void TduSimulator::UsePeripheralSimulation(bool on) {
  peripheralSimulation_ = on;
  executor_.UsePeripheralSimulation(on);
  intercepts_.SetEnabled(on);
}

void TduSimulator::OnEvent0() {
  // The log stays open between lines while the target runs; the file is let go here.
  if (peripheralSimulation_)
    executor_.Stimuli().CloseLog();
  OnEvent0Hook();
}

void TduSimulator::LogPeripheralSimulation(const std::string& file) {
  ::LogPeripheralSimulation(executor_.Stimuli(), file);
}

void TduSimulator::PlaybackPeripheralStimuli(const std::string& file) {
  ::PlaybackPeripheralStimuli(executor_.Stimuli(), file);
}

void TduSimulator::ExecuteForceReset() {
  const uint64_t cycles = executor_.GetCycleCounter();
  for (DpPspUnitApi* unit : units_)
    unit->ResetAtCycle(cycles);
  GetCpuState()->Reset();
}

void TduSimulator::GetAllInterrupts(std::vector<IdText>& list) { interruptHandler_->GetAllInterrupts(list); }
void TduSimulator::SendInterruptLogs(bool on) { interruptHandler_->SendInterruptLogs(on); }
void TduSimulator::SendDataLogs(bool on) { readWrite_->SetDataLogging(on); }

bool TduSimulator::GetProbeInfo(uint32_t index, DbuPowerProbeInfo& info) {
  static const DbuPowerProbeInfo kProbes[] = {
      {2, L"Eva", {1, 0, 1000, 0, 100000, 1000, 4, 1}},
      {1, L"Eva1", {4, 0, 1000, 0, 100000, 1000, 4, 1}},
      {3, L"Eva2", {7, 0, 10000, 0, 5000000, 1000, 4, 1}},
  };
  if (index >= std::size(kProbes))
    return false;
  info = kProbes[index];
  return true;
}
TduInterruptApi* TduSimulator::GetInterruptApi() { return interruptHandler_.get(); }
DbuMemoryMapApi* TduSimulator::GetDbuMemoryMapApi() { return memoryMap_; }
DbuCodeCoverage* TduSimulator::GetCodeCoverageApi() { return codeCoverage_.get(); }

int16_t TduSimulator::RegisterPsp(DpPspUnitProvider* provider) { return psp_->SetHost(provider); }

int16_t TduSimulator::Reset() {
  OnReset(resetArgument_);
  const int16_t result = static_cast<int16_t>(executor_.Reset());
  interruptHandler_->Reset();
  for (DpPspUnitApi* unit : units_)
    unit->Reset();
  // While trace-start breaks are set, the trace waits for the first of them to be fetched.
  SetTraceRecording(traceStartCount_ == 0);
  ResetTraceRun();
  return result;
}

int16_t TduSimulator::Step(int32_t& pending) { return RunEnded(executor_.Step(pending)); }
// The user's macros may watch a run begin and end.
int16_t TduSimulator::Go(int32_t& pending) {
  services_.RunKernelHook("execUserExecutionStarted");
  const int16_t result = executor_.Run(pending);
  services_.RunKernelHook("execUserExecutionStopped");
  return RunEnded(result);
}

int16_t TduSimulator::RunEnded(int16_t result) {
  FlushAfterRun(result);
  return result;
}

int16_t TduSimulator::RequestStop() {
  executor_.RequestStop();
  HurryTraceFlush();
  return 0;
}

int16_t TduSimulator::GetPc(TdLocation& out) {
  // The CPU the run loop drives.
  out = {CpuDescription().pcZone, GetCpuState()->GetPcValue()};
  return 0;
}

int16_t TduSimulator::SetPc(const TdLocation& location) {
  GetCpuState()->SetPc(static_cast<uint32_t>(location.address));
  return 0;
}

int16_t TduSimulator::WriteMemory(const TdLocation& location, uint32_t count, const uint8_t* source,
                                  uint8_t* status) {
  if (status)
    std::memset(status, 0, count);
  const int16_t result = state_->WriteLocation(location, count, source);
  if (dataCoverageWrite_)
    dataCoverage_->MarkWrite(location, count);
  if (peripheralSimulation_)
    intercepts_.WriteThrough(CpuDescription().leastSignificantFirst != 0, executor_.GetCycleCounter(),
                             DkLocation(static_cast<int32_t>(location.zone), location.address), count, source);
  return result;
}

int16_t TduSimulator::ReadMemory(const TdLocation& location, uint32_t count, uint8_t* destination,
                                 uint8_t* status) {
  if (status)
    std::memset(status, 0, count);
  const int16_t result = state_->ReadLocation(location, count, destination);
  if (peripheralSimulation_)
    intercepts_.ReadThrough(CpuDescription().leastSignificantFirst != 0, executor_.GetCycleCounter(),
                            DkLocation(static_cast<int32_t>(location.zone), location.address), count, destination);
  return result;
}

int16_t TduSimulator::AddDataLogBreak(const TduBreakRecord& record, bool add) {
  TdDataLogBreak dataLog;
  dataLog.location = record.location;
  dataLog.kind = record.kind;
  dataLog.valueMask = static_cast<uint32_t>(record.mask);
  dataLog.description = record.text;
  return add ? readWrite_->AddDataLog(dataLog) : readWrite_->RemoveDataLog(dataLog);
}

int16_t TduSimulator::AddBreakpoint(const TduBreakRecord& record, uint64_t count) {
  ++breakRecords_[KeyOf(record)];
  if (record.kind == TduBreakTraceStart)
    ++traceStartCount_;
  if (IsDataLogKind(record.kind))
    return AddDataLogBreak(record, true);
  return static_cast<int16_t>(breakpoints_->Add(record, count));
}

int16_t TduSimulator::RemoveBreakpoint(const TduBreakRecord& record, uint64_t count) {
  // Only what was added is taken away, so the trace-start count never goes below 0.
  const auto found = breakRecords_.find(KeyOf(record));
  if (found != breakRecords_.end()) {
    if (--found->second == 0)
      breakRecords_.erase(found);
    if (record.kind == TduBreakTraceStart)
      --traceStartCount_;
  }
  if (IsDataLogKind(record.kind))
    return AddDataLogBreak(record, false);
  return static_cast<int16_t>(breakpoints_->Remove(record, count));
}

int16_t TduSimulator::DescribeBreakpoints(std::vector<TduBreakDescription>& list) {
  for (const auto& [key, times] : breakRecords_) {
    const auto& [zone, address, kind] = key;
    for (uint32_t i = 0; i < times; ++i)
      list.push_back({{zone, address}, kind, TduBreakKindText(kind)});
  }
  return 0;
}

bool TduSimulator::SameBreakpoint(const TduBreakRecord& a, const TduBreakRecord& b) { return KeyOf(a) == KeyOf(b); }

int32_t TduSimulator::GetChannel(const std::string& name) {
  if (name == "zrn_code_coverage")
    return kCodeCoverageChannel;
  if (name == "zrn_data_coverage")
    return kDataCoverageChannel;
  if (name == "zrn_instruction_profiling")
    return Profiler().OffersInstructionProfiling() ? kInstructionProfilingChannel : 0;
  return GetChannelExtra(name);
}

int16_t TduSimulator::EnableChannel(int32_t id, bool on) {
  if (id == kCodeCoverageChannel) {
    on ? codeCoverage_->Enable() : codeCoverage_->Disable();
    return 0;
  }
  if (id == kDataCoverageChannel) {
    on ? dataCoverage_->Enable() : dataCoverage_->Disable();
    return 0;
  }
  if (id == kInstructionProfilingChannel)
    return Profiler().SwitchInstructionProfiling(on);
  return EnableChannelExtra(id, on);
}

uint8_t TduSimulator::IsChannelEnabled(int32_t id) {
  if (id == kCodeCoverageChannel)
    return codeCoverage_->IsEnabled();
  if (id == kDataCoverageChannel)
    return dataCoverage_->IsActive() ? 1 : 0;
  if (id == kInstructionProfilingChannel)
    return Profiler().InstructionProfilingState();
  return IsChannelEnabledExtra(id);
}

int16_t TduSimulator::ClearChannel(int32_t id) {
  if (id == kCodeCoverageChannel)
    return static_cast<int16_t>(codeCoverage_->Clear());
  if (id == kDataCoverageChannel)
    return static_cast<int16_t>(dataCoverage_->Clear());
  if (id == kInstructionProfilingChannel) {
    Profiler().Clear();
    return 0;
  }
  return ClearChannelExtra(id);
}

int16_t TduSimulator::ReadChannel(int32_t id, const TdLocation& location, uint32_t count, uint8_t* buffer) {
  if (id == kCodeCoverageChannel) {
    // Only code can have been executed: other zones read as never covered.
    for (uint32_t i = 0; i < count; ++i)
      buffer[i] = location.zone == executor_.CodeZone() && codeCoverage_->IsCovered(location.address + i) ? 1 : 0;
    return 0;
  }
  if (id == kDataCoverageChannel)
    return static_cast<int16_t>(dataCoverage_->Query(location, count, buffer));
  if (id == kInstructionProfilingChannel)
    return Profiler().Read(location, count, buffer);
  return ReadChannelExtra(id, location, count, buffer);
}

int32_t TduSimulator::GetChannelKind(int32_t id) {
  if (id == kCodeCoverageChannel || id == kDataCoverageChannel)
    return 1;
  if (id == kInstructionProfilingChannel)
    return 0;
  return GetChannelKindExtra(id);
}

int16_t TduSimulator::SaveChannelSession(int32_t id) {
  if (id == kCodeCoverageChannel)
    return static_cast<int16_t>(codeCoverage_->SaveSession());
  if (id == kDataCoverageChannel)
    return static_cast<int16_t>(dataCoverage_->SaveSession());
  return SaveChannelSessionExtra(id);
}

int16_t TduSimulator::RestoreChannelSession(int32_t id) {
  if (id == kCodeCoverageChannel)
    return static_cast<int16_t>(codeCoverage_->RestoreSession());
  if (id == kDataCoverageChannel)
    return static_cast<int16_t>(dataCoverage_->RestoreSession());
  return RestoreChannelSessionExtra(id);
}

void TduSimulator::ParseOptions(int32_t last, const char* const* arguments, int32_t& index) {
  const std::string option = arguments[index];
  const auto once = [&](bool& seen, const std::string& shown) {
    if (seen)
      services_.RaiseDriverError(1, "Option: '" + shown + "'  multiply defined");
    seen = true;
  };
  const auto value = [&](const std::string& shown) -> std::string {
    if (index >= last)
      services_.RaiseDriverError(1, "Option: '" + shown + "'  missing argument");
    return arguments[++index];
  };
  if (option == "--checkReadBeforeWrite") {
    dataCoverage_->SetCheckReadBeforeWrite(true);
  } else if (option == "--disable_interrupts") {
    interruptHandler_->Disable();
  } else if (option == "--peripheral_simulation") {
    once(seenOptions_.peripheralSimulation, option);
    UsePeripheralSimulation(true);
  } else if (option == "--peripheral_config") {
    once(seenOptions_.peripheralConfig, option + " file");
    SetPeripheralSimulationConfig(value(option + " file"));
  } else if (option == "--peripheral_log") {
    once(seenOptions_.peripheralLog, option + " file");
    LogPeripheralSimulation(value(option + " file"));
  } else if (option == "--peripheral_stimuli") {
    once(seenOptions_.peripheralStimuli, option + " file");
    PlaybackPeripheralStimuli(value(option + " file"));
  }
  ++index;
}

void TduSimulator::OnEvent10() {
  interruptHandler_->LoadSettings();
  if (memoryMapPersistence_)
    memoryMap_->LoadSettings(IfPersistentStorage::Open(kSettingsStorage));
  OnEvent10Hook();
}

// After a download: the memory map learns the program's segments, and data coverage the
// ranges a read-before-write check watches.
void TduSimulator::OnEvent7() {
  std::vector<TduMemoryRange> areas;
  AddSfrAreas(areas);
  memoryMap_->LoadSegments(areas);
  if (useMemoryMapFile_)
    memoryMap_->SetUseAutoRanges(1);
  memoryMap_->Apply();
  std::vector<TduMemoryRange> segments;
  memoryMap_->GetSegmentRanges(segments);
  dataCoverage_->AddRanges(segments);
  dataCoverageWrite_ = dataCoverage_->GetCheckReadBeforeWrite();
  if (suppressDownload_)
    services_.PostMessageText("Note! The debug session was started without downloading any code.");
  if (peripheralSimulation_ && IfUsingModeIsGUI())
    psp_->BuildMenu();
  OnEvent7Hook();
}

void TduSimulator::OnEvent11() {
  interruptHandler_->SaveSettings();
  if (memoryMapPersistence_)
    memoryMap_->SaveSettings(IfPersistentStorage::Open(kSettingsStorage));
  if (peripheralSimulation_) {
    psp_->Shutdown();
    SimConfigShutdown();
  }
  OnEvent11Hook();
}
