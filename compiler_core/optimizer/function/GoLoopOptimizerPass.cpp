// The registry's loop optimizer: the phase-2 pipeline makes one state object per function,
// runs it while it asks for another run, and releases it. The object lives between the three
// steps; one function is optimized at a time. Its state changes and the transformations it
// skipped go to the pass trace.
#include "compiler_core/optimizer/function/GoLoopOptimizerPass.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/looptransforms/GoInstallLoopTransforms.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"

#include <memory>
#include <ostream>

namespace {

struct Running {
  GoFunctionImpl* function = nullptr;
  std::unique_ptr<GoLoopOptimizerState> state;
};

Running& Current() {
  static Running running;
  return running;
}

}  // namespace

void GoInstallLoopOptimizerPass(GoPassRegistry& registry) {
  GoInstallLoopTransforms();
  registry.Install(GoPassId::loop_optimizer_begin, [](GoFunctionImpl& function, const GoPassArgs&) {
    Running& running = Current();
    running.function = &function;
    running.state = std::make_unique<GoLoopOptimizerState>(function);
    running.state->SetTrace([&function](const std::string& line) {
      if (std::ostream* out = GoPassTrace::Stream())
        *out << GoPassTrace::FunctionName(function) << ": loop-optimizer " << line << '\n';
    });
    return false;
  });
  registry.Install(GoPassId::loop_optimizer, [](GoFunctionImpl& function, const GoPassArgs&) {
    Running& running = Current();
    return running.function == &function && running.state && running.state->Run();
  });
  registry.Install(GoPassId::loop_optimizer_end, [](GoFunctionImpl& function, const GoPassArgs&) {
    Running& running = Current();
    if (running.function != &function || !running.state) return false;
    running.state->RemoveRecordedLatchTests(function);
    running.state.reset();
    running.function = nullptr;
    return false;
  });
}
