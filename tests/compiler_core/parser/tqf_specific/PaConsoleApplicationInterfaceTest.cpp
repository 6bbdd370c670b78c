// The console's application interface: identities of front-end messages, severities,
// composition of contents, and the escaping of bytes that the terminal cannot show.
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/parser/tqf_specific/PaFrontEndMessages.h"
#include "compiler_core/parser/tqf_specific/PaMessageContent.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

namespace {

// Each case calls the code under test directly and compares plain strings or enum values. Tag
// flattens an identity to its two letters and unpadded number, and Content runs a message through
// creation, writing and release to get its final text. Cases that expect the program to stop run
// the call inside StopReport and search the report it returns.
std::string Tag(MsgId id) {
  return std::string{id.FirstLetter(), id.SecondLetter()} + std::to_string(id.Number());
}

TEST(FrontEndMessageIdentity, ThreeTables) {
  // The numbering is continuous across the tables, and each restarts at 1: Pe runs to 2102, Pa is
  // the number less 2102 (2234 gives 132), and Pm is the number less 2234.
  EXPECT_EQ(Tag(FrontEndMessageIdentity(6)), "Pe6");
  EXPECT_EQ(Tag(FrontEndMessageIdentity(2102)), "Pe2102");
  EXPECT_EQ(Tag(FrontEndMessageIdentity(2103)), "Pa1");
  EXPECT_EQ(Tag(FrontEndMessageIdentity(2234)), "Pa132");
  EXPECT_EQ(Tag(FrontEndMessageIdentity(2235)), "Pm1");
  // A composed identity holds its letters in the high half.
  EXPECT_EQ(FrontEndMessageIdentity(uint32_t('S') << 24 | uint32_t('u') << 16 | 7), MsgId('S', 'u', 7));
}

TEST(SeverityToLevel, Mapping) {
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(2, "", {}), MsConsole::kSuppressed);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(3, "", {}), MsConsole::kRemark);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(4, "", {}), MsConsole::kWarning);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(5, "", {}), MsConsole::kDiscretionaryError);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(6, "", {}), MsConsole::kError);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(7, "", {}), MsConsole::kFatalError);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(8, "", {}), MsConsole::kFatalError);
  EXPECT_EQ(PaConsoleApplicationInterface::SeverityToLevel(12, "", {}), MsConsole::kFatalError);
  // Severity 9 carries its text into the internal error, while an unmapped value such as 1 stops
  // with a report of its own.
  EXPECT_THAT(StopReport([] { PaConsoleApplicationInterface::SeverityToLevel(9, "lost track", {}); }),
              testing::HasSubstr("Internal error: [Front end]: lost track"));
  EXPECT_THAT(StopReport([] { PaConsoleApplicationInterface::SeverityToLevel(1, "", {}); }),
              testing::HasSubstr("Internal error: [SeverityToLevel]: Unexpected severity"));
}

std::string Content(const char* text, const MsMessageArgs& args) {
  MsMessageContentInterface* content = PaConsoleApplicationInterface::Instance().CreateContent(text, {}, args);
  std::ostringstream out;
  uint16_t column = 0;
  content->Write(0, column, 79, 0, out);
  // The content is released only after Write has used it; the text is already held by the stream.
  content->Release();
  return out.str();
}

TEST(CreateContent, LiteralTextIsShownUnchangedFollowedByItsArgument) {
  MsMessageArgs args;
  args.AddString(" tail");
  EXPECT_EQ(Content("value%s", args), "value tail\n");
  // The same arguments now meet literal text: %s is no longer a placeholder, so " tail" is
  // appended at the end instead.
  args.SetLiteralText(true);
  EXPECT_EQ(Content("100% %s %t", args), "100% %s %t tail\n");
}

TEST(CreateContent, TooManyFillInsOfOneKindStop) {
  MsMessageArgs args = MsMessageArgs::FromStrings("a", "b");
  args.AddString("c");  // a file error's reason is the third
  // Four strings stop the call even though the text has a single %s, so the limit concerns what is
  // supplied, not what is used.
  args.AddString("d");
  EXPECT_THAT(StopReport([&] { Content("%s", args); }),
              testing::HasSubstr(InternalErrorReport("PaConsoleApplicationInterface: unsupported diagnostic string fill-in supplied")));
}

TEST(WriteEscapedForConsole, InvalidRunsShowTheirFirstByte) {
  // The character type locale decides which bytes form valid characters; under UTF-8, C3 A9 is one
  // character and passes through.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  testing::internal::CaptureStderr();
  std::string bytes = "a\xE9\xE9\xE9z \xC3\xA9";
  WriteEscapedForConsole(std::cerr, bytes.data(), bytes.size());
  // Three stray E9 bytes in a row collapse into a single escape.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\\xE9z \xC3\xA9");
  std::ostringstream file;  // other streams get the bytes unchanged
  WriteEscapedForConsole(file, bytes.data(), bytes.size());
  EXPECT_EQ(file.str(), bytes);
}

}  // namespace
