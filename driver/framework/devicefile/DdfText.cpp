// Line reading and number notation of device description files.
#include "driver/framework/devicefile/DdfText.h"

#include "driver/framework/DbuReports.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

// Supplies lines, words and numbers to the parsers of device files. A reader owns its open file
// and closes it as soon as reading ends for whatever reason, so a null handle means both "never
// opened" and "finished", and further calls of Next simply answer false. The number functions
// accept a word as a whole or not at all.
DdfLineReader::DdfLineReader(const std::string& fileName, bool reportEnd) : fileName_(fileName), reportEnd_(reportEnd) {
  file_ = std::fopen(fileName.c_str(), "rb");
  if (file_ == nullptr) return;
  struct stat status;
  // On POSIX systems a folder can be opened for reading and fails only when read, so it is sorted
  // out here.
  if (fstat(fileno(file_), &status) != 0 || S_ISDIR(status.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

DdfLineReader::~DdfLineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool DdfLineReader::Next(std::string& line) {
  if (file_ == nullptr) return false;
  line.clear();
  int c = std::getc(file_);
  // End of file counts only before the first character of a line, so a last line without a line
  // end is still delivered.
  if (c == EOF) {
    if (std::ferror(file_) && reportEnd_) {
      ReportWarningF("%s: cannot be read: %s", fileName_.c_str(), std::strerror(errno));
    }
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  ++lineNumber_;
  for (; c != EOF && c != '\n'; c = std::getc(file_)) {
    // A line of exactly 32765 characters passes; one more ends the file. A '\r' before the line
    // end counts too.
    if (line.size() == kMaxLineLength) {
      if (reportEnd_) Complain("line longer than 32765 characters; the rest of the file is not read");
      std::fclose(file_);
      file_ = nullptr;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void DdfLineReader::Complain(const std::string& what) const {
  ReportWarningF("%s:%d: %s", fileName_.c_str(), lineNumber_, what.c_str());
}

bool DdfFileOpens(const std::string& fileName) { return DdfLineReader(fileName).IsOpen(); }

std::vector<std::string> DdfWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
    std::size_t end = text.find_first_of(" \t", at);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

namespace {

bool ReadDigits(const std::string& word, std::size_t first, uint32_t radix, uint32_t& value) {
  if (first >= word.size()) return false;
  uint64_t result = 0;
  for (std::size_t i = first; i < word.size(); ++i) {
    char c = word[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    if (digit >= radix) return false;
    result = result * radix + digit;
    // Checking after each digit keeps the 64-bit result from overflowing, however long the word
    // is. "FFFFFFFF" passes, "100000000" is refused.
    if (result > UINT32_MAX) return false;
  }
  value = static_cast<uint32_t>(result);
  return true;
}

}  // namespace

bool DdfReadHex(const std::string& word, uint32_t& value) {
  // A bare "0x" is not treated as a prefix and fails at the 'x'.
  bool prefixed = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  return ReadDigits(word, prefixed ? 2 : 0, 16, value);
}

bool DdfReadDecimal(const std::string& word, uint32_t& value) { return ReadDigits(word, 0, 10, value); }
