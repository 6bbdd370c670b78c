// The simulator's sixteen macro rows. "__driverType" is answered here; the
// breakpoint rows belong to the breakpoint code and the interrupt rows to the
// simulator's interrupt model, and until those are reachable from here each
// says so and fails.
#include "driver/sim/entry/SimMacroTable.h"

#include "driver/framework/DbuReports.h"

namespace {

int16_t DriverType(int32_t, KernelValue* arguments, KernelValue* result) {
  const std::string type = ValueToText(arguments[0]);
  result->SetInt64(type == "sim" || type == "SIM" || type == "Sim" ? 1 : 0);
  return 0;
}

template <const char* Name>
int16_t NotBuilt(int32_t, KernelValue*, KernelValue*) {
  ReportInternalError(std::string(Name) + ": not built yet");
  return -1;
}

constexpr char kSetCodeBreak[] = "__setCodeBreak";
constexpr char kSetDataBreak[] = "__setDataBreak";
constexpr char kSetLogBreak[] = "__setLogBreak";
constexpr char kClearBreak[] = "__clearBreak";
constexpr char kSetSimBreak[] = "__setSimBreak";
constexpr char kSetDataLogBreak[] = "__setDataLogBreak";
constexpr char kSetTraceStartBreak[] = "__setTraceStartBreak";
constexpr char kSetTraceStopBreak[] = "__setTraceStopBreak";
constexpr char kCancelAllInterrupts[] = "__cancelAllInterrupts";
constexpr char kCancelInterrupt[] = "__cancelInterrupt";
constexpr char kEnableInterrupts[] = "__enableInterrupts";
constexpr char kDisableInterrupts[] = "__disableInterrupts";
constexpr char kPopInterruptStack[] = "__popSimulatorInterruptExecutingStack";
constexpr char kOrderInterrupt[] = "__orderInterrupt";

const DkMacroRow kRows[] = {
    {"__driverType", "(string)", 1, &DriverType},
    {kSetCodeBreak, "(location, count, cond, cond_type, action)", 5, &NotBuilt<kSetCodeBreak>},
    {kSetDataBreak, "(location, count, cond, cond_type, access, action)", 6, &NotBuilt<kSetDataBreak>},
    {kSetLogBreak, "(location, message, msg_type, condition, cond_type)", 5, &NotBuilt<kSetLogBreak>},
    {kClearBreak, "(id)", 1, &NotBuilt<kClearBreak>},
    {kSetSimBreak, "(location, access, action)", 3, &NotBuilt<kSetSimBreak>},
    {kSetLogBreak, "(location, message, msg_type, condition, cond_type)", 5, &NotBuilt<kSetLogBreak>},
    {kSetDataLogBreak, "(location, access)", 2, &NotBuilt<kSetDataLogBreak>},
    {kSetTraceStartBreak, "(location)", 1, &NotBuilt<kSetTraceStartBreak>},
    {kSetTraceStopBreak, "(location)", 1, &NotBuilt<kSetTraceStopBreak>},
    {kCancelAllInterrupts, "()", 0, &NotBuilt<kCancelAllInterrupts>},
    {kCancelInterrupt, "(int)", 1, &NotBuilt<kCancelInterrupt>},
    {kEnableInterrupts, "()", 0, &NotBuilt<kEnableInterrupts>},
    {kDisableInterrupts, "()", 0, &NotBuilt<kDisableInterrupts>},
    {kPopInterruptStack, "()", 0, &NotBuilt<kPopInterruptStack>},
    {kOrderInterrupt, "(string, int, int, int, int, int, int)", 7, &NotBuilt<kOrderInterrupt>},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

const DkMacroRow* SimulatorMacroTable() { return kRows; }
