// A form window: a form view laid out by a dialog template whose controls are bound to values
// by form items (DpFormItem.h). Its message map is built when the window is constructed and
// grows by an entry or two for every control an item binds, so any control of the template
// reaches its item without a hand-written map. The items are refreshed when an update is
// pending (on idle) and, for items that ask for it, on a periodic timer.
#pragma once

#include "driver/sim/psp/window/DpGUIWindow.h"
#include "platform/mfc/CView.h"

#include <map>
#include <set>
#include <vector>

class DpFormItem;

class DpFormWindow : public CFormView, public DpGUIWindow {
public:
  static constexpr UINT_PTR kRefreshTimerId = 4711;

  explicit DpFormWindow(const char* templateName);
  ~DpFormWindow() override;

  const AFX_MSGMAP* GetMessageMap() const override;
  // Enter in a bound edit control commits that edit; no other key is translated.
  BOOL PreTranslateMessage(MSG* message) override;
  // Attaches the items in construction order; the view's own initial update does not run.
  void OnInitialUpdate() override;
  void UpdateContents() override;
  CWnd* GetWnd() override { return this; }
  void HandleEvent(const IfFontDbEvent&) override {}
  // Called with the new client size on every size change, before the view's own handling.
  virtual void Layout(int, int) {}

  // For the items of this window.
  void RegisterItem(DpFormItem* item);
  void MapControl(int controlId, DpFormItem* item);
  void AddClickEntry(int controlId);
  void AddEditEntries(int controlId);
  void AddTimedItem(DpFormItem* item);

  void SetRefreshTimer(bool on);
  // A rate of 0 is taken as 1: the period is one second.
  void SetRefreshRate(unsigned ticksPerSecond);
  bool RefreshTimerActive() const;

protected:
  int OnCreate(void* createStruct);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);

private:
  void OnItemClicked(UINT id);
  void OnItemKillFocus(UINT id);
  void OnItemSetFocus(UINT id);
  void AddItemEntry(int controlId, WORD code, void (DpFormWindow::*handler)(UINT));
  DpFormItem* ItemFor(UINT id) const;

  struct FormState {
    AFX_MSGMAP messageMap;
    std::vector<AFX_MSGMAP_ENTRY> entries;
    std::vector<DpFormItem*> items;
    std::map<int, DpFormItem*> byControl;
    bool timerActive = false;
    unsigned refreshRate = 5;
    UINT_PTR timerId = 0;
    std::set<DpFormItem*> timedItems;
    DpFormItem* focusedEdit = nullptr;
  };
  std::unique_ptr<FormState> state_;
};
