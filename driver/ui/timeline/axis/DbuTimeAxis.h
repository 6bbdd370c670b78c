// The horizontal time axis a timeline window shares among its stripes: the mapping of times
// to pixel columns, zoom and scrolling, the band along the bottom with ticks and labels, its
// entries of the window's context menu and its saved view. The window owns the axis, sets
// its left and right columns before painting and asks it through TimeInfoI.
#pragma once

#include "driver/ui/timeline/axis/DbuMenuEntry.h"
#include "driver/ui/timeline/axis/DbuTimeInfo.h"

#include "platform/mfc/CDC.h"

#include <cstdint>
#include <vector>

class IfContentStorage;

// What the axis needs of its window: a window to measure text on, and the first and last
// time of all stripes' data (false when no stripe has data).
class DbuTimeAxisOwner {
public:
  virtual CWnd* MeasuringWindow() = 0;
  virtual bool GetDataRange(TimePoint& first, TimePoint& last) = 0;

protected:
  ~DbuTimeAxisOwner() = default;
};

class DbuTimeAxis : public TimeInfoI {
public:
  // A saved view, to return to while the band is dragged.
  class Snapshot {
  public:
    virtual ~Snapshot() = default;
    virtual bool IsSame(const Snapshot& other) const = 0;
    bool IsDifferent(const Snapshot& other) const { return !IsSame(other); }
  };

  explicit DbuTimeAxis(DbuTimeAxisOwner* window) : window_(window) {}
  virtual ~DbuTimeAxis() = default;
  DbuTimeAxis(const DbuTimeAxis&) = delete;
  DbuTimeAxis& operator=(const DbuTimeAxis&) = delete;

  virtual int32_t GetHeight() = 0;
  virtual void InvalidateHeight() = 0;
  // The caller owns the snapshot.
  virtual Snapshot* TakeSnapshot() = 0;
  // Each change of origin, width, level or unit is reported once.
  virtual bool HasViewChanged() = 0;
  virtual void Draw(CDC* dc, const RECT& band) = 0;
  // kind 0 one step, 1 one page; any other kind changes nothing.
  virtual bool ScrollForward(int32_t kind) = 0;
  virtual bool ScrollBack(int32_t kind) = 0;
  virtual bool ScrollToThumb(int32_t thumb, int32_t range, TimePoint first, TimePoint last) = 0;
  // dx: pixels from the drag's start to the pointer, negative when dragged right.
  virtual bool RestoreSnapshot(const Snapshot& snapshot, int32_t dx) = 0;
  virtual void GetScrollInfo(TimePoint first, TimePoint last, int32_t& maximum, int32_t& page,
                             int32_t& position) = 0;
  // The origin in the active unit's own measure.
  virtual uint64_t GetOrigin() = 0;
  virtual void SetOrigin(uint64_t origin) = 0;
  virtual void FillZoomMenu(std::vector<MenuEntry>& entries) = 0;
  virtual void FillUnitMenu(std::vector<MenuEntry>& entries) = 0;
  // The click position is passed on as stripes receive it; the axis does not use it.
  virtual void OnMenuCommand(int32_t x, int32_t y, int32_t id) = 0;
  virtual bool SaveSettings(IfContentStorage& storage) = 0;
  virtual bool RestoreSettings(IfContentStorage& storage) = 0;

  int32_t left = 0;
  int32_t right = 0;

protected:
  DbuTimeAxisOwner* window_;
};
