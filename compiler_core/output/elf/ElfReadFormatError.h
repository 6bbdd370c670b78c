// The format error of binary input files read by the ELF reader: names the file and the
// offset around which the reader found the fault.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ElfRead {

class FormatError : public std::runtime_error {
public:
  // "In <file> around offset 0x1f: <text>"; the file and offset parts are left out when empty or 0.
  FormatError(std::string fileName, uint64_t offset, std::string text);

  const std::string& FileName() const { return fileName_; }
  uint64_t Offset() const { return offset_; }
  const std::string& Text() const { return text_; }

private:
  std::string fileName_;
  uint64_t offset_;
  std::string text_;
};

}  // namespace ElfRead
