// A sequence of source lines (a compilation unit with its included files, or the command
// line with its command files): maps a line index (one running number over every line read)
// back to its file, line and inclusion depth, and replays its inclusion structure.
#pragma once

#include <cstdint>

class DiFile;

class DiSourceLineSequence {
public:
  // The calls that rebuild a sequence, made in source order by whoever replays one (the
  // object writers' file collectors, line tables and macro information).
  class Builder {
  public:
    virtual ~Builder() = default;
    // At `line` of the current file (0 for a primary file) reading of `file` begins. With
    // resume column 0 the parent goes on after that line; otherwise on that line itself, at
    // that column.
    virtual void EnterFile(uint32_t line, uint32_t resumeColumn, DiFile* file) = 0;
    // The current file ends; reading returns to its parent.
    virtual void LeaveFile() = 0;
    // After `line` of the current file, the next line is `newLine` of `file`, which takes the
    // current file's place at the same depth.
    virtual void LineDirective(uint32_t line, DiFile* file, uint32_t newLine) = 0;
  };

  virtual ~DiSourceLineSequence() = default;
  // The line of its file that the line index stands for.
  virtual uint32_t Line(uint32_t index) const = 0;
  // Where the line goes on after a file named in its middle; 0 elsewhere.
  virtual uint32_t ResumeColumn(uint32_t index) const = 0;
  virtual bool IsOutsideFiles(uint32_t index) const = 0;
  virtual bool IsStandardInput(uint32_t index) const = 0;
  // 1 for the primary file, one more per level of inclusion, 0 outside every file.
  virtual uint32_t Depth(uint32_t index) const = 0;
  virtual DiFile* File(uint32_t index) const = 0;
  // The first line index that belongs to another stretch of lines.
  virtual uint32_t RegionEnd(uint32_t index) const = 0;
  virtual void Replay(Builder& builder) const = 0;
};
