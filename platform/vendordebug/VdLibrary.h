// The state of one stand-in library in the process: its configuration, its journal of
// entry calls, the open session (part and flavour), the connected target, the pending
// answer of the last text command and the address-text callback.
//
// Locks: the library's own (session, answer, callback) is never held while the target's
// is taken, nor across the callback; the configuration and the journal have leaf locks.
#pragma once

#include "platform/vendordebug/GdiRecords.h"
#include "platform/vendordebug/VdConfig.h"
#include "platform/vendordebug/VdTarget.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vendordebug {

class VdLibrary {
public:
  static VdLibrary& Get();

  // Journals the call, waits the configured latency; 0 to go on, else the result of a
  // lost connection (its message set).
  uint32_t Enter(const std::string& line);
  // Sets the calling thread's message; answers the code.
  uint32_t Fail(uint32_t code, const std::string& message);
  const char* LastMessage() const;
  const VdFault* Active(VdFaultKind kind) const;
  VdConfig Config() const;

  // Session: the part chosen by DiGdiOpen or DiGdiSetConfig.
  uint32_t Open(const std::vector<std::string>& arguments);
  uint32_t Connect(const gdi::GdiCommSetup* setup);
  void Close();
  uint32_t SelectMcu(const char* name);
  void FillFeatures(gdi::GdiFeatures& features);
  std::shared_ptr<VdTarget> Target() const;

  uint32_t Command(const char* text);
  uint32_t ReadAnswer(uint32_t capacity, char* buffer, uint32_t* count);
  void SetCallback(gdi::AddressTextCallback callback);

  // Control by tests.
  std::string Configure(const std::string& text);
  void Restart();
  std::string TakeJournal();
  void PreloadTrace(uint32_t count);

private:
  VdLibrary();
  void Record(const std::string& line, const std::string& journalPath);

  mutable std::mutex configLock_;
  VdConfig config_;
  std::atomic<uint64_t> calls_{0};

  std::mutex journalLock_;
  std::vector<std::string> journal_;

  mutable std::mutex lock_;
  bool opened_ = false;
  std::string mcu_;
  std::shared_ptr<VdTarget> target_;
  std::string answer_;
  std::size_t answerAt_ = 0;
  gdi::AddressTextCallback callback_ = nullptr;
  // Texts the features record points at, kept until the next call.
  std::string configurationText_;
  std::vector<const char*> mcuNames_;
};

}  // namespace vendordebug
