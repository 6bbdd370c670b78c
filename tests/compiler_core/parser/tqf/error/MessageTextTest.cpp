// Position fill-ins as the composer writes them, with and without the console's reference
// mark-up, and the check that a message uses every fill-in it is given.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::string written;

void Collect(const char* bytes, size_t length) { written.append(bytes, length); }

class PositionFillIns : public DiagnosticsFixture {
protected:
  PositionFillIns() {
    source_file_entry* main = SourceFile("main.c", "a\nb\n#include \"x\"\nc\n", 1);
    source_file_entry* inc = SourceFile("inc.h", "d\ne\n", 4, main);
    close_source_file(inc, 5);
    resume_source_file_lines(main, 6, 4);
    close_source_file(main, 6);
  }

  // The text of `format` with the position fill-in, written as the console writes it.
  std::string Composed(const char* format, source_position message, source_position fill_in, bool keep_markup) {
    message_text* text =
        diag_message(format, &message, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fill_in, 0);
    written.clear();
    uint16_t column = 0;
    write_message_text(text, &column, 200, 0, Collect, keep_markup);
    release_message_text(text);
    return written;
  }
};

TEST_F(PositionFillIns, TheFileIsNamedOnlyWhenItIsNotTheMessagesOwn) {
  EXPECT_EQ(Composed("declared %p", At(1, 1), At(2, 1), false), "declared at line 2\n");
  EXPECT_EQ(Composed("declared %p", At(4, 1), At(2, 1), false), "declared at line 2 of \"main.c\"\n");
  EXPECT_EQ(Composed("%pv", At(4, 1), At(6, 1), false), "\"main.c\", line 4\n");
  // One past a file's last line is its end.
  EXPECT_EQ(Composed("declared %p", At(1, 1), At(7, 1), false), "declared (at end of source)\n");
}

TEST_F(PositionFillIns, TheMarkupCarriesLineAndFileForTheConsole) {
  EXPECT_EQ(Composed("declared %p", At(4, 1), At(2, 1), true),
            "declared \x01<SRCREF line=2 file=\"main.c\"\x01>at line 2 of \"main.c\"\x01</SRCREF\x01>\n");
}

TEST_F(PositionFillIns, AControlCharacterInAFileNameIsEscapedInTheMarkupOnly) {
  source_file_entry* odd = SourceFile("od\td.c", "x\n", 8);
  close_source_file(odd, 8);
  std::string text = form_source_position(nullptr, At(8, 1), false, "", "", "");
  EXPECT_EQ(text, "\x01<SRCREF line=1 file=\"od\\011d.c\"\x01>at line 1 of \"od\td.c\"\x01</SRCREF\x01>");
}

TEST_F(PositionFillIns, AQuotedStringIsWrittenAsGivenEvenWhereItLooksLikeMarkup) {
  for (const char* given : {"a\x01" "b", "\x01<open", "\x01<SRCREF line=1\x01>x\x01</SRCREF\x01>"}) {
    message_text* text =
        diag_message("bad line %sq", nullptr, nullptr, nullptr, nullptr, nullptr, given, nullptr, nullptr, 0);
    written.clear();
    uint16_t column = 0;
    write_message_text(text, &column, 200, 0, Collect, false);
    release_message_text(text);
    EXPECT_EQ(written, std::string("bad line \"") + given + "\"\n");
  }
}

TEST_F(PositionFillIns, APositionFillInMustBeGiven) {
  EXPECT_THROW(Composed("declared %p", At(1, 1), At(0, 0), false), MsConsoleException);
  EXPECT_THAT(FoldedText(Printed()), testing::HasSubstr("diag_message: missing position substitution"));
}

TEST(MessageMarkers, OptionsAndSlotDigitsFollowTheMarkerLetter) {
  const struct {
    const char* text;
    message_segment_kind kind;
    int slot;
    const char* options;
    const char* after;  // the literal text that follows, if any
  } cases[] = {
      {"%sq2", msk_string, 2, "q", nullptr},  {"%nfd2", msk_symbol, 2, "fd", nullptr},
      {"%t4", msk_type, 1, "", "4"},          {"%npT", msk_symbol, 1, "pT", nullptr},
      {"%pv", msk_position, 1, "v", nullptr}, {"%nad3x", msk_symbol, 3, "ad", "x"},
  };
  for (const auto& c : cases) {
    std::vector<message_segment> segments;
    construct_message_segments(c.text, segments);
    ASSERT_EQ(segments.size(), c.after ? 2u : 1u) << c.text;
    EXPECT_EQ(segments[0].kind, c.kind) << c.text;
    EXPECT_EQ(segments[0].slot, c.slot) << c.text;
    EXPECT_STREQ(segments[0].options, c.options) << c.text;
    if (c.after) {
      EXPECT_EQ(segments[1].text, c.after) << c.text;
    }
  }
}

TEST(CheckIfFillInUsed, EveryGivenStringTypeAndSymbolSlotMustBeUsed) {
  auto type = reinterpret_cast<const type_entry*>(0x10);
  auto symbol = reinterpret_cast<const symbol_entry*>(0x20);
  const char* none[3] = {};
  const type_entry* no_types[3] = {};
  const symbol_entry* no_symbols[3] = {};
  const char* second[3] = {nullptr, "b", nullptr};
  const type_entry* types[3] = {type, type, nullptr};
  const symbol_entry* third[3] = {nullptr, nullptr, symbol};
  check_if_fill_in_used("%sq2", second, no_types, no_symbols);
  check_if_fill_in_used("%t1 and %t2", none, types, no_symbols);
  EXPECT_THAT(StopReport([&] { check_if_fill_in_used("%s", second, no_types, no_symbols); }),
              testing::HasSubstr("check_if_fill_in_used: provided diagnostic fill-in was not used for message \"%s\""));
  EXPECT_THAT(StopReport([&] { check_if_fill_in_used("%t", none, types, no_symbols); }),
              testing::HasSubstr("not used for message \"%t\""));
  EXPECT_THAT(StopReport([&] { check_if_fill_in_used("%n2", none, no_types, third); }),
              testing::HasSubstr("not used for message \"%n2\""));
}

}  // namespace
