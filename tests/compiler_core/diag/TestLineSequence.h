// A line sequence for tests: line index n is line n of one file, with an optional smallest
// column, a line that stands for the end of the source and a line read from standard input.
#pragma once

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/util/GeRcPtr.h"

#include <string>

class TestLineSequence : public DiSourceLineSequence {
public:
  explicit TestLineSequence(const std::string& fileName = "t.c") : file_(new DiFile(fileName, 0, 100)) {}

  uint32_t firstColumn = 0;
  uint32_t endLine = 1000;
  uint32_t stdinLine = 0;  // 0: none
  uint32_t depth = 1;

  uint32_t Line(uint32_t line) const override { return line; }
  uint32_t ResumeColumn(uint32_t) const override { return firstColumn; }
  bool IsOutsideFiles(uint32_t line) const override { return line == endLine; }
  bool IsStandardInput(uint32_t line) const override { return stdinLine != 0 && line == stdinLine; }
  uint32_t Depth(uint32_t) const override { return depth; }
  DiFile* File(uint32_t) const override { return file_.Get(); }
  uint32_t RegionEnd(uint32_t) const override { return endLine; }
  void Replay(Builder&) const override {}

private:
  GeRcPtr<DiFile> file_;
};
