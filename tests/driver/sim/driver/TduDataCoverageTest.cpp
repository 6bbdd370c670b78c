// Data coverage: what a query shows, the read-before-write check, and the session file
// byte for byte, including where its numbers turn hexadecimal.
#include "driver/sim/driver/TduDataCoverage.h"

#include "platform/orvikcore/IfFileDialog.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Marks reads and writes on a TduDataCoverage object and compares the state bytes of its queries
// and the text of its sessions with fixed values. A state byte is 1 for read, 2 for written, 3 for
// both and 0 for neither. Coverage starts disabled, so a test first calls Enable or switches the
// read-before-write check on. The session tests write from one object and read into another
// enabled one, which shows that reader and writer agree on the format.
class TduDataCoverageTest : public ::testing::Test {
protected:
  std::string Session() const {
    std::ostringstream out;
    coverage.WriteSession(out);
    return out.str();
  }
  // The buffer starts as 0xEE, so a byte the query left alone can't pass for one of the states 0
  // to 3. Coverage must be enabled first, since a disabled query gives -1 and fails the
  // expectation here.
  std::vector<uint8_t> Query(uint32_t zone, uint64_t address, uint32_t length) {
    std::vector<uint8_t> out(length, 0xEE);
    EXPECT_EQ(0, coverage.Query({zone, address}, length, out.data()));
    return out;
  }

  // The driver stands before the coverage object, which is constructed from it; members are built
  // in the order of their declaration.
  FakeDriver driver;
  TduDataCoverage coverage{driver};
};

TEST_F(TduDataCoverageTest, QueryShowsReadsAndWrites) {
  uint8_t untouched = 0xEE;
  // While coverage is disabled, both Query and Clear answer -1, and the caller's buffer stays as
  // it was.
  EXPECT_EQ(-1, coverage.Query({0, 0}, 1, &untouched));
  EXPECT_EQ(0xEE, untouched);
  EXPECT_EQ(-1, coverage.Clear());
  coverage.Enable();
  coverage.MarkRead({0, 0x100}, 1);
  coverage.MarkWrite({0, 0x101}, 2);
  coverage.MarkRead({0, 0x102}, 1);
  // From 0xFF on: no mark, read, written, written and read, no mark. The two-byte write at 0x101
  // also covers 0x102, where the later read adds 1 to the 2 already there.
  EXPECT_EQ((std::vector<uint8_t>{0, 1, 2, 3, 0}), Query(0, 0xFF, 5));
  // Clear removes the marks but leaves coverage enabled; otherwise the query after it would return
  // -1.
  EXPECT_EQ(0, coverage.Clear());
  EXPECT_EQ((std::vector<uint8_t>{0, 0}), Query(0, 0x100, 2));
}

TEST_F(TduDataCoverageTest, CheckingRecordsEvenWhileDisabled) {
  coverage.SetCheckReadBeforeWrite(true);
  EXPECT_TRUE(coverage.IsActive());
  // This mark is made before Enable and must still be there afterwards, so Enable may not start
  // from empty sets.
  coverage.MarkWrite({0, 0x10}, 1);
  coverage.Enable();
  EXPECT_EQ((std::vector<uint8_t>{2}), Query(0, 0x10, 1));
}

TEST_F(TduDataCoverageTest, ReadBeforeWriteStopsAtTheFirstUnwrittenByte) {
  TduMemoryRange ram, rom;
  ram.start = 0x000;
  ram.end = 0x0FF;
  rom.start = 0x100;
  rom.end = 0x1FF;
  rom.accessType = TduReadOnly;
  // The two ranges meet at 0x100, so a two-byte read at 0x0FF starts in writable memory and ends
  // in read-only memory.
  coverage.AddRanges({ram, rom});
  coverage.SetCheckReadBeforeWrite(true);
  driver.pc = 0x8123;
  // With 0x0FF written, the read below passes its first byte and stops at 0x100, the address the
  // message must name.
  coverage.MarkWrite({0, 0x0FF}, 1);
  try {
    coverage.MarkRead({0, 0x0FF}, 2);  // the second byte lies in read-only memory
    FAIL() << "no stop";
  } catch (const DriverError& e) {
    EXPECT_EQ("Memory read before write occurred at address 0x100 when PC is 0x8123", std::string(e.what()));
    EXPECT_EQ(2, e.severity);
  }
  // The run is ended before the error is raised. The reads that follow must not throw, as an
  // exception outside the try block would fail the test.
  EXPECT_EQ((std::vector<std::string>{"EndExecution(0)", "RaiseDriverError(2)"}), driver.calls);
  coverage.MarkRead({0, 0x180}, 2);  // starts in read-only memory: never checked
  coverage.MarkRead({1, 0x10}, 1);   // another zone
}

