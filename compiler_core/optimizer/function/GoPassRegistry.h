// The passes of the per-function pipelines, by name: which routine each one is, which issue
// builds it, whether the pipelines can do without it, and the code that runs it once built.
// Tests replace passes by stand-ins of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GoFunctionImpl;
struct GoStaticSharedSet;
struct GoStaticUseLists;

enum class GoPassId : int32_t {
#define GO_PASS(id, name, routine, owner, mandatory) id,
#include "compiler_core/optimizer/function/GoPasses.def"
#undef GO_PASS
};

// What a pipeline hands a pass beside the function.
struct GoPassArgs {
  // Value numbering's mode (0 to 3), inline-leave removal's argument.
  int32_t mode = 0;
  // Shared by the value-numbering runs of one set of rounds: the jump redirections applied,
  // each as the creation numbers of its source block's first statement and of its new target.
  std::set<std::pair<uint64_t, uint64_t>>* threaded = nullptr;
  // The control-flow clean-up's marks to keep and whether it folds call jumps.
  bool keepMark0 = false;
  bool keepMark1 = false;
  bool foldCallJumps = false;
  // The final layout's choices.
  bool doLayout = false;
  bool avoidSwitches = false;
  // Static-to-automatic conversion's lists.
  GoStaticUseLists* lists = nullptr;
  GoStaticSharedSet* shared = nullptr;
};

// Answers whether it changed something.
using GoPassRun = std::function<bool(GoFunctionImpl& function, const GoPassArgs& args)>;

struct GoPassEntry {
  GoPassId id;
  const char* name;
  const char* routine;
  const char* owner;
  bool mandatory;
  GoPassRun run;
};

class GoPassRegistry {
public:
  static GoPassRegistry& Instance();

  const GoPassEntry& Entry(GoPassId id) const { return entries_[static_cast<size_t>(id)]; }
  // Null for a name that names no pass.
  const GoPassEntry* Find(const std::string& name) const;
  const std::vector<GoPassEntry>& Entries() const { return entries_; }
  // A pass's owner installs it; a test installs a stand-in and puts back what was there.
  GoPassRun Install(GoPassId id, GoPassRun run);
  // Runs an installed pass; an unbuilt mandatory pass stops the compiler naming its routine,
  // an unbuilt optimizing one answers false without running. `ran` tells which happened.
  bool Run(GoPassId id, GoFunctionImpl& function, const GoPassArgs& args, bool* ran = nullptr) const;

private:
  GoPassRegistry();

  std::vector<GoPassEntry> entries_;
};
