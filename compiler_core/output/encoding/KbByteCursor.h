// A reader over bytes of unknown origin: every read is checked against the end, and input
// that ends inside a number or a field stops the run with the text the cursor was made with.
#pragma once

#include <cstddef>
#include <cstdint>

class KbByteCursor {
public:
  KbByteCursor(const std::uint8_t* begin, const std::uint8_t* end, const char* endsEarly)
      : at_(begin), end_(end), endsEarly_(endsEarly) {}

  std::uint8_t Byte();
  // LEB128; groups beyond the 64th bit are dropped.
  std::uint64_t ULeb128();
  std::int64_t SLeb128();
  // Moves past count bytes; answers where they begin.
  const std::uint8_t* Take(std::uint64_t count);
  // A cursor over the next count bytes, which this one moves past.
  KbByteCursor Sub(std::uint64_t count);

  bool AtEnd() const { return at_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
  const std::uint8_t* Position() const { return at_; }
  // Stops with the cursor's text.
  [[noreturn]] void EndsEarly() const;

private:
  struct Groups {
    std::uint64_t value = 0;
    unsigned bits = 0;  // seven per byte read
    bool signBit = false;  // of the last byte
  };
  Groups ReadGroups();

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  const char* endsEarly_;
};
