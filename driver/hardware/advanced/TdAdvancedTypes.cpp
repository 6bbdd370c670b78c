// The type table of the advanced breakpoints, their descriptions and value texts, and the
// texts they are made of.
#include "driver/hardware/advanced/TdAdvancedTypes.h"

#include "driver/framework/MessageFormat.h"
#include "platform/win32/Win32Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace TdAdvancedBreakpoint {

namespace {

const Win32StringResource kAdvancedStrings[] = {
#define TD_ADV_STRING(id, text) {id, text},
#include "driver/hardware/advanced/TdAdvancedStrings.def"
#undef TD_ADV_STRING
};

const platform::win32::StringTableRegistration advancedStrings(kAdvancedStrings,
                                                               static_cast<int>(std::size(kAdvancedStrings)));

const TypeRow kTypes[kTypeCount] = {
    {1012, true, 1, 204, 1007, 1008},  {1013, false, 4, 205, 1002, 1003}, {1014, true, 5, 206, 1002, 1003},
    {1015, false, 8, 207, 1002, 1003}, {1016, true, 9, 208, 1002, 1003},  {1017, false, 12, 209, 1002, 1004},
    {1018, true, 13, 210, 1002, 1004}, {1019, true, 16, 211, 1009, 1011}, {1020, false, 19, 212, 1010, 1009},
    {1021, true, 20, 213, 1010, 1011},
};

constexpr unsigned kFirstAccessTag = 214;

}  // namespace

const TypeRow* TypeAt(uint32_t type) { return type < kTypeCount ? &kTypes[type] : nullptr; }

uint32_t AdvancedKind(uint32_t type, uint32_t access) {
  const TypeRow* row = TypeAt(type);
  if (!row)
    return kUnknownKind;
  return row->kind + (row->withAccess ? access : 0);
}

std::string Description(uint32_t type, uint32_t access, const std::string& first, const std::string& second) {
  const TypeRow* row = TypeAt(type);
  if (!row)
    return {};
  const std::string tag = access < kAccessCount ? MessageFormat(kFirstAccessTag + access).Str() : std::string();
  return (MessageFormat(row->format) % first % second % tag).Str();
}

std::string ValueText(uint32_t value) {
  if (value == 0)
    return "0";
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

std::optional<uint32_t> ReadValue(const std::string& text) {
  // strtoul would take a sign and leading blanks, and wrap a negative number round.
  if (text.empty() || text[0] < '0' || text[0] > '9')
    return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || value > UINT32_MAX)
    return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace TdAdvancedBreakpoint
