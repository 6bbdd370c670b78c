// The check that a common block gives every frame and resource of its names block an
// initial rule: each listed entry starts unset, and entries still unset when the block ends
// are reported by name.
#pragma once

#include <map>
#include <string>
#include <vector>

class ACfiLineTracer {
 public:
  // The state of an entry that has not received its initial rule yet.
  static constexpr int kUnset = 3;

  ACfiLineTracer(const std::vector<std::string>& frames, const std::vector<std::string>& resources);

  // Name-ordered, so that the reports come out in the same order on every run.
  std::map<std::string, int>& Frames() { return frames_; }
  std::map<std::string, int>& Resources() { return resources_; }

 private:
  std::map<std::string, int> frames_;
  std::map<std::string, int> resources_;
};
