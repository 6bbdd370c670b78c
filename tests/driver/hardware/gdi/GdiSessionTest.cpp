// The binding's loading and connection sequence over the stand-in libraries, checked
// against the libraries' journals: what each connection mode opens, what a second
// connection skips, how configuration failures end or continue, the memory map's growing
// buffer, the address-text callback, the version text and the call log.
#include "tests/driver/hardware/gdi/GdiTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using TdGdiApi::GdiWrapper;

namespace {

// What the library's journal shows when nothing can be reused. The order matters, as the lists are
// compared element by element: open, device, version and features, then callback and register map,
// then the MCU configuration, and the memory map last.
const std::vector<std::string> kFullConnect = {
    "DiGdiOpen 294 294 -mcuname STM8S208RB", "DiGdiInitIO usb://usb", "DiGdiVersion", "DiGdiGetFeatures",
    "DiGdiAddCallback 0x4000",               "DiGdiInitRegisterMap 6", "DiGdiSetConfig STM8S208RB",
    "DiMemoryGetMap 100"};

TEST(GdiSession, EmulatorLibraryStaysOpenForTheSameMcu) {
  StandInLibrary library("st7emu4.dll");
  KeptReports reports;
  GdiWrapper wrapper(2);
  GdiWrapper::MessageCollector collector(wrapper, reports);
  ASSERT_EQ(wrapper.Open("STM8S208RB", 2), 0);
  EXPECT_TRUE(wrapper.ReopenPending());
  ASSERT_TRUE(wrapper.Connect());
  std::vector<std::string> first = library.Journal();
  first.erase(first.begin());  // the features read while opening a library found loaded
  EXPECT_EQ(first, kFullConnect);
  EXPECT_EQ(wrapper.MemoryMap().size(), 7u);

  // Unload does not close the library for this kind of connection. The second Open asks it for its
  // features, finds the same MCU and leaves no reopen pending, so Connect skips DiGdiOpen,
  // DiGdiInitIO and DiGdiSetConfig but still repeats the callback, the register map and the memory
  // map. The first DiGdiGetFeatures below belongs to Open, the second to Connect.
  wrapper.Unload();
  ASSERT_EQ(wrapper.Open("STM8S208RB", 2), 0);
  EXPECT_FALSE(wrapper.ReopenPending()) << "the open library reports the same MCU";
  ASSERT_TRUE(wrapper.Connect());
  EXPECT_THAT(library.Journal(), ElementsAre("DiGdiGetFeatures", "DiGdiVersion", "DiGdiGetFeatures",
                                             "DiGdiAddCallback 0x4000", "DiGdiInitRegisterMap 6", "DiMemoryGetMap 100"));

  ASSERT_EQ(wrapper.Open("STM8S105C6", 2), 0);
  EXPECT_TRUE(wrapper.ReopenPending()) << "another MCU opens again";
  EXPECT_TRUE(reports.texts.empty());
}

// Open itself succeeds with an unlisted MCU; the list is consulted only in Connect, which then
// returns false before asking for the map. The reopen stays pending, so a later attempt starts
// from the beginning and does not reuse the half-made connection.
TEST(GdiSession, AnMcuTheLibraryDoesNotListEndsTheConnectionBeforeTheMap) {
  StandInLibrary library("stm_swim.dll");
  library.Configure("unlisted-mcu STM8S003F3\n");
  KeptReports reports;
  GdiWrapper wrapper(1);
  {
    // The collector lives in its own block, and the reports are read once it has ended and handed
    // over what it gathered.
    GdiWrapper::MessageCollector collector(wrapper, reports);
    ASSERT_EQ(wrapper.Open("STM8S003F3", 1), 0);
    EXPECT_FALSE(wrapper.Connect());
  }
  EXPECT_THAT(reports.texts, ElementsAre("Couldn't find STM8S003F3 in the list of supported MCUs."));
  const std::vector<std::string> journal = library.Journal();
  EXPECT_THAT(journal, testing::Not(Contains(HasSubstr("DiMemoryGetMap"))));
  EXPECT_TRUE(wrapper.ReopenPending());
}

// A configuration failure on connection kind 0 whose message carries "[40311]" closes the library,
// ends Connect with false and leaves the reopen pending. The message is still reported in full,
// tag included.
TEST(GdiSession, ProbeReloadsItsLibraryWhenTheConfigurationCarriesTheTag) {
  StandInLibrary library("stm_swim.dll");
  library.Configure("fault setconfig code 7 message device busy [40311]\n");
  KeptReports reports;
  GdiWrapper wrapper(0);
  {
    GdiWrapper::MessageCollector collector(wrapper, reports);
    ASSERT_EQ(wrapper.Open("STM8S208RB", 0), 0);
    EXPECT_FALSE(wrapper.Connect());
  }
  const std::vector<std::string> journal = library.Journal();
  EXPECT_THAT(journal, Contains("DiGdiOpen 294 294 -stlink3 -mcuname STM8S208RB"));
  EXPECT_THAT(journal, Contains("DiGdiClose 1"));
  EXPECT_THAT(journal, testing::Not(Contains(HasSubstr("DiMemoryGetMap"))));
  EXPECT_TRUE(wrapper.ReopenPending());
  EXPECT_THAT(reports.texts,
              ElementsAre("Failed to set configuration with MCU name STM8S208RB: device busy [40311]"));
}

// Here the tag is in the message too, but the connection is of kind 1 and the code is 9. Connect
// reports the failure, goes on to the memory map and returns true, so a report alone does not mean
// that the connection failed.
TEST(GdiSession, SwimEmulatorReportsAConfigurationFailureAndGoesOn) {
  StandInLibrary library("stm_swim.dll");
  library.Configure("fault setconfig code 9 message not now [40311]\n");
  KeptReports reports;
  GdiWrapper wrapper(1);
  {
    GdiWrapper::MessageCollector collector(wrapper, reports);
    ASSERT_EQ(wrapper.Open("STM8S208RB", 1), 0);
    EXPECT_TRUE(wrapper.Connect());
  }
  EXPECT_THAT(reports.texts, ElementsAre("Failed to set configuration with MCU name STM8S208RB: not now [40311]"));
  EXPECT_THAT(library.Journal(), Contains("DiMemoryGetMap 100"));
  EXPECT_FALSE(wrapper.ReopenPending());
}

TEST(GdiSession, MemoryMapBufferGrowsByHundredsAndKeepsWhatWasFilled) {
  // The part's seven ranges and 243 more: 250 entries.
  ConnectedWrapper connected(1, "map-padding 243\n");
  EXPECT_EQ(connected.wrapper.MemoryMap().size(), 250u);
  // The map is requested a second time with the same padding so that the calls of this one Connect
  // can be counted. For 250 entries the sizes 100 and 200 are too small and 300 is enough, which
  // makes three calls.
  connected.library.Configure("map-padding 243\n");
  ASSERT_TRUE(connected.wrapper.Connect());
  std::vector<std::string> maps;
  for (const std::string& line : connected.library.Journal())
    if (line.rfind("DiMemoryGetMap", 0) == 0) maps.push_back(line);
  EXPECT_THAT(maps, ElementsAre("DiMemoryGetMap 100", "DiMemoryGetMap 200", "DiMemoryGetMap 300"));
  EXPECT_TRUE(connected.Reports().empty());
}

// Each fault gets a fresh connection, and only the Connect after Configure meets it. With remarks
// on every call the buffer grows through 100, 200, 300, 400 and 500 and then gives up, hence five
// calls; without that bound the loop would never end.
TEST(GdiSession, MemoryMapFaultsAreReportedAndBounded) {
  struct Case {
    const char* fault;
    // Zero means that the size of the map is not checked for this case, not that the map must be
    // empty.
    std::size_t ranges;
    std::size_t calls;
    bool reported;
  } cases[] = {
      {"fault map-remarks always", 0, 5, true},   // stops at 500 entries
      {"fault no-map always", 0, 1, true},
      {"fault map-overcount always", 100, 1, false},  // the count is clipped to the array
  };
  for (const Case& c : cases) {
    ConnectedWrapper connected(1);
    connected.library.Configure(std::string(c.fault) + "\n");
    // The return value is left unchecked; the cases are judged by the number of calls, the map and
    // the reports.
    connected.wrapper.Connect();
    std::size_t calls = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& line : connected.library.Journal()) calls += line.rfind("DiMemoryGetMap", 0) == 0;
    EXPECT_EQ(calls, c.calls) << c.fault;
    if (c.ranges) {
      EXPECT_EQ(connected.wrapper.MemoryMap().size(), c.ranges) << c.fault;
    }
    const std::vector<std::string> reports = connected.Reports();
    EXPECT_EQ(!reports.empty(), c.reported) << c.fault;
  }
}

