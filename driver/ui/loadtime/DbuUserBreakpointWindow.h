// The simulator family's Breakpoints window as a flat list of the IDE framework: one row per
// user breakpoint of the kernel with its category's icon, its check box and description,
// the context menu that edits, deletes, enables, disables and makes breakpoints, and the
// refresher that rebuilds the rows about once a second, or at the next idle moment after
// kernel event 0 or 9, while the window is shown.
#pragma once

#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DkUserBreakpointBase;

// One row as the window last read it.
struct UserBreakpointRow {
  std::string text;
  std::string categoryName;
  int32_t id = 0;
  std::string iconName;
  bool enabled = false;
  // The breakpoint was hit at the last stop.
  bool hit = false;

  bool operator==(const UserBreakpointRow&) const = default;
};

class DbuUserBreakpointWindow final : public IfFlatListWindowProvider {
public:
  // The context menu's commands; a category's "New Breakpoint" item is kNewBreakpoint plus
  // the category's index.
  static constexpr int32_t kGoToSource = 0;
  static constexpr int32_t kEdit = 1;
  static constexpr int32_t kToggle = 2;
  static constexpr int32_t kDelete = 3;
  static constexpr int32_t kEnableAll = 4;
  static constexpr int32_t kDisableAll = 5;
  static constexpr int32_t kDeleteAll = 6;
  static constexpr int32_t kNewBreakpoint = 100;

  DbuUserBreakpointWindow();
  ~DbuUserBreakpointWindow() override;

  void ShowWindow(bool show) override;
  void SetSelection(int64_t row) override;
  int64_t GetSelection() override { return selection_; }
  // The rows anew from the kernel's breakpoints; the list window is told only of a change.
  void Refresh();
  const std::vector<UserBreakpointRow>& Rows() const { return rows_; }

  void Detach() override { delete this; }
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void HandleChar(uint32_t character, uint32_t flags) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  void HandleContextMenu(int32_t command) override;
  int GetRowCount() override { return static_cast<int>(rows_.size()); }
  bool GetRowTexts(int64_t row, std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles) override;
  std::optional<bool> GetRowCheck(int64_t row) override;
  void ToggleCheckMark(int64_t row) override;
  void DoubleClick(int64_t row, int column) override;

private:
  class Sub;

  // The breakpoint of the row, found again by its id; null when it has gone.
  DkUserBreakpointBase* BreakpointOf(int64_t row) const;
  DkUserBreakpointBase* Selected() const { return BreakpointOf(selection_); }
  void GoToSource(DkUserBreakpointBase* breakpoint);
  void NewBreakpoint(size_t categoryIndex);

  std::vector<UserBreakpointRow> rows_;
  std::vector<UserBreakpointRow> published_;
  int64_t selection_ = -1;
  std::unique_ptr<Sub> refresher_;
};
