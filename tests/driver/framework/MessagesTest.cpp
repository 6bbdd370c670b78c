// Where the driver's messages, warnings and errors go in each run mode, the
// queue that holds them back, and the message format that fills their texts.
#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <map>
#include <thread>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The tests send texts through the driver's reporting functions and check where each comes out:
// the platform journal for boxes, the log for what the kernel received, or captured standard
// error. InMode binds the driver first, then picks the run mode and the box caption; the test of
// early reports leaves the binding out. The queue tests switch queueing on, report, switch it off
// and flush, in that order. The suites at the end work without the fixture and check text
// formatting and the string resources.
class MessagesTest : public FrameworkTest {
protected:
  void InMode(UsingMode mode) {
    Bind();
    platform::orvikcore::SetUsingMode(mode);
    SetMessageCaption("Simulator");
  }
};

TEST_F(MessagesTest, WarningGoesToBoxAndLogInTheIdeToLogInteractiveAndToStandardErrorInBatch) {
  // One text with a line break comes out in three forms: the journal shows the break escaped, the
  // log has a space in its place, and standard error keeps it and gets another at the end.
  const struct {
    UsingMode mode;
    std::vector<std::string> journal;
    std::vector<std::string> log;
    const char* standardError;
  } cases[] = {
      {UsingMode::Ide,
       {"MessageBoxA [Simulator] Warning: low\\nbattery (0x12030) -> 1"},
       {"debug log warning: Warning: low battery"},
       ""},
      {UsingMode::Interactive, {}, {"debug log warning: Warning: low battery"}, ""},
      {UsingMode::Batch, {}, {}, "Warning: low\nbattery\n"},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh start: the batch row expects an empty log although the interactive
    // row before it has written an entry.
    SetUp();
    InMode(c.mode);
    // The test framework allows one capture of standard error at a time, so it is ended by reading
    // it before the next case begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportWarning("low\nbattery"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.standardError);
    EXPECT_EQ(platform::JournalTake(), c.journal);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(MessagesTest, MessagesAreDroppedOutsideInteractiveModes) {
  InMode(UsingMode::Batch);
  testing::internal::CaptureStderr();
  PostMessageText("lost");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(MessagesTest, QueuedWarningsAndMessagesWaitForTheFlush) {
  InMode(UsingMode::Ide);
  SetQueueMessages(true);
  SetQueueWarnings(true);
  PostMessageText("first");
  ReportWarning("second");
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(platform::JournalTake(), IsEmpty()) << "a queued warning shows no box";
  SetQueueMessages(false);
  SetQueueWarnings(false);
  // The flush answers true when it had something to deliver and false on an empty queue, as the
  // second call shows. The queued warning keeps its "Warning: " prefix but arrives as a message
  // entry, not as a warning entry.
  EXPECT_TRUE(FlushQueuedMessages());
  EXPECT_THAT(log, ElementsAre("debug log message: first", "debug log message: Warning: second"));
  EXPECT_FALSE(FlushQueuedMessages());
}

TEST_F(MessagesTest, ReportsFromWorkerThreadsAllReachTheQueue) {
  InMode(UsingMode::Interactive);
  SetQueueMessages(true);
  std::vector<std::thread> workers;
  // Four threads with 250 posts each make the 1000 entries expected below; a post lost to a race
  // would lower the count.
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < 250; ++i) PostMessageText("worker " + std::to_string(t));
    });
  // The flush must come after the joins, or late posts could miss it.
  for (std::thread& worker : workers) worker.join();
  SetQueueMessages(false);
  FlushQueuedMessages();
  EXPECT_EQ(log.size(), 1000u);
}

TEST_F(MessagesTest, UserErrorReportsAndThrowsItsCode) {
  InMode(UsingMode::Ide);
  try {
    // The report goes out before the throw, so box and log entry already exist when the exception
    // is caught. FAIL is reached when nothing was thrown.
    RaiseDriverError(2, "no such file");
    FAIL();
  } catch (const DbuErrorException& error) {
    EXPECT_EQ(error.Code(), 2);
  }
  EXPECT_THAT(platform::JournalTake(), ElementsAre("MessageBoxA [Simulator] User error: no such file (0x12010) -> 1"));
  EXPECT_THAT(log, ElementsAre("debug log error: User error: no such file"));
}