// Counts how deep the lock is held and never blocks, so one thread can play both the holder and
// the callback.
struct CountedLock : TdGdiApi::DriverLock {
  // The test sets this directly to pretend that the calling thread already holds the lock once or
  // twice.
  int held = 0;
  // The depth seen inside the resolver, one entry per lookup.
  std::vector<int> heldDuringResolve;
  int HeldByCallingThread() const override { return held; }
  void Lock() override { ++held; }
  void Unlock() override { --held; }
};

TEST(GdiSession, AddressTextCallbackCopiesOnlyWhatFitsAndLetsGoOfTheLock) {
  ConnectedWrapper connected(2);
  char text[8] = {};
  char* buffer = text;
  uint32_t result = 0;
  // With no resolver set the callback answers 5 and has no text to give.
  GdiWrapper::AddressTextCallback(0, gdi::MakeAddress(0x8000), 0, &buffer, sizeof text, &result);
  EXPECT_EQ(result, 5u) << "no resolver";

  CountedLock lock;
  connected.wrapper.SetDriverLock(&lock);
  // The two answers sit on either side of the limit of the 8-byte buffer: "main" needs 5 bytes
  // with its terminator, "12345678" needs 9.
  connected.wrapper.SetAddressTextResolver([&](uint64_t address) {
    lock.heldDuringResolve.push_back(lock.held);
    return address == 0x8000 ? std::string("main") : std::string("12345678");
  });
  // Held once, the lock is released around the resolver, which therefore sees depth 0, and is
  // taken again afterwards.
  lock.held = 1;
  GdiWrapper::AddressTextCallback(0, gdi::MakeAddress(0x8000), 0, &buffer, sizeof text, &result);
  EXPECT_EQ(result, 0u);
  EXPECT_STREQ(text, "main");
  // Clears "main", so that the empty string checked below shows that nothing was copied and is not
  // a leftover. The result is 0 even though the text did not fit.
  std::fill(std::begin(text), std::end(text), 0);
  // Held twice, one release would not free the lock, so the callback leaves it alone: the resolver
  // sees 2, and 2 remains at the end.
  lock.held = 2;
  GdiWrapper::AddressTextCallback(0, gdi::MakeAddress(0x8001), 0, &buffer, sizeof text, &result);
  EXPECT_EQ(result, 0u);
  EXPECT_STREQ(text, "") << "a text of exactly the buffer size is not copied";
  EXPECT_THAT(lock.heldDuringResolve, ElementsAre(0, 2)) << "released only when held once";
  EXPECT_EQ(lock.held, 2);
  // The lock is declared after the connection and so is destroyed first; the wrapper must not keep
  // a pointer to it.
  connected.wrapper.SetDriverLock(nullptr);
}

