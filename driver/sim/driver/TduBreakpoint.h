// The simulator's table of low-level breakpoints: per address the breakpoint kinds set
// there, in three categories by the access that triggers them (fetch, read, write). The
// run loop asks it after every instruction whether the next PC hits a fetch breakpoint,
// the memory access object on every data access; hits go to the debugger's low-level
// break registry, at once for immediate kinds, otherwise after the instruction.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"
#include "driver/sim/core/TdPcWatch.h"
#include "driver/sim/driver/TduLocationKindSet.h"
#include "driver/ui/breakpoints/DbpBreakEvent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DbpLowLevelBreaks;
class TduDriverServices;

// The text the driver's breakpoint description shows for a kind.
std::string TduBreakKindText(uint32_t kind);

// The simple trace provider's recording switch.
class TduTraceRecording {
public:
  virtual ~TduTraceRecording() = default;
  virtual void Resume() = 0;
  virtual void Pause() = 0;
};

struct TduBreakRecord {
  TduBreakRecord(TdLocation location = {}, uint32_t kind = 0, uint64_t mask = 0, std::string text = {})
      : location(location), kind(kind), mask(mask), text(std::move(text)) {}

  TdLocation location;
  uint32_t kind = 0;
  // Data-log kinds: the bytes of the watched value, and the breakpoint's text that names
  // the variable.
  uint64_t mask = 0;
  std::string text;
};

struct TduBreakVerdict {
  int verdict = 0;
  int stopCode = 0;  // 2 when the verdict stops, else 0
};

class TduBreakpoint final : public TdBreakpointChecks {
public:
  TduBreakpoint(TduDriverServices& driver, DbpLowLevelBreaks& registry, TduTraceRecording* trace)
      : driver_(driver), registry_(registry), trace_(trace) {}

  int Init() { return 0; }
  // 0, or -1 for a kind above 31.
  int RegisterReadKind(uint32_t kind, bool immediate) { return Register(read_, kind, immediate); }
  int RegisterWriteKind(uint32_t kind, bool immediate) { return Register(write_, kind, immediate); }
  int RegisterFetchKind(uint32_t kind, bool immediate) { return Register(fetch_, kind, immediate); }
  // The program counter's zone, known once a session started.
  void SetCodeZone(uint32_t zone) {
    codeZoneKnown_ = true;
    codeZone_ = zone;
  }
  bool CodeZoneKnown() const { return codeZoneKnown_; }
  uint32_t CodeZone() const { return codeZone_; }

  // `count` consecutive addresses from the record's location get (or lose) its kind.
  int Add(const TduBreakRecord& record, uint64_t count);
  int Remove(const TduBreakRecord& record, uint64_t count);

  // 0 when a registered kind is set at the location (or none is), -1 when kinds are set
  // there but none is registered.
  int CheckFetch(const TdLocation& location);
  bool HasDataBreakpoints() const override { return read_.count > 0 || write_.count > 0; }
  bool HasFetchBreakpoints() const { return fetch_.count > 0; }
  // The addresses with fetch breakpoints, for runs in blocks.
  const TdPcWatch& FetchWatch() const { return fetchWatch_; }
  void CheckReadAccess(const TdLocation& location, uint32_t bits) override { CheckData(read_, location, bits); }
  void CheckWriteAccess(const TdLocation& location, uint32_t bits) override { CheckData(write_, location, bits); }
  // Delivers the hits collected during the instruction as one stop of the registry, under
  // the target lock, and reads its verdict.
  void FlushHits(TduBreakVerdict& verdict, int& pendingSystemBreaks);
  // Whether a data access met a breakpoint since the last delivery, immediate kinds too: a
  // run in blocks gives the registry its turn after that instruction.
  bool DataHitPending() const { return dataHit_; }

private:
  struct Category {
    uint32_t registered = 0;
    TduLocationKindSet addresses;
    std::vector<std::pair<uint32_t, bool>> registrations;
    uint32_t count = 0;
  };

  static int Register(Category& category, uint32_t kind, bool immediate);
  template <typename PerLocation>
  int ForEachLocation(const TduBreakRecord& record, uint64_t count, PerLocation perLocation);
  int Dispatch(const Category& category, const TdLocation& location, uint32_t kinds);
  void CheckData(const Category& category, const TdLocation& location, uint32_t bits);
  // Read, write, fetch: the order in which Add and Remove handle them.
  Category* Categories(size_t i) { return i == 0 ? &read_ : i == 1 ? &write_ : &fetch_; }

  TduDriverServices& driver_;
  DbpLowLevelBreaks& registry_;
  TduTraceRecording* trace_;
  std::vector<TduBreakEvent> pendingHits_;
  Category read_;
  Category write_;
  Category fetch_;
  TdPcWatch fetchWatch_;
  bool dataHit_ = false;
  bool codeZoneKnown_ = false;
  uint32_t codeZone_ = 0xFFFF;
};
