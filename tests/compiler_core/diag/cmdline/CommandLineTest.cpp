// The command line: command files (tokens, quotes, comments, nesting, recursion), their
// source positions, the environment variable and the usage listing.
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Command files served from memory; counts how often each was opened.
class MemoryCommandFiles final : public ClCommandFileArg {
public:
  MemoryCommandFiles() : ClCommandFileArg(nullptr, 'f', "file", "Read command line options from file") {}

  std::unique_ptr<std::istream> Open(const std::string& name, GeRcPtr<DiFile>& file) override {
    if (name == tooLarge) throw TooLarge{};
    auto found = files.find(name);
    if (found == files.end()) return nullptr;
    ++opened[name];
    file.Reset(new DiFile(name, 0, 0));
    return std::make_unique<std::istringstream>(found->second);
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> opened;
  std::string tooLarge;  // the name of a file that is over the size limit
};

std::vector<std::string> Texts(const ClLine& line) {
  std::vector<std::string> texts;
  for (const ClItem& item : line.Items()) texts.push_back(item.text);
  return texts;
}

std::string Where(const DiSourcePosition& position) {
  std::ostringstream text;
  position.Print(text, true);
  return text.str();
}

class CommandLineTest : public testing::Test {
protected:
  std::vector<std::string> Expand(std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    line = std::make_unique<ClLine>(int(args.size()), args.data(), &files);
    line->ExpandCommandFiles();
    return Texts(*line);
  }