TEST(GdiSession, VersionAndLibraryTexts) {
  ConnectedWrapper connected(2);
  EXPECT_EQ(connected.wrapper.GetVersionText(), "GDI Version 2.4.6");
  EXPECT_EQ(connected.wrapper.GetLibraryText(), "Stand-in debug library, emulator");
  // Each hexadecimal digit becomes one part of the version, so 0x123 reads as 1.2.3. The text
  // changes only after Connect has asked the library again.
  connected.library.Configure("version 0x123\n");
  connected.wrapper.Connect();
  EXPECT_EQ(connected.wrapper.GetVersionText(), "GDI Version 1.2.3");
}

// The second argument is what result 5 turns into, here 10. Result 7 becomes -2, the hard failure,
// and the other nonzero results tried here become -1, up to the largest 32-bit value.
TEST(GdiSession, MapResultTurnsLibraryResultsIntoDriverCodes) {
  const struct {
    uint32_t result;
    int16_t code;
  } cases[] = {{0, 0}, {5, 10}, {7, -2}, {1, -1}, {0xFFFFFFFF, -1}};
  for (const auto& c : cases) EXPECT_EQ(GdiWrapper::MapResult(c.result, 10), c.code) << c.result;
}

TEST(GdiSession, CallLogRecordsEachCallBeforeIt) {
  const std::string path = testing::TempDir() + "gdi-call.log";
  StandInLibrary library("stm_swim.dll");
  {
    // The wrapper ends with this block, before the log is read back, so the file is complete and
    // closed by then.
    GdiWrapper wrapper(0);
    wrapper.OpenLog(path);
    ASSERT_EQ(wrapper.Open("STM8S208RB", 0), 0);
    ASSERT_TRUE(wrapper.Connect());
    // 2048 bytes make two chunks of 1024, at 0x8000 and 0x8400, and therefore two write lines
    // between the init and terminate passes.
    ASSERT_EQ(wrapper.Download({{0x8000, std::vector<uint8_t>(2048, 0x9D)}}), 0);
    uint32_t value = 0;
    // No register has the id 9, so the log gets the call and then its failure, with "?" in place
    // of the register's name.
    wrapper.ReadRegister(9, value);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  // Matches a stamp in the style of ctime, such as "Mon Jan  5 09:08:07 2026: ". The day may be
  // padded with a space, which is why its class allows one.
  const std::regex stamp("^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: ");
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    lines.push_back(std::regex_replace(line, stamp, "TIME: "));
  }
  // The library is loaded already (by the test), so its features are read while opening.
  EXPECT_THAT(lines, ElementsAre("TIME: Log started", "TIME: DiGdiGetFeatures()",
                                 "TIME: DiGdiOpen(VersionH = 294, VersionL = 294, Parameters = -stlink3 -mcuname STM8S208RB)",
                                 "TIME: DiGdiInitIO(DeviceFile = usb://usb)", "TIME: DiGdiVersion()",
                                 "TIME: DiGdiGetFeatures()", "TIME: DiGdiInitRegisterMap()",
                                 "TIME: DiGdiSetConfig(Mcu = STM8S208RB)", "TIME: DiMemoryGetMap(Size = 100)",
                                 "TIME: DiMemoryDownload(Pass = DL_DNLD_INIT)",
                                 "TIME: DiMemoryDownload(Pass = DL_DNLD_WRITE, Address = 0x8000, Bytes 1024)",
                                 "TIME: DiMemoryDownload(Pass = DL_DNLD_WRITE, Address = 0x8400, Bytes 1024)",
                                 "TIME: DiMemoryDownload(Pass = DL_DNLD_TERMINATE)", "TIME: DiRegisterRead(Id = 9)",
                                 "TIME: Failed to read register ?: no register with id 9"));
  std::remove(path.c_str());
}

