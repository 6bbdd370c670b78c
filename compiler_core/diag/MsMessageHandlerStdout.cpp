// Dispatch of each message kind to the formatter operation that prints it.
#include "compiler_core/diag/MsMessageHandlerStdout.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/diag/MsMessageFormatter.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

class StdoutVisitor : public MsMessage::Visitor {
public:
  StdoutVisitor(const MsMessage& message, MsMessageFormatter& formatter, std::ostream& stream)
      : message_(message), formatter_(formatter), stream_(stream) {}

  void VisitInternalError() override { formatter_.WriteInternalError(message_, stream_); }
  // Written with the C library so that reporting exhausted memory allocates nothing.
  void VisitOutOfMemory() override { std::fputs("Out of memory\n", stderr); }
  void VisitFatalError() override { formatter_.WriteDiagnostic(message_, stream_); }
  void VisitCommandLineError() override { formatter_.WriteCommandLineError(message_, stream_); }
  void VisitError() override { formatter_.WriteDiagnostic(message_, stream_); }
  void VisitWarning() override { formatter_.WriteDiagnostic(message_, stream_); }
  void VisitRemark() override { formatter_.WriteDiagnostic(message_, stream_); }
  void VisitInfoText() override { formatter_.WritePlainText(message_, std::cout); }
  void VisitImmediateText() override { formatter_.WritePlainText(message_, std::cout); }
  void VisitHandlerText() override { formatter_.WritePlainText(message_, stream_); }
  void VisitDependency() override {}
  void VisitOutputFile() override {}
  void VisitIncludeFile() override {}

private:
  const MsMessage& message_;
  MsMessageFormatter& formatter_;
  std::ostream& stream_;
};

}  // namespace

// A diagnostic is composed first and then written whole: standard error is unbuffered, so
// writing it as the formatter produces it would cost a system call per character, and
// another process writing to the same terminal could split it.
void MsMessageHandlerStdout::Message(const MsMessage& message) {
  MsMessageFormatter& formatter = MsConsole::Instance().Formatter();
  std::ostringstream text;
  StdoutVisitor visitor(message, formatter, text);
  message.Visit(visitor);
  if (message.StopsRun()) formatter.WriteFatalStop(text);
  if (text.tellp() > 0) {
    *stream_ << text.view();
    stream_->flush();
  }
}
