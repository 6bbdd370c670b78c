// The driver base's session work: the framework's pass over the driver arguments, the
// application download and the debugger's reads and writes of target memory with their
// status bytes.
#include "driver/sim/driver/TduDriver.h"

#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/sim/driver/TduDownloadProgress.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned kMultiplyDefined = 26634;
constexpr unsigned kSyntaxError = 26635;
constexpr unsigned kMissingArgument = 26636;
constexpr unsigned kDeviceFileOption = 26638;
constexpr unsigned kMemoryMapOption = 26639;
constexpr unsigned kDownloading = 26711;
constexpr unsigned kLoadingSymbols = 26713;
constexpr unsigned kDownloadComplete = 26714;
constexpr unsigned kCannotLoad = 26735;
constexpr unsigned kNoMemory = 26736;
constexpr unsigned kProtectedMemory = 26737;
// The CPU state's status of a byte that has no memory behind it.
constexpr uint8_t kStatusNoMemory = 1;

// The framework options seen in this library load; a second setup finds them all again.
struct SeenOptions {
  bool mapu = false;
  bool deviceFile = false;
};
SeenOptions seen;

[[noreturn]] void OptionError(unsigned textId, const std::string& option, const std::string& what) {
  ThrowDriverError((MessageFormat(textId) % option % what).Str());
}

std::string DeviceFileWhat() { return LoadResourceString(kDeviceFileOption); }

// The bytes a download of the file is expected to write: three quarters of its size.
int64_t EstimateDownloadSize(const std::string& fileName) {
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName, error);
  if (error)
    return -1;
  return static_cast<int64_t>(static_cast<double>(size) * 0.75);
}

// The status buffer of a memory access: the caller's, or the driver's own.
class StatusBytes {
public:
  StatusBytes(uint8_t* given, uint32_t count) : given_(given) {
    if (!given_)
      own_.resize(count);
    std::memset(Data(), 0xFF, count);
  }
  uint8_t* Data() { return given_ ? given_ : own_.data(); }
  bool Own() const { return given_ == nullptr; }
  // The first byte that reports a failure, or -1.
  int64_t FirstFailure() const {
    for (size_t i = 0; i < own_.size(); ++i)
      if (own_[i] != 0)
        return static_cast<int64_t>(i);
    return -1;
  }
  uint8_t At(int64_t index) const { return own_[static_cast<size_t>(index)]; }

private:
  uint8_t* given_;
  std::vector<uint8_t> own_;
};

// A pending fatal result, or 0 for an access of no bytes, answers a memory access at once.
std::optional<int16_t> AnswerBeforeAccess(uint32_t count) {
  int16_t pending = 0;
  if (GetPendingDriverResult(pending, false))
    return pending;
  if (count == 0)
    return 0;
  return std::nullopt;
}

}  // namespace

void TduDriver::ParseArguments(int32_t count, const char* const* arguments) {
  const int32_t last = count - 1;
  for (int32_t index = 0; index < count; ++index) {
    const std::string argument = arguments[index];
    if (argument == "--mapu") {
      if (seen.mapu)
        OptionError(kMultiplyDefined, "--mapu", LoadResourceString(kMemoryMapOption));
      SetUseMemoryMapFile(true);
      seen.mapu = true;
    } else if (argument == "--function_profiling") {
      if (index >= last)
        OptionError(kMissingArgument, "--function_profiling file", "");
      ++index;
      DbuProfilingManager::Instance().SetProfilingLogFile(arguments[index]);
    } else if (argument.rfind("-p", 0) == 0) {
      if (seen.deviceFile)
        OptionError(kMultiplyDefined, "-p file", DeviceFileWhat());
      if (argument.size() > 2)
        OptionError(kSyntaxError, "-p file", DeviceFileWhat());
      if (index >= last)
        OptionError(kMissingArgument, "-p file", DeviceFileWhat());
      DdfLoad(arguments[++index], true);
      seen.deviceFile = true;
    }
  }
  for (int32_t index = 0; index < count;)
    ParseOptions(last, arguments, index);
}

int16_t TduDriver::BeginLoad(const std::string& fileName) {
  applicationName_ = fileName;
  if (!CanLoadApplication()) {
    SetPendingDriverResult(true);
    int16_t pending = 0;
    GetPendingDriverResult(pending, false);
    return pending;
  }
  if (IfUsingModeIsGUI()) {
    downloadProgress_ = 0;
    ProgressOpen(title_, suppressDownload_ ? kLoadingSymbols : kDownloading);
    ProgressSet(0, 100);
    downloadTotal_ = EstimateDownloadSize(fileName);
    downloadProgress_ = 0;
  }
  writesAreDownload_ = true;
  loading_ = true;
  startAddressValid_ = false;
  return OnLoadBegin();
}

int16_t TduDriver::WriteTargetMemory(const TdLocation& location, uint32_t count, const uint8_t* source,
                                     uint8_t* status) {
  if (auto answer = AnswerBeforeAccess(count))
    return *answer;
  StatusBytes bytes(status, count);
  if (writesAreDownload_) {
    if (IfUsingModeIsGUI()) {
      downloadProgress_ += count;
      ProgressSet(downloadProgress_, downloadTotal_);
    }
    if (suppressDownload_)
      return 0;
  }
  const int16_t result = WriteMemory(location, count, source, bytes.Data());
  if (!bytes.Own() || result != 0)
    return result;
  const int64_t failed = bytes.FirstFailure();
  if (failed < 0)
    return 0;
  if (!writesAreDownload_ && !loading_)
    return -1;
  if (IfUsingModeIsGUI())
    ProgressClose();
  SetPendingDriverResult(true);
  const uint64_t address = location.address + static_cast<uint64_t>(failed);
  ThrowDriverError((MessageFormat(kCannotLoad) % std::to_string(address)).Str() +
                   LoadResourceString(bytes.At(failed) == kStatusNoMemory ? kNoMemory : kProtectedMemory));
}

int16_t TduDriver::EndLoad(const TdLocation* start) {
  if (start) {
    startZone_ = start->zone;
    startAddress_ = start->address;
    startAddressValid_ = true;
  }
  writesAreDownload_ = false;
  loading_ = false;
  const int16_t result = OnLoadEnd();
  if (IfUsingModeIsGUI())
    ProgressClose();
  // A hook may answer -3 for a download that went well but wants its own follow-up.
  if (result == 0 || result == -3)
    PostResourceMessage(kDownloadComplete);
  return result;
}

int16_t TduDriver::ReadTargetMemory(const TdLocation& location, uint32_t count, uint8_t* destination,
                                    uint8_t* status) {
  if (auto answer = AnswerBeforeAccess(count))
    return *answer;
  StatusBytes bytes(status, count);
  const int16_t result = ReadMemory(location, count, destination, bytes.Data());
  if (bytes.Own() && result == 0 && bytes.FirstFailure() >= 0)
    return -1;
  return result;
}
