// The code-coverage store: the executed instruction addresses as one set of merged
// ranges, recorded by the run loop while coverage is enabled, and its session file
// ("CodeCoverageSession.dat" by default), through which coverage adds up over several
// debugging sessions.
#pragma once

#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <cstdint>
#include <iosfwd>

class DbuCodeCoverage {
public:
  explicit DbuCodeCoverage(bool enabled) : enabled_(enabled) {}
  virtual ~DbuCodeCoverage() = default;

  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  uint8_t IsEnabled() const { return enabled_; }
  // Adds `length` addresses from `address` when enabled.
  int Record(uint64_t address, uint64_t length);
  // Nothing is covered while disabled.
  bool IsCovered(uint64_t address) const { return enabled_ && executed_.Contains(address); }
  const DbuCoverageAddressSet& Executed() const { return executed_; }
  int Clear();
  // Through a file dialog; 0 also when it is cancelled, -1 when the file cannot be used
  // or (restoring) its text is not a whole session. Both work whether enabled or not.
  int SaveSession();
  int RestoreSession();

  // The session text without the dialog: one "start end" line per range in hexadecimal,
  // then "0 0"; lines end with CR LF.
  void WriteSession(std::ostream& out) const;
  // Replaces the set with the ranges of a session text as `DbuCoverageAddressSet::Read`
  // reads them. 0 also for a text of white space only; -1 for anything else that is not
  // a whole session (the ranges before the fault stay).
  int ReadSession(std::istream& in);

private:
  bool enabled_;
  DbuCoverageAddressSet executed_;
};
