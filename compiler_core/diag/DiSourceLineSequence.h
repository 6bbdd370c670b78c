// A sequence of source lines (a compilation unit with its included files, or the command
// line with its command files): maps a line index back to its file, line and depth.
#pragma once

#include <cstdint>

class DiFile;

class DiSourceLineSequence {
public:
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
};
