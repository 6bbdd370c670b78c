// The code-coverage session file: what a save writes, what a restore makes of files that
// were saved and of files that were not, and the dialogs both go through.
#include "driver/ui/coverage/DbuCodeCoverage.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;

// Copies the executed ranges into plain pairs of first and last address, both inclusive, so that a
// test can compare them with a braced list.
Ranges RangesOf(const DbuCodeCoverage& coverage) {
  const auto& ranges = coverage.Executed().Ranges();
  return Ranges(ranges.begin(), ranges.end());
}

std::string Written(const DbuCodeCoverage& coverage) {
  std::ostringstream out;
  coverage.WriteSession(out);
  return out.str();
}

// Both ends are written in lowercase hexadecimal without a prefix, and "0 0" closes the file even
// when nothing was recorded.
TEST(DbuCodeCoverageSessionTest, ASaveIsOneLinePerMergedRangeThenTheEndLine) {
  DbuCodeCoverage coverage(true);
  EXPECT_EQ("0 0\r\n", Written(coverage));
  // 0x8000 and 0x8002 are two ranges until 0x8001 closes the gap and makes them one. Recording
  // 0x8001 again changes nothing.
  for (uint64_t address : {0x8000, 0x8002, 0x8001, 0x8001})
    EXPECT_EQ(0, coverage.Record(address, 1));
  // Three bytes from 0x9000 end at 0x9002, because the end written is the last address covered and
  // not the one after it.
  coverage.Record(0x9000, 3);
  EXPECT_EQ("8000 8002\r\n9000 9002\r\n0 0\r\n", Written(coverage));
  coverage.Disable();
  // A disabled store also answers 0 but drops the address, so 0xa000 is missing from the text
  // below.
  EXPECT_EQ(0, coverage.Record(0xa000, 1));
  EXPECT_EQ("8000 8002\r\n9000 9002\r\n0 0\r\n", Written(coverage)) << "saved whether enabled or not";
}

// Each case gives the text, the status and the ranges that must be left. On a fault the ranges
// read before it stay: in "no end line" both ranges are kept although the result is -1.
TEST(DbuCodeCoverageSessionTest, ARestoreTakesSavedRangesAsTheyAreAndStopsAtTheFirstFault) {
  const uint64_t top = ~0ull;
  struct Case {
    const char* what;
    std::string text;
    int result;
    Ranges ranges;
  };
  // A word may have up to 64 characters: 63 zeros and a 1 are read as 1, while 65 zeros are
  // refused although their value would fit. Overlap is a fault even at one address, as with
  // 8000-8004 after 8004-8007, but ranges that merely touch are accepted and not joined.
  const Case cases[] = {
      {"only the end line", "0 0\r\n", 0, {}},
      {"empty file", "", 0, {}},
      {"white space only", " \r\n\t\n", 0, {}},
      {"neighbours stay apart", "8000 8001\r\n8002 8003\r\n0 0\r\n", 0, {{0x8000, 0x8001}, {0x8002, 0x8003}}},
      {"line feeds, blanks, a blank line, no last line end", " 8000\t8001 \n\n0 0", 0, {{0x8000, 0x8001}}},
      {"any white space between numbers", "8000\n8001 9000 9001 0\n0", 0, {{0x8000, 0x8001}, {0x9000, 0x9001}}},
      {"uppercase and the top of the address space", "FFFFFFFFFFFFFFFF ffffffffffffffff\n0 0\n", 0, {{top, top}}},
      {"a start that is there already", "8000 8001\n8000 8005\n0 0\n", -1, {{0x8000, 0x8001}}},
      {"a range inside an earlier one", "100 300\n150 160\n0 0\n", -1, {{0x100, 0x300}}},
      {"a range reaching into a later one", "8004 8007\n8000 8004\n0 0\n", -1, {{0x8004, 0x8007}}},
      {"no end line", "8000 8001\r\n9000 9001\r\n", -1, {{0x8000, 0x8001}, {0x9000, 0x9001}}},
      {"not hexadecimal", "8000 8001\nzz 1\n0 0\n", -1, {{0x8000, 0x8001}}},
      {"a first line that is not a range", "zz 1\n0 0\n", -1, {}},
      {"a lone number pairs with the next", "8000\n0 0\n", -1, {}},
      {"an odd number of numbers", "8000 8001 8002\n0 0\n", -1, {{0x8000, 0x8001}}},
      {"numbers run together", "8000-8001\n0 0\n", -1, {}},
      {"a prefix", "0x8000 8001\n0 0\n", -1, {}},
      {"a sign", "-1 2\n0 0\n", -1, {}},
      {"more than 64 bits", "10000000000000000 1\n0 0\n", -1, {}},
      {"a range that ends before it starts", "8002 8000\n0 0\n", -1, {}},
      {"a word past the bound", std::string(65, '0') + " 1\n0 0\n", -1, {}},
      {"a word at the bound", std::string(63, '0') + "1 2\n0 0\n", 0, {{1, 2}}},
  };
  for (const Case& c : cases) {
    DbuCodeCoverage coverage(true);
    // Even a text that fails at its first word, or holds no words, must leave no trace of this
    // address.
    coverage.Record(0x5000, 1);  // a restore replaces what was there
    std::istringstream in(c.text);
    EXPECT_EQ(c.result, coverage.ReadSession(in)) << c.what;
    EXPECT_EQ(c.ranges, RangesOf(coverage)) << c.what;
  }

  // Ranges that were restored side by side stay two entries, yet lookups work across them.
  // Recording 0x8004 extends 8002-8003 to 8002-8004, and the border between 8001 and 8002 stays.
  DbuCodeCoverage apart(true);
  std::istringstream in("8000 8001\n8002 8003\n0 0\n");
  ASSERT_EQ(0, apart.ReadSession(in));
  EXPECT_TRUE(apart.IsCovered(0x8002));
  apart.Record(0x8004, 1);
  EXPECT_EQ((Ranges{{0x8000, 0x8001}, {0x8002, 0x8004}}), RangesOf(apart)) << "a later run joins the range it touches";
}

