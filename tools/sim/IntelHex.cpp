// Intel HEX reading and writing: checksummed records, upper address bits in type-04 records,
// every address inside the target's 24-bit space.
#include "tools/sim/IntelHex.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& path, unsigned line, const std::string& why) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + why);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", unsigned(value));
  return text;
}

// Two hexadecimal digits and nothing else: no sign, blank or prefix passes for a byte.
bool ReadByte(const std::string& text, size_t at, uint8_t& byte) {
  const int high = HexDigit(text[at]);
  const int low = HexDigit(text[at + 1]);
  if (high < 0 || low < 0)
    return false;
  byte = static_cast<uint8_t>(high << 4 | low);
  return true;
}

// One record: count, address, type, the data and the checksum.
void WriteRecord(std::ostream& out, uint16_t address, uint8_t type, const uint8_t* data, size_t count) {
  uint8_t sum = static_cast<uint8_t>(count + (address >> 8) + address + type);
  char text[16];
  std::snprintf(text, sizeof text, ":%02X%04X%02X", unsigned(count), unsigned(address), unsigned(type));
  out << text;
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "%02X", unsigned(data[i]));
    out << text;
    sum = static_cast<uint8_t>(sum + data[i]);
  }
  std::snprintf(text, sizeof text, "%02X\n", unsigned(uint8_t(-sum)));
  out << text;
}

}  // namespace

std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(const std::string& path) {
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error(path + ": cannot open");
  return ReadIntelHex(in, path);
}

std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(std::istream& in, const std::string& path) {
  std::map<uint32_t, std::vector<uint8_t>> blocks;
  uint32_t upper = 0;
  std::string text;
  unsigned line = 1;
  for (; std::getline(in, text); ++line) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
      text.pop_back();
    if (text.empty())
      continue;
    if (text[0] != ':' || text.size() < 11 || text.size() % 2 == 0)
      Fail(path, line, "not an Intel HEX record");
    std::vector<uint8_t> record((text.size() - 1) / 2);
    for (size_t i = 0; i < record.size(); ++i)
      if (!ReadByte(text, 1 + 2 * i, record[i]))
        Fail(path, line, "not a hexadecimal byte at column " + std::to_string(2 + 2 * i));
    uint8_t sum = 0;
    for (uint8_t b : record)
      sum = static_cast<uint8_t>(sum + b);
    if (sum != 0 || record.size() != record[0] + 5u)
      Fail(path, line, "bad record length or checksum");
    const uint32_t offset = (uint32_t(record[1]) << 8) | record[2];
    const uint8_t type = record[3];
    const uint8_t* data = record.data() + 4;
    switch (type) {
    case 0:
      break;
    case 1:
      if (record[0] != 0)
        Fail(path, line, "an end-of-file record holds no data");
      return blocks;
    case 4: {
      if (record[0] != 2)
        Fail(path, line, "an extended linear address record holds two bytes");
      const uint32_t high = (uint32_t(data[0]) << 8) | data[1];
      if (high > (kAddressSpaceEnd - 1) >> 16)
        Fail(path, line, "extended linear address 0x" + Hex(high) + " is beyond the 24-bit address space");
      upper = high << 16;
      continue;
    }
    case 2:
      // A segment base would place the data where the writer meant only on a 20-bit
      // machine; guessing could load the program at the wrong address.
      Fail(path, line, "extended segment address records are not used on this target");
    case 3:
    case 5:
      // Start addresses: the reset vector decides where the program starts.
      if (record[0] != 4)
        Fail(path, line, "a start address record holds four bytes");
      continue;
    default:
      Fail(path, line, "unknown record type " + std::to_string(type));
    }
    const uint32_t address = upper + offset;
    if (address + record[0] > kAddressSpaceEnd)
      Fail(path, line, "the record runs past the end of the 24-bit address space");
    // Append to the block this record continues, else start one.
    auto next = blocks.upper_bound(address);
    if (next != blocks.begin()) {
      auto previous = std::prev(next);
      if (previous->first + previous->second.size() == address) {
        previous->second.insert(previous->second.end(), data, data + record[0]);
        continue;
      }
    }
    blocks[address].assign(data, data + record[0]);
  }
  // A file cut short (or a folder, which reads as nothing) would otherwise download part of
  // the program, or none, as if it were whole.
  Fail(path, line, "no end-of-file record: the file ends early");
}

void WriteIntelHex(std::ostream& out, const std::map<uint32_t, std::vector<uint8_t>>& blocks) {
  // Nothing has set the upper bits yet: a reader starts from 0, so the first block below
  // 64 KiB needs no record.
  uint32_t upper = 0;
  for (const auto& [start, bytes] : blocks) {
    for (size_t done = 0; done < bytes.size();) {
      const uint32_t address = start + static_cast<uint32_t>(done);
      if ((address >> 16) != upper) {
        upper = address >> 16;
        const uint8_t high[2] = {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)};
        WriteRecord(out, 0, 4, high, 2);
      }
      const size_t toBoundary = 0x10000 - (address & 0xFFFF);
      const size_t count = std::min<size_t>({16, bytes.size() - done, toBoundary});
      WriteRecord(out, static_cast<uint16_t>(address), 0, bytes.data() + done, count);
      done += count;
    }
  }
  WriteRecord(out, 0, 1, nullptr, 0);
}
