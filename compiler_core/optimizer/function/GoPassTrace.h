// The pass trace: one line per pipeline step and function, written to standard error (never
// to standard output, the IDE channel): "<function>: <pipeline> <step> <pass>: <outcome>", and
// one per step of the phase driver over the unit.
// It is on when a test tool asks for it or when GE_TRACER_TRACE is set. An observer hears of
// every step that ran and of the end of every phase operation, for the test tools that dump,
// verify and interpret the IR between steps.
#pragma once

#include <ostream>
#include <string>

class GoFunctionImpl;

// How a step ended: it ran, its gate kept it off, its pass is not built yet, or a fixpoint
// loop reached its round limit.
enum class GoStepOutcome { ran, off_flag, off_global_flag, off_level, not_built, capped };

struct GoStepInfo {
  const char* pipeline;
  const char* step;
  const char* pass;
};

class GoPassObserver {
public:
  virtual ~GoPassObserver() = default;
  virtual void AfterStep(GoFunctionImpl& function, const GoStepInfo& step) = 0;
  // phase is "phase1", "phase2", "phase3" or "passes".
  virtual void AfterPhase(GoFunctionImpl& function, const char* phase) = 0;
};

class GoPassTrace {
public:
  // Null turns the trace off; by default it goes to standard error when GE_TRACER_TRACE is set.
  static void SetStream(std::ostream* stream);
  static std::ostream* Stream();
  static void SetObserver(GoPassObserver* observer);
  static GoPassObserver* Observer();

  // `flag` is the gate's flag number for the two flag outcomes.
  static void Step(GoFunctionImpl& function, const GoStepInfo& step, GoStepOutcome outcome, int32_t flag = 0);
  static void PhaseEnd(GoFunctionImpl& function, const char* phase);
  // A step of the phase driver over the whole unit: "unit: driver <step> <pass>: <outcome>".
  static void ProgramStep(const char* step, const char* pass, GoStepOutcome outcome, int32_t flag = 0);
  // The name the trace gives the function.
  static std::string FunctionName(const GoFunctionImpl& function);

private:
  static void Line(const std::string& owner, const GoStepInfo& step, GoStepOutcome outcome, int32_t flag);
};
