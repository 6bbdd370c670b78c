// The simulator settings window: check boxes, buttons and entry counts over the options of
// the run loop and the stimuli log. Every control reads and writes its option through a
// SimData provider; the window itself keeps no settings.
#pragma once

#include "platform/mfc/CView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DbuSimConfigOwner;

// A value behind a control of a form window.
class DpInfoProvider {
public:
  virtual ~DpInfoProvider() = default;
  virtual int Get() { return 0; }
  // True when the value was accepted.
  virtual bool Set(int) { return false; }
};

// One option of the settings owner.
class SimData final : public DpInfoProvider {
public:
  SimData(DbuSimConfigOwner& owner, int32_t option) : owner_(&owner), option_(option) {}
  int Get() override;
  bool Set(int value) override;

private:
  DbuSimConfigOwner* owner_;
  int32_t option_;
};

enum class SimConfigControlKind { CheckBox, PushButton, Count };

struct SimConfigControl {
  int32_t controlId;
  SimConfigControlKind kind;
  int32_t option;
};

inline constexpr std::array<SimConfigControl, 8> kSimConfigControls{{
    {11619, SimConfigControlKind::CheckBox, 0},    // "Single step"
    {11617, SimConfigControlKind::CheckBox, 1},    // "Record"
    {11618, SimConfigControlKind::CheckBox, 2},    // "Replay"
    {11621, SimConfigControlKind::Count, 3},       // recorded entries
    {11622, SimConfigControlKind::Count, 4},       // replay entries
    {11623, SimConfigControlKind::PushButton, 5},  // "Save"
    {11624, SimConfigControlKind::PushButton, 6},  // "Load"
    {11625, SimConfigControlKind::CheckBox, 7},    // "Log to file"
}};

inline constexpr char kSimConfigTemplate[] = "IDD_DBU_SIMCONFIG_DIALOG";

class SimConfigWindow final : public CView {
public:
  explicit SimConfigWindow(DbuSimConfigOwner& owner);
  ~SimConfigWindow() override;

  // The settings window the desktop shows, or null.
  static SimConfigWindow* Open();

  // The controls show their options from the initial update on.
  void OnInitialUpdate();
  // Refreshes the controls when an update is pending (kernel event 4, a control's write, or
  // a save or load that changed the entry counts); always false, as idle chores answer.
  bool OnIdleChore();
  void MarkForUpdate() { updateNeeded_ = true; }
  bool UpdatePending() const { return updateNeeded_; }
  void Notify(int32_t kernelEvent);

  // What the user does: a check box clicked into a new state, a button pressed and released.
  void OnClicked(int32_t controlId, bool checked);
  void OnPress(int32_t controlId);
  void OnRelease(int32_t controlId);

  bool IsChecked(int32_t controlId) const;
  // The text of an entry-count box.
  std::string Text(int32_t controlId) const;

  // The window stores nothing between sessions.
  bool SaveState() const { return true; }
  bool RestoreState() { return true; }

private:
  struct Item {
    SimConfigControl control;
    SimData data;
    bool checked = false;
    std::string text;
  };
  Item* Find(int32_t controlId, SimConfigControlKind kind);
  const Item* Find(int32_t controlId) const;
  void Write(Item& item, int value);
  void Refresh();

  std::vector<Item> items_;
  bool updateNeeded_ = true;
  bool initialised_ = false;
};
