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
  int GetColumnCount() override;
  // The cells of GetRowTexts.
  bool GetRowCells(int64_t row, std::vector<ListCell>& cells) override;
  std::wstring GetCellText(int row, int column) override;

  // One text and one style per column; false when the row has none.
  virtual bool GetRowTexts(int64_t, std::vector<std::wstring>&, std::vector<ListCellStyle>&) { return false; }
  // The row's check box; none in a list without check boxes.
  virtual std::optional<bool> GetRowCheck(int64_t) { return std::nullopt; }
  // The user clicked the check box of a row the list has.
  virtual void ToggleCheckMark(int64_t) {}
  // A character typed while the window has the focus.
  virtual void HandleChar(uint32_t, uint32_t) {}
  // The window is shown or hidden.
  virtual void ShowWindow(bool) {}
  void HandleContextMenu(int32_t) override {}
  virtual void GetListSpec(ListSpec&) {}
  virtual int64_t GetSelection() { return -1; }
  virtual void SetSelection(int64_t) {}
  void DoubleClick(int64_t, int) override {}
  // The window closes; the provider may delete itself here.
  virtual void Detach() {}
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

// Owns a provider made with new, and hands the framework its faces.
template <class T>
class IfUniversalFlatWrapper final : public IfListModel2 {
public:
  explicit IfUniversalFlatWrapper(T* provider) : provider_(provider) {}
  ~IfUniversalFlatWrapper() override { provider_->Detach(); }
  IfUniversalFlatWrapper(const IfUniversalFlatWrapper&) = delete;
  IfUniversalFlatWrapper& operator=(const IfUniversalFlatWrapper&) = delete;

  IfListModel2* RealModel() override { return provider_; }
  IfFlatListModel* GetFlatListModel() override { return provider_; }
  bool GetHelpTag(std::string& tag) override { return provider_->GetHelpTag(tag); }
  int32_t GetColumns(std::vector<ListCell>& cells) override { return provider_->GetColumns(cells); }
  bool GetRowCells(int64_t row, std::vector<ListCell>& cells) override { return provider_->GetRowCells(row, cells); }
  // The window the wrapper is shown in shows the provider.
  void SetWindow(IfListWindow2* window) override {
    IfListModel2::SetWindow(window);
    provider_->SetWindow(window);
  }

private:
  T* provider_;
};
