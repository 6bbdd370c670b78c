// The common hardware driver's options, session, connection, download, host options,
// system macros and menu.
#include "driver/hardware/common/TdStCommonDriver.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkMacros.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/IfMenuPart.h"
#include "driver/framework/KernelValue.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/hardware/advanced/TdAdvancedBreakpoint.h"
#include "driver/hardware/common/TdDriverHooks.h"
#include "driver/ui/breakpoints/DbpBreakMacros.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakMacros.h"
#include "driver/ui/capabilities/DbuCapabilityVariables.h"
#include "platform/orvikcore/IfRunMode.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace {

constexpr int32_t kOnChipDataCategory = 2;

const char kDriverVersion[] = "1.40.1.50106";
constexpr unsigned kBreakpointUsageCommand = 2004;
constexpr unsigned kOptionBytesCommand = 2005;
constexpr int32_t kVersionBufferSize = 300;

std::atomic<TdStCommonDriver*> tdCurrentDriver{nullptr};

// "ST-LINK" compares with "stlink", "STice" with "stice".
std::string TypeTextOf(const std::string& name) {
  std::string text;
  for (char c : name)
    if (c != '-')
      text += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Two names of one file, or the same name of a file that does not exist yet.
bool IsSameFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty())
    return false;
  std::error_code error;
  return first == second || std::filesystem::equivalent(first, second, error);
}

int16_t TdMacroDriverType(int32_t, KernelValue* arguments, KernelValue* result) {
  const TdStCommonDriver* driver = TdStCommonDriver::Current();
  result->SetInt64(driver && ValueToText(arguments[0]) == driver->DriverTypeText() ? 1 : 0);
  return 0;
}

