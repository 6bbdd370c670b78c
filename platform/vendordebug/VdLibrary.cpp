// The stand-in library's session, configuration and journal.
#include "platform/vendordebug/VdLibrary.h"

#include "platform/vendordebug/VdCommands.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace vendordebug {

namespace {

// The flavour follows the library's file: the emulator's library is "libst7emu4.so".
bool IsEmulatorLibrary() {
  // The flavour is worked out on the first call and reused. dladdr names the file that holds this
  // very function; if it finds none, the library counts as the SWIM flavour.
  static const bool emulator = [] {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&IsEmulatorLibrary), &info) || !info.dli_fname) return false;
    return std::string(info.dli_fname).find("st7emu4") != std::string::npos;
  }();
  return emulator;
}
constexpr std::size_t kAddressTextSize = 256;

// Each thread keeps its own last failure, so one thread cannot replace the text another is about
// to read. A later success does not clear it.
thread_local std::string libraryMessage;

}  // namespace

VdLibrary& VdLibrary::Get() {
  static VdLibrary library;
  return library;
}

VdLibrary::VdLibrary() {
  const char* path = std::getenv("VENDORDEBUG_CONFIG");
  if (!path || !*path) return;
  std::ifstream in(path);
  if (!in) {
    std::cerr << "vendordebug: cannot read the configuration " << path << "\n";
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  for (const std::string& error : ParseConfig(text.str(), config_)) std::cerr << "vendordebug: " << path << ": " << error << "\n";
}

void VdLibrary::Record(const std::string& line, const std::string& journalPath) {
  // The file is written under the same lock, so its lines keep the order of journal_. The stream
  // closes after each line, which flushes it before the call goes on.
  std::lock_guard<std::mutex> hold(journalLock_);
  journal_.push_back(line);
  if (!journalPath.empty()) std::ofstream(journalPath, std::ios::app) << line << "\n";
}

uint32_t VdLibrary::Enter(const std::string& line) {
  // A copy, so that no lock is held during the sleep below.
  VdConfig config = Config();
  // Counted before any fault is looked up, because Active compares against the number of calls
  // including this one. A call that then loses its connection is still counted and journaled.
  ++calls_;
  Record(line, config.journalPath);
  if (config.latencyMicros) std::this_thread::sleep_for(std::chrono::microseconds(config.latencyMicros));
  if (const VdFault* lost = Active(VdFaultKind::ConnectionLost))
    return Fail(gdi::kHardFailure, lost->message.empty() ? "USB: connection lost" : lost->message);
  return gdi::kOk;
}

uint32_t VdLibrary::Fail(uint32_t code, const std::string& message) {
  libraryMessage = message;
  return code;
}

// The pointer refers to the calling thread's own string, so it holds only until that thread's next
// Fail or Restart.
const char* VdLibrary::LastMessage() const { return libraryMessage.empty() ? "no error" : libraryMessage.c_str(); }

VdConfig VdLibrary::Config() const {
  std::lock_guard<std::mutex> hold(configLock_);
  return config_;
}

// The configuration only changes between tests, so a fault found stays valid for the call.
const VdFault* VdLibrary::Active(VdFaultKind kind) const {
  std::lock_guard<std::mutex> hold(configLock_);
  // With `after` = 2 the first two entry calls pass (calls_ is 1, then 2) and the third, with
  // calls_ at 3, meets the fault. The first matching entry wins.
  for (const VdFault& fault : config_.faults)
    if (fault.kind == kind && calls_ > fault.after) return &fault;
  return nullptr;
}

uint32_t VdLibrary::Open(const std::vector<std::string>& arguments) {
  std::string mcu;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The increment consumes the value as well. "-mcuname" as the last word has no value and ends
    // up as an unknown argument; if it is given twice, the later name counts.
    if (arguments[i] == "-mcuname" && i + 1 < arguments.size()) {
      mcu = arguments[++i];
    } else if (arguments[i] == "-stlink3" && !IsEmulatorLibrary()) {
      continue;
    } else {
      return Fail(1, "DiGdiOpen: unknown argument " + arguments[i]);
    }
  }
  // Only known names reach mcu_, here and in SelectMcu. Connect relies on this when it
  // dereferences FindProfile(mcu_) without a check.
  if (!FindProfile(mcu)) return Fail(1, "DiGdiOpen: unknown MCU " + (mcu.empty() ? std::string("(none)") : mcu));
  std::lock_guard<std::mutex> hold(lock_);
  opened_ = true;
  mcu_ = mcu;
  return gdi::kOk;
}

