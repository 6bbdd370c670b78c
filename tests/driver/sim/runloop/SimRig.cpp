// The test simulator's wiring and its unit face.
#include "tests/driver/sim/runloop/SimRig.h"

#include <algorithm>
#include <stdexcept>

SimRig::SimRig(bool scripted)
    : TduDriver(services, nullptr), executor(*this, *this, [](std::string&) { return true; }), scripted_(scripted) {
  TdSimComponents components;
  components.state = &state;
  components.breakpoints = &breakpoints;
  components.memoryMap = &memoryMap;
  components.dataCoverage = &dataCoverage;
  components.dataLog = &dataLog;
  components.interrupts = &handler;
  if (readWrite.Init(components) != 0 || readWrite.Start(32) != 0)
    throw std::logic_error("SimRig: memory access object");
  if (handler.Init(&services, &factory, &readWrite) != 0 || executor.Init() != 0)
    throw std::logic_error("SimRig: parts");
  breakpoints.RegisterFetchKind(TduBreakFetch, false);
  TduCpuDescription cpu;
  cpu.pcWidth = 24;
  cpu.clockFrequency = 16000000;
  SetCpuDescription(cpu);
}

SimRig::~SimRig() = default;

void SimRig::ExecuteForceReset() {
  Note("forced reset at " + std::to_string(executor.GetCycleCounter()));
  for (DpPspUnitApi* unit : units)
    unit->ResetAtCycle(executor.GetCycleCounter());
  Cpu().Reset();
}

int16_t SimRig::DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) {
  if (scripted_)
    return scriptedCpu.Execute(record);
  return decoder.Decode(fetched)->Execute(readWrite, record);
}

// The scripted CPU's hooks are not empty, so the run loop never asks it for a block.
int16_t SimRig::ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                             uint64_t& executed) {
  if (scripted_)
    throw std::logic_error("SimRig: a block of the scripted CPU");
  ++blocks;
  return TdDecoder::Executor().RunToCycles(readWrite, record, cycleBound, stop, executed);
}

void SimRig::Load(uint32_t address, const std::vector<uint8_t>& bytes) {
  state.Memory().Write(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

void SimRig::Note(const std::string& line) {
  std::lock_guard<std::mutex> guard(journalLock_);
  journal_.push_back(line);
}

std::vector<std::string> SimRig::TakeJournal() {
  std::lock_guard<std::mutex> guard(journalLock_);
  return std::exchange(journal_, {});
}

void RigUnitHost::RegisterUnit(DpPspUnitApi* unit) {
  unit->Attach(this);
  rig_.units.push_back(unit);
}

void RigUnitHost::UnregisterUnit(DpPspUnitApi* unit) { std::erase(rig_.units, unit); }

DpPspUnitApi* RigUnitHost::FindUnit(const std::string& name) {
  for (DpPspUnitApi* unit : rig_.units)
    if (unit->GetName() == name)
      return unit;
  return nullptr;
}

void RigUnitHost::RequestReset() { rig_.executor.RequestForcedReset(); }
void RigUnitHost::SetHoldMode(bool hold) { rig_.executor.SetHoldMode(hold); }
uint64_t RigUnitHost::GetCycleCount() { return rig_.executor.GetCycleCounter(); }

void RigUnitHost::ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) {
  rig_.executor.ScheduleEvent(unit, data, period, due);
}

void RigUnitHost::CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) { rig_.executor.CancelEvent(unit, data); }

bool RigUnitHost::DefineInterrupt(const std::string& description, int32_t& index) {
  if (!rig_.factory.CheckDefinition(description).empty())
    return false;
  index = static_cast<int32_t>(rig_.interruptDescriptions.size());
  rig_.interruptDescriptions.push_back(description);
  return true;
}

// The handler releases a forced source once it returned, so each force gets a fresh one.
bool RigUnitHost::ForceInterrupt(int32_t index) {
  rig_.handler.ForceInterrupt(rig_.factory.Create(rig_.interruptDescriptions.at(static_cast<size_t>(index))));
  return true;
}

void RigUnitHost::RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) {
  rig_.executor.Stimuli().RegisterOutput(unit, index, name);
}

void RigUnitHost::RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) {
  rig_.executor.Stimuli().RegisterInput(consumer, index, name);
}

DpPspUnitApi* RigUnitHost::FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) {
  return rig_.executor.Stimuli().FindOutput(unit, name, index);
}

DpPspInputConsumer* RigUnitHost::FindInput(DpPspInputConsumer* consumer, const std::string& name, int32_t& index) {
  return rig_.executor.Stimuli().FindInput(consumer, name, index);
}

void RigUnitHost::SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value) {
  rig_.executor.Stimuli().SetOutput(unit, index, value, rig_.executor.GetCycleCounter());
}

void RigUnitHost::InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value) {
  rig_.executor.Stimuli().InjectInput(consumer, index, value, rig_.executor.GetCycleCounter());
}

void RigUnitHost::Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                          int32_t inputIndex, uint32_t mask) {
  rig_.executor.Stimuli().Connect(unit, outputIndex, consumer, inputIndex, mask, false);
}

void RigUnitHost::Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                             int32_t inputIndex) {
  rig_.executor.Stimuli().Disconnect(unit, outputIndex, consumer, inputIndex);
}

void RigUnitHost::StopRequest(DpPspUnitApi*, const std::string&) { rig_.executor.RequestStop(); }

void RigUnitHost::Report(DpPspUnitApi* unit, int32_t severity, const std::string& text) {
  rig_.Note("report " + std::to_string(severity) + " " + unit->GetName() + ": " + text);
}
