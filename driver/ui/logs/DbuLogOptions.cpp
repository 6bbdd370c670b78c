// The interrupt and data logs through driver options.
#include "driver/ui/logs/DbuLogOptions.h"

#include "driver/framework/DbuStringHelpers.h"
#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

#include <fstream>

namespace {

// The header line and the rows asked for, each a line of the log's text.
std::string LogRows(const std::string& text, uint64_t first, uint64_t count) {
  const size_t header = text.find('\n') + 1;
  std::string rows = text.substr(0, header);
  size_t at = header;
  for (uint64_t row = 0; at < text.size() && (row < first || row - first < count); ++row) {
    const size_t end = text.find('\n', at) + 1;
    if (row >= first)
      rows += text.substr(at, end - at);
    at = end;
  }
  return rows;
}

int16_t WriteLogRows(const std::string& text, const std::string& value) {
  uint64_t from = 0;
  uint64_t count = 0;
  std::string path;
  if (!ParseNumbersAndPath(value, from, count, path))
    return -1;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << LogRows(text, from, count);
  file.close();
  return file.fail() ? -1 : 0;
}

// The options of one log, named by its prefix: "<p>_logs", "<p>_log", "<p>_log_save",
// "<p>_summary_save".
template <class Keeper>
std::optional<int16_t> SetKeeperOption(Keeper* keeper, const std::string& prefix, const std::string& name,
                                       const std::string& value) {
  if (name != prefix + "_logs" && name != prefix + "_log" && name != prefix + "_log_save" &&
      name != prefix + "_summary_save")
    return std::nullopt;
  if (!keeper)
    return -1;
  if (name == prefix + "_logs") {
    if (value != "0" && value != "1")
      return -1;
    keeper->SetLogEnabled(value == "1");
    keeper->SetSumEnabled(value == "1");
    return keeper->IsLogEnabled() == (value == "1") && keeper->IsSumEnabled() == (value == "1") ? 0 : -1;
  }
  keeper->WaitUntilMerged();
  if (name == prefix + "_log")
    return WriteLogRows(keeper->LogText(), value);
  if (value.empty())
    return -1;
  if (name == prefix + "_log_save")
    return keeper->SaveLogTo(value) ? 0 : -1;
  return keeper->SaveSummaryTo(value) ? 0 : -1;
}

}  // namespace

std::optional<int16_t> SetLogOption(const std::string& name, const std::string& value) {
  if (std::optional<int16_t> result = SetKeeperOption(GetInterruptLogKeeper(), "interrupt", name, value))
    return result;
  return SetKeeperOption(GetDataLogKeeper(), "data", name, value);
}
