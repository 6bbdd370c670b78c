// The low-level adapters of the hardware driver base: the dead-driver guard, the session
// steps, memory, breakpoints, the download bracket with its progress, and the channels.
#include "driver/hardware/plugin/DpDriver.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/hardware/bpwindow/DbuBpWindow.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/Win32Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

namespace {

const Win32StringResource kDpDriverStrings[] = {
    {25112, "Downloading Application"},
};
const platform::win32::StringTableRegistration dpDriverStrings(kDpDriverStrings,
                                                               static_cast<int>(std::size(kDpDriverStrings)));

// The size of the file being downloaded, as the progress range; 10000 when it cannot be read.
uint32_t DpDownloadFileSize(const char* fileName) {
  struct stat status {};
  if (!fileName || stat(fileName, &status) != 0 || status.st_size < 0)
    return 10000;
  return static_cast<uint32_t>(std::min<long long>(status.st_size, UINT32_MAX));
}

// The request for the byte at `offset` from the registry request's location.
DbuMachineBreak DpMachineBreakAt(const BpRequest& request, uint32_t offset) {
  DbuMachineBreak machine;
  machine.location.zone = static_cast<uint32_t>(request.ZoneId());
  machine.location.address = request.FirstAddress() + offset;
  machine.kind = request.kind;
  machine.driverData = reinterpret_cast<const void*>(request.link);
  machine.name = request.text;
  return machine;
}

}  // namespace

// The registry places its breaks in this driver's target while the driver exists; the
// breaks the host set go with it.
DpDriver::DpDriver() {
  std::lock_guard<std::recursive_mutex> registry(TargetLock());
  LowLevelBreakRegistry().SetTarget(this);
}

DpDriver::~DpDriver() {
  DestroyAllDbuCategories();
  std::lock_guard<std::recursive_mutex> registry(TargetLock());
  LowLevelBreakRegistry().Clear();
  LowLevelBreakRegistry().SetTarget(nullptr);
}

template <typename Call>
int16_t DpDriver::Guarded(Call call) {
  try {
    return call();
  } catch (...) {
    dead_ = true;
    return -2;
  }
}

int16_t DpDriver::MapStatus(int16_t status) {
  if (status != -2)
    return status;
  return dead_.exchange(true) ? -1 : -2;
}

bool DpDriver::EnsureOpen() {
  if (!isOpen_) {
    DpCriticalSectionLock lock(targetLock_);
    isOpen_ = OpenTarget();
  }
  return isOpen_;
}

void DpDriver::EnsureClosed() {
  if (isOpen_) {
    DpCriticalSectionLock lock(targetLock_);
    if (CloseTarget())
      isOpen_ = false;
  }
}

int16_t DpDriver::DriverInit() { return MapStatus(Guarded([&] { return Init(); })); }

int16_t DpDriver::DriverSetup(int32_t count, const char* const* arguments) {
  return GuardedMapped([&] {
    std::vector<const char*> copied(arguments, arguments + std::max(count, 0));
    if (IfUsingModeIsGUI())
      RegisterBreakpointWindow();
    return Setup(static_cast<int32_t>(copied.size()), copied.data());
  });
}

int16_t DpDriver::DriverStartSession() {
  return GuardedMapped([&]() -> int16_t {
    int16_t result = StartSession();
    if (result == 0) {
      result = OnSessionStarted();
      OnSessionReady();
    }
    return result;
  });
}

int16_t DpDriver::DriverStop() {
  OnSessionStopping();
  StopSession();
  return 0;
}

int16_t DpDriver::OnSessionStarted() {
  CreateDbuCategory(0, 0, 0);
  return 0;
}

void DpDriver::OnSessionStopping() { DestroyDbuCategory(0); }