uint32_t VdLibrary::Connect(const gdi::GdiCommSetup* setup) {
  if (!setup || !setup->device) return Fail(1, "DiGdiInitIO: no device");
  if (std::strcmp(setup->device, "usb://usb") != 0) return Fail(1, std::string("DiGdiInitIO: cannot open ") + setup->device);
  if (const VdFault* fault = Active(VdFaultKind::InitIo)) return Fail(fault->code, fault->message);
  // Declared outside the locked block, so that a replaced target is destroyed after the lock is
  // released. Its destructor waits for the run thread, and other session calls should not wait
  // with it.
  std::shared_ptr<VdTarget> old;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!opened_) return Fail(1, "DiGdiInitIO: the library is not open");
    old = std::move(target_);
    // The throttle is fixed when the target is built, while faults are looked up afresh at each
    // query. A new configuration therefore changes the faults of a connected target but not its
    // speed.
    target_ = std::make_shared<VdTarget>(*FindProfile(mcu_), IsEmulatorLibrary(), Config().throttle,
                                         [this](VdFaultKind kind) { return Active(kind); });
  }
  return gdi::kOk;
}

void VdLibrary::Close() {
  // Declared before the lock guard: locals are destroyed in reverse order, so the lock is released
  // before the target goes.
  std::shared_ptr<VdTarget> old;
  std::lock_guard<std::mutex> hold(lock_);
  opened_ = false;
  old = std::move(target_);
}

uint32_t VdLibrary::SelectMcu(const char* name) {
  if (!name) return Fail(1, "DiGdiSetConfig: no MCU name");
  if (!FindProfile(name)) return Fail(1, std::string("DiGdiSetConfig: unknown MCU ") + name);
  if (const VdFault* fault = Active(VdFaultKind::SetConfig)) return Fail(fault->code, fault->message);
  std::shared_ptr<VdTarget> old;
  std::lock_guard<std::mutex> hold(lock_);
  if (!opened_) return Fail(1, "DiGdiSetConfig: the library is not open");
  // Choosing the same part again keeps the target and its memory; another part gets a fresh
  // target. Without a connection only the name is kept, for the next Connect.
  if (mcu_ != name && target_) {
    old = std::move(target_);
    target_ = std::make_shared<VdTarget>(*FindProfile(name), IsEmulatorLibrary(), Config().throttle,
                                         [this](VdFaultKind kind) { return Active(kind); });
  }
  mcu_ = name;
  return gdi::kOk;
}

void VdLibrary::FillFeatures(gdi::GdiFeatures& features) {
  const VdConfig config = Config();
  std::lock_guard<std::mutex> hold(lock_);
  mcuNames_.clear();
  // An unlisted part is only left out of this list; Open and SelectMcu still accept it. The
  // pointers refer to the static profile list, so they outlive this call.
  for (const VdProfile& profile : KnownProfiles())
    if (std::find(config.unlistedMcus.begin(), config.unlistedMcus.end(), profile.name) == config.unlistedMcus.end())
      mcuNames_.push_back(profile.name.c_str());
  configurationText_ = IsEmulatorLibrary() ? "Flavour=emulator McuName=" + mcu_ : std::string("Flavour=swim");
  features.identificationA = "Stand-in debug library";
  features.identificationB = IsEmulatorLibrary() ? "emulator" : "SWIM";
  features.mcuNames = mcuNames_.data();
  features.mcuCount = static_cast<uint32_t>(mcuNames_.size());
  // A negative setting means "by flavour": 1 for SWIM, 0 for the emulator.
  features.downloadSupport = config.downloadSupport >= 0 ? config.downloadSupport : !IsEmulatorLibrary();
  features.traceCapable = IsEmulatorLibrary();
  features.configuration = configurationText_.c_str();
}

std::shared_ptr<VdTarget> VdLibrary::Target() const {
  // The caller gets its own reference, so a Close on another thread cannot destroy the target
  // while a command is using it.
  std::lock_guard<std::mutex> hold(lock_);
  return target_;
}

