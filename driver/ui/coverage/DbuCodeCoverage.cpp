// Recording and clearing code coverage, and its session file. The file is outside input:
// lines are read with a bound on their length and numbers with range checks, so a file
// that is not a session stops the read instead of filling the set with nonsense.
#include "driver/ui/coverage/DbuCodeCoverage.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/coverage/DbuCoverageSessionFile.h"

#include <charconv>
#include <istream>
#include <string>

namespace {

const char kDefaultName[] = "CodeCoverageSession.dat";
// Two 64-bit numbers in hexadecimal take 33 characters; room for blanks around them.
constexpr size_t kLineBound = 256;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

const char* SkipBlanks(const char* at, const char* end) {
  while (at != end && IsBlank(*at))
    ++at;
  return at;
}

enum class Line { Read, End, TooLong };

// The next line without its line feed.
Line NextLine(std::istream& in, std::string& line) {
  line.clear();
  for (auto c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    if (c == '\n')
      return Line::Read;
    if (line.size() == kLineBound)
      return Line::TooLong;
    line.push_back(static_cast<char>(c));
  }
  return line.empty() ? Line::End : Line::Read;
}

// "START END" in hexadecimal with blanks between and around; false for anything else.
bool ParseRange(const std::string& line, uint64_t& start, uint64_t& end) {
  const char* at = line.data();
  const char* const stop = at + line.size();
  for (uint64_t* value : {&start, &end}) {
    const char* from = SkipBlanks(at, stop);
    if (value == &end && from == at)
      return false;  // the numbers run together
    const auto [next, error] = std::from_chars(from, stop, *value, 16);
    if (error != std::errc() || (next != stop && !IsBlank(*next)))
      return false;
    at = next;
  }
  return SkipBlanks(at, stop) == stop;
}

}  // namespace

int DbuCodeCoverage::Record(uint64_t address, uint64_t length) {
  if (enabled_)
    executed_.Add(address, length);
  return 0;
}

int DbuCodeCoverage::Clear() {
  if (enabled_)
    executed_.Clear();
  return 0;
}

void DbuCodeCoverage::WriteSession(std::ostream& out) const { executed_.Write(out, "\r\n"); }

int DbuCodeCoverage::ReadSession(std::istream& in) {
  executed_.Clear();
  bool readRange = false;
  std::string line;
  for (;;) {
    const Line got = NextLine(in, line);
    if (got == Line::End)
      return readRange ? -1 : 0;
    if (got == Line::TooLong)
      return -1;
    if (SkipBlanks(line.data(), line.data() + line.size()) == line.data() + line.size())
      continue;
    uint64_t start = 0, end = 0;
    if (!ParseRange(line, start, end) || end < start)
      return -1;
    if (start == 0 && end == 0)
      return 0;
    executed_.Insert(start, end);
    readRange = true;
  }
}

int DbuCodeCoverage::SaveSession() {
  return SaveCoverageSession(kDefaultName, LoadResourceString(25709), [this](std::ostream& out) { WriteSession(out); });
}

int DbuCodeCoverage::RestoreSession() {
  return RestoreCoverageSession(kDefaultName, LoadResourceString(25710),
                                [this](std::istream& in) { return ReadSession(in); });
}
