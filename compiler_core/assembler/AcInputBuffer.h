// Where the assembler scanner takes its characters from: one character at a time, each with
// the source position it maps back to. The built-in buffer serves a text held in memory.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>
#include <string_view>

class AsSourcePositionProvider;

class AcInputBuffer {
public:
  virtual ~AcInputBuffer() = default;
  // The next byte (0..255), or -1 at the end of the text.
  virtual int ReadChar() = 0;
  // The position of the character that ReadChar delivers next.
  virtual DiSourcePosition Position() = 0;
  // The scanner starts over on this buffer.
  virtual void Restart() {}
};

class AcInputBufferBuiltin final : public AcInputBuffer {
public:
  // start: the position of every character when there is no provider.
  AcInputBufferBuiltin(std::string_view source, AsSourcePositionProvider* provider, const DiSourcePosition& start);

  int ReadChar() override;
  DiSourcePosition Position() override;

private:
  // A blank before the source keeps a label in column 1 of the text out of the scanner's
  // first column; the newline after it ends the last line.
  std::string text_;
  AsSourcePositionProvider* provider_;
  DiSourcePosition start_;
  uint32_t readIndex_ = 0;
};

// Whether the upper-case word is a conditional jump mnemonic (JRcc: JRT to JRIH).
bool IsConditionalJump(std::string_view upper);
// The condition code that the scanner gives a conditional jump mnemonic (JRcc): 0-15 for the
// opcodes 0x20-0x2F, 0x9008-0x900F for those behind the 0x90 prefix. An unknown suffix leaves
// code unchanged; a word of another length than 3 to 5 characters gives 0.
int32_t JrccConditionCode(std::string_view mnemonic, int32_t code);