TEST_F(TduDataCoverageTest, SessionFileIsExact) {
  coverage.Enable();
  coverage.MarkRead({0, 0x100}, 8);
  coverage.MarkRead({0, 0x200}, 2);
  coverage.MarkWrite({0, 0x100}, 4);
  // Both ends of a range are inclusive and hexadecimal: 8 bytes from 0x100 give "100 107". The
  // pair "0 0" closes a zone's block, and lines end in CR LF.
  EXPECT_EQ("readZone 0 \r\n100 107\r\n200 201\r\n0 0\r\nreadEnd \r\nwriteZone 0 \r\n100 103\r\n0 0\r\nwriteEnd \r\n",
            Session());

  TduDataCoverage restored(driver);
  restored.Enable();
  std::istringstream in(Session());
  EXPECT_EQ(0, restored.ReadSession(in));
  std::ostringstream out;
  restored.WriteSession(out);
  // Comparing the second save with the first covers ranges, zones and line ends in one step.
  EXPECT_EQ(Session(), out.str());
}

TEST_F(TduDataCoverageTest, ZoneNumbersTurnHexadecimalAfterTheFirstRange) {
  coverage.Enable();
  coverage.MarkRead({10, 0x20}, 1);
  coverage.MarkRead({11, 0x30}, 1);
  // Zone 10 is written before any range and comes out decimal; its range switches the stream to
  // hexadecimal, which then lasts, so zone 11 becomes "b".
  EXPECT_EQ("readZone 10 \r\n20 20\r\n0 0\r\nreadZone b \r\n30 30\r\n0 0\r\nreadEnd \r\nwriteEnd \r\n", Session());
  TduDataCoverage restored(driver);
  restored.Enable();
  std::istringstream in(Session());
  ASSERT_EQ(0, restored.ReadSession(in));
  uint8_t state = 0;
  // Finding the mark in zone 11 shows that the reader makes the same switch and takes "b" as a
  // hexadecimal number.
  restored.Query({11, 0x30}, 1, &state);
  EXPECT_EQ(1, state);

  // An empty first block leaves the next zone decimal.
  TduDataCoverage empty(driver);
  empty.Enable();
  std::vector<uint8_t> scratch(1);
  empty.Query({10, 0}, 1, scratch.data());  // creates zone 10's empty sets
  empty.MarkRead({11, 0x30}, 1);
  std::ostringstream out;
  empty.WriteSession(out);
  // The closing "0 0" of an empty block does not switch the base, so zone 11 is still decimal. Its
  // range 30 does, and the write block of zone 10 is headed "a". Zone 11 has no write block, since
  // it was only marked as read.
  EXPECT_EQ("readZone 10 \r\n0 0\r\nreadZone 11 \r\n30 30\r\n0 0\r\nreadEnd \r\nwriteZone a \r\n0 0\r\nwriteEnd \r\n",
            out.str());
  TduDataCoverage back(driver);
  back.Enable();
  std::istringstream again(out.str());
  ASSERT_EQ(0, back.ReadSession(again));
  back.Query({11, 0x30}, 1, &state);
  EXPECT_EQ(1, state);
}

