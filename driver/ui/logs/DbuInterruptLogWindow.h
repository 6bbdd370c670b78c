// The interrupt log window ("DRIVER_INTERRUPT_LOG"): a row per kept record of the interrupt
// log keeper with its time, the interrupt's name, the status indented by the nesting
// level, the program counter and, for a leave, how long the handler ran. Its context menu
// switches the log on and off, clears and saves it and switches between times and cycles.
// The selection stays on its record while old records are dropped, and follows the
// newest record when the last row is selected. The window asks for the process's keeper at
// every use: a session's end destroys the keeper while the window may stay open. All of it
// runs on the GUI thread.
#pragma once

#include "driver/ui/logs/DbuLogRows.h"
#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DbuInterruptLogKeeper;
struct DbuInterruptLog;

class DbuInterruptLogWindowProvider final : public IfFlatListWindowProvider {
public:
  DbuInterruptLogWindowProvider();
  ~DbuInterruptLogWindowProvider() override;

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
  void DurationCell(int64_t row, const DbuInterruptLog& leave, std::wstring& text, ListCellStyle& style,
                    IfListModel2::Color textColor, IfListModel2::Color background);

  bool logEnabled_ = false;
  bool showTime_ = true;
  DbuLogRowSelection selection_;
  std::array<std::wstring, 8> statusTexts_;
  std::wstring overflowText_;
};

// The open interrupt log window, null when there is none.
DbuInterruptLogWindowProvider* GetInterruptLogWindow();
// The open interrupt summary window; none can be opened yet.
IfFlatListWindowProvider* GetInterruptSumWindow();
// Makes the log window's factory once and registers it (the summary window is not built).
void RegisterInterruptLogWindows();