// The host's access kinds 1 and 2 are kept, every other is a fetch.
int16_t DpDriver::DriverSetLowLevelBreak(const DkLowLevelBreakRequest* record, intptr_t* handle) {
  return GuardedMapped([&]() -> int16_t {
    if (!record || !handle)
      return -1;
    BpRequest request;
    request.location = DkLocation(record->location);
    request.kind = record->accessKind == 1 || record->accessKind == 2 ? static_cast<uint32_t>(record->accessKind) : 0;
    request.text = record->text ? record->text : "";
    request.flag = record->extra != 0;
    std::lock_guard<std::recursive_mutex> registry(TargetLock());
    return LowLevelBreakRegistry().AddSystemBreak(request, *handle);
  });
}

int16_t DpDriver::DriverClearLowLevelBreak(intptr_t handle) {
  return GuardedMapped([&] {
    std::lock_guard<std::recursive_mutex> registry(TargetLock());
    return LowLevelBreakRegistry().RemoveLowLevelBreak(handle);
  });
}

int16_t DpDriver::DriverAddBreakpoint(const BpRequest& request, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (const int16_t result = AddBreakpoint(DpMachineBreakAt(request, i)); result != 0)
      return result;
  return 0;
}

// Every byte is taken out, whatever the others answer.
int16_t DpDriver::DriverRemoveBreakpoint(const BpRequest& request, uint32_t count) {
  int16_t answer = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (const int16_t result = RemoveBreakpoint(DpMachineBreakAt(request, i)); result != 0)
      answer = result;
  return answer;
}

int16_t DpDriver::DriverDescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) {
  return DescribeBreakpoints(list);
}

int16_t DpDriver::DriverMemoryRead(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t* status) {
  return GuardedMapped([&]() -> int16_t {
    if (!at || count < 0 || (count > 0 && !buffer))
      return -1;
    return ReadMemory(*at, static_cast<uint32_t>(count), buffer, status);
  });
}

int16_t DpDriver::DriverMemoryWrite(const DkKernelLocation* at, int32_t count, const uint8_t* buffer,
                                    uint8_t* status) {
  return GuardedMapped([&]() -> int16_t {
    if (!at || count < 0 || (count > 0 && !buffer))
      return -1;
    if (downloading_ && progress_) {
      downloadedBytes_ += static_cast<uint32_t>(count);
      progress_->SetProgress(uint64_t(downloadedBytes_) * 5);
    }
    return WriteMemory(*at, static_cast<uint32_t>(count), buffer, status);
  });
}

int16_t DpDriver::DriverGetCycleCounter(uint32_t* words) {
  return GuardedMapped([&]() -> int16_t {
    if (!words)
      return -1;
    const uint64_t runs = runCount_;
    words[0] = static_cast<uint32_t>(runs);
    words[1] = static_cast<uint32_t>(runs >> 32);
    return 0;
  });
}

int64_t DpDriver::DriverGetClockFrequency(uint32_t* words) {
  const uint64_t frequency = GetClockFrequency();
  if (words) {
    words[0] = static_cast<uint32_t>(frequency);
    words[1] = static_cast<uint32_t>(frequency >> 32);
  }
  return static_cast<int64_t>(frequency);
}

int16_t DpDriver::DriverLoadApplicationBegin(const char* fileName) {
  if (dead_ || !EnsureOpen())
    return -1;
  downloading_ = true;
  downloadedBytes_ = 0;
  const int16_t result = Guarded([&] { return LoadApplicationBegin(fileName ? fileName : ""); });
  if (result == 0 && IfUsingModeIsGUI()) {
    progress_ = std::make_unique<DpProgressBar>();
    progress_->SetRange(0, DpDownloadFileSize(fileName));
    progress_->SetCaption(LoadResourceString(25112));
    progress_->SetFileText(fileName ? fileName : "");
  }
  return MapStatus(result);
}

int16_t DpDriver::DriverCheckMemoryModels() {
  return GuardedMapped([&] { return CheckMemoryModels(); });
}

int16_t DpDriver::DriverLoadApplicationEnd(const DkKernelLocation* start) {
  if (dead_)
    return -1;
  if (start) {
    startRecord_ = *start;
    startRecordStored_ = true;
  }
  downloading_ = false;
  const int16_t result = Guarded([&] { return LoadApplicationEnd(start); });
  if (progress_) {
    progress_->Close();
    progress_.reset();
  }
  return MapStatus(result);
}

