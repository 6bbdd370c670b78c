// A source file for the assembler's listing tests: numbered lines held in memory, the lines
// from `includedFrom` on counting as an included file, with an optional file name.
#pragma once

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"

#include <optional>
#include <string>
#include <vector>

class FileLines : public DiSourceLineSequence {
public:
  FileLines(std::vector<std::string> lines, uint32_t includedFrom = 0, std::optional<std::string> name = {})
      : lines_(std::move(lines)), includedFrom_(includedFrom) {
    if (name) file_.emplace(*name, 0, uint32_t(lines_.size()));
  }
  uint32_t Line(uint32_t line) const override { return line; }
  uint32_t ResumeColumn(uint32_t) const override { return 0; }
  bool IsOutsideFiles(uint32_t line) const override { return line > lines_.size(); }
  bool IsStandardInput(uint32_t) const override { return false; }
  uint32_t Depth(uint32_t line) const override { return includedFrom_ && line >= includedFrom_ ? 2 : 1; }
  DiFile* File(uint32_t) const override { return file_ ? &*file_ : nullptr; }
  uint32_t RegionEnd(uint32_t line) const override { return line + 1; }
  void Replay(Builder&) const override {}
  const std::string& Text(uint32_t line) const { return lines_.at(line - 1); }

private:
  std::vector<std::string> lines_;
  uint32_t includedFrom_;
  mutable std::optional<DiFile> file_;
};
