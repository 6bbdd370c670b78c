// Message creation and delivery: counting, the delivery queue, the handlers and listeners,
// the error limit, internal errors, exhausted memory, stop requests and the summary.
#include "compiler_core/diag/MsConsoleConcrete.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/diag/MsMessageHandlerStdout.h"
#include "compiler_core/diag/WtConsoleAgent.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

// What delivering a message does to the counters.
enum class Category { kNone, kAbort, kError, kWarning, kInformational, kImmediate, kHandlerText };

// Several kinds share a category: a discretionary error counts like any other error, while remarks
// and file notifications touch no counter.
Category CategoryOf(MsMessageKind kind) {
  switch (kind) {
    case MsMessageKind::InternalError:
    case MsMessageKind::OutOfMemory: return Category::kAbort;
    case MsMessageKind::FatalError:
    case MsMessageKind::CommandLineError:
    case MsMessageKind::Error:
    case MsMessageKind::DiscretionaryError: return Category::kError;
    case MsMessageKind::Warning: return Category::kWarning;
    case MsMessageKind::InfoText: return Category::kInformational;
    case MsMessageKind::ImmediateText: return Category::kImmediate;
    case MsMessageKind::HandlerText: return Category::kHandlerText;
    case MsMessageKind::Remark:
    case MsMessageKind::Dependency:
    case MsMessageKind::OutputFile:
    case MsMessageKind::IncludeFile: return Category::kNone;
  }
  return Category::kNone;
}

bool driven_by_environment = false;

}  // namespace

void MsSetDrivenByEnvironment() { driven_by_environment = true; }
bool MsIsDrivenByEnvironment() { return driven_by_environment; }

MsConsole::ApplicationInterface& MsConsoleConcrete::Application() {
  if (!application_) {
    // Without a composer no message can be formed, not even the report of this failure.
    std::fputs("Internal error: the message console has no application interface\n", stderr);
    std::abort();
  }
  return *application_;
}

// A suppressed level has no kind, so callers must sort it out first, as CreateMessage does.
MsMessageKind MsConsoleConcrete::KindOfLevel(Level level) {
  switch (level) {
    case kFatalError: return MsMessageKind::FatalError;
    case kCommandLineError: return MsMessageKind::CommandLineError;
    case kError: return MsMessageKind::Error;
    case kDiscretionaryError: return MsMessageKind::DiscretionaryError;
    case kWarning: return MsMessageKind::Warning;
    case kRemark: return MsMessageKind::Remark;
    case kSuppressed: break;
  }
  FatalGeneralError("Unknown message level");
}

// Answers null for a suppressed message, before any text is composed; otherwise the caller owns
// the result and normally passes it to SendMessage.
MsMessage* MsConsoleConcrete::CreateMessage(Level level, MsgId id, const DiSourceRange& range,
                                            const MsMessageArgs& args) {
  Level effective = EffectiveLevel(level, id, range);
  if (effective == kSuppressed) return nullptr;
  MsMessageKind kind = KindOfLevel(effective);
  MsMessageContentInterface* content = Application().CreateContent(MessageText(id), range.Start(), args);
  return new MsMessage(kind, id, range, MsMessageContentRef(content, 0));
}

void MsConsoleConcrete::AddContinuation(MsMessage& message, MsgId id, const MsMessageArgs& args, uint32_t indent) {
  MsMessageContentInterface* content = Application().CreateContent(MessageText(id), DiSourcePosition(), args);
  message.AddContent(MsMessageContentRef(content, indent));
}

// A suppressed message arrives at SendMessage as null, which still delivers what is queued and
// checks the error limit.
void MsConsoleConcrete::Report(Level level, MsgId id, const DiSourceRange& range, const MsMessageArgs& args) {
  SendMessage(CreateMessage(level, id, range, args));
}

