// The in-memory byte sequence every object writer builds its output in before anything
// reaches the output file; appended to at its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

class ByteVector {
public:
  ByteVector() = default;
  ByteVector(std::initializer_list<uint8_t> bytes) : bytes_(bytes) {}

  void Push(uint8_t byte) { bytes_.push_back(byte); }
  void AppendString(std::string_view text);
  void AppendBytes(const uint8_t* bytes, size_t length);
  void AppendVector(const ByteVector& other) { AppendBytes(other.Data(), other.Size()); }
  // Makes the vector at least offset + other.Size() long (new bytes 0), then copies other to
  // offset; answers the number of bytes copied.
  size_t PutAt(size_t offset, const ByteVector& other);

  // One write of all bytes; an empty vector writes nothing.
  void WriteTo(std::ostream& stream) const;
  // WriteTo, answering the 16-bit checksum of the KOBIN module updated over the bytes.
  uint16_t WriteToWithChecksum(std::ostream& stream, uint16_t checksum) const;

  size_t Size() const { return bytes_.size(); }
  bool Empty() const { return bytes_.empty(); }
  const uint8_t* Data() const { return bytes_.data(); }
  uint8_t operator[](size_t index) const { return bytes_[index]; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

  friend bool operator==(const ByteVector&, const ByteVector&) = default;

private:
  std::vector<uint8_t> bytes_;
};

// The KOBIN module checksum: a CRC over polynomial 0x8005, register shifted toward its most
// significant bit, each byte taken with its bits reversed, no final inversion.
uint16_t KobinChecksum(uint16_t checksum, const uint8_t* bytes, size_t length);
