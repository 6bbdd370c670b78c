// Message identities: two prefix letters and a 16-bit number in one 32-bit word, the
// form in which every diagnostic of the compiler is named (printed as a tag, e.g. Ms001).
#pragma once

#include <cstdint>

class MsgId {
public:
  constexpr MsgId() = default;
  constexpr MsgId(char first, char second, uint16_t number)
      : word_(uint8_t(first) | uint32_t(uint8_t(second)) << 8 | uint32_t(number) << 16) {}
  static constexpr MsgId FromWord(uint32_t word) {
    MsgId id;
    id.word_ = word;
    return id;
  }

  constexpr uint32_t Word() const { return word_; }
  constexpr char FirstLetter() const { return char(word_ & 0xFF); }
  constexpr char SecondLetter() const { return char(word_ >> 8 & 0xFF); }
  constexpr uint16_t Number() const { return uint16_t(word_ >> 16); }
  // The two letters as they lie in the word (first letter in the low byte).
  constexpr uint16_t PrefixKey() const { return uint16_t(word_ & 0xFFFF); }
  // Texts and the out-of-memory message carry no tag.
  constexpr bool HasTag() const { return PrefixKey() != 0; }

  // Ordered by prefix (first letter as the high byte), then by number.
  constexpr uint32_t OrderKey() const { return uint32_t(SwappedPrefix(PrefixKey())) << 16 | Number(); }
  friend constexpr bool operator<(MsgId a, MsgId b) { return a.OrderKey() < b.OrderKey(); }
  friend constexpr bool operator==(MsgId a, MsgId b) { return a.word_ == b.word_; }

  static constexpr uint16_t SwappedPrefix(uint16_t key) { return uint16_t(key << 8 | key >> 8); }

private:
  uint32_t word_ = 0;
};