void MsConsoleConcrete::ReportStrings(Level level, MsgId id, const DiSourceRange& range, const std::string& string1,
                                      const std::string& string2) {
  Report(level, id, range, MsMessageArgs::FromStrings(string1, string2));
}

void MsConsoleConcrete::ReportSymbols(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol1,
                                      const PaSymbol* symbol2) {
  Report(level, id, range, MsMessageArgs::FromSymbols(symbol1, symbol2));
}

void MsConsoleConcrete::ReportTypes(Level level, MsgId id, const DiSourceRange& range, const PaType* type1,
                                    const PaType* type2) {
  Report(level, id, range, MsMessageArgs::FromTypes(type1, type2));
}

void MsConsoleConcrete::ReportStringSymbol(Level level, MsgId id, const DiSourceRange& range,
                                           const std::string& text, const PaSymbol* symbol) {
  Report(level, id, range, MsMessageArgs::FromStringAndSymbol(text, symbol));
}

void MsConsoleConcrete::ReportSymbolType(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol,
                                         const PaType* type) {
  Report(level, id, range, MsMessageArgs::FromSymbolAndType(symbol, type));
}

void MsConsoleConcrete::CommandLineErrorWithString(MsgId id, const std::string& text) {
  ReportStringSymbol(kCommandLineError, id, DiSourceRange(), text, nullptr);
}

void MsConsoleConcrete::CommandLineError(MsgId id) {
  ReportSymbolType(kCommandLineError, id, DiSourceRange(), nullptr, nullptr);
}

void MsConsoleConcrete::SendMessage(MsMessage* message) {
  // Ownership is taken before delivery so that the message is freed even when Deliver throws to
  // stop the run; the queue holds its own copy.
  std::unique_ptr<MsMessage> owned(message);
  Deliver(owned.get());
}

MsMessage MsConsoleConcrete::MakeText(MsMessageKind kind, const std::string& text) {
  // The text travels as an argument of a fixed format, not as the format itself, so a path or line
  // of output is not read as a message text.
  MsMessageArgs args;
  args.AddString(text);
  return MsMessage(kind, MsgId(), DiSourceRange(), MsMessageContentRef(Application().CreateContent("%s", {}, args), 0));
}

void MsConsoleConcrete::QueueOrDeliverText(MsMessageKind kind, const std::string& text) {
  MsMessage message = MakeText(kind, text);
  if (outputStarted_) {
    Deliver(&message);
    return;
  }
  // Texts written before the console's options are known wait for the first delivery.
  queue_.push_back(std::move(message));
}

// Unlike the notifications below, an empty text is passed on, so a blank line written to the
// output stream is kept.
void MsConsoleConcrete::InfoText(const std::string& text) { QueueOrDeliverText(MsMessageKind::InfoText, text); }

void MsConsoleConcrete::HandlerText(const std::string& text) {
  if (!text.empty()) QueueOrDeliverText(MsMessageKind::HandlerText, text);
}

void MsConsoleConcrete::ReportDependency(const std::string& path) {
  if (!path.empty()) QueueOrDeliverText(MsMessageKind::Dependency, path);
}

void MsConsoleConcrete::ReportOutputFile(const std::string& path) {
  if (!path.empty()) QueueOrDeliverText(MsMessageKind::OutputFile, path);
}

void MsConsoleConcrete::ReportIncludeFile(const std::string& path) {
  if (!path.empty()) QueueOrDeliverText(MsMessageKind::IncludeFile, path);
}

// Goes straight to the handlers: it overtakes queued messages and ignores the silent setting, the
// delivery mode and whether output has started.
void MsConsoleConcrete::ImmediateText(const std::string& text) {
  DispatchToHandlers(MakeText(MsMessageKind::ImmediateText, text));
}

