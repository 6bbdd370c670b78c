// Reads an Intel HEX file (data, end-of-file and extended linear address records) into
// address-ordered blocks of bytes, and writes blocks as such a file.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <map>
#include <string>
#include <vector>

// The end of the STM8's 24-bit address space: no record may place a byte at or past it.
inline constexpr uint32_t kAddressSpaceEnd = 0x1000000;

// Consecutive bytes by start address, up to the end-of-file record. Throws std::runtime_error
// naming the file and line of a malformed record, or of the end when that record is missing.
std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(const std::string& path);
// The same from a stream already open; `path` names it in errors.
std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(std::istream& in, const std::string& path);

// Data records of up to 16 bytes that never cross a 64 KiB boundary, an extended linear
// address record wherever the upper 16 address bits change, and the end-of-file record.
void WriteIntelHex(std::ostream& out, const std::map<uint32_t, std::vector<uint8_t>>& blocks);
