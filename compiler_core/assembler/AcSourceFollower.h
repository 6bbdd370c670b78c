// Walks a source file line by line for a list file: writes (or passes over) the source lines
// up to a position and interleaves the diagnostics that belong to them, a caret under the
// column of the first message on a line. The assembler listing and the compiler's list files
// each make one per list file.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsMessage.h"

#include <string>
#include <vector>

// Where a list file's lines go, and where the follower finds the source text.
class AcListSink {
public:
  virtual ~AcListSink() = default;
  // The text of the source line at the position, without its newline.
  virtual std::string LineText(const DiSourcePosition& line) = 0;
  // A source line of the list file with its file and line number; also the list lines of items.
  virtual void WriteSourceLine(const DiSourcePosition& line, const std::string& text) = 0;
  virtual void WriteCaretLine(const std::string& caret) = 0;
  // Under a caret line the short form, elsewhere the form that names the source position.
  virtual void WriteDiagnostic(const MsMessage& message, bool underCaret) = 0;
};

class AcSourceFollower {
public:
  AcSourceFollower(std::vector<MsMessage> diagnostics, AcListSink& sink, bool listAll)
      : diagnostics_(std::move(diagnostics)), sink_(&sink), listAll_(listAll) {}

  // Passes over the lines before the position (the line holding it included) unwritten.
  void AdvanceTo(const DiSourcePosition& position);
  // Writes those lines (only the main file's, unless everything is listed) and then the
  // diagnostics up to the position.
  void ListTo(const DiSourcePosition& position);
  void ListToEnd();
  // The diagnostics not yet written up to the current line; a caret precedes the first one
  // on the position's line.
  void ListDiagnosticsTo(const DiSourcePosition& position);

  AcListSink& Sink() const { return *sink_; }
  const DiSourcePosition& Current() const { return current_; }

private:
  // Visits the lines from the current one up to the one holding the position, stopping at the
  // end of the file.
  template <typename Visit>
  void Walk(const DiSourcePosition& position, Visit visit);

  std::vector<MsMessage> diagnostics_;
  size_t next_ = 0;
  AcListSink* sink_;
  DiSourcePosition current_;
  bool listAll_;
};

// c - 1 blanks (tabs where the line has a tab, so that the caret lines up) and "^".
std::string CaretLine(const std::string& lineText, uint32_t column);

// A diagnostic as a list file shows it below its line: the short form under its caret, else
// the form that names the source position; no line end after its last line.
std::string AcListedDiagnostic(const MsMessage& message, bool underCaret);
// The text of the compiled unit's source line at the position, as the console's application
// knows it; empty when it knows none.
std::string AcConsoleSourceLine(const DiSourcePosition& line);
