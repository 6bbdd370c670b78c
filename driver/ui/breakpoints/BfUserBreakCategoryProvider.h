// The base of the hardware family's breakpoint categories: the edit sheet on one of their
// breakpoints, and what the kernel's category interface does not give, a descriptor made from a breakpoint and one breakpoint's record
// in the saved settings.
#pragma once

#include "driver/framework/DkUserBreakpoints.h"

#include <memory>

class BfUserBreakpointDescr;
class CWnd;
class IfPerIStream;
class IfPerOStream;
struct CRuntimeClass;

class BfUserBreakCategoryProvider : public DkUserBreakCategoryProvider {
public:
  // Always true, also when the user cancels.
  bool EditBreakpoint(DkUserBreakpointBase* breakpoint) override;
  // The sheet over the window that asked for it; null for the main window.
  void EditBreakpoint(DkUserBreakpointBase* breakpoint, CWnd* parent);
  // The class of the category's property page, a CPropertyPage and a BfDialogClient.
  virtual const CRuntimeClass* GetPageClass() = 0;
  // Null for a breakpoint of another kind.
  virtual std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) = 0;
  virtual bool SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) = 0;
  virtual bool LoadBreakpoint(IfPerIStream& stream) = 0;
};
