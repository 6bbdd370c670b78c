// The loop transformations the loop optimizer runs in its passes, by name, with the switch
// that gates each and the issue that builds it. A transformation stays a registered skip,
// shown in the trace, until its owner installs it; tests install stand-ins that send events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class GoLoop;
class GoLoopInfoImpl;
class GoLoopOptimizerState;

enum class GoLoopTransformId : int32_t {
  collapse, unroll_and_jam, nesting, replacement, rewrite, counter_rewrite, code_motion, reassociation,
  vectorizer, unroll, final_counter_rewrite, count
};

// Answers whether it succeeded (for the passes that record loops as done); a change goes
// through the state's MarkChanged. The loop and its information are null for the one
// transformation over the whole function.
using GoLoopTransformRun = std::function<bool(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info)>;

struct GoLoopTransformEntry {
  const char* name;
  const char* routine;
  const char* owner;
  GoLoopTransformRun run;
};

class GoLoopTransforms {
public:
  static GoLoopTransforms& Instance();

  const GoLoopTransformEntry& Entry(GoLoopTransformId id) const { return entries_[static_cast<size_t>(id)]; }
  // Answers what was there before.
  GoLoopTransformRun Install(GoLoopTransformId id, GoLoopTransformRun run);

private:
  GoLoopTransforms();
  std::array<GoLoopTransformEntry, static_cast<size_t>(GoLoopTransformId::count)> entries_;
};
