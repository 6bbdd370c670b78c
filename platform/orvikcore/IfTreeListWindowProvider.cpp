// The tree provider's updates to its window and its cells by column.
#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include "platform/orvikcore/IfListWindows.h"

int IfTreeListWindowProviderBase::IssueUpdate(int kind, int64_t argument) {
  ++latestUpdate_;
  IfListWindow2* window = GetWindow();
  return window ? window->TreeUpdate(kind, latestUpdate_, argument) : 0;
}

int IfTreeListWindowProviderBase::GetColumnCount() { return IfColumnCountOf(*this); }

std::wstring IfTreeListWindowProviderBase::GetCellText(int64_t row, int column) {
  return IfCellTextOf(*this, row, column);
}
