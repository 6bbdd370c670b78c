// The "@" placement: segment names, registers the target knows, constant addresses and the
// messages for anything else, and how two placements of one entity meet.
#include "compiler_core/parser/tqf/decls/placement.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class Placement : public DeclFixture {
protected:
  ~Placement() override { placement_hooks = {}; }

  location_record Parse(const std::string& text, bool* ok = nullptr) {
    Read(text);
    location_record record;
    bool parsed = parse_location(&record);
    if (ok) *ok = parsed;
    return record;
  }
};

TEST_F(Placement, SegmentsRegistersAndAddresses) {
  location_record segment = Parse("\"DATA_SEG\";");
  EXPECT_EQ(segment.kind, lk_segment);
  EXPECT_STREQ(segment.name, "DATA_SEG");
  EXPECT_EQ(curr_token.code, tok_semicolon);
  location_record address = Parse("0x5000;");
  EXPECT_EQ(address.kind, lk_absolute);
  EXPECT_EQ(address.address, 0x5000u);
  EXPECT_EQ(Parse("0xFFFFFFFF;").address, 0xFFFFFFFFu);  // the largest constant of this test target
  placement_hooks.register_name = [](const identifier_entry* identifier) -> const char* {
    return std::strcmp(identifier->spelling, "X") == 0 ? "X" : nullptr;
  };
  location_record named = Parse("X;");
  EXPECT_EQ(named.kind, lk_register);
  EXPECT_STREQ(named.name, "X");
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Placement, AnythingElseIsAnError) {
  bool ok = true;
  EXPECT_EQ(Parse("\"\";", &ok).kind, lk_none);  // an empty string names no segment
  EXPECT_FALSE(ok);
  // The constant scanner names what the operand is; the placement says what it expected.
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe031]", "1: Error[Pa122]"}));
  placement_hooks.register_name = [](const identifier_entry*) -> const char* { return nullptr; };
  Parse("2.5;", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe031]", "1: Error[Pa123]"}));
}

TEST_F(Placement, TwoPlacementsOfOneEntity) {
  location_record none{};
  location_record at_100{lk_absolute, 0x100, nullptr, {}};
  location_record at_200{lk_absolute, 0x200, nullptr, {}};
  location_record segment_a{lk_segment, 0, "A", {}};
  location_record segment_a_again{lk_segment, 0, "A", {}};
  location_record register_a{lk_register, 0, "A", {}};
  struct Case {
    const location_record& from;
    location_record into;
    bool differ;
    uint8_t kind_after;
  };
  const Case cases[] = {
      {at_100, at_100, false, lk_absolute}, {at_100, at_200, true, lk_absolute},
      {at_100, none, false, lk_absolute},   {none, at_200, false, lk_absolute},
      {segment_a, segment_a_again, false, lk_segment}, {segment_a, register_a, true, lk_register},
      {none, none, false, lk_none},
  };
  for (const Case& test : cases) {
    location_record into = test.into;
    EXPECT_EQ(merge_location(test.from, &into), test.differ);
    EXPECT_EQ(into.kind, test.kind_after);
  }
}

}  // namespace
