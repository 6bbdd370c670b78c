// The list-file header block: its 79-column frame, the time stamp beside or above the first
// tool line, wrapped values, the command-line row and argument quoting.
#include "compiler_core/diag/listing/ListingHeader.h"

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/util/GeRcPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ListingHeaderTest : public testing::Test {
protected:
  void SetUp() override {
    // 1 January 2001, 01:46:40 UTC.
    setenv("ZRN_INTERNAL__USE_FAKE_TIME", "978313600", 1);
    setenv("TZ", "UTC", 1);
  }
};

TEST_F(ListingHeaderTest, EveryLineOfTheBlockIs79ColumnsWide) {
  ListingHeaderStyle style("//", '/');
  style.AddToolLine("ZRN C/C++ Compiler V1.40 for STM8");
  style.AddToolLine("Copyright 2010-2014 ZRN.");
  style.AddRow("Source file", "x.c");
  style.AddRow("Command line", std::string(200, 'a'));
  style.AddRow("", "");
  style.SetTrailer("trailer");
  std::vector<std::string> lines = Lines(ListingHeader::Format(style));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines.back(), "");  // an empty line ends the block
  lines.pop_back();
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 79u) << line;
  EXPECT_EQ(lines[0], "//" + std::string(77, '/'));
  EXPECT_EQ(lines[1], "//" + std::string(76, ' ') + "/");
  EXPECT_EQ(lines[2], "// ZRN C/C++ Compiler V1.40 for STM8" + std::string(20, ' ') + "01/Jan/2001  01:46:40 /");
  EXPECT_EQ(lines[5], "//    Source file  =  x.c" + std::string(53, ' ') + "/");
  // 200 characters without a place to cut: pieces of exactly N = 79 - 2 - 6 - 16 characters.
  EXPECT_EQ(lines[6], "//    Command line =  " + std::string(55, 'a') + " /");
  EXPECT_EQ(lines[7], "//" + std::string(20, ' ') + std::string(55, 'a') + " /");
  EXPECT_EQ(lines[9], "//" + std::string(20, ' ') + std::string(35, 'a') + std::string(20, ' ') + " /");
  EXPECT_EQ(lines[10], "//" + std::string(75, ' ') + " /");
  EXPECT_EQ(lines[12], "//" + std::string(68, ' ') + "trailer /");
}

TEST_F(ListingHeaderTest, ALongFirstToolLinePutsTheTimeStampAboveIt) {
  ListingHeaderStyle style;
  style.AddToolLine(std::string(60, 't'));
  std::vector<std::string> lines = Lines(ListingHeader::Format(style));
  EXPECT_EQ(lines[2], "# " + std::string(54, ' ') + "01/Jan/2001  01:46:40 #");
  EXPECT_EQ(lines[3], "# " + std::string(60, 't') + std::string(15, ' ') + " #");
}

TEST_F(ListingHeaderTest, ValuesAreCutAtBlanksCommasOrEqualsSigns) {
  ListingHeaderStyle style;
  style.AddRow("L", std::string(40, 'x') + " " + std::string(40, 'y'));
  style.AddRow("M", std::string(50, 'x') + "," + std::string(40, 'y'));
  std::vector<std::string> lines = Lines(ListingHeader::Format(style));
  EXPECT_EQ(lines[3], "#    L =  " + std::string(40, 'x') + " " + std::string(26, ' ') + " #");
  EXPECT_EQ(lines[4], "#" + std::string(9, ' ') + std::string(40, 'y') + std::string(27, ' ') + " #");
  EXPECT_EQ(lines[5], "#    M =  " + std::string(50, 'x') + "," + std::string(16, ' ') + " #");
}

TEST(ListingHeaderStyle, LookupsOfRowsAndToolLines) {
  ListingHeaderStyle style;
  EXPECT_EQ(style.FirstToolLine(), "");
  EXPECT_EQ(style.ValueOf("Command line"), "");
  style.AddRow("Command line", "first");
  style.AddRow("Command line", "second");
  EXPECT_EQ(style.ValueOf("Command line"), "first");
  ListingHeaderStyle copy("//", '/');
  copy.CopyContents(style);
  EXPECT_EQ(copy.Prefix(), "//");
  EXPECT_EQ(copy.ValueOf("Command line"), "first");
}

TEST(ListingHeaderStyle, QuotingOfArguments) {
  EXPECT_EQ(QuoteArgument("plain"), "plain");
  EXPECT_EQ(QuoteArgument("a b"), "\"a b\"");
  EXPECT_EQ(QuoteArgument("f(x)"), "\"f(x)\"");
  EXPECT_EQ(QuoteArgument("q\"\t\n\r"), "\"q\\\"\\t\\n\\r\"");
}

// A command file's arguments are framed in parentheses.
class FileOption final : public ClCommandFileArg {
public:
  FileOption() : ClCommandFileArg(nullptr, 'f', "file", "help") {}
  std::unique_ptr<std::istream> Open(const std::string& name, GeRcPtr<DiFile>& file) override {
    file.Reset(new DiFile(name, 0, 0));
    return std::make_unique<std::istringstream>("--one \"two words\"\n");
  }
};

TEST(ListingHeaderStyle, CommandFileArgumentsAreParenthesised) {
  FileOption option;
  const char* argv[] = {"kvcstm8", "first", "-f", "opts", "last"};
  ClLine line(5, argv, &option);
  line.ExpandCommandFiles();
  ListingHeaderStyle style;
  style.AddCommandLine(line.Items());
  EXPECT_EQ(style.ValueOf("Command line"), "first -f opts (--one \"two words\") last");
}

}  // namespace
