// The binding's loading, connection sequence, error reporting, collectors, call log and
// the address-text callback. The binding's string table lives here, so that every
// library that uses the wrapper carries it.
#include "driver/hardware/gdi/TdGdiWrapper.h"

#include "driver/framework/MessageFormat.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Resources.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace TdGdiApi {

namespace {

const Win32StringResource kGdiStrings[] = {
#define TD_GDI_STRING(id, text) {id, text},
#include "driver/hardware/gdi/TdGdiStrings.def"
#undef TD_GDI_STRING
};

const platform::win32::StringTableRegistration gdiStrings(kGdiStrings, static_cast<int>(std::size(kGdiStrings)));

constexpr uint32_t kOpenVersion = 294;
constexpr const char* kDevice = "usb://usb";
constexpr uint32_t kMapStep = 100;
constexpr uint32_t kMapLimit = 500;

// The wrapper whose callback the library holds: one driver, one library, one wrapper.
std::atomic<GdiWrapper*> callbackOwner{nullptr};

const char* LibraryFileFor(int mode) { return mode == 2 ? "st7emu4.dll" : "stm_swim.dll"; }

}  // namespace

GdiWrapper::MessageCollector::MessageCollector(GdiWrapper& wrapper, ReportFunctor& report)
    : report_(report), wrapper_(&wrapper) {
  wrapper_->collectors_.push_back(this);
}

GdiWrapper::MessageCollector::~MessageCollector() {
  for (const std::string& text : *this) report_(text);
  wrapper_->collectors_.remove(this);
}

GdiWrapper::GdiWrapper(int mode) : libraryFile_(LibraryFileFor(mode)), mode_(mode), emulatorLibrary_(mode == 2) {
  features_.traceCapable = mode == 2;
}

GdiWrapper::~GdiWrapper() {
  Unload();
  GdiWrapper* self = this;
  callbackOwner.compare_exchange_strong(self, nullptr);
}

int16_t GdiWrapper::Open(const std::string& mcu, int mode) {
  mode_ = mode;
  libraryFile_ = LibraryFileFor(mode);
  emulatorLibrary_ = mode == 2;
  const HMODULE found = GetModuleHandleA(libraryFile_.c_str());
  const bool alreadyLoaded = found != nullptr;
  if (!alreadyLoaded) reopen_ = true;
  // The wrapper holds a reference of its own to the module it uses, also to one that
  // something else loaded, so that its FreeLibrary never drops another's.
  if (!found || found != module_) {
    const HMODULE loaded = LoadLibraryA(libraryFile_.c_str());
    if (!loaded) {
      ReportError((MessageFormat(101) % libraryFile_).Str());
      return -2;
    }
    if (module_) FreeLibrary(module_);
    module_ = loaded;
  }
  if (!BindEntryPoints()) {
    FreeLibrary(module_);
    module_ = nullptr;
    return -2;
  }
  if (alreadyLoaded) {
    ReadMcuConfig();
    if (mcuName_ != mcu) reopen_ = true;
  }
  mcuName_ = mcu;
  return 0;
}

bool GdiWrapper::BindEntryPoints() {
  for (int i = 0; i < kGdiEntryCount; ++i) {
    entries_[static_cast<std::size_t>(i)] = GetProcAddress(module_, kGdiEntryNames[i]);
    if (!entries_[static_cast<std::size_t>(i)]) {
      ReportError((MessageFormat(102) % kGdiEntryNames[i] % libraryFile_).Str());
      entries_.fill(nullptr);
      return false;
    }
  }
  return true;
}

void GdiWrapper::Unload() {
  if (!module_ || (mode_ == 2 && !reopen_)) return;
  FreeLibrary(module_);
  module_ = nullptr;
  entries_.fill(nullptr);
}

bool GdiWrapper::Connect() {
  if (!module_) return false;
  if (reopen_ && !OpenSession()) return false;
  if (reopen_ && !InitIo()) return false;
  ReadVersion();
  ReadMcuConfig();
  RegisterCallback();
  InitRegisterMap();
  if (reopen_ && !ConfigureMcu()) return false;
  ReadMemoryMap();
  reopen_ = false;
  return true;
}

