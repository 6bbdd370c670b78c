// Dependency lists: the flags of the option and the makefile escapes of a line.
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClParser.h"
#include "compiler_core/driver/console/MsDependFileArg.h"
#include "compiler_core/driver/console/MsDependHandler.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Parses each table row as a command line of prog, the option and deps.d, then compares the
// resulting request or the error text. The parser objects are made anew for each row, so no values
// carry over. The second test calls the escape function directly on a stream.
TEST(MsDependFileArgTest, FlagsChooseTheStyle) {
  struct Case {
    const char* option;
    bool includeNames;
    bool makefile;
    const char* error;
  };
  // No letters means the same as i, and m alone turns the names off.
  const Case cases[] = {
      {"--dependencies", true, false, nullptr},
      {"--dependencies=i", true, false, nullptr},
      {"--dependencies=mi", true, true, nullptr},
      {"--dependencies=im", true, true, nullptr},
      {"--dependencies=m", false, true, nullptr},
      {"--dependencies=x", false, false, "illegal flag: x"},
  };
  for (const Case& c : cases) {
    const char* args[] = {"prog", c.option, "deps.d"};
    ClLine line(3, args, nullptr);
    MsDependFileArg option;
    ClMultiVal<MsDependFileArg> lists(option, 0);
    std::vector<ClItem> unmatched;
    try {
      line.Parse(unmatched, lists, false);
      lists.Check();
      // Reached only if nothing was thrown, so a row that expects an error fails here.
      EXPECT_EQ(c.error, nullptr) << c.option;
    } catch (const ClArgParser::ParseError& error) {
      EXPECT_STREQ(error.what(), c.error);
      continue;
    }
    ASSERT_EQ(lists.Values().size(), 1u);
    const MsDependRequest& request = lists.Values().front();
    EXPECT_EQ(request.includeNames, c.includeNames) << c.option;
    EXPECT_EQ(request.makefile, c.makefile) << c.option;
    EXPECT_EQ(request.file, "deps.d");
  }
}

TEST(EscapeMakefileTextTest, BlanksAndDollars) {
  std::ostringstream line;
  EscapeMakefileText(line, "obj/a b.o");
  line << ": ";
  EscapeMakefileText(line, "inc/x$y.h\n");
  // The blank in the name gains a backslash and the dollar doubles; the blank after the colon went
  // straight to the stream.
  EXPECT_EQ(line.str(), "obj/a\\ b.o: inc/x$$y.h\n");
}

}  // namespace
