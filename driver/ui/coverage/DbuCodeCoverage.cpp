// Recording and clearing code coverage, and its session file. The file is outside input:
// its reader bounds words and checks numbers and ranges, so a file that is not a session
// stops the read instead of filling the set with nonsense.
#include "driver/ui/coverage/DbuCodeCoverage.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/coverage/DbuCoverageSessionFile.h"

#include <istream>

namespace {

const char kDefaultName[] = "CodeCoverageSession.dat";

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
  DbuCoverageWords words(in);
  bool readRange = false;
  const int result = executed_.Read(words, readRange);
  // An empty file is an empty session; a file with words in it must be a whole one.
  return result != 0 && !words.SawWord() ? 0 : result;
}

int DbuCodeCoverage::SaveSession() {
  return SaveCoverageSession(kDefaultName, LoadResourceString(25709), [this](std::ostream& out) { WriteSession(out); });
}

int DbuCodeCoverage::RestoreSession() {
  return RestoreCoverageSession(kDefaultName, LoadResourceString(25710),
                                [this](std::istream& in) { return ReadSession(in); });
}
