// The data summary window ("DRIVER_DATA_STAT"): what the data log keeper and the framework
// need of it. Its rows, columns and menu are not built, and its factory stops when the
// window is opened.
#pragma once

#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <string>
#include <vector>

class DbuDataSumWindowProvider final : public IfFlatListWindowProvider {
public:
  DbuDataSumWindowProvider();
  ~DbuDataSumWindowProvider() override;

  int GetRowCount() override;
  bool GetRowTexts(int64_t row, std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  // The stored selection, as it was set.
  int64_t GetSelection() override { return selection_; }
  void SetSelection(int64_t row) override { selection_ = row; }
  // Deletes the provider.
  void Detach() override;

private:
  IfListModel2::Color background_;
  int64_t selection_ = -1;
};

// The open data summary window, null when there is none.
DbuDataSumWindowProvider* GetDataSumWindow();