// A held log keeps its lines, in order and with their times, until its file is opened;
// a dropped one writes nothing and logs nothing more.
TEST(GdiSession, AHeldLogIsWrittenWholeOrNotAtAll) {
  const std::string path = testing::TempDir() + "gdi-held.log";
  // A file left by an earlier run would make the check that nothing has been written yet fail.
  std::remove(path.c_str());
  StandInLibrary library("stm_swim.dll");
  {
    GdiWrapper wrapper(0);
    wrapper.HoldLog();
    EXPECT_TRUE(wrapper.IsLogHeld());
    ASSERT_EQ(wrapper.Open("STM8S208RB", 0), 0);
    ASSERT_TRUE(wrapper.Connect());
    // The library has been opened and connected by now, but the lines are still only in memory.
    EXPECT_FALSE(std::ifstream(path).good());
    // Opening writes the held lines first and ends the holding; calls made from here on go
    // straight to the file.
    wrapper.OpenLog(path);
    EXPECT_FALSE(wrapper.IsLogHeld());
    uint32_t value = 0;
    wrapper.ReadRegister(9, value);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  // The colons inside the time have no space after them, so the first ": " is the end of the
  // stamp.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(": ") + 2));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "Log started");
  // The held log already begins with this line; opening the file must not add a second one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Log started"), 1);
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith("DiGdiOpen(")));
  EXPECT_EQ(lines.back(), "Failed to read register ?: no register with id 9");
  std::remove(path.c_str());

  GdiWrapper dropped(0);
  dropped.HoldLog();
  dropped.DropHeldLog();
  // This call comes after the drop, so it is neither kept nor written later: the file opened next
  // holds its own first line and nothing else.
  ASSERT_EQ(dropped.Open("STM8S208RB", 0), 0);
  dropped.OpenLog(path);
  std::ifstream fresh(path);
  std::string only;
  std::getline(fresh, only);
  EXPECT_THAT(only, testing::EndsWith(": Log started"));
  EXPECT_FALSE(std::getline(fresh, only));
  std::remove(path.c_str());
}

TEST(GdiSession, UnwritableLogIsReportedAndLeftOff) {
  GdiWrapper wrapper(2);
  KeptReports reports;
  {
    GdiWrapper::MessageCollector collector(wrapper, reports);
    // The folder does not exist, so the file cannot be created. OpenLog does not throw; the
    // failure reaches the collector like any other report.
    wrapper.OpenLog("/nonexistent/folder/gdi.log");
  }
  EXPECT_THAT(reports.texts, ElementsAre("Failed to open log file /nonexistent/folder/gdi.log"));
}

// Collectors nest. A report made while both are alive reaches both, so the outer one ends with all
// three texts and the inner one with "two" alone. After the last collector has gone, a report is
// dropped without an error.
TEST(GdiSession, CollectorsHandOverInRegistrationOrder) {
  GdiWrapper wrapper(2);
  KeptReports outer, inner;
  {
    GdiWrapper::MessageCollector first(wrapper, outer);
    wrapper.ReportError("one");
    {
      GdiWrapper::MessageCollector second(wrapper, inner);
      wrapper.ReportError("two");
    }
    EXPECT_THAT(inner.texts, ElementsAre("two"));
    wrapper.ReportError("three");
  }
  EXPECT_THAT(outer.texts, ElementsAre("one", "two", "three"));
  wrapper.ReportError("to nobody");
  EXPECT_EQ(outer.texts.size(), 3u);
}

// Connect answers false when no library was opened, while a target operation such as Run throws,
// since it has nothing to call.
TEST(GdiSession, OperationsWithoutALibraryFailLoudly) {
  GdiWrapper wrapper(1);
  EXPECT_FALSE(wrapper.Connect());
  EXPECT_THROW(wrapper.Run(), std::logic_error);
}

}  // namespace
