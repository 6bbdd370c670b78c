// A reader over bytes of unknown origin: every read is checked against the end, and input
// that ends inside a number or a field goes to the cursor's failure with the text it was made
// with: by default a stop of the run, or the handler it was given (which must not return).
#pragma once

#include <cstddef>
#include <cstdint>

class KbByteCursor {
public:
  using Failure = void (*)(const char* text);

  KbByteCursor(const std::uint8_t* begin, const std::uint8_t* end, const char* endsEarly,
               Failure failure = nullptr)
      : at_(begin), end_(end), endsEarly_(endsEarly), failure_(failure) {}

  std::uint8_t Byte();
  // Most significant byte first.
  std::uint32_t U16();
  std::uint32_t U32();
  // LEB128; groups beyond the 64th bit are dropped.
  std::uint64_t ULeb128();
  std::int64_t SLeb128();
  // Moves past count bytes; answers where they begin.
  const std::uint8_t* Take(std::uint64_t count);
  // A cursor over the next count bytes, which this one moves past.
  KbByteCursor Sub(std::uint64_t count);

  bool AtEnd() const { return at_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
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
  Failure failure_;
};