// Works in three stages: count and queue the message, hand out the queue in order, then check the
// error limit. Null skips the first stage. A stopping message or a reached limit leaves by
// MsConsoleException, so code after a call may not run.
void MsConsoleConcrete::Deliver(const MsMessage* message) {
  // Quiet mode drops a message before it is counted, unless it stops the run; the queue is still
  // handed out below.
  if (message && (message->StopsRun() || deliveryMode_ != kQuiet)) {
    Category category = CategoryOf(message->Kind());
    // Escalation turns even a warning or an informational text into an internal error. The copy
    // falls in the abort category, so the nested call does not escalate again.
    if (deliveryMode_ == kEscalate && category != Category::kAbort) {
      MsMessage escalated = message->WithKind(MsMessageKind::InternalError);
      Deliver(&escalated);
      return;
    }
    switch (category) {
      case Category::kAbort:
        aborted_ = true;
        if (application_) application_->NoteError();
        break;
      case Category::kError:
        ++errorCount_;
        if (application_) application_->NoteError();
        break;
      case Category::kWarning: ++warningCount_; break;
      case Category::kInformational:
        if (silent_) return;
        break;
      case Category::kNone:
      case Category::kImmediate:
      case Category::kHandlerText: break;
    }
    queue_.push_back(*message);
    // A handler reported a stopping message while another was being handed out: the nested
    // one stays queued and the handler is asked to step aside.
    if (message->StopsRun() && dispatchingStoppingMessage_) throw MsConsoleException{true};
  }

  while (!queue_.empty()) {
    // The message leaves the queue before it is handed out, because a handler may report another
    // one and so enter Deliver again; the nested call must not find this one still in front.
    MsMessage next = std::move(queue_.front());
    queue_.pop_front();
    // Texts queued before output started never passed the silent check above, so it is repeated
    // here.
    if (silent_ && CategoryOf(next.Kind()) == Category::kInformational) continue;
    if (!outputStarted_ && next.Kind() == MsMessageKind::Dependency) {
      earlyDependencies_.push_back(std::move(next));
      continue;
    }
    if (!next.StopsRun()) {
      DispatchToHandlers(next);
      continue;
    }
    dispatchingStoppingMessage_ = true;
    try {
      DispatchToHandlers(next);
    } catch (...) {
      // The flag must be cleared on this path too; left set, the next stopping message would be
      // mistaken for a nested one and throw a drop request.
      dispatchingStoppingMessage_ = false;
      throw;
    }
    dispatchingStoppingMessage_ = false;
    // DispatchToHandlers swallows an ordinary stop from a handler, so the run is stopped here,
    // once the handler and all listeners have had the message.
    throw MsConsoleException{};
  }

  if (errorLimit_ != 0 && errorCount_ >= errorLimit_) {
    // The limit is switched off before the throw, so that deliveries made while the run winds down
    // do not stop again. With a limit of 100, the 100th error is still handed out, then the notice
    // follows. The abort flag stays unset, so the summary is still written.
    errorLimit_ = 0;
    ImmediateText("Error limit reached\n");
    throw MsConsoleException{};
  }
}

// Hands the message to the one handler, then to each listener. A MsConsoleException without a drop
// request is absorbed, so one receiver cannot keep the message from the rest; other exceptions
// pass through.
void MsConsoleConcrete::DispatchToHandlers(const MsMessage& message) {
  try {
    handler_->Message(message);
  } catch (const MsConsoleException& stop) {
    if (stop.dropRequest) {
      // The standard handler is the last resort: when it asks to be dropped there is no
      // replacement, and the run stops.
      if (handler_ == &standardHandler_) throw MsConsoleException{};
      handler_ = &standardHandler_;
    }
  }
  for (size_t i = 0; i < listeners_.size();) {
    try {
      listeners_[i]->Message(message);
    } catch (const MsConsoleException& stop) {
      if (stop.dropRequest) {
        listeners_.erase(listeners_.begin() + ptrdiff_t(i));
        // The index stays put after an erase, since the next listener has moved into this slot:
        // dropping entry 1 of three brings entry 2 to index 1.
        continue;
      }
    }
    ++i;
  }
}

