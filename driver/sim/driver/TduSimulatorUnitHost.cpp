// The simulator as peripheral units see it: their registration, time and events, hold
// mode and resets, the interrupts they define and force, their signals and their reports.
#include "driver/sim/driver/TduSimulator.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/sim/psp/config/PspConfiguration.h"

#include <algorithm>

namespace {

const char kExecutionWillStop[] = "\nExecution will stop.";

// A unit as the intercept tables see it. The unit classes are a plug-in contract with their
// own location record, so the unit cannot be handed to the tables itself.
class UnitInterceptClient final : public PeripheralInterceptClient {
public:
  explicit UnitInterceptClient(DpPspUnitApi& unit) : unit_(unit) {}

  std::string GetName() const override { return unit_.GetName(); }
  void InterceptedRead(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t& value) override {
    unit_.InterceptedRead(cycles, location.ToRecord(), byteCount, value);
  }
  void InterceptedWrite(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t value) override {
    unit_.InterceptedWrite(cycles, location.ToRecord(), byteCount, value);
  }
  void DebuggerRead(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t& value) override {
    unit_.DebuggerRead(cycles, location.ToRecord(), byteCount, value);
  }
  void DebuggerWrite(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t value) override {
    unit_.DebuggerWrite(cycles, location.ToRecord(), byteCount, value);
  }

private:
  DpPspUnitApi& unit_;
};

}  // namespace

PeripheralInterceptClient* TduSimulator::InterceptClientOf(DpPspUnitApi* unit) {
  auto& client = interceptClients_[unit];
  if (!client)
    client = std::make_unique<UnitInterceptClient>(*unit);
  return client.get();
}

void TduSimulatorUnitHost::RegisterUnit(DpPspUnitApi* unit) {
  simulator_.psp_->RegisterUnit(unit, this);
  simulator_.units_.push_back(unit);
}

void TduSimulatorUnitHost::UnregisterUnit(DpPspUnitApi* unit) {
  auto& units = simulator_.units_;
  const auto found = std::find(units.begin(), units.end(), unit);
  if (found != units.end())
    units.erase(found);
  // The unit is about to be deleted: no debugger access may reach it any more.
  const auto client = simulator_.interceptClients_.find(unit);
  if (client != simulator_.interceptClients_.end()) {
    simulator_.intercepts_.RemoveUnit(client->second.get());
    simulator_.interceptClients_.erase(client);
  }
  simulator_.psp_->UnregisterUnit(unit);
}

DpPspUnitApi* TduSimulatorUnitHost::FindUnit(const std::string& name) {
  for (DpPspUnitApi* unit : simulator_.units_)
    if (unit->GetName() == name)
      return unit;
  return nullptr;
}

void TduSimulatorUnitHost::RequestReset() { simulator_.executor_.RequestForcedReset(); }

void TduSimulatorUnitHost::SetHoldMode(bool hold) {
  TduExecutor& executor = simulator_.executor_;
  if (hold != executor.IsInHoldMode()) {
    // The log shows the low 32 bits of the counter, as a signed number.
    const auto cycle = std::to_string(static_cast<int32_t>(executor.GetCycleCounter()));
    simulator_.services_.PostMessageText(hold ? "CPU entering hold mode when cycle counter is " + cycle + "."
                                              : "CPU resuming normal execution when cycle counter is " + cycle + ".");
  }
  executor.SetHoldMode(hold);
}

uint64_t TduSimulatorUnitHost::GetCycleCount() { return simulator_.executor_.GetCycleCounter(); }

void TduSimulatorUnitHost::SetIntercept(DpPspUnitApi* unit, const DkKernelLocation& location, int32_t kind,
                                        uint32_t sizeInBits, uint32_t readMask) {
  simulator_.intercepts_.RegisterIntercept(simulator_.InterceptClientOf(unit), DkLocation(location), kind, sizeInBits,
                                           readMask);
}

void TduSimulatorUnitHost::ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) {
  simulator_.executor_.ScheduleEvent(unit, data, period, due);
}

void TduSimulatorUnitHost::CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) {
  simulator_.executor_.CancelEvent(unit, data);
}