bool GdiWrapper::OpenSession() {
  std::vector<const char*> arguments;
  if (mode_ == 0) arguments.push_back("-stlink3");
  arguments.push_back("-mcuname");
  arguments.push_back(mcuName_.c_str());
  std::string joined;
  for (const char* argument : arguments) joined += (joined.empty() ? "" : " ") + std::string(argument);
  LogCall((MessageFormat(141) % kOpenVersion % kOpenVersion % joined).Str());
  const uint32_t result = Entry<gdi::DiGdiOpenFn>(kDiGdiOpen)(kOpenVersion, kOpenVersion,
                                                              static_cast<uint32_t>(arguments.size()), arguments.data(), nullptr);
  ReportGdiError(MessageFormat(106).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::InitIo() {
  const gdi::GdiCommSetup setup{8192, 1, kDevice};
  LogCall((MessageFormat(142) % kDevice).Str());
  const uint32_t result = Entry<gdi::DiGdiInitIOFn>(kDiGdiInitIO)(&setup);
  ReportGdiError(MessageFormat(result == gdi::kRemarks ? 131 : 107).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::ReadVersion() {
  LogCall(MessageFormat(143).Str());
  ReportGdiError(MessageFormat(108).Str(), Entry<gdi::DiGdiVersionFn>(kDiGdiVersion)(&version_));
  return true;
}

bool GdiWrapper::ReadMcuConfig() {
  gdi::GdiFeatures features;
  LogCall(MessageFormat(163).Str());
  const uint32_t result = Entry<gdi::DiGdiGetFeaturesFn>(kDiGdiGetFeatures)(&features);
  features_ = features;
  supportedMcus_.clear();
  if (result == gdi::kOk && features.mcuNames)
    for (uint32_t i = 0; i < features.mcuCount; ++i)
      if (features.mcuNames[i]) supportedMcus_.emplace_back(features.mcuNames[i]);
  if (result != gdi::kHardFailure) {
    std::istringstream words(features.configuration ? features.configuration : "");
    for (std::string word; words >> word;) {
      const auto equals = word.find('=');
      if (equals == std::string::npos) continue;
      if (word.compare(0, equals, "McuName") == 0 && mode_ == 2) mcuName_ = word.substr(equals + 1);
    }
  }
  ReportGdiError(MessageFormat(125).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::RegisterCallback() {
  callbackOwner = this;
  Entry<gdi::DiGdiAddCallbackFn>(kDiGdiAddCallback)(0x4000, &GdiWrapper::AddressTextCallback);
  return true;
}

bool GdiWrapper::InitRegisterMap() {
  gdi::GdiRegisterMapEntry entries[std::size(gdi::kRegisterNames)];
  for (uint32_t id = 0; id < std::size(gdi::kRegisterNames); ++id) entries[id] = {gdi::kRegisterNames[id], id, 0};
  LogCall(MessageFormat(164).Str());
  const uint32_t result =
      Entry<gdi::DiGdiInitRegisterMapFn>(kDiGdiInitRegisterMap)(static_cast<uint32_t>(std::size(entries)), entries, 0);
  ReportGdiError(MessageFormat(126).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::ConfigureMcu() {
  if (std::find(supportedMcus_.begin(), supportedMcus_.end(), mcuName_) == supportedMcus_.end()) {
    ReportError((MessageFormat(129) % mcuName_).Str());
    return false;
  }
  LogCall((MessageFormat(146) % mcuName_).Str());
  const uint32_t result = Entry<gdi::DiGdiSetConfigFn>(kDiGdiSetConfig)(mcuName_.c_str());
  bool outcome = true;
  if (result == gdi::kRemarks) {
    ReportGdiError((MessageFormat(132) % mcuName_).Str(), result);
    outcome = false;
  } else if (result != gdi::kOk) {
    ReportGdiError((MessageFormat(111) % mcuName_).Str(), result);
    outcome = !(mode_ == 0 && result == gdi::kHardFailure);
  }
  const bool tagged = lastMessage_.find("[30006]") != std::string::npos || lastMessage_.find("[40311]") != std::string::npos;
  if (mode_ == 0 && (result == gdi::kRemarks || result == gdi::kHardFailure) && tagged) {
    // The probe's library must start afresh: the next Connect opens a newly loaded one.
    const std::string mcu = mcuName_;
    CloseSession();
    Unload();
    Open(mcu, mode_);
  }
  return outcome;
}

bool GdiWrapper::ReadMemoryMap() {
  std::vector<gdi::GdiMemoryMapEntry> entries;
  uint32_t result = gdi::kOk;
  uint32_t count = 0;
  do {
    entries.resize(entries.size() + kMapStep);
    gdi::GdiMemoryMapRequest request{static_cast<uint32_t>(entries.size()), entries.data()};
    LogCall((MessageFormat(162) % request.count).Str());
    result = Entry<gdi::DiMemoryGetMapFn>(kDiMemoryGetMap)(&request);
    // A count above the array's size is the library's error; only what fits is read.
    count = std::min<uint32_t>(request.count, static_cast<uint32_t>(entries.size()));
    if (result == gdi::kOk) {
      memoryMap_.clear();
      for (uint32_t i = 0; i < count; ++i) {
        MapRange range;
        range.first = gdi::UnpackBig(entries[i].start);
        range.last = range.first + entries[i].size - 1;
        range.attributes = entries[i].attributes;
        range.programBase = range.first == 0x6000 || range.first == 0x8000;
        memoryMap_.push_back(range);
      }
    }
  } while (result == gdi::kRemarks && entries.size() < kMapLimit);
  ReportGdiError(MessageFormat(124).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::CloseSession() {
  LogCall(MessageFormat(144).Str());
  if (mode_ != 0 || !module_) return true;
  const uint32_t result = Entry<gdi::DiGdiCloseFn>(kDiGdiClose)(1);
  ReportGdiError(MessageFormat(109).Str(), result);
  return result == gdi::kOk;
}

bool GdiWrapper::IsTraceAvailable() const { return features_.traceCapable != 0 && mode_ == 2 && resolver_ != nullptr; }

std::string GdiWrapper::GetVersionText() const {
  return "GDI Version " + std::to_string((version_ >> 8) & 0xF) + "." + std::to_string((version_ >> 4) & 0xF) + "." +
         std::to_string(version_ & 0xF);
}

std::string GdiWrapper::GetLibraryText() const {
  return std::string(features_.identificationA ? features_.identificationA : "") + ", " +
         (features_.identificationB ? features_.identificationB : "");
}

void GdiWrapper::OpenLog(const std::string& path) {
  const bool wasHeld = std::exchange(held_, false);
  log_.close();
  log_.clear();
  log_.open(path, std::ios::out | std::ios::trunc);
  logging_ = static_cast<bool>(log_);
  if (!logging_) {
    heldLines_.clear();
    ReportError((MessageFormat(140) % path).Str());
    return;
  }
  if (!wasHeld) {
    WriteLogLine("Log started");
    return;
  }
  log_ << heldLines_;
  log_.flush();
  heldLines_.clear();
}

void GdiWrapper::HoldLog() {
  held_ = true;
  logging_ = true;
  heldLines_.clear();
  WriteLogLine("Log started");
}

void GdiWrapper::DropHeldLog() {
  if (!held_)
    return;
  held_ = false;
  logging_ = false;
  heldLines_.clear();
}

void GdiWrapper::WriteLogLine(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  ctime_r(&now, stamp);
  std::string time = stamp;
  if (!time.empty() && time.back() == '\n') time.pop_back();
  const std::string line = time + ": " + text + "\n";
  if (held_) {
    heldLines_ += line;
    return;
  }
  log_ << line;
  log_.flush();
}

std::string GdiWrapper::GetErrorMessage() {
  const char* text = nullptr;
  if (!module_ || Entry<gdi::DiErrorGetMessageFn>(kDiErrorGetMessage)(&text) != gdi::kOk || !text)
    return MessageFormat(103).Str();
  return text;
}

void GdiWrapper::ReportError(const std::string& text) {
  for (MessageCollector* collector : collectors_) collector->push_back(text);
  if (logging_) WriteLogLine(text);
}

void GdiWrapper::ReportGdiError(const std::string& prefix, uint32_t result) {
  if (result == gdi::kOk) return;
  lastMessage_ = GetErrorMessage();
  ReportError(prefix + lastMessage_);
}

void GdiWrapper::ReportIfFailed(const std::string& prefix, bool success) {
  if (success) return;
  lastMessage_ = GetErrorMessage();
  ReportError(prefix + lastMessage_);
}

void GdiWrapper::ThrowUnbound(int index) {
  throw std::logic_error(std::string("GdiWrapper: ") + kGdiEntryNames[index] + " called while no library is bound");
}

int16_t GdiWrapper::MapResult(uint32_t result, int16_t valueForRemarks) {
  switch (result) {
    case gdi::kOk: return 0;
    case gdi::kRemarks: return valueForRemarks;
    case gdi::kHardFailure: return -2;
    default: return -1;
  }
}

void GdiWrapper::AddressTextCallback(uint32_t, gdi::GdiAddress address, uint32_t, char** buffer, uint32_t size,
                                     uint32_t* result) {
  if (!result) return;
  GdiWrapper* wrapper = callbackOwner.load();
  if (!wrapper || !wrapper->resolver_) {
    *result = gdi::kRemarks;
    return;
  }
  // Only a lock held once can be given back whole; a deeper one stays as it is.
  DriverLock* lock = wrapper->driverLock_;
  const bool release = lock && lock->HeldByCallingThread() == 1;
  if (release) lock->Unlock();
  const std::string text = wrapper->resolver_(gdi::UnpackBig(address.address));
  if (release) lock->Lock();
  if (buffer && *buffer && text.size() < size) std::memcpy(*buffer, text.data(), text.size());
  *result = gdi::kOk;
}

}  // namespace TdGdiApi
