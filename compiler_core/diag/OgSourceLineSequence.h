// A line sequence built piece by piece: the command line with its command files and the
// options environment variable. Each file read adds a segment; a nested file splits the
// file that names it, which resumes in a new segment on the line that named it.
#pragma once

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/util/GeRcPtr.h"

#include <memory>
#include <vector>

class OgSourceLineSequence : public DiSourceLineSequence {
public:
  // The reader of the text tells the builder where files begin and end and where its lines
  // break; the line index advances by one at each of these, so the reader's positions
  // (CurrentLine() and its own column) match the segments.
  class Builder {
  public:
    explicit Builder(OgSourceLineSequence& sequence) : sequence_(sequence) {}

    // includingLine and includingColumn: where the naming item lies in the enclosing file
    // (0 and 0 for a file named outside any file).
    void BeginFile(uint32_t includingLine, uint32_t includingColumn, DiFile* file);
    void EndFile();
    void NextLine();
    uint32_t CurrentLine() const { return sequence_.lastLine_; }

  private:
    OgSourceLineSequence& sequence_;
  };

  OgSourceLineSequence() = default;

  uint32_t LineNumber(uint32_t line) const override;
  uint32_t FirstColumn(uint32_t line) const override;
  bool IsAtEnd(uint32_t line) const override;
  bool IsFromStandardInput(uint32_t) const override { return false; }
  uint32_t Depth(uint32_t line) const override;
  DiFile* File(uint32_t line) const override;
  uint32_t NextFileLine(uint32_t line) const override;
  void Enumerate(DiSourceLineSequence::Builder& builder) const override;

private:
  // One reading of a file; its end is known once the file has been read.
  struct FileVisit {
    GeRcPtr<DiFile> file;
    uint32_t depth;
    uint32_t includingLine;
    uint32_t includingColumn;
    uint32_t endLine = 0;
  };
  struct Segment {
    uint32_t firstLine;        // line index of the segment's first line
    uint32_t firstLineNumber;  // its line number within the file
    uint32_t firstColumn;      // where the segment begins on that line; 0 at a file's start
    std::shared_ptr<FileVisit> visit;
  };

  const Segment* SegmentOf(uint32_t line) const;

  std::vector<Segment> segments_;  // in line order
  std::vector<std::shared_ptr<FileVisit>> open_;
  uint32_t lastLine_ = 0;
};
