// Delivery: counting, the queue of texts waiting for output, the error limit, delivery modes,
// handlers and listeners that step aside, and the summary with its exit status.
#include "tests/compiler_core/diag/ConsoleFixture.h"

namespace {

// Drives a console from report to delivery and checks what the recording handler, added listeners
// and the standard stream receive. Warn and Error feed the console, Summary returns the closing
// text with the exit status, and Kinds reduces the record to its order. Texts wait in a queue
// until BeginImmediateOutput or a diagnostic lets them out, so handlers and listeners are set up
// before that point. Messages that stop the run leave as MsConsoleException.
class MsConsoleDelivery : public ConsoleFixture {
protected:
  void Warn(uint16_t number = 1) { console.ReportStrings(MsConsole::kWarning, Zz(number), {}, "w", ""); }
  void Error() { console.ReportStrings(MsConsole::kError, Zz(2), {}, "e", ""); }

  std::string Summary(int& status) {
    std::ostringstream text;
    status = console.PrintSummary(text);
    return text.str();
  }

  std::vector<MsMessageKind> Kinds() const {
    std::vector<MsMessageKind> kinds;
    for (const Delivered& d : recorder.delivered) kinds.push_back(d.kind);
    return kinds;
  }
};

TEST_F(MsConsoleDelivery, SummaryAndExitStatus) {
  console.BeginImmediateOutput();
  Warn();
  Warn();
  int status = -1;
  EXPECT_EQ(Summary(status), "\nErrors: none\nWarnings: 2\n");
  EXPECT_EQ(status, 0);
  // Two warnings leave the status at 0 until this switch makes them count, which gives 1. The
  // later error raises it to 2, and printing the summary repeatedly does not reset the counts.
  console.SetWarningsAffectExitCode(true);
  Summary(status);
  EXPECT_EQ(status, 1);
  Error();
  EXPECT_EQ(Summary(status), "\nErrors: 1\nWarnings: 2\n");
  EXPECT_EQ(status, 2);
}

TEST_F(MsConsoleDelivery, ErrorLimitStopsAfterTheLastAllowedError) {
  console.BeginImmediateOutput();
  console.SetErrorLimit(3);
  Error();
  Error();
  // The third error is still delivered and counted; then the limit text follows and the exception
  // is thrown. That makes four records, with the limit text at index 3.
  EXPECT_THROW(Error(), MsConsoleException);
  ASSERT_EQ(recorder.delivered.size(), 4u);
  EXPECT_EQ(recorder.delivered[3].kind, MsMessageKind::ImmediateText);
  EXPECT_EQ(recorder.delivered[3].text, "Error limit reached\n\n");
  int status;
  EXPECT_EQ(Summary(status), "\nErrors: 3\nWarnings: none\n");
  EXPECT_EQ(status, 2);
}

TEST_F(MsConsoleDelivery, NoLimitWithZero) {
  console.BeginImmediateOutput();
  // Zero switches the limit off instead of allowing no errors at all.
  console.SetErrorLimit(0);
  for (int i = 0; i < 150; ++i) Error();
  EXPECT_EQ(console.ErrorCount(), 150u);
}

TEST_F(MsConsoleDelivery, TextsWrittenBeforeOutputStartsComeOutFirstInOrder) {
  // One write holding two lines becomes two queued messages, split after each newline, and the
  // warning pushes both out ahead of itself.
  console.OutputStream() << "sign-on\nsecond line\n";
  EXPECT_TRUE(recorder.delivered.empty());
  Warn();
  ASSERT_EQ(recorder.delivered.size(), 3u);
  EXPECT_EQ(recorder.delivered[0].text, "sign-on\n");
  EXPECT_EQ(recorder.delivered[1].text, "second line\n");
  EXPECT_EQ(recorder.delivered[2].kind, MsMessageKind::Warning);
}

// Command files are notified before the dependency lists exist; a diagnostic in between
// must not take the notifications out of the queue before the lists are listening.
TEST_F(MsConsoleDelivery, EarlyDependenciesWaitForOutputToStart) {
  console.ReportDependency("opts");
  console.OutputStream() << "sign-on\n";
  Warn();
  RecordingHandler dependencyList;
  console.AddListener(&dependencyList);
  console.BeginImmediateOutput();
  ASSERT_EQ(dependencyList.delivered.size(), 1u);
  EXPECT_EQ(dependencyList.delivered[0].kind, MsMessageKind::Dependency);
  EXPECT_EQ(dependencyList.delivered[0].text, "opts\n");
  // The dependency was queued first but arrives last: the warning released the sign-on text and
  // left the notification waiting.
  ASSERT_EQ(Kinds(), (std::vector<MsMessageKind>{MsMessageKind::InfoText, MsMessageKind::Warning,
                                                 MsMessageKind::Dependency}));
  // The console belongs to the fixture and outlives this local listener, so the listener is taken
  // off before it goes out of scope.
  console.RemoveListener(&dependencyList);
}

TEST_F(MsConsoleDelivery, SilentDropsInformationalTextsButNotDiagnostics) {
  // This text is still queued when silence is switched on, and it is dropped like the one sent
  // afterwards.
  console.InfoText("before");
  console.SetSilent(true);
  console.BeginImmediateOutput();
  console.InfoText("after");
  console.ImmediateText("immediate");
  Warn();
  EXPECT_EQ(Kinds(), (std::vector{MsMessageKind::ImmediateText, MsMessageKind::Warning}));
  // The summary is written to the console's own stream here, so silence swallows it too and the
  // count stays at 2.
  console.PrintSummary(console.OutputStream());
  EXPECT_EQ(Kinds().size(), 2u);
}

TEST_F(MsConsoleDelivery, EmptyTexts) {
  console.BeginImmediateOutput();
  console.InfoText("");
  console.HandlerText("");
  console.ReportDependency("");
  // Of the three empty texts a single one gets through, and it arrives as a bare newline.
  ASSERT_EQ(recorder.delivered.size(), 1u);
  EXPECT_EQ(recorder.delivered[0].text, "\n");
}

TEST_F(MsConsoleDelivery, QuietModeDeliversOnlyStoppingMessages) {
  console.BeginImmediateOutput();
  console.SetDeliveryMode(MsConsole::kQuiet);
  Warn();
  // A warning held back in quiet mode is not counted either, so it cannot affect the summary or
  // the exit status.
  EXPECT_EQ(console.WarningCount(), 0u);
  EXPECT_TRUE(recorder.delivered.empty());
  EXPECT_THROW(console.ReportStrings(MsConsole::kFatalError, Zz(2), {}, "f", ""), MsConsoleException);
  EXPECT_EQ(Kinds(), std::vector{MsMessageKind::FatalError});
  int status;
  Summary(status);
  EXPECT_EQ(status, 2);
}

TEST_F(MsConsoleDelivery, EscalateModeTurnsAWarningIntoAnInternalError) {
  console.BeginImmediateOutput();
  console.SetDeliveryMode(MsConsole::kEscalate);
  EXPECT_THROW(Warn(), MsConsoleException);
  EXPECT_EQ(Kinds(), std::vector{MsMessageKind::InternalError});
  int status;
  // After an internal error the summary is empty and the status is 3, above the 2 given for
  // ordinary and fatal errors.
  EXPECT_EQ(Summary(status), "");
  EXPECT_EQ(status, 3);
}

TEST_F(MsConsoleDelivery, InternalErrorTextAndStatus) {
  console.BeginImmediateOutput();
  EXPECT_THROW(console.InternalError("Where", "what"), MsConsoleException);
  ASSERT_EQ(recorder.delivered.size(), 1u);
  EXPECT_EQ(recorder.delivered[0].text, "[Where]: what\n");
}

// Records the message and then throws with the flag set. The console takes this as a wish to be
// dropped, not as a stop, so the exception does not reach the caller of Warn.
class DroppingHandler : public RecordingHandler {
public:
  void Message(const MsMessage& message) override {
    RecordingHandler::Message(message);
    throw MsConsoleException{true};
  }
};

TEST_F(MsConsoleDelivery, ADroppedListenerGetsNoMoreMessagesAndTheOthersGoOn) {
  DroppingHandler dropping;
  RecordingHandler after;
  console.AddListener(&dropping);
  console.AddListener(&after);
  console.BeginImmediateOutput();
  Warn();
  Warn();
  EXPECT_EQ(dropping.delivered.size(), 1u);
  // The throw must not cut the round short: this listener gets the first warning as well as the
  // second.
  EXPECT_EQ(after.delivered.size(), 2u);
}

TEST_F(MsConsoleDelivery, ADroppedHandlerIsReplacedByTheStandardOne) {
  DroppingHandler dropping;
  console.SetMessageHandler(&dropping);
  console.BeginImmediateOutput();
  Warn();
  // Number 3 tells the two warnings apart. The first is not repeated for the standard handler
  // after the drop, so its stream holds the second alone.
  Warn(3);
  EXPECT_EQ(dropping.delivered.size(), 1u);
  EXPECT_EQ(standardStream.str(), "Warning[Zz003]: third\n");
}

// A handler that reports a stopping message while a stopping message is being handed out.
class ReportingHandler : public RecordingHandler {
public:
  explicit ReportingHandler(MsConsole& console) : console_(console) {}
  void Message(const MsMessage& message) override {
    RecordingHandler::Message(message);
    if (message.Kind() == MsMessageKind::FatalError && !reported_) {
      // Set before the call, because InternalError can leave by exception and a line after it
      // would not run.
      reported_ = true;
      console_.InternalError("Nested", "report");
    }
  }

private:
  MsConsole& console_;
  bool reported_ = false;
};

TEST_F(MsConsoleDelivery, ANestedStoppingMessageMakesTheHandlerStepAside) {
  ReportingHandler reporting(console);
  console.SetMessageHandler(&reporting);
  console.BeginImmediateOutput();
  EXPECT_THROW(console.ReportStrings(MsConsole::kFatalError, Zz(2), {}, "f", ""), MsConsoleException);
  ASSERT_EQ(reporting.delivered.size(), 1u);
  EXPECT_EQ(reporting.delivered[0].kind, MsMessageKind::FatalError);
  // The nested report waits in the queue and reaches the standard handler at the next delivery.
  EXPECT_EQ(standardStream.str(), "");
  // A warning does not stop the run by itself. Delivery hands out the queued internal error first,
  // and that one throws, so no warning line appears in the stream.
  EXPECT_THROW(Warn(), MsConsoleException);
  EXPECT_EQ(standardStream.str(), "Internal error: [Nested]: report\nFatal error detected, aborting.\n");
  EXPECT_EQ(reporting.delivered.size(), 1u);
}

TEST_F(MsConsoleDelivery, OutOfMemoryIsPreparedAndHandedOutDirectly) {
  // Output has not been started and no exception is expected: the message reaches the handler at
  // once and control returns here.
  console.ReportOutOfMemory();
  ASSERT_EQ(recorder.delivered.size(), 1u);
  EXPECT_EQ(recorder.delivered[0].kind, MsMessageKind::OutOfMemory);
  EXPECT_EQ(recorder.delivered[0].text, "Out of memory\n");
}

}  // namespace