const DkMacroRow kTdMacroRows[] = {
    {"__setCodeBreak", "(location, count, cond, cond_type, action)", 5, &DbuSetCodeBreakMacro},
    {"__setDataBreak", "(location, count, cond, cond_type, access, action)", 6, &DbuSetDataBreakMacro},
    {"__clearBreak", "(id)", 1, &Dbp::ClearBreakMacro},
    {"__driverType", "(string)", 1, &TdMacroDriverType},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void TdStCommonDriver::DkLogFunctor::operator()(const std::string& text) {
  const int32_t level = level_ >= 1 && level_ <= 3 ? level_ : 0;
  if (KernelIsBound())
    KernelCall<DK_KERNEL_PostMessage>(level, text.c_str());
}

TdStCommonDriver::TdStCommonDriver(const std::string& name, int mode)
    : name_(name),
      typeText_(TypeTextOf(name)),
      wrapper_(mode),
      lockFace_(targetLock_),
      realMemory_(*this),
      filter_(realMemory_),
      cache_(0, kCacheEnd, filter_, kUnitSize),
      mode_(mode),
      registers_(wrapper_),
      breakpoints_(wrapper_) {
  wrapper_.SetDriverLock(&lockFace_);
  tdCurrentDriver = this;
  LinkDriver(&linkFace_);
}

TdStCommonDriver::~TdStCommonDriver() {
  // A driver unloaded without its session's end takes its category along all the same.
  TdAdvancedBreakpoint::DestroyCategory();
  WriteHeldLog("");
  TdStCommonDriver* self = this;
  tdCurrentDriver.compare_exchange_strong(self, nullptr);
  UnlinkDriver(&linkFace_);
  // A menu part made while the GUI module ran stays with the module once it stopped.
  if (IsGuiModuleStopped())
    static_cast<void>(menuPart_.release());
}

TdStCommonDriver* TdStCommonDriver::Current() { return tdCurrentDriver; }

void TdStCommonDriver::ParseOptions(int32_t count, const char* const* arguments) {
  std::vector<std::string> list(arguments, arguments + std::max(count, 0));
  std::vector<std::string> seen;
  bool deviceFileSeen = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& argument = list[i];
    if (argument.empty() || argument[0] != '-') {
      KernelWarning("Options must begin with - or --.");
      continue;
    }
    std::string name = argument;
    std::string value;
    if (const std::size_t split = argument.find_first_of("#="); split != std::string::npos) {
      name = argument.substr(0, split);
      value = argument.substr(split + 1);
    } else if (i + 1 < list.size() && !list[i + 1].starts_with("-")) {
      value = list[++i];
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      KernelWarning("Option defined more than once: " + name);
    seen.push_back(name);
    const std::string missing = "Missing value to option " + name;
    if (name == "-p") {
      if (deviceFileSeen) {
        KernelWarning("Option '" + name + "' (device definition file) multiply defined");
        continue;
      }
      if (value.empty()) {
        KernelWarning(missing);
        continue;
      }
      deviceFile_ = value;
      deviceFileSeen = true;
    } else if (name == "--mcuname") {
      if (value.empty()) {
        KernelWarning(missing);
        continue;
      }
      mcuName_ = value;
    } else if (name == "--log_file") {
      if (value.empty())
        KernelWarning(missing);
      else
        logFile_ = value;
      continue;
    } else if (name == "--suppress_download") {
      suppressDownload_ = true;
      continue;
    } else if (name == "--verify_download") {
      verifyDownload_ = true;
      continue;
    }
    HandleOption(name, value);
  }
}

int16_t TdStCommonDriver::Setup(int32_t count, const char* const* arguments) {
  ParseOptions(count, arguments);
  if (!IsGuiModuleStopped())
    menuPart_ = std::make_unique<IfMenuPart>("IP_MAIN", TdBuildDriverMenu());
  // The call log must not overwrite what the session reads: it is held in memory until
  // the application's file is known too.
  if (!logFile_.empty() && IsSameFile(logFile_, deviceFile_))
    KernelWarning("The log file is the device description file: no call log is written");
  else if (!logFile_.empty())
    wrapper_.HoldLog();
  SetLiveReadSupported(true);
  SetLiveMemorySupported(true);
  SetResetWhileExecutingSupported(false);
  return wrapper_.Open(mcuName_, mode_);
}

int16_t TdStCommonDriver::StartSession() {
  if (!deviceFile_.empty()) {
    DdfLoad(deviceFile_, true);
    filter_.LoadProtectedRanges();
  }
  return 0;
}

void TdStCommonDriver::OnSessionReady() { SetMacroTable(kTdMacroRows); }

void TdStCommonDriver::CreateOnChipDataCategory() {
  CreateDbuCategory(kOnChipDataCategory, 1, 1);
  TdAdvancedBreakpoint::CreateCategory();
}

void TdStCommonDriver::DestroyOnChipDataCategory() {
  DestroyDbuCategory(kOnChipDataCategory);
  TdAdvancedBreakpoint::DestroyCategory();
}

int16_t TdStCommonDriver::PrepareSession() {
  const int16_t result = DpDriver::PrepareSession();
  if (result == 0 && IfUsingModeIsGUI())
    KernelWarning("CreateDataSampleKeeper: not built yet");
  return result;
}

bool TdStCommonDriver::OpenTarget() {
  Collected collected(wrapper_);
  char version[kVersionBufferSize] = {};
  if (KernelCall<DK_KERNEL_QueryText>("get_version_description", kVersionBufferSize, version) == 0)
    KernelMessage(version);
  KernelMessage("Q-VUE Debugger Driver, " + name_ + " V" + kDriverVersion + " for STM8\n");
  if (!wrapper_.Connect())
    return false;
  KernelMessage("Connected to " + wrapper_.GetLibraryText() + ", " + wrapper_.GetVersionText() + "\n");
  ClassifyMemoryUnits();
  return true;
}

// The held call log goes to its file once the application's file is known, or at the end
// of a session that downloaded nothing (or never connected).
void TdStCommonDriver::WriteHeldLog(const std::string& application) {
  if (!wrapper_.IsLogHeld())
    return;
  if (IsSameFile(logFile_, application)) {
    KernelWarning("The log file is the application's file: no call log is written");
    wrapper_.DropHeldLog();
    return;
  }
  wrapper_.OpenLog(logFile_);
}

bool TdStCommonDriver::CloseTarget() {
  Collected collected(wrapper_);
  WriteHeldLog("");
  return wrapper_.CloseSession();
}

// Each unit is defined once for the life of the driver: a later connection keeps the first
// classification.
void TdStCommonDriver::ClassifyMemoryUnits() {
  for (uint64_t unit = 0; unit < kUnitsEnd; unit += kUnitSize)
    cache_.DefineUnits(unit, kUnitSize, wrapper_.IsProgramRange(unit) ? TdMemoryCache::kCached : TdMemoryCache::kNotCached);
}

int16_t TdStCommonDriver::LoadApplicationBegin(const std::string& file) {
  WriteHeldLog(file);
  image_.clear();
  cache_.SetEnabled(true);
  return 0;
}

int16_t TdStCommonDriver::VerifyImage(int16_t result) {
  if (result != 0 || !verifyDownload_)
    return result;
  if (wrapper_.VerifyDownload(image_) != 0) {
    KernelMessage("Flash verification failed.");
    return -1;
  }
  KernelMessage("Flash verified.");
  return 0;
}

// The copies in the cache hold what was written over what the units held before the
// programming; unless a verification showed the target holds the image, they are read again.
int16_t TdStCommonDriver::LoadApplicationEnd(const DkKernelLocation*) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  int16_t result = 0;
  if (suppressDownload_) {
    KernelMessage("Download supressed.");
  } else if (wrapper_.DownloadSupport() != 0) {
    result = wrapper_.Download(image_);
  }
  result = VerifyImage(result);
  if (suppressDownload_ || result != 0 || !verifyDownload_)
    cache_.DropLoaded();
  if (result == 0 && wrapper_.IsTraceAvailable()) {
    std::vector<uint8_t> scratch(2048), status(2048);
    cache_.Read(0x6000, 2048, scratch.data(), status.data());
  }
  return result;
}

int16_t TdStCommonDriver::DriverSetOption(const char* name, int32_t word, char* output) {
  const std::string option = name ? name : "";
  if (option == "zrn_debug_without_download") {
    suppressDownload_ = true;
    verifyDownload_ = false;
    return 0;
  }
  if (option == "ShowCC") {
    if (!output || word == 0)
      return -1;
    output[0] = 0;
    return 0;
  }
  if (option == "zrn_shutting_down")
    shuttingDown_ = true;
  return -1;
}

bool TdStCommonDriver::OnCommand(UINT id) {
  if (id == kBreakpointUsageCommand)
    OnBreakpointUsage();
  else if (id == kOptionBytesCommand)
    OnOptionBytes();
  return id == kBreakpointUsageCommand || id == kOptionBytesCommand;
}

bool TdStCommonDriver::OnUpdateCommand(UINT id, bool& enabled) {
  if (id != kBreakpointUsageCommand && id != kOptionBytesCommand)
    return false;
  enabled = true;
  return true;
}

void TdStCommonDriver::OnKernelEvent7() {
  if (!IsGuiModuleStopped() && menuPart_)
    menuPart_->Show();
}

void TdStCommonDriver::OnExecutionStarted() {
  static const char hook[] = "execUserExecutionStarted";
  KernelRunHook(reinterpret_cast<intptr_t>(hook), 0);
}

void TdStCommonDriver::OnExecutionStopped() {
  static const char hook[] = "execUserExecutionStopped";
  KernelRunHook(reinterpret_cast<intptr_t>(hook), 0);
}
