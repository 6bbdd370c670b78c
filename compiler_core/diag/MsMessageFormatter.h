// Lays a message out as the lines a user reads: source line and caret, position, level
// word and tag, then the text wrapped at the formatter's width.
#pragma once

#include <cstdint>
#include <iosfwd>

class DiSourceRange;
class MsMessage;

class MsMessageFormatter {
public:
  explicit MsMessageFormatter(uint16_t width) : width_(width) {}
  virtual ~MsMessageFormatter() = default;

  uint16_t Width() const { return width_; }
  void SetWidth(uint16_t width) { width_ = width; }

  // Each entry tracks the stream's output column for the length of the call.
  void WriteDiagnostic(const MsMessage& message, std::ostream& stream);
  void WriteDiagnosticNoSource(const MsMessage& message, std::ostream& stream);
  void WriteCommandLineError(const MsMessage& message, std::ostream& stream);
  void WriteInternalError(const MsMessage& message, std::ostream& stream);
  void WritePlainText(const MsMessage& message, std::ostream& stream);
  void WriteTextOnly(const MsMessage& message, std::ostream& stream);
  void WriteFatalStop(std::ostream& stream);

protected:
  virtual void DoWriteDiagnostic(const MsMessage& message, std::ostream& stream);
  virtual void DoWriteDiagnosticNoSource(const MsMessage& message, std::ostream& stream);
  virtual void DoWriteCommandLineError(const MsMessage& message, std::ostream& stream);
  virtual void DoWriteInternalError(const MsMessage& message, std::ostream& stream);
  virtual void DoWritePlainText(const MsMessage& message, std::ostream& stream);
  virtual void DoWriteTextOnly(const MsMessage& message, std::ostream& stream);
  virtual void DoWriteFatalStop(std::ostream& stream);
  virtual void WriteText(const MsMessage& message, std::ostream& stream);
  virtual void WriteSourceLine(const DiSourceRange& range, std::ostream& stream);
  virtual void WritePosition(const DiSourceRange& range, std::ostream& stream);

private:
  void WriteContentsAt(const MsMessage& message, uint16_t width, std::ostream& stream);

  uint16_t width_;  // 0: no wrapping
};
