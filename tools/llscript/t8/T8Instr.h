// The instructions of T8, the test target of the back end: a subset of the STM8 instructions
// with their STM8 sizes, written as STM8 assembler text so that the built-in assembler takes
// T8 code. Branches name labels and grow through their spans: JRA 2 -> JP 3, a conditional
// JRxx 2 -> 5 (the inverted JRxx over a JP), CALLR 2 -> CALL 3; the relative forms reach
// -128..127 from their end. Test code only: nothing of the compiler links it.
#pragma once

#include "compiler_core/lowlevel/EbkInstruction.h"

#include <functional>
#include <string>
#include <vector>

class T8Instr : public EbkInstruction {
public:
  // Finds the label a branch names; null when there is none of that name.
  using LabelLookup = std::function<EbkLabel*(const std::string& name)>;

  // One line of T8 assembler text, or null with `error` set.
  static T8Instr* Parse(const std::string& text, const LabelLookup& labels, std::string& error);

  bool HasOrder() const override { return true; }
  // Instructions of one kind order by their text, kinds by their rank.
  bool LessThan(const EbkInstruction& other) const override;
  // The text of the shortest form.
  virtual std::string Text() const = 0;
  // Whether the instruction changes (reads) a condition flag.
  virtual bool WritesFlags() const = 0;
  virtual bool ReadsFlags() const { return false; }
  void Print(std::ostream& out) const override;

  // The assembler lines the instruction is written as at a span, with their sizes; labels
  // without a symbol are named after the graph.
  struct Line {
    std::string text;
    uint32_t size;
  };
  virtual std::vector<Line> LinesAt(uint32_t span, const EbkGraph* graph) const = 0;
  void Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const override;

protected:
  // Plain forms rank below branches.
  virtual int Rank() const = 0;
};

// The name a label is written with: its symbol's, or "?L" and its number before it has one.
std::string T8LabelText(const EbkLabel* label);
