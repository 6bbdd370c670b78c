// The message catalogue: every text parses and can be filled through the console, the numbers
// behind the tags, the phrases, and the console identities of the three tables.
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Tag(MsgId id) { return std::string{id.FirstLetter(), id.SecondLetter()} + std::to_string(id.Number()); }

// The console carries at most three strings, two types, two symbols and one position, so a
// marker naming any other slot could never be filled.
TEST(FeMessageCatalogue, EveryTextParsesAndNamesOnlySlotsThatCanBeFilled) {
  constexpr int max_slot[] = {0, 3, 2, 2, 1};  // by segment kind: literal, string, type, symbol, position
  int texts = 0;
  for (int32_t number = 0; number < fe_message_table_size; ++number) {
    const char* text = fe_message_texts[number];
    if (!text) continue;
    ++texts;
    std::vector<message_segment> segments;
    construct_message_segments(text, segments);
    for (const message_segment& segment : segments) {
      if (segment.kind == msk_literal) continue;
      EXPECT_LE(segment.slot, max_slot[segment.kind]) << number << ": " << text;
    }
  }
  EXPECT_EQ(texts, 2242);  // the documents' 2,240 and the two of added-messages.txt
  EXPECT_EQ(fe_message_texts[last_fe_message_number + 1], nullptr);  // the end entry
}

TEST(FeMessageCatalogue, TagsNameTheirNumbers) {
  EXPECT_EQ(ec_no_error, 0);
  EXPECT_EQ(ec_out_of_memory, 4);
  EXPECT_EQ(ec_comment_unclosed_at_eof, 6);
  EXPECT_EQ(ec_cannot_open_file, 1696);
  EXPECT_EQ(ec_cannot_open_file_reason, 1697);
  EXPECT_EQ(ec_zrn_attributes_incompatible_with_previous_decl, first_extension_message);
  EXPECT_EQ(ec_misra_not_iso_c, first_misra_message);
  EXPECT_EQ(ec_misra_missing_previous_prototype_static, last_fe_message_number);
  EXPECT_STREQ(fe_message_texts[ec_cannot_open_file], "cannot open %s file %sq2");
}

TEST(FeMessageCatalogue, PhrasesAreFlaggedAndNumbersWithoutTextAreNull) {
  int phrases = 0;
  for (uint8_t flag : fe_message_flags) phrases += flag;
  EXPECT_EQ(phrases, 138);
  EXPECT_EQ(fe_message_flags[1458], 1);  // "at line "
  EXPECT_STREQ(fe_message_texts[1458], "at line ");
  EXPECT_EQ(fe_message_flags[ec_comment_unclosed_at_eof], 0);
  EXPECT_STREQ(fe_message_texts[1507], "");
  for (int32_t none : {5, 15, 1511}) EXPECT_EQ(fe_message_texts[none], nullptr) << none;
  // Two numbers the documents leave without a text carry messages of this system.
  EXPECT_STREQ(fe_message_texts[ec_zrn_nesting_too_deep], "%s nested more than %s2 levels deep");
  EXPECT_EQ(fe_message_id(ec_zrn_expansion_too_large), MsgId('P', 'a', 90));
}

TEST(FeMessageIdentity, ThreeTablesAndComposedIdentities) {
  const struct {
    uint32_t number;
    const char* tag;
  } cases[] = {
      {0, "Pe0"},      {6, "Pe6"},    {2102, "Pe2102"}, {2103, "Pa1"},
      {2234, "Pa132"}, {2235, "Pm1"}, {2389, "Pm155"},  {uint32_t('T') << 24 | uint32_t('a') << 16 | 11, "Ta11"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tag(fe_message_id(c.number)), c.tag) << c.number;
}

TEST(FeMessageCatalogue, FillInMarkersAreAPercentNotFollowedByAnother) {
  EXPECT_TRUE(text_has_fill_ins("function %sq declared implicitly"));
  EXPECT_TRUE(text_has_fill_ins("%p"));
  EXPECT_FALSE(text_has_fill_ins("right operand of \"%%\" is zero"));
  EXPECT_FALSE(text_has_fill_ins("out of memory"));
  EXPECT_TRUE(message_has_fill_ins(ec_implicit_func_decl));
  EXPECT_FALSE(message_has_fill_ins(ec_mod_by_zero));
}

}  // namespace