int16_t DpDriver::DriverReset() {
  if (dead_)
    return -1;
  runCount_ = 0;
  return MapStatus(Guarded([&] {
    const int16_t result = ResetTarget();
    if (result == 0 && startRecordStored_) {
      SetPc(startRecord_);
      if (registerFileValid_)
        SyncPcToRegisterFile();
    }
    return result;
  }));
}

int16_t DpDriver::DriverGo(int32_t* hitCount) { return GuardedRun(&DpDriver::Go, hitCount); }

int16_t DpDriver::DriverStep(int32_t* hitCount) { return GuardedRun(&DpDriver::Step, hitCount); }

int16_t DpDriver::GuardedRun(int16_t (DpDriver::*run)(int32_t&), int32_t* hitCount) {
  if (dead_)
    return -1;
  stopRequested_ = false;
  int32_t hits = 0;
  const int16_t result = Guarded([&] { return (this->*run)(hits); });
  if (hitCount)
    *hitCount = hits;
  return result;
}

// At most the hits of the last stop, and at most as many as asked for.
int16_t DpDriver::DriverGetLowLevelBreaks(int32_t count, intptr_t* handles) {
  if (dead_)
    return -1;
  if (!handles || count <= 0)
    return 0;
  std::lock_guard<std::recursive_mutex> registry(TargetLock());
  const std::vector<intptr_t>& hit = LowLevelBreakRegistry().CopyHitSystemBreaks();
  std::copy_n(hit.begin(), std::min<std::size_t>(hit.size(), static_cast<std::size_t>(count)), handles);
  return 0;
}

int16_t DpDriver::DriverStopExecution() {
  return GuardedMapped([&] { return StopExecution(); });
}

int16_t DpDriver::DriverGetPc(DkKernelLocation* pc) {
  if (dead_)
    return -1;
  if (!EnsureOpen())
    return -1;
  if (IsRunning())
    return 10;
  return MapStatus(Guarded([&]() -> int16_t {
    if (!pc)
      return -1;
    DpCriticalSectionLock lock(targetLock_);
    return GetPc(*pc);
  }));
}

int16_t DpDriver::DriverSetPc(const DkKernelLocation* pc) {
  if (dead_)
    return -1;
  if (!EnsureOpen())
    return -1;
  if (IsRunning())
    return 10;
  return Guarded([&]() -> int16_t {
    if (!pc)
      return -1;
    SetPc(*pc);
    if (registerFileValid_)
      SyncPcToRegisterFile();
    return 0;
  });
}

int16_t DpDriver::DriverMetaClear(int32_t channel) {
  return GuardedMapped([&] { return ClearChannel(channel); });
}

int16_t DpDriver::DriverMetaEnable(int32_t channel, int32_t on) {
  return GuardedMapped([&] { return EnableChannel(channel, on != 0); });
}

int32_t DpDriver::DriverMetaIsEnabled(int32_t channel) { return dead_ ? -1 : IsChannelEnabled(channel); }

int16_t DpDriver::DriverMetaRead(int32_t channel, const DkKernelLocation* at, int32_t count, uint8_t* output) {
  return GuardedMapped([&]() -> int16_t {
    if (!at || count <= 0 || !output)
      return -1;
    return ReadChannel(channel, *at, static_cast<uint32_t>(count), output);
  });
}

int16_t DpDriver::DriverMetaGetValueA(int32_t channel) {
  return GuardedMapped([&] { return GetChannelValueA(channel); });
}

int16_t DpDriver::DriverMetaGetValueB(int32_t channel) {
  return GuardedMapped([&] { return GetChannelValueB(channel); });
}

void DpDriver::OnKernelEvent(uint8_t code) {
  if (code == kDkEventSettingsLoad)
    DbuBreakpointsLoad();
  else if (code == kDkEventSettingsSave)
    DbuBreakpointsSave();
}
