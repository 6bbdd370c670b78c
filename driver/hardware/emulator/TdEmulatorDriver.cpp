/*
 * Collects coverage and profiling while the target runs and ties the trace to the same execution
 * events. A start drops the cached results and, with a channel on, starts a collection; a stop
 * only marks the results readable, and the first read after it ends the collection and fills
 * chunks address by address. The flags, ranges and cache are used under channelLock_, and where
 * both locks are needed targetLock_ is taken second, around the emulator calls. A channel is
 * refused while the trace is enabled, so a collection and a recording don't run together.
 */
#include "driver/hardware/emulator/TdEmulatorDriver.h"

#include "driver/framework/DkDisassembly.h"
#include "driver/framework/DkKernelWrappers.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/MessageFormat.h"
#include "driver/hardware/emulator/TdTraceWindowSettings.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/trace/DbuProfilingOptions.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/win32/Win32Resources.h"

#include <cstring>
#include <sstream>

namespace {

constexpr UINT kTraceSettingsCommand = 3021;
constexpr UINT kFunctionProfilerCommand = 37440;
constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr uint32_t kNoProfilingAnswer = 0x3FFFFFFF;
// The option texts a host passes, as on the simulator.
constexpr size_t kOptionBufferSize = 300;

// Looked up by number through MessageFormat, so the numbers must match their uses: 3001 to 3004 in
// EnableChannel, 3005 and 3006 in the trace exchanges.
const Win32StringResource kEmulatorStrings[] = {
    {3001, "Failed to enable code coverage, data coverage or profiling. These functions are blocked while using "
           "trace."},
    {3002, "Failed to enable code coverage. This function is blocked while using data coverage."},
    {3003, "Failed to enable instruction profiling. This function is blocked while using data coverage."},
    {3004, "Failed to enable data coverage. This function is blocked while using code coverage or instruction "
           "profiling."},
    {3005, "Failed to enable trace. This function is blocked while using code coverage, data coverage or profiling."},
    {3006, "Fetching trace records..."},
};
const platform::win32::StringTableRegistration emulatorStrings(kEmulatorStrings,
                                                               static_cast<int>(std::size(kEmulatorStrings)));

// The application's memory-range kinds: 1 code, 2 and 3 data.
constexpr int32_t kCodeRangeKind = 1;

}  // namespace

TdDriver::TdDriver() : TdStCommonDriver("STice", kConnectionMode), traceProvider_(new TdTraceDataProvider(*this)) {
  Wrapper().SetAddressTextResolver(&TdDriver::AddressText);
  RegisterMainTraceProvider(traceProvider_, "Trace", "Function Trace", "Find in Trace");
  traceProvider_->LoadSettings();
  DbuProfilingManager& profiler = DbuProfilingManager::Instance();
  profiler.InitProfiling(0);
  profiler.RegisterSourceKind(2);
  profiler.SetDefaultSource(1);
  metaHolder_.Bind(&chunkFactory_);
}

// The provider is stopped and its settings saved before the trace windows shut down, because their
// registration owns it and the pointer can't be relied on afterwards.
TdDriver::~TdDriver() {
  traceProvider_->Stop();
  traceProvider_->SaveSettings();
  ShutDownTraceWindows();
  metaHolder_.Bind(nullptr);
}

void TdDriver::HandleOption(const std::string& name, const std::string&) {
  if (name == "--swim")
    SetMode(kSwimMode);
}

// A host without the profiling window reads and steers function profiling through the
// same options as on the simulator.
int16_t TdDriver::DriverSetOption(const char* name, int32_t word, char* output) {
  if (name && output) {
    // At most 300 characters are taken, so a text with no terminator within that space still ends
    // there.
    const std::string value(output, strnlen(output, kOptionBufferSize));
    // An empty result means the name is no profiling option, and the request falls through to the
    // common driver.
    if (const std::optional<int16_t> result = SetProfilingOption(name, value))
      return *result;
  }
  return TdStCommonDriver::DriverSetOption(name, word, output);
}

int16_t TdDriver::OnSessionStarted() {
  const int16_t result = TdStCommonDriver::OnSessionStarted();
  // The emulator's own connection has no comparators for data breakpoints: only the
  // on-chip debug module of the SWIM connection offers them.
  if (Mode() == kSwimMode) CreateOnChipDataCategory();
  return result;
}

// Tests the same mode as OnSessionStarted, so the mode must not change during a session, or the
// category's creation and removal no longer pair up.
void TdDriver::OnSessionStopping() {
  TdStCommonDriver::OnSessionStopping();
  if (Mode() == kSwimMode) DestroyOnChipDataCategory();
}

int16_t TdDriver::LoadApplicationEnd(const DkKernelLocation* start) {
  const int16_t result = TdStCommonDriver::LoadApplicationEnd(start);
  std::vector<KernelMemoryRangeGroup> groups;
  ReadMemoryRanges(groups);
  // The lock is taken only once the ranges are read, and guards just the list that StartCollection
  // and CoverageRanges use.
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  for (const KernelMemoryRangeGroup& group : groups) {
    if (group.kind != kCodeRangeKind && group.kind != 2 && group.kind != 3)
      continue;
    // Kind 1 is stored as 0, kinds 2 and 3 both as 1.
    for (const auto& [first, last] : group.ranges)
      coverageRanges_.push_back({group.kind == kCodeRangeKind ? 0 : 1, first.address, last.address});
  }
  return result;
}

