// The "As" message table and its reports through the process's console.
#include "compiler_core/assembler/AsMessages.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/diag/MsConsole.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Indexed by message number; entry 0 is unused.
const char* const kTexts[kAsMessageCount + 1] = {
    nullptr,
#define AS_MESSAGE(number, text) text,
#include "compiler_core/assembler/AsMessages.def"
#undef AS_MESSAGE
};

constexpr uint16_t kAsKey = 'A' | 's' << 8;

// The output generator's numbers for a faulty inline line; its table is registered by the
// output generator, which is the only maker of such scopes.
constexpr MsgId kUnknownInlineSymbol('O', 'g', 5);
constexpr MsgId kInlineSyntaxError('O', 'g', 6);

AsInlineLineReports*& ActiveScope() {
  static AsInlineLineReports* scope = nullptr;
  return scope;
}

void Report(MsConsole::Level level, uint16_t number, const DiSourceRange& range, const std::string& text1,
            const std::string& text2) {
  if (AsReportsMuted()) return;
  if (AsInlineLineReports* inlineLine = AsInlineLineReports::Current(); inlineLine && number == 1)
    return inlineLine->SyntaxError(range);
  RegisterAsMessages();
  MsConsole::Instance().ReportStrings(level, MsgId('A', 's', number), range, text1, text2);
}

}  // namespace

bool AsReportsMuted() {
  // The size pass reads every statement again in the emission pass, which reports.
  AcCore* core = AcCore::Current();
  return core && core->OutputPass() == 1;
}

const char* AsMessageText(uint16_t number) {
  return number >= 1 && number <= kAsMessageCount ? kTexts[number] : nullptr;
}

void RegisterAsMessages() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  MsConsole::Instance().AddSubSystemWithoutFlags(kAsKey, kTexts, 1, kAsMessageCount, "As", nullptr);
}

void AsReportError(uint16_t number, const DiSourceRange& range, const std::string& text1, const std::string& text2) {
  Report(MsConsole::kError, number, range, text1, text2);
}

void AsReportWarning(uint16_t number, const DiSourceRange& range, const std::string& text1) {
  Report(MsConsole::kWarning, number, range, text1, {});
}

void AsReportInvalidSyntax(const DiSourceRange& itemRange) {
  AcCore* core = AcCore::Current();
  AcSymbolTableInterface* table = core ? core->SymbolTable() : nullptr;
  if (!table || table->suppressMessages) return;
  // A user's line inside C code is reported in the compiler's terms, at the C source.
  if (AsInlineLineReports* line = AsInlineLineReports::Current())
    line->SyntaxError(itemRange);
  else
    AsReportError(1, itemRange);
}

AsInlineLineReports::AsInlineLineReports(std::string lineText) : lineText_(std::move(lineText)) {
  const size_t first = lineText_.find_first_not_of(" \t");
  lineText_.erase(0, first == std::string::npos ? lineText_.size() : first);
  while (!lineText_.empty() && (lineText_.back() == ' ' || lineText_.back() == '\t')) lineText_.pop_back();
  if (ActiveScope()) AsInternalError("AsInlineLineReports", "nested inline line scopes");
  ActiveScope() = this;
}

AsInlineLineReports::~AsInlineLineReports() { ActiveScope() = nullptr; }

AsInlineLineReports* AsInlineLineReports::Current() { return ActiveScope(); }

void AsInlineLineReports::SyntaxError(const DiSourceRange& range) {
  if (!syntaxReported_) MsConsole::Instance().ReportStrings(MsConsole::kError, kInlineSyntaxError, range, lineText_, "");
  syntaxReported_ = true;
}

void AsInlineLineReports::UnknownSymbol(const std::string& name, const DiSourceRange& range) {
  if (AsReportsMuted() || ReportedUnknown(name)) return;
  unknownReported_.push_back(name);
  MsConsole::Instance().ReportStrings(MsConsole::kError, kUnknownInlineSymbol, range, name, "");
}

bool AsInlineLineReports::ReportedUnknown(const std::string& name) const {
  return std::find(unknownReported_.begin(), unknownReported_.end(), name) != unknownReported_.end();
}

void AsInternalError(const char* place, const std::string& text) {
  MsConsole::Instance().InternalError(place, text);
  std::abort();  // the console's report does not come back
}

void AsInternalErrorAt(const char* place, const std::string& text, const DiSourceRange& range) {
  MsConsole::Instance().InternalErrorAt(place, text, range);
  std::abort();
}
