// The emulator's trace recorder: a ring of the last 131,072 executed instructions, each
// with the cycle count at its start. Records are numbered from 1, the oldest held.
#pragma once

#include <cstdint>
#include <vector>

namespace vendordebug {

struct VdTraceRecord {
  uint32_t pc = 0;
  uint64_t cycles = 0;
};

class VdTraceRing {
public:
  static constexpr uint64_t kCapacity = 131072;

  void SetRecording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }
  // Adds a record while recording.
  void Add(uint32_t pc, uint64_t cycles);
  // Adds one whatever the switch says (records put there by a test).
  void Preload(uint32_t pc, uint64_t cycles);
  void Clear();
  uint64_t Held() const { return held_; }
  // Record `number` (1 = oldest held); false when there is none.
  bool Get(uint64_t number, VdTraceRecord& record) const;

private:
  std::vector<VdTraceRecord> records_ = std::vector<VdTraceRecord>(kCapacity);
  uint64_t next_ = 0;  // where the next record goes
  uint64_t held_ = 0;
  bool recording_ = false;
};

// Trace time in units of 10 ns at the part's 16 MHz clock.
inline uint64_t TraceTime(uint64_t cycles) { return cycles * 25 / 4; }

}  // namespace vendordebug