  MemoryCommandFiles files;
  std::unique_ptr<ClLine> line;
};

using Items = std::vector<std::string>;

TEST_F(CommandLineTest, QuotesJoinAndCommentsSeparate) {
  files.files["opts"] = "-D\"A B\"/* a comment */--opt=1 // to the end\n\"\" x\"\"\"y\" \"a\\\"b\\\\c\"";
  EXPECT_EQ(Expand({"-f", "opts", "z.c"}), (Items{"-f", "opts", "-DA B", "--opt=1", "x\"y", "a\"b\\\\c", "z.c"}));
}

TEST_F(CommandLineTest, NestedFilesComeRightAfterTheirNames) {
  files.files["a"] = "-f b";
  files.files["b"] = "x";
  EXPECT_EQ(Expand({"-f", "a", "next"}), (Items{"-f", "a", "-f", "b", "x", "next"}));
}

TEST_F(CommandLineTest, AttachedNamesAndRepeatedFiles) {
  files.files["a"] = "-fb\n-f b";
  files.files["b"] = "x";
  EXPECT_EQ(Expand({"-fa"}), (Items{"-fa", "-fb", "x", "-f", "b", "x"}));
  EXPECT_EQ(files.opened["b"], 2);
}

TEST_F(CommandLineTest, AFileThatNamesItselfIsRecursion) {
  files.files["a"] = "-f a";
  try {
    Expand({"-f", "a"});
    FAIL() << "no error";
  } catch (const ClLine::CommandFileRecursionError& error) {
    EXPECT_EQ(error.option.text, "-f");
    EXPECT_EQ(error.parameter.text, "a");
    EXPECT_EQ(Where(error.parameter.range.Start()), "a\\1:4");
  }
}

// A chain of distinct files: f0 names f1, ..., the last holds "x".
TEST_F(CommandLineTest, NestingEndsAtTheLimit) {
  const size_t limit = ClLine::kMaxCommandFileNesting;
  for (size_t i = 0; i < limit; ++i) files.files["f" + std::to_string(i)] = "-f f" + std::to_string(i + 1);
  files.files["f" + std::to_string(limit)] = "x";
  try {
    Expand({"-f", "f0"});
    FAIL() << "no error";
  } catch (const ClLine::CommandFileNestingError& error) {
    EXPECT_EQ(error.parameter.text, "f" + std::to_string(limit));
    EXPECT_EQ(error.parameter.range.Start().Depth(), limit);
  }
  std::vector<std::string> items = Expand({"-f", "f1"});
  EXPECT_EQ(items.back(), "x");
  EXPECT_EQ(line->CommandFiles().size(), limit);
  EXPECT_EQ(line->CommandFiles().front(), "f1");
}

TEST_F(CommandLineTest, ATooLargeFileIsNamed) {
  files.tooLarge = "big";
  files.files["a"] = "-f big";
  try {
    Expand({"-f", "a"});
    FAIL() << "no error";
  } catch (const ClLine::CommandFileTooLargeError& error) {
    EXPECT_EQ(error.parameter.text, "big");
  }
}

TEST(CommandFileText, ReadWholeUpToTheLimit) {
  const size_t limit = ClCommandFileArg::kMaxFileSize;
  std::istringstream atLimit(std::string(limit, 'x'));
  EXPECT_EQ(ClCommandFileArg::ReadAll(atLimit).size(), limit);
  std::istringstream pastLimit(std::string(limit + 1, 'x'));
  EXPECT_THROW(ClCommandFileArg::ReadAll(pastLimit), ClCommandFileArg::TooLarge);
  std::istringstream withNul(std::string("a\0b\r\n", 5));
  EXPECT_EQ(ClCommandFileArg::ReadAll(withNul), std::string("a\0b\r\n", 5));
}

TEST_F(CommandLineTest, MissingFilesAndAMissingName) {
  EXPECT_THROW(Expand({"-f", "nofile"}), ClLine::CommandFileNotFound);
  EXPECT_EQ(Expand({"x.c", "-f"}), (Items{"x.c", "-f"}));
}

TEST_F(CommandLineTest, UnclosedQuotesAndCommentsGiveTheirRanges) {
  files.files["quote"] = "ok\n  ab\"cd\nef";
  try {
    Expand({"-f", "quote"});
    FAIL() << "no error";
  } catch (const ClLine::UnmatchedQuoteError& error) {
    EXPECT_EQ(Where(error.range.Start()), "quote\\2:3");
  }
  files.files["comment"] = "ok /* never\nclosed";
  try {
    Expand({"-f", "comment"});
    FAIL() << "no error";
  } catch (const ClLine::UnmatchedSlashStarError& error) {
    EXPECT_EQ(Where(error.range.Start()), "comment\\1:4");
    EXPECT_EQ(Where(error.range.End()), "comment\\2:6");
  }
}

TEST_F(CommandLineTest, TokensKnowTheirFileLineAndColumn) {
  files.files["a"] = "one\n/* two\nlines */\n    four -f b five";
  files.files["b"] = "\n  inner";
  Expand({"-f", "a"});
  const std::vector<ClItem>& items = line->Items();
  ASSERT_EQ(Texts(*line), (Items{"-f", "a", "one", "four", "-f", "b", "inner", "five"}));
  EXPECT_TRUE(items[0].range.IsEmpty());
  EXPECT_EQ(Where(items[2].range.Start()), "a\\1:1");
  EXPECT_EQ(Where(items[3].range.Start()), "a\\4:5");
  EXPECT_EQ(Where(items[3].range.End()), "a\\4:8");
  EXPECT_EQ(Where(items[6].range.Start()), "b\\2:3");
  EXPECT_EQ(items[6].range.Start().Depth(), 2u);
  // The enclosing file resumes on the line that named the nested one.
  EXPECT_EQ(Where(items[7].range.Start()), "a\\4:15");
  EXPECT_EQ(items[7].range.Start().Depth(), 1u);
}

TEST_F(CommandLineTest, TheEnvironmentVariableIsReadLikeAFile) {
  files.files["b"] = "from_b";
  setenv("KV_TEST_OPTIONS", "--x \"y z\" -f b", 1);
  Expand({"first"});
  line->AddFromEnvironment("KV_TEST_OPTIONS");
  line->AddFromEnvironment("KV_TEST_NOT_SET");
  EXPECT_EQ(Texts(*line), (Items{"first", "--x", "y z", "-f", "b", "from_b"}));
  EXPECT_EQ(Where(line->Items()[2].range.Start()), "KV_TEST_OPTIONS\\1:5");
  unsetenv("KV_TEST_OPTIONS");
}

TEST(UsageTest, SortedWithoutRegardToCaseAndWithoutHiddenOptions) {
  ClFlagArg b("b", 0, "B");
  ClFlagArg upper("A", 0, "upper");
  ClFlagArg lower("a", 0, "lower");
  ClFlagArg hidden("hidden", 0, "H");
  hidden.SetHidden(true);
  ClAny root;
  root.AddArg(b, false).AddArg(upper, false).AddArg(lower, false).AddArg(hidden, false);
  std::ostringstream out;
  PrintUsage(root, out);
  EXPECT_EQ(out.str(),
            "Available command line options:\n"
            "--A             upper\n"
            "--a             lower\n"
            "--b             B\n");
}

}  // namespace
