// The interrupt handler's feed of the interrupt log: every interrupt event becomes a record
// with the cycle count, the program counter and the interrupt's log id. Log ids are the
// positions of the device's interrupt definitions, 1023 for "<unknown>", and from 923 upward
// for names that turn up in events without a definition (macro, forced or named ones).
#pragma once

#include "driver/sim/driver/TduInterruptHandler.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TduInterruptLogFeed final : public TduInterruptLogFeeder {
public:
  explicit TduInterruptLogFeed(TduDriverServices& driver) : driver_(driver) {}

  void LogEvent(int32_t id, const std::string& name, Event event, uint64_t time) override;
  // Resets the interrupt log.
  void Reset() override;
  void SetEnabled(bool on) override { enabled_ = on; }
  void NameDefinitions(const TduInterruptList& definitions, std::vector<IdText>& list) override;

  bool IsEnabled() const { return enabled_; }
  uint32_t DefinitionCount() const { return definitionCount_; }

  static constexpr int32_t kFirstUndefinedLogId = 923;
  static constexpr int32_t kUnknownLogId = 1023;
  // Record flags are the event numbers with the time exact and the address valid.
  static constexpr uint8_t kFlagBase = 24;

private:
  TduDriverServices& driver_;
  bool enabled_ = true;
  uint32_t definitionCount_ = 0;
  int32_t nextLogId_ = kFirstUndefinedLogId;
  std::map<std::string, int32_t> names_;
};
