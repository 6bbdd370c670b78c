// The list-file source follower.
#include "compiler_core/assembler/AcSourceFollower.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageFormatter.h"

#include <sstream>

namespace {

class ListedMessageFormatter final : public MsMessageFormatter {
public:
  ListedMessageFormatter() : MsMessageFormatter(0) {}
  void Write(const MsMessage& message, bool underCaret, std::ostream& stream) {
    if (!underCaret) WritePosition(message.Range(), stream);
    WriteDiagnosticNoSource(message, stream);
  }
};

}  // namespace

template <typename Visit>
void AcSourceFollower::Walk(const DiSourcePosition& position, Visit visit) {
  if (position.IsNone() || !position.Sequence()) return;
  if (current_.IsNone()) current_ = DiSourcePosition(1, 0, position.Sequence());
  while (Less(current_, position) && !current_.IsAtEnd()) {
    visit(current_);
    current_ = current_.NextLineStart();
  }
}

void AcSourceFollower::AdvanceTo(const DiSourcePosition& position) {
  Walk(position, [](const DiSourcePosition&) {});
}

void AcSourceFollower::ListTo(const DiSourcePosition& position) {
  Walk(position, [this](const DiSourcePosition& line) {
    if (listAll_ || line.Depth() == 1) sink_->WriteSourceLine(line, sink_->LineText(line));
  });
  ListDiagnosticsTo(position);
}

void AcSourceFollower::ListToEnd() {
  if (current_.IsNone()) return;
  ListTo(DiSourcePosition(DiSourcePosition::kEndLine - 1, 0, current_.Sequence()));
}

void AcSourceFollower::ListDiagnosticsTo(const DiSourcePosition& position) {
  DiSourcePosition caretLine = position;
  for (; next_ < diagnostics_.size(); ++next_) {
    const MsMessage& message = diagnostics_[next_];
    DiSourcePosition at = message.Range().Start();
    if (!current_.IsNone() && Less(current_, at)) break;
    bool onLine = !caretLine.IsNone() && at.Sequence() == caretLine.Sequence() && at.Line() == caretLine.Line();
    if (!onLine) {
      sink_->WriteDiagnostic(message, false);
      continue;
    }
    if (at.Column() > 0) sink_->WriteCaretLine(CaretLine(sink_->LineText(at), at.Column()));
    sink_->WriteDiagnostic(message, true);
    caretLine = DiSourcePosition();
  }
}

std::string CaretLine(const std::string& lineText, uint32_t column) {
  std::string caret;
  for (uint32_t i = 0; i + 1 < column; ++i) caret += i < lineText.size() && lineText[i] == '\t' ? '\t' : ' ';
  return caret + '^';
}

std::string AcListedDiagnostic(const MsMessage& message, bool underCaret) {
  std::ostringstream text;
  ListedMessageFormatter().Write(message, underCaret, text);
  std::string lines = text.str();
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines;
}

std::string AcConsoleSourceLine(const DiSourcePosition& line) {
  std::string text;
  if (MsConsole::ApplicationInterface* application = MsConsole::Instance().GetApplicationInterface())
    application->GetSourceLine(line, text);
  return text;
}
