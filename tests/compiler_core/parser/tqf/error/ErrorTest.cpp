// Message texts of the front end: marker syntax, composition from fill-ins, and wrapping.
#include "compiler_core/parser/tqf/error/error.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string written;

void collect(const char* bytes, size_t length) { written.append(bytes, length); }

struct Released {
  void operator()(message_text* text) const { release_message_text(text); }
};
using text_ptr = std::unique_ptr<message_text, Released>;

text_ptr compose(const char* format, const char* string1 = nullptr, const char* string2 = nullptr) {
  return text_ptr(diag_message(format, &null_source_position, nullptr, nullptr, nullptr, nullptr, string1, string2,
                               &null_source_position, 0));
}

std::string write(const message_text* text, uint16_t width, uint16_t indent = 0, uint16_t column = 0) {
  written.clear();
  write_message_text(text, &column, width, indent, collect, false);
  EXPECT_EQ(column, 0);
  return written;
}

TEST(MessageSegments, MarkersAndTheirOptions) {
  std::vector<message_segment> segments;
  construct_message_segments("a %sq2 b %nfdT3 %pv %% %t %s4", segments);
  ASSERT_EQ(segments.size(), 11u);
  EXPECT_EQ(segments[0].text, "a ");
  EXPECT_EQ(segments[1].kind, msk_string);
  EXPECT_EQ(segments[1].slot, 2);
  EXPECT_EQ(segments[1].options[0], 'q');
  EXPECT_EQ(segments[3].kind, msk_symbol);
  EXPECT_STREQ(segments[3].options, "fdT");
  EXPECT_EQ(segments[3].slot, 3);
  EXPECT_EQ(segments[5].kind, msk_position);
  EXPECT_EQ(segments[5].options[0], 'v');
  EXPECT_EQ(segments[6].text, " % ");  // the escaped percent joins the literal around it
  EXPECT_EQ(segments[7].kind, msk_type);
  EXPECT_EQ(segments[9].kind, msk_string);
  EXPECT_EQ(segments[10].text, "4");  // digits other than 1-3 are literal text
}

TEST(MessageSegments, UnknownMarkerStops) {
  std::vector<message_segment> segments;
  EXPECT_NE(StopReport([&] { construct_message_segments("bad %x", segments); })
                .find("construct_message_segments: unknown message substitution parameter"),
            std::string::npos);
}

TEST(DiagMessage, StringFillIns) {
  EXPECT_EQ(write(compose("cannot open %s file %sq2", "source", "x.h").get(), 79),
            "cannot open source file \"x.h\"\n");
  EXPECT_EQ(write(compose("100%% %s1%s2", "a", "b").get(), 79), "100% ab\n");
  EXPECT_NE(StopReport([] { compose("%s2", "only one"); }).find("diag_message: missing string substitution"),
            std::string::npos);
  EXPECT_NE(StopReport([] { compose("%t"); }).find("diag_message: missing type substitution"), std::string::npos);
}

TEST(WriteMessageText, UnwrappedPlainString) {
  EXPECT_EQ(write(compose("%s", "a long line that is never wrapped").get(), 1001, 2), "  a long line that is never wrapped\n");
}

TEST(WriteMessageText, WrapsAtBlanksAndIndentsContinuations) {
  struct Case {
    const char* text;
    uint16_t width, indent, column;
    const char* expected;
  };
  const Case cases[] = {
      {"aaaa bbbb cccc dddd eeee ffff", 20, 0, 0, "aaaa bbbb cccc dddd\n          eeee ffff\n"},
      // Blanks at the break are dropped, also those beyond the room left.
      {"aaaa bbbb cccc dddd   eeee", 20, 0, 0, "aaaa bbbb cccc dddd\n          eeee\n"},
      // A word longer than the room left is cut, unless the line is already past the indent.
      {"abcdefghijklmnopqrstuvwxyz", 20, 0, 0, "abcdefghijklmnopqrst\n          uvwxyz\n"},
      {"abcdefghij", 20, 0, 15, "\n          abcdefghij\n"},
      {"one\ntwo", 20, 0, 0, "one\ntwo\n"},  // a newline restarts the column
      {"x y", 20, 3, 0, "   x y\n"},
      {"aaaa bbbb cccc dddd eeee ffff", 0, 0, 70, "aaaa bbbb cccc dddd eeee ffff\n"},  // width 0: no wrapping
  };
  for (const Case& c : cases) EXPECT_EQ(write(compose(c.text).get(), c.width, c.indent, c.column), c.expected) << c.text;
}

TEST(WriteMessageText, AQuotedPartThatFitsAContinuationLineIsNeverBroken) {
  auto text = compose("file %sq", "aaa bbb ccc ddd");
  EXPECT_EQ(write(text.get(), 30, 0, 10), "file\n          \"aaa bbb ccc ddd\"\n");
  // A literal text of the same length breaks at its blanks.
  EXPECT_EQ(write(compose("file \"aaa bbb ccc ddd\"").get(), 30, 0, 10), "file \"aaa bbb ccc\n          ddd\"\n");
}

}  // namespace
