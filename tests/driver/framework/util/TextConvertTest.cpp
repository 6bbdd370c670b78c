// Narrow (UTF-8) and wide text conversion: round trips, the text kept before a
// sequence that cannot be converted, and no locale change.
#include "driver/framework/util/GeTextConvert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Converts texts to wide and back and requires the same bytes, then feeds in malformed input and
// checks what is kept of it. The converting functions keep the text before the first bad sequence,
// while GeDecodeUtf8 and GeEncodeUtf8 report failure through their result. The last test repeats a
// round trip on several threads and checks that the process locale stays the same.
TEST(GeTextConvert, RoundTrips) {
  // The explicit length keeps the zero byte inside the last text; built from a plain literal it
  // would end after "a".
  const std::string texts[] = {"", "abc", "caf\xc3\xa9", "\xe2\x82\xac 5", "\xf0\x9f\x98\x80", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    const std::wstring wide = GeToWide(text);
    EXPECT_EQ(GeToNarrow(wide), text);
    std::string back;
    GeToNarrow(wide, back);
    EXPECT_EQ(back, text);
  }
  EXPECT_EQ(GeToWide("caf\xc3\xa9"), L"caf\u00e9");
  // One unit for a character above U+FFFF holds only where wchar_t has 32 bits.
  EXPECT_EQ(GeToWide("\xf0\x9f\x98\x80").size(), 1u);
  std::wstring out = L"old";
  GeToWide("new", out);
  EXPECT_EQ(out, L"new");
  EXPECT_EQ(GeToWide("abcdef", 3), L"abc");
}

TEST(GeTextConvert, StopsAtWhatCannotBeConverted) {
  const struct {
    const char* text;
    const wchar_t* wide;
  } cases[] = {
      {"ab\xff" "cd", L"ab"},
      {"\xc0\xaf", L""},              // overlong "/"
      {"a\xe2\x82", L"a"},            // cut short
      {"x\xed\xa0\x80y", L"x"},       // a surrogate
      {"\xf4\x90\x80\x80", L""},      // past U+10FFFF
      {"ok\x80", L"ok"},              // a lone continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(GeToWide(c.text), c.wide) << c.text;
  // 0xD800 is a lone surrogate, which has no UTF-8 form, so only the two letters before it
  // survive.
  const wchar_t bad[] = {L'a', L'b', static_cast<wchar_t>(0xD800), L'c'};
  EXPECT_EQ(GeToNarrow(bad, 4), "ab");
  std::wstring strict;
  EXPECT_FALSE(GeDecodeUtf8("ab\xff", 3, strict));
  std::string bytes;
  EXPECT_FALSE(GeEncodeUtf8(bad, 4, bytes));
}

TEST(GeTextConvert, WorkerThreadsLeaveTheLocaleAlone) {
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([] {
      for (int i = 0; i < 1000; ++i) EXPECT_EQ(GeToNarrow(GeToWide("\xc3\xa9t\xc3\xa9")), "\xc3\xa9t\xc3\xa9");
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
