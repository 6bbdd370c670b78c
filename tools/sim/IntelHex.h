// Reads an Intel HEX file (data, end-of-file and extended linear address records) into
// address-ordered blocks of bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

// Consecutive bytes by start address, up to the end-of-file record. Throws std::runtime_error
// naming the file and line of a malformed record, or of the end when that record is missing.
std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(const std::string& path);
// The same from a stream already open; `path` names it in errors.
std::map<uint32_t, std::vector<uint8_t>> ReadIntelHex(std::istream& in, const std::string& path);
