// The simple trace: a provider keeps the last executed instructions of a run (address and
// cycle counter) in a buffer of fixed size; one provider at a time is installed, and the
// run loop adds a record to it after every instruction while recording is not paused.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>
#include <vector>

class DbuSimpleTraceDataProvider {
public:
  struct Record {
    uint64_t address = 0;
    uint64_t cycles = 0;
  };

  // A buffer of `entries` records (at least one) for code in `zone`.
  DbuSimpleTraceDataProvider(uint32_t zone, uint32_t entries);
  virtual ~DbuSimpleTraceDataProvider() = default;

  // Record `index` counts from the oldest kept record; false when there is none there.
  bool GetRecordLocation(uint64_t index, TdLocation& location) const;
  // Whether the provider tells instruction classes apart; the plain provider does not.
  virtual bool ClassifiesInstructions() const { return false; }
  // The class of record `index`'s instruction; 2 is "other".
  virtual uint32_t InstructionClass(uint64_t) const { return 2; }

  // A run ended by a stop (result 0) or a break (2). The plain buffer keeps its records as
  // they are; a provider that shows them takes the end of the run from here.
  virtual void ProcessRunEnd() {}

  void Add(uint64_t address, uint64_t cycles);
  void Clear();
  uint64_t Count() const { return records_.size(); }
  const Record& At(uint64_t index) const;

private:
  uint32_t zone_;
  uint32_t capacity_;
  // Grows to the capacity as records come, so that a driver that never traces never pays
  // for the buffer; then the newest record replaces the oldest.
  std::vector<Record> records_;
  // Records added since the last clear.
  uint64_t count_ = 0;
};

// The installed provider, or null. Installing replaces any other; the caller keeps ownership.
void DbuInstallSimpleTraceProvider(DbuSimpleTraceDataProvider* provider);
DbuSimpleTraceDataProvider* DbuInstalledSimpleTraceProvider();
// Removes the provider when it is the installed one.
void DbuRemoveSimpleTraceProvider(const DbuSimpleTraceDataProvider* provider);
// Adds a record to the installed provider unless recording is paused; nothing without one.
void DbuAddSimpleTraceRecord(uint64_t address, uint64_t cycles);
void DbuPauseSimpleTrace();
void DbuResumeSimpleTrace();

// Whether recording starts paused when a provider is installed or reset: it does while
// trace-start breaks exist, so that the trace begins where the first of them is fetched.
void SetTraceStartsPaused(bool on);
// Forgets the provider's records; the installed provider's recording starts over, paused or
// not as set above.
void TraceProviderReset(DbuSimpleTraceDataProvider& provider);
// A run through the driver ended with `result`: a stop (0) or a break (2) ends the provider's
// run; other results (errors, a refused step) leave it as it is.
void TraceProviderStopped(DbuSimpleTraceDataProvider& provider, int16_t result);
