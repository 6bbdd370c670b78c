// The advanced breakpoints' type table: the comparator kind each type and access select,
// the access the usage dialog shows for it, the descriptions, and the value texts.
#include "driver/hardware/advanced/TdAdvancedTypes.h"
#include "driver/hardware/breakpoints/TdBreakpoint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace TdAdvancedBreakpoint;

// Checks the functions behind advanced breakpoints through tables of cases, without a category or
// a target. A type and an access select a comparator kind, which is also passed in a request to
// BreakpointAccessText to see that the usage text agrees. Descriptions and number texts are
// compared with exact strings.
struct KindCase {
  uint32_t type;
  uint32_t access;
  uint32_t kind;
  const char* usage;
};
// Types that watch data take one kind for each access, so type 9 gives 20 for access 0 and 22 for
// access 2. Types that only watch code, such as 1, 3 and 5, have a single kind. Type 10 is the
// first one past the table.
const KindCase kKindCases[] = {
    {0, 0, 1, "Write"},        {0, 2, 3, "Read/Write"},         {1, 2, 4, "Fetch"},
    {2, 1, 6, "Read"},         {3, 1, 8, "Fetch"},              {4, 0, 9, "Write"},
    {5, 2, 12, "Fetch"},       {6, 1, 14, "Read"},              {7, 2, 18, "Fetch, Read/Write"},
    {8, 1, 19, "Fetch, Stack"}, {9, 0, 20, "Write, Stack"},     {9, 2, 22, "Read/Write, Stack"},
    {10, 0, kUnknownKind, "Unknown"},
};

TEST(AdvancedTypes, TheTypeAndItsAccessSelectTheComparatorKind) {
  // The requests only point at these words, so the array has to outlive them.
  const uint32_t values[2] = {0x8000, 0x80ff};
  for (const KindCase& test : kKindCases) {
    EXPECT_EQ(AdvancedKind(test.type, test.access), test.kind) << test.type << "/" << test.access;
    DbuMachineBreak request;
    request.kind = kRequestKindBase + AdvancedKind(test.type, test.access);
    request.driverData = values;
    EXPECT_EQ(BreakpointAccessText(request), test.usage) << test.type << "/" << test.access;
  }
}

struct DescriptionCase {
  uint32_t type;
  uint32_t access;
  const char* first;
  const char* second;
  const char* text;
};
// The access appears only where the type's format has a data part: type 1 with access 2 shows
// none. Its two columns keep their width, as in "[R ]" and "[ W]". Value texts are inserted as
// passed, so "4" stays "4", and an unknown type gives an empty text.
const DescriptionCase kDescriptionCases[] = {
    {0, 0, "0x1", "4", "Data @ [ W] 0x1, value 4"},
    {1, 2, "0x8000", "0x80ff", "Code @ 0x8000 <= address <= 0x80ff"},
    {2, 1, "0x8000", "0x80ff", "Data @ [R ] 0x8000 <= address <= 0x80ff"},
    {4, 2, "0x100", "0x200", "Data @ [RW] <= 0x100, or >= 0x200"},
    {5, 0, "0x8000", "0x8010", "Code @ 0x8000, then 0x8010"},
    {7, 2, "0x8000", "0x1", "Code @ 0x8000, or data @ [RW] 0x1"},
    {8, 0, "0x17ff", "0x8000", "Stack @ <= 0x17ff, or code @ 0x8000"},
    {9, 1, "0x17ff", "0x100", "Stack @ <= 0x17ff, or data @ [R ] 0x100"},
    {10, 0, "0x1", "0x2", ""},
};

TEST(AdvancedTypes, DescriptionsFillTheTypesFormat) {
  for (const DescriptionCase& test : kDescriptionCases)
    EXPECT_EQ(Description(test.type, test.access, test.first, test.second), test.text) << test.type;
}

TEST(AdvancedTypes, ValuesReadAsCNumbersOfThirtyTwoBits) {
  // A leading zero means octal, so "010" is 8 and "09" is no number. 0x100000000 is one more than
  // 32 bits hold. Signs, spaces and trailing letters are refused, not skipped.
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"0x8000", 0x8000},       {"32768", 0x8000},   {"010", 8},          {"0", 0},
      {"0xFFFFFFFF", UINT32_MAX}, {"main", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt},
      {"12ab", std::nullopt},   {"-1", std::nullopt}, {" 1", std::nullopt}, {"09", std::nullopt},
      {"0x100000000", std::nullopt},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ReadValue(text), value) << '"' << text << '"';
  // Zero is written without "0x"; other values are hexadecimal, and ReadValue takes them back
  // unchanged.
  EXPECT_EQ(ValueText(0), "0");
  EXPECT_EQ(ValueText(0x80ff), "0x80ff");
  EXPECT_EQ(ReadValue(ValueText(0x17ff)), 0x17ffu);
}

}  // namespace
