// The binding's text commands: the on-chip comparators of a SWIM connection (icdbreak),
// the emulator's trace, coverage and profiling, and the option bytes (mcuoption).
#include "driver/hardware/gdi/TdGdiWrapper.h"

#include "driver/framework/MessageFormat.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace TdGdiApi {

namespace {

constexpr uint32_t kTraceChunk = 1000;

// "0x8000", and a plain "0" for zero, as the C library's alternate form prints.
std::string StyleA(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(value));
  return text;
}

// "0x" and the digits, also for zero.
std::string StyleB(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// The number at the start of a line, after blanks; digits only.
uint32_t LeadingNumber(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  uint64_t value = 0;
  for (; at != std::string::npos && at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
    value = (value * 10 + static_cast<uint64_t>(line[at] - '0')) & 0xFFFFFFFFu;
  return static_cast<uint32_t>(value);
}

}  // namespace

class GdiWrapper::ConfigureRangeFunctor : public TdFunctors::StatusFunctor<const CoverageProfiling::Range> {
public:
  explicit ConfigureRangeFunctor(GdiWrapper& wrapper) : wrapper_(wrapper) {}
  void operator()(const CoverageProfiling::Range& range) override {
    Note(wrapper_.SendCommandReport("profile configure_occurrence_profiling -range " + StyleB(range.first) + " " +
                                        StyleB(range.last) + (range.kind != 0 ? " data" : " code"),
                                    MessageFormat(186).Str()));
  }

private:
  GdiWrapper& wrapper_;
};

class GdiWrapper::SetOptionFunctor : public TdFunctors::StatusFunctor<std::string> {
public:
  explicit SetOptionFunctor(GdiWrapper& wrapper) : wrapper_(wrapper) {}
  void operator()(const std::string& setting) override {
    Note(wrapper_.SendCommandReport("mcuoption -set " + setting, MessageFormat(166).Str()));
  }

private:
  GdiWrapper& wrapper_;
};

bool GdiWrapper::SendCommand(const std::string& text) {
  LogCall((MessageFormat(159) % text).Str());
  return Entry<gdi::DiDirectCommandFn>(kDiDirectCommand)(text.c_str(), 0) == gdi::kOk;
}

bool GdiWrapper::SendCommandReport(const std::string& text, const std::string& errorPrefix) {
  const bool sent = SendCommand(text);
  ReportIfFailed(errorPrefix, sent);
  return sent;
}

bool GdiWrapper::ReadAnswer(std::vector<std::string>& lines) {
  // A library that never stops answering full pieces is cut off here.
  constexpr std::size_t kAnswerLimit = 16u << 20;
  const auto read = Entry<gdi::DiDirectReadNoWaitFn>(kDiDirectReadNoWait);
  LogCall((MessageFormat(165) % gdi::kAnswerPiece).Str());
  char buffer[gdi::kAnswerPiece + 1];
  std::string text;
  uint32_t count = 0;
  do {
    count = gdi::kAnswerPiece;
    if (read(gdi::kAnswerPiece, buffer, &count) != gdi::kOk) return false;
    if (count > gdi::kAnswerPiece) return false;
    text.append(buffer, count);
    if (text.size() > kAnswerLimit) return false;
  } while (count == gdi::kAnswerPiece);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return true;
}

int16_t GdiWrapper::SetIcdBreak(uint64_t bk1, uint64_t bk2, uint32_t modeIndex) {
  constexpr std::size_t kModes = std::size(gdi::kControlValues);
  const uint32_t control = gdi::kControlValues[modeIndex < kModes ? modeIndex : kModes - 1];
  const bool sent = SendCommand("icdbreak -set CR " + StyleA(control) + " 0") &&
                    SendCommand("icdbreak -set BK1 " + StyleA(bk1) + " 0") &&
                    SendCommand("icdbreak -set BK2 " + StyleA(bk2) + " 0");
  ReportIfFailed((MessageFormat(128) % control % bk1 % bk2).Str(), sent);
  return sent ? 0 : -1;
}

int16_t GdiWrapper::SetAdvancedBreakpoint(uint64_t bk1, uint64_t bk2, uint32_t modeIndex, int& id) {
  if (emulatorLibrary_) return 0;
  const int16_t result = SetIcdBreak(bk1, bk2, modeIndex);
  id = 0;
  return result;
}

int16_t GdiWrapper::ClearAdvancedBreakpoint(int) {
  if (emulatorLibrary_) return 0;
  return SendCommandReport("icdbreak -set CR 0x0 0", MessageFormat(123).Str()) ? 0 : -1;
}

void GdiWrapper::SetTraceDisplayMode(uint32_t nameIndex, bool on) {
  if (nameIndex >= std::size(gdi::kTraceDisplayModes)) return;
  const std::string name = gdi::kTraceDisplayModes[nameIndex];
  SendCommandReport("trace set display_mode " + std::string(on ? "" : "no_") + name,
                    (MessageFormat(175) % name).Str());
}

int16_t GdiWrapper::EnableTrace(bool on) {
  if (!IsTraceAvailable()) {
    if (!on) return 0;
    ReportError(MessageFormat(174).Str());
    return -1;
  }
  return SendCommandReport(on ? "trace set on" : "trace set off", MessageFormat(on ? 170 : 171).Str()) ? 0 : -1;
}

int16_t GdiWrapper::GetTraceStatus(uint32_t& total, uint32_t& fresh) {
  if (!IsTraceAvailable()) {
    ReportError(MessageFormat(174).Str());
    return -1;
  }
  std::vector<std::string> lines;
  if (!SendCommandReport("trace get status", MessageFormat(173).Str()) || !ReadAnswer(lines)) return -1;
  bool foundTotal = false, foundFresh = false;
  for (const std::string& line : lines) {
    if (!foundTotal && line.find("records in all") != std::string::npos) {
      total = LeadingNumber(line);
      foundTotal = true;
    }
    if (!foundFresh && line.find("new records") != std::string::npos) {
      fresh = LeadingNumber(line);
      foundFresh = true;
    }
  }
  return foundTotal && foundFresh ? 0 : -1;
}

int16_t GdiWrapper::ReadTraceLines(std::vector<std::string>& lines, uint32_t count, uint32_t first,
                                   const std::function<void(uint32_t)>& progress) {
  if (!IsTraceAvailable()) {
    ReportError(MessageFormat(174).Str());
    return -1;
  }
  for (uint32_t remaining = count; remaining > 0;) {
    const uint32_t chunk = std::min(remaining, kTraceChunk);
    const uint32_t start = first + count - remaining;
    remaining -= chunk;
    if (progress) progress(count - remaining);
    if (!SendCommandReport("trace display " + std::to_string(chunk) + " -from " + std::to_string(start),
                           MessageFormat(177).Str()) ||
        !ReadAnswer(lines))
      return -1;
  }
  return 0;
}

int16_t GdiWrapper::StartCoverageProfiling(int kind, const std::vector<CoverageProfiling::Range>& ranges) {
  if (!IsCoverageProfilingAvailable()) {
    ReportError(MessageFormat(180).Str());
    return -1;
  }
  const std::string prefix = MessageFormat(181).Str();
  auto send = [&](const std::string& text) { return SendCommandReport(text, prefix); };
  if (!send("cover_profile set on") ||
      !send(kind == 1 ? "cover_profile select_memory_interface program" : "cover_profile select_memory_interface data") ||
      !send("cover_profile reset"))
    return -1;
  ConfigureRangeFunctor configure(*this);
  for (const CoverageProfiling::Range& range : ranges) configure(range);
  if (!configure.Status()) return -1;
  const char* const settings[] = {
      kind == 1 ? "profile configure_time_profiling basic" : "profile configure_data_occurrence_profiling read_or_write",
      "profile set_timebase 50",
      "profile stop_after_time_overflow off",
      "profile stop_after_global_time_overflow off",
      "profile stop_after_occurrence_overflow off",
      "profile stop_after_application_reset off",
      "profile stop_after_fifo_full off",
      "cover_profile start"};
  for (const char* setting : settings)
    if (!send(setting)) return -1;
  return 0;
}

int16_t GdiWrapper::StopCoverageProfiling() {
  if (!IsCoverageProfilingAvailable()) return 0;
  const std::string prefix = MessageFormat(182).Str();
  return SendCommandReport("cover_profile stop", prefix) && SendCommandReport("cover_profile set off", prefix) ? 0 : -1;
}

int16_t GdiWrapper::PointQuery(const char* command, unsigned prefix, uint64_t address, uint32_t& value, bool access) {
  value = 0;
  if (!IsMapped(address)) return 0;
  std::vector<std::string> lines;
  if (!SendCommandReport(std::string(command) + " -range " + StyleB(address) + " " + StyleB(address),
                         MessageFormat(prefix).Str()) ||
      !ReadAnswer(lines))
    return -1;
  if (lines.empty()) return 0;
  const std::string& line = lines.front();
  if (!access) {
    value = LeadingNumber(line);
  } else {
    value = (line.find('r') != std::string::npos ? 1 : 0) + (line.find('w') != std::string::npos ? 2 : 0) +
            (line.find('x') != std::string::npos ? 3 : 0);
  }
  return 0;
}

int16_t GdiWrapper::GetProfilingTime(uint32_t& value, uint64_t address) {
  return PointQuery("profile get_time", 183, address, value, false);
}

int16_t GdiWrapper::GetProfilingOccurrences(uint32_t& value, uint64_t address) {
  return PointQuery("profile get_occurrence", 184, address, value, false);
}

int16_t GdiWrapper::GetCoverageAccess(uint32_t& value, uint64_t address) {
  return PointQuery("cover get_access", 185, address, value, true);
}

int16_t GdiWrapper::ShowMcuOptions(std::vector<std::string>& lines) {
  return SendCommand("mcuoption -show") && ReadAnswer(lines) ? 0 : -1;
}

int16_t GdiWrapper::ListMcuOptions(std::vector<std::string>& lines) {
  return SendCommand("mcuoption -list") && ReadAnswer(lines) ? 0 : -1;
}

int16_t GdiWrapper::SetMcuOptions(const std::vector<std::string>& settings) {
  const std::string prefix = MessageFormat(166).Str();
  if (!SendCommandReport("mcuoption -begin", prefix)) return -1;
  SetOptionFunctor set(*this);
  for (const std::string& setting : settings) set(setting);
  if (!set.Status()) return -1;
  return SendCommandReport("mcuoption -end", prefix) ? 0 : -1;
}

}  // namespace TdGdiApi
