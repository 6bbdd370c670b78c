// The byte cursor over encoded location code, and the value stack its evaluation runs on.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationNodes.h"

class OgLocationCodeReader {
 public:
  // What a read at the end yields; it also marks the reader invalid.
  static constexpr std::uint8_t kPastEnd = 0x2A;

  OgLocationCodeReader(const std::uint8_t* start, const std::uint8_t* end, bool littleEndian, std::uint8_t addressSize)
      : start_(start), position_(start), end_(end), littleEndian_(littleEndian), addressSize_(addressSize) {}
  explicit OgLocationCodeReader(const OgLocationCodeData& data)
      : OgLocationCodeReader(data.code.data(), data.code.data() + data.code.size(), data.littleEndian,
                             data.addressSize) {}

  bool AtEnd() const { return position_ >= end_; }
  bool Valid() const { return valid_; }
  std::size_t Offset() const { return static_cast<std::size_t>(position_ - start_); }
  // An offset at or beyond the end puts the position at the end.
  void SetOffset(std::uint64_t offset);
  void StepBack() { --position_; }
  const std::uint8_t* Start() const { return start_; }
  const std::uint8_t* Position() const { return position_; }

  std::uint8_t Byte();
  std::uint16_t U16();
  std::uint32_t U32();
  std::uint64_t U64();
  std::uint64_t Address();
  std::uint64_t ULeb128();
  std::int64_t SLeb128();

 private:
  const std::uint8_t* start_;
  const std::uint8_t* position_;
  const std::uint8_t* end_;
  bool valid_ = true;
  bool littleEndian_;
  std::uint8_t addressSize_;
};

class EvalStack {
 public:
  // The value i places below the top; "EvalStack underflow" when there is none.
  std::uint64_t Peek(std::size_t i) const;
  std::uint64_t Pop();
  void Push(std::uint64_t value) { values_.push_back(value); }
  std::size_t Size() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }

 private:
  std::vector<std::uint64_t> values_;
};
