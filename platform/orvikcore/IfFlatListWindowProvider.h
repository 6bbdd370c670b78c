// The IDE framework's flat list window as its model side sees it, headless: the provider
// answers rows, column headers, the context menu and its commands, and asks the window
// that shows it to re-read rows (full or normal updates, each with the id the window
// issued), to move the visible selection and to freeze. Without a window the requests go
// nowhere. IfUniversalFlatWrapper holds a provider for a window that owns its model, and
// detaches it when the window goes.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IfFlatListWindowProvider : public IfListWindowProvider, public IfFlatListModel {
public:
  IfFlatListModel* GetFlatListModel() override { return this; }
  int GetColumnCount() override { return IfColumnCountOf(*this); }
  // The cells of GetRowTexts.
  bool GetRowCells(int64_t row, std::vector<ListCell>& cells) override;
  std::wstring GetCellText(int row, int column) override { return IfCellTextOf(*this, row, column); }

  // One text and one style per column; false when the row has none.
  virtual bool GetRowTexts(int64_t, std::vector<std::wstring>&, std::vector<ListCellStyle>&) { return false; }
  // The row's check box; none in a list without check boxes.
  virtual std::optional<bool> GetRowCheck(int64_t) { return std::nullopt; }
  // The user clicked the check box of a row the list has.
  virtual void ToggleCheckMark(int64_t) {}
  // The text an in-place edit of a cell starts from; false when the cell is not editable.
  virtual bool GetEditableString(int64_t, int, std::wstring&) { return false; }
  // The user ended an in-place edit of a cell with that text; true when taken.
  virtual bool SetValue(int64_t, int, const std::wstring&) { return false; }
  // A character typed while the window has the focus.
  virtual void HandleChar(uint32_t, uint32_t) {}
  void HandleContextMenu(int32_t) override {}
  virtual int64_t GetSelection() { return -1; }
  virtual void SetSelection(int64_t) {}
  void DoubleClick(int64_t, int) override {}
  // A click on a line: the framework selects it.
  virtual void Click(int64_t line, int column, int flags);
  // A navigation key: the framework moves the selection a line up (0) or down (1); the
  // other operations (6 and 7 the next and previous block, ...) it leaves to the model.
  void KeyNavigate(int operation, int a, int b, int c) override;
  virtual void AcknowledgeUpdate(uint32_t) {}

  // Re-read the rows and position on the row (-1: none); each answers the id its window
  // issued, 0 without a window.
  uint32_t FullUpdate(int64_t row = -1);
  uint32_t NormalUpdate(int64_t row);
  uint32_t LatestIssuedUpdate() const;
  void SelectionUpdate(int64_t row);
  void Freeze(bool on);

protected:
  // The rows are about to be re-read: whatever the provider cached of them is stale.
  virtual void OnRowsChanged() {}
};

template <class T>
using IfUniversalFlatWrapper = IfUniversalWrapper<T>;