// The text is prefixed with its place, as in "[CoreUtil/General]: Unknown message level". The
// abort category lets it through quiet mode and keeps it from being escalated.
void MsConsoleConcrete::InternalErrorAt(const char* where, const std::string& text, const DiSourceRange& range) {
  MsMessageArgs args;
  args.AddString(std::string("[") + where + "]: " + text);
  MsMessage message(MsMessageKind::InternalError, MsgId(), range,
                    MsMessageContentRef(Application().CreateContent("%s", range.Start(), args), 0));
  Deliver(&message);
  std::abort();  // delivering an internal error always stops the run
}

void MsConsoleConcrete::InternalError(const char* where, const std::string& text) {
  InternalErrorAt(where, text, DiSourceRange());
}

void MsConsoleConcrete::SetApplicationInterface(ApplicationInterface* applicationInterface) {
  application_ = applicationInterface;
  // The out-of-memory message is built once, with the first interface that is set; later ones do
  // not rebuild it.
  if (outOfMemory_ || !application_) return;
  MsMessageArgs args;
  args.AddString("Out of memory");
  outOfMemory_.emplace(MsMessageKind::OutOfMemory, MsgId(), DiSourceRange(),
                       MsMessageContentRef(application_->CreateContent("%s", {}, args), 0));
}

void MsConsoleConcrete::ReportOutOfMemory() {
  // Deliver would copy the message into the queue and so need memory; going directly to the
  // handlers avoids that, and leaves the counters and the abort flag alone.
  if (outOfMemory_) DispatchToHandlers(*outOfMemory_);
}

// Answers false or throws, never true. Both flags are set: one selects exit status 4, the other
// holds back the summary.
bool MsConsoleConcrete::CheckStopRequest() {
  WtConsoleAgent* agent = WtConsoleAgent::Current();
  if (!agent || !agent->StopRequested()) return false;
  stoppedByRequest_ = true;
  aborted_ = true;
  throw MsConsoleException{};
}

void MsConsoleConcrete::BeginImmediateOutput() {
  // The flag has to be set before the delivery below, which would otherwise set the dependencies
  // aside again. They go to the front in their old order: A and B set aside with C queued come out
  // as A, B, C.
  outputStarted_ = true;
  queue_.insert(queue_.begin(), std::make_move_iterator(earlyDependencies_.begin()),
                std::make_move_iterator(earlyDependencies_.end()));
  earlyDependencies_.clear();
  Deliver(nullptr);
}

// The gravest outcome decides the exit status: 4 for a requested stop, 3 for an abort, 2 for
// errors, 1 for warnings. Two errors with five warnings give 2; five warnings alone give 0 unless
// one of the two warning switches is on.
int MsConsoleConcrete::PrintSummary(std::ostream& stream) {
  if (!aborted_) {
    stream << "\nErrors: ";
    if (errorCount_) stream << errorCount_; else stream << "none";
    stream << "\nWarnings: ";
    if (warningCount_) stream << warningCount_; else stream << "none";
    stream << '\n';
    stream.flush();
  }
  if (stoppedByRequest_) return 4;
  if (aborted_) return 3;
  if (errorCount_ > 0) return 2;
  if (warningCount_ > 0 && (MsIsDrivenByEnvironment() || warningsAffectExitCode_)) return 1;
  return 0;
}

// No put area is set up, so every character written arrives here. Writing "ab\ncd" sends "ab" as
// one text and keeps "cd" until its newline comes.
MsConsoleConcrete::ConsoleStreamBuf::int_type MsConsoleConcrete::ConsoleStreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::to_char_type(c) != '\n') {
    line_ += traits_type::to_char_type(c);
    return c;
  }
  // The line is taken out before the call because a handler may write to this stream again, and
  // those characters must start on an empty line.
  std::string line = std::move(line_);
  line_.clear();
  console_.InfoText(line);
  return c;
}
