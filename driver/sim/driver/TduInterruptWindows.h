// The two list windows of interrupt simulation: "Forced Interrupt" lists the device's
// interrupt definitions and forces the one the user picks; "Interrupt Status" shows what
// the interrupt handler is doing, read anew at every redraw. Each open window is the current
// one of its kind, which the handler refreshes when its state changes; the list framework
// makes the windows through their factories and releases them when they close.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/sim/core/TduInterrupt.h"
#include "driver/sim/driver/TduInterruptEntry.h"
#include "platform/orvikcore/IfListModel.h"

#include <string>
#include <vector>

class TduDriverServices;
class TduInterruptApi;

// One column of a list window: heading, width and whether it holds numbers.
struct TduListColumn {
  std::wstring heading;
  int width;
  bool numeric;
  IfListModel2::Color background;
};

class TduInterruptForcedWindowProvider final : public IfListWindowProvider, public IfFlatListModel {
public:
  static constexpr IfListModel2::Color kGrey = 0x00BEBEBE;

  TduInterruptForcedWindowProvider(TduInterruptApi& handler, TduDriverServices& services);
  ~TduInterruptForcedWindowProvider() override;
  static TduInterruptForcedWindowProvider* Current();

  IfFlatListModel* GetFlatListModel() override { return this; }
  int GetColumnCount() override { return 2; }
  int GetRowCount() override { return static_cast<int>(definitions_.Count()); }
  std::wstring GetCellText(int row, int column) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;

  std::vector<TduListColumn> GetColumns() const;
  bool GetHelpTag(std::string& tag) override {
    tag = "HelpTag_Tdu_IrqForcedWindow";
    return true;
  }
  IfListModel2::Color GetTextColor() const;
  void HandleContextMenu(int item) override;
  int64_t GetSelection() const;
  void SetSelection(int64_t row);
  void DoubleClick(int64_t row, int column) override;
  // The handler's state changed: without interrupt simulation nothing is selected.
  void Refresh();
  int UpdateCount() const { return updates_; }

private:
  void Force(int64_t row);

  TduInterruptApi& handler_;
  TduDriverServices& services_;
  TduInterruptList definitions_;
  int64_t selected_ = -1;
  int updates_ = 0;
};

class TduInterruptStatusWindowProvider final : public IfListWindowProvider,
                                               public IfFlatListModel,
                                               public DkNotifySubscriber {
public:
  explicit TduInterruptStatusWindowProvider(TduInterruptApi& handler);
  ~TduInterruptStatusWindowProvider() override;
  static TduInterruptStatusWindowProvider* Current();

  IfFlatListModel* GetFlatListModel() override { return this; }
  int GetColumnCount() override { return 6; }
  // Reads the handler's state into the row cache.
  int GetRowCount() override;
  std::wstring GetCellText(int row, int column) override;
  void GetContextMenu(std::vector<MenuItem>&) override {}

  std::vector<TduListColumn> GetColumns() const;
  bool GetHelpTag(std::string& tag) override {
    tag = "HelpTag_Tdu_IrqStatusWindow";
    return true;
  }
  void Refresh() { ++updates_; }
  // Kernel events: 1 freezes the window while the target runs, 0 updates and thaws it,
  // 2 updates it.
  void Notify(uint8_t event) override;
  bool Frozen() const { return frozen_; }
  int UpdateCount() const { return updates_; }

private:
  TduInterruptApi* handler_;
  std::vector<TduInterruptStatusRow> rows_;
  bool frozen_ = false;
  int updates_ = 0;
};

// The text of one cell of a status row: interrupt, ID, type, status, next time, timing.
std::wstring TduInterruptStatusCell(const TduInterruptStatusRow& row, int column);

// The factories the list framework opens the windows through; they make the windows of the
// handler they were last given.
class TduInterruptForcedFactory final : public IfListModelFactory {
public:
  TduInterruptForcedFactory(TduInterruptApi& handler, TduDriverServices& services) { Use(handler, services); }
  void Use(TduInterruptApi& handler, TduDriverServices& services) {
    handler_ = &handler;
    services_ = &services;
  }
  std::string GetWindowName() override { return "DRIVER_INTERRUPT_FORCED"; }
  std::wstring GetDisplayName() override;
  IfListModel2* CreateModel() override { return new TduInterruptForcedWindowProvider(*handler_, *services_); }
  void SetOpen(bool open) { open_ = open; }
  bool IsOpen() const { return open_; }

private:
  TduInterruptApi* handler_;
  TduDriverServices* services_;
  bool open_ = false;
};

class TduInterruptStatusFactory final : public IfListModelFactory {
public:
  explicit TduInterruptStatusFactory(TduInterruptApi& handler) : handler_(&handler) {}
  void Use(TduInterruptApi& handler) { handler_ = &handler; }
  std::string GetWindowName() override { return "DRIVER_INTERRUPT_STATUS"; }
  std::wstring GetDisplayName() override;
  IfListModel2* CreateModel() override { return new TduInterruptStatusWindowProvider(*handler_); }
  void SetOpen(bool open) { open_ = open; }
  bool IsOpen() const { return open_; }

private:
  TduInterruptApi* handler_;
  bool open_ = false;
};

// Registers the two windows with the IDE's list-window family of interrupt simulation, for
// the handler of the driver object made last. The factories are made once and live as long
// as the process, as the IDE may ask them at any time.
void RegisterInterruptWindows(TduInterruptApi& handler, TduDriverServices& services);

// What the handler calls when its state changed: the open windows redraw.
void RefreshInterruptWindows();
