// Reading device description files: lines with their numbers and length limit,
// reports that name file and line, and the words and numbers of entry values.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads a text file line by line. Line ends are "\n" or "\r\n"; a line longer
// than kMaxLineLength characters, or a failing read, ends the file with a report
// (left out by a reader of a file whose end was reported already).
class DdfLineReader {
public:
  static constexpr std::size_t kMaxLineLength = 32765;

  explicit DdfLineReader(const std::string& fileName, bool reportEnd = true);
  ~DdfLineReader();
  DdfLineReader(const DdfLineReader&) = delete;
  DdfLineReader& operator=(const DdfLineReader&) = delete;

  // False for a file that does not exist, cannot be opened or is a folder.
  bool IsOpen() const { return file_ != nullptr; }
  bool Next(std::string& line);
  int LineNumber() const { return lineNumber_; }
  // A warning "file:line: what" about the line read last.
  void Complain(const std::string& what) const;

private:
  std::string fileName_;
  std::FILE* file_ = nullptr;
  bool reportEnd_;
  int lineNumber_ = 0;
};

// True when the file exists and can be opened for reading.
bool DdfFileOpens(const std::string& fileName);

// Words separated by blanks and tabs.
std::vector<std::string> DdfWords(const std::string& text);
// A whole word in the notation, fitting 32 bits: hexadecimal with an optional
// "0x"/"0X" prefix, or decimal digits.
bool DdfReadHex(const std::string& word, uint32_t& value);
bool DdfReadDecimal(const std::string& word, uint32_t& value);
