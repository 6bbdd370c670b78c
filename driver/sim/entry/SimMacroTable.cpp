// The simulator's sixteen macro rows: the driver type, the set-break macros of the
// breakpoint code, and the interrupt macros over the driver's interrupt handler.
#include "driver/sim/entry/SimMacroTable.h"

#include "driver/framework/DbuReports.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TduInterrupt.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "driver/sim/driver/TduInterruptEntry.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/ui/breakpoints/DbpBreakMacros.h"

#include <memory>

namespace {

// Implements the macros behind a table of names, parameter lists and functions that the host gets
// as a bare pointer. Each function here reads its arguments by fixed position, writes the macro's
// value to `result` and returns a status, 0 when the call went through. The functions ignore the
// argument count they are passed, so a row's parameter list and the indexes in its function must
// change together. The driver is looked up again on each call and not kept, because the session
// end deletes it.
int16_t DriverType(int32_t, KernelValue* arguments, KernelValue* result) {
  const std::string type = ValueToText(arguments[0]);
  // Only these three spellings match: "sim" gives 1, while "SiM" gives 0.
  result->SetInt64(type == "sim" || type == "SIM" || type == "Sim" ? 1 : 0);
  return 0;
}

// The driver's interrupt handler; a macro without one ends with -1.
TduInterruptApi& Interrupts() {
  TduDriver* driver = SimulatorDriver();
  TduInterruptApi* interrupts = driver ? driver->GetInterruptApi() : nullptr;
  // The cast fixes the type of the exception: a bare -1 would be thrown as an int, which a handler
  // for int16_t does not catch.
  if (!interrupts)
    throw static_cast<int16_t>(-1);
  return *interrupts;
}

int16_t CancelAllInterrupts(int32_t, KernelValue*, KernelValue* result) {
  Interrupts().RemoveAllInterrupts();
  result->SetInt64(0);
  return 0;
}

int16_t CancelInterrupt(int32_t, KernelValue* arguments, KernelValue* result) {
  const int64_t id = ValueToInt64(arguments[0]);
  // -1 is the value a refused __orderInterrupt yields, so it is turned down before the handler is
  // even looked up.
  const bool removed = id != -1 && Interrupts().RemoveInterrupt(static_cast<int32_t>(id)) == 0;
  result->SetInt64(removed ? 0 : 1);
  return removed ? 0 : -1;
}

int16_t EnableInterrupts(int32_t, KernelValue*, KernelValue* result) {
  Interrupts().Enable();
  result->SetInt64(0);
  return 0;
}

int16_t DisableInterrupts(int32_t, KernelValue*, KernelValue* result) {
  Interrupts().Disable();
  result->SetInt64(0);
  return 0;
}

int16_t PopInterruptStack(int32_t, KernelValue*, KernelValue* result) {
  TduDriver* driver = SimulatorDriver();
  // This macro goes to the driver itself and not through Interrupts(), so it needs its own null
  // check; `result` stays unset here.
  if (!driver)
    return -1;
  driver->OnInterruptReturn(true);
  result->SetInt64(0);
  return 0;
}

// (name, first activation, repeat interval, variance, infinite hold, hold time, probability)
int16_t OrderInterrupt(int32_t, KernelValue* arguments, KernelValue* result) {
  TduInterruptApi& interrupts = Interrupts();
  TduInterruptFactory* factory = interrupts.GetFactory();
  const std::string name = ValueToText(arguments[0]);
  // An empty text means the definition is accepted. A null factory yields a text too, so past the
  // check below `factory` can be used without another test.
  const std::string error = factory ? factory->CheckDefinition(name) : "no interrupt factory";
  if (!error.empty()) {
    ReportWarning("Macro __orderInterrupt not possible to execute due to following reason: \n\n" + error);
    // A refused order still returns status 0; the macro program sees the refusal only as the value
    // -1.
    result->SetInt64(-1);
    return 0;
  }
  TduInterruptTiming timing;
  timing.enabled = true;
  timing.firstActivation = static_cast<uint64_t>(ValueToInt64(arguments[1]));
  timing.repeatInterval = static_cast<uint64_t>(ValueToInt64(arguments[2]));
  timing.variance = static_cast<uint32_t>(ValueToInt64(arguments[3]));
  // Only exactly 1 asks for an infinite hold; 0 and 2 both leave it off.
  timing.infiniteHold = ValueToInt64(arguments[4]) == 1;
  timing.holdTime = static_cast<uint64_t>(ValueToInt64(arguments[5]));
  timing.probability = static_cast<uint32_t>(ValueToInt64(arguments[6]));
  std::shared_ptr<TduInterrupt> source = factory->Create(name);
  result->SetInt64(interrupts.AddInterrupt(std::move(source), timing, true));
  return 0;
}

// The table is handed out without a length, so the row of nulls must stay last to mark its end.
const DkMacroRow kRows[] = {
    {"__driverType", "(string)", 1, &DriverType},
    {"__setCodeBreak", "(location, count, cond, cond_type, action)", 5, &Dbp::SetCodeBreakMacro},
    {"__setDataBreak", "(location, count, cond, cond_type, access, action)", 6, &Dbp::SetDataBreakMacro},
    {"__setLogBreak", "(location, message, msg_type, condition, cond_type)", 5, &Dbp::SetLogBreakMacro},
    {"__clearBreak", "(id)", 1, &Dbp::ClearBreakMacro},
    {"__setSimBreak", "(location, access, action)", 3, &Dbp::SetSimBreakMacro},
    {"__setLogBreak", "(location, message, msg_type, condition, cond_type)", 5, &Dbp::SetLogBreakMacro},
    {"__setDataLogBreak", "(location, access)", 2, &Dbp::SetDataLogBreakMacro},
    {"__setTraceStartBreak", "(location)", 1, &Dbp::SetTraceStartBreakMacro},
    {"__setTraceStopBreak", "(location)", 1, &Dbp::SetTraceStopBreakMacro},
    {"__cancelAllInterrupts", "()", 0, &CancelAllInterrupts},
    {"__cancelInterrupt", "(int)", 1, &CancelInterrupt},
    {"__enableInterrupts", "()", 0, &EnableInterrupts},
    {"__disableInterrupts", "()", 0, &DisableInterrupts},
    {"__popSimulatorInterruptExecutingStack", "()", 0, &PopInterruptStack},
    {"__orderInterrupt", "(string, int, int, int, int, int, int)", 7, &OrderInterrupt},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

const DkMacroRow* SimulatorMacroTable() { return kRows; }
