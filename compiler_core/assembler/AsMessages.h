// The assembler's user diagnostics: the "As" message table, its one-time registration with
// the console, and the reports the assembler gives at a statement's source range. Code that
// cannot go on with a statement after reporting throws UserError.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The statement or expression being worked on is abandoned; the assembly goes on.
struct UserError : std::runtime_error {
  UserError() : std::runtime_error("assembler user error") {}
};

constexpr uint16_t kAsMessageCount = 110;

// The text of message n (1 to 110), as registered.
const char* AsMessageText(uint16_t number);
// Registers the table with the process's console once; later calls do nothing.
void RegisterAsMessages();

// True in the size pass: the assembler reports nothing there.
bool AsReportsMuted();
// An error (level 2) at the range; the strings fill the message's %s places.
void AsReportError(uint16_t number, const DiSourceRange& range, const std::string& text1 = {},
                   const std::string& text2 = {});
// A warning (level 4) at the range.
void AsReportWarning(uint16_t number, const DiSourceRange& range, const std::string& text1 = {});

// As001 for a parser item's range; not while the core's symbol table suppresses messages (the
// size pass) nor when no symbol table is active.
void AsReportInvalidSyntax(const DiSourceRange& itemRange);

// While one user line is assembled for the output generator, its syntax errors and the names
// nobody defines are reported in the output generator's terms: Og006 with the line's text and
// Og005 with the name, each at most once for the line. Scopes do not nest.
class AsInlineLineReports {
public:
  explicit AsInlineLineReports(std::string lineText);
  ~AsInlineLineReports();
  AsInlineLineReports(const AsInlineLineReports&) = delete;
  AsInlineLineReports& operator=(const AsInlineLineReports&) = delete;

  // The active scope, or null.
  static AsInlineLineReports* Current();
  void SyntaxError(const DiSourceRange& range);
  void UnknownSymbol(const std::string& name, const DiSourceRange& range);
  // The name has been reported as unknown for the line.
  bool ReportedUnknown(const std::string& name) const;

private:
  std::string lineText_;
  bool syntaxReported_ = false;
  std::vector<std::string> unknownReported_;
};

// Internal inconsistencies: the console reports the place and text (at the range) and ends
// the compilation.
[[noreturn]] void AsInternalError(const char* place, const std::string& text);
[[noreturn]] void AsInternalErrorAt(const char* place, const std::string& text, const DiSourceRange& range);
