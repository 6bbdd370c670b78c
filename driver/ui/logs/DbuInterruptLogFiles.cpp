// The interrupt log's files: the log, a line per kept record, and the summary, a block
// per interrupt entered. Both are text files with "\r\n" line ends; the summary's last
// line has none.
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/logs/DbuLogFiles.h"

#include <cstdio>

// Renders the kept records and the per-interrupt summaries as text and writes them to files. The
// text is built whole in memory under the keeper lock, then handed to the file writer; the
// menu-style entry points first ask for a path. The writing methods hold the lock while the text
// methods take it again, so the lock has to be re-entrant.
std::string DbuInterruptLogKeeper::TimeText(uint64_t cycles, bool asTime) {
  return LogTimeText(cycles, asTime);
}

std::string DbuInterruptLogKeeper::LogText() {
  KeeperLock lock(*this);
  std::string text = LoadResourceString(showTimeLog_ ? 25747 : 25748) + "\t" + LoadResourceString(25772) + "\t" +
                     LoadResourceString(25755) + "\t" + LoadResourceString(25801) + "\t" +
                     LoadResourceString(25750) + "\n";
  const std::string overflow = LoadResourceString(25767);
  for (uint32_t row = 0; row < holder_.GetCount(); ++row) {
    const DbuInterruptLog* record = nullptr;
    if (!holder_.GetRecordAt(row, record))
      break;
    text += TimeText(record->timeStamp, showTimeLog_) + "\t";
    // An overflow record has no usable name, status or address, so its line ends after the time
    // and the overflow text.
    if (record->flag & kInterruptOverflow) {
      text += overflow + "\n";
      continue;
    }
    // The second column marks the time: blank when it is exact, "X" when it is not.
    text += (record->flag & kInterruptExactTime) ? " " : "X";
    // The mask keeps the index within the 1024 names: an id of 0x0405 reads entry 5.
    text += "\t" + names_[record->id & kInterruptNumberMask].text + "\t" + StatusName(record->flag) + "\t";
    if (record->flag & kInterruptAddressValid) {
      // "0x", at most eight hex digits and the terminator take 11 characters, so 16 are enough.
      char address[16];
      std::snprintf(address, sizeof address, "0x%x", record->address);
      text += address;
    }
    text += "\n";
  }
  return text;
}

std::string DbuInterruptLogKeeper::SummaryText() {
  KeeperLock lock(*this);
  auto line = [](unsigned title, const char* gap, const std::string& value) {
    return "  " + LoadResourceString(title) + gap + value + "\n";
  };
  const bool asTime = showTimeSum_;
  std::string text;
  for (uint32_t n = 0; n < kInterruptCount; ++n) {
    const InterruptSummary& summary = summaries_[n];
    // Interrupts that were not entered get no block, even when they were triggered or rejected.
    if (summary.enterCount == 0)
      continue;
    text += names_[n].text + "\n";
    text += line(25759, ":        \t", std::to_string(summary.enterCount));
    text += line(25760, ":     \t", TimeText(summary.firstEnter, asTime));
    // The total is labelled differently for time and for cycles; as cycles it is printed as a
    // plain number.
    text += asTime ? line(25761, ":     \t", TimeText(summary.totalDuration, true))
                   : line(25762, ":   \t", std::to_string(summary.totalDuration));
    text += line(25763, ":        \t", TimeText(summary.minDuration, asTime));
    text += line(25764, ":        \t", TimeText(summary.maxDuration, asTime));
    // An interval needs two enters. After a single one minInterval still holds kUnknownTime, which
    // is no measured value.
    if (summary.enterCount > 1) {
      text += line(25765, ": \t", TimeText(summary.minInterval, asTime));
      text += line(25766, ": \t", TimeText(summary.maxInterval, asTime));
    }
    text += "\n\n";
  }
  text += "\n" + (MessageFormat(25769) % std::to_string(approxCount_)).Str() + "\n\n";
  text += (MessageFormat(25768) % ("          " + std::to_string(flaggedCount_))).Str() + "\n";
  // The closing line with the driver's present cycle count is left out while the clock is not
  // known.
  if (clockKnown_) {
    const uint64_t now = DriverCycleCounter();
    text += "\n" + (asTime ? (MessageFormat(25770) % FormatCyclesAsTime(now, false)).Str()
                           : (MessageFormat(25771) % std::to_string(now)).Str());
  }
  return text;
}

bool DbuInterruptLogKeeper::SaveLogTo(const std::string& path) {
  KeeperLock lock(*this);
  return WriteLogFileOrWarn(path, LogText());
}

bool DbuInterruptLogKeeper::SaveSummaryTo(const std::string& path) {
  KeeperLock lock(*this);
  return WriteLogFile(path, SummaryText());
}

void DbuInterruptLogKeeper::SaveLog() {
  std::string path;
  // The file is written only after a path was given; otherwise the call ends with nothing done.
  if (AskLogFile(25718, "InterruptLog.log", path))
    SaveLogTo(path);
}

void DbuInterruptLogKeeper::SaveSummary() {
  std::string path;
  if (AskLogFile(25719, "InterruptSummary.log", path))
    SaveSummaryTo(path);
}
