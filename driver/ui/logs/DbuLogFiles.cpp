// The log keepers' files.
#include "driver/ui/logs/DbuLogFiles.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "driver/protocol/frontend/DfFileDialogs.h"

#include <fstream>

// Turns a log's text into a saved file: AskLogFile gets the path, LogTimeText builds a time column
// and WriteLogFileOrWarn reports a failed write. Truncation replaces whatever the file held
// before.
bool WriteLogFile(const std::string& path, const std::string& text) {
  // Binary mode keeps the stream from translating line ends itself, which on Windows would add a
  // second "\r".
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    return false;
  for (char c : text) {
    if (c == '\n')
      out.put('\r');
    out.put(c);
  }
  return static_cast<bool>(out);
}

bool WriteLogFileOrWarn(const std::string& path, const std::string& text) {
  if (WriteLogFile(path, text))
    return true;
  ReportWarning((MessageFormat(25932) % path).Str());
  return false;
}

bool AskLogFile(unsigned caption, const char* proposed, std::string& path) {
  GePath chosen;
  if (!ShowFileSaveDialog(LoadResourceString(caption), GePath(std::string(proposed)), "log", GePath(),
                          LoadResourceString(25715), &chosen))
    return false;
  // Reached only after a confirmed dialog, so a cancel leaves the caller's path untouched.
  path = chosen.Narrow();
  return true;
}

std::string LogTimeText(uint64_t cycles, bool asTime) {
  return asTime ? FormatCyclesAsTime(cycles, false) : std::to_string(cycles);
}
