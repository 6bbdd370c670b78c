// The interrupt log's stripe: one Boolean row per interrupt that occurred, high while it
// executed. Its tooltip describes one execution (name, nesting level, entry, exit and
// duration), and a point of the graph leads to the interrupt's record in the log window and
// to its code.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "driver/ui/timeline/stripes/DbuStripe.h"

class DbuInterruptStripe final : public DbuStripe {
public:
  DbuInterruptStripe(DbuStripeOwner* window, TimeInfoI* timeInfo);
  ~DbuInterruptStripe() override;

  static std::string Id() { return "Interrupt"; }
  static std::wstring Title();

  void GetTitle(std::wstring& title) override { title = Title(); }
  void GetId(std::string& id) override { id = Id(); }
  void GetTooltip(int32_t x, int32_t y, std::string& text) override;
  int32_t AppendMenuItems(int32_t x, int32_t y, std::vector<MenuEntry>& items) override;
  void ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) override;
  void GoToSource(TimePoint time, int32_t x, int32_t y) override;
  void GetRowColours(bool even, StripeGraphColours& colours) override;
  void GetDefaultRowSetup(RowSetup& setup) override;
  void OnRowsRebuilt() override;
  bool FindItemAt(TimePoint dataStart, TimePoint dataEnd, int32_t row, TimePoint time, RECT& rect,
                  int32_t& item) override;

private:
  struct RowInterrupt {
    int32_t entry = 0;
    IdText name;
  };

  // The keeper the stripe attached itself to, with the interrupt log's own queries.
  DbuInterruptLogKeeper* Keeper() const { return static_cast<DbuInterruptLogKeeper*>(keeper_); }

  std::vector<RowInterrupt> interrupts_;
  // The exit of the execution the last hit found; -1 while it still ran at the data end.
  int32_t lastExitIndex_ = -1;
  COLORREF familyColour_;
  COLORREF alternateColour_;
};
