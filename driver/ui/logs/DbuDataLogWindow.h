// The data log window ("DRIVER_DATA_LOG"): a row per kept record of the data log keeper
// with its time and program counter and, for every logged variable, a value column and an
// address column, filled in the variable's own pair only. Its context menu switches the
// log on and off, clears and saves it, switches each of the first four variables between
// hexadecimal and decimal, and switches between times and cycles. The selection follows as
// in every log window. The window asks for the process's keeper at every use. All of it
// runs on the GUI thread.
#pragma once

#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "driver/ui/logs/DbuLogRows.h"
#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <string>
#include <vector>

class DbuDataLogWindowProvider final : public IfFlatListWindowProvider {
public:
  DbuDataLogWindowProvider();
  ~DbuDataLogWindowProvider() override;

  int GetRowCount() override;
  bool GetRowTexts(int64_t row, std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  void HandleContextMenu(int32_t command) override;
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  int64_t GetSelection() override;
  void SetSelection(int64_t row) override;
  void DoubleClick(int64_t row, int column) override;
  // Deletes the provider.
  void Detach() override;
  void AcknowledgeUpdate(uint32_t id) override;

  // The keeper's normal refresh: on the newest row while following, else on the
  // selected record.
  void UpdateRows();

private:
  struct Listed {
    uint32_t entry = 0;
    DataLogInfo info;
  };

  // The logged variables anew.
  void RefreshEntryList();
  void VariableCells(const DbuDataLog& record, std::vector<std::wstring>& texts);

  bool logEnabled_ = false;
  bool showTime_ = true;
  int32_t maxPcSize_ = 4;
  int32_t columnCount_ = 0;
  std::vector<Listed> entries_;
  DbuLogRowSelection selection_;
};

// The open data log window, null when there is none.
DbuDataLogWindowProvider* GetDataLogWindow();
// Makes the two factories once and registers them; the summary window is not built and
// stops when opened.
void RegisterDataLogWindows();
