// A line sequence held as a table of steps, one per inclusion, return and line directive:
// the command line with its command files, and whatever the object writers rebuild from
// another sequence by replaying it. A lookup is a binary search over the steps.
#pragma once

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/util/GeRcPtr.h"

#include <deque>
#include <vector>

class OgSourceLineSequence : public DiSourceLineSequence {
public:
  // One step opens a stretch of line indexes in which the line grows by one per index.
  struct Step {
    uint32_t index;       // first line index of the stretch
    GeRcPtr<DiFile> file;  // null after the primary file was left
    uint32_t line;
    uint32_t resumeColumn;
    uint16_t depth;
    friend bool operator==(const Step&, const Step&) = default;
  };

  // Appends the steps of the calls to a sequence; the files' line counts tell how many line
  // indexes a file uses up when it is left.
  class Builder : public DiSourceLineSequence::Builder {
  public:
    explicit Builder(OgSourceLineSequence& target);

    void EnterFile(uint32_t line, uint32_t resumeColumn, DiFile* file) override;
    void LeaveFile() override;
    void LineDirective(uint32_t line, DiFile* file, uint32_t newLine) override;

    // The line index of a line of the file being read, as the steps so far place it (for a
    // reader that numbers its positions while it reads).
    uint32_t IndexOfLine(uint32_t line) const;

  private:
    struct Frame {
      uint32_t lastLine = 0;
      uint32_t currentLine = 0;
      GeRcPtr<DiFile> parent;
      uint32_t resumeLine = 0;
      uint32_t resumeColumn = 0;
    };

    void Advance(uint32_t to, uint32_t from);
    void Append(DiFile* file, uint32_t line, uint32_t resumeColumn, size_t depth);

    std::vector<Step>& steps_;
    uint32_t counter_ = 1;
    GeRcPtr<DiFile> current_;
    std::deque<Frame> frames_;
  };

  OgSourceLineSequence() = default;

  uint32_t Line(uint32_t index) const override;
  uint32_t ResumeColumn(uint32_t index) const override;
  bool IsOutsideFiles(uint32_t index) const override;
  bool IsStandardInput(uint32_t index) const override;
  uint32_t Depth(uint32_t index) const override;
  DiFile* File(uint32_t index) const override;
  uint32_t RegionEnd(uint32_t index) const override;
  void Replay(DiSourceLineSequence::Builder& builder) const override;

  const std::vector<Step>& Steps() const { return steps_; }

private:
  // The last step at or before the index; the first step for an index before it.
  size_t Governing(uint32_t index) const;

  std::vector<Step> steps_;
};
