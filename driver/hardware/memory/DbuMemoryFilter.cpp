// The protected-address filter: the intervals of each zone, the cutting of a request at
// its protected bytes, and the definitions read from the device description file.
#include "driver/hardware/memory/DbuMemoryFilter.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "platform/win32/Win32Resources.h"

#include <charconv>
#include <iterator>
#include <sstream>
#include <string>

namespace {

const Win32StringResource kFilterStrings[] = {
    {25884, "\n\nThe definition was found in the selected device description file: %1%"},
    {25885, "The memory protection definition:\n\n%1%\n\nis illegal and will be ignored. Please correct the syntax, "
            "see definition in the file."},
    {25886, "The address space '%1%' used in the memory protection definition:\n\n%2%\n\nis illegal and the "
            "definition will be ignored."},
};
const platform::win32::StringTableRegistration filterStrings(kFilterStrings,
                                                             static_cast<int>(std::size(kFilterStrings)));

struct FilterDefinition {
  std::string zone;
  uint64_t first = 0;
  uint64_t count = 0;
};

bool ParseWhole(const std::string& text, int base, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "ZONE FIRST COUNT": the first address in hexadecimal (0x allowed), the count in decimal.
bool ParseFilterDefinition(const std::string& value, FilterDefinition& definition) {
  std::istringstream words(value);
  std::string first, count, extra;
  if (!(words >> definition.zone >> first >> count) || (words >> extra))
    return false;
  if (first.size() > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))
    first.erase(0, 2);
  return ParseWhole(first, 16, definition.first) && ParseWhole(count, 10, definition.count);
}

}  // namespace

bool DbuMemoryFilter::AddProtectedRange(int zone, uint64_t start, uint64_t count) {
  if (zone < 0 || zone >= kZoneCount)
    return false;
  if (count == 0)
    return true;
  uint64_t first = start;
  uint64_t last = count - 1 > UINT64_MAX - start ? UINT64_MAX : start + (count - 1);
  std::map<uint64_t, uint64_t>& intervals = protected_[static_cast<std::size_t>(zone)];
  // Merge with every interval that overlaps or touches [first, last].
  auto it = intervals.upper_bound(first);
  if (it != intervals.begin()) {
    auto before = std::prev(it);
    if (before->second == UINT64_MAX || before->second + 1 >= first)
      it = before;
  }
  while (it != intervals.end() && (last == UINT64_MAX || it->first <= last + 1)) {
    first = std::min(first, it->first);
    last = std::max(last, it->second);
    it = intervals.erase(it);
  }
  intervals.emplace(first, last);
  return true;
}

bool DbuMemoryFilter::IsProtected(int zone, uint64_t address) const {
  if (zone < 0 || zone >= kZoneCount)
    return false;
  const std::map<uint64_t, uint64_t>& intervals = protected_[static_cast<std::size_t>(zone)];
  auto it = intervals.upper_bound(address);
  return it != intervals.begin() && std::prev(it)->second >= address;
}

std::size_t DbuMemoryFilter::IntervalCount(int zone) const {
  return zone < 0 || zone >= kZoneCount ? 0 : protected_[static_cast<std::size_t>(zone)].size();
}

uint32_t DbuMemoryFilter::CountProtected(const DkKernelLocation& at, uint32_t count, uint8_t* status) const {
  if (at.zone < 0 || at.zone >= kZoneCount || protected_[static_cast<std::size_t>(at.zone)].empty())
    return 0;
  uint32_t found = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!IsProtected(at.zone, at.address + i))
      continue;
    if (status)
      status[i] = TdMemoryStatus::kProtected;
    ++found;
  }
  return found;
}

template <typename Bytes, typename Pass>
int16_t DbuMemoryFilter::Filtered(const DkKernelLocation& at, uint32_t count, Bytes buffer, uint8_t* status,
                                  Pass pass) {
  if (at.zone < 0 || at.zone >= kZoneCount)
    return -1;
  const uint32_t protectedBytes = CountProtected(at, count, status);
  if (protectedBytes == 0)
    return pass(at, count, buffer, status);
  if (!status)
    return -1;
  if (protectedBytes == count)
    return 0;
  uint32_t i = 0;
  while (i < count) {
    if (IsProtected(at.zone, at.address + i)) {
      ++i;
      continue;
    }
    uint32_t run = i;
    while (run < count && !IsProtected(at.zone, at.address + run))
      ++run;
    const DkKernelLocation part{at.zone, at.unused, at.address + i};
    if (const int16_t result = pass(part, run - i, buffer + i, status + i); result != 0) {
      // The runs after a refused one are not tried: none of their bytes was moved.
      for (uint32_t j = run; j < count; ++j)
        if (status[j] != TdMemoryStatus::kProtected)
          status[j] = TdMemoryStatus::kFailed;
      return result;
    }
    i = run;
  }
  return 0;
}

int16_t DbuMemoryFilter::Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) {
  return Filtered(at, count, buffer, status,
                  [this](const DkKernelLocation& part, uint32_t n, uint8_t* bytes, uint8_t* marks) {
                    return lower_.Read(part, n, bytes, marks);
                  });
}

int16_t DbuMemoryFilter::Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) {
  return Filtered(at, count, buffer, status,
                  [this](const DkKernelLocation& part, uint32_t n, const uint8_t* bytes, uint8_t* marks) {
                    return lower_.Write(part, n, bytes, marks);
                  });
}

void DbuMemoryFilter::LoadProtectedRanges() {
  if (!DdfIsLoaded())
    return;
  const std::string foundIn = (MessageFormat(25884) % DdfGetDeviceFileName()).Str();
  for (unsigned n = 0;; ++n) {
    const std::string key = "Protect" + std::to_string(n);
    std::string value;
    if (!DdfGetValue("Memory", key, value))
      return;
    const std::string shown = key + " = " + value;
    FilterDefinition definition;
    if (!ParseFilterDefinition(value, definition)) {
      ReportWarning((MessageFormat(25885) % shown).Str() + foundIn);
      continue;
    }
    int zone = 0;
    if (!FindZoneByName(definition.zone, zone) || !AddProtectedRange(zone, definition.first, definition.count))
      ReportWarning((MessageFormat(25886) % definition.zone % shown).Str() + foundIn);
  }
}
