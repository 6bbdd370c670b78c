// Recording data accesses, the read-before-write check, and the session file.
//
// The session file is text with CR LF line ends: per zone a "readZone N" block of range
// lines ended by "0 0", then "readEnd", then the same for writes and "writeEnd". Numbers
// start out decimal and are hexadecimal from the first range line on, zone numbers
// included; range lines are always hexadecimal.
#include "driver/sim/driver/TduDataCoverage.h"

#include "driver/sim/driver/TduDriverServices.h"
#include "driver/ui/coverage/DbuCoverageSessionFile.h"

#include <cstdio>
#include <istream>
#include <ostream>

namespace {

const char kLineEnd[] = "\r\n";
const char kDefaultName[] = "DataCoverageSession.dat";

}  // namespace

void TduDataCoverage::AddRanges(const std::vector<TduMemoryRange>& ranges) {
  for (const TduMemoryRange& range : ranges)
    if (range.accessType == TduReadWrite)
      readWriteRanges_.push_back(range);
}

int TduDataCoverage::Query(const TdLocation& location, uint32_t length, uint8_t* out) {
  if (!enabled_)
    return -1;
  const DbuCoverageAddressSet& reads = read_[location.zone];
  const DbuCoverageAddressSet& writes = written_[location.zone];
  for (uint32_t i = 0; i < length; ++i) {
    const uint64_t address = location.address + i;
    out[i] = uint8_t((reads.Contains(address) ? 1 : 0) | (writes.Contains(address) ? 2 : 0));
  }
  return 0;
}

int TduDataCoverage::Clear() {
  if (!enabled_)
    return -1;
  read_.clear();
  written_.clear();
  return 0;
}

void TduDataCoverage::MarkWrite(const TdLocation& location, uint32_t length) {
  if (IsActive())
    written_[location.zone].Add(location.address, length);
}

void TduDataCoverage::MarkRead(const TdLocation& location, uint32_t length) {
  if (IsActive())
    read_[location.zone].Add(location.address, length);
  if (checkReadBeforeWrite_)
    CheckReadBeforeWrite(location, length);
}

void TduDataCoverage::CheckReadBeforeWrite(const TdLocation& location, uint32_t length) {
  bool inReadWriteMemory = false;
  for (const TduMemoryRange& range : readWriteRanges_)
    inReadWriteMemory |= range.Contains(location.zone, location.address);
  if (!inReadWriteMemory)
    return;
  const DbuCoverageAddressSet& writes = written_[location.zone];
  for (uint32_t i = 0; i < length; ++i) {
    const uint64_t address = location.address + i;
    if (writes.Contains(address))
      continue;
    driver_.EndExecution(0);
    char text[96];
    std::snprintf(text, sizeof text, "Memory read before write occurred at address 0x%X when PC is 0x%X",
                  static_cast<uint32_t>(address), driver_.GetPc());
    driver_.RaiseDriverError(2, text);
  }
}

void TduDataCoverage::WriteSession(std::ostream& out) const {
  for (const auto& [zone, set] : read_) {
    out << "readZone " << zone << " " << kLineEnd;
    set.Write(out, kLineEnd);
  }
  out << "readEnd " << kLineEnd;
  for (const auto& [zone, set] : written_) {
    out << "writeZone " << zone << " " << kLineEnd;
    set.Write(out, kLineEnd);
  }
  out << "writeEnd " << kLineEnd;
}

int TduDataCoverage::ReadSession(std::istream& in) {
  DbuCoverageWords words(in);
  // Zone numbers are decimal until the first range line, as the writer's stream was.
  bool hexadecimal = false;
  auto readBlocks = [&](std::map<uint32_t, DbuCoverageAddressSet>& sets, const char* header, const char* end) {
    std::string word;
    for (;;) {
      if (!words.Next(word))
        return -1;
      if (word == end)
        return 0;
      uint64_t zone = 0;
      if (word != header || !words.Number(zone, hexadecimal ? 16 : 10) || zone > UINT32_MAX)
        return -1;
      if (sets[static_cast<uint32_t>(zone)].Read(words, hexadecimal) != 0)
        return -1;
    }
  };
  if (readBlocks(read_, "readZone", "readEnd") != 0)
    return -1;
  return readBlocks(written_, "writeZone", "writeEnd");
}

int TduDataCoverage::SaveSession() {
  return SaveCoverageSession(kDefaultName, "Save Data Coverage Session Data",
                             [this](std::ostream& out) { WriteSession(out); });
}

int TduDataCoverage::RestoreSession() {
  return RestoreCoverageSession(kDefaultName, "Restore Data Coverage Session Data",
                                [this](std::istream& in) { return ReadSession(in); });
}
