// The axis of the cycle timeline: every time crossing its interface is in CPU cycles, but it
// shows them in seconds or in cycles, as the user switches. Each unit keeps its own origin;
// the zoom level indexes the active unit's table. With a CPU clock of 0 there are no seconds
// to show, and the axis stays in cycles.
#pragma once

#include "driver/ui/timeline/axis/DbuTimeAxis.h"
#include "driver/ui/timeline/axis/DbuZoomTables.h"

#include <string>

class TimeAxisStandard : public DbuTimeAxis {
public:
  TimeAxisStandard(DbuTimeAxisOwner* window, int32_t zoom) : DbuTimeAxis(window), zoom_(zoom) {}

  TimePoint GetStartTime() override;
  TimePoint GetEndTime() override;
  bool IsTimeVisible(TimePoint time) override;
  bool ZoomIn(int32_t levels) override;
  bool ZoomOut(int32_t levels) override;
  int32_t GetZoomLevel() override;
  void SetZoomLevel(int32_t level) override;
  TimePixel TimeToPixel(TimePoint time) override;
  TimePixel TimeToPixelUnclipped(TimePoint time) override;
  bool ShowTimes(std::optional<TimePoint> first, std::optional<TimePoint> second, bool fitZoom,
                 bool recentre) override;
  TimePoint PixelToTime(int32_t x) override;

  int32_t GetHeight() override;
  void InvalidateHeight() override { heightDirty_ = true; }
  Snapshot* TakeSnapshot() override;
  bool HasViewChanged() override;
  void Draw(CDC* dc, const RECT& band) override;
  bool ScrollForward(int32_t kind) override;
  bool ScrollBack(int32_t kind) override;
  bool ScrollToThumb(int32_t thumb, int32_t range, TimePoint first, TimePoint last) override;
  bool RestoreSnapshot(const Snapshot& snapshot, int32_t dx) override;
  void GetScrollInfo(TimePoint first, TimePoint last, int32_t& maximum, int32_t& page,
                     int32_t& position) override;
  uint64_t GetOrigin() override { return Origin(); }
  void SetOrigin(uint64_t origin) override { Origin() = origin; }
  void FillZoomMenu(std::vector<MenuEntry>& entries) override;
  void FillUnitMenu(std::vector<MenuEntry>& entries) override;
  void OnMenuCommand(int32_t x, int32_t y, int32_t id) override;
  bool SaveSettings(IfContentStorage& storage) override;
  bool RestoreSettings(IfContentStorage& storage) override;

  // The label of a minor tick counted from the left end of the view.
  virtual std::string FormatSecondsLabel(int32_t tick);
  virtual std::string FormatCyclesLabel(int32_t tick);
  virtual bool IsUnitSeconds();

protected:
  // The table of the unit that is not seconds.
  virtual ZoomTable CyclesTable() const { return CycleZoomTable(); }
  uint64_t originCycles_ = 0;
  int32_t zoom_;

private:
  ZoomTable Table();
  uint64_t Step();
  uint64_t& Origin();
  uint64_t ViewEnd();
  uint64_t Align(uint64_t time);
  // Between the interface's cycles and the active unit.
  uint64_t In(uint64_t cycles);
  TimePoint Out(uint64_t time);
  TimePixel Map(TimePoint time, bool clip);
  void SetLevelAligned(int32_t level);
  void Recentre(std::optional<TimePoint> first, std::optional<TimePoint> second);
  void SwitchToSeconds();
  void SwitchToCycles();
  std::string TickLabel(int32_t tick);

  uint64_t originNs_ = 0;
  int32_t height_ = 0;
  bool heightDirty_ = true;
  uint64_t lastStartNs_ = 1;
  uint64_t lastEndNs_ = 0;
  bool unitSeconds_ = true;
  bool unitJustSwitched_ = false;
  uint64_t lastEndCycles_ = 0;
  uint64_t lastStartCycles_ = 1;
};
