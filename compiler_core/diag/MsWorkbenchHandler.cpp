// Mapping of console messages to protocol records: type numbers, tag, positions and path
// from the message's range, and the text rendered without wrapping.
#include "compiler_core/diag/MsWorkbenchHandler.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"

#include <sstream>

namespace {

// The process-wide holder: the handler lives from the switch to the end of the process.
std::unique_ptr<MsWorkbenchHandler>& Holder() {
  static std::unique_ptr<MsWorkbenchHandler> holder;
  return holder;
}

// Flag 1 asks the text writer for the environment form (source references kept).
constexpr uint8_t kEnvironmentForm = 1;

std::string RenderText(const MsMessage& message, uint8_t form) {
  std::ostringstream text;
  uint16_t column = 0;
  message.WriteContents(column, 0, form, text);
  return text.str();
}

class RecordVisitor : public MsMessage::Visitor {
public:
  RecordVisitor(const MsMessage& message, WtConsoleAgentExe& agent) : message_(message), agent_(agent) {}

  void VisitInternalError() override { Diagnostic(30, false); }
  void VisitOutOfMemory() override { agent_.Message(33, "Out of memory", "", "", 0, 0, 0, 0); }
  void VisitFatalError() override { Diagnostic(12, true); }
  void VisitCommandLineError() override { Diagnostic(13, true); }
  void VisitError() override { Diagnostic(11, true); }
  void VisitWarning() override { Diagnostic(10, true); }
  void VisitRemark() override { Diagnostic(14, true); }
  void VisitInfoText() override { Diagnostic(2, false); }
  void VisitImmediateText() override { Diagnostic(3, false); }
  void VisitHandlerText() override { Diagnostic(3, false); }
  void VisitDependency() override { agent_.Dependency(FilePath()); }
  void VisitOutputFile() override { agent_.Output(FilePath()); }
  void VisitIncludeFile() override { agent_.Include(FilePath()); }

private:
  void Diagnostic(uint32_t type, bool tagged) {
    std::string tag = tagged && message_.Id().HasTag() ? MsConsole::Instance().TagText(message_.Id()) : "";
    std::string text = RenderText(message_, kEnvironmentForm);
    const DiSourceRange& range = message_.Range();
    if (range.IsEmpty()) {
      agent_.Message(type, text, tag, "", 0, 0, 0, 0);
      return;
    }
    DiSourcePosition start = range.Start();
    DiSourcePosition end = range.End();
    DiFile* file = end.File();
    bool sameFile = start.File() == file;
    agent_.Message(type, text, tag, file ? file->Name() : "", sameFile ? start.LineNumber() : 1,
                   sameFile ? start.Column() : 1, end.LineNumber(), end.Column());
  }

  // A file notification's text is the path and a line feed.
  std::string FilePath() {
    std::string text = RenderText(message_, 0);
    if (!text.empty()) text.pop_back();
    return text;
  }

  const MsMessage& message_;
  WtConsoleAgentExe& agent_;
};

}  // namespace

bool MsWorkbenchHandler::InstallFromOption(const char* argument) {
  if (Holder()) return false;
  std::unique_ptr<WtConsoleAgentExe> agent = WtConsoleAgentExe::FromOption(argument);
  if (!agent) return false;
  Holder() = std::make_unique<MsWorkbenchHandler>(std::move(agent));
  MsConsole::Instance().SetMessageHandler(Holder().get());
  MsSetDrivenByEnvironment();
  return true;
}

void MsWorkbenchHandler::Message(const MsMessage& message) {
  RecordVisitor visitor(message, *agent_);
  message.Visit(visitor);
}
