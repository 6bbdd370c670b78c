// The built-in input buffer and the condition codes of conditional jumps.
#include "compiler_core/assembler/AcInputBuffer.h"

#include "compiler_core/assembler/AsSourcePositionProvider.h"

#include <cctype>

AcInputBufferBuiltin::AcInputBufferBuiltin(std::string_view source, AsSourcePositionProvider* provider,
                                           const DiSourcePosition& start)
    : provider_(provider), start_(start) {
  text_.reserve(source.size() + 2);
  text_ += ' ';
  text_.append(source);
  text_ += '\n';
}

int AcInputBufferBuiltin::ReadChar() {
  if (readIndex_ >= text_.size()) return -1;
  // Unsigned: a byte of 0x80 or more is a character the scanner reports, not the end.
  return static_cast<unsigned char>(text_[readIndex_++]);
}

DiSourcePosition AcInputBufferBuiltin::Position() {
  if (!provider_) return start_;
  // Asked before the character is read: the source offset of the next character, the leading
  // blank taking the first one's.
  uint32_t offset = readIndex_ >= 1 ? readIndex_ - 1 : 0;
  return provider_->RangeOf(offset, offset).Start();
}

int32_t JrccConditionCode(std::string_view mnemonic, int32_t code) {
  static constexpr struct {
    const char* suffix;
    int32_t code;
  } kCodes[] = {{"T", 0},       {"F", 1},       {"UGT", 2},     {"ULE", 3},     {"NC", 4},      {"UGE", 4},
                {"C", 5},       {"ULT", 5},     {"NE", 6},      {"EQ", 7},      {"NV", 8},      {"V", 9},
                {"PL", 10},     {"MI", 11},     {"SGT", 12},    {"SLE", 13},    {"SGE", 14},    {"SLT", 15},
                {"NH", 0x9008}, {"H", 0x9009},  {"NM", 0x900C}, {"M", 0x900D},  {"IL", 0x900E}, {"IH", 0x900F}};
  if (mnemonic.size() < 3 || mnemonic.size() > 5) return 0;
  std::string suffix;
  for (char c : mnemonic.substr(2)) suffix += char(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& entry : kCodes)
    if (suffix == entry.suffix) return entry.code;
  return code;
}
