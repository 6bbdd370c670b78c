// The kernel's edit request for a breakpoint of the hardware family: the family's sheet on a
// descriptor of the breakpoint.
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"

#include "driver/ui/breakpoints/DbuBpDialog.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"

bool BfUserBreakCategoryProvider::EditBreakpoint(DkUserBreakpointBase* breakpoint) {
  EditBreakpoint(breakpoint, nullptr);
  return true;
}

void BfUserBreakCategoryProvider::EditBreakpoint(DkUserBreakpointBase* breakpoint, CWnd* parent) {
  // Null for a breakpoint of another kind: the sheet makes a new one of this category. The
  // sheet's descriptor is its own, whoever else holds one of the breakpoint.
  const std::unique_ptr<BfUserBreakpointDescr> descriptor = CreateDescriptor(breakpoint);
  DbuBpDialog(this, descriptor.get(), parent).DoModal();
}
