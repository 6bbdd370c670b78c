// The layout of diagnostics: "file",line  Level[Tag]: text, preceded by the source line
// and its caret, with continuation lines indented by the text writer.
#include "compiler_core/diag/MsMessageFormatter.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/util/GeFreshBuf.h"
#include "compiler_core/util/GeFreshBufHolder.h"

#include <ostream>

namespace {

// Lays out messages on a stream. Each public Write method puts a holder on the stream and passes
// on to its DoWrite counterpart, which writes the source line, position and level word as its kind
// of message requires. Message texts all end up in WriteContentsAt, which continues from the
// column the stream has reached. Tags and source lines come from the console and its application
// interface.
constexpr uint16_t kUnlimitedWidth = 65535;

// The level word of a diagnostic kind; texts and notifications have none.
class LevelWordVisitor : public MsMessage::DefaultVisitor {
public:
  // Stays empty for each kind without an override, which includes internal errors and out of
  // memory.
  const char* word = "";
  void VisitFatalError() override { word = "Fatal error"; }
  void VisitCommandLineError() override { word = "Command line error"; }
  void VisitError() override { word = "Error"; }
  void VisitWarning() override { word = "Warning"; }
  void VisitRemark() override { word = "Remark"; }
};

}  // namespace

void MsMessageFormatter::WriteDiagnostic(const MsMessage& message, std::ostream& stream) {
  // The holder lives until the layout is finished, and within that time WriteContentsAt asks for
  // the stream's column.
  GeFreshBufHolder column(stream);
  DoWriteDiagnostic(message, stream);
}
void MsMessageFormatter::WriteDiagnosticNoSource(const MsMessage& message, std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWriteDiagnosticNoSource(message, stream);
}
void MsMessageFormatter::WriteCommandLineError(const MsMessage& message, std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWriteCommandLineError(message, stream);
}
void MsMessageFormatter::WriteInternalError(const MsMessage& message, std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWriteInternalError(message, stream);
}
void MsMessageFormatter::WritePlainText(const MsMessage& message, std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWritePlainText(message, stream);
}
void MsMessageFormatter::WriteTextOnly(const MsMessage& message, std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWriteTextOnly(message, stream);
}
void MsMessageFormatter::WriteFatalStop(std::ostream& stream) {
  GeFreshBufHolder column(stream);
  DoWriteFatalStop(stream);
}

// Calls the DoWrite variant and not the public method, so the tail is written under the holder
// already in place.
void MsMessageFormatter::DoWriteDiagnostic(const MsMessage& message, std::ostream& stream) {
  WriteSourceLine(message.Range(), stream);
  WritePosition(message.Range(), stream);
  DoWriteDiagnosticNoSource(message, stream);
}

void MsMessageFormatter::DoWriteDiagnosticNoSource(const MsMessage& message, std::ostream& stream) {
  LevelWordVisitor level;
  message.Visit(level);
  stream << level.word;
  // An identity without a tag gets no brackets. A warning with number 7 reads Warning, then the
  // table's prefix and 007 in brackets, then a colon and the text.
  if (message.Id().HasTag()) stream << '[' << MsConsole::Instance().TagText(message.Id()) << ']';
  stream << ": ";
  WriteText(message, stream);
}

void MsMessageFormatter::DoWriteCommandLineError(const MsMessage& message, std::ostream& stream) {
  // An error without a source range starts directly with its level word.
  if (!message.Range().IsEmpty()) {
    WriteSourceLine(message.Range(), stream);
    WritePosition(message.Range(), stream);
  }
  stream << "Command line error: ";
  WriteText(message, stream);
}

// Gives the position but does not show the source line.
void MsMessageFormatter::DoWriteInternalError(const MsMessage& message, std::ostream& stream) {
  WritePosition(message.Range(), stream);
  stream << "Internal error: ";
  WriteText(message, stream);
}

void MsMessageFormatter::DoWritePlainText(const MsMessage& message, std::ostream& stream) {
  // Passes the largest 16-bit width instead of width_, so the formatter's normal line width does
  // not apply to plain texts.
  WriteContentsAt(message, kUnlimitedWidth, stream);
}

void MsMessageFormatter::DoWriteTextOnly(const MsMessage& message, std::ostream& stream) { WriteText(message, stream); }

void MsMessageFormatter::DoWriteFatalStop(std::ostream& stream) {
  stream << "Fatal error detected, aborting.\n";
  // Flushing hands the notice on at once instead of leaving it in the stream's buffer.
  stream.flush();
}

void MsMessageFormatter::WriteText(const MsMessage& message, std::ostream& stream) {
  WriteContentsAt(message, width_, stream);
}

void MsMessageFormatter::WriteContentsAt(const MsMessage& message, uint16_t width, std::ostream& stream) {
  // Taken after the position and level word are written, so that wrapping of the first line allows
  // for the space they use.
  uint16_t column = uint16_t(GeColumnOf(stream));
  message.WriteContents(column, width, 0, stream);
  stream.flush();
}

void MsMessageFormatter::WriteSourceLine(const DiSourceRange& range, std::ostream& stream) {
  DiSourcePosition start = range.Start();
  // An unset position or the end of the source has no line to show.
  if (start.IsNone() || start.IsAtEnd()) return;
  MsConsole::ApplicationInterface* application = MsConsole::Instance().GetApplicationInterface();
  // Without an application interface the source line is left out, but callers still write the
  // position.
  if (!application) return;
  stream << '\n';
  application->WriteSourceLine(start, stream);
}

void MsMessageFormatter::WritePosition(const DiSourceRange& range, std::ostream& stream) {
  DiSourcePosition start = range.Start();
  if (start.IsAtEnd()) {
    stream << "At end of source  ";
    return;
  }
  bool fromStandardInput = start.IsFromStandardInput();
  if (!fromStandardInput) {
    DiFile* file = start.File();
    if (!file) return;
    stream << '"' << file->Name() << "\",";
  }
  stream << start.LineNumber() << "  ";
}
