// Counting down (or up, for a negative count) the functions that receive the default.
#include "compiler_core/parser/tqf_specific/hooks/PaDefaultPragmaOptimize.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

#include <limits>

namespace {

// Step reads the counter's sign: above zero it is how many more definitions get the default, below
// zero how many are still passed over, and zero binds nothing. This value stands for no limit.
constexpr int32_t kEveryFunction = std::numeric_limits<int32_t>::max();

}  // namespace

PaDefaultPragmaOptimize::PaDefaultPragmaOptimize(const std::optional<std::pair<std::string, int32_t>>& option) {
  if (!option) return;
  text_ = option->first;
  // A count of 0 means no limit; stored as it is, it would look like a used-up counter.
  counter_ = option->second == 0 ? kEveryFunction : option->second;
}

PaDefaultPragmaOptimize& PaDefaultPragmaOptimize::Instance() {
  static PaDefaultPragmaOptimize instance(FrontEndSwitches().defaultPragmaOptimize);
  return instance;
}

void PaDefaultPragmaOptimize::Step(PaPragmaOptimizeSubject& function, std::ostream& out) {
  // Such a function returns before either count changes, so it uses up no turn.
  if (function.HasOwnPragma()) {
    function.BindOwnPragma();
    return;
  }
  ++candidates_;
  // With -2, two candidates are passed over, the second is named, and the third gets the default.
  if (counter_ < 0) {
    if (++counter_ == 0) {
      // The functions left out are done: every later one gets the default.
      counter_ = kEveryFunction;
      out << "-- Last function to not use default #pragma optimize: " << function.Name() << '\n';
    }
    return;
  }
  if (counter_ == 0) return;
  // The old value is compared: the function that takes 1 to 0 is named and still bound below.
  if (counter_-- == 1) out << "-- Last function to use default #pragma optimize: " << function.Name() << '\n';
  function.BindDefault(text_);
}

void PaDefaultPragmaOptimize::PrintCandidateCount(std::ostream& out) {
  backEndStarted_ = true;
  if (text_.empty()) return;
  out << "-- Number of candidate functions for default #pragma optimize: " << candidates_ << '\n';
}

void pa_default_pragma_optimize_step(PaPragmaOptimizeSubject& function) {
  PaDefaultPragmaOptimize::Instance().Step(function, MsConsole::Instance().OutputStream());
}

void pa_print_candidate_count() { PaDefaultPragmaOptimize::Instance().PrintCandidateCount(MsConsole::Instance().OutputStream()); }
