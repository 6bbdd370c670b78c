// Composition of console message texts by the front end's composer, source lines for the
// caret display, error counting and the suppression of messages in exempt source.
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf/error.h"
#include "compiler_core/parser/tqf_specific/PaMessageContent.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>

namespace {

source_position to_front_end_position(const DiSourcePosition& position) {
  if (position.IsNone()) return null_source_position;
  return {position.Line(), uint16_t(position.Column()), position.Line(), uint16_t(position.Column()), -1};
}

}  // namespace

PaConsoleApplicationInterface& PaConsoleApplicationInterface::Instance() {
  static PaConsoleApplicationInterface instance;
  return instance;
}

void PaConsoleApplicationInterface::Install() { MsConsole::Instance().SetApplicationInterface(&Instance()); }

MsConsole::Level PaConsoleApplicationInterface::SeverityToLevel(int severity, const std::string& text,
                                                                const DiSourceRange& range) {
  switch (severity) {
    case 2: return MsConsole::kSuppressed;
    case 3: return MsConsole::kRemark;
    case 4: return MsConsole::kWarning;
    case 5: return MsConsole::kDiscretionaryError;
    case 6: return MsConsole::kError;
    case 7:
    case 8: return MsConsole::kFatalError;
    case 9: MsConsole::Instance().InternalErrorAt("Front end", text, range);
  }
  if (severity > 9) return MsConsole::kFatalError;
  MsConsole::Instance().InternalErrorAt("SeverityToLevel", "Unexpected severity", range);
  std::abort();  // the console's internal error stops the run
}

MsMessageContentInterface* PaConsoleApplicationInterface::CreateContent(const char* text,
                                                                        const DiSourcePosition& position,
                                                                        const MsMessageArgs& args) {
  source_position message_position = to_front_end_position(position);
  source_position fill_position = null_source_position;
  if (args.PositionCount() > 1)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic source position fill-in supplied");
  if (args.PositionCount() == 1) fill_position = to_front_end_position(args.Position(0));
  if (args.StringCount() > 2)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic string fill-in supplied");
  if (args.TypeCount() > 2)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic type fill-in supplied");
  if (args.SymbolCount() > 2)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic symbol fill-in supplied");
  if (args.TypeCount() + args.SymbolCount() > 0)
    FatalGeneralError("PaConsoleApplicationInterface: type and symbol fill-ins are not built yet");

  const char* string1 = args.StringCount() > 0 ? args.String(0).c_str() : nullptr;
  const char* string2 = args.StringCount() > 1 ? args.String(1).c_str() : nullptr;
  const char* format = text;
  if (args.IsLiteralText()) {
    // The text is shown as it stands, followed by the first string argument.
    format = "%s1%s2";
    string2 = string1;
    string1 = text;
  }
  message_text* record = diag_message(format, &message_position, nullptr, nullptr, nullptr, nullptr, string1,
                                      string2, &fill_position, args.Number());
  if (args.Check() != -1) {
    release_message_text(record);
    FatalGeneralError("PaConsoleApplicationInterface: MISRA C rule texts are not built yet");
  }
  return new PaMessageContent(record);
}

bool PaConsoleApplicationInterface::GetSourceLine(const DiSourcePosition& position, std::string& text) {
  DiFile* file = position.File();
  if (!file) return false;
  std::ifstream in(file->Name());
  for (uint32_t line = 1; line < position.LineNumber() && in; ++line)
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::getline(in, text);
  return bool(in);
}

void PaConsoleApplicationInterface::WriteSourceLine(const DiSourcePosition& position, std::ostream& stream) {
  std::string line;
  if (!GetSourceLine(position, line)) return;
  WriteEscapedForConsole(stream, line.data(), line.size());
  stream << '\n';
  if (position.Column() > 1) stream << std::string(position.Column() - 1, ' ');
  stream << "^\n";
}

void PaConsoleApplicationInterface::NoteError() { ++front_end_error_count; }

bool PaConsoleApplicationInterface::IsSuppressedPosition(const DiSourcePosition& position) {
  source_position front_end = to_front_end_position(position);
  if (front_end.seq == 0) return front_end.column != 0;
  // Positions of other line sequences (command files) lie in no front-end source file,
  // so no exemption mark applies to them.
  return false;
}
