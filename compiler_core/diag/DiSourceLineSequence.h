// A sequence of source lines (a compilation unit with its included files, or the command
// line with its command files): maps a line index back to its file, line and depth.
#pragma once

#include <cstdint>

class DiFile;

class DiSourceLineSequence {
public:
  // What a walk over the sequence's source files tells the one who asked for it (the object
  // writers' file collectors and line-table builders), file by file in reading order.
  class Builder {
  public:
    virtual ~Builder() = default;
    // A named source file begins; `includingLine` is the line that included it.
    virtual void BeginFile(uint32_t includingLine, uint32_t includingColumn, DiFile* file) = 0;
    // The file begun last ends.
    virtual void EndFile() = 0;
    // A stretch of lines without a file of its own (a line directive's), read after the line
    // `includingSeq` of the front end's numbering.
    virtual void UnnamedFile(uint32_t line, DiFile* file, uint32_t includingSeq) = 0;
  };

  virtual ~DiSourceLineSequence() = default;
  virtual uint32_t LineNumber(uint32_t line) const = 0;
  // Smallest column a position on the line may have; 0 means no limit.
  virtual uint32_t FirstColumn(uint32_t line) const = 0;
  virtual bool IsAtEnd(uint32_t line) const = 0;
  virtual bool IsFromStandardInput(uint32_t line) const = 0;
  // 1 for the main file, one more per include or command file.
  virtual uint32_t Depth(uint32_t line) const = 0;
  virtual DiFile* File(uint32_t line) const = 0;
  virtual uint32_t NextFileLine(uint32_t line) const = 0;
  virtual void Enumerate(Builder& builder) const = 0;
};
