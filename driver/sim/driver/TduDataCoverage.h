// Data coverage: per zone the data bytes the simulated program read and wrote, fed by the
// memory access object on every data access, with the optional check that no byte of the
// application's read/write memory is read before it was first written. Sessions are saved
// to and restored from a text file ("DataCoverageSession.dat" by default).
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"
#include "driver/sim/driver/TduMemoryRange.h"
#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

class TduDriverServices;

class TduDataCoverage final : public TdDataCoverageApi {
public:
  explicit TduDataCoverage(TduDriverServices& driver) : driver_(driver) {}

  void Enable() { enabled_ = 1; }
  void Disable() { enabled_ = 0; }
  // Recording runs while coverage is enabled or reads are checked against writes.
  bool IsActive() const override { return enabled_ || checkReadBeforeWrite_; }
  void SetCheckReadBeforeWrite(bool on) { checkReadBeforeWrite_ = on; }
  bool GetCheckReadBeforeWrite() const { return checkReadBeforeWrite_; }
  // Keeps the read/write ranges among `ranges`, the ones a read-before-write check covers.
  void AddRanges(const std::vector<TduMemoryRange>& ranges);
  // One byte per address: bit 0 read, bit 1 written. -1 while disabled.
  int Query(const TdLocation& location, uint32_t length, uint8_t* out);
  int Clear();
  // Through a file dialog; 0 also when it is cancelled, -1 when the file cannot be used.
  int SaveSession();
  int RestoreSession();
  int Init() { return 0; }

  void MarkRead(const TdLocation& location, uint32_t length) override;
  void MarkWrite(const TdLocation& location, uint32_t length) override;

  // The session text, without the file dialog.
  void WriteSession(std::ostream& out) const;
  int ReadSession(std::istream& in);

private:
  void CheckReadBeforeWrite(const TdLocation& location, uint32_t length);

  TduDriverServices& driver_;
  std::vector<TduMemoryRange> readWriteRanges_;
  std::map<uint32_t, DbuCoverageAddressSet> read_;
  std::map<uint32_t, DbuCoverageAddressSet> written_;
  uint8_t enabled_ = 0;
  uint8_t checkReadBeforeWrite_ = 0;
};
