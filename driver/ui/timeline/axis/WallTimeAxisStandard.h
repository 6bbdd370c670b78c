// The axis of the wall-clock timeline: always in its cycle branch, one unit being one
// microsecond, with its own table of microsecond steps and labels in s, ms and us.
#pragma once

#include "driver/ui/timeline/axis/TimeAxisStandard.h"

class WallTimeAxisStandard : public TimeAxisStandard {
public:
  using TimeAxisStandard::TimeAxisStandard;
  ~WallTimeAxisStandard() override = default;

  void FillZoomMenu(std::vector<MenuEntry>& entries) override { GetZoomMenu(entries); }
  // The zoom levels of the microsecond table, every third one offered.
  void GetZoomMenu(std::vector<MenuEntry>& entries);
  void FillUnitMenu(std::vector<MenuEntry>& entries) override;
  bool SaveSettings(IfContentStorage& storage) override;
  bool RestoreSettings(IfContentStorage& storage) override;
  std::string FormatCyclesLabel(int32_t tick) override;
  bool IsUnitSeconds() override { return false; }

protected:
  ZoomTable CyclesTable() const override { return WallZoomTable(); }
};
