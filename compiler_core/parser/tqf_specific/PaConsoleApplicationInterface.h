// The console's application interface in this compiler: every console message, whatever
// component issued it, is composed and written by the front end's message writer.
#pragma once

#include "compiler_core/diag/MsConsole.h"

class PaConsoleApplicationInterface final : public MsConsole::ApplicationInterface {
public:
  // The one instance, installed with the console before the compiler runs.
  static PaConsoleApplicationInterface& Instance();
  static void Install();

  // Front-end severity codes (2 note ... 9 internal error) as console levels; invalid
  // severities and internal errors stop the run.
  static MsConsole::Level SeverityToLevel(int severity, const std::string& text, const DiSourceRange& range);

  MsMessageContentInterface* CreateContent(const char* text, const DiSourcePosition& position,
                                           const MsMessageArgs& args) override;
  bool GetSourceLine(const DiSourcePosition& position, std::string& text) override;
  void WriteSourceLine(const DiSourcePosition& position, std::ostream& stream) override;
  void NoteError() override;
  bool IsSuppressedPosition(const DiSourcePosition& position) override;
};
