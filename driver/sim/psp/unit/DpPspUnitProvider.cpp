// Provider bookkeeping: the module-wide simulator pointer and the set of created units.
#include "driver/sim/psp/unit/DpPspUnitProvider.h"

#include <stdexcept>

// The units are the plug-in's to delete (DeleteAllUnits), usually before the provider goes.
DpPspUnitProvider::~DpPspUnitProvider() { DpSetModuleSimulator(nullptr); }

int32_t DpPspUnitProvider::Attach(DpSimulatorApi* simulator) {
  simulator_ = simulator;
  DpSetModuleSimulator(simulator);
  return OnAttach();
}

void DpPspUnitProvider::AddUnit(DpPspUnit* unit) {
  if (simulator_ == nullptr)
    throw std::logic_error("DpPspUnitProvider::AddUnit: the provider is not attached");
  simulator_->RegisterUnit(unit);
  units_.insert(unit);
}

void DpPspUnitProvider::RemoveUnit(DpPspUnit* unit) {
  if (simulator_ == nullptr)
    throw std::logic_error("DpPspUnitProvider::RemoveUnit: the provider is not attached");
  simulator_->UnregisterUnit(unit);
  units_.erase(unit);
}

void DpPspUnitProvider::DeleteAllUnits() {
  while (!units_.empty()) {
    DpPspUnit* unit = *units_.begin();
    if (simulator_ != nullptr)
      simulator_->UnregisterUnit(unit);
    units_.erase(units_.begin());
    delete unit;
  }
}
