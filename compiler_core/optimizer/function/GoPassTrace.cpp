// The pass trace and the observer of the test tools.
#include "compiler_core/optimizer/function/GoPassTrace.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <cstdlib>
#include <iostream>

namespace {

// Holds one program-wide trace state, created on first use, which the static calls of GoPassTrace
// all read or set. Step and ProgramStep both end in Line, which writes nothing when there is no
// stream. The observer is separate from the stream: it is told of steps and phase ends even while
// the trace is off.
struct TraceState {
  bool streamChosen = false;
  std::ostream* stream = nullptr;
  GoPassObserver* observer = nullptr;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// The two flag texts leave their parenthesis open; Line adds the number and closes it, giving for
// example "off (flag 26)".
const char* OutcomeText(GoStepOutcome outcome) {
  switch (outcome) {
  case GoStepOutcome::ran: return "ran";
  case GoStepOutcome::off_flag: return "off (flag ";
  case GoStepOutcome::off_global_flag: return "off (global flag ";
  case GoStepOutcome::off_level: return "off (level)";
  case GoStepOutcome::not_built: return "skipped (not built yet)";
  case GoStepOutcome::capped: return "capped";
  }
  return "";
}

}  // namespace

void GoPassTrace::SetStream(std::ostream* stream) {
  State().streamChosen = true;
  State().stream = stream;
}

std::ostream* GoPassTrace::Stream() {
  TraceState& state = State();
  // The environment is read at most once, on the first call with no stream chosen. A SetStream
  // before that, even with null, settles the choice and the variable is then ignored. Its mere
  // presence counts, whatever its value.
  if (!state.streamChosen) {
    state.streamChosen = true;
    if (std::getenv("GE_TRACER_TRACE")) state.stream = &std::cerr;
  }
  return state.stream;
}

void GoPassTrace::SetObserver(GoPassObserver* observer) { State().observer = observer; }

GoPassObserver* GoPassTrace::Observer() { return State().observer; }

std::string GoPassTrace::FunctionName(const GoFunctionImpl& function) {
  const PaSymbol* symbol = function.Symbol();
  return symbol ? symbol->UniqueName() : "_";
}

void GoPassTrace::Line(const std::string& owner, const GoStepInfo& step, GoStepOutcome outcome, int32_t flag) {
  std::ostream* out = Stream();
  if (!out) return;
  *out << owner << ": " << step.pipeline << ' ' << step.step << ' ' << step.pass << ": " << OutcomeText(outcome);
  if (outcome == GoStepOutcome::off_flag || outcome == GoStepOutcome::off_global_flag) *out << flag << ')';
  *out << '\n';
}

void GoPassTrace::ProgramStep(const char* step, const char* pass, GoStepOutcome outcome, int32_t flag) {
  Line("unit", GoStepInfo{"driver", step, pass}, outcome, flag);
}

void GoPassTrace::Step(GoFunctionImpl& function, const GoStepInfo& step, GoStepOutcome outcome, int32_t flag) {
  Line(FunctionName(function), step, outcome, flag);
  // The line is written before the observer runs, so what an observer prints to the same stream
  // follows the step it belongs to.
  if (outcome == GoStepOutcome::ran)
    if (GoPassObserver* observer = Observer()) observer->AfterStep(function, step);
}

void GoPassTrace::PhaseEnd(GoFunctionImpl& function, const char* phase) {
  if (GoPassObserver* observer = Observer()) observer->AfterPhase(function, phase);
}
