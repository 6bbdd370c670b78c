// The default #pragma optimize of the option "default_pragma_optimize": which function
// definitions without a #pragma optimize of their own receive it (the first count ones, or
// all after the first -count ones, or all), the lines naming the last function that did or
// did not, and the number of candidate functions printed once per module.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

// What the step needs of one function definition.
class PaPragmaOptimizeSubject {
public:
  virtual ~PaPragmaOptimizeSubject() = default;
  // Whether a #pragma optimize is pending for this definition.
  virtual bool HasOwnPragma() const = 0;
  virtual void BindOwnPragma() = 0;
  // Binds a pragma with this text exactly as a written one would be.
  virtual void BindDefault(const std::string& text) = 0;
  virtual std::string Name() const = 0;
};

class PaDefaultPragmaOptimize {
public:
  // The text ("optimize = " and the option's string) and count of the option, when given.
  explicit PaDefaultPragmaOptimize(const std::optional<std::pair<std::string, int32_t>>& option);
  // The one for this compilation, from the front end's switches.
  static PaDefaultPragmaOptimize& Instance();

  void Step(PaPragmaOptimizeSubject& function, std::ostream& out);
  void PrintCandidateCount(std::ostream& out);
  bool BackEndStarted() const { return backEndStarted_; }
  uint32_t CandidateCount() const { return candidates_; }

private:
  std::string text_;
  int32_t counter_ = 0;
  uint32_t candidates_ = 0;
  bool backEndStarted_ = false;
};

// The front end's call for each function definition, before its pragmas are bound.
void pa_default_pragma_optimize_step(PaPragmaOptimizeSubject& function);
// The back-end entry's call, once per module.
void pa_print_candidate_count();
