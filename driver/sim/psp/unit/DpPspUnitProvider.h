// The factory object of one peripheral plug-in: the simulator attaches it, asks it to create
// units by name, and the provider keeps (and finally deletes) what it created.
#pragma once

#include "driver/sim/psp/unit/DpPspUnit.h"

#include <set>

class DpPspUnitProvider {
public:
  virtual ~DpPspUnitProvider();
  virtual int32_t OnAttach() { return 0; }
  virtual int32_t Attach(DpSimulatorApi* simulator);
  virtual void CreateUnit(const std::string& name) = 0;

  void AddUnit(DpPspUnit* unit);
  void RemoveUnit(DpPspUnit* unit);
  void DeleteAllUnits();

  DpSimulatorApi* Simulator() const { return simulator_; }
  const std::set<DpPspUnit*>& Units() const { return units_; }

private:
  DpSimulatorApi* simulator_ = nullptr;
  std::set<DpPspUnit*> units_;
};
