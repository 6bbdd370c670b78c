// The find-in-trace list: the rows a search found in a provider's trace, each shown as
// the trace list shows its own line; double-clicking one moves both trace lists to its
// row. Each provider keeps its results, open window or not.
#pragma once

#include "driver/ui/trace/DbuTraceListWindows.h"

#include <cstdint>
#include <string>
#include <vector>

class TraceFindListWindow final : public IfFlatListWindowProvider {
public:
  explicit TraceFindListWindow(DbuTraceDataProvider2* provider);
  ~TraceFindListWindow() override;

  bool GetHelpTag(std::string& tag) override;
  int32_t GetColumns(std::vector<ListCell>& cells) override { return TraceColumnHeaders(model_, cells); }
  bool GetRowCells(int64_t line, std::vector<ListCell>& cells) override;
  int GetColumnCount() override { return static_cast<int>(model_.columns.size()); }
  int GetRowCount() override;
  std::wstring GetCellText(int row, int column) override;
  void GetContextMenu(std::vector<MenuItem>&) override {}
  void DoubleClick(int64_t line, int column) override;
  void RebuildColumns() { RebuildTraceWindowColumns(model_); }

private:
  // The row's own line; false for a line past the results.
  bool Render(int64_t line, std::vector<std::string>& cells);

  TraceWindowModel model_;
};

using DbuTraceFindListWindowFactory = DbuTraceWindowFactory<TraceFindListWindow>;

void SetFindResults(DbuTraceDataProvider2* provider, const std::vector<int64_t>& rows);
void ClearFindResults(DbuTraceDataProvider2* provider);
const std::vector<int64_t>& FindResults(DbuTraceDataProvider2* provider);
void RebuildFindListColumns(DbuTraceDataProvider2* provider);
// The window name the provider's find list was registered under; none forgets it.
void SetFindListName(DbuTraceDataProvider2* provider, const std::string& name);
