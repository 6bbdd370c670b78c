// The records of interrupt simulation: the timing of one ordered interrupt, the entry in
// which the handler keeps one ordered, pending, executing or finished instance, and the
// rows of the interrupt status window.
#pragma once

#include "driver/sim/core/TduInterrupt.h"

#include <cstdint>
#include <memory>
#include <string>

struct TduInterruptTiming {
  bool enabled = true;
  bool infiniteHold = false;
  uint64_t firstActivation = 0;
  uint64_t repeatInterval = 0;  // 0: a single activation
  uint64_t holdTime = 0;
  uint32_t probability = 100;  // percent
  uint32_t variance = 0;       // percent
};

enum class TduInterruptEntryKind : uint32_t { Setup = 0, Macro = 1, Forced = 2, Named = 3, Undefined = 4 };

enum class TduInterruptEntryStatus : uint32_t {
  Idle = 0,
  Pending = 1,
  Executing = 2,
  Suspended = 3,
  Expired = 4,
  Finished = 5,
  New = 6,
  Modified = 7,
  Defined = 8,
};

struct TduInterruptEntry {
  TduInterruptEntry() = default;
  TduInterruptEntry(int32_t id, std::shared_ptr<TduInterrupt> source, TduInterruptEntryKind kind,
                    TduInterruptEntryStatus status, const TduInterruptTiming& timing);

  // Sets the next activation and the hold end for a check at `now`; returns the activation.
  uint64_t ComputeNext(int64_t offset, uint64_t now);
  bool HoldExpired(uint64_t now) const;
  // "2000 + n*500", or the first activation alone for a single activation.
  std::string TimingText() const;
  bool Repeats() const { return timing.repeatInterval != 0; }
  // A copy in another list, standing elsewhere.
  TduInterruptEntry With(TduInterruptEntryStatus newStatus) const {
    TduInterruptEntry copy = *this;
    copy.status = newStatus;
    return copy;
  }

  std::shared_ptr<TduInterrupt> source;
  TduInterruptTiming timing;
  int32_t id = -1;
  TduInterruptEntryKind kind = TduInterruptEntryKind::Undefined;
  TduInterruptEntryStatus status = TduInterruptEntryStatus::New;
  bool deleted = false;
  bool rescheduled = false;
  uint64_t holdEnd = 0;
  uint64_t nextActivation = 0;
};

// A definition's text after its first word (the interrupt's name) and the blanks after it.
std::string InterruptParameters(const std::string& definition);

struct TduInterruptStatusRow {
  int32_t id = 0;
  TduInterruptEntryKind kind = TduInterruptEntryKind::Undefined;
  TduInterruptEntryStatus status = TduInterruptEntryStatus::New;
  uint64_t nextActivation = 0;
  bool repeating = false;
  bool deleted = false;
  bool rescheduled = false;
  std::string name;
  std::string timingText;
};
