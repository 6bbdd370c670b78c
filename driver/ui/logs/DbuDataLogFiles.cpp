// The data log's files: the log, a line per kept record, and the summary, a block per
// entry in use. Both are text files with "\r\n" line ends; the summary's last line has
// none.
#include "driver/ui/logs/DbuDataLogKeeper.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuDriverLink.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/logs/DbuLogFiles.h"

#include <cstdio>

namespace {

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

}  // namespace

// With a valid offset the masked base is added to it: base 0x20001234, mask 0xFFFF0000 and offset
// 0x10 give "@ 0x20000010". Without one only the unmasked base is known, and "+?" marks the rest
// as open.
std::string DbuDataLogKeeper::AddressText(const DbuDataLog& record, const DataLogInfo& info) {
  if (record.flag & kDataOffsetValid)
    return "@ 0x" + Hex((info.baseAddress & info.baseAddressMask) + record.addrOffset);
  return "@ 0x" + Hex(info.baseAddress) + "+?";
}

// A record whose entry was removed names no entry: an empty description, the PC unmasked,
// no address.
std::string DbuDataLogKeeper::LogText() {
  KeeperLock lock(*this);
  std::string text = LoadResourceString(showTimeLog_ ? 25747 : 25748);
  for (unsigned title : {25772u, 25773u, 25774u, 25775u, 25776u, 25750u})
    text += "\t" + LoadResourceString(title);
  text += "\n";
  const std::string overflow = LoadResourceString(25767);
  const DataLogInfo none;
  for (uint32_t row = 0; row < holder_.GetCount(); ++row) {
    const DbuDataLog* record = nullptr;
    if (!holder_.GetRecordAt(row, record))
      break;
    text += LogTimeText(record->timeStamp, showTimeLog_) + "\t";
    // An overflow row ends after its text, since its other fields describe no access.
    if (record->flag & kDataOverflow) {
      text += overflow + "\n";
      continue;
    }
    const DataLogInfo& info = InUse(record->id) ? entries_[record->id].info : none;
    // An X marks a time that is not exact.
    text += (record->flag & kDataExactTime) ? " \t" : "X\t";
    text += (record->flag & kDataPcValid) ? "0x" + Hex(record->pc & DataBytesMask(info.pcSizeInBytes)) : "----";
    text += "\t" + info.desc + "\t";
    const bool access = (record->flag & kDataAccessValid) != 0;
    text += !access ? "-" : (record->flag & kDataWrite) ? "W" : "R";
    text += "\t";
    if (access) {
      std::string value;
      // The mask follows the width of this access, not the size set for the entry: a one-byte
      // record with value 0x1234 is shown as 0x34.
      FormatValue(value, record->id, record->value & DataBytesMask(static_cast<int32_t>(DataRecordBytes(record->flag))));
      text += value;
    } else {
      text += "---";
    }
    text += "\t" + (InUse(record->id) ? AddressText(*record, info) : "----") + "\n";
  }
  return text;
}

std::string DbuDataLogKeeper::SummaryText() {
  KeeperLock lock(*this);
  std::string text;
  for (const Entry& entry : entries_) {
    if (!entry.inUse)
      continue;
    const DataLogCounters& counters = entry.counters;
    text += entry.info.desc + "\n";
    text += "  " + LoadResourceString(25752) + ": \t" + std::to_string(counters.total) + "\n";
    text += "  " + LoadResourceString(25753) + ": \t" + std::to_string(counters.reads) + "\n";
    text += "  " + LoadResourceString(25754) + ": \t" + std::to_string(counters.writes) + "\n";
    // Records without valid access data count in the total but as neither read nor write. A total
    // of 10 with 6 reads and 3 writes leaves 1 unknown, and the line is left out when nothing
    // remains.
    if (counters.total > counters.reads + counters.writes)
      text += "  Unknown: \t\t" + std::to_string(counters.total - counters.reads - counters.writes) + "\n";
    text += "\n\n";
  }
  text += "\n" + (MessageFormat(25768) % std::to_string(flaggedCount_)).Str() + "\n";
  if (clockKnown_) {
    const uint64_t now = DriverCycleCounter();
    text += "\n" + (showTimeSum_ ? (MessageFormat(25770) % FormatCyclesAsTime(now, false)).Str()
                                 : (MessageFormat(25771) % std::to_string(now)).Str());
  }
  return text;
}

// The lock stays held until the file is written, so others that need the keeper wait for the disk.
bool DbuDataLogKeeper::SaveLogTo(const std::string& path) {
  KeeperLock lock(*this);
  return WriteLogFileOrWarn(path, LogText());
}

bool DbuDataLogKeeper::SaveSummaryTo(const std::string& path) {
  KeeperLock lock(*this);
  return WriteLogFileOrWarn(path, SummaryText());
}

// Nothing is written when no path is chosen. The question is asked without the lock, so the keeper
// can go on working meanwhile.
void DbuDataLogKeeper::SaveLog() {
  std::string path;
  if (AskLogFile(25716, "DataLog.log", path))
    SaveLogTo(path);
}

void DbuDataLogKeeper::SaveSummary() {
  std::string path;
  if (AskLogFile(25717, "DataSummary.log", path))
    SaveSummaryTo(path);
}