// Returns a copy made under the lock, so the caller can walk it while a download appends more
// ranges.
std::vector<TdGdiApi::CoverageProfiling::Range> TdDriver::CoverageRanges() {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  return coverageRanges_;
}

bool TdDriver::OnCommand(UINT id) {
  if (id == kTraceSettingsCommand) {
    TdTraceWindowSettings::Show(*traceProvider_);
    return true;
  }
  return TdStCommonDriver::OnCommand(id);
}

bool TdDriver::OnUpdateCommand(UINT id, bool& enabled) {
  if (id == kTraceSettingsCommand) {
    // Asks the wrapper, not this driver's own IsTraceAvailable, so the settings stay reachable
    // while a channel is on.
    enabled = Wrapper().IsTraceAvailable();
    return true;
  }
  if (id == kFunctionProfilerCommand) {
    enabled = Wrapper().IsCoverageProfilingAvailable();
    return true;
  }
  return TdStCommonDriver::OnUpdateCommand(id, enabled);
}

int16_t TdDriver::ResetTarget() {
  // Forgets the last record and time, so the next fetch begins at record 1 and isn't marked as
  // continuing the earlier rows.
  traceProvider_->ResetPosition();
  return TdStCommonDriver::ResetTarget();
}

void TdDriver::OnExecutionStarted() {
  TdStCommonDriver::OnExecutionStarted();
  // The display modes go out before recording is switched on, so they apply from its first record;
  // both calls do nothing while the trace is disabled.
  traceProvider_->SendDisplayModes();
  traceProvider_->StartRecording();
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  StartCollection();
}

void TdDriver::OnExecutionStopped() {
  TdStCommonDriver::OnExecutionStopped();
  // Recording is switched off before the fetch, so the newest record number doesn't move on while
  // the lines are read.
  traceProvider_->StopRecording();
  traceProvider_->FetchNewRecords();
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  MarkResultsReady();
}

int32_t TdDriver::GetChannel(const std::string& name) {
  if (!Wrapper().IsCoverageProfilingAvailable())
    return 0;
  if (name == "zrn_code_coverage")
    return kCodeCoverage;
  if (name == "zrn_data_coverage")
    return kDataCoverage;
  if (name == "zrn_instruction_profiling")
    return kInstructionProfiling;
  return 0;
}

// The channel number is ignored because all channels share one cache. Reads then fail until a stop
// event marks a running collection's results ready again.
int16_t TdDriver::ClearChannel(int32_t) {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  metaHolder_.DropAll();
  resultsReady_ = false;
  return 0;
}

// Only sets flags; the emulator hears of a newly enabled channel at the next StartCollection. Code
// coverage and instruction profiling may be on together, since one kind of collection serves both,
// while data coverage needs the other kind and excludes them.
int16_t TdDriver::EnableChannel(int32_t channel, bool on) {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  auto refuse = [](unsigned text) -> int16_t {
    KernelError(MessageFormat(text).Str());
    return -1;
  };
  // Relies on the three channel numbers being consecutive. Switching off is not refused, and an
  // unknown number passes on to the switch, which returns -1 without a message.
  if (on && channel >= kCodeCoverage && channel <= kInstructionProfiling && traceProvider_->IsEnabled())
    return refuse(3001);
  switch (channel) {
  case kCodeCoverage:
    if (on && dataCoverageOn_)
      return refuse(3002);
    codeCoverageOn_ = on;
    break;
  case kDataCoverage:
    if (on && (codeCoverageOn_ || profilingOn_))
      return refuse(3004);
    dataCoverageOn_ = on;
    break;
  case kInstructionProfiling:
    if (on && dataCoverageOn_)
      return refuse(3003);
    profilingOn_ = on;
    break;
  default:
    return -1;
  }
  // Switching the last channel off ends a running collection but leaves resultsReady_ as it is, so
  // results already marked ready can still be read.
  if (!AnyChannelEnabled())
    FinishCollection();
  return 0;
}

int32_t TdDriver::IsChannelEnabled(int32_t channel) {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  switch (channel) {
  case kCodeCoverage: return codeCoverageOn_;
  case kDataCoverage: return dataCoverageOn_;
  case kInstructionProfiling: return profilingOn_;
  default: return 0;
  }
}

