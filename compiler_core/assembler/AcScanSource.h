// The assembler scanner's input path: characters pulled one at a time from the installed input
// buffer, each with its source position, texts pushed in front of them by the macro processor,
// the line text, and the stack of start conditions. One process-wide instance serves one parse
// at a time.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class AcInputBuffer;

class AcScanSource {
public:
  static AcScanSource& Instance();

  // Installs the buffer of the next parse; positions equal to start count as unknown. Drops
  // whatever the previous parse left and returns to start condition 0.
  void SetInput(AcInputBuffer* input, const DiSourcePosition& start);
  AcInputBuffer* Input() const { return input_; }
  const DiSourcePosition& StartPosition() const { return start_; }

  // The character k places ahead of the next unconsumed one, -1 past the end of the input.
  int Peek(size_t k = 0);
  // Consumes n characters as one token: they join the line text (and text, when given) and the
  // result runs from the first to the last known position among them (empty when none is).
  DiSourceRange Consume(size_t n, std::string* text = nullptr);
  // The last range Consume found with known positions.
  const DiSourceRange& TokenRange() const { return tokenRange_; }

  // The macro processor's side. ReadChar delivers characters whose positions wait for Commit.
  int ReadChar();
  DiSourceRange Commit(std::string_view text);
  // Makes the text the next input; its characters count columns from the start of the range,
  // a newline starting the next line at column 0 (unknown positions when the range is empty).
  void PushText(std::string_view text, const DiSourceRange& start);
  // Drops the rest of the current text: a pushed one, else what was read of the input.
  void Flush();
  // Flushes and takes no more characters from the input buffer.
  void FlushAndMark();
  bool InputReplaced() const { return replaced_; }

  const std::string& LineText() const { return lineText_; }
  const std::string& LastLine() const { return lastLine_; }
  // The line the parser has just finished: the last one once its newline has been read.
  const std::string& LineJustRead() const { return lineText_.empty() ? lastLine_ : lineText_; }
  void MoveLineToLast();

  // Room for the characters of one token; it doubles when a token no longer fits.
  size_t Capacity() const { return capacity_; }

  int32_t StartCondition() const { return condition_; }
  void Begin(int32_t condition) { condition_ = condition; }
  void PushState(int32_t condition);
  void PopState();
  size_t StackRoom() const { return stack_.capacity(); }

private:
  struct Char {
    int ch;
    DiSourcePosition position;
    bool known;
    // 0: from the input buffer; else the number of the pushed text it belongs to.
    uint32_t layer;
  };

  bool ReadOne();

  AcInputBuffer* input_ = nullptr;
  DiSourcePosition start_;
  std::deque<Char> lookahead_;
  std::deque<Char> delivered_;
  // Pushed texts so far.
  uint32_t layers_ = 0;
  bool replaced_ = false;
  bool inputEnded_ = false;
  DiSourceRange tokenRange_;
  std::string lineText_;
  std::string lastLine_;
  size_t capacity_ = kInitialCapacity;
  int32_t condition_ = 0;
  std::vector<int32_t> stack_;

  static constexpr size_t kInitialCapacity = 16384;
  static constexpr size_t kStackStep = 25;
};
