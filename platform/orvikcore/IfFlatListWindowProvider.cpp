// The flat list window's cells as the framework's faces read them, and its requests to the
// window that shows it.
#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include "platform/orvikcore/IfListWindows.h"

#include <algorithm>

// Joins a row's texts and styles into cells, and passes update, freeze and selection requests to
// the attached window, if there is one. Both re-reads call OnRowsChanged first, so a provider can
// drop its cached rows before the window hears of the change, and it is told even without a
// window. Click and KeyNavigate store the new selection in the window before they report it with
// SelectionUpdate.
bool IfFlatListWindowProvider::GetRowCells(int64_t row, std::vector<ListCell>& cells) {
  std::vector<std::wstring> texts;
  std::vector<ListCellStyle> styles;
  if (!GetRowTexts(row, texts, styles))
    return false;
  for (size_t i = 0; i < texts.size(); ++i) {
    ListCell cell;
    cell.text = texts[i];
    // A provider may give fewer styles than texts; the cells beyond them keep the default style.
    if (i < styles.size())
      cell.style = styles[i];
    cells.push_back(std::move(cell));
  }
  return true;
}

uint32_t IfFlatListWindowProvider::FullUpdate(int64_t row) {
  OnRowsChanged();
  IfListWindow2* window = GetWindow();
  return window ? window->FullUpdate(row) : 0;
}

uint32_t IfFlatListWindowProvider::NormalUpdate(int64_t row) {
  OnRowsChanged();
  IfListWindow2* window = GetWindow();
  return window ? window->NormalUpdate(row) : 0;
}

uint32_t IfFlatListWindowProvider::LatestIssuedUpdate() const {
  const IfListWindow2* window = GetWindow();
  return window ? window->LatestIssuedUpdate() : 0;
}

void IfFlatListWindowProvider::SelectionUpdate(int64_t row) {
  if (IfListWindow2* window = GetWindow())
    window->SelectionUpdate(row);
}

void IfFlatListWindowProvider::Freeze(bool on) {
  if (IfListWindow2* window = GetWindow())
    window->Freeze(on);
}

void IfFlatListWindowProvider::Click(int64_t line, int, int) {
  if (IfListWindow2* window = GetWindow()) {
    window->SetSelection(line);
    window->SelectionUpdate(line);
  }
}

void IfFlatListWindowProvider::KeyNavigate(int operation, int, int, int) {
  IfListWindow2* window = GetWindow();
  if (!window || (operation != 0 && operation != 1))
    return;
  const int64_t selected = window->GetSelection();
  // Both directions are clamped: with 5 rows, down from 4 stays at min(5, 4) = 4, and with no
  // selection (-1) up gives max(-2, 0) = 0.
  const int64_t line = operation == 0 ? std::max<int64_t>(selected - 1, 0)
                                      : std::min<int64_t>(selected + 1, std::max(GetRowCount() - 1, 0));
  window->SetSelection(line);
  window->SelectionUpdate(line);
}
