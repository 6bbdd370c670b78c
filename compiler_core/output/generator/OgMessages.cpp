// The "Og" message table and its reports through the process's console.
#include "compiler_core/output/generator/OgMessages.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

constexpr uint16_t kOgMessageCount = 13;
constexpr uint16_t kOgKey = 'O' | 'g' << 8;

// Indexed by message number; entry 0 is unused and some numbers have no message.
const char* const kTexts[kOgMessageCount + 1] = {
    nullptr,
    nullptr,
    "Couldn't open file %sq for writing",
    "Problem writing to file %sq",
    "Problem closing file %sq",
    "Unknown symbol in inline assembly: %sq",
    "Syntax error in inline assembly: %sq",
    nullptr,
    nullptr,
    "Public equ %sq is in conflict with another symbol",
    "Inline assembler instruction does not have a unique size: %sq",
    "Label %sq defined more than once in inline assembler statement",
    "Couldn't open file %sq1 for writing: %s2",
    "Problem writing to file %sq1: %s2",
};

}  // namespace

const char* OgMessageText(uint16_t number) { return number <= kOgMessageCount ? kTexts[number] : nullptr; }

void RegisterOgMessages() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  MsConsole::Instance().AddSubSystemWithoutFlags(kOgKey, kTexts, 1, kOgMessageCount, "Og", nullptr);
}

void OgReportError(MsgId id, const std::string& text) {
  RegisterOgMessages();
  MsConsole::Instance().ReportStrings(MsConsole::kError, id, {}, text, "");
}

void OgReportErrorAt(MsgId id, const std::string& text, const DiSourcePosition& position) {
  RegisterOgMessages();
  const DiSourceRange range = position.IsNone() ? DiSourceRange() : DiSourceRange(position);
  MsConsole::Instance().ReportStrings(MsConsole::kError, id, range, text, "");
}

MsFileMessages OgFileMessages() {
  RegisterOgMessages();
  return {kOgCannotOpenForWriting, kOgProblemWriting, kOgProblemClosing, kOgCannotOpenForWritingBecause,
          kOgProblemWritingBecause};
}
