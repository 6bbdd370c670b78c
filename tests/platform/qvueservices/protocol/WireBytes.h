// Hex views of encoded messages for the protocol tests, so that a failing
// comparison shows the bytes, and the field numbers of an encoding in wire order.
#pragma once

#include <google/protobuf/unknown_field_set.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvue::protocol::test {

// "DA 3E 00" for the bytes 0xDA 0x3E 0x00.
inline std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// The inverse of Hex; blanks between the byte pairs are optional.
inline std::string Unhex(std::string_view hex) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    bytes += static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
    ++i;
  }
  return bytes;
}

// The top-level field numbers of an encoding, in the order they were written.
inline std::vector<int> FieldNumbers(const std::string& bytes) {
  google::protobuf::UnknownFieldSet fields;
  if (!fields.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return {-1};
  std::vector<int> numbers;
  for (int i = 0; i < fields.field_count(); ++i) numbers.push_back(fields.field(i).number());
  return numbers;
}

}  // namespace qvue::protocol::test