uint32_t VdLibrary::Command(const char* text) {
  if (!text) return Fail(1, "DiDirectCommand: no command");
  const std::string command = text;
  // The fault's argument is matched as a prefix: "mcuoption" refuses "mcuoption -list" too, and an
  // empty argument refuses every command.
  if (const VdFault* refuse = Active(VdFaultKind::Refuse); refuse && command.rfind(refuse->argument, 0) == 0)
    return Fail(refuse->code, refuse->message.empty() ? "refused: " + command : refuse->message);
  std::shared_ptr<VdTarget> target = Target();
  if (!target) return Fail(1, "DiDirectCommand: not connected");
  VdCommandResult result = RunCommand(*target, command);
  // A failed command returns before answer_ is touched, so an earlier answer can still be read.
  if (!result.ok) return Fail(1, result.error);
  gdi::AddressTextCallback callback = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    callback = callback_;
  }
  // The callback may call the library again: no lock of the library is held here.
  // Without an answer the address's three fields stay empty.
  for (const VdCommandResult::AddressRow& row : result.addressRows) {
    std::string fields = "\t\t";
    char text[kAddressTextSize] = {};
    char* buffer = text;
    // Starts as a failure, so a callback that leaves it unset counts as having given no answer.
    uint32_t answer = 1;
    if (callback) callback(0, gdi::MakeAddress(row.address), 0, &buffer, kAddressTextSize - 1, &answer);
    if (callback && answer == gdi::kOk) fields = std::string(text, strnlen(text, kAddressTextSize - 1));
    result.lines[row.line].insert(row.offset, fields);
  }
  std::string answer;
  for (const std::string& line : result.lines) answer += line + "\n";
  std::lock_guard<std::mutex> hold(lock_);
  answer_ = std::move(answer);
  answerAt_ = 0;
  return gdi::kOk;
}

uint32_t VdLibrary::ReadAnswer(uint32_t capacity, char* buffer, uint32_t* count) {
  if (!buffer || !count) return Fail(1, "DiDirectReadNoWait: no buffer");
  const uint32_t piece = capacity < gdi::kAnswerPiece ? capacity : gdi::kAnswerPiece;
  // Every read yields a full piece and the count never drops to 0 as it does at the end of a real
  // answer. The pending answer is left as it is.
  if (Active(VdFaultKind::AnswerForever)) {
    std::memset(buffer, 'x', piece);
    *count = piece;
    return gdi::kOk;
  }
  std::lock_guard<std::mutex> hold(lock_);
  // answerAt_ never passes the end, so this cannot wrap. A 10-byte answer read in pieces of 4
  // gives 4, 4, 2 and then 0, which tells the reader it is finished. No terminating null is added.
  const std::size_t left = answer_.size() - answerAt_;
  const uint32_t n = static_cast<uint32_t>(left < piece ? left : piece);
  std::memcpy(buffer, answer_.data() + answerAt_, n);
  answerAt_ += n;
  *count = n;
  return gdi::kOk;
}

void VdLibrary::SetCallback(gdi::AddressTextCallback callback) {
  std::lock_guard<std::mutex> hold(lock_);
  callback_ = callback;
}

std::string VdLibrary::Configure(const std::string& text) {
  VdConfig config;
  std::string errors;
  for (const std::string& error : ParseConfig(text, config)) errors += error + "\n";
  // The new configuration replaces the old one even when errors are returned. Parsing into a local
  // first keeps other threads from seeing it half filled.
  std::lock_guard<std::mutex> hold(configLock_);
  config_ = config;
  calls_ = 0;  // "after N calls" counts from the configuration on
  return errors;
}

void VdLibrary::Restart() {
  // The target goes first, so that its run thread has ended before the configuration is reset,
  // unless a caller still holds a reference.
  Close();
  {
    std::lock_guard<std::mutex> hold(lock_);
    mcu_.clear();
    answer_.clear();
    answerAt_ = 0;
    callback_ = nullptr;
  }
  {
    std::lock_guard<std::mutex> hold(configLock_);
    config_ = VdConfig();
  }
  calls_ = 0;
  TakeJournal();
  libraryMessage.clear();
}

std::string VdLibrary::TakeJournal() {
  std::lock_guard<std::mutex> hold(journalLock_);
  std::string text;
  for (const std::string& line : journal_) text += line + "\n";
  journal_.clear();
  return text;
}

void VdLibrary::PreloadTrace(uint32_t count) {
  std::shared_ptr<VdTarget> target = Target();
  if (!target) return;
  target->Exclusive([&] {
    // Later than every record held, as a running target's would be.
    VdTraceRing& trace = target->Trace();
    VdTraceRecord newest;
    // Records lie 4 cycles apart: after a newest record at 100 they start at 104, 108, 112. An
    // empty ring starts at 0. The addresses go up in steps of 2 from 0x8000 and repeat after 1024
    // records.
    const uint64_t start = trace.Get(trace.Held(), newest) ? newest.cycles + 4 : 0;
    for (uint32_t i = 0; i < count; ++i) trace.Preload(0x8000 + 2 * (i % 1024), start + 4ull * i);
    return 0;
  });
}

}  // namespace vendordebug
