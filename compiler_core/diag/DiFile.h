// The identity of a file that source positions refer to, shared by reference count.
#pragma once

#include "compiler_core/util/GeRcObjectShare.h"

#include <cstdint>
#include <string>

class DiFile : public GeRcObjectShare {
public:
  DiFile(std::string name, int64_t time, uint32_t lineCount)
      : name_(std::move(name)), time_(time), lineCount_(lineCount) {}

  const std::string& Name() const { return name_; }
  int64_t Time() const { return time_; }
  uint32_t LineCount() const { return lineCount_; }
  void SetLineCount(uint32_t count) { lineCount_ = count; }

private:
  std::string name_;
  int64_t time_;     // last-write time; 0 for an environment variable read as a file
  uint32_t lineCount_;
};
