// The STM8 simulator driver object: its core parts, version texts, register areas, vector
// table and memory-model check.
#include "driver/sim/driver/TdSimulator.h"

#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"
#include "driver/ui/profiling/DbuProfilingManager.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kVectorBase[] = ".intvec$$Base";
const char kVectorLimit[] = ".intvec$$Limit";
constexpr uint32_t kVectorSlots = 32;
// Vector words of a table slot that was never filled.
constexpr uint32_t kUnwrittenWord = 0x9D9D9D9D;
constexpr uint32_t kErasedWord = 0xFFFFFFFF;
// A slot is the INT instruction: its opcode in the top byte, the handler's address below.
constexpr uint32_t kIntOpcode = 0x82;
constexpr uint32_t kHandlerMask = 0xFFFFFF;
// The kernel's text queries answer into buffers of this size.
constexpr int32_t kQueryBufferSize = 300;
const char kVersionKey[] = "get_version_description";

// The expansion of argument variables in stimuli paths is the host's; paths stay as given.
bool KeepPath(std::string&) { return true; }

// The application's text value of `name`, when the kernel has one.
const char* ApplicationText(const char* name) { return KernelCall<DK_KERNEL_SymbolTextValue>(name); }

}  // namespace

TdSimulator::TdSimulator()
    : TdSimulatorHost(this),
      TduSimulator(driverServices_, ActiveLowLevelBreaks(), &fetch_, &KeepPath) {}

TdSimulator::~TdSimulator() = default;

TduCpuDescription TdSimulator::SimulatorCpu() {
  TduCpuDescription cpu;
  cpu.pcZone = kTdMemoryZone;
  cpu.registerZone = kTdRegisterZone;
  cpu.thirdZone = 2;
  cpu.pcOffset = 8;
  cpu.pcWidth = 32;
  cpu.pcMask = 0xFFFFFF;
  cpu.clockFrequency = kClockFrequency;
  cpu.makeTraceProvider = [this]() -> DbuSimpleTraceDataProvider* {
    return new TdSimTraceDataProvider(*this, kTdMemoryZone, kTraceEntries);
  };
  return cpu;
}

std::unique_ptr<TdState> TdSimulator::CreateState() { return std::make_unique<TdState>(kernelServices_); }
std::unique_ptr<TduSimReadWrite> TdSimulator::CreateReadWrite() { return std::make_unique<TdSimReadWrite>(); }
std::unique_ptr<TduInterruptFactory> TdSimulator::CreateInterruptFactory() {
  return std::make_unique<TdBasicInterruptFactory>(kernelServices_);
}

int16_t TdSimulator::PrepareCpu() { return State()->AttachTraceProvider(&traceAddresses_); }

// The fetch has read the instruction at PC already; the decode cache decodes it only when
// its memory changed since the last time, which a step would otherwise do twice each time.
int16_t TdSimulator::DecodeAndExecute(TdOpCode&, TdCycleRecord& record) {
  return TdDecoder::Executor().ExecuteAtPc(*ReadWrite(), record);
}

int16_t TdSimulator::ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                                  uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) {
  return TdDecoder::Executor().RunToCycles(*ReadWrite(), record, cycleBound, stop, executed, watch, observer);
}

void TdSimulator::OnEvent7Hook() { DbuProfilingManager::Instance().RefreshAfterDownload(); }

void TdSimulator::OnEvent6Hook() {
  char text[kQueryBufferSize] = {};
  if (KernelCall<DK_KERNEL_QueryText>(kVersionKey, kQueryBufferSize, text) == 0)
    PostMessageText(text);
  if (KernelCall<DK_KERNEL_QueryText2>(kVersionKey, kQueryBufferSize, text) == 0)
    PostMessageText(text);
}

void TdSimulator::AddSfrAreas(std::vector<TduMemoryRange>& areas) {
  if (!DdfIsLoaded())
    return;
  DdfMemoryDescription description;
  for (int32_t i = 0; DdfGetMemory(i, description, false); ++i) {
    if (description.name.compare(0, 3, "SFR") != 0 || description.start >= description.end)
      continue;
    TduMemoryRange range;
    range.zone = kTdMemoryZone;
    range.start = description.start;
    range.end = description.end;
    range.accessType = 0;
    range.sequentialReadCost = range.sequentialWriteCost = 1;
    range.nonSequentialReadCost = range.nonSequentialWriteCost = 1;
    range.busWidth = 3;
    areas.push_back(range);
  }
}

bool TdSimulator::IsInterruptEntry(uint32_t value) {
  if (!vectorTargetsLoaded_)
    LoadVectorTargets();
  return vectorTargets_.count(value) != 0;
}

bool TdSimulator::IsVectorAddress(uint64_t address) {
  if (!vectorTargetsLoaded_)
    LoadVectorTargets();
  return address >= vectorTableBegin_ && address < vectorTableEnd_;
}

void TdSimulator::LoadVectorTargets() {
  vectorTargetsLoaded_ = true;
  KernelContext context = KernelContext::Create();
  DkSymbol base = FromName<DkSymbol>(kVectorBase, context);
  DkSymbol limit = FromName<DkSymbol>(kVectorLimit, context);
  DkLocation first, end;
  if (base.GetHandle() == 0 || limit.GetHandle() == 0 || !base.GetLocation(first, context) ||
      !limit.GetLocation(end, context))
    return;
  vectorTableBegin_ = first.GetAddress();
  const uint64_t slotsEnd = vectorTableBegin_ + uint64_t{4} * kVectorSlots;
  vectorTableEnd_ = std::max(vectorTableBegin_, std::min(end.GetAddress(), slotsEnd));
  for (uint32_t i = 0; i < kVectorSlots; ++i) {
    const uint64_t address = first.GetAddress() + 4ull * i;
    if (address > end.GetAddress() - 1)
      break;
    uint32_t word = 0;
    if (DkLocation(static_cast<int32_t>(kTdMemoryZone), address).Read32(1, &word, 32, false) != 1)
      continue;
    // The trace asks with the code address it reached, so the set keeps the handlers'
    // addresses; a slot holding any other instruction names no handler.
    if (word != kUnwrittenWord && word != kErasedWord && word >> 24 == kIntOpcode)
      vectorTargets_.insert(word & kHandlerMask);
  }
}

std::string SimulatorVersionDescription() {
  return std::string("Q-VUE Simulator Driver") + " V" + "1.40.1.50106" + " for " + "STM8" + "\n";
}

int16_t CheckMemoryModels() {
  SetQueueWarnings(false);
  if (const char* code = ApplicationText("__code_model")) {
    const std::string model = code;
    if (model != "small" && model != "medium_or_large") {
      ReportWarningF("Not supported code model found.\nMust be 'small' or 'medium_or_large' but is '%s'.",
                     model.c_str());
      return -1;
    }
  }
  const char* data = ApplicationText("__data_model");
  if (!data)
    return 0;
  const std::string model = data;
  if (model == "small" || model == "medium" || model == "large")
    return 0;
  ReportWarningF("Not supported data model found.\nMust be 'small', 'medium' or 'large' but is '%s'.", model.c_str());
  return -1;
}
