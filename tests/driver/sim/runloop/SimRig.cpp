// The run loop's test driver: its parts, its core and its journal.
#include "tests/driver/sim/runloop/SimRig.h"

#include <stdexcept>

// Members are initialised in the order of their declaration, not of this list. made_ stands after
// the two made pointers and before the references, so MakeParts() fills the pointers after their
// null defaults are set and before they are dereferenced. Moving any of these declarations breaks
// that.
SimRig::SimRig(bool scripted)
    : TduSimulator(services, collector, &buffer, [](std::string&) { return true; }),
      scripted_(scripted),
      made_(MakeParts()),
      executor(Executor()),
      state(*State()),
      readWrite(*ReadWrite()),
      factory(*madeFactory_),
      handler(*InterruptHandler()),
      breakpoints(*GetBreakpoints()),
      memoryMap(*GetMemoryMapSim()),
      codeCoverage(*madeCoverage_) {}

SimRig::~SimRig() = default;

// Called once the base is constructed, so virtual calls reach the rig's own Create functions.
bool SimRig::MakeParts() {
  TduCpuDescription cpu;
  cpu.pcWidth = 24;
  cpu.clockFrequency = 16000000;
  SetCpuDescription(cpu);
  UsePspConfiguration(psp_);
  CreateComponents();
  // Throwing from here ends the construction, so no test gets a rig with half its parts.
  if (ReadWrite()->Start(32) != 0 || GetBreakpoints()->RegisterFetchKind(TduBreakFetch, false) != 0)
    throw std::logic_error("SimRig: parts");
  return true;
}

std::unique_ptr<TduInterruptFactory> SimRig::CreateInterruptFactory() {
  auto made = std::make_unique<TdBasicInterruptFactory>(kernel);
  // Ownership passes to the caller. The plain pointer kept here only lets the constructor bind its
  // reference to the part.
  madeFactory_ = made.get();
  return made;
}

std::unique_ptr<TduCodeCoverage> SimRig::CreateCodeCoverage() {
  auto made = TduSimulator::CreateCodeCoverage();
  madeCoverage_ = made.get();
  return made;
}

// The journal shows when the driver's forced reset ran.
void SimRig::ExecuteForceReset() {
  // Noted before the reset runs, so the line gives the cycle count at which the reset struck.
  Note("forced reset at " + std::to_string(executor.GetCycleCounter()));
  TduSimulator::ExecuteForceReset();
}

int16_t SimRig::DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) {
  // The scripted CPU ignores the fetched opcode and takes cost, length and result from its fields.
  if (scripted_)
    return scriptedCpu.Execute(record);
  return decoder.Decode(fetched)->Execute(readWrite, record);
}

// The scripted CPU's hooks are not empty, so the run loop never asks it for a block.
int16_t SimRig::ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                             uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) {
  if (scripted_)
    throw std::logic_error("SimRig: a block of the scripted CPU");
  ++blocks;
  return TdDecoder::Executor().RunToCycles(readWrite, record, cycleBound, stop, executed, watch, observer);
}

void SimRig::Load(uint32_t address, const std::vector<uint8_t>& bytes) {
  // Writes straight into the core's memory, past the driver's own write path and its checks on
  // refused bytes.
  state.Memory().Write(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

void SimRig::Note(const std::string& line) {
  std::lock_guard<std::mutex> guard(journalLock_);
  journal_.push_back(line);
}

std::vector<std::string> SimRig::TakeJournal() {
  std::lock_guard<std::mutex> guard(journalLock_);
  // The lines are moved out and an empty journal left under one lock, so a line noted by another
  // thread lands in this take or the next, never in both.
  return std::exchange(journal_, {});
}