bool TduSimulatorUnitHost::DefineInterrupt(const std::string& description, int32_t& index) {
  const std::string error = simulator_.interruptFactory_->CheckDefinition(description);
  if (!error.empty()) {
    simulator_.services_.PostMessageText(error);
    return false;
  }
  index = static_cast<int32_t>(simulator_.unitInterrupts_.size());
  simulator_.unitInterrupts_.push_back({description, nullptr});
  return true;
}

bool TduSimulatorUnitHost::ForceInterrupt(int32_t index) {
  auto& interrupts = simulator_.unitInterrupts_;
  if (index < 0 || static_cast<size_t>(index) >= interrupts.size())
    return false;
  auto& entry = interrupts[static_cast<size_t>(index)];
  entry.lastForced = simulator_.interruptFactory_->Create(entry.description);
  simulator_.interruptHandler_->ForceInterrupt(entry.lastForced);
  return true;
}

bool TduSimulatorUnitHost::ClearInterruptRequest(int32_t index) {
  auto& interrupts = simulator_.unitInterrupts_;
  if (index < 0 || static_cast<size_t>(index) >= interrupts.size())
    return false;
  if (const auto& source = interrupts[static_cast<size_t>(index)].lastForced)
    source->SetRequest(simulator_.executor_.GetCycleCounter(), false);
  return true;
}

void TduSimulatorUnitHost::RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) {
  simulator_.executor_.Stimuli().RegisterOutput(unit, index, name);
}

void TduSimulatorUnitHost::RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) {
  simulator_.executor_.Stimuli().RegisterInput(consumer, index, name);
}

DpPspUnitApi* TduSimulatorUnitHost::FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) {
  return simulator_.executor_.Stimuli().FindOutput(unit, name, index);
}

DpPspInputConsumer* TduSimulatorUnitHost::FindInput(DpPspInputConsumer* consumer, const std::string& name,
                                                    int32_t& index) {
  return simulator_.executor_.Stimuli().FindInput(consumer, name, index);
}

void TduSimulatorUnitHost::SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value) {
  TduExecutor& executor = simulator_.executor_;
  executor.Stimuli().SetOutput(unit, index, value, executor.GetCycleCounter());
}

void TduSimulatorUnitHost::InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value) {
  TduExecutor& executor = simulator_.executor_;
  executor.Stimuli().InjectInput(consumer, index, value, static_cast<uint32_t>(executor.GetCycleCounter()));
}

void TduSimulatorUnitHost::Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                                   int32_t inputIndex, uint32_t mask) {
  simulator_.executor_.Stimuli().Connect(unit, outputIndex, consumer, inputIndex, mask, false);
}

void TduSimulatorUnitHost::Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                                      int32_t inputIndex) {
  simulator_.executor_.Stimuli().Disconnect(unit, outputIndex, consumer, inputIndex);
}

void TduSimulatorUnitHost::StopRequest(DpPspUnitApi* unit, const std::string& reason) {
  TduDriverServices& services = simulator_.services_;
  services.PostMessageText("Execution stopped by request from " + unit->GetDisplayName() + ".");
  services.PostMessageText(reason.empty() ? " Reason: unknown." : " Reason: " + reason);
  simulator_.executor_.RequestStop();
}

void TduSimulatorUnitHost::Report(DpPspUnitApi* unit, int32_t severity, const std::string& text) {
  TduDriverServices& services = simulator_.services_;
  const std::string message = unit->GetDisplayName() + ": " + text;
  switch (severity) {
  case 0:
    services.PostMessageText(message);
    return;
  case 1:
    services.ReportWarning(message);
    return;
  case 2:
    services.ReportWarning(message + kExecutionWillStop);
    break;
  case 3:
    services.RaiseDriverError(1, message);
    return;
  default:
    services.ReportWarning("Unknown severity for a peripheral report.\n " + message + " " + kExecutionWillStop);
    break;
  }
  simulator_.executor_.RequestStop();
}

uint32_t TduSimulatorUnitHost::AllocCommandId(const std::string& name) { return simulator_.psp_->AllocCommandId(name); }
