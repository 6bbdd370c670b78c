// The unit base: default callbacks that report what a unit forgot to implement, port name
// bookkeeping, and the plug-in helpers that forward to the attached simulator.
#include "driver/sim/psp/unit/DpPspUnit.h"

#include <algorithm>
#include <stdexcept>

namespace {

DpSimulatorApi* moduleSimulator = nullptr;

// Indexes come from plug-in code; one out of range answers empty text instead of reading
// past the vector.
template <typename T>
T ElementOrDefault(const std::vector<T>& items, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size())
    return T();
  return items[static_cast<std::size_t>(index)];
}

std::size_t AppendAll(const std::vector<std::string>& from, std::list<std::string>& to) {
  to.insert(to.end(), from.begin(), from.end());
  return to.size();
}

} // namespace

DpSimulatorApi* DpModuleSimulator() { return moduleSimulator; }
void DpSetModuleSimulator(DpSimulatorApi* simulator) { moduleSimulator = simulator; }

std::string SpacesToUnderscores(const std::string& text) {
  std::string result = text;
  std::replace(result.begin(), result.end(), ' ', '_');
  return result;
}

DpSimulatorApi* DpPspUnit::Simulator() const {
  if (simulator_ == nullptr)
    throw std::logic_error("peripheral unit '" + GetName() + "' is not attached to a simulator");
  return simulator_;
}

void DpPspUnit::Attach(DpSimulatorApi* simulator) {
  simulator_ = simulator;
  RegisterPorts();
}

bool DpPspUnit::Configure(const PxXmlNode&) { return ConfigureDefault(); }

void DpPspUnit::ReportMissingOverride(const std::string& what, const std::string& operation) {
  ReportError("Unit '" + GetName() + "' has registered " + what + "," + " but has not overridden " +
              operation + "().");
}

void DpPspUnit::InterceptedRead(uint64_t, const DkKernelLocation&, uint32_t, uint32_t&) {
  ReportMissingOverride("a read intercept", "InterceptedRead");
}

void DpPspUnit::InterceptedWrite(uint64_t, const DkKernelLocation&, uint32_t, uint32_t) {
  ReportMissingOverride("a write intercept", "InterceptedWrite");
}

void DpPspUnit::DebuggerRead(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                             uint32_t& value) {
  InterceptedRead(cycle, location, size, value);
}

void DpPspUnit::DebuggerWrite(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                              uint32_t value) {
  InterceptedWrite(cycle, location, size, value);
}

void DpPspUnit::HandleCycleEvent(uint64_t, uint32_t) {
  ReportMissingOverride("a cycle-based event", "HandleCycleEvent");
}

void DpPspUnit::HandleInput(int32_t, uint32_t) { ReportMissingOverride("input", "HandleInput"); }

std::string DpPspUnit::GetOutputName(int32_t index) const { return ElementOrDefault(outputNames_, index); }
std::string DpPspUnit::GetInputName(int32_t index) const { return ElementOrDefault(inputNames_, index); }

std::size_t DpPspUnit::GetInputNames(std::list<std::string>& names) const {
  return AppendAll(inputNames_, names);
}

std::size_t DpPspUnit::GetOutputNames(std::list<std::string>& names) const {
  return AppendAll(outputNames_, names);
}

void DpPspUnit::GetOutputValue(int32_t index, uint32_t& value) const {
  value = ElementOrDefault(outputValues_, index);
}

bool DpPspUnit::ReadData(uint32_t, uint32_t&) { return false; }
bool DpPspUnit::WriteData(uint32_t, uint32_t) { return false; }

void DpPspUnit::SetReadIntercept(const DkKernelLocation& location, uint32_t sizeInBits, uint32_t readMask) {
  Simulator()->SetIntercept(this, location, 0, sizeInBits, readMask);
}

void DpPspUnit::SetWriteIntercept(const DkKernelLocation& location, uint32_t sizeInBits) {
  Simulator()->SetIntercept(this, location, 1, sizeInBits, 0xFFFFFFFFu);
}

void DpPspUnit::SetReadWriteIntercept(const DkKernelLocation& location, uint32_t sizeInBits,
                                      uint32_t readMask) {
  Simulator()->SetIntercept(this, location, 2, sizeInBits, readMask);
}

void DpPspUnit::ScheduleEventAfter(uint32_t data, uint64_t delay) {
  Simulator()->ScheduleCycleEvent(this, data, 0, GetCycleCount() + delay);
}

void DpPspUnit::ScheduleEventAt(uint32_t data, uint64_t cycle) {
  Simulator()->ScheduleCycleEvent(this, data, 0, cycle);
}

void DpPspUnit::SchedulePeriodicEvent(uint32_t data, uint64_t period, uint64_t firstDue) {
  Simulator()->ScheduleCycleEvent(this, data, period, firstDue);
}

void DpPspUnit::CancelEvent(uint32_t data) { Simulator()->CancelCycleEvent(this, data); }
void DpPspUnit::RequestReset() { Simulator()->RequestReset(); }
uint64_t DpPspUnit::GetCycleCount() { return Simulator()->GetCycleCount(); }
bool DpPspUnit::RaiseException(uint32_t code) { return Simulator()->RaiseException(code); }

void DpPspUnit::RegisterOutput(int32_t index, const std::string& name) {
  outputValues_.push_back(0);
  outputNames_.push_back(name);
  Simulator()->RegisterOutput(this, index, name);
}

void DpPspUnit::RegisterInput(int32_t index, const std::string& name) {
  inputNames_.push_back(name);
  Simulator()->RegisterInput(this, index, name);
}

void DpPspUnit::UnregisterOutput(int32_t index) { Simulator()->UnregisterOutput(this, index); }
void DpPspUnit::UnregisterInput(int32_t index) { Simulator()->UnregisterInput(this, index); }

void DpPspUnit::SetOutput(int32_t index, uint32_t value) {
  if (index >= 0 && static_cast<std::size_t>(index) < outputValues_.size())
    outputValues_[static_cast<std::size_t>(index)] = value;
  Simulator()->SetOutput(this, index, value);
}

DpPspUnit* DpPspUnit::FindOutputOwner(DpPspUnit* unit, const std::string& name, int32_t& index) {
  DpPspUnitApi* owner = Simulator()->FindOutput(unit, name, index);
  return owner != nullptr ? owner->GetPspUnit() : nullptr;
}

DpPspUnit* DpPspUnit::FindInputOwner(DpPspUnit* unit, const std::string& name, int32_t& index) {
  DpPspInputConsumer* consumer = Simulator()->FindInput(unit, name, index);
  DpPspUnit* owner = consumer != nullptr ? consumer->GetUnit() : nullptr;
  return owner != nullptr ? owner->GetPspUnit() : nullptr;
}

void DpPspUnit::StopExecution(const std::string& reason) { Simulator()->StopRequest(this, reason); }
void DpPspUnit::ReportInfo(const std::string& text) { Simulator()->Report(this, 0, text); }
void DpPspUnit::ReportWarn(const std::string& text) { Simulator()->Report(this, 1, text); }
void DpPspUnit::ReportError(const std::string& text) { Simulator()->Report(this, 2, text); }
void DpPspUnit::ReportFatal(const std::string& text) { Simulator()->Report(this, 3, text); }

DpPspUnit* DpPspUnit::FindUnit(const std::string& name) {
  if (moduleSimulator == nullptr)
    throw std::logic_error("DpPspUnit::FindUnit: no unit provider of this module is attached");
  DpPspUnitApi* unit = moduleSimulator->FindUnit(name);
  return unit != nullptr ? unit->GetPspUnit() : nullptr;
}
