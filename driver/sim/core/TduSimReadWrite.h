// The memory access object, the ordered access path: it wraps the raw access to the CPU
// state's memory with the simulator's side effects in a fixed order (data breakpoints, the
// memory map's access checks, data coverage, data logging) and keeps the four data-log
// slots. A refused access is still performed; the check only reports and makes the result
// -1. Buffers hold values in host order.
//
// It also keeps the word of active features. While the word is 0 no side effect can
// happen, and the executor reads and writes the memory image directly instead
// (TdFastAccess.h); as soon as one bit is set, every access of the simulated program comes
// here. The object sets its own bit (the data log) at once; the other components' bits are
// asked for by RefreshActiveFeatures, which every run of the executor calls first.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"

#include <array>
#include <cstdint>
#include <string>

class TdInterruptApi;
class TdState;

// The driver's components that a memory access object works with.
struct TdSimComponents {
  TdState* state = nullptr;
  TdBreakpointChecks* breakpoints = nullptr;
  TdMemoryMapChecks* memoryMap = nullptr;
  TdDataCoverageApi* dataCoverage = nullptr;
  TdDataLogApi* dataLog = nullptr;
  // Told of every return from interrupt (the IRET instruction).
  TdInterruptApi* interrupts = nullptr;
};

// A data-log breakpoint as the driver hands it on.
struct TdDataLogBreak {
  TdLocation location;
  uint32_t kind = 0;  // 8 read, 9 write, 10 read and write
  uint32_t valueMask = 0;
  std::string description;  // "... @ <location text> ..."
};

// The bits of the word of active features.
namespace TdActiveFeature {
constexpr uint32_t DataBreakpoints = 0x1;
constexpr uint32_t MemoryMap = 0x2;
constexpr uint32_t DataCoverage = 0x4;
constexpr uint32_t DataLog = 0x8;
}  // namespace TdActiveFeature

class TduSimReadWrite {
public:
  static constexpr uint32_t kDataLogRead = 8;
  static constexpr uint32_t kDataLogWrite = 9;
  static constexpr uint32_t kDataLogReadWrite = 10;
  static constexpr size_t kSlotCount = 4;

  // Stops being the executor's current object, so that interrupt entry never writes
  // through a destroyed one.
  virtual ~TduSimReadWrite();

  // 0, or -1 when the state, breakpoint table, memory map or data coverage is missing.
  int16_t Init(const TdSimComponents& components);
  // At session start: the address size of data-log channels from the PC width in bits.
  int16_t Start(uint32_t pcWidthBits);

  // `width` is 8, 16, 24 or 32 bits. 0 on success, -1 when the access check or the raw
  // access failed (after every side effect has run).
  int16_t Read(uint64_t stamp, const TdLocation& location, uint8_t* buffer, uint32_t width);
  int16_t Write(uint64_t stamp, const TdLocation& location, const uint8_t* buffer, uint32_t width);
  // The plain access to the CPU state, converting between host order and memory order.
  virtual int16_t RawRead(uint64_t stamp, const TdLocation& location, uint8_t* buffer, uint32_t width) = 0;
  virtual int16_t RawWrite(uint64_t stamp, const TdLocation& location, const uint8_t* buffer, uint32_t width) = 0;

  // Zone-0 accesses of a value, as the executor and the interrupt entry make them.
  int16_t ReadMemory(uint64_t stamp, uint32_t address, uint32_t width, uint32_t& value);
  int16_t WriteMemory(uint64_t stamp, uint32_t address, uint32_t width, uint32_t value);

  // Takes a data-log slot for a breakpoint of kind 8, 9 or 10; -1 when all four are used.
  int16_t AddDataLog(const TdDataLogBreak& breakpoint);
  // Frees the slot of the breakpoint; -1 when none matches or the data log refuses.
  int16_t RemoveDataLog(const TdDataLogBreak& breakpoint);
  void SetDataLogging(bool on) {
    dataLogging_ = on;
    UpdateDataLogFeature();
  }

  // The features whose side effects an access must run, TdActiveFeature bits; 0 lets the
  // executor bypass this object.
  uint32_t ActiveFeatures() const { return activeFeatures_; }
  // Asks the breakpoint table, the memory map and data coverage whether their features are
  // on. Features change only while the target is stopped, so a run asks once, first.
  void RefreshActiveFeatures();

  TdState* State() const { return components_.state; }
  TdInterruptApi* Interrupts() const { return components_.interrupts; }

private:
  struct DataLogSlot {
    bool inUse = false;
    uint32_t kind = 0;
    uint32_t address = 0;
    uint32_t zone = 0;
    uint32_t valueMask = 0;
  };

  int16_t CheckAccess(bool isRead, const TdLocation& location, uint32_t bytes);
  void CheckBreakpoints(bool isRead, const TdLocation& location, uint32_t width);
  void RecordCoverage(bool isRead, const TdLocation& location, uint32_t bytes);
  void LogDataAccess(bool isRead, const uint8_t* buffer, uint64_t stamp, const TdLocation& location,
                     uint32_t bytes);
  TdDataLogApi& DataLog() const;
  void UpdateDataLogFeature();

  TdSimComponents components_;
  bool dataLogging_ = false;
  uint32_t addressSize_ = 8;
  uint32_t slotCount_ = 0;
  std::array<DataLogSlot, kSlotCount> slots_;
  // Until the components are known, every feature counts as on.
  uint32_t activeFeatures_ = ~0u;
};

// The STM8 simulator's memory access object: raw accesses through TdState's locations.
class TdSimReadWrite final : public TduSimReadWrite {
public:
  int16_t RawRead(uint64_t stamp, const TdLocation& location, uint8_t* buffer, uint32_t width) override;
  int16_t RawWrite(uint64_t stamp, const TdLocation& location, const uint8_t* buffer, uint32_t width) override;
};