TEST(DbuCodeCoverageSessionTest, SessionsGoThroughTheFileDialog) {
  const TemporaryFolder folder("code-coverage-session");
  const std::string path = folder / "session.dat";
  DbuCodeCoverage coverage(true);
  coverage.Record(0x8000, 4);
  // The history is shared by all users of the dialog, so it is emptied to make the indices below
  // count from this test's first dialog.
  IfFileDialog::ClearHistory();
  // An answer without a value is a cancel. It gives 0 like a successful save, so the status alone
  // does not tell whether a file was written.
  IfFileDialog::ScriptAnswer(std::nullopt);
  EXPECT_EQ(0, coverage.SaveSession());  // cancelled
  IfFileDialog::ScriptAnswer(path);
  EXPECT_EQ(0, coverage.SaveSession());
  // Binary mode keeps the carriage returns, which a text stream on Windows would drop before the
  // comparison.
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ("8000 8003\r\n0 0\r\n", std::string(std::istreambuf_iterator<char>(file), {}));
  IfFileDialog::ScriptAnswer(folder.path().string());
  EXPECT_EQ(-1, coverage.SaveSession()) << "a folder cannot be written";

  DbuCodeCoverage restored(false);
  IfFileDialog::ScriptAnswer(path);
  EXPECT_EQ(0, restored.RestoreSession()) << "restored while disabled too";
  // Lookups answer false while the store is disabled, so it has to be enabled before the restored
  // set can be seen.
  restored.Enable();
  EXPECT_TRUE(restored.IsCovered(0x8003));
  IfFileDialog::ScriptAnswer(std::nullopt);
  EXPECT_EQ(0, restored.RestoreSession());
  EXPECT_TRUE(restored.IsCovered(0x8003)) << "a cancel keeps the set";
  IfFileDialog::ScriptAnswer(path + ".missing");
  EXPECT_EQ(-1, restored.RestoreSession());

  const auto& shown = IfFileDialog::History();
  // One entry per call, cancelled and failed ones included: saves at 0 to 2 and restores at 3 to
  // 5. Entries 1 and 3 are the first save and restore that were given a path.
  ASSERT_EQ(6u, shown.size());
  EXPECT_FALSE(shown[1].open);
  EXPECT_EQ("Save Code Coverage Session Data", shown[1].title);
  EXPECT_EQ("dat", shown[1].defaultExtension);
  EXPECT_EQ("CodeCoverageSession.dat", shown[1].defaultName);
  EXPECT_EQ("Text Files (*.dat)|*.dat|All Files (*.*)|*.*||", shown[1].filter);
  EXPECT_EQ(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN, shown[1].flags);
  EXPECT_TRUE(shown[3].open);
  EXPECT_EQ("Restore Code Coverage Session Data", shown[3].title);
  EXPECT_EQ("CodeCoverageSession.dat", shown[3].defaultName);
}

}  // namespace