TEST_F(TduDataCoverageTest, BrokenSessionsStopAndKeepWhatWasRead) {
  struct Case {
    std::string text;
    int result;
  };
  // Tokens may be split by any white space, so single spaces stand in for the line ends of a saved
  // file.
  const Case cases[] = {
      {"readEnd writeEnd", 0},
      {"readZone 0 100 107 0 0 readEnd writeEnd", 0},
      {"readZone 0 100 107", -1},             // ends early
      {"readZone 0 100 107 0 0 readEnd", -1},  // no write end
      {"readZone x 0 0 readEnd writeEnd", -1},
      {"readZone 0 100 1z7 0 0 readEnd writeEnd", -1},
      {"writeZone 0 0 0 readEnd writeEnd", -1},
      // A range of the single byte 0 reads as the end of its block.
      {"readZone 0 0 0 100 107 0 0 readEnd writeEnd", -1},
      // No save writes these; lookups would miss covered bytes.
      {"readZone 0 100 107 104 200 0 0 readEnd writeEnd", -1},
      {"readZone 0 107 100 0 0 readEnd writeEnd", -1},
  };
  for (const Case& c : cases) {
    TduDataCoverage restored(driver);
    restored.Enable();
    // Zone 5 occurs in none of the texts, so its mark has to survive both accepted and rejected
    // sessions.
    restored.MarkWrite({5, 0x40}, 1);
    std::istringstream in(c.text);
    EXPECT_EQ(c.result, restored.ReadSession(in)) << c.text;
    uint8_t state = 0;
    restored.Query({5, 0x40}, 1, &state);
    EXPECT_EQ(2, state) << "zones outside the file keep their coverage";
  }
  TduDataCoverage partial(driver);
  partial.Enable();
  // The range 100 to 107 is complete but 200 lacks its end. The read fails, yet address 0x104
  // keeps the mark from the complete range.
  std::istringstream in("readZone 0 100 107 200");
  EXPECT_EQ(-1, partial.ReadSession(in));
  uint8_t state = 0;
  partial.Query({0, 0x104}, 1, &state);
  EXPECT_EQ(1, state);
}

TEST_F(TduDataCoverageTest, SessionsGoThroughTheFileDialog) {
  coverage.Enable();
  coverage.MarkWrite({0, 0x10}, 1);
  const TemporaryFolder folder("coverage-session");
  const std::string path = folder / "session.dat";
  // The dialog history is shared by the whole program; clearing it makes the count of four below
  // cover this test alone.
  IfFileDialog::ClearHistory();
  IfFileDialog::ScriptAnswer(std::nullopt);
  EXPECT_EQ(0, coverage.SaveSession());  // cancelled
  IfFileDialog::ScriptAnswer(path);
  EXPECT_EQ(0, coverage.SaveSession());
  // Binary mode keeps the CR LF pairs as they are on disk; text mode on Windows would turn them
  // into single line feeds.
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Session(), bytes);

  TduDataCoverage restored(driver);
  restored.Enable();
  IfFileDialog::ScriptAnswer(path);
  EXPECT_EQ(0, restored.RestoreSession());
  uint8_t state = 0;
  restored.Query({0, 0x10}, 1, &state);
  EXPECT_EQ(2, state);
  // A file that can't be opened gives -1, unlike a cancelled dialog, which counts as success with
  // 0.
  IfFileDialog::ScriptAnswer(path + ".missing");
  EXPECT_EQ(-1, restored.RestoreSession());

  const auto& shown = IfFileDialog::History();
  // The cancelled dialog is recorded too, so index 1 is the save that wrote the file and index 2
  // the restore that read it.
  ASSERT_EQ(4u, shown.size());
  EXPECT_EQ("Save Data Coverage Session Data", shown[1].title);
  EXPECT_FALSE(shown[1].open);
  EXPECT_EQ("dat", shown[1].defaultExtension);
  EXPECT_EQ("DataCoverageSession.dat", shown[1].defaultName);
  EXPECT_EQ("Text Files (*.dat)|*.dat|All Files (*.*)|*.*||", shown[1].filter);
  EXPECT_EQ(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN, shown[1].flags);
  EXPECT_EQ("Restore Data Coverage Session Data", shown[2].title);
  EXPECT_TRUE(shown[2].open);
}

}  // namespace
