// The find results by provider and the window that lists them.
#include "driver/ui/trace/DbuTraceFindList.h"

#include "driver/protocol/frontend/DbgListWindows.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfText.h"

#include <map>

namespace {

// Keeps for each trace provider the rows its last search found, the open window that lists them
// and the name that window is opened by. The results live here and not in the window, so a search
// can be stored while no window is open and shown by one made later. A window enters itself when
// constructed and nulls its entry when destroyed, and the free functions look it up there to
// redraw it. A line of the window is an index into the results, and the row found there is
// rendered by the provider on demand.
struct FindListRegistry {
  std::map<const DbuTraceDataProvider2*, std::vector<int64_t>> results;
  std::map<const DbuTraceDataProvider2*, TraceFindListWindow*> windows;
  std::map<const DbuTraceDataProvider2*, std::string> names;
};

// Allocated once and not freed, so a window destroyed late in the shutdown still finds it.
FindListRegistry& Registry() {
  static auto* registry = new FindListRegistry;
  return *registry;
}

// Null both for a provider that had no window yet and for one whose window was closed.
TraceFindListWindow* OpenFindList(const DbuTraceDataProvider2* provider) {
  const auto found = Registry().windows.find(provider);
  return found != Registry().windows.end() ? found->second : nullptr;
}

}  // namespace

TraceFindListWindow::TraceFindListWindow(DbuTraceDataProvider2* provider) {
  model_.provider = provider;
  // Asks the provider for its columns, so the model's provider must be set first.
  RebuildColumns();
  Registry().windows[provider] = this;
}

TraceFindListWindow::~TraceFindListWindow() { Registry().windows[model_.provider] = nullptr; }

bool TraceFindListWindow::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_FIND_IN_TRACE";
  return true;
}

int TraceFindListWindow::GetRowCount() {
  model_.rowCount = static_cast<int64_t>(FindResults(model_.provider).size());
  // The framework counts in int, so the count is capped; the model keeps the full number.
  return static_cast<int>(std::min<int64_t>(model_.rowCount, INT32_MAX));
}

bool TraceFindListWindow::Render(int64_t line, std::vector<std::string>& cells) {
  const std::vector<int64_t>& results = FindResults(model_.provider);
  if (line < 0 || static_cast<size_t>(line) >= results.size())
    return false;
  TraceLineInfo info;
  model_.provider->GetRowInfo(static_cast<uint64_t>(results[static_cast<size_t>(line)]), cells, info);
  return true;
}

// Stripes follow the results, not the rows.
bool TraceFindListWindow::GetRowCells(int64_t line, std::vector<ListCell>& cells) {
  std::vector<std::string> texts;
  Render(line, texts);
  const IfListModel2::Color background =
      line % 2 == 0 ? IfColor::kTraceFamilyBg : IfColor::AltStripe(IfColor::kTraceFamilyBg);
  for (size_t i = 0; i < model_.columns.size(); ++i) {
    ListCell cell;
    // A line can have fewer texts than there are columns, and one past the results has none; the
    // remaining cells stay blank.
    if (i < texts.size())
      cell.text = IfM2U(texts[i]);
    cell.style = TraceCellStyle(model_, i);
    cell.style.background = background;
    cells.push_back(std::move(cell));
  }
  return true;
}

std::wstring TraceFindListWindow::GetCellText(int row, int column) {
  std::vector<std::string> cells;
  Render(row, cells);
  return column >= 0 && static_cast<size_t>(column) < cells.size() ? IfM2U(cells[static_cast<size_t>(column)])
                                                                     : std::wstring();
}

void TraceFindListWindow::DoubleClick(int64_t line, int) {
  const std::vector<int64_t>& results = FindResults(model_.provider);
  if (line < 0 || static_cast<size_t>(line) >= results.size())
    return;
  const auto row = static_cast<uint64_t>(results[static_cast<size_t>(line)]);
  // The function trace is moved only if it is open, whereas the trace list is opened when needed.
  ShowRowInCallList(model_.provider, row, false);
  ShowRowInTraceList(model_.provider, row, true);
}

void SetFindResults(DbuTraceDataProvider2* provider, const std::vector<int64_t>& rows) {
  Registry().results[provider] = rows;
  if (TraceFindListWindow* window = OpenFindList(provider))
    window->NormalUpdate(-1);
  // A provider without a registered name just has its results stored; no window is brought up.
  const auto name = Registry().names.find(provider);
  if (name != Registry().names.end())
    ShowListWindow(name->second);
}

void ClearFindResults(DbuTraceDataProvider2* provider) {
  Registry().results[provider].clear();
  if (TraceFindListWindow* window = OpenFindList(provider))
    window->NormalUpdate(-1);
}

// An unknown provider gets an empty entry. The reference points into the registry: the next search
// changes what it shows, and SetFindListName with an empty name ends it.
const std::vector<int64_t>& FindResults(DbuTraceDataProvider2* provider) { return Registry().results[provider]; }

void RebuildFindListColumns(DbuTraceDataProvider2* provider) {
  if (TraceFindListWindow* window = OpenFindList(provider)) {
    // The window caches its columns, so they are rebuilt before the redraw that uses them.
    window->RebuildColumns();
    window->FullUpdate();
  }
}

void SetFindListName(DbuTraceDataProvider2* provider, const std::string& name) {
  // An empty name drops the provider's results and window entry along with the name.
  if (name.empty()) {
    Registry().names.erase(provider);
    Registry().results.erase(provider);
    Registry().windows.erase(provider);
  } else {
    Registry().names[provider] = name;
  }
}
