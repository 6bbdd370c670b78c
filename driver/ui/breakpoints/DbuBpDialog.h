// The modal sheet in which one breakpoint of the hardware family is edited or made: the one
// page of its category.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "driver/ui/breakpoints/DbuBreakpointSheet.h"

#include <memory>

class DkUserBreakCategoryProvider;

class DbuBpDialog final : public Dbu::BreakpointSheet, public BfDialogServer {
public:
  // No descriptor: a new breakpoint of the category. The descriptor is not owned.
  DbuBpDialog(DkUserBreakCategoryProvider* category, BfUserBreakpointDescr* descriptor, CWnd* parent);
  ~DbuBpDialog() override;

  void NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) override;
  BfUserBreakpointDescr* GetDescriptor() override { return descriptor_; }
  const AFX_MSGMAP* GetMessageMap() const override;

private:
  void OnOk(UINT id);

  std::unique_ptr<CPropertyPage> page_;
  BfUserBreakpointDescr* descriptor_;
};
