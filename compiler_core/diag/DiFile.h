// The identity of a file that source positions refer to, shared by reference count.
#pragma once

#include "compiler_core/util/GeRcObjectShare.h"

#include <cstdint>
#include <optional>
#include <string>

class DiFile : public GeRcObjectShare {
public:
  DiFile(std::string name, int64_t time, uint32_t lineCount)
      : name_(std::move(name)), time_(time), lineCount_(lineCount) {}

  const std::string& Name() const { return name_; }
  int64_t Time() const { return time_; }
  uint32_t LineCount() const { return lineCount_; }
  void SetLineCount(uint32_t count) { lineCount_ = count; }
  // The text, for a file read whole into memory (a command file, the options variable):
  // source lines are echoed from it, since a pipe cannot be read a second time.
  const std::string* Text() const { return text_ ? &*text_ : nullptr; }
  void SetText(std::string text) { text_ = std::move(text); }

private:
  std::string name_;
  int64_t time_;     // last-write time; 0 for an environment variable read as a file
  uint32_t lineCount_;
  std::optional<std::string> text_;
};