int16_t TdDriver::ReadChannel(int32_t channel, const DkKernelLocation& at, uint32_t count, uint8_t* output) {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  // A count of zero must stop here, because the range's last address below is computed as count -
  // 1.
  if (!resultsReady_ || count == 0)
    return -1;
  // Ends the collection on the first read after a stop; later reads find collecting_ false and
  // pass straight through.
  FinishCollection();
  // For this address the fixed four-byte answer is written although the call returns -1, so output
  // changes despite the failure code.
  if (channel == kInstructionProfiling && at.address == kAllOnes) {
    std::memcpy(output, &kNoProfilingAnswer, sizeof kNoProfilingAnswer);
    return -1;
  }
  if (channel != kCodeCoverage && channel != kDataCoverage && channel != kInstructionProfiling)
    return -1;
  // Both ends are inclusive: 16 addresses from 0x8000 give the range 0x8000 to 0x800F.
  const std::shared_ptr<TdMetaData::Chunk> chunk = metaHolder_.Lookup({at.address, at.address + count - 1});
  if (!chunk || !chunk->valid)
    return -1;
  // Profiling writes four bytes per address and coverage one, so 16 addresses need 64 or 16 bytes
  // of output. An access code of 2 reads as 1 for code coverage and as 0 + 2 * 1 = 2 for data
  // coverage.
  for (const TdMetaData::Element& element : chunk->elements) {
    if (channel == kInstructionProfiling) {
      std::memcpy(output, &element.value, sizeof element.value);
      output += sizeof element.value;
    } else {
      *output++ = channel == kCodeCoverage ? element.accessed : static_cast<uint8_t>(element.bit0 + 2 * element.bit1);
    }
  }
  return 0;
}

void TdDriver::StartCollection() {
  // If nothing was read since the last stop, the collection is still running and simply carries on
  // through the next run.
  if (collecting_)
    return;
  metaHolder_.DropAll();
  resultsReady_ = false;
  if (!AnyChannelEnabled())
    return;
  DpCriticalSectionLock lock(targetLock_);
  DkLogFunctor log(3);
  TdGdiApi::GdiWrapper::MessageCollector collector(Wrapper(), log);
  // One test is enough to choose the kind, because EnableChannel keeps data coverage from being on
  // with either of the others.
  const int kind = codeCoverageOn_ || profilingOn_ ? 1 : 2;
  // A refused start switches every channel off, so IsChannelEnabled tells the host and the trace
  // is no longer blocked.
  if (Wrapper().StartCoverageProfiling(kind, coverageRanges_) != 0)
    ClearChannelFlags();
  else
    collecting_ = true;
}

void TdDriver::MarkResultsReady() {
  if (collecting_)
    resultsReady_ = true;
}

void TdDriver::FinishCollection() {
  if (!collecting_)
    return;
  DpCriticalSectionLock lock(targetLock_);
  DkLogFunctor log(3);
  TdGdiApi::GdiWrapper::MessageCollector collector(Wrapper(), log);
  // collecting_ ends up false either way, so a failed stop isn't repeated. After a success the
  // channels stay on and the next start collects again.
  if (Wrapper().StopCoverageProfiling() != 0)
    ClearChannelFlags();
  else
    collecting_ = false;
}

void TdDriver::ClearChannelFlags() {
  codeCoverageOn_ = dataCoverageOn_ = profilingOn_ = collecting_ = false;
}

// The chunk is returned even when no address was answered. The holder then caches it with valid
// false, and asking for the same range again fails without new questions to the emulator.
std::shared_ptr<TdMetaData::Chunk> TdDriver::ChunkFactory::CreateChunk(const TdMetaData::Range& range) {
  auto chunk = std::make_shared<TdMetaData::Chunk>();
  chunk->range = range;
  TdGdiApi::GdiWrapper& wrapper = driver_.Wrapper();
  // The counter stops at the last address itself, so a range ending at the top of the
  // address space ends too.
  for (uint64_t address = range.first;; ++address) {
    TdMetaData::Element element;
    uint32_t access = 0, occurrences = 0;
    int16_t accessResult = 0, occurrenceResult = 0;
    {
      // The lock is taken anew for each address, so other users of the target can get in between
      // during a long range.
      DpCriticalSectionLock lock(driver_.targetLock_);
      DkLogFunctor log(3);
      TdGdiApi::GdiWrapper::MessageCollector collector(wrapper, log);
      accessResult = wrapper.GetCoverageAccess(access, address);
      occurrenceResult = wrapper.GetProfilingOccurrences(occurrences, address);
    }
    // Both questions must succeed; otherwise the element keeps its zeros but is still added, so
    // that element i remains the address first + i.
    if (accessResult == 0 && occurrenceResult == 0) {
      element.value = occurrences;
      element.bit0 = access & 1;
      element.bit1 = (access >> 1) & 1;
      element.accessed = (access & 3) != 0;
      chunk->valid = true;
    }
    chunk->elements.push_back(element);
    if (address == range.last)
      break;
  }
  return chunk;
}

// Disassembles the address three times with different options and joins the texts with tabs. Only
// the first word of the first text is kept, after "0x", and the closing null character counts in
// the string's length.
std::string TdDriver::AddressText(uint64_t address) {
  const KernelContext context = KernelContext::CreateBase();
  const DkLocation at(MakeZoneFromKind(1, address), address);
  const DkDisassemblyOptions options[3] = {{0, 10, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  std::string texts[3];
  for (int i = 0; i < 3; ++i) {
    DkLocation next;
    DkDisassemble(at, context, options[i], texts[i], next);
  }
  std::string word;
  std::istringstream(texts[0]) >> word;
  return "0x" + word + "\t" + texts[1] + "\t" + texts[2] + std::string(1, '\0');
}