TEST_F(MessagesTest, PrintfReportsAreNotCutOff) {
  InMode(UsingMode::Interactive);
  std::string longText(5000, 'x');
  // The number stands behind the 5000 characters, so a text cut at some buffer size would lack the
  // "|7" at its end.
  PrintfMessage("%s|%d", longText.c_str(), 7);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "debug log message: " + longText + "|7");
}

TEST_F(MessagesTest, DontAskWarningUsesTheFrameworkBoxWithItsCategory) {
  InMode(UsingMode::Ide);
  ReportWarningDontAsk("SimWarn", "careful");
  // The brackets are empty here: the caption set by InMode appears in the MessageBoxA entries but
  // not in this box.
  EXPECT_THAT(platform::JournalTake(),
              ElementsAre("IfMessageBox [] Warning: careful (0x4000030, don't ask again: SimWarn) -> 1"));
  EXPECT_THAT(log, ElementsAre("debug log warning: Warning: careful"));
}

TEST_F(MessagesTest, ReportsBeforeBindingGoToStandardErrorInsteadOfTheKernel) {
  // Bind is left out. In this mode a bound driver writes messages to the kernel's log.
  platform::orvikcore::SetUsingMode(UsingMode::Interactive);
  testing::internal::CaptureStderr();
  PostMessageText("early");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "early\n");
}

TEST(MessageFormatTest, FillsNumberedAndPrintfPlaceholdersAndNeverThrows) {
  // The edges: a placeholder without an argument becomes empty, a surplus argument is dropped, and
  // a lone percent sign stays. After %1 one of the two quotes vanishes with the placeholder, while
  // %% gives a plain percent sign and keeps both quotes. A number instead of a text is looked up
  // as a string resource, and an unknown one becomes a text that names it.
  const struct {
    std::string rendered;
    const char* expected;
  } cases[] = {
      {MessageFormat("Warning: %1%").Str(), "Warning: "},
      {(MessageFormat("Warning: %1%") % "a" % "b").Str(), "Warning: a"},
      {(MessageFormat("%2% before %1%") % "one" % 2).Str(), "2 before one"},
      {(MessageFormat("%d items in %s") % 3 % std::string("x")).Str(), "3 items in x"},
      {(MessageFormat(L"wide %1%") % std::wstring(L"text")).Str(), "wide text"},
      {(MessageFormat("100%") % 1).Str(), "100%"},
      {(MessageFormat("'%1'' is bad, '%%1'' is not") % "x").Str(), "'x' is bad, '%1'' is not"},
      {MessageFormat(25672u).Str(), "Warning: "},
      {MessageFormat(99999u).Str(), "<99999 (failed: LoadStrW)>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rendered, c.expected);
}

TEST(ResourceTextTest, LoadsTheLibrarysStringsAndNamesTheMissingOnes) {
  EXPECT_EQ(LoadResourceString(25674), "Fatal error: %1% \n\nSession aborted!");
  EXPECT_EQ(LoadResourceString(21610), "API version mismatch") << "found along the resource chain";
  // A missing string is neither an exception nor an empty text. The name in it tells the loaders
  // apart: LoadStr here, LoadStrW when MessageFormat does the lookup.
  EXPECT_EQ(LoadResourceString(99999), "<99999 (failed: LoadStr)>");
  std::string failed;
  FormatFailedValue(failed, 5, "Open", 3);
  EXPECT_EQ(failed, "<5 (failed: Open, 3)>");
}

// A number given twice hides the later text: every lookup finds the first.
TEST(ResourceTextTest, TheLibrarysTableGivesEveryNumberOnce) {
  // With DBU_STRING reduced to its first argument, the included table becomes a plain list of its
  // numbers.
  const unsigned ids[] = {
#define DBU_STRING(id, text) id,
#include "driver/framework/DbuStrings.def"
#undef DBU_STRING
  };
  std::map<unsigned, int> counts;
  for (unsigned id : ids) ++counts[id];
  // EXPECT lets the loop go on, so one run reports each repeated number.
  for (const auto& [id, count] : counts) EXPECT_EQ(count, 1) << "string " << id;
}

}  // namespace
