// The emulator's coverage and profiling unit: per address of the configured ranges, the
// time spent in instructions there, how often it was executed or accessed, and the kinds
// of access (read, write, execute). Counts only between "cover_profile start" and "stop".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vendordebug {

class VdProfiler {
public:
  // One "cover_profile", "profile" or "cover" command (`group`, then the words after it).
  bool Command(const std::string& group, const std::vector<std::string>& words, std::vector<std::string>& answer,
               std::string& error);
  bool Collecting() const { return on_ && started_; }
  void Executed(uint32_t pc, uint64_t cycles);
  void Accessed(uint64_t address, uint32_t bytes, bool read);

private:
  struct Range {
    uint64_t first;
    uint64_t last;
    bool data;
  };
  struct Counters {
    uint64_t time = 0;
    uint64_t occurrences = 0;
    bool read = false, written = false, executed = false;
  };
  bool Covered(uint64_t address, bool data) const;
  bool CoverProfile(const std::vector<std::string>& words, std::string& error);
  bool Profile(const std::vector<std::string>& words, std::vector<std::string>& answer, std::string& error);
  bool Query(const std::vector<std::string>& words, std::size_t at, uint64_t& first, uint64_t& last,
             std::string& error) const;

  bool on_ = false;
  bool started_ = false;
  std::vector<Range> ranges_;
  std::map<uint64_t, Counters> counters_;
};

}  // namespace vendordebug
