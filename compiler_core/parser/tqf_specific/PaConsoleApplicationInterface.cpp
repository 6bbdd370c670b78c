// Composition of console message texts by the front end's composer, source lines for the
// caret display, error counting and the suppression of messages in exempt source. Installing
// the interface also gives the front end its road to the console and registers the front
// end's message tables.
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf_specific/PaMessageContent.h"
#include "compiler_core/parser/tqf_specific/PaMessageTables.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

constexpr size_t kMaxStringFillIns = 3;  // a file error's reason is the third

// The stream the front end's source-line echo writes to, for the length of one echo.
std::ostream* echoStream = nullptr;

void WriteToEchoStream(const char* bytes, size_t length) { WriteEscapedForConsole(*echoStream, bytes, length); }

void EchoFrontEndLine(const DiSourcePosition& position, std::ostream& stream) {
  source_position at = pa_front_end_position(position);
  std::ostream* previous = std::exchange(echoStream, &stream);
  try {
    write_source_line_echo(&at, WriteToEchoStream);
  } catch (...) {
    echoStream = previous;
    throw;
  }
  echoStream = previous;
}

bool IsFrontEndPosition(const DiSourcePosition& position) { return position.Sequence() == &source_line_sequence(); }

}  // namespace

PaConsoleApplicationInterface& PaConsoleApplicationInterface::Instance() {
  static PaConsoleApplicationInterface instance;
  return instance;
}

void PaConsoleApplicationInterface::Install() {
  MsConsole::Instance().SetApplicationInterface(&Instance());
  fe_console_hooks.severity_to_level = SeverityToLevel;
  fe_console_hooks.source_position = pa_source_position;
  fe_console_hooks.position_in_system_header = pa_position_in_system_header;
  fe_console_hooks.rule_active = CfmRuleActive;
  pa_register_message_tables();
}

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
  source_position message_position = pa_front_end_position(position);
  source_position fill_position = null_source_position;
  if (args.PositionCount() > 1)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic source position fill-in supplied");
  if (args.PositionCount() == 1) fill_position = pa_front_end_position(args.Position(0));
  if (args.StringCount() > kMaxStringFillIns)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic string fill-in supplied");
  if (args.TypeCount() > 2)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic type fill-in supplied");
  if (args.SymbolCount() > 2)
    FatalGeneralError("PaConsoleApplicationInterface: unsupported diagnostic symbol fill-in supplied");

  const type_entry* types[2] = {};
  for (size_t i = 0; i < args.TypeCount(); ++i) types[i] = PaType::FrontEndTypeOf(args.Type(i));
  const symbol_entry* symbols[2] = {};
  for (size_t i = 0; i < args.SymbolCount(); ++i) symbols[i] = FrontEndSymbolOf(args.Symbol(i));
  const char* strings[kMaxStringFillIns] = {};
  for (size_t i = 0; i < args.StringCount(); ++i) strings[i] = args.String(i).c_str();
  const char* format = text;
  if (args.IsLiteralText()) {
    // The text is shown as it stands, followed by the first string argument.
    format = strings[0] ? "%s1%s2" : "%s1";
    strings[1] = strings[0];
    strings[0] = text;
  }
  message_text* record = diag_message(format, &message_position, types[0], types[1], symbols[0], symbols[1],
                                      strings[0], strings[1], &fill_position, args.Number(), strings[2]);
  if (args.Check() != -1) {
    std::string rule = PaCfmSuiteCollection::Instance().RuleText(args.Check());
    if (!rule.empty()) append_message_text(rule.c_str(), record);
  }
  return new PaMessageContent(record);
}

bool PaConsoleApplicationInterface::GetSourceLine(const DiSourcePosition& position, std::string& text) {
  if (IsFrontEndPosition(position)) {
    std::ostringstream echo;
    EchoFrontEndLine(position, echo);
    std::string lines = echo.str();
    if (lines.empty()) return false;
    text = lines.substr(2, lines.find('\n') - 2);
    return true;
  }
  DiFile* file = position.File();
  if (!file) return false;
  std::unique_ptr<std::istream> in;
  if (const std::string* held = file->Text())
    in = std::make_unique<std::istringstream>(*held);
  else
    in = std::make_unique<std::ifstream>(file->Name());
  for (uint32_t line = 1; line < position.LineNumber() && *in; ++line)
    in->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::getline(*in, text);
  return bool(*in);
}

void PaConsoleApplicationInterface::WriteSourceLine(const DiSourcePosition& position, std::ostream& stream) {
  if (IsFrontEndPosition(position)) {
    EchoFrontEndLine(position, stream);
    return;
  }
  std::string line;
  if (!GetSourceLine(position, line)) return;
  WriteEscapedForConsole(stream, line.data(), line.size());
  stream << '\n';
  if (position.Column() > 1) stream << std::string(position.Column() - 1, ' ');
  stream << "^\n";
}

void PaConsoleApplicationInterface::NoteError() { ++front_end_error_count; }

bool PaConsoleApplicationInterface::IsSuppressedPosition(const DiSourcePosition& position) {
  if (!IsFrontEndPosition(position)) return false;
  source_position front_end = pa_front_end_position(position);
  if (front_end.seq == 0) return front_end.column != 0;
  // No source file record carries the exemption mark yet.
  return false;
}
