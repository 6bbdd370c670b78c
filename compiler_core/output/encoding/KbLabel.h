// The tagged address by which the code and output generators name a place: a signed 4-bit
// kind, a 28-bit number and a 32-bit offset, held as a selector word (kind in its low four
// bits) and an offset word. Object writers turn labels into symbols and relocations.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

class KbLabel {
public:
  enum Kind : int32_t {
    kEmpty = 0,
    kLocal = 1,         // offset in the segment part of segment <number>
    kExternal = 2,      // offset from external symbol <number>
    kAbsolute = 3,      // absolute address in segment type <number>
    kSegmentBegin = 4,  // start, end and size of segment <number>
    kSegmentEnd = 5,
    kSegmentSize = 6,
  };

  KbLabel() = default;  // the empty label
  KbLabel(int32_t kind, uint32_t number, uint32_t offset)
      : selector_((number << 4) | (static_cast<uint32_t>(kind) & 0xF)), offset_(offset) {}
  static KbLabel FromWords(uint32_t selector, uint32_t offset) {
    KbLabel label;
    label.selector_ = selector;
    label.offset_ = offset;
    return label;
  }

  // Sign-extended from the low four bits of the selector.
  int32_t Kind() const { return static_cast<int32_t>(selector_ << 28) >> 28; }
  uint32_t Number() const { return selector_ >> 4; }
  uint32_t Offset() const { return offset_; }
  uint32_t Selector() const { return selector_; }
  bool IsEmpty() const { return selector_ == 0 && offset_ == 0; }

  // Rewrites labels, as the ELF writer does with the gate labels of statement information.
  class Transformer {
  public:
    virtual ~Transformer() = default;
    virtual KbLabel Transform(const KbLabel& label) = 0;
  };

  friend bool operator==(const KbLabel&, const KbLabel&) = default;
  friend std::strong_ordering operator<=>(const KbLabel& a, const KbLabel& b) {
    if (auto order = a.Kind() <=> b.Kind(); order != 0) return order;
    if (auto order = a.Number() <=> b.Number(); order != 0) return order;
    return a.offset_ <=> b.offset_;
  }

private:
  uint32_t selector_ = 0;
  uint32_t offset_ = 0;
};

// "<->", "<Abs CODE:0x10>", "<Loc 3:0x4>"; kinds 7 to 15 stop the run.
std::ostream& operator<<(std::ostream& stream, const KbLabel& label);
