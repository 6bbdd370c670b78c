// The emulator library's driver object, its clock and its menu.
#include "driver/hardware/common/TdDriverHooks.h"
#include "driver/hardware/common/TdDriverMenu.h"
#include "driver/hardware/emulator/TdEmulatorDriver.h"
#include "driver/hardware/plugin/DpLibrary.h"

namespace {

// The emulator's trace clock counts 10 ns, and every time the debugger shows is in its unit.
constexpr uint64_t kTraceClock = 100000000;

const TdDriverMenuItem kEmulatorMenu[] = {
    {3021, "T&race Settings..."},   {37407, "&Trace"},
    {37416, "F&unction Trace"},     {37440, "Function &Profiler"},
    {37444, "Time&line"},           {0, nullptr},
    {2004, "&Breakpoint Usage..."}, {0, nullptr},
    {37458, "&Data Sample Setup"},  {37456, "&Data Sample"},
    {37457, "&Sampled Graphs"},     {0, nullptr},
    {2005, "&Option Bytes..."},
};

}  // namespace

DpPlugin* DpCreateDriverObject() { return new TdDriver(); }

uint64_t TdDriver::CpuClock() { return kTraceClock; }

HMENU TdBuildDriverMenu() { return TdBuildMenuFromTable("&STice", kEmulatorMenu); }
